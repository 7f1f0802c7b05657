/*
 * Drives the receiver window through real mouse, key and timer paths and checks what it shows,
 * stores and sends. Each test runs against a temporary program folder, a simulated transmitter on
 * a port, scripted dialog answers and a freshly built set of windows, which the tests reach
 * through the global frm_ pointers. Test data must be in place before show(), because opening
 * reads the device list, the sort setting and the track, and starts talking to the transmitter.
 * Answers come back through the event loop, so results that depend on them are awaited with the
 * QTRY macros, while direct effects are compared at once.
 */
#include "app/language.h"
#include "support/manualclock.h"
#include "support/scripteddialogs.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "editing/ui/unit_verwendete_boxen.h"
#include "console/ui/unit_watcher.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_geraete_aufschluesellung.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "support/cuetablegui.h"
#include "support/manualclock.h"
#include "support/recordingaudioplayer.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {
// The three bytes are the number in base 256, highest first: 18 * 65536 + 52 * 256 + 86 = 1193046.
// The requests below carry the identity in this form.
constexpr int kId = 1193046; // 18 52 86
// The request the window is expected to send for kId. It must stay in step with kId, since the
// bytes are written out here and not computed from it.
QByteArray testAnfrage() {
    return TransmitterSimulator::frame(85, 1, {18, 52, 86});
}
// A device list holding these identities (and names, where given) in slots 1, 2, ...
void listeSchreiben(const QString& pfad, const QStringList& ids, const QStringList& namen = {}) {
    // The tag names hold an umlaut, so the text relies on this source being UTF-8, as the XML
    // header declares. Identities and names are inserted without escaping and must not contain XML
    // markup characters.
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Geräte>\n";
    // Slots count from 1 and the index from 0, so ids[0] becomes Gerät-1. A names list shorter
    // than ids is allowed: the devices past its end get no Name element at all, not an empty one.
    for (qsizetype i = 0; i < ids.size(); ++i)
        text += "<Gerät-" + QByteArray::number(i + 1) + "><ID>" + ids[i].toUtf8() +
                "</ID><Typ>1</Typ><Aktiv>-1</Aktiv><Box>101</Box>" +
                (i < namen.size() ? "<Name>" + namen[i].toUtf8() + "</Name>" : QByteArray()) + "</Gerät-" +
                QByteArray::number(i + 1) + ">\n";
    // QFile creates no directories, so the folder must exist beforehand. If the open fails nothing
    // is written and the test then sees a missing list.
    QFile f(pfad);
    if (f.open(QIODevice::WriteOnly))
        f.write(text + "</Geräte>\n");
}
// The receiver's answer to a request for kId. The fourth byte, 77, is the value the tests wait for
// in FBatterie, so seeing it there proves that the answer has arrived and been taken over.
QByteArray antwort() {
    return TransmitterSimulator::bytes({0, 105, 1, 77, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9});
}
} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each row of a
// _data function, so no test inherits windows, files or received bytes from another. A failing
// QVERIFY or QCOMPARE leaves its function at once, which matters wherever something global is set
// and put back.
class TestEmpfangFenster : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void scaling_data();
    void scaling();
    void gridMetricsFollowTheScreen();
    void openingTwice();
    void openingReadsDeviceListName();
    void usedBoxesAtEveryOpening();
    void sortIndexFromSettings_data();
    void sortIndexFromSettings();
    void closing_data();
    void closing();
    void closingWithoutBoxFileWritesNoBoxFile();
    void unusableListAtOpening_data();
    void unusableListAtOpening();
    void pollFromTheButtonsAndStop();
    void pressOnTheGrid();
    void overviewChosenAndPainted();
    void bookingRepaintsTheIdentityOverview();
    void rightPressOpensTheDeviceMenu();
    void pollInterval();
    void childLockKeepsTheInterval();
    void enlargedOverview();
    void detailsLayoutForTheScreen_data();
    void detailsLayoutForTheScreen();
    void navigationPictures();
    void clockBatteryAndBreakdown();
    void musicOpenedAtEveryOpening();
    void testSignalButton();

private:
    // The folder and the simulator must outlive the windows, which work with files in the one and
    // the port of the other; cleanup() therefore releases them explicitly and in order.
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<WindowSet> windows;
    TGeraet& device(int n, const QString& id);
    // Press and release go to the same widget at a fixed point near its corner, so the widget must
    // be larger than 5 pixels each way. Tests that look at the state between the two send them
    // separately.
    void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(w, button, {}, QPoint(5, 5));
        QTest::mouseRelease(w, button, {}, QPoint(5, 5));
    }
    // Takes column before row, the reverse of the model's index(). The result is in viewport
    // coordinates and valid only for the current scroll position, so scroll the cell into view
    // first and send the event to the viewport, not to the table itself.
    QPoint cellPoint(int col, int row) const {
        QTableView* g = frm_empfang->grid_devices;
        return g->visualRect(g->model()->index(row, col)).center();
    }
    // The log's lines so far, recorded since init() switched the run log on. Tests count the
    // "Senden: " lines to see whether a press sent anything.
    QStringList diag() const { return frm_log->protokoll().lines(); }
};

// The order matters: the screen size and the settings naming the simulated port are in place
// before the windows are built, and the frm_ pointers are used only after WindowSet exists.
void TestEmpfangFenster::init() {
    Screen::setPrimarySize({1920, 1080});
    dir = std::make_unique<TempProgramFolder>();
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    sim->addReceiver(kId, antwort());
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", sim->portPath());
    // Port number 1 refers to the ComPorts entry "1" written just above, which holds the
    // simulator's path. The same number is given to the main window below.
    ini.writeInteger("ReceiverPort", "receiverport", 1);
    windows = std::make_unique<WindowSet>();
    QVERIFY(SprachdateiLaden("english"));
    frm_main->receiver_port = 1;
    frm_main->windowX_empfang = 20;  // top
    frm_main->windowY_empfang = 30;  // left
    frm_main->windowWidth_empfang = 1500;
    frm_main->windowHeight_empfang = 900;
    frm_log->protokoll().setRunLog();
    // Drops whatever was shown while the windows were being built, so that a test counts only its
    // own messages.
    Dialogs::clearShown();
}

// Reverse of the order in init(): the windows go first, while their port and folder still exist.
void TestEmpfangFenster::cleanup() {
    windows.reset();
    sim.reset();
    dir.reset();
}

// Fills a slot directly, without a list file or an answer. Call it after show(), because opening
// loads a list, or an example list, over the slots. Numbers run from the bottom left, ten to a
// row: 1 is (0, 19), 12 is (1, 18) and 200 is (9, 0). In the grid each device takes two columns, 2
// * i and 2 * i + 1.
TGeraet& TestEmpfangFenster::device(int n, const QString& id) {
    const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = frm_empfang->geraeteliste.geraet(s.i, s.j);
    g.FId = id;
    g.FGeraete_Nummer = n;
    g.FAktiv = true;
    g.FAktivTat = true;
    return g;
}

void TestEmpfangFenster::scaling_data() {
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("height");
    QTest::addColumn<int>("percent");
    QTest::newRow("1024x768 at 96") << 1024 << 768 << 96 << false << 68;
    QTest::newRow("1480 at 120") << 1480 << 1050 << 120 << false << 76;
    QTest::newRow("1920 at 96") << 1920 << 1080 << 96 << false << 130;
    QTest::newRow("1920 at 120") << 1920 << 1080 << 120 << false << 100;
    QTest::newRow("1280 at 120") << 1280 << 1024 << 120 << false << 69;
    QTest::newRow("by height 1080 at 96") << 1920 << 1080 << 96 << true << 119;
    QTest::newRow("by height 910 at 96") << 1600 << 910 << 96 << true << 100;
}

void TestEmpfangFenster::scaling() {
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, dpi);
    QFETCH(bool, height);
    QFETCH(int, percent);
    QCOMPARE(EmpfangSkalierung(w, h, dpi, height), percent);
}

void TestEmpfangFenster::gridMetricsFollowTheScreen() {
    QTableView* g = frm_empfang->grid_devices;
    // Integer division on purpose: the ten device pairs share the width and the remainder is
    // dropped. With a width of 1003, w is 100, the narrow column gets 30 and the wide one 70 - 5 =
    // 65.
    const int w = g->width() / 10;
    QCOMPARE(g->columnWidth(0), qRound(0.3 * w));
    QCOMPARE(g->columnWidth(1), qRound(0.7 * w) - 5);
    QCOMPARE(g->rowHeight(0), g->height() / 5 - 2);
    // The main window's rule decides: by height 1080 / 910, by width 1920 / 1480.
    QCOMPARE(frm_empfang->skalierung, frm_main->bildschirmSeitenverhaeltnis == "Höhe" ? 119 : 130);
    QCOMPARE(frm_empfang->cb_details_box->count(), 99);
    // Index 25 is "Z", so with A at index 1 the entry at index 0 comes before the letters.
    QCOMPARE(frm_empfang->cb_details_sicherheitsgruppe->itemText(25), QString("Z"));
}

void TestEmpfangFenster::openingTwice() {
    listeSchreiben(dir->file("Geräte.rgl"), {QString::number(kId)});
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    // The simulated press on the bottom-left device asks it twice.
    QTRY_COMPARE(sim->requestsFor(kId, 1), 2);
    // The modem information is asked for once, separately from the two requests for the device.
    QCOMPARE(sim->informationRequests(), 1);
    QCOMPARE(frm_empfang->details_id->text(), QString::number(kId));
    QTRY_COMPARE(frm_empfang->geraeteliste.geraet(0, 19).FBatterie, 77);
    // The device's answer came after the information: the caption still holds it.
    QCOMPARE(frm_empfang->windowTitle(), Funkverbindung::ModemInfoTitel(frm_empfang->modemInfo));
    // QRect takes left before top, so the stored 30 comes first although init() sets it under the
    // name windowY_empfang.
    QCOMPARE(frm_empfang->geometry(), QRect(30, 20, 1500, 900));

    frm_empfang->hide();
    frm_empfang->show();
    // The second opening presses the device again, which adds two requests to the first two.
    // Waiting for 4 also lets that exchange finish before the timers are checked.
    QTRY_COMPARE(sim->requestsFor(kId, 1), 4);
    // Looked up by object name among the children: a reopening that created its timers anew would
    // leave two of the same name, both firing.
    for (const char* name : {"sendenTimer", "repaintTimer", "aktualisierungsTimer", "renumbering_Timer"})
        QCOMPARE(frm_empfang->findChildren<QTimer*>(name).size(), 1);
    QVERIFY(frm_empfang->repaintTimer->isActive());
    QCOMPARE(frm_empfang->repaintTimer->interval(), 300);
    QVERIFY(!frm_empfang->aktualisierungsTimer->isActive());
    QVERIFY(!frm_empfang->sendenTimer->isActive());
    QVERIFY(!frm_empfang->renumbering_Timer->isActive());
    QCOMPARE(frm_empfang->lTimerZustand->text(), QString("Aus"));
    QCOMPARE(frm_empfang->cbAktualisierungsDauer->count(), 3);
    QCOMPARE(frm_empfang->cbUebersichtAnzeige->count(), 9);
    // Each selector wide enough for its longest entry, though filled after the window first showed.
    for (QComboBox* c : {frm_empfang->cbUebersichtAnzeige, frm_empfang->cbSortierKriterium})
        for (int i = 0; i < c->count(); ++i)
            QVERIFY2(c->fontMetrics().horizontalAdvance(c->itemText(i)) < c->width(), qPrintable(c->itemText(i)));
    QCOMPARE(frm_empfang->sbGeraetAktualisieren->text(), QString("Ω"));
    QVERIFY(frm_empfang->cbMitMessen->isChecked());
    QVERIFY(frm_empfang->panel_details->isVisible()); // the opening selected the device at the bottom left
    QVERIFY(frm_empfang->statusTest);
    QVERIFY(frm_empfang->fMainStream == nullptr); // the show has no track
    // Takes the newest matching line and cuts off what stands before the first " - ", so that the
    // comparison does not depend on the line's prefix.
    QCOMPARE(frm_log_file->protokoll().lines().filter("Geräteliste geladen").last().section(" - ", 1),
             QString("Geräteliste geladen: Geräte.rgl"));
}

void TestEmpfangFenster::usedBoxesAtEveryOpening() {
    // The boxes of the used-boxes list, rows 1 to the second last.
    const auto boxen = [] {
        QStringList b;
        for (int r = 1; r < frmVerwendeteBoxen->rowCount() - 1; ++r)
            b << frmVerwendeteBoxen->cell(1, r);
        return b;
    };
    CueTableGui::fillShow({"101/1", "7/2", "101/3"});
    frm_empfang->show();
    // Box 101 is used by two cues but listed once, and 7 comes before 101: the order is by number,
    // since as text "Box 101" would sort first.
    QCOMPARE(boxen(), QStringList({"Box 7", "Box 101"}));
    // The show changed while the window was shut: the next opening lists its boxes.
    frm_empfang->hide();
    CueTableGui::fillShow({"3/1"});
    frm_empfang->show();
    QCOMPARE(boxen(), QStringList({"Box 3"}));
}

void TestEmpfangFenster::openingReadsDeviceListName() {
    const QString liste = dir->file("listen/Halle.rgl");
    frm_main->box_filename = dir->file("Halle.box");
    // The name is stored in the show's box file, not in the program settings, and points into a
    // subfolder. This proves that opening follows the stored name instead of taking Geräte.rgl
    // from the program folder.
    IniFile(frm_main->box_filename).writeString("last_devices", "devicelistname", liste);
    QDir(dir->file("")).mkpath("listen");
    listeSchreiben(liste, {"7"});
    frm_empfang->show();
    QCOMPARE(frm_main->last_device_filename, liste);
    QCOMPARE(frm_main->device_filename, liste);
    QCOMPARE(frm_log_file->protokoll().lines().filter("Geräteliste geladen").last().section(" - ", 1),
             QString("Geräteliste geladen: Halle.rgl"));
    QCOMPARE(frm_empfang->geraeteliste.geraet(0, 19).FId, QString("7"));
    QCOMPARE(frm_empfang->lDeviceListe->text(), liste);
    // No message may appear: the list named by the box file was found and read without complaint.
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

void TestEmpfangFenster::sortIndexFromSettings_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("absent") << "" << 0;
    QTest::newRow("4") << "4" << 4;
    // Values outside the selector's range, above as well as below, fall back to the first
    // criterion instead of leaving the selector without a choice.
    QTest::newRow("9: no such criterion") << "9" << 0;
    QTest::newRow("-1") << "-1" << 0;
}

void TestEmpfangFenster::sortIndexFromSettings() {
    QFETCH(QString, stored);
    QFETCH(int, index);
    // For the "absent" row the key is not written at all, which is different from writing an empty
    // value.
    if (!stored.isEmpty())
        IniFile(dir->file("velmora.ini")).writeString("Sortierung", "DeviceList", stored);
    // The names run against the numbers: 11 is "b" and 22 is "a". Sorting by name therefore moves
    // 22 into slot 1 at (0, 19), while sorting by number leaves 11 there.
    listeSchreiben(dir->file("Geräte.rgl"), {"11", "22"}, {"b", "a"});
    frm_empfang->show();
    QCOMPARE(frm_empfang->cbSortierKriterium->currentIndex(), index);
    // Criterion 4 sorts by name, 0 by number.
    QCOMPARE(frm_empfang->geraeteliste.geraet(0, 19).FId, QString(index == 4 ? "22" : "11"));
}

// The three ways out of the window: confirmed, refused, and forced by fehler_abbruch, which closes
// without asking.
void TestEmpfangFenster::closing_data() {
    QTest::addColumn<QString>("how"); // "yes", "no" or "fehler_abbruch"
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("asked");
    QTest::newRow("Yes") << "yes" << true << true;
    QTest::newRow("No") << "no" << false << true;
    QTest::newRow("after the timecode port failed") << "fehler_abbruch" << true << false;
}

void TestEmpfangFenster::closing() {
    QFETCH(QString, how);
    QFETCH(bool, closed);
    QFETCH(bool, asked);
    // The extension is .dat on purpose. The list name is read from this file at opening, but
    // closing writes it to Halle.box, so the test can tell the written file from the one it
    // prepared.
    frm_main->box_filename = dir->file("Halle.dat");
    IniFile(frm_main->box_filename).writeString("last_devices", "devicelistname", dir->file("Halle.rgl"));
    listeSchreiben(dir->file("Halle.rgl"), {"7"});
    frm_empfang->show();
    frm_empfang->cbSortierKriterium->setCurrentIndex(3);
    // Moves the window away from the place init() gave it, so that the stored position can only
    // come from closing.
    frm_empfang->move(40, 50);
    Dialogs::clearShown();
    if (how == "fehler_abbruch")
        frm_empfang->fehler_abbruch = true;
    else
        Dialogs::queueAnswer(how == "yes" ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    QTest::mouseClick(frm_empfang->btnClose, Qt::LeftButton);
    QCOMPARE(frm_empfang->isVisible(), !closed);
    QCOMPARE(Dialogs::shownTexts(), asked ? QStringList{SprachtextHolen("Receiver_beenden")} : QStringList{});
    // The flag must be down again after closing, or a later closing would skip the question as
    // well.
    QVERIFY(!frm_empfang->fehler_abbruch);
    const IniFile ini(dir->file("velmora.ini"));
    const IniFile box(dir->file("Halle.box"));
    // A refused closing must leave no trace: the sort choice stays at 3, the port stays open and
    // no box file is written.
    if (!closed) {
        QCOMPARE(frm_empfang->cbSortierKriterium->currentIndex(), 3);
        QVERIFY(frm_empfang->ApdComPort->isOpen());
        QVERIFY(!QFile::exists(dir->file("Halle.box")));
        return;
    }
    QVERIFY(!frm_empfang->ApdComPort->isOpen());
    QCOMPARE(frm_empfang->cbSortierKriterium->currentIndex(), 0);
    QCOMPARE(ini.readString("last_devices", "devicename", ""), dir->file("Halle.rgl"));
    QCOMPARE(box.readString("last_devices", "devicelistname", ""), dir->file("Halle.rgl"));
    // The X setting holds the top and the Y setting the left edge, the same way round as in init()
    // and at opening. Swapping just one side would move the window at the next start.
    QCOMPARE(ini.readInteger("window_position", "windowX_empfang", -1), frm_empfang->y());
    QCOMPARE(ini.readInteger("window_position", "windowY_empfang", -1), frm_empfang->x());
    QCOMPARE(ini.readInteger("window_size", "windowWidth_empfang", -1), frm_empfang->width());
    QCOMPARE(frm_watcher->zeit_anpassen, 999);
    QFile gespeichert(dir->file("Halle.rgl"));
    QVERIFY(gespeichert.open(QIODevice::ReadOnly));
    // The list prepared above has no GeraeteNr element, so finding one shows that closing really
    // rewrote the file and did not leave the old one in place.
    QVERIFY(gespeichert.readAll().contains("  <Gerät-1>\n    <ID>7</ID>\n    <GeraeteNr>1</GeraeteNr>\n"));
    QVERIFY(!frm_log_file->protokoll().lines().filter("Geräteliste gespeichert: Halle.rgl").isEmpty());
    QVERIFY(!frm_watcher->show_laeuft && !frm_watcher->senderAktiv());
}

void TestEmpfangFenster::closingWithoutBoxFileWritesNoBoxFile() {
    frm_main->box_filename.clear();
    frm_empfang->show();
    frm_empfang->fehler_abbruch = true;
    frm_empfang->close();
    QVERIFY(!frm_empfang->isVisible());
    // With no box file name, changing just the extension would yield a file called ".box". A
    // relative name could land in the working directory or in the program folder, so both are
    // checked.
    QVERIFY(!QFile::exists(".box"));
    QVERIFY(!QFile::exists(dir->file(".box")));
    QCOMPARE(IniFile(dir->file("velmora.ini")).readString("last_devices", "devicename", ""),
             dir->file("Geräte.rgl"));
}

// There are two kinds of outcome. Without a file, or with one that is no XML, an example list
// starting with 150001 is loaded; XML with the wrong content is refused and slot 1 keeps identity
// "0".
void TestEmpfangFenster::unusableListAtOpening_data() {
    QTest::addColumn<QByteArray>("inhalt"); // empty: no file
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("slot1");
    QTest::newRow("missing") << QByteArray() << "msg_devicelist_not_found" << "150001";
    QTest::newRow("not XML") << QByteArray("[x]\r\n") << "msg_devicelist_not_found" << "150001";
    QTest::newRow("other XML") << QByteArray("<Show><a/></Show>") << "msg_devicelist_fehlerhaft" << "0";
    QTest::newRow("bad Typ")
        << QByteArray("<Geräte><Gerät-1><ID>5</ID><Typ>x</Typ><Aktiv>0</Aktiv><Box>1</Box></Gerät-1></Geräte>")
        << "msg_devicelist_fehlerhaft" << "0";
}

void TestEmpfangFenster::unusableListAtOpening() {
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, meldung);
    QFETCH(QString, slot1);
    const QString pfad = dir->file("Geräte.rgl");
    if (!inhalt.isEmpty()) {
        QFile f(pfad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    frm_empfang->show();
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    // Compares only the beginning, as the message may go on after the translated text.
    QVERIFY(Dialogs::shownTexts().first().startsWith(SprachtextHolen(meldung)));
    QCOMPARE(frm_empfang->geraeteliste.geraet(0, 19).FId, slot1);
    // The unusable file must not count as the current list, since closing saves to the current
    // list and would destroy it.
    QVERIFY(frm_main->device_filename != pfad);
    frm_empfang->fehler_abbruch = true;
    frm_empfang->close();
    QFile f(pfad);
    if (!inhalt.isEmpty()) {
        // The refused file, or one that is no XML, is never written over.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), inhalt);
        QVERIFY(frm_log_file->protokoll().lines().filter("Geräteliste gespeichert").isEmpty());
    } else {
        // The example list goes to the default list in the program folder.
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().contains("<ID>150010</ID>"));
        QCOMPARE(frm_main->device_filename, pfad);
    }
}

void TestEmpfangFenster::pollFromTheButtonsAndStop() {
    frm_empfang->show();
    ManualClock clock;
    // The poll runs against this clock, so the code's time measurements do not depend on how fast
    // the test machine is.
    clock.setAutoStep(5);
    device(1, QString::number(kId));
    // The simulator has a receiver for kId only, so devices 2 and 3 get no answer. They keep the
    // poll running long enough to be stopped after the first device.
    device(2, "5");
    device(3, "6");
    frm_empfang->GUI_sperren(true, 600); // a frame's lock still holds
    // Qt discards clicks on a disabled button, so the poll starting at all shows that the lock set
    // just above does not block this button.
    QTest::mouseClick(frm_empfang->sbTest_Box_all, Qt::LeftButton);
    QVERIFY(frm_empfang->testBoxAll);
    QVERIFY(frm_empfang->sendenTimer->isActive());
    QCOMPARE(frm_empfang->sendenTimer->interval(), 500);
    QVERIFY(frm_empfang->sbTest_Box_all->isHidden());
    QVERIFY(!frm_empfang->sbAbbruch->isHidden());
    QVERIFY(!frm_empfang->grid_devices->isEnabled());
    QTRY_COMPARE(sim->requestsFor(kId, 1), 1);
    QTRY_COMPARE(frm_empfang->geraeteliste.geraet(0, 19).FZustand, 1);
    // Pressed as soon as the first device has answered. Device 3, at (2, 19), must then still have
    // state 0, because stopping also drops the devices not yet asked.
    QTest::mouseClick(frm_empfang->sbAbbruch, Qt::LeftButton);
    QVERIFY(!frm_empfang->testBoxAll);
    QVERIFY(!frm_empfang->sendenTimer->isActive());
    QVERIFY(frm_empfang->grid_devices->isEnabled());
    QVERIFY(frm_empfang->sbAbbruch->isHidden());
    QVERIFY(frm_empfang->sbGeraetAktualisieren->isEnabled());
    QCOMPARE(frm_empfang->geraeteliste.geraet(2, 19).FZustand, 0);

    // Closing during a poll abandons it, so the next opening is not left locked.
    QTest::mouseClick(frm_empfang->sbTest_Box_all, Qt::LeftButton);
    QVERIFY(frm_empfang->testBoxAll);
    frm_empfang->fehler_abbruch = true;
    frm_empfang->close();
    QVERIFY(!frm_empfang->testBoxAll);
    QVERIFY(frm_empfang->abfrage.sendeListe.isEmpty());
    frm_empfang->show();
    // The opening's own frames lock the window for a short time, so the test waits for the lock to
    // go. A lock left over from the abandoned poll would never be released and the wait would
    // fail.
    QTRY_VERIFY(!frm_empfang->GUI_gesperrt);
    QVERIFY(frm_empfang->grid_devices->isEnabled());
}

void TestEmpfangFenster::overviewChosenAndPainted() {
    listeSchreiben(dir->file("Geräte.rgl"), {QString::number(kId)});
    frm_empfang->show();
    // The opening's press on the device asks it, and its answer is counted.
    TGeraet& g = frm_empfang->geraeteliste.geraet(0, 19);
    QTRY_COMPARE(g.FBatterie, 77);
    QCOMPARE(frm_empfang->tGZ_Aktive->text(), QString("1"));
    QCOMPARE(frm_empfang->tGZ_Batterie->text(), QString("77%"));
    QTableView* grid = frm_empfang->grid_devices;
    // Row 19, column 1 is the wide column of slot 1. The model's index takes the row first.
    const QModelIndex zelle = grid->model()->index(19, 1);
    QCOMPARE(zelle.data().toString().section("\r\n", 0, 0), QString::number(kId));
    QComboBox* cb = frm_empfang->cbUebersichtAnzeige;
    QTRY_VERIFY(cb->isEnabled()); // the opening's frames lock the window for a moment
    // Set by hand only after the real answer has arrived and the lock is gone, so that the answer
    // cannot overwrite these values with 77.
    g.FBatterie = 5;
    g.FAktuell = 1;
    g.FZustand = 1;
    cb->setFocus();
    // Real key presses instead of setCurrentIndex(), so that the selector's own reaction to the
    // user is tested. Two steps lead from index 0 to 2, the battery overview.
    QTest::keyClick(cb, Qt::Key_Down);
    QTest::keyClick(cb, Qt::Key_Down);
    QCOMPARE(cb->currentIndex(), 2);
    QCOMPARE(zelle.data().toString(), QString("   5%\r\nBox 5\r\n") + g.ausgabe_Typ());
    QCOMPARE(g.FStatus, 5);
    grid->scrollTo(zelle);
    const QRect r = grid->visualRect(zelle);
    const QImage bild = grid->viewport()->grab().toImage();
    // The pixel is taken 4 pixels inside the corner, clear of the cell's border. Scrolling comes
    // before visualRect() and grab(), because the picture holds only the visible part of the grid.
    QCOMPARE(bild.pixelColor(r.bottomRight() - QPoint(4, 4)), QColor(0xFF, 0x32, 0x32));
    // An empty slot 199 stays black.
    grid->scrollTo(grid->model()->index(0, 16));
    const QRect schwarz = grid->visualRect(grid->model()->index(0, 16));
    QCOMPARE(grid->viewport()->grab().toImage().pixelColor(schwarz.bottomRight() - QPoint(4, 4)), QColor(Qt::black));
}

void TestEmpfangFenster::bookingRepaintsTheIdentityOverview() {
    CueTableGui::fillShow({"101/1", "101/2"});
    frm_main->show();
    // A window that is not exposed gets no paint events, so without this wait the count below
    // could stay at 0 for the wrong reason.
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    frm_empfang->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_empfang));
    QCOMPARE(frm_empfang->cbUebersichtAnzeige->currentText(), SprachtextHolen("rb_empfang_uebersicht"));
    // Deleting a cue in the show table takes its booking away: the overview paints anew.
    CueTableGui::click(0, 2, Qt::RightButton);
    CueTableGui::closePopup(frm_main->pop);
    // Handles what the click and the closed menu left in the queue, including pending repaints,
    // before counting begins.
    QCoreApplication::processEvents();
    int gemalt = 0;
    // Counts paint events and passes each on by returning false. It needs no Q_OBJECT, as
    // eventFilter() is an ordinary virtual method, and a local class could not have one.
    struct Filter : QObject {
        int* n;
        explicit Filter(int* z) : n(z) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } filter(&gemalt);
    // A table view paints its cells in the viewport, so the filter has to sit there and not on the
    // view.
    frm_empfang->grid_devices->viewport()->installEventFilter(&filter);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    frm_main->pop->findChild<QAction*>("pop_del_ign")->trigger();
    // Channel 1 of box 101 is still booked by the cue that remains, so only the deleted cue's
    // booking went.
    QCOMPARE(frm_main->box_kanal.at(101, 0).value(0), 1);
    QTRY_VERIFY(gemalt > 0);
}

void TestEmpfangFenster::rightPressOpensTheDeviceMenu() {
    listeSchreiben(dir->file("Geräte.rgl"), {"77"});
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->grid_devices->isEnabled());
    device(1, "77");
    // Whether programming is allowed depends on the cell's text, so the slot gets a text without
    // "?", unlike the empty slot tested below.
    frm_empfang->geraeteliste.setZelle(0, 19, "  1:\r\n  T");
    QTableView* grid = frm_empfang->grid_devices;
    grid->scrollTo(grid->model()->index(19, 0));
    const QPoint p = cellPoint(1, 19);
    // Only a press and no release: the menu has to open on the press. Column 1 of row 19 belongs
    // to slot 1, and column 3 further down to slot 2.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, p);
    QMenu* menu = frm_empfang->pop_devices;
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos(), grid->viewport()->mapToGlobal(p) + QPoint(5, -10));
    QVERIFY(frm_empfang->popDeviceProgrammieren->isEnabled());
    QVERIFY(frm_empfang->popDeviceAendern->isEnabled());
    QVERIFY(frm_empfang->popDeviceLoeschen->isEnabled());
    menu->close();
    // An empty slot: nothing to change or delete, and its "?" allows no programming.
    QTest::mousePress(grid->viewport(), Qt::RightButton, {}, cellPoint(3, 19));
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(!frm_empfang->popDeviceProgrammieren->isEnabled());
    QVERIFY(!frm_empfang->popDeviceAendern->isEnabled());
    QVERIFY(!frm_empfang->popDeviceLoeschen->isEnabled());
    menu->close();
}

void TestEmpfangFenster::pressOnTheGrid() {
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    TGeraet& g = device(12, QString::number(kId)); // slot (1, 18)
    // Any value but 1, so that the 1 awaited at the end shows that the answer changed it.
    g.FZustand = 3;
    QTRY_VERIFY(sim->informationRequests() > 0); // the opening's request is in before the clear
    sim->clearReceived();
    QTableView* grid = frm_empfang->grid_devices;
    grid->scrollTo(grid->model()->index(18, 0));
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellPoint(2, 18));
    // One press asks the device twice. The bytes are compared as a whole, so an extra or a
    // different frame fails as well.
    QTRY_COMPARE(sim->received(), testAnfrage() + testAnfrage());
    QCOMPARE(frm_empfang->details_id->text(), QString::number(kId));
    // The left column of the pair is remembered, 2 * 1 = 2 for slot (1, 18), along with the row
    // and the device number 12.
    QCOMPARE(frm_empfang->tbl_x, 2);
    QCOMPARE(frm_empfang->tbl_y, 18);
    QCOMPARE(frm_empfang->box_now, 12);
    QVERIFY(!frm_empfang->GUI_gesperrt);
    QVERIFY(frm_empfang->sbGeraetAktualisieren->isEnabled());
    QTRY_COMPARE(g.FZustand, 1);

    // An empty slot and the last pair of row 0 send nothing.
    const qsizetype gesendet = diag().filter(QRegularExpression("^Senden: ")).size();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellPoint(5, 18));
    grid->scrollTo(grid->model()->index(0, 18));
    // Slot 200 is filled, so that it is the position of the pair, not an empty slot, that keeps
    // the press from sending.
    device(200, "9");
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellPoint(18, 0));
    // Still row 18: had the press in row 0 been accepted, this would now be 0.
    QCOMPARE(frm_empfang->tbl_y, 18);
    QCOMPARE(diag().filter(QRegularExpression("^Senden: ")).size(), gesendet);
}

void TestEmpfangFenster::pollInterval() {
    frm_empfang->show();
    QComboBox* cb = frm_empfang->cbAktualisierungsDauer;
    cb->setFocus();
    QTest::keyClick(cb, Qt::Key_Down);
    QCOMPARE(cb->currentText(), "5 " + SprachtextHolen("aktualisierungMinute"));
    QVERIFY(frm_empfang->aktualisierungsTimer->isActive());
    // 5 minutes are 5 * 60 * 1000 = 300000 ms. Going back to the first entry must stop the timer,
    // not just change its interval.
    QCOMPARE(frm_empfang->aktualisierungsTimer->interval(), 300000);
    QCOMPARE(frm_empfang->lTimerZustand->text(), QString("Ein"));
    QTest::keyClick(cb, Qt::Key_Up);
    QVERIFY(!frm_empfang->aktualisierungsTimer->isActive());
    QCOMPARE(frm_empfang->lTimerZustand->text(), QString("Aus"));
}

void TestEmpfangFenster::childLockKeepsTheInterval() {
    frm_empfang->show();
    frm_main->kindersicherung = true;
    QComboBox* cb = frm_empfang->cbAktualisierungsDauer;
    Dialogs::clearShown();
    // The lock has to hold against each way of changing a selector: the click, which brings up the
    // message, then the arrow key and the wheel.
    QTest::mouseClick(cb, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("kindersicherung_ein")});
    cb->setFocus();
    QTest::keyClick(cb, Qt::Key_Down);
    // A turn of -120 is one notch downwards, which would normally move a QComboBox to its next
    // entry. sendEvent() delivers it at once, so the index can be compared right after.
    QWheelEvent wheel(QPointF(5, 5), cb->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(cb, &wheel);
    QCOMPARE(cb->currentIndex(), 0);
    QVERIFY(!frm_empfang->aktualisierungsTimer->isActive());
}

void TestEmpfangFenster::enlargedOverview() {
    frm_empfang->show();
    // Measured after show(), because opening sets the layout. The enlarged and the restored
    // heights are both compared with these values.
    const int grid = frm_empfang->grid_devices->height();
    const int panel = frm_empfang->panel_ueberblick->height();
    const int details = frm_empfang->panel_details->height();
    press(frm_empfang->iUebersichtgroesseAendern, Qt::RightButton);
    QVERIFY(!frm_empfang->isUebersichtGross);
    QVERIFY(frm_empfang->iUebersichtgroesseAendern_klick->isHidden());
    press(frm_empfang->iUebersichtgroesseAendern);
    QVERIFY(frm_empfang->isUebersichtGross);
    // The grid takes over the hidden details panel's height. With a grid of 600 and details of 200
    // it becomes 800, and the panel around it grows by 205, the extra 5 included.
    QCOMPARE(frm_empfang->grid_devices->height(), grid + details);
    QCOMPARE(frm_empfang->panel_ueberblick->height(), panel + details + 5);
    QVERIFY(frm_empfang->panel_details->isHidden());
    QVERIFY(!frm_empfang->iUebersichtgroesseAendern->isHidden());
    // Closing returns it to its normal size.
    frm_empfang->fehler_abbruch = true;
    frm_empfang->close();
    QVERIFY(!frm_empfang->isUebersichtGross);
    QCOMPARE(frm_empfang->grid_devices->height(), grid);
    QCOMPARE(frm_empfang->panel_ueberblick->height(), panel);
}

void TestEmpfangFenster::detailsLayoutForTheScreen_data() {
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<bool>("beside"); // the information panel right of the special devices' panel
    QTest::newRow("wide") << 1920 << true;
    QTest::newRow("narrow") << 1024 << false;
}

void TestEmpfangFenster::detailsLayoutForTheScreen() {
    QFETCH(int, screenWidth);
    QFETCH(bool, beside);
    // Has to precede show(), as the arrangement of the details panels is chosen at opening. It
    // replaces the size set by init().
    Screen::setPrimarySize({screenWidth, 768});
    frm_empfang->show();
    QWidget* special = frm_empfang->p_SpecialDetails;
    QWidget* info = frm_empfang->p_DetailsInfo;
    QWidget* test = frm_empfang->p_TestDevice;
    QCOMPARE(info->x(), beside ? special->width() : 0);
    // Side by side, the three panels' widths add up. Stacked, the panel takes what the navigation
    // leaves of the window, but never less than the special and the test panel need next to each
    // other. In both cases the test panel ends at the right edge.
    const int breite = beside ? special->width() + info->width() + test->width()
                              : qMax(frm_empfang->width() - frm_empfang->pNavigation->width(),
                                     special->width() + test->width());
    QCOMPARE(frm_empfang->panel_details->width(), breite);
    QCOMPARE(test->x() + test->width(), breite);
    QVERIFY(frm_empfang->btn_InfoToggle->isHidden());
}

void TestEmpfangFenster::navigationPictures() {
    frm_empfang->show();
    frm_main->hide();
    // The press only shows the pressed picture; the action follows on release. The main window was
    // hidden above so that its return can be seen.
    QTest::mousePress(frm_empfang->img_tarvo_logo, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!frm_empfang->img_klick_tarvo_logo->isHidden());
    QTest::mouseRelease(frm_empfang->img_tarvo_logo, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(frm_empfang->img_klick_tarvo_logo->isHidden());
    QVERIFY(frm_main->isVisible());

    QTest::mousePress(frm_empfang->img_tarvo_logo_reserve, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(frm_empfang->img_klick_tarvo_logo_reserve->isHidden());
    QTest::mouseRelease(frm_empfang->img_tarvo_logo_reserve, Qt::RightButton, {}, QPoint(5, 5));
    QVERIFY(frm_watcher->isVisible()); // the right button's release acts too
}

void TestEmpfangFenster::clockBatteryAndBreakdown() {
    Clock::setLocalTimeSource([] { return QDateTime(QDate(2026, 5, 1), QTime(21, 7, 3)); });
    frm_empfang->uhr_timerTimer();
    // Put back before the comparisons, because a failing one leaves the function and would keep
    // the clock at 21:07 for the tests that follow.
    Clock::setLocalTimeSource({});
    QCOMPARE(frm_empfang->lUhr->text(), QString("21:07"));
    QCOMPARE(frm_watcher->lUhr->text(), QString("21:07"));
    // The first battery reading is due after 1 second; that reading then stretches the interval to
    // 5 minutes.
    QCOMPARE(frm_empfang->timerBatterie->interval(), 1000);
    frm_empfang->timerBatterieTimer();
    QCOMPARE(frm_empfang->timerBatterie->interval(), 300000);
    const int band = frm_main->BatterieAnzeige();
    // At most one picture shows: band 3 leaves iBatterie[2] visible, and a band outside 1 to 7
    // hides the whole row.
    for (int k = 0; k < 7; ++k)
        QCOMPARE(frm_empfang->iBatterie[k]->isHidden(), band != k + 1);

    for (QLabel* l : frm_geraete_aufschluesellung->findChildren<QLabel*>(QRegularExpression("^tGZ_")))
        QCOMPARE(l->text(), QString("???"));
    QCOMPARE(frm_geraete_aufschluesellung->findChildren<QAction*>().size(), 8);
    QCOMPARE(frm_empfang->aLogseite->shortcut(), QKeySequence("Ctrl+Alt+2"));
    QCOMPARE(frm_empfang->a_NetworkSocket->shortcut(), QKeySequence("Ctrl+N"));
}

void TestEmpfangFenster::musicOpenedAtEveryOpening() {
    RecordingAudioPlayer* player = nullptr;
    int made = 0;
    // The factory captures local variables by reference, so it must be removed again before this
    // function ends. The window side owns the player; the raw pointer here merely watches it.
    AudioPlayers::setFactory([&] {
        ++made;
        auto p = std::make_unique<RecordingAudioPlayer>();
        player = p.get();
        return p;
    });
    frm_main->mp3File = dir->file("Musik/track.mp3");
    frm_empfang->show();
    QVERIFY(player);
    QCOMPARE(frm_empfang->fMainStream, player);
    frm_empfang->hide();
    // A track that cannot be opened leaves no stream, silently.
    frm_main->mp3File = dir->file("Musik/fehlt.mp3");
    player->failOpen = true;
    Dialogs::clearShown();
    frm_empfang->show();
    QVERIFY(frm_empfang->fMainStream == nullptr);
    // The second opening reuses the first player, which also means that the watched pointer is
    // still valid when its calls are read.
    QCOMPARE(made, 1);
    // The console primes the opened track at volume 0.
    QCOMPARE(player->calls, (QStringList{"close", "open " + dir->file("Musik/track.mp3"), "volume 0", "playFrom 0",
                                         "stop", "volume 1", "close", "open " + dir->file("Musik/fehlt.mp3")}));
    QVERIFY(Dialogs::shownTexts().filter("mp3").isEmpty());
    AudioPlayers::setFactory({});
}

void TestEmpfangFenster::testSignalButton() {
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    // Removes the opening's modem request from the record, since the comparison below covers
    // everything received.
    sim->clearReceived();
    QTest::mouseClick(frm_empfang->sbTestsignal, Qt::LeftButton);
    // One click sends two frames that differ only in their first data byte, 14 and then 15. The
    // order counts, as the bytes are compared as one sequence.
    QTRY_COMPARE(sim->received(), TransmitterSimulator::frame(85, 10, {14, 100, 183}) +
                                      TransmitterSimulator::frame(85, 10, {15, 100, 183}));
}

// Supplies a main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEmpfangFenster)
#include "tst_empfang_fenster_gui.moc"
