/*
 * Starts the whole set of windows inside a temporary program folder and checks what the start
 * leaves behind and what closing the main window writes. Tests that need windows create the folder
 * first and the WindowSet second, then reach the windows through globals such as frm_main. Dialogs
 * answers from a queue and records what was shown, so a test queues its answer before the action
 * and reads the texts afterwards. Screen size, dialog record and power status root belong to the
 * process, not to one test, so tests set or clear them around their own steps.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/powerstatus.h"
#include "platform/screen.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <stdexcept>

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so the small sizes set in
    // tooSmallScreenIsReportedAndStartGoesOn do not reach the tests after it.
    void init() { Screen::setPrimarySize({1920, 1080}); }
    void windowsAreCreatedInOrder();
    void reserveChannelsAfterStart();
    void logFolderAndName();
    void batteryBands_data();
    void batteryBands();
    void chargingBatteryShowsItsPicture();
    void commandLineNameIsJoined();
    void lastShowNameForTheSettings_data();
    void lastShowNameForTheSettings();
    void closeQuestion_data();
    void closeQuestion();
    void storedDeviceListSurvivesTheClose();
    void tooSmallScreenIsReportedAndStartGoesOn();
    void unhandledExceptionsAreLoggedForced();
    void programmAbbrechenEndsWithOne();
};

void TestStartup::windowsAreCreatedInOrder() {
    TempProgramFolder dir;
    WindowSet windows;
    // The comparison goes position by position, so a new window has to be entered at the place
    // where it is created, not at the end.
    const QStringList expected = {
        "frm_main", "frm_boxes", "frm_transmit", "frm_language", "frm_times", "frm_boxes_sysadr", "frm_info",
        "frm_ignselect", "frm_systemsetup", "frm_newign", "frm_exportselect", "frm_empfang", "frm_device",
        "frm_watcher", "frm_ohm_uebersicht", "frm_brenner_optionen", "frm_brennerart_dialog",
        "frm_senderoptionen", "frmVerwendeteBoxen", "frm_passworteingabe", "frm_reservekanaele",
        "frm_abschuss", "frm_sequenz", "frm_button_auswahl", "frm_icon_auswahl", "frm_standardreservekanal",
        "frm_open_devicelist", "frm_style_aendern", "frm_log", "frm_sender", "frm_xls_import",
        "frm_modus_gruppen", "frm_senden_optionen", "frm_geraete_aufschluesellung", "frm_eingabe",
        "frmImportfehlerLog", "frmSicherheitsgruppeOffAbfrage", "frm_firmware_uebertragen", "frm_log_file",
        "frmLadeForm", "frmTransmit_zwei_Sender", "frmEmpfangInfo", "frmRenumberDevices", "frm_box_import",
        "frm_seitenverhaeltnis", "frm_show_uebertragen", "frm_SbSGenerate", "frm_TransmitterClone",
        "frm_BoxFilter", "NetworkSocket"};
    QCOMPARE(windows.creationOrder(), expected);
    QCOMPARE(frm_main->objectName(), QString("frm_main"));
    QVERIFY(frm_log && frm_log_file && frm_watcher);
}

void TestStartup::reserveChannelsAfterStart() {
    TempProgramFolder dir;
    WindowSet windows;
    const auto& r = frm_main->reservekanaele;
    // The 120 entries fall into three blocks checked below: 70 numbered channels, 10 blank ones
    // and 40 group entries.
    QCOMPARE(int(r.size()), 120);
    // Names and channels count from 1 while EId counts from 0: index 0 is "R 1" on channel 1,
    // index 69 is "R 70" on channel 70.
    for (int i = 0; i < 70; ++i) {
        QCOMPARE(r[i]->EId, i);
        QCOMPARE(r[i]->EName, "R " + QString::number(i + 1));
        QCOMPARE(r[i]->EFunktion, 1);
        QCOMPARE(r[i]->EBox, 1);
        QCOMPARE(r[i]->EKanal, i + 1);
        QCOMPARE(r[i]->EImageOn, QString("img\\Button1.png"));
    }
    for (int i = 70; i < 80; ++i) {
        QCOMPARE(r[i]->EName, QString("-"));
        QCOMPARE(r[i]->EFunktion, 0);
        QCOMPARE(r[i]->EImageOn, QString("img\\Button2.png"));
        QCOMPARE(r[i]->EImageOff, QString("img\\Button3.png"));
    }
    // Two neighbouring entries share one group number: 80 and 81 give "Gr. 1", 118 and 119 give
    // "Gr. 20". Within a pair the even index has Button17 and icon2, the odd one Button15 and
    // icon1.
    for (int i = 80; i < 120; ++i) {
        QCOMPARE(r[i]->EName, "Gr. " + QString::number((i - 80) / 2 + 1));
        QCOMPARE(r[i]->EBeschreibung, QString("-"));
        QCOMPARE(r[i]->EFunktion, 0);
        QCOMPARE(r[i]->EImageOn, QString(i % 2 ? "img\\Button15.png" : "img\\Button17.png"));
        QCOMPARE(r[i]->EIcon, QString(i % 2 ? "img\\icon1.png" : "img\\icon2.png"));
    }
    QCOMPARE(frm_main->tbl_selected_row, -1);
    QVERIFY(frm_main->programmStart);
}

void TestStartup::logFolderAndName() {
    TempProgramFolder dir;
    WindowSet windows;
    QVERIFY(QDir(dir.file("LogFiles")).exists());
    QVERIFY(frm_main->logfileName.startsWith(dir.file("LogFiles/")));
    // The leading slash and the closing $ tie the pattern to the file name alone, so digits in the
    // temporary folder's path cannot satisfy it.
    QVERIFY(QRegularExpression(R"(/\d\d\.\d\d\.\d{4} \d\d_\d\d_\d\d\.log$)").match(frm_main->logfileName).hasMatch());
}

// The rows sit on both sides of each limit: 81 to 100 is band 1, 61 to 80 band 2, 41 to 60 band 3,
// 21 to 40 band 4 and 1 to 20 band 5. Zero, -1 and values above 100 give band 0.
void TestStartup::batteryBands_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("band");
    QTest::newRow("100") << 100 << "" << 1;
    QTest::newRow("81") << 81 << "" << 1;
    QTest::newRow("80") << 80 << "" << 2;
    QTest::newRow("61") << 61 << "" << 2;
    QTest::newRow("60") << 60 << "" << 3;
    QTest::newRow("41") << 41 << "" << 3;
    QTest::newRow("40") << 40 << "" << 4;
    QTest::newRow("21") << 21 << "" << 4;
    QTest::newRow("20") << 20 << "" << 5;
    QTest::newRow("1") << 1 << "" << 5;
    QTest::newRow("0") << 0 << "" << 0;
    QTest::newRow("unknown") << -1 << "" << 0;
    QTest::newRow("above 100") << 101 << "" << 0;
    // By its percentage alone 10 would be band 5; the charging text overrides it and gives 6. The
    // low-charge text stands directly in front without a blank, just as GetPowerStatus returns it
    // in chargingBatteryShowsItsPicture.
    QTest::newRow("charging") << 10 << "Niedriger LadezustandBatterie wird geladen" << 6;
}

void TestStartup::batteryBands() {
    QFETCH(int, percent);
    QFETCH(QString, status);
    QTEST(Tfrm_main::BatteriestufeAusProzent(percent, status), "band");
}

void TestStartup::chargingBatteryShowsItsPicture() {
    TempProgramFolder dir;
    dir.write("ps/BAT0/type", "Battery\n");
    dir.write("ps/BAT0/capacity", "30\n");
    dir.write("ps/BAT0/status", "Charging\n");
    // From here the battery is read from the three files written above instead of the machine's
    // own. The root outlives this test's windows, so it is set back to empty once the reading is
    // done.
    PowerStatus::setRoot(dir.file("ps"));
    WindowSet windows;
    QCOMPARE(frm_main->timerBatterie->interval(), 1000);
    QVERIFY(frm_main->timerBatterie->isActive());
    QCOMPARE(frm_main->timerLogfile->interval(), 600000);
    bool onBattery = true;
    QString status;
    int percent = 0;
    frm_main->GetPowerStatus(onBattery, status, percent);
    QCOMPARE(status, QString("Niedriger LadezustandBatterie wird geladen"));
    // Calling the handler directly saves waiting for the first tick. That first run also slows the
    // timer from one second to 300000 ms, five minutes.
    frm_main->timerBatterieTimer();
    PowerStatus::setRoot({});
    QCOMPARE(frm_main->timerBatterie->interval(), 300000);
    // The main window is never shown here, so isVisible() would be false for all the pictures;
    // isVisibleTo() tells which would appear with it. Charging, band 6, is the picture at index 5.
    for (int i = 0; i < 7; ++i)
        QCOMPARE(frm_main->iBatterie[i]->isVisibleTo(frm_main), i == 5);
}

void TestStartup::commandLineNameIsJoined() {
    // A path with a blank that was not quoted arrives as two arguments; they are joined again with
    // one blank between them.
    QCOMPARE(Tfrm_main::KommandozeilenDateiname({"/shows/Neue", "Show.vlm3"}), QString("/shows/Neue Show.vlm3"));
}

void TestStartup::lastShowNameForTheSettings_data() {
    QTest::addColumn<QString>("show");
    QTest::addColumn<QString>("stored");
    QTest::newRow("vlm3") << "/s/a.vlm3" << "/s/a.vlm3";
    QTest::newRow("shw") << "/s/a.shw" << "";
    QTest::newRow("SHW2") << "/s/a.SHW2" << "";
    QTest::newRow("box") << "/s/a.box" << "/s/a.vlm3";
    QTest::newRow("empty") << "" << "";
}

void TestStartup::lastShowNameForTheSettings() {
    QFETCH(QString, show);
    QTEST(Tfrm_main::LetzteShowFuerEinstellungen(show), "stored");
}

void TestStartup::closeQuestion_data() {
    // The answer travels as a plain int and is cast back to Dialogs::Answer in closeQuestion.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("no") << int(Dialogs::Answer::No) << true;
    QTest::newRow("cancel") << int(Dialogs::Answer::Cancel) << false;
    // The save fails (there is nothing to save to yet), so the window must stay open.
    QTest::newRow("yes, save fails") << int(Dialogs::Answer::Yes) << false;
}

void TestStartup::storedDeviceListSurvivesTheClose() {
    TempProgramFolder dir;
    dir.write("velmora.ini", "[last_devices]\r\ndevicename=Shows\\Hallenshow.rgl\r\n");
    {
        // The inner block destroys the windows before the file is read again, so whatever they
        // write on their way out is covered as well.
        WindowSet windows;
        frm_main->show();
        QVERIFY(frm_main->close());
    }
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("last_devices", "devicename", "?"),
             QString("Shows\\Hallenshow.rgl"));
}

void TestStartup::closeQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->show();
    frm_main->show_filename = dir.file("show.box");
    frm_main->device_filename = "Geräte.rgl";
    // Marking the show as changed is what brings up the question when the window closes.
    frm_main->show_changed = true;
    // Messages from the start are dropped here, so that the first recorded text below is the
    // closing question.
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer(answer));
    QCOMPARE(frm_main->close(), closes);
    QCOMPARE(Dialogs::shownTexts().value(0), SprachtextHolen("msg_saveshow"));
    QCOMPARE(Dialogs::shown().at(0).buttons, Dialogs::Buttons::YesNoCancel);
    // Whatever the answer: the last show and device list are written, the show's own name kept.
    IniFile ini(dir.file("velmora.ini"));
    // The .box name is stored with the .vlm3 ending, as in lastShowNameForTheSettings. The
    // fallback "?" would reveal a missing key.
    QCOMPARE(ini.readString("last_show", "filename", "?"), dir.file("show.vlm3"));
    QCOMPARE(ini.readString("last_devices", "devicename", "?"), QString("Geräte.rgl"));
    QCOMPARE(frm_main->show_filename, dir.file("show.box"));
    // The event log is saved either way; the end line only when the program ends.
    QFile log(frm_main->logfileName);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    QVERIFY(text.contains("Programmstart"));
    QCOMPARE(text.contains("Programm wird beendet"), closes);
}

void TestStartup::tooSmallScreenIsReportedAndStartGoesOn() {
    TempProgramFolder dir;
    // The size has to be set before the windows are created, because the check runs during the
    // start.
    Screen::setPrimarySize({800, 600});
    WindowSet windows;
    // Without a settings file its message comes first; the screen's follows once the language
    // is loaded.
    QCOMPARE(Dialogs::shownTexts().value(0), QString("Ini-File not found.\n\rUsing default-settings."));
    QCOMPARE(Dialogs::shownTexts().value(1), SprachtextHolen("zu_kleine_aufloesung"));
    // value(1) returns an empty string when there is no second message, so an empty language text
    // would let the comparison above pass with nothing shown.
    QVERIFY(!SprachtextHolen("zu_kleine_aufloesung").isEmpty());
    QCOMPARE(int(frm_main->reservekanaele.size()), 120);
    // One more row of pixels is enough: at width 800 a height of 600 is reported and 601 is not.
    Screen::setPrimarySize({800, 601});
    Dialogs::clearShown();
    WindowSet again;
    QVERIFY(!Dialogs::shownTexts().contains(SprachtextHolen("zu_kleine_aufloesung")));
}

void TestStartup::unhandledExceptionsAreLoggedForced() {
    TempProgramFolder dir;
    WindowSet windows;
    // Ordinary logging is off, so the line expected below can appear only if it is written
    // regardless of that switch.
    QVERIFY(!frm_log->runLog());
    // The throw happens inside the event loop, not in the test body, where Qt Test itself would
    // meet it. QTRY_VERIFY then runs the loop until the line appears.
    QTimer::singleShot(0, frm_main, [] { throw std::runtime_error("Datei kaputt"); });
    QTRY_VERIFY(frm_log->protokoll().lines().contains("Unbehandelter Fehler: Datei kaputt"));
}

void TestStartup::programmAbbrechenEndsWithOne() {
    TempProgramFolder dir;
    WindowSet windows;
    int code = -1;
    // The hook takes the exit code in place of ending the test process. The start value -1 differs
    // from the expected 1, so a hook that is never called is noticed.
    frm_main->programmBeenden = [&code](int c) { code = c; };
    frm_main->ProgrammAbbrechen("Brenner.xml fehlt");
    QCOMPARE(code, 1);
    // The error is looked up from the back because the start may have recorded messages before it.
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QCOMPARE(Dialogs::shown().back().text, QString("Brenner.xml fehlt"));
    QVERIFY(QFile::exists(frm_main->logfileName));
}

#include "platform/ui/quarnelapplication.h"
int main(int argc, char** argv) {
    // QTEST_MAIN would create a plain QApplication; these tests run under the program's own
    // application class.
    QuarnelApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup_gui.moc"
