/*
 * Works through console pages that the program keeps hidden and compares the bytes reaching a
 * simulated transmitter with frames worked out by hand. Before each test function or data row,
 * init starts the windows, puts three receivers into the device list and then empties the records
 * of dialogs and frames, so a test can compare those records as a whole. A test typically shows
 * its page, picks a list entry, queues the dialog answer and only then clicks; the audio tests
 * first go through sonarelWaehlen. expectFrames checks content and order and, where a gap is
 * given, the spacing.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "support/empfangsfenster.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

constexpr int kSonarel = 4660; // 0 18 52
constexpr int kBoxB = 1193046; // 18 52 86, box 5, safety group B
constexpr int kBoxC = 1193047; // box 7, safety group C

// A frame is 85, the code, the number of data bytes, the data and a checksum, which is the low
// byte of the sum of everything after the 85. For code 36 with the single data byte 15 that is 36
// + 1 + 15 = 52.
QByteArray frame(int code, std::initializer_list<int> data) { return TransmitterSimulator::frame(85, code, data); }

void bildKlick(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// Opens the list as the operator does (it fills itself) and clicks the item.
void waehlen(QComboBox* liste, const QString& text) {
    QTest::mouseClick(liste, Qt::LeftButton);
    QAbstractItemView* ansicht = liste->view();
    QTRY_VERIFY(ansicht->isVisible());
    // Looked up only once the popup is open, because the list fills itself on opening and an
    // earlier index could belong to old entries.
    const int zeile = liste->findText(text);
    QVERIFY2(zeile >= 0, qPrintable(text));
    // Home goes to row 0, so row n takes n presses of Down: with ALL, B and C in the list, C is
    // row 2 and needs two.
    QTest::keyClick(ansicht, Qt::Key_Home);
    for (int i = 0; i < zeile; ++i)
        QTest::keyClick(ansicht, Qt::Key_Down);
    QTest::keyClick(ansicht, Qt::Key_Return);
    QTRY_COMPARE(liste->currentText(), text);
}

} // namespace

// The console's hidden pages, shown by the test as no part of the program does, driven by
// clicks and keys; their frames reach the simulated transmitter through the pseudo-terminal.
class TestWatcherSeiten : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesStayHiddenAtEveryPreparation();
    void modeButtons_data();
    void modeButtons();
    void allSafetyGroupsBroadcastFourTimes();
    void allSafetyGroupsActivateOneByOne();
    void infoGrids();
    void audioKeyAndTrack();
    void distanceTypedOrSlid_data();
    void distanceTypedOrSlid();
    void volumeSteps();

private:
    // Holds the windows, the temporary program folder and the simulator; started in init and
    // stopped in cleanup, so no test inherits another's devices or frames.
    EmpfangsFenster fenster;
    // Fills the list place belonging to number n and returns a reference into the list itself, so
    // that init can set further fields in place.
    TGeraet& device(int n, int id, int box, char gruppe, int typ = 1);
    void seiteZeigen(QWidget* seite);
    // Copies of frames received in order, each at least `gap` ms after the one before.
    // `seit`: the simulator's clock just before the action that sends the frames.
    void expectFrames(const QList<QByteArray>& frames, int gap, qint64 seit = 0);
    // Common start of the audio tests: leaves the receiver selected, its volume loaded and the
    // record of frames empty.
    void sonarelWaehlen();
};

void TestWatcherSeiten::init() {
    QVERIFY(fenster.start());
    // An empty device list, written before the receiver window is shown, so that the three devices
    // below are the only ones.
    fenster.dir->write("Geräte.rgl", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Geräte/>\n");
    Dialogs::script();
    frm_empfang->show();
    // The modem information has to be read before the devices are entered and the record is
    // cleared, or its traffic could mix with the frames of a test.
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    device(1, kBoxB, 5, 'B');
    // Status 4 is what infoGrids later expects to see as green cells.
    device(2, kBoxC, 7, 'C').FStatus = 4;
    // Group 0 means no safety group, so this device adds no letter to the group list. Type 13 sets
    // it apart from the two ordinary devices of type 1.
    TGeraet& sonarel = device(3, kSonarel, 9, 0, 13);
    // Stored in half steps below full: 40 appears on the slider as -20.
    sonarel.FVolume = 40;
    sonarel.FAnzahlTracks = 3;
    frm_watcher->show();
    Dialogs::clearShown();
    // Comes last, so that frames caused by opening the windows do not count in the tests' exact
    // comparisons.
    fenster.sim->clearReceived();
}

void TestWatcherSeiten::cleanup() { fenster.stop(); }

TGeraet& TestWatcherSeiten::device(int n, int id, int box, char gruppe, int typ) {
    const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = frm_empfang->geraeteliste.geraet(s.i, s.j);
    g.FId = QString::number(id);
    g.FGeraete_Nummer = n;
    // Box numbers are stored with 100 added: box 5 becomes 105, the byte its mode frame carries,
    // while the grids show 5.
    g.FBox = box + 100;
    g.FSicherheitsgruppe = gruppe;
    g.FTyp = typ;
    g.FName = QString("Dev%1").arg(n);
    g.FAktiv = true;
    return g;
}

void TestWatcherSeiten::seiteZeigen(QWidget* seite) {
    QTabWidget* pc = frm_watcher->pcManuelerAbschuss;
    pc->setTabVisible(pc->indexOf(seite), true);
    pc->setCurrentWidget(seite);
    QTRY_VERIFY(seite->isVisible());
}

void TestWatcherSeiten::expectFrames(const QList<QByteArray>& frames, int gap, qint64 seit) {
    QByteArray alle;
    for (const QByteArray& f : frames)
        alle += f;
    // The whole record has to equal the joined frames, so a missing, additional or reordered frame
    // fails. Waiting here also guarantees that the arrival times read below exist for every byte.
    QTRY_COMPARE(fenster.sim->received(), alle);
    // Frame i leaves at least i gaps after the action. Counted from the action: the reader on a
    // busy machine may take a frame late, never early, so a missing wait shows.
    const QList<TransmitterSimulator::Arrival> a = fenster.sim->arrivals();
    // Arrivals are kept per byte, so this is the byte offset at which frame i begins. Four frames
    // of 5 bytes give offsets 5, 10 and 15; with a gap of 26 they may arrive no earlier than 26,
    // 52 and 78 ms after the action.
    qsizetype anfang = 0;
    for (int i = 1; i < frames.size(); ++i) {
        anfang += frames.at(i - 1).size();
        const qint64 nachAktion = a.at(anfang).atMs - seit;
        QVERIFY2(nachAktion >= i * gap, qPrintable(QString("frame %1 after %2 ms").arg(i).arg(nachAktion)));
    }
}

void TestWatcherSeiten::pagesStayHiddenAtEveryPreparation() {
    Tfrm_watcher* w = frm_watcher;
    seiteZeigen(w->tsModusGruppen);
    // Hiding and showing the console runs its preparation again, which has to take back the tab
    // shown just before.
    w->hide();
    w->show();
    for (QWidget* seite : {w->tsSonarel, w->tsBrenner, w->tsLiquid, w->tsModusBoxId, w->tsModusGruppen})
        QVERIFY(!w->pcManuelerAbschuss->isTabVisible(w->pcManuelerAbschuss->indexOf(seite)));
    // The receiver window prepares the console as well.
    seiteZeigen(w->tsSonarel);
    w->iniGUI();
    QVERIFY(!w->pcManuelerAbschuss->isTabVisible(6));
}

// Each row names the list, the entry, the button, whether the button asks first, and the one frame
// it must send. After the target, the mode is 2 for armed, 3 for sleep and 4 for off. Groups
// travel as character codes: B is 66, C is 67, x is 120. An identity travels as three bytes,
// highest first: 1193047 = 18 * 65536 + 52 * 256 + 87.
void TestWatcherSeiten::modeButtons_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QString>("wahl");
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("frage");
    QTest::addColumn<QByteArray>("erwartet");
    QTest::newRow("box 5 armed") << "cbBox" << "5" << "bBoxArmed" << true << frame(45, {105, 2});
    QTest::newRow("identity off") << "cbId" << QString::number(kBoxC) << "bIdOff" << true
                                  << frame(46, {18, 52, 87, 4});
    QTest::newRow("safety group B sleep") << "cbSicherheitGroup" << "B" << "bSicherheitGroupSleep" << true
                                          << frame(49, {66, 3});
    QTest::newRow("safety group C deactivated") << "cbSicherheitGroup" << "C" << "bSicherheitGroupDeaktivieren" << true
                                                << frame(40, {67});
    QTest::newRow("ignition group x activated, no question") << "cbZuendGroup" << "x" << "bZuendGroupAktivieren"
                                                             << false << frame(39, {120});
}

void TestWatcherSeiten::modeButtons() {
    QFETCH(QString, liste);
    QFETCH(QString, wahl);
    QFETCH(QString, knopf);
    QFETCH(bool, frage);
    QFETCH(QByteArray, erwartet);
    Tfrm_watcher* w = frm_watcher;
    ShowTable& show = frm_main->showTable;
    // The ignition group list gets its letters from the show, so the table must be filled before
    // that list is opened. Column 6 holds the group; the cues sit in rows 1 and 2, between the
    // first and the last row.
    show.setRowCount(4);
    show.setRow(1, {"1", "1/1", MsInZeit(1000), "", "", "0", "x", "", "first"});
    show.setRow(2, {"2", "1/2", MsInZeit(2000), "", "", "3", "y", "", "kept back"});
    auto* cb = w->findChild<QComboBox*>(liste);
    auto* b = w->findChild<QPushButton*>(knopf);
    QVERIFY(cb && b);
    // The list sits in a container on its page, so the page to show is two parents up.
    seiteZeigen(cb->parentWidget()->parentWidget());
    waehlen(cb, wahl);
    if (frage) {
        // No sends nothing; the question is the button's own.
        Dialogs::queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen(knopf + "_frage")});
        QVERIFY(fenster.sim->received().isEmpty());
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
    }
    QTest::mouseClick(b, Qt::LeftButton);
    expectFrames({erwartet}, 0);
    // The dialog record was emptied in init, so an empty one proves that this button sent its
    // frame without asking.
    if (!frage)
        QVERIFY(Dialogs::shown().empty());
}

void TestWatcherSeiten::allSafetyGroupsBroadcastFourTimes() {
    Tfrm_watcher* w = frm_watcher;
    seiteZeigen(w->tsModusGruppen);
    waehlen(w->cbSicherheitGroup, "ALL");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    const qint64 seit = TransmitterSimulator::steadyMs();
    QTest::mouseClick(w->findChild<QPushButton*>("bSicherheitGroupArmed"), Qt::LeftButton);
    const QByteArray armed = frame(36, {15});
    // Checks the frame helper against a sum done by hand, 36 + 1 + 15 = 52, before relying on it
    // four times.
    QCOMPARE(armed.at(4), char(52));
    expectFrames({armed, armed, armed, armed}, 26, seit);
}

void TestWatcherSeiten::allSafetyGroupsActivateOneByOne() {
    Tfrm_watcher* w = frm_watcher;
    seiteZeigen(w->tsModusGruppen);
    waehlen(w->cbSicherheitGroup, "ALL");
    // The device without a safety group contributes no entry.
    QCOMPARE(w->cbSicherheitGroup->count(), 3); // ALL, B, C
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    const qint64 seit = TransmitterSimulator::steadyMs();
    QTest::mouseClick(w->findChild<QPushButton*>("bSicherheitGroupAktivieren"), Qt::LeftButton);
    // Activation has no single frame for ALL here: each group gets its own, B (66) before C (67),
    // the second no sooner than 200 ms after the click.
    expectFrames({frame(39, {66}), frame(39, {67})}, 200, seit);
}

void TestWatcherSeiten::infoGrids() {
    Tfrm_watcher* w = frm_watcher;
    seiteZeigen(w->tsModusGruppen);
    waehlen(w->cbSicherheitGroup, "C");
    QTableWidget* g = w->sgSicherheitGroup;
    QCOMPARE(g->rowCount(), 1);
    QCOMPARE(g->item(0, 0)->text(), "1");
    QCOMPARE(g->item(0, 2)->text(), "7");
    // The identity column is hidden from the operator but still filled, so its text can be read
    // from the item.
    QCOMPARE(g->item(0, 5)->text(), QString::number(kBoxC));
    QVERIFY(g->isColumnHidden(5));
    // State 4 paints the cells after the number green.
    QCOMPARE(g->item(0, 1)->background().color(), QColor(0x32, 0xFF, 0x32));
    QCOMPARE(w->lAnzahlSicherheitsgruppen->text(), SprachtextHolen("AnzahlGeraete") + " 1");
    // "ALL" lists every active device.
    waehlen(w->cbSicherheitGroup, "ALL");
    // The count includes the device that belongs to no safety group.
    QCOMPARE(g->rowCount(), 3);
    seiteZeigen(w->tsModusBoxId);
    waehlen(w->cbBox, "5");
    QCOMPARE(w->sgBox->rowCount(), 1);
    QCOMPARE(w->sgBox->item(0, 1)->text(), QString::number(kBoxB));
    QCOMPARE(w->sgBox->item(0, 3)->text(), "Dev1");
}

void TestWatcherSeiten::sonarelWaehlen() {
    Tfrm_watcher* w = frm_watcher;
    QVERIFY(w->isSonarelUsed());
    QVERIFY(!w->isBrennerUsed());
    QCOMPARE(w->cbSonarels->itemText(0), QString("9: Dev3 (%1)").arg(kSonarel));
    seiteZeigen(w->tsSonarel);
    // Filling the list sent nothing; choosing the receiver tests it.
    QVERIFY(fenster.sim->received().isEmpty());
    // Deselected first, so that picking entry 0 is a real change and waehlen cannot find the
    // wanted text already current.
    w->cbSonarels->setCurrentIndex(-1);
    waehlen(w->cbSonarels, w->cbSonarels->itemText(0));
    // The test request carries the identity as three bytes: 4660 = 0 * 65536 + 18 * 256 + 52.
    QTRY_COMPARE(fenster.sim->received(), frame(1, {0, 18, 52}));
    QCOMPARE(frm_empfang->akt_id, QString::number(kSonarel));
    QTest::mouseClick(w->bAktualisieren, Qt::LeftButton);
    QVERIFY(w->pLautstaerke->isVisible());
    // Half of the stored 40, negated. The tests that follow step from this value.
    QCOMPARE(w->tbLautstaerke->value(), -20);
    QVERIFY(w->bAenderungenSpeichern->isHidden());
    // Drops the test request, so the callers see only frames of their own actions.
    fenster.sim->clearReceived();
}

void TestWatcherSeiten::audioKeyAndTrack() {
    Tfrm_watcher* w = frm_watcher;
    sonarelWaehlen();
    auto* taste = w->findChild<QLabel*>("iStartPause");
    auto* zwilling = w->findChild<QLabel*>("iStartPause_klick");
    // The key is two labels: the press brings up the pressed twin, and the release has to go to
    // that twin, which hides again.
    QTest::mousePress(taste, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(zwilling->isVisible());
    QTest::mouseRelease(zwilling, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(zwilling->isHidden());
    const QByteArray start = frame(56, {0, 18, 52, 1});
    // 56 + 4 + 0 + 18 + 52 + 1 = 131.
    QCOMPARE(quint8(start.at(7)), quint8(131));
    expectFrames({start}, 0);
    fenster.sim->clearReceived();
    waehlen(w->cbTrack, "2");
    QTest::mouseClick(w->bTrackStart, Qt::LeftButton);
    // In frames of code 57 the byte after the identity selects what is set: 1 the track, 2 the
    // volume, 3 the delay. Here it is followed by track 2.
    expectFrames({frame(57, {0, 18, 52, 1, 2, 0})}, 0);
}

void TestWatcherSeiten::distanceTypedOrSlid_data() {
    QTest::addColumn<bool>("getippt");
    QTest::newRow("typed") << true;
    QTest::newRow("slid") << false;
}

// Both rows have to end in the same distance, the same label and the same frame, whichever control
// the operator used.
void TestWatcherSeiten::distanceTypedOrSlid() {
    QFETCH(bool, getippt);
    Tfrm_watcher* w = frm_watcher;
    sonarelWaehlen();
    // Nothing shows the distance controls: the test does.
    for (QWidget* c : std::initializer_list<QWidget*>{w->tbDelay, w->eMeter, w->lDelay})
        c->show();
    if (getippt) {
        // Emptied first, or the typed digits would join the text already there.
        w->eMeter->clear();
        w->eMeter->setFocus();
        QTest::keyClicks(w->eMeter, "100");
        QTest::keyClick(w->eMeter, Qt::Key_Return);
    } else {
        w->tbDelay->setFocus();
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(w->tbDelay, Qt::Key_Up);
        QCOMPARE(w->eMeter->text(), "100");
    }
    // Shown the same way, typed or slid.
    QCOMPARE(w->lDelay->text(), "291 ms");
    QVERIFY(w->bAenderungenSpeichern->isVisible());
    QTest::mouseClick(w->bAenderungenSpeichern, Qt::LeftButton);
    const QByteArray delay = frame(57, {0, 18, 52, 3, 76, 4});
    // 57 + 6 + 0 + 18 + 52 + 3 + 76 + 4 = 216.
    QCOMPARE(quint8(delay.at(9)), quint8(216));
    expectFrames({delay}, 0);
    QVERIFY(w->bAenderungenSpeichern->isHidden());
}

void TestWatcherSeiten::volumeSteps() {
    Tfrm_watcher* w = frm_watcher;
    sonarelWaehlen();
    QLabel* leiser = w->iLeiser;
    QTest::mousePress(leiser, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(leiser->isHidden());
    QVERIFY(w->iLeiser_klick->isVisible());
    QTest::mouseRelease(w->iLeiser_klick, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(leiser->isVisible());
    // One press and release is one step, from the loaded -20 down to -21.
    QCOMPARE(w->tbLautstaerke->value(), -21);
    QCOMPARE(w->eLautstaerke->text(), "-21");
    QVERIFY(w->bAenderungenSpeichern->isVisible());
    bildKlick(w->iLauter);
    // Back at the loaded value, yet the change still counts: the save button stays usable and
    // sends the volume again.
    QCOMPARE(w->tbLautstaerke->value(), -20);
    QTest::mouseClick(w->bAenderungenSpeichern, Qt::LeftButton);
    // Written out byte by byte instead of through the frame helper. 0x28 is 40, twice the 20 below
    // full, and the checksum is 57 + 6 + 18 + 52 + 2 + 40 = 175, which is 0xAF.
    expectFrames({TransmitterSimulator::bytes({0x55, 0x39, 0x06, 0x00, 0x12, 0x34, 0x02, 0x28, 0x00, 0xAF})}, 0);
    QVERIFY(!w->lautstaerke_changed);

    // At the top nothing happens and the save button stays as it was.
    w->eLautstaerke->setFocus();
    w->eLautstaerke->selectAll();
    QTest::keyClicks(w->eLautstaerke, "0");
    QTest::keyClick(w->eLautstaerke, Qt::Key_Return);
    QCOMPARE(w->tbLautstaerke->value(), 0);
    QVERIFY(w->bAenderungenSpeichern->isVisible());
    bildKlick(w->iLauter);
    QCOMPARE(w->tbLautstaerke->value(), 0);
    QVERIFY(w->bAenderungenSpeichern->isVisible());
    // A typed positive number is taken as that far below full.
    w->eLautstaerke->selectAll();
    QTest::keyClicks(w->eLautstaerke, "127");
    QTest::keyClick(w->eLautstaerke, Qt::Key_Return);
    QCOMPARE(w->tbLautstaerke->value(), -127);
    QCOMPARE(w->eLautstaerke->text(), "-127");
    // -127 is the lower end, so another step down leaves the value alone, just as a step up does
    // at 0.
    bildKlick(w->iLeiser);
    QCOMPARE(w->tbLautstaerke->value(), -127);
}

// The test class is declared in this source file, so the generated moc code has to be included
// below it.
QTEST_MAIN(TestWatcherSeiten)
#include "tst_watcher_seiten_gui.moc"
