/*
 * Works the send options window by mouse and keyboard and checks what arrives in its fields, the
 * main, console and receiver windows, the settings file and the simulated transmitter. For a test,
 * init builds a program folder, a transmitter simulator and the window set, in that order, and
 * cleanup takes them down in reverse. A test shows the window through zeigen, acts on it and
 * compares. The pointer w is borrowed from the window set and is valid between init and cleanup.
 */
#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_passworteingabe.h"
#include "radio/ui/unit_senden_optionen.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// Stored as the receiver password in init and entered by the "right PIN" row of childLock, so both
// must use the same value.
const QString kPin = QStringLiteral("4711");

// Clicks near the top left corner, because a check box or radio button reacts on its indicator and
// label; the centre of a wide one can miss both.
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

// Replaces the field's text by typing, as the operator does.
void tippen(QLineEdit* e, const QString& text) {
    e->setFocus();
    // With everything selected, one Backspace empties the field, so an empty text leaves it blank,
    // as savedValuesRoundTrip needs.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Sends the focus-out event straight to the field without moving the focus, so the leave handling
// also runs for a disabled field, as timeoutRules needs.
void verlassen(QLineEdit* e) {
    QFocusEvent raus(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &raus);
}

} // namespace

// Qt Test calls the private slots as tests, with init and cleanup around each test function and
// around each row of its _data function, so rows do not share windows or settings.
class TestSendenOptionen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void timeoutRules();
    void offsetShiftsTheTimecode_data();
    void offsetShiftsTheTimecode();
    void pauseTime();
    void savedValuesRoundTrip();
    void sendKindKeepsStoredTimes();
    void childLock_data();
    void childLock();
    void transmitterSettings();
    void lostTransmitterClosesTheConsole();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<WindowSet> windows;
    Tfrm_senden_optionen* w = nullptr;
    void zeigen() {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
};

void TestSendenOptionen::init() {
    Screen::setPrimarySize({1920, 1080});
    dir = std::make_unique<TempProgramFolder>();
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    // The port entry and the password are stored before the window set is created, so they are in
    // place for anything the windows read at start.
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", sim->portPath());
    ini.writeInteger("ReceiverPort", "receiverport", 1);
    QVERIFY(SettingsFile::writeReceiverPasswort(kPin));
    windows = std::make_unique<WindowSet>();
    QVERIFY(SprachdateiLaden("english"));
    frm_main->receiver_port = 1;
    frm_log->protokoll().setRunLog();
    // Forgets dialogs recorded during start-up, so that later comparisons of the shown texts see
    // what the test itself caused.
    Dialogs::clearShown();
    w = frm_senden_optionen;
}

void TestSendenOptionen::cleanup() {
    // The pointer is cleared first because the window behind it goes next; the windows go before
    // the port and the folder they work with.
    w = nullptr;
    windows.reset();
    sim.reset();
    dir.reset();
}

void TestSendenOptionen::timeoutRules() {
    zeigen();
    QCOMPARE(w->eTimeoutE->text(), QString("30"));
    // 5 is out of range. The field accepts it while typing; leaving the field reports it and puts
    // the earlier 30 back.
    tippen(w->eTimeoutE, "5");
    verlassen(w->eTimeoutE);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("timeoutE_falscher_bereich")});
    QCOMPARE(w->eTimeoutE->text(), QString("30"));
    // The start value is held below eTimeoutE while typing: against 30, an entered 35 becomes 29.
    tippen(w->eTimeoutS, "35");
    QCOMPARE(w->eTimeoutS->text(), QString("29"));
    tippen(w->eTimeoutS, "x1");
    QCOMPARE(w->eTimeoutS->text(), QString("1")); // letters are not taken
    // With infinity ticked a high value stays until eTimeoutE is left.
    klick(w->cbInfinity);
    QVERIFY(!w->eTimeoutE->isEnabled());
    tippen(w->eAutoSync, "35");
    QCOMPARE(w->eAutoSync->text(), QString("35"));
    // Leaving eTimeoutE applies the limit again, so the 35 in eAutoSync drops to 30 - 1 = 29.
    verlassen(w->eTimeoutE);
    QCOMPARE(w->eAutoSync->text(), QString("29"));
    QVERIFY(w->aenderungGemacht);
}

// The fields are sign, hours, minutes, seconds and hundredths; the expected time is that offset
// applied to the 00:00:10,00 set in the test.
void TestSendenOptionen::offsetShiftsTheTimecode_data() {
    QTest::addColumn<QStringList>("felder");
    QTest::addColumn<QString>("showzeit");
    QTest::newRow("plus") << QStringList{"+", "01", "30", "00", "50"} << "01:30:10,50";
    // 10 s minus 5400,50 s is -5390,50 s, shown as -01:29:50,50.
    QTest::newRow("minus") << QStringList{"-", "01", "30", "00", "50"} << "-01:29:50,50";
    // The offset ends at 24 hours: 25 counts as 24 and the smaller fields as zero, so only the 10
    // s are added to 24:00:00,00.
    QTest::newRow("hours 25") << QStringList{"+", "25", "10", "10", "10"} << "24:00:10,00";
    // Minutes are limited to 59, which gives 00:59:00 plus 10 s.
    QTest::newRow("minutes 75") << QStringList{"+", "00", "75", "00", "00"} << "00:59:10,00";
    QTest::newRow("third digit refused") << QStringList{"+", "123", "00", "00", "00"} << "12:00:10,00";
}

void TestSendenOptionen::offsetShiftsTheTimecode() {
    QFETCH(QStringList, felder);
    QFETCH(QString, showzeit);
    zeigen();
    w->lTarvoZeit->setText("00:00:10,00");
    const QList<QLineEdit*> f{w->eVorzeichen, w->eStunden, w->eMinuten, w->eSekunden, w->eMSekunden};
    for (int i = 0; i < f.size(); ++i) {
        QTest::mouseClick(f.at(i), Qt::LeftButton); // a click selects the whole text
        QTest::keyClicks(f.at(i), felder.at(i));
    }
    QCOMPARE(w->lShowzeit->text(), showzeit);
    // The console holds its own copy of the shifted time, which has to follow the label.
    QCOMPARE(frm_watcher->sendeoptionen.lShowzeit, showzeit);
}

void TestSendenOptionen::pauseTime() {
    zeigen();
    klick(w->cbSekunden);
    QVERIFY(w->eTimecodeTimeoutZeit->isEnabled());
    tippen(w->eTimecodeTimeoutZeit, "0");
    QCOMPARE(w->eTimecodeTimeoutZeit->text(), QString("1"));
    tippen(w->eTimecodeTimeoutZeit, "2.5");
    QCOMPARE(w->eTimecodeTimeoutZeit->text(), QString("2.5"));
    klick(w->bOk);
    QCOMPARE(frm_main->pauseZeit, QString("2.5"));
    // The main window keeps the text 2.5, but the timer gets whole seconds: 2000 ms, not 2500.
    QCOMPARE(frm_watcher->timerTimecode_Pause.interval(), 2000);
}

void TestSendenOptionen::savedValuesRoundTrip() {
    zeigen();
    tippen(w->eSendezeit, "140");
    tippen(w->eAbstand, "");
    tippen(w->eTimeoutE, "40");
    verlassen(w->eTimeoutE);
    klick(w->cbAutoSync);
    klick(w->bOk);
    QVERIFY(!w->isVisible());
    QCOMPARE(frm_main->sendeZeit, 140);
    QCOMPARE(frm_main->abstandZeit, 180); // an empty field keeps its stored value
    // Opened after the click on OK, so that it reads the file as the window left it.
    const IniFile ini(dir->file("velmora.ini"));
    QCOMPARE(ini.readString("sent_times", "sendezeit", ""), QString("140"));
    QCOMPARE(ini.readString("sent_times", "abstandzeit", ""), QString("180"));
    QCOMPARE(ini.readString("timeout_times", "timeoutE", ""), QString("40"));
    QCOMPARE(ini.readString("timeout_times", "autosync", ""), QString("1"));
    QCOMPARE(ini.readString("sent_type", "extern", ""), QString("0"));
    QCOMPARE(frm_watcher->anzeige.lbl_time, SprachtextHolen("rb_senden_art_box_kanal"));
    QVERIFY(!w->aenderungGemacht);

    // Shown again, the window holds the saved values; closing without a change asks nothing.
    zeigen();
    QCOMPARE(w->eSendezeit->text(), QString("140"));
    QVERIFY(w->cbAutoSync->isChecked() && w->eAutoSync->isEnabled());
    Dialogs::clearShown();
    klick(w->bSchliessen);
    QVERIFY(Dialogs::shown().empty());
}

void TestSendenOptionen::sendKindKeepsStoredTimes() {
    zeigen();
    klick(w->rb_senden_art_showzeit);
    // 300 and 0 are display values for this send kind; the stored 130 must survive them, both in
    // sendeZeit and when the kind is switched back.
    QCOMPARE(w->eSendezeit->text(), QString("300"));
    QCOMPARE(w->eAbstand->text(), QString("0"));
    QVERIFY(!w->eSendezeit->isEnabled());
    // Queued before the click, because the question is asked while the click is still being
    // handled.
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // save on closing
    klick(w->bSchliessen);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("senden_optionen_speichern_frage")});
    QCOMPARE(frm_main->sendeZeit, 130);
    QVERIFY(frm_watcher->showzeitSenden);
    QVERIFY(!IniFile(dir->file("velmora.ini")).valueExists("sent_times", "sendezeit"));
    zeigen();
    QVERIFY(w->rb_senden_art_showzeit->isChecked());
    klick(w->rb_senden_art_box_kanal);
    QCOMPARE(w->eSendezeit->text(), QString("130"));
}

void TestSendenOptionen::childLock_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("gesperrt");
    QTest::newRow("right PIN") << kPin << true;
    QTest::newRow("wrong PIN") << "1111" << false;
    QTest::newRow("cancel") << "" << false;
}

void TestSendenOptionen::childLock() {
    QFETCH(QString, pin);
    QFETCH(bool, gesperrt);
    frm_empfang->show();
    // The receiver window must have read the modem data before an update interval is chosen; the
    // running timer is what the lock has to stop later.
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    QComboBox* cb = frm_empfang->cbAktualisierungsDauer;
    cb->setFocus();
    QTest::keyClick(cb, Qt::Key_Down);
    QVERIFY(frm_empfang->aktualisierungsTimer->isActive());
    zeigen();
    // Registered before the click that opens the PIN pad. An empty pin stands for pressing cancel.
    whenModal([&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        if (pin.isEmpty()) {
            klick(pad->bCancel);
            return;
        }
        // The digit buttons are found by object name, so 4711 presses b4, b7, b1 and b1.
        for (const QChar c : pin)
            klick(pad->findChild<QPushButton*>("b" + QString(c)));
        klick(pad->bOK);
    });
    klick(w->rb_kindersicherung_an);
    QCOMPARE(w->rb_kindersicherung_an->isChecked(), gesperrt);
    QCOMPARE(w->eTimeoutE->isEnabled(), !gesperrt);
    QCOMPARE(w->ePower->isEnabled(), !gesperrt);
    QCOMPARE(w->bPasswortAendern->isEnabled(), !gesperrt);
    // These stay usable in both states; without the radio button the lock could not be operated
    // again from here.
    QVERIFY(w->bOk->isEnabled() && w->bPortAendern->isEnabled() && w->rb_kindersicherung_an->isEnabled());
    QCOMPARE(w->eSecKey->echoMode() == QLineEdit::Password, gesperrt);
    QCOMPARE(frm_empfang->aktualisierungsTimer->isActive(), !gesperrt);
    if (gesperrt)
        QCOMPARE(cb->currentText(), QString("-"));
}

void TestSendenOptionen::transmitterSettings() {
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    zeigen();
    QVERIFY(!w->bFreg->isVisible() && !w->bPower->isVisible() && !w->bSecKey->isVisible());
    sim->clearReceived();
    tippen(w->eFreg, "5");
    QVERIFY(w->bFreg->isVisible());
    klick(w->bFreg);
    // The last byte is the sum of those before it: 200 + 3 + 5 = 208.
    QTRY_COMPARE(sim->received(), TransmitterSimulator::bytes({200, 3, 5, 208}));
    QVERIFY(!w->bFreg->isVisible());

    sim->clearReceived();
    tippen(w->ePower, "11");
    klick(w->bPower);
    // An entered 11 goes out as 10, with the sum 200 + 4 + 10 = 214.
    QTRY_COMPARE(sim->received(), TransmitterSimulator::bytes({200, 4, 10, 214}));

    sim->clearReceived();
    tippen(w->eSecKey, "60");
    // Counted from the click: a late read by the simulator can only lengthen the wait it sees
    // (90: a coarse timer may fire a little early).
    const qint64 geklickt = TransmitterSimulator::steadyMs();
    klick(w->bSecKey);
    // The sum is kept to one byte: 200 + 2 + 60 = 262 gives 6. A second frame follows after a
    // pause, and its first byte is arrival 4, whose time is checked below.
    QTRY_COMPARE(sim->received(), TransmitterSimulator::bytes({200, 2, 60, 6, 200, 1, 0, 201}));
    const QList<TransmitterSimulator::Arrival> a = sim->arrivals();
    QVERIFY2(a.at(4).atMs - geklickt >= 90, qPrintable(QString::number(a.at(4).atMs - geklickt)));
}

void TestSendenOptionen::lostTransmitterClosesTheConsole() {
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    frm_watcher->show();
    QVERIFY(frm_watcher->isVisible());
    sim->hangUp();
    // The port has to be seen as closed first, so that showing the settings meets a transmitter
    // already gone.
    QTRY_VERIFY(!frm_empfang->ApdComPort->isOpen());
    Dialogs::clearShown();
    // Opening the settings asks the transmitter: it is gone, so the console closes unasked.
    zeigen();
    QVERIFY(!frm_watcher->isVisible());
    // The flag that suppresses the closing question is back to false, so a later close can ask
    // again.
    QVERIFY(!frm_watcher->schliessen_ohne_abfrage);
    QCOMPARE(frm_empfang->ApdComPort->comNumber(), 0);
    QCOMPARE(frm_empfang->lStatusLog->text(), SprachtextHolen("connection_error"));
    QVERIFY(!Dialogs::shownTexts().contains(SprachtextHolen("Watcher_beenden")));
}

QTEST_MAIN(TestSendenOptionen)
#include "tst_senden_optionen_gui.moc"
