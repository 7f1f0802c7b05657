// The console's reserve and group pages and its table, pressed with the mouse as the operator
// does; the frames are read where they leave, on the receiver window's port.
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/ui/unit_main.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "editing/reservekanal.h"
#include "editing/ui/unit_reservekanaele.h"
#include "radio/ui/unit_empfang.h"
#include "platform/programfolder.h"
#include "support/manualclock.h"
#include "support/programwindows.h"
#include "support/recordingaudioplayer.h"
#include "support/recordingcomport.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {
// Both the sequence abort and the test signal send this pair. In the frames of these tests the
// third number counts the values that follow it, and the last is the sum of everything after the
// leading 85, modulo 256: 10 + 3 + 14 + 100 + 183 = 310, which leaves 54.
const QStringList kAbbruch{"85 10 3 14 100 183 54", "85 10 3 15 100 183 55"};
}

// The tests press real widgets and then compare the frames recorded at a fake port with the
// console's own state. The entries lie in one list of 120, twenty to a page, so button p on page t
// is entry t * 20 + p. Pages from 4 on are the group pages, with a key of their own. Time comes
// from a manual clock, which makes double click limits exact.
class TestWatcherReserveGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void presses_data();
    void presses();
    void fireKeyOff();
    void fireKeyInTestState();
    void doubleClickSetting();
    void groupPairShowsTheLastFired();
    void receiversMarkedOnlyWhenHeard_data();
    void receiversMarkedOnlyWhenHeard();
    void drawing();
    void drawingErrorIsShown();
    void sequenceRunAndAbort();
    void sequenceWhileTheShowRuns();
    void tableDoubleClick_data();
    void tableDoubleClick();
    void tableOptionAndEdges();
    void startAtARow();
    void testSignal();
    void timecodeSelectsItsRow_data();
    void timecodeSelectsItsRow();

private:
    ProgramWindows windows;
    std::unique_ptr<ManualClock> uhr;
    RecordingComPort* port = nullptr;
    Tfrm_watcher* w = nullptr;

    TReservekanal& eintrag(int i) { return *frm_main->reservekanaele[size_t(i)]; }
    // Keeps the order and repeated frames, and cuts the six characters of "write " from each;
    // other port calls are left out.
    QStringList frames() const {
        QStringList f;
        for (const QString& c : port->calls)
            if (c.startsWith("write "))
                f << c.mid(6);
        return f;
    }
    // The two flags are set as opposites, so a test cannot end up armed and in test state at once.
    void scharf(bool an) {
        frm_empfang->isArmed = an;
        frm_empfang->statusTest = !an;
    }
    void seite(int tab) {
        auto* leiste = w->pcManuelerAbschuss->findChild<QTabBar*>();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
        QCOMPARE(w->pcManuelerAbschuss->currentIndex(), tab);
    }
    // In test state the fire key refuses to turn on a channel page, so the state is lifted for the
    // click and put back afterwards. This is how a row can have the key on without being armed.
    void feuerTaste() {
        const bool test = frm_empfang->statusTest;
        frm_empfang->statusTest = false;
        QTest::mouseClick(w->iFireOff, Qt::LeftButton);
        frm_empfang->statusTest = test;
        QVERIFY(!w->iFireOn->isHidden());
    }
    void druck(int position, Qt::MouseButton taste = Qt::LeftButton) { QTest::mouseClick(w->iButton[position], taste); }
    // A press on a cell of the console table (row 1 is the first cue).
    void zelle(int zeile, int spalte, Qt::MouseButton taste = Qt::LeftButton) {
        // The model does not count the header row, hence zeile - 1: table row 1 is model row 0.
        // Press and release are sent singly, so two calls reach the console as two plain presses
        // and it has to measure the gap itself.
        QTableView* g = w->grid_ShowAnsicht;
        const QRect r = g->visualRect(g->model()->index(zeile - 1, spalte));
        QTest::mousePress(g->viewport(), taste, {}, r.center());
        QTest::mouseRelease(g->viewport(), taste, {}, r.center());
    }
    void showZeilen(const QList<int>& zeiten) {
        ShowTable& t = frm_main->showTable;
        // Two rows more than cues, for the header and an empty last row: three times give five
        // rows, with cues in 1 to 3 and row 4 empty.
        t.setRowCount(int(zeiten.size()) + 2);
        for (int i = 0; i < zeiten.size(); ++i) {
            t.setCell(0, i + 1, QString::number(i + 1));
            // The cues are 3/5, 3/6 and 3/7, so firing row 1 yields the same frames as a button
            // set to box 3, channel 5.
            t.setCell(1, i + 1, QStringLiteral("3/%1").arg(i + 5));
            t.setCell(2, i + 1, MsInZeit(zeiten.at(i)));
        }
    }
};

void TestWatcherReserveGui::init() {
    windows.start();
    QVERIFY(SprachdateiLaden("english"));
    // The form decides how times are written, so it is set before showZeilen() puts times into the
    // table.
    setMinutenformAktiv(true);
    uhr = std::make_unique<ManualClock>();
    uhr->setAutoStep(1); // busy waits end
    auto fake = std::make_unique<RecordingComPort>();
    // The receiver window takes over the port; this pointer only looks at it and is renewed for
    // each test.
    port = fake.get();
    frm_empfang->setComPort(std::move(fake));
    frm_empfang->ApdComPort = port;
    port->openFake();
    frm_empfang->modeminformationenGelesen = true;
    auto& eintraege = frm_main->reservekanaele;
    eintraege.clear();
    // Six pages of twenty buttons.
    for (int i = 0; i < 120; ++i)
        eintraege.push_back(std::make_unique<TReservekanal>());
    showZeilen({65000, 77340, 90000});
    w = frm_watcher;
    w->show();
    // The clicks go to positions inside the window, so it must be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    scharf(true);
    // Cleared last, so that frames and dialogs from the start are not counted as the test's own.
    port->calls.clear();
    Dialogs::clearShown();
}

void TestWatcherReserveGui::cleanup() {
    // The windows stop while the clock still exists, as their closing may still read the time.
    windows.stop();
    uhr.reset();
    // The hours row of presses() changes this program-wide setting, which would otherwise carry
    // over into the next test.
    setMinutenformAktiv(true);
}

void TestWatcherReserveGui::presses_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("funktion");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<QStringList>("frames");
    // Two frames per channel, alike but for the fourth number and the sum that follows from it: 10
    // + 3 + 14 + 103 + 107 = 237, then 238.
    const QStringList kanal{"85 10 3 14 103 107 237", "85 10 3 15 103 107 238"};
    QTest::newRow("channel 3/5") << 0 << 1 << "-" << true << false << kanal;
    QTest::newRow("channel, not armed") << 0 << 1 << "-" << false << false << QStringList{};
    // The start is in milliseconds, high byte first: 253 * 256 + 232 = 65000. The length is in
    // hundredths, low byte first: 210 + 4 * 256 = 1234, from 77340 - 65000 = 12340 ms.
    QTest::newRow("sequence, minutes form") << 1 << 2 << "-" << true << false
                                            << QStringList{"85 11 6 0 253 232 210 4 0 204", "85 12 6 0 253 232 210 4 0 205"};
    // In hours form the start is in hundredths as well: 25 * 256 + 100 = 6500. The length keeps
    // its form.
    QTest::newRow("sequence, hours form") << 1 << 2 << "-" << true << true
                                          << QStringList{"85 74 6 0 25 100 210 4 0 163", "85 75 6 0 25 100 210 4 0 164"};
    QTest::newRow("sequence, not armed") << 1 << 2 << "-" << false << false << QStringList{};
    // The group travels as its letter's character code, 66 for B, and the same frame goes out
    // twice.
    QTest::newRow("activate B") << 2 << 3 << "B" << true << false << QStringList{"85 39 1 66 106", "85 39 1 66 106"};
    // ALL has a number of its own, 91, one past the code of Z.
    QTest::newRow("activate ALL") << 3 << 3 << "ALL" << true << false << QStringList{"85 39 1 91 131", "85 39 1 91 131"};
    QTest::newRow("activate, not armed") << 0 << 3 << "B" << false << false << QStringList{};
    QTest::newRow("activate without a group") << 0 << 3 << "-" << true << false << QStringList{};
    QTest::newRow("deactivate without a group") << 0 << 4 << "-" << true << false << QStringList{};
    // On a group page the group key stands in for arming.
    QTest::newRow("group page, key on, not armed") << 4 << 4 << "C" << false << false
                                                   << QStringList{"85 40 1 67 108", "85 40 1 67 108"};
    QTest::newRow("nothing to do") << 0 << 0 << "-" << true << false << QStringList{};
}

void TestWatcherReserveGui::presses() {
    QFETCH(int, tab);
    QFETCH(int, funktion);
    QFETCH(QString, gruppe);
    QFETCH(bool, armed);
    QFETCH(bool, stunden);
    QFETCH(QStringList, frames);
    // Set before the table and the entry are filled, since both get their times as text in the
    // current form.
    setMinutenformAktiv(!stunden);
    showZeilen({65000, 77340, 90000});
    // Button 6 of the chosen page: tab 2 gives entry 46.
    const int index = tab * 20 + 6;
    TReservekanal& e = eintrag(index);
    e.EFunktion = funktion;
    e.EBox = 3;
    e.EKanal = 5;
    e.EDeactGruppe = gruppe;
    e.ESeqStartzeile = 1;
    e.ESeqEndzeile = 2;
    e.ESeqStartzeit = MsInZeit(65000);
    e.ESeqEndzeit = MsInZeit(77340);
    seite(tab);
    scharf(armed);
    // Comes after scharf(), whose test state it puts back, so the press below meets the state the
    // row asks for.
    feuerTaste();
    druck(6);
    // The fetched column hides the method of the same name, hence this->.
    QCOMPARE(this->frames(), frames);
    QCOMPARE(port->calls.filter("write").size(), frames.size());
    // Only a press that sent something counts, and the button shows no number until then.
    QCOMPARE(e.EAnzAbschuss, frames.isEmpty() ? 0 : 1);
    QCOMPARE(w->lbAnzahl[6]->text(), frames.isEmpty() ? QString() : QString("1"));
    // Without the double click setting a press fires at once and leaves no button selected.
    QCOMPARE(w->letzterReservekanal, -1);
    if (funktion == 1)
        QCOMPARE(w->lInfoFunktion->text(), SprachtextHolen("info_kanal_text") + ": 3/5");
    if (funktion == 2) {
        // The local sequence runs whether or not the frames were sent.
        QVERIFY(w->show_laeuft && w->sequenz);
        QVERIFY(w->bSeqAbbruch->isVisibleTo(w));
        QCOMPARE(w->seqEndzeile, 2);
    }
}

void TestWatcherReserveGui::fireKeyOff() {
    eintrag(2).EFunktion = 1;
    druck(2);
    QVERIFY(frames().isEmpty());
    // The hint need not be up when the click returns, so the check waits for it.
    QTRY_VERIFY(w->popInfo->isVisible());
    QCOMPARE(w->popInfoZeile->text(), SprachtextHolen("pop_info_rk"));
    w->popInfo->close();

    // The child lock stops the right press before the entry's editor opens, with a message
    // instead.
    frm_main->kindersicherung = true;
    druck(2, Qt::RightButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("kindersicherung_ein")});
    QVERIFY(!frm_reservekanaele->isVisible());
    frm_main->kindersicherung = false;
    seite(1);
    druck(2, Qt::RightButton);
    // Page 1, button 2: 1 * 20 + 2 = 22. The editor has to open on that entry, not on button 2 of
    // the first page.
    QCOMPARE(w->watcherReserveIndex, 22);
    QVERIFY(frm_reservekanaele->isVisible());
    QCOMPARE(frm_reservekanaele->getReservekanalIndex(), 22);
    QVERIFY(frames().isEmpty());
}

void TestWatcherReserveGui::fireKeyInTestState() {
    scharf(false);
    // Clicked directly, because feuerTaste() would lift the test state whose refusal is checked
    // here.
    QTest::mouseClick(w->iFireOff, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("reservekanal_nicht_scharf")});
    QVERIFY(w->iFireOn->isHidden() && !w->kanaele_scharf);
    // On the way to test the key goes off again.
    feuerTaste();
    QVERIFY(w->isAktiv && w->kanaele_scharf);
    w->KonsoleSicherSchalten();
    QVERIFY(w->iFireOn->isHidden() && !w->iSaveOn->isHidden() && !w->isAktiv);
    // Save key, and the group pages' own key.
    feuerTaste();
    QTest::mouseClick(w->iSaveOff, Qt::LeftButton);
    QVERIFY(w->iFireOn->isHidden() && !w->kanaele_scharf);
    seite(5);
    // Still in test state, yet this key turns on: the group pages keep gruppen_scharf apart from
    // kanaele_scharf, and the refusal concerns the channel pages.
    QTest::mouseClick(w->iFireOff, Qt::LeftButton);
    QVERIFY(w->gruppen_scharf && !w->iFireOn->isHidden());
    seite(0);
    QVERIFY(w->iFireOn->isHidden()); // each kind of page shows its own key
}

void TestWatcherReserveGui::doubleClickSetting() {
    frm_main->isDoppelklickEin = true;
    // Two buttons, so that a press on the second shows the selection moving without firing. In the
    // order 5, 7, 7 only the last press fires, with its two frames.
    for (int i : {5, 7})
        eintrag(i).EFunktion = 1;
    feuerTaste();
    druck(5);
    QCOMPARE(w->letzterReservekanal, 5);
    druck(7);
    QCOMPARE(w->letzterReservekanal, 7);
    QVERIFY(frames().isEmpty());
    druck(7);
    QCOMPARE(frames().size(), 2);
    QCOMPARE(eintrag(7).EAnzAbschuss, 1);
    QCOMPARE(eintrag(5).EAnzAbschuss, 0);
    // A right press only ever selects, also without the setting.
    frm_main->isDoppelklickEin = false;
    druck(5, Qt::RightButton);
    QCOMPARE(w->letzterReservekanal, 5);
    QCOMPARE(frames().size(), 2);
    // With the setting off, one left press fires straight away, even on a button that a right
    // press selected before: two frames more make four.
    druck(5);
    QCOMPARE(frames().size(), 4);
}

void TestWatcherReserveGui::groupPairShowsTheLastFired() {
    // Entries 80 and 81 are the first two buttons of page 4 and form one pair; firing one takes
    // the fired mark from the other.
    for (int i : {80, 81}) {
        eintrag(i).EFunktion = 3;
        eintrag(i).EDeactGruppe = "A";
    }
    seite(4);
    feuerTaste();
    druck(0);
    QVERIFY(eintrag(80).EAbgeschossen);
    QTest::mouseClick(w->lbName[1], Qt::LeftButton); // the labels fire on release
    QVERIFY(eintrag(81).EAbgeschossen && !eintrag(80).EAbgeschossen);
    // Entry 81 still belongs to group 1, as two neighbours share a number.
    QCOMPARE(w->lInfoName->text(), QString("Gr. 1 -"));
    QCOMPARE(frames().size(), 4);
}

void TestWatcherReserveGui::receiversMarkedOnlyWhenHeard_data() {
    QTest::addColumn<bool>("schreibtFehl");
    QTest::newRow("frames sent") << false;
    QTest::newRow("port fails") << true;
}

void TestWatcherReserveGui::receiversMarkedOnlyWhenHeard() {
    QFETCH(bool, schreibtFehl);
    // A reference into the live list, so the press changes the very device that is checked below.
    TGeraet& g = frm_empfang->geraeteliste.geraet(0, 0);
    g.FId = "7";
    g.FGeraete_Nummer = 7;
    g.FSicherheitsgruppe = 'B';
    g.FAktiv = true;
    g.FZustand = 2;
    eintrag(3).EFunktion = 4;
    eintrag(3).EDeactGruppe = "B";
    feuerTaste();
    // Set after the key is on, so the failure hits the press alone. The device then keeps state 2
    // and the press is not counted; with working writes the state becomes 6.
    port->failWrite = schreibtFehl;
    druck(3);
    QCOMPARE(g.FZustand, schreibtFehl ? 2 : 6);
    QCOMPARE(eintrag(3).EAnzAbschuss, schreibtFehl ? 0 : 1);
    // The operator is told what the group was meant to do either way.
    QCOMPARE(w->lInfoFunktion->text(), SprachtextHolen("info_deaktivieren_text") + " B");
}

void TestWatcherReserveGui::drawing() {
    TReservekanal& seq = eintrag(1);
    seq.EFunktion = 2;
    seq.ESeqStartzeile = 1;
    seq.ESeqEndzeile = 2;
    // Shown as it stands: the label repeats this text and does not work it out from the rows.
    seq.ESeqDauer = "12,34";
    seq.EShortcut = "q";
    seq.EBeschreibung = QString(200, 'w');
    eintrag(2).EFunktion = 3;
    eintrag(2).EArtGruppe = "Safety";
    eintrag(2).EDeactGruppe = "B";
    eintrag(3).EName = "Finale";
    eintrag(3).EFunktion = 1;
    eintrag(3).EBox = 12;
    eintrag(3).EKanal = 7;
    // Page 5, button 1: 101 = 5 * 20 + 1.
    eintrag(101).EFunktion = 4;
    eintrag(101).EDeactGruppe = "C";
    // The entries were filled without EGeaendert, so leaving the page and coming back is what gets
    // them drawn.
    seite(1);
    seite(0);
    // An entry without a name shows its position, counted from 1.
    QCOMPARE(w->lbName[0]->text(), QString("1"));
    QCOMPARE(w->lbName[3]->text(), QString("Finale"));
    QCOMPARE(w->lbFunktion[1]->text(), QString("Seq: 1 - 2: 12,34"));
    QCOMPARE(w->lbFunktion[2]->text(), QString("Activate Safety B"));
    QCOMPARE(w->lbFunktion[3]->text(), QString("12/7"));
    QCOMPARE(w->lbShortcut[1]->text(), QString("Shortcut: q"));
    QVERIFY(w->lbShortcut[0]->text().isEmpty());
    QVERIFY(!w->lbBeschreibung[1]->text().isEmpty());
    QVERIFY(w->lbBeschreibung[1]->text().size() < 200); // cut to the button
    QCOMPARE(w->lbAnzahlSequenzen->text(), SprachtextHolen("anzahl_sequenzen") + ": 1");
    QCOMPARE(w->lbAnzahlShortcuts->text(), SprachtextHolen("anzahl_shortcuts") + ": 1");
    QVERIFY(!w->iButton[0]->pixmap().isNull());
    // Scaled once with the window, however deep the label sits.
    QCOMPARE(w->lbBeschreibung[0]->font().pointSizeF(), w->font().pointSizeF());
    QVERIFY(w->lbName[0]->font().pointSizeF() > w->font().pointSizeF());
    seite(5);
    // Two neighbours share a group number: entry 100 gives (100 - 80) / 2 + 1 = 11, and entry 119
    // gives 39 / 2 + 1 = 20 in whole numbers.
    QCOMPARE(w->lbName[0]->text(), QString("Gr. 11"));
    QCOMPARE(w->lbName[19]->text(), QString("Gr. 20"));
    QCOMPARE(w->lbFunktion[1]->text(), QString("C"));
    // A group entry without a group shows the plain picture.
    QPixmap leer(programFolderPath("img/Button19.png"));
    QCOMPARE(w->iButton[0]->pixmap().toImage(), leer.toImage());
    // Only changed entries are drawn again.
    eintrag(100).EName = "still";
    w->draw_grid();
    QCOMPARE(w->lbName[0]->text(), QString("Gr. 11"));
    eintrag(100).EGeaendert = true;
    w->draw_grid();
    QCOMPARE(w->lbName[0]->text(), QString("still"));
}

void TestWatcherReserveGui::drawingErrorIsShown() {
    // A missing picture falls back to the default button, and that one is missing too.
    QVERIFY(QFile::remove(windows.folder().file("img/Button2.png")));
    eintrag(0).EImageOn = "img\\fehlt.png";
    // A marker: it survives only if the drawing stops before it reaches the totals.
    w->lbAnzahlSequenzen->setText("vorher");
    w->seiteNeu = true;
    w->draw_grid();
    // The message names the picture set in the entry, not the default that was tried after it.
    QCOMPARE(Dialogs::shownTexts(), QStringList{"Exception message = Bild nicht ladbar: img\\fehlt.png"});
    QVERIFY(w->seiteNeu); // the next drawing draws every button
    QCOMPARE(w->lbAnzahlSequenzen->text(), QString("vorher"));
}

void TestWatcherReserveGui::sequenceRunAndAbort() {
    RecordingAudioPlayer musik;
    musik.opened = true;
    musik.length = 600000;
    // The player lives on this test's stack and is only lent to the window, so it is taken back at
    // the end before it goes out of scope.
    frm_empfang->fMainStream = &musik;
    w->dauer = 600000;
    TReservekanal& e = eintrag(0);
    e.EFunktion = 2;
    e.ESeqStartzeile = 1;
    e.ESeqEndzeile = 2;
    e.ESeqStartzeit = MsInZeit(65000);
    e.ESeqEndzeit = MsInZeit(77340);
    feuerTaste();
    druck(0);
    // Music stops first, then plays from the start row's time. Only the first two calls are
    // compared, as later ones do not matter here.
    QCOMPARE(musik.calls.mid(0, 2), (QStringList{"stop", "playFrom 65000"}));
    QVERIFY(w->sequenz && w->show_laeuft);
    QCOMPARE(w->zeit, 65000);
    QCOMPARE(w->grid_Show.topRow, 1);
    // Both records are emptied, so that the frames and the stop checked below come from the abort.
    port->calls.clear();
    musik.calls.clear();
    QTest::mouseClick(w->bSeqAbbruch, Qt::LeftButton);
    QCOMPARE(frames(), kAbbruch);
    QVERIFY(musik.calls.contains("stop"));
    QVERIFY(!w->show_laeuft && w->bSeqAbbruch->isHidden());
    frm_empfang->fMainStream = nullptr;
}

void TestWatcherReserveGui::sequenceWhileTheShowRuns() {
    eintrag(0).EFunktion = 2;
    feuerTaste();
    // Puts the console into the running mode in which it refuses a sequence and shows a hint
    // instead; mode 4 leaves it again at the end.
    w->ModusAnpassen(1, 0);
    port->calls.clear();
    druck(0);
    QVERIFY(frames().isEmpty() && !w->sequenz);
    QTRY_VERIFY(w->popInfo->isVisible());
    QCOMPARE(w->popInfoZeile->text(), SprachtextHolen("pop_info_sequenz"));
    w->popInfo->close();
    w->ModusAnpassen(4, 0);
}

void TestWatcherReserveGui::tableDoubleClick_data() {
    QTest::addColumn<int>("abstand");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<QStringList>("frames");
    const QStringList kanal{"85 10 3 14 103 107 237", "85 10 3 15 103 107 238"};
    // The limit is inclusive: a gap of 500 ms still fires, 501 ms does not.
    QTest::newRow("500 ms, armed") << 500 << true << kanal;
    QTest::newRow("501 ms") << 501 << true << QStringList{};
    QTest::newRow("not armed") << 100 << false << QStringList{};
}

void TestWatcherReserveGui::tableDoubleClick() {
    QFETCH(int, abstand);
    QFETCH(bool, armed);
    scharf(armed);
    // The clock stands between the presses; the second press reads it first, then the busy
    // waits of the send path move it on.
    uhr->setAutoStep(0);
    zelle(1, 1);
    uhr->advance(abstand);
    uhr->setAutoStep(1);
    zelle(1, 1);
    QTEST(frames(), "frames");
    // The row is selected in all three cases, whether or not the second press fired.
    QCOMPARE(w->tbl_selected_row, 1);
}

void TestWatcherReserveGui::tableOptionAndEdges() {
    w->grid_Show.setCell(5, 2, "P");
    // A right press on column 5 sets "D" in the row without an option, while the "P" in row 2
    // stays as it was.
    zelle(1, 5, Qt::RightButton);
    QCOMPARE(w->grid_Show.cell(5, 1), QString("D"));
    zelle(2, 5, Qt::RightButton);
    QCOMPARE(w->grid_Show.cell(5, 2), QString("P"));
    // The empty last row selects nothing.
    zelle(w->grid_Show.rowCount() - 1, 1);
    QCOMPARE(w->tbl_selected_row, -1);
}

void TestWatcherReserveGui::startAtARow() {
    w->showzeitSenden = true;
    zelle(2, 2);
    // Queued between the presses: the first one only marks the row, the second asks, and the
    // question ends with that row's time.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    zelle(2, 2);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("show_bei_zeit_starten") + w->grid_Show.cell(2, 2)});
    QVERIFY(w->show_laeuft);
    QCOMPARE(w->akt_row, 2);
    // The marked row is used up by the start, so a later single press cannot pass for the second
    // half of a double click.
    QVERIFY(w->klicked_row.isEmpty());
    w->ModusAnpassen(4, 0);
}

void TestWatcherReserveGui::testSignal() {
    QTest::mouseClick(w->sbTestsignal, Qt::LeftButton);
    // The test signal is the same pair of frames that aborting a sequence sends.
    QCOMPARE(frames(), kAbbruch);
}

// The chosen row is the first cue at or after the time: 77340 still picks row 2, one millisecond
// more picks row 3. Past the last cue the choice stays on the last one.
void TestWatcherReserveGui::timecodeSelectsItsRow_data() {
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("zeile");
    QTest::newRow("before the first") << 0 << 1;
    QTest::newRow("at a cue") << 77340 << 2;
    QTest::newRow("between") << 77341 << 3;
    QTest::newRow("past the last") << 100000 << 3;
}

void TestWatcherReserveGui::timecodeSelectsItsRow() {
    QFETCH(int, t);
    w->TimecodeZeileWaehlen(t);
    QTEST(w->grid_Show.selectedRow, "zeile");
}

QTEST_MAIN(TestWatcherReserveGui)
#include "tst_watcher_reserve_gui.moc"
