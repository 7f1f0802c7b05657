/*
 * Drives the programming window by mouse and keyboard and compares its state, its dialogs and the
 * bytes that reach the simulated transmitter. show() sets up the cues and matching devices before
 * the window is opened, a click starts the run, and ticksBisEnde() steps it to its end. The forms
 * are reached through global pointers that are valid only while the WindowSet lives, and the
 * checksums in boxPruefsummen are global too, so init() resets them. Bytes arrive with a delay, so
 * checks for expected traffic poll.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "console/ui/unit_show_uebertragen.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/befehlssatz.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "support/manualclock.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

// The programming window driven as the operator does, sending into the simulated transmitter
// through the receiver window's send path; the run's ticks are stepped on the manual clock.
class TestShowUebertragenGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowAndBoxList();
    void selectedBoxesRun();
    void allBoxesAsksForDeletion();
    void abortAndClosing();
    void emptySelectionRefused();
    void allBoxesCompletesAPendingProgramming();
    void pauseOptionStored();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<WindowSet> windows;
    std::unique_ptr<ManualClock> clock;
    // Borrowed from the window set, which cleanup() destroys; it must not be used after that.
    Tfrm_show_uebertragen* w = nullptr;
    // The show's cues; with `geraete` every box has a device in the receiver window's list.
    void show(const QStringList& boxKanaele, bool geraete = true);
    void ticksBisEnde();
    QStringList texte() const { return w->mText->toPlainText().split('\n'); }
    // A frame sent behind whatever the window sent: what arrives before it is all there was.
    QByteArray markerGesendet() {
        // The return value is the byte sequence expected for this command, so a caller can append
        // it to whatever else should have arrived and compare the whole record.
        frm_empfang->Befehl_senden(Befehlssatz::StarReset(), 0);
        return TransmitterSimulator::frame(85, 26, {1});
    }
};

void TestShowUebertragenGui::init() {
    Screen::setPrimarySize({1920, 1080});
    dir = std::make_unique<TempProgramFolder>();
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    windows = std::make_unique<WindowSet>();
    QVERIFY(SprachdateiLaden("english"));
    Dialogs::script();
    Dialogs::clearShown();
    frm_main->receiver_port = 1;
    QVERIFY(frm_empfang->VerbindungOeffnen());
    clock = std::make_unique<ManualClock>();
    clock->setAutoStep(1);
    w = frm_show_uebertragen;
    // The checksums outlive a test. A value left for box 7 by an earlier run would break the end
    // frame with checksum 0 that allBoxesCompletesAPendingProgramming() expects.
    boxPruefsummen.fill(0);
}

void TestShowUebertragenGui::cleanup() {
    w = nullptr;
    // The windows go first, while the clock and the simulator they work with still exist.
    windows.reset();
    clock.reset();
    sim.reset();
    dir.reset();
}

// Every cue gets the time 60000 ms, so tests differ only in boxes and channels. Without devices
// the window warns about the boxes on opening, which windowAndBoxList() relies on.
void TestShowUebertragenGui::show(const QStringList& boxKanaele, bool geraete) {
    ShowTable& t = frm_main->showTable;
    t.setRowCount(int(boxKanaele.size()) + 2);
    for (int i = 0; i < boxKanaele.size(); ++i) {
        t.setCell(1, i + 1, boxKanaele[i]);
        t.setCell(2, i + 1, MsInZeit(60000));
        if (geraete) {
            // Ten devices fill a row of the list, starting at row 19 and going down: cue 0 takes
            // place (0, 19), cue 12 takes (2, 18).
            TGeraet& g = frm_empfang->geraeteliste.geraet(i % 10, 19 - i / 10);
            g.setId(QString::number(1000 + i));
            // Devices carry the box number plus 100, as the frames do: box 123 is stored as 223.
            g.FBox = getBoxNr(boxKanaele[i]).toInt() + 100;
        }
    }
    frm_main->edit_showname->setText("TEST");
    frm_main->time_transmit = 0;
}

void TestShowUebertragenGui::ticksBisEnde() {
    // Calls the tick directly instead of waiting for a timer. The limit keeps a run that never
    // finishes from hanging the test; the check after the loop then reports it.
    for (int i = 0; i < 200000 && w->programmierung.laeuft(); ++i)
        w->programmierung.timer_SendShowTimer();
    QVERIFY(!w->programmierung.laeuft());
}

void TestShowUebertragenGui::windowAndBoxList() {
    show({"123/1", "12/3", "5/12", "12/4", "2/1", "10/1"}, false);
    // Box 12 has a device in the receiver window's list; the others get the warning, in text order.
    TGeraet& g = frm_empfang->geraeteliste.geraet(0, 19);
    g.setId("4711");
    g.FBox = 112;
    w->show();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::shown().front().text,
             SprachtextHolen("geraete_nicht_in_liste_aber_in_show") + ":\n\r10, 123, 2, 5");
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w->windowTitle(), SprachtextHolen("frm_show_uebertragen") + " (RX send show) Alpha Testversion");
    QStringList eintraege;
    for (int i = 0; i < w->lbAlle->count(); ++i)
        eintraege.append(w->lbAlle->item(i)->text());
    // The six cues name five boxes, as box 12 occurs twice but is listed once. The order is
    // numeric, unlike the warning's, and each digit short of three is padded with two spaces.
    QCOMPARE(eintraege, (QStringList{"    2", "    5", "  10", "  12", "123"}));
    QVERIFY(w->rbAlleBoxen->isChecked());
    QVERIFY(!w->lbAlle->isEnabled());
    // A radio button reacts only on its indicator and label. The default click position is the
    // centre of the widget, which can lie beyond them, so the click is aimed near the left edge.
    QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                      QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
    QVERIFY(w->lbAlle->isEnabled());
    QVERIFY(w->pbSendenFortschritt->isHidden());
    // Ctrl+Alt+2 opens the diagnostic log.
    QCOMPARE(w->aLogFile->shortcut(), QKeySequence("Ctrl+Alt+2"));
    w->activateWindow();
    // A window shortcut fires only in the active window, so the key press has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(frm_log->isVisible());
}

void TestShowUebertragenGui::selectedBoxesRun() {
    show({"123/1", "12/3", "5/12"});
    w->show();
    QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                      QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
    w->lbAlle->selectAll();
    QTest::mouseClick(w->bUebertragen, Qt::LeftButton);
    // While it runs: hourglass, main and receiver windows and the window's controls disabled.
    QVERIFY(w->programmierung.laeuft());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(!frm_main->isEnabled());
    QVERIFY(!frm_empfang->isEnabled());
    QVERIFY(!w->bUebertragen->isEnabled());
    QVERIFY(!w->rbAlleBoxen->isEnabled());
    QVERIFY(!w->lbAlle->isEnabled());
    QVERIFY(w->bAbbrechen->isEnabled());
    QVERIFY(!w->pbSendenFortschritt->isHidden());
    QVERIFY(Dialogs::shownTexts().isEmpty()); // no deletion question for selected boxes
    // The caption gains its dots while the run lasts, and loses them at the end.
    const QString titel = w->windowTitle();
    QTRY_COMPARE(w->windowTitle(), titel + "..");
    ticksBisEnde();
    QCOMPARE(w->windowTitle(), titel);

    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(frm_main->isEnabled());
    QVERIFY(frm_empfang->isEnabled());
    QVERIFY(w->bUebertragen->isEnabled());
    QVERIFY(w->lbAlle->isEnabled());
    QVERIFY(w->pbSendenFortschritt->isHidden());
    const QStringList t = texte();
    QCOMPARE(t.at(0), "-### INFO ###-");
    QCOMPARE(t.at(1), SprachtextHolen("trasmit_time") + " 1min 30sec");
    // The cues were entered as 123, 12, 5; the run goes through the boxes in the numeric order of
    // the list.
    QCOMPARE(t.filter(" - Box: ").join("|"),
             QStringList({SprachtextHolen("uebertragung_show") + " - Box: 5",
                          SprachtextHolen("uebertragung_show") + " - Box: 12",
                          SprachtextHolen("uebertragung_show") + " - Box: 123"})
                 .join("|"));
    QCOMPARE(t.last(), SprachtextHolen("uebertragung_show_fertig"));
    // Boxes 5, 12, 123 in that order on the wire, each start frame four times; no occupancy test.
    QByteArray erwartet;
    for (const int byte : {105, 112, 223})
        for (int i = 0; i < 4; ++i)
            erwartet += TransmitterSimulator::frame(85, 51, {byte, 0, 0, 0, 0});
    // A lower bound of 324 bytes, counted as 12 frames of 9 bytes for each of the three boxes, so
    // that the copy below is not taken too early.
    QTRY_VERIFY(sim->received().size() >= 3 * 12 * 9);
    QByteArray starts;
    const QByteArray alles = sim->received();
    // Looks for the start pattern 85 51 at every byte offset, so the lengths of the frames in
    // between need not be known. The bound i + 9 keeps each copied piece whole.
    for (qsizetype i = 0; i + 9 <= alles.size(); ++i)
        if (alles.at(i) == 85 && alles.at(i + 1) == 51)
            starts += alles.mid(i, 9);
    QCOMPARE(starts.toHex(' '), erwartet.toHex(' '));
    // A run for selected boxes leaves the occupancy test out; it is sent later, when the window
    // closes or the choice changes to all boxes.
    QVERIFY(!alles.contains(TransmitterSimulator::frame(85, 70, {15})));
    // The sum is 754, which the end frame carries low byte first as 242 and 2, since 2 * 256 + 242
    // = 754.
    QCOMPARE(boxPruefsummen[5], 342 + 412);
}

void TestShowUebertragenGui::allBoxesAsksForDeletion() {
    show({"5/12"});
    w->show();
    // The question opens inside the click, so its answer has to be queued beforehand.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTest::mouseClick(w->bUebertragen, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("mdShowVonSendernLoeschen")});
    ticksBisEnde();
    // The simulator reads on its own thread: wait for the bytes to arrive.
    QTRY_VERIFY(sim->received().startsWith(TransmitterSimulator::frame(85, 54, {100}).repeated(4)));
    QTRY_VERIFY(sim->received().endsWith(TransmitterSimulator::frame(85, 70, {15}).repeated(4)));
}

void TestShowUebertragenGui::abortAndClosing() {
    show({"5/12", "7/1"});
    w->show();
    QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                      QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
    w->lbAlle->selectAll();
    QTest::mouseClick(w->bUebertragen, Qt::LeftButton);
    // Stops stepping as soon as the pointer reaches 5, so the abort falls into the work on box 5
    // with box 7 still to come.
    while (w->programmierung.currentBoxPointer < 5)
        w->programmierung.timer_SendShowTimer();
    // Closing is refused while it runs; Cancel goes on, Yes aborts at the next box.
    Dialogs::queueAnswer(Dialogs::Answer::Cancel);
    QTest::mouseClick(w->bAbbrechen, Qt::LeftButton);
    QVERIFY(w->isVisible());
    QVERIFY(!w->programmierung.stopTransmission);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    // Yes only sets this flag. The run has to be ticked on before it ends, and the window stays
    // open meanwhile.
    QVERIFY(w->programmierung.stopTransmission);
    QCOMPARE(Dialogs::shownTexts(), QStringList(2, "Abort Transmission?"));
    QCOMPARE(Dialogs::shown().back().buttons, Dialogs::Buttons::YesCancel);
    ticksBisEnde();
    // Box 5 was programmed whole, box 7 got its four start frames.
    QTRY_VERIFY(sim->received().endsWith(TransmitterSimulator::frame(85, 51, {107, 0, 0, 0, 0}).repeated(4)));

    // Closing after the run sends one occupancy test; closing again sends none.
    sim->clearReceived();
    QTest::mouseClick(w->bAbbrechen, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    QTRY_COMPARE(sim->received(), TransmitterSimulator::frame(85, 70, {15}));
    w->show();
    QTest::mouseClick(w->bAbbrechen, Qt::LeftButton);
    const QByteArray marker = markerGesendet();
    // The record was not cleared since the first closing, so it still starts with that one test
    // frame. The marker directly behind it shows that the second closing added nothing.
    QTRY_COMPARE(sim->received(), TransmitterSimulator::frame(85, 70, {15}) + marker);
}

void TestShowUebertragenGui::allBoxesCompletesAPendingProgramming() {
    show({"5/12", "7/1"});
    w->show();
    QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                      QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
    // Item 0 is box 5, the lowest number. Box 7 stays unprogrammed and therefore keeps checksum 0.
    w->lbAlle->item(0)->setSelected(true);
    QTest::mouseClick(w->bUebertragen, Qt::LeftButton);
    ticksBisEnde();
    QVERIFY(w->programmierung.programmierungOffen);
    // The end frame holds box 5 as 105, the name TEST filled with blanks to eight characters, and
    // the checksum 754 as 242 and 2.
    QTRY_VERIFY(sim->received().endsWith(
        TransmitterSimulator::frame(85, 53, {105, 84, 69, 83, 84, 32, 32, 32, 32, 242, 2, 1, 0})));
    sim->clearReceived();
    // Every listed box gets its end frames with the checksum as it stands, then the
    // receivers' 20 s and one occupancy test.
    const qint64 vorher = clock->now();
    // The switch to all boxes does the whole completion within the click: the flag is already down
    // and the manual clock has moved on by the time the next lines run.
    QTest::mouseClick(w->rbAlleBoxen, Qt::LeftButton, {}, QPoint(6, w->rbAlleBoxen->height() / 2));
    QVERIFY(!w->lbAlle->isEnabled());
    QVERIFY(!w->programmierung.programmierungOffen);
    QVERIFY(clock->now() - vorher >= 20000);
    const QByteArray ende5 =
        TransmitterSimulator::frame(85, 53, {105, 84, 69, 83, 84, 32, 32, 32, 32, 242, 2, 1, 0});
    const QByteArray ende7 =
        TransmitterSimulator::frame(85, 53, {107, 84, 69, 83, 84, 32, 32, 32, 32, 0, 0, 1, 0});
    QTRY_COMPARE(sim->received(),
                 ende5.repeated(4) + ende7.repeated(4) + TransmitterSimulator::frame(85, 70, {15}));
    // Nothing is pending any more.
    sim->clearReceived();
    // With nothing pending, switching back and forth and then closing must send no frame, so the
    // marker is all that arrives.
    QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                      QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
    QTest::mouseClick(w->rbAlleBoxen, Qt::LeftButton, {}, QPoint(6, w->rbAlleBoxen->height() / 2));
    QTest::mouseClick(w->bAbbrechen, Qt::LeftButton);
    const QByteArray marker = markerGesendet();
    QTRY_COMPARE(sim->received(), marker);
}

void TestShowUebertragenGui::emptySelectionRefused() {
    show({"5/12"});
    w->show();
    QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                      QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
    QTest::mouseClick(w->bUebertragen, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_keine_boxen_gewaehlt")});
    QVERIFY(!w->programmierung.laeuft());
    QVERIFY(frm_main->isEnabled());
    // The refusal comes before the run writes its first info line or disables the main window.
    QVERIFY(w->mText->toPlainText().isEmpty());
}

void TestShowUebertragenGui::pauseOptionStored() {
    show({"5/12"});
    w->show();
    w->cbPause->setChecked(false);
    // Read through a fresh IniFile, so the value must have been stored at the click. The default
    // "?" tells a missing key from a stored 0.
    QCOMPARE(IniFile(dir->file("velmora.ini")).readString("export", "pause", "?"), "0");
    QVERIFY(!frm_main->timecodeVerwendet);
    w->hide();
    w->show();
    // Opening the window ticks the option again and stores it, so an unticked box does not survive
    // hiding and showing.
    QVERIFY(w->cbPause->isChecked());
    QCOMPARE(IniFile(dir->file("velmora.ini")).readString("export", "pause", "?"), "1");
    QVERIFY(frm_main->timecodeVerwendet);
}

QTEST_MAIN(TestShowUebertragenGui)
#include "tst_show_uebertragen_gui.moc"
