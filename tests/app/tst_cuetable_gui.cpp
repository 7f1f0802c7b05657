/*
 * Drives the cue table of a live main window with simulated clicks, keys and wheel turns, then
 * compares cells, window fields and painted pixels with what is expected. Tests that need cues
 * load them with fillShow: they stand in rows 1 to n, between caption row 0 and a spare last row,
 * one second apart and described as c1, c2 and so on. Input, table and window state meet in the
 * global frm_main, so the windows are built anew around a test. A modal box blocks the call that
 * opens it, so answers and dialog handlers are set up before the click or key that triggers them.
 * Cells are addressed by column, then row, except in model indexes.
 */
#include "app/language.h"
#include "app/ui/celleditors.h"
#include "app/ui/cuetablelook.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_ignselect.h"
#include "editing/ui/unit_importfehler_log.h"
#include "editing/ui/unit_newign.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/cuetablegui.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace CueTableGui;

namespace {

// The channel wraps after 70, so i = 70 gives "3/1" again. Shows longer than 70 cues therefore
// contain repeated box/channel pairs.
QStringList cues(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << "3/" + QString::number(i % 70 + 1);
    return out;
}

// Positive steps scroll towards later rows, hence the negative angle of 120 per notch. Several
// steps travel in one event, so wheel(2) sends -240 once. sendEvent delivers synchronously, and
// the caller can check the new position right away.
void wheel(int steps) {
    const QPoint at = view()->viewport()->rect().center();
    QWheelEvent event(at, view()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view()->viewport(), &event);
}

// Offsets count from the cell's top left corner. The viewport is rendered anew at each call, so
// the cell has to be scrolled into view but no earlier repaint is needed.
QColor pixel(int col, int row, int dx, int dy) {
    const QImage image = view()->viewport()->grab().toImage();
    const QRect cell = view()->visualRect(view()->model()->index(row, col));
    return image.pixelColor(cell.left() + dx, cell.top() + dy);
}

} // namespace

// Qt Test runs the private slots. A slot ending in _data supplies the rows for the test of the
// same name, and init and cleanup run around each such row, so a data row does not inherit windows
// from the one before.
class TestCueTableGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstClickSelectsSecondOpens();
    void editorOpensAgainOnTheNextClick_data();
    void editorOpensAgainOnTheNextClick();
    void selectionFollowsTheEditedCue();
    void captionRow();
    void rightClicksPerColumn();
    void spareRowAppends();
    void optionCycleFromTheTable();
    void groupList();
    void lockedGroupListStaysClosed();
    void effectTimeEditor();
    void effectTimeLockCommitsTheUnchangedText();
    void upAndDown();
    void downOnTheLastCue_data();
    void downOnTheLastCue();
    void downInAnEmptyTable();
    void wheelScrollsByThreeRows();
    void rowJumpField();
    void sizes();
    void leaveIsReportedOnceWithAModalBoxInside();
    void colours_data();
    void colours();
    void errorRowsAndFlameKinds();
    void selectionColourSetting();

private:
    // Has to outlive m_windows, which works with the files in this folder. Declared first, it is
    // also destroyed last.
    std::unique_ptr<TempProgramFolder> m_dir;
    // Owns the windows behind frm_main and the other global window pointers. Resetting it in the
    // middle of a test restarts the windows with the settings then on disk.
    std::unique_ptr<WindowSet> m_windows;
};

// The folder must exist before the windows, because they read their settings while being built.
// Waiting for activation matters for the hasFocus checks, since a widget in an inactive window has
// no focus. The list of shown messages is emptied last, so that tests comparing it start from
// nothing.
void TestCueTableGui::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_windows = std::make_unique<WindowSet>();
    frm_main->resize(1200, 700);
    frm_main->show();
    QApplication::setActiveWindow(frm_main);
    QVERIFY(QTest::qWaitForWindowActive(frm_main));
    Dialogs::clearShown();
}

// The windows go before the folder they use.
void TestCueTableGui::cleanup() {
    m_windows.reset();
    m_dir.reset();
}

// Covers the two-step click: the first click on an editable cell selects and remembers it, the
// second on the same cell opens the editor over it. The two need not follow each other directly.
void TestCueTableGui::firstClickSelectsSecondOpens() {
    fillShow({"3/1", "3/2", "3/3"});

    click(2, 2);
    QCOMPARE(frm_main->tbl_selected_row, 2);
    QVERIFY(!frm_main->edit_igntime->isVisible());
    QCOMPARE(frm_main->eVon->text(), QString("2"));
    // Selecting a cue this way already sets show_changed, although no editor has opened. Tests
    // that check this flag after a click have to reset it first.
    QVERIFY(frm_main->show_changed);

    // Another column in between does not reset the clicked cell.
    click(5, 2);
    click(2, 2);
    QVERIFY(frm_main->edit_igntime->isVisible());
    QCOMPARE(frm_main->edit_igntime->geometry(), view()->cellRect(2, 2));
    QCOMPARE(frm_main->edit_igntime->text(), table().cell(2, 2));
    QVERIFY(frm_main->edit_igntime->hasFocus());

    // A press elsewhere hides it; the distance editor never opens on the last cue row.
    click(3, 3);
    QVERIFY(!frm_main->edit_igntime->isVisible());
    // With three cues, row 3 is the last one. This is the second click on the cell, so the row and
    // not the click count keeps the editor closed.
    click(3, 3);
    QVERIFY(!frm_main->edit_igndist->isVisible());
    click(3, 2);
    click(3, 2);
    QVERIFY(frm_main->edit_igndist->isVisible());

    // The description: typed, then committed into its own row when the table is clicked.
    click(8, 1);
    QVERIFY(!frm_main->edit_description->isVisible());
    click(8, 1);
    QVERIFY(frm_main->edit_description->isVisible());
    QTest::keyClicks(frm_main->edit_description, "Bombe");
    // The open editor has to commit before the selection moves to row 3, otherwise "Bombe" would
    // land in the wrong cue. The typed text replaces "c1" and is not appended to it.
    click(0, 3);
    QCOMPARE(column(8), (QStringList{"Bombe", "c2", "c3"}));
    QVERIFY(!frm_main->edit_description->isVisible());
    QCOMPARE(frm_main->tbl_selected_row, 3);
    QVERIFY(view()->hasFocus());
}

// The cues stand at 1, 2 and 3 seconds. A new time of 9 seconds or 99:30 puts the first one behind
// the others, into row 3, while the remaining edits leave it in row 1.
void TestCueTableGui::editorOpensAgainOnTheNextClick_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("question"); // the commit asks first, answered Yes
    QTest::addColumn<int>("row");       // where the cue stands after the commit
    QTest::newRow("ignition time, cue moves") << 2 << "0:09,00" << false << 3;
    QTest::newRow("ignition time beyond 99 minutes") << 2 << "99:30,00" << true << 3;
    QTest::newRow("distance") << 3 << "0,5" << false << 1;
    QTest::newRow("effect time") << 7 << "2,5" << false << 1;
    QTest::newRow("description") << 8 << "Bombe" << false << 1;
}

// After a commit the cue is still selected: a click on its cell opens the editor again, and
// what the operator types goes into it.
void TestCueTableGui::editorOpensAgainOnTheNextClick() {
    QFETCH(int, col);
    QFETCH(QString, typed);
    QFETCH(bool, question);
    QFETCH(int, row);
    fillShow({"3/1", "3/2", "3/3"});
    // Column 8 is the fallthrough case: a data row with a column other than 2, 3 or 7 would be
    // tested against the description editor.
    QLineEdit* editor = col == 2   ? frm_main->edit_igntime
                        : col == 3 ? frm_main->edit_igndist
                        : col == 7 ? frm_main->edit_effecttime
                                   : frm_main->edit_description;
    click(col, 1);
    click(col, 1);
    QVERIFY(editor->isVisible());
    QTest::keyClicks(editor, typed);
    if (question)
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // Return runs the whole commit, including a question, before it comes back. An answer still
    // pending afterwards would mean that the question was not asked.
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QCOMPARE(frm_main->tbl_selected_row, row);
    // The description identifies the cue after the sort: "c1" must have travelled to the new row,
    // unless the description itself was edited.
    QCOMPARE(table().cell(8, row), col == 8 ? typed : QString("c1"));

    // One click is enough here. The commit has moved the remembered cell along with the cue, so
    // this already counts as the second click, even when the cue went from row 1 to row 3.
    click(col, row);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->text(), table().cell(col, row));
    // Another cell in between is a first click there again.
    click(8 - (col == 8 ? 1 : 0), 2);
    // The click in between went to column 7 for the description and to column 8 otherwise. Both
    // have an editor, so the remembered cell was replaced, unlike with a click in column 5.
    click(col, row);
    QVERIFY(!editor->isVisible());
}

// An edit that sorts the table keeps the edited cue selected in its new row, in view.
void TestCueTableGui::selectionFollowsTheEditedCue() {
    // The cues start at 1 to 5 seconds, and three edits in turn move a cue up, past its neighbours
    // and to the end of a long show. The selection must follow the cue, not the row number.
    fillShow({"3/1", "3/2", "3/3", "3/4", "3/5"});
    // An error entry of the cue keeps marking it; a spreadsheet entry waits for its key.
    ImportfehlerListe& fehler = frmImportfehlerLog->liste;
    frm_main->ImportfehlerInTabelle(5, "c5", "x");
    frm_main->ImportfehlerInTabelle(4, "from a spreadsheet", "x");
    // A text in column 5 makes this entry one that is not renumbered with the table.
    fehler.setCell(5, 2, "3/9_000:09,00");
    click(2, 5);
    click(2, 5);
    // Half a second lies before the first cue at 1 second, so c5 goes from row 5 to row 1 and the
    // others move down by one.
    QTest::keyClicks(frm_main->edit_igntime, "0:00,50");
    QTest::keyClick(frm_main->edit_igntime, Qt::Key_Return);
    QCOMPARE(column(8), (QStringList{"c5", "c1", "c2", "c3", "c4"}));
    QCOMPARE(frm_main->tbl_selected_row, 1);
    // Polled, because the field may catch up only once the event loop has run.
    QTRY_COMPARE(frm_main->eVon->text(), QString("1"));
    QCOMPARE(pixel(8, 1, 1, 1), frm_main->auswahlFarbe());
    // The entry for c5 now names row 1. The second entry keeps 4, although the cue that stood in
    // row 4 is in row 5 after the sort.
    QCOMPARE(fehler.cell(1, 1), QString("1"));
    QCOMPARE(fehler.cell(1, 2), QString("4"));
    // The next edit lands on the same cue.
    click(8, 1);
    click(8, 1);
    QTest::keyClicks(frm_main->edit_description, "moved");
    QTest::keyClick(frm_main->edit_description, Qt::Key_Return);
    QCOMPARE(column(8), (QStringList{"moved", "c1", "c2", "c3", "c4"}));

    // A press on another cue commits the open editor first; the sort takes the pressed cue
    // along, and that is the one selected.
    click(2, 1);
    click(2, 1);
    QTest::keyClicks(frm_main->edit_igntime, "0:02,50");
    // Before the press the order is moved, c1, c2, c3, c4. The commit puts "moved" at 2.5 seconds,
    // between c2 and c3, so c2 slides from the pressed row 3 to row 2. Keeping the row number of
    // the press would select "moved" instead.
    click(0, 3); // "c2" as the operator sees it
    QCOMPARE(column(8), (QStringList{"c1", "c2", "moved", "c3", "c4"}));
    QCOMPARE(frm_main->tbl_selected_row, 2);
    QCOMPARE(frm_main->eVon->text(), QString("2"));

    // In a long show the cue is scrolled into view where the sort put it.
    fillShow(cues(300));
    click(2, 1);
    click(2, 1);
    // Cue 300 stands at 300 seconds and nine minutes are 540, so the cue from row 1 ends up last.
    QTest::keyClicks(frm_main->edit_igntime, "9:00,00");
    QTest::keyClick(frm_main->edit_igntime, Qt::Key_Return);
    QCOMPARE(frm_main->tbl_selected_row, 300);
    QCOMPARE(table().cell(8, 300), QString("c1"));
    // Polled, since the scrolling may finish after the key press has returned.
    QTRY_VERIFY(view()->viewport()->rect().contains(view()->visualRect(view()->model()->index(300, 8))));
}

// Clicks on row 0 concern a whole column, not a cue.
void TestCueTableGui::captionRow() {
    fillShow({"3/1", "3/2", "3/3"});
    table().setCell(5, 1, "1");
    table().setCell(5, 3, "1");

    // A left click on a caption selects nothing and changes nothing.
    frm_main->tbl_selected_row = 2;
    // The row was set to 2 by hand so that the change to -1 shows. A mouse click on the caption
    // clears the selection, whereas the keyboard can select row 0.
    click(2, 0);
    QCOMPARE(frm_main->tbl_selected_row, -1);
    QVERIFY(!frm_main->show_changed);

    click(4, 0, Qt::RightButton);
    closePopup(frm_main->pm_Seq);

    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // Rows 1 and 3 were deactivated with "1". Answering Yes sets them to "0", and the counter of
    // deactivated cues must drop to zero with them.
    click(5, 0, Qt::RightButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("alle_deaktivierten_aktivieren")});
    QCOMPARE(column(5), (QStringList{"0", "0", "0"}));
    QCOMPARE(frm_main->anzDeaktiviert, 0);
    QVERIFY(frm_main->show_changed);
}

// A right click acts by column: a popup in column 0, the selector dialog in column 1, the sequence
// flag in column 4 and pasting in column 7. Row 2 is the pause row, with option "2", and takes
// neither the dialog nor the flag.
void TestCueTableGui::rightClicksPerColumn() {
    fillShow({"3/1", "1/82", "3/3", "3/4"});
    table().setCell(5, 2, "2");

    click(0, 1, Qt::RightButton);
    closePopup(frm_main->pop);
    QCOMPARE(frm_main->tbl_selected_row, 1);

    bool selectorShown = false;
    // Registered before the click, because the click does not return until the dialog is closed.
    // Rejecting it leaves the cue as it was.
    whenModal([&selectorShown](QDialog* d) {
        selectorShown = d == frm_ignselect;
        d->reject();
    });
    click(1, 3, Qt::RightButton);
    QVERIFY(selectorShown);
    activate();
    // Not on the pause row.
    click(1, 2, Qt::RightButton);
    QVERIFY(!QApplication::activeModalWidget());

    click(4, 1, Qt::RightButton);
    QCOMPARE(table().cell(4, 1), QString("1"));
    click(4, 1, Qt::RightButton);
    QCOMPARE(table().cell(4, 1), QString("0"));
    // The last cue row cannot be linked; a pause row says why not.
    click(4, 4, Qt::RightButton);
    // Row 4 is the last of four cues and has no successor to link to. This refusal is silent: the
    // message list checked below holds just the text from the pause row.
    QCOMPARE(table().cell(4, 4), QString("0"));
    click(4, 2, Qt::RightButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("sequenz_fehler_pause")});

    // The effect time committed last is pasted, with the cell remembered as clicked.
    click(7, 1);
    click(7, 1);
    QTest::keyClicks(frm_main->edit_effecttime, "2,5");
    // One click does two things in a fixed order: it commits "2,5" from the open editor into row
    // 1, then pastes that newly stored time into row 3. Pasting first would use an older value.
    click(7, 3, Qt::RightButton);
    QCOMPARE(column(7), (QStringList{"    2,50", "    0,00", "    2,50", "    0,00"}));
    // last_x holds the column and last_y the row of the remembered cell.
    QCOMPARE(frm_main->last_x, 7);
    QCOMPARE(frm_main->last_y, 3);
}

// Two cues make four rows, with the spare one at row 3. A right click there just opens a menu and
// a left click turns the row into a cue.
void TestCueTableGui::spareRowAppends() {
    fillShow({"3/1", "3/2"});
    frm_main->new_cue_offset = 500;
    click(0, 3, Qt::RightButton);
    closePopup(frm_main->pop_newign);
    QCOMPARE(table().rowCount(), 4);

    click(0, 3);
    QCOMPARE(table().rowCount(), 5);
    // The last cue stands at 2000 ms and the offset is 500, which gives 2500. A new spare row with
    // its caption text follows at row 4.
    QCOMPARE(table().cell(2, 3), MsInZeit(2500));
    QCOMPARE(table().cell(0, 4), SprachtextHolen("tblcaption_row0"));
    QVERIFY(frm_main->show_changed);
}

// Without flame support a right click in column 5 switches between 0 and 1. With it, 3 joins the
// cycle.
void TestCueTableGui::optionCycleFromTheTable() {
    fillShow({"3/1", "3/2", "1/82"});
    table().setCell(5, 3, "2");
    frm_main->isBrennerEin = false;

    click(5, 1, Qt::RightButton);
    QCOMPARE(column(5), (QStringList{"1", "0", "2"}));
    QVERIFY(frm_main->lbVerwendeteBoxen->text().endsWith(SprachtextHolen("tblcontent_option1") + ": 1"));
    // A pause row keeps its "2": the cycle must not turn it into a normal or deactivated cue.
    click(5, 3, Qt::RightButton);
    QCOMPARE(column(5), (QStringList{"1", "0", "2"}));
    click(5, 1, Qt::RightButton);
    QCOMPARE(column(5), (QStringList{"0", "0", "2"}));
    QVERIFY(frm_main->lbVerwendeteBoxen->text().endsWith(": 0"));

    // With flame support: 0 -> 1 -> 3 (the question answered No keeps the box as it is) -> 0.
    frm_main->isBrennerEin = true;
    table().setCell(6, 2, "d");
    click(5, 2, Qt::RightButton);
    // Queued after the first click, because the step from 0 to 1 asks nothing. The question
    // belongs to the step from 1 to 3, and the No does not stop that step.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    click(5, 2, Qt::RightButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("frage_brennerkanal")});
    QCOMPARE(table().cell(5, 2), QString("3"));
    click(5, 2, Qt::RightButton);
    QCOMPARE(table().cell(5, 2), QString("0"));
    // Going back to 0 also removes the group letter "d" that was set before the cycle.
    QCOMPARE(table().cell(6, 2), QString());
}

// The list opens with the right click itself, placed over the cell and standing on the cell's
// current letter.
void TestCueTableGui::groupList() {
    fillShow({"3/1", "3/2"});
    table().setCell(6, 1, "c");
    auto* group = static_cast<CellComboBox*>(frm_main->edit_group);

    click(6, 1, Qt::RightButton);
    QVERIFY(group->isVisible());
    QVERIFY(group->isListOpen());
    QCOMPARE(group->geometry(), view()->cellRect(6, 1));
    QCOMPARE(group->count(), 27);
    QCOMPARE(group->currentText(), QString("c"));
    // The keys go to the list's own view, which has the keyboard while it is open. Down moves from
    // "c" to "d" and Return writes the choice and hides the editor.
    QTest::keyClick(group->view(), Qt::Key_Down);
    QTest::keyClick(group->view(), Qt::Key_Return);
    QCOMPARE(table().cell(6, 1), QString("d"));
    QVERIFY(!group->isVisible());
    QVERIFY(frm_main->show_changed);

    // Closed without a choice: the cell stays, also on a flame box whose list lacks the letter.
    TBrennerBox flame;
    // Box number "3" matches the part before the slash in "3/2", which makes that cue's box a
    // flame box of the given kind.
    flame.BoxNr = "3";
    flame.BrennerArt = "Zezezororire WQ7";
    frm_main->brenner_kanal.push_back(flame);
    table().setCell(6, 2, "b");
    click(6, 2, Qt::RightButton);
    QVERIFY(group->isListOpen());
    QCOMPARE(group->count(), 24);
    // The list starts at "c" here, so the stored "b" has no entry to stand on. Closing with Escape
    // must not write the first entry in its place.
    QCOMPARE(group->itemText(0), QString("c"));
    QTest::keyClick(group->view(), Qt::Key_Escape);
    QVERIFY(!group->isVisible());
    QCOMPARE(table().cell(6, 2), QString("b"));
}

void TestCueTableGui::lockedGroupListStaysClosed() {
    fillShow({"3/1", "4/5"});
    // Row 5 exists only with at least six rows, so the count is set before the cell.
    frm_main->tbl_box.setRowCount(6);
    frm_main->tbl_box.setCell(3, 5, "Q7 Ignaro");
    // With zero ignitions left for this kind, changing the cue's values is refused with a message.
    frm_main->brennerIgnitions[5].ignitions = 0;
    table().setCell(6, 2, "e");

    click(6, 2, Qt::RightButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("Wert_gesperrt_liquid")});
    // Both are checked, because the list is a popup of its own beside the combo box: neither may
    // be left on screen.
    QVERIFY(!static_cast<CellComboBox*>(frm_main->edit_group)->isListOpen());
    QVERIFY(!frm_main->edit_group->isVisible());
    QCOMPARE(table().cell(6, 2), QString("e"));
}

// Follows a typed effect time through the input filter, the rounding at the commit and the ways of
// leaving the editor.
void TestCueTableGui::effectTimeEditor() {
    fillShow({"3/1", "3/2", "3/3"});
    QLineEdit* editor = frm_main->edit_effecttime;

    // Letters and a third decimal cannot be typed; leaving by a click commits into the row.
    click(7, 1);
    click(7, 1);
    // The "a" is refused and so is the "5" as third decimal, which leaves "12,34".
    QTest::keyClicks(editor, "1a2,345");
    QCOMPARE(editor->text(), QString("12,34"));
    click(0, 3);
    // The commit rounds: 12,34 is stored as 12,30 and, further down, 999,5 as 1000,00, in line
    // with three significant digits. The cell text has two decimals and leading blanks, which
    // comparisons must include.
    QCOMPARE(table().cell(7, 1), QString("    12,30"));
    QVERIFY(!editor->isVisible());
    // Holds the formatted text, not the typed one. A right click in column 7 pastes this value.
    QCOMPARE(frm_main->letzteEffektzeit, QString("    12,30"));

    // Enter and Escape both commit.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        click(7, 2);
        click(7, 2);
        QTest::keyClicks(editor, key == Qt::Key_Return ? "999,5" : "7");
        QTest::keyClick(editor, Qt::Key(key));
        QVERIFY(!editor->isVisible());
        QVERIFY(view()->hasFocus());
        QCOMPARE(table().cell(7, 2), QString(key == Qt::Key_Return ? "    1000,00" : "    7,00"));
    }

    // An empty editor commits nothing and stays where it is until the next press.
    click(7, 3);
    click(7, 3);
    editor->clear();
    // Moving the focus triggers the leave. With an empty text there is nothing to store, so the
    // cell keeps its old time and the editor is not hidden.
    frm_main->eVon->setFocus();
    QVERIFY(editor->isVisible());
    QCOMPARE(table().cell(7, 3), QString("    0,00"));
    click(0, 1);
    QVERIFY(!editor->isVisible());
}

// On a locked cue the second click shows the message and gives the focus back to the table, which
// ends the editor at once.
void TestCueTableGui::effectTimeLockCommitsTheUnchangedText() {
    fillShow({"3/1", "4/5"});
    frm_main->tbl_box.setRowCount(6);
    frm_main->tbl_box.setCell(3, 5, "Q7 Ignaro");
    frm_main->brennerIgnitions[5].ignitions = 0;
    table().setCell(7, 2, "    3,50");

    click(7, 2);
    click(7, 2);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("Wert_gesperrt_liquid")});
    QVERIFY(view()->hasFocus());
    QVERIFY(!frm_main->edit_effecttime->isVisible());
    QCOMPARE(table().cell(7, 2), QString("    3,50"));
    // The cell alone cannot show that a commit took place, since its text is the same before and
    // after. The remembered last effect time can: it has taken over the 3,50.
    QCOMPARE(frm_main->letzteEffektzeit, QString("    3,50"));
}

// Down passes through caption row 0 on its way to the cues, but Up stops at row 1.
void TestCueTableGui::upAndDown() {
    fillShow(cues(3));
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Down);
    QCOMPARE(frm_main->tbl_selected_row, 0); // the caption row
    QTest::keyClick(view(), Qt::Key_Down);
    QCOMPARE(frm_main->tbl_selected_row, 1);
    QTest::keyClick(view(), Qt::Key_Down);
    QCOMPARE(frm_main->tbl_selected_row, 2);
    QTest::keyClick(view(), Qt::Key_Up);
    QTest::keyClick(view(), Qt::Key_Up);
    QCOMPARE(frm_main->tbl_selected_row, 1);
    QTest::keyClick(view(), Qt::Key_Up);
    QCOMPARE(frm_main->tbl_selected_row, 1);
    // The keys move tbl_selected_row, not Qt's own current cell, which must stay unset so that the
    // view does not run a second selection.
    QVERIFY(!view()->currentIndex().isValid());

    // Moving past the visible rows scrolls by three.
    fillShow(cues(80));
    const int visible = view()->visibleRowCount();
    // The scroll checks need more than three rows on screen and enough of the 80 cues below them.
    QVERIFY(visible > 3 && visible < 70);
    // With row 1 on top, the row numbered visible is the last one on screen. Down leaves the
    // screen and the top row goes from 1 to 4. Going up from row 4 leaves it at the top, and the
    // top row returns to 1.
    frm_main->tbl_selected_row = visible;
    QTest::keyClick(view(), Qt::Key_Down);
    QCOMPARE(frm_main->tbl_selected_row, visible + 1);
    QCOMPARE(view()->topRow(), 4);
    frm_main->tbl_selected_row = 4;
    QTest::keyClick(view(), Qt::Key_Up);
    QCOMPARE(view()->topRow(), 1);
}

void TestCueTableGui::downOnTheLastCue_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK") << true;
    QTest::newRow("Cancel") << false;
}

// Down on the last cue offers to append cues. Here that means three of them, half a second apart.
void TestCueTableGui::downOnTheLastCue() {
    QFETCH(bool, ok);
    fillShow({"3/1", "3/2"});
    click(1, 2);
    bool countShown = false;
    answerNewCues("0,5", "3", ok, &countShown);
    // Cleared after the click, so that the flag shows the effect of the key press alone.
    frm_main->show_changed = false;
    QTest::keyClick(view(), Qt::Key_Down);
    QVERIFY(countShown);
    if (ok) {
        // The new times continue from the last cue at 2000 ms: 2500, 3000 and 3500.
        QCOMPARE(column(2), (QStringList{MsInZeit(1000), MsInZeit(2000), MsInZeit(2500), MsInZeit(3000),
                                         MsInZeit(3500)}));
        QVERIFY(frm_main->show_changed);
    } else {
        QCOMPARE(table().rowCount(), 4);
        QVERIFY(!frm_main->show_changed);
    }
    // The last cue is two below the row count, because of the caption and spare rows: row 5 of 7
    // after OK, row 2 of 4 after Cancel.
    QCOMPARE(frm_main->tbl_selected_row, table().rowCount() - 2);
}

// An empty show still has two rows, the caption and the spare one. The first Down selects row 0,
// and the second finds no cue and opens the dialog for new ones.
void TestCueTableGui::downInAnEmptyTable() {
    QCOMPARE(table().rowCount(), 2);
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Down);
    QCOMPARE(frm_main->tbl_selected_row, 0);
    bool dialogShown = false;
    whenModal([&dialogShown](QDialog* d) {
        dialogShown = d == frm_newign;
        d->reject();
    });
    QTest::keyClick(view(), Qt::Key_Down);
    QVERIFY(dialogShown);
    QCOMPARE(frm_main->tbl_selected_row, 0);
}

// A notch moves the table by three rows, and the editors react differently to that movement.
void TestCueTableGui::wheelScrollsByThreeRows() {
    fillShow(cues(60));
    QCOMPARE(view()->topRow(), 1);
    click(7, 2);
    click(7, 2);
    const QRect effectAt = frm_main->edit_effecttime->geometry();

    wheel(1);
    QCOMPARE(view()->topRow(), 4);
    QVERIFY(frm_main->edit_effecttime->isVisible());
    // The effect time editor keeps its place on screen while the rows move beneath it, so after
    // scrolling it no longer covers the cell it was opened on.
    QCOMPARE(frm_main->edit_effecttime->geometry(), effectAt);
    wheel(2);
    QCOMPARE(view()->topRow(), 10);
    wheel(-1);
    QCOMPARE(view()->topRow(), 7);
    // Five notches up from row 7 would reach -8. The top row stops at 1, as the caption is not
    // part of the scrolled rows.
    wheel(-5);
    QCOMPARE(view()->topRow(), 1);

    // The ignition-time editor goes when the table scrolls.
    click(2, 3);
    click(2, 3);
    QVERIFY(frm_main->edit_igntime->isVisible());
    wheel(1);
    QVERIFY(!frm_main->edit_igntime->isVisible());

    // At the end the last row stays at the bottom.
    wheel(100);
    // A hundred notches ask for 300 rows in a table of 62. The top row stops at the row count
    // minus the visible rows, with the spare row at the bottom.
    const int visible = view()->visibleRowCount();
    QCOMPARE(view()->topRow(), table().rowCount() - visible);
    QVERIFY(view()->verticalScrollBar()->value() == view()->verticalScrollBar()->maximum());
}

// The field acts while being typed into, without Return. It limits the number to the cue count,
// selects that row and scrolls it to the top where possible.
void TestCueTableGui::rowJumpField() {
    fillShow(cues(120));
    QCOMPARE(frm_main->eVon->text(), QString("1"));
    frm_main->eVon->clear();
    QTest::keyClicks(frm_main->eVon, "9999");
    QCOMPARE(frm_main->eVon->text(), QString("120"));
    QCOMPARE(frm_main->tbl_selected_row, 120);
    // Row 120 cannot become the top row, since too few rows follow it. The table stops at its end
    // instead.
    QCOMPARE(view()->topRow(), table().rowCount() - view()->visibleRowCount());

    frm_main->eVon->clear();
    QTest::keyClicks(frm_main->eVon, "x5");
    QCOMPARE(frm_main->eVon->text(), QString("5"));
    QCOMPARE(frm_main->tbl_selected_row, 5);
    QCOMPARE(view()->topRow(), 5);

    frm_main->eVon->clear();
    QTest::keyClicks(frm_main->eVon, "0");
    // Zero selects the caption row, yet the top row is 1, the first one that can be scrolled to.
    QCOMPARE(frm_main->tbl_selected_row, 0);
    QCOMPARE(view()->topRow(), 1);
}

// The description column takes the width left over by the other eight, so it has to follow the
// window size and the vertical scroll bar.
void TestCueTableGui::sizes() {
    frm_main->resize(400, 300);
    // Lets the pending resize reach the window before its size is read. A request below the
    // minimum must not take effect.
    QApplication::processEvents();
    QVERIFY(frm_main->width() >= 955);
    QVERIFY(frm_main->height() >= 489);

    frm_main->resize(1400, 650);
    QApplication::processEvents();
    QCOMPARE(frm_main->windowWidth_main, 1400);
    QCOMPARE(frm_main->windowHeight_main, 650);
    int used = 0;
    for (int c = 0; c < 8; ++c)
        used += view()->columnWidth(c) + 1;
    // The sum counts one extra pixel for each of the columns 0 to 7, and another five stay free at
    // the right edge. That slack keeps the horizontal scroll bar away.
    QCOMPARE(view()->columnWidth(8), view()->viewport()->width() - used - 5);
    QCOMPARE(frm_main->edit_description->width(), view()->columnWidth(8) - 4);
    QVERIFY(!view()->horizontalScrollBar()->isVisible());

    // A scroll bar that comes with more rows narrows the description.
    const int before = view()->columnWidth(8);
    fillShow(cues(80));
    QTRY_VERIFY(view()->verticalScrollBar()->isVisible());
    // Polled, because the bar appears and the columns are laid out again after the rows have been
    // added.
    QTRY_COMPARE(view()->columnWidth(8), before - view()->verticalScrollBar()->width());
}

// Tests the editor class alone in a small window. The main window is hidden first so that it does
// not compete for activation.
void TestCueTableGui::leaveIsReportedOnceWithAModalBoxInside() {
    frm_main->hide();
    QWidget window;
    // Both fields are children of the window on the stack, which deletes them.
    auto* editor = new CellLineEdit(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus starts in the other field, so that giving it to the editor later is a real enter.
    other->setFocus();
    QVERIFY(other->hasFocus());

    int enters = 0, leaves = 0;
    // A message box inside the enter and inside the leave, as the editors' handlers show them.
    auto messageBox = [&window] {
        QDialog box(&window);
        // The timer is started before exec and fires inside the box's own event loop. The box
        // closes itself and the test does not hang.
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
    };
    editor->onEnter = [&] {
        ++enters;
        messageBox();
    };
    editor->onLeave = [&] {
        ++leaves;
        messageBox();
        // Hiding a field can move the focus once more. That must not be counted as a second leave.
        editor->hide();
    };

    // The box takes the focus away and, once the window is active again, the focus comes back:
    // neither is a leave or an enter.
    auto activeAgain = [&window] {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    };
    editor->setFocus();
    activeAgain();
    QVERIFY(editor->hasFocus());
    QCOMPARE(enters, 1);
    QCOMPARE(leaves, 0);

    other->setFocus();
    activeAgain();
    QVERIFY(other->hasFocus());
    QCOMPARE(leaves, 1);
    QCOMPARE(enters, 1);
    QVERIFY(!editor->isVisible());
}

// The expected text colour follows from the style name: black for the light style, white for the
// other two.
void TestCueTableGui::colours_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << "Iceberg Classico" << QColor(0, 0, 0);
    QTest::newRow("dark") << "Cobalt XEMedia" << QColor(255, 255, 255);
    QTest::newRow("Windows counts as dark") << "Windows" << QColor(255, 255, 255);
}

// Goes from the computed look of cells to the pixels on screen. Row 5 is the pause, row 6 is
// deactivated and repeats the "3/1" of row 1, and row 8 is the spare row.
void TestCueTableGui::colours() {
    QFETCH(QString, style);
    QFETCH(QColor, text);
    frm_main->applyStyle(style);
    QCOMPARE(frm_main->anwendungsStyle, style);
    QCOMPARE(frm_main->isHellerHintergrund(), style == "Iceberg Classico");
    fillShow({"3/1", "3/2", "3/3", "3/4", "1/82", "3/1", "3/6"});
    table().setCell(4, 2, "1"); // rows 2 and 3 a sequence with row 4
    table().setCell(4, 3, "1");
    table().setCell(5, 5, "2");
    table().setCell(5, 6, "1");
    frm_main->tbl_selected_row = 1;
    // The delay marks belong to generation 1. Setting 2 keeps their red out of the checks until
    // the last block.
    frm_main->system_generation = 2;

    const QColor base = view()->palette().color(QPalette::Base);
    const QColor selection = frm_main->auswahlFarbe();
    const QColor highlight = view()->palette().color(QPalette::Highlight);
    QCOMPARE(selection, QColor(166, 202, 240));
    // Asks the window anew at each call, so later changes to the selected row, the cells or the
    // generation take effect. The background colour is the one fixed here.
    auto look = [base](int col, int row) { return frm_main->tbl_mainDrawCell(col, row, base); };

    // The selected row: selection colour, black text, in every style.
    for (int col : {0, 1, 2, 8}) {
        QCOMPARE(look(col, 1).background, selection);
        QCOMPARE(look(col, 1).textColour, QColor(0, 0, 0));
    }
    QCOMPARE(look(1, 1).text, QString("3/1"));
    // Other rows: the style's text colour on the grid's background.
    QCOMPARE(look(1, 2).background, base);
    QCOMPARE(look(1, 2).textColour, text);
    QCOMPARE(look(8, 2).text, QString("c2"));
    // The repeated box/channel is counted in the painting only.
    QCOMPARE(look(1, 6).text, QString("3/1 (2)"));
    QCOMPARE(table().cell(1, 6), QString("3/1"));
    // Sequences: bars, and half a bar on the row after the last flagged one; no flag text.
    QCOMPARE(look(4, 2).bar, CueCellLook::Bar::Full);
    QCOMPARE(look(4, 3).bar, CueCellLook::Bar::Full);
    QCOMPARE(look(4, 4).bar, CueCellLook::Bar::Half);
    QCOMPARE(look(4, 1).bar, CueCellLook::Bar::None);
    QCOMPARE(look(4, 2).barColour, highlight);
    QVERIFY(look(4, 2).text.isEmpty());
    // A deactivated and a pause row; a normal option is not shown.
    QCOMPARE(look(5, 6).text, SprachtextHolen("tblcontent_option1"));
    QCOMPARE(look(5, 6).textColour, QColor(255, 0, 0));
    QCOMPARE(look(5, 5).text, SprachtextHolen("tblcontent_option2"));
    QCOMPARE(look(5, 5).textColour, QColor(0, 0, 255));
    QVERIFY(look(1, 5).text.isEmpty()); // the pause row's pseudo channel
    QVERIFY(look(5, 2).text.isEmpty());
    // A box/channel that the import error list names is red (the list is asked row by row).
    CueTableMarks marks;
    // Built by hand to supply its own error rule, which names row 3. The braced values go by
    // position, and the 1 after the marks is the selected row.
    const CueTableLook withErrors{table(),
                                  marks,
                                  1,
                                  frm_main->isHellerHintergrund(),
                                  selection,
                                  highlight,
                                  2,
                                  0,
                                  false,
                                  frm_main->brenner_kanal,
                                  [](int row) { return row == 3; },
                                  QString(),
                                  QString()};
    QCOMPARE(withErrors.cell(1, 3, base).textColour, QColor(255, 0, 0));
    QCOMPARE(withErrors.cell(1, 2, base).textColour, text);
    // Black in the dark styles too, because row 1 is selected and the selection decides its text
    // colour.
    QCOMPARE(withErrors.cell(1, 1, base).textColour, QColor(0, 0, 0));
    // The spare row's number is green.
    QCOMPARE(look(0, 8).textColour, QColor(0, 128, 0));
    QCOMPARE(look(0, 8).text, SprachtextHolen("tblcaption_row0"));

    // What is painted.
    frm_main->repaint();
    // Sampled near the lower edge and away from the left border, to hit the background and not the
    // letters.
    QCOMPARE(pixel(8, 1, 30, view()->rowHeight(1) - 3), selection);
    QCOMPARE(pixel(8, 6, 30, view()->rowHeight(6) - 3), base);
    const int mid = view()->columnWidth(4) / 2;
    QCOMPARE(pixel(4, 3, mid, view()->rowHeight(3) - 3), highlight);
    // Half a bar means coloured at the top and plain at the bottom. The bar is also narrower than
    // the cell, so a point near the left edge shows the background.
    QCOMPARE(pixel(4, 4, mid, 2), highlight);
    QCOMPARE(pixel(4, 4, mid, view()->rowHeight(4) - 3), base);
    QCOMPARE(pixel(4, 4, 2, 2), base);
    QCOMPARE(frm_main->lBis->text(), QString("/ 7"));

    // The caption row, once selected, is painted on the selection colour too.
    frm_main->tbl_selected_row = 0;
    view()->horizontalHeader()->viewport()->repaint();
    // The caption row is drawn by the horizontal header and not by the viewport, so pixel() cannot
    // sample it.
    const QImage header = view()->horizontalHeader()->viewport()->grab().toImage();
    QCOMPARE(
        header.pixelColor(view()->horizontalHeader()->sectionViewportPosition(8) + 30, header.height() - 3),
        selection);

    // The ignition delay marks a cue that follows its predecessor too closely (first generation).
    frm_main->system_generation = 1;
    frm_main->time_ignitiondelay = 0.3;
    // Row 2 stays at 2000 ms, so row 3 follows after 250 ms, less than the 300 ms delay, and is
    // marked in its number and its time. Row 4 follows after exactly 300 ms and is not.
    table().setCell(2, 3, MsInZeit(2250));
    table().setCell(2, 4, MsInZeit(2550));
    QCOMPARE(look(0, 3).textColour, QColor(255, 0, 0));
    QCOMPARE(look(2, 3).textColour, QColor(255, 0, 0));
    QCOMPARE(look(2, 4).textColour, text); // exactly the delay
    frm_main->system_generation = 2;
    QCOMPARE(look(2, 3).textColour, text);
}

// Checks error marking and flame box names, first on a look built by hand and then through the
// window. The flame option "3" is set for rows 2 to 5, while box 5 is left out of the flame list.
void TestCueTableGui::errorRowsAndFlameKinds() {
    fillShow({"3/1", "7/2", "8/3", "9/4", "5/5"});
    for (int r = 2; r <= 5; ++r)
        table().setCell(5, r, "3");
    for (const auto& [box, art] : {std::pair<const char*, const char*>{"7", "Zezezororire WQ7"},
                                   {"8", "Q7 Ignaro"},
                                   {"9", "CO2 Gustar"}}) {
        TBrennerBox b;
        b.BoxNr = box;
        b.BrennerArt = art;
        frm_main->brenner_kanal.push_back(b);
    }
    CueTableMarks marks;
    // No row is selected (-1) and the style counts as light, so neither hides the colours under
    // test. The object is not const because flame support is switched off in it later.
    CueTableLook look{table(),
                      marks,
                      -1,
                      true,
                      QColor(166, 202, 240),
                      Qt::blue,
                      2,
                      0,
                      true,
                      frm_main->brenner_kanal,
                      [](int row) { return row == 4; },
                      "deactivated",
                      "pause"};
    const QColor grid = Qt::white;
    QCOMPARE(look.cell(1, 4, grid).textColour, QColor(255, 0, 0));
    QCOMPARE(look.cell(1, 3, grid).textColour, QColor(0, 0, 0));
    QCOMPARE(look.cell(5, 2, grid).text, QString("Zezezororire WQ7"));
    // The kind of flame box decides the colour: green, grey or light grey for the boxes 7, 8 and
    // 9.
    QCOMPARE(look.cell(5, 2, grid).textColour, QColor(0, 128, 0));
    QCOMPARE(look.cell(5, 3, grid).textColour, QColor(128, 128, 128));
    QCOMPARE(look.cell(5, 4, grid).textColour, QColor(192, 192, 192));
    QVERIFY(look.cell(5, 5, grid).text.isEmpty()); // box 5 is no flame box
    look.brennerEin = false;
    QVERIFY(look.cell(5, 2, grid).text.isEmpty());
    // The window's table asks the error list: a row named there is painted as an error, and
    // stops being one when the list is emptied.
    QCOMPARE(frm_main->tbl_mainDrawCell(1, 4, grid).textColour,
             frm_main->farbeBestimmen(Qt::black, Qt::white));
    // Row number 4 makes the connection, not the text: the cue in that row is "9/4", while the
    // message speaks of "4/1".
    frm_main->ImportfehlerInTabelle(4, "4/1 - falsch", "kanal_erlaubt_loesung");
    QCOMPARE(frm_main->tbl_mainDrawCell(1, 4, grid).textColour, QColor(255, 0, 0));
    frm_main->fnFehleranzeigeLeeren();
    QCOMPARE(frm_main->tbl_mainDrawCell(1, 4, grid).textColour,
             frm_main->farbeBestimmen(Qt::black, Qt::white));
}

// A valid setting is three numbers, with blanks allowed around them. Anything else tried here
// gives the default 166, 202, 240 as a whole: with 300 in front, the valid 20 and 30 are dropped
// too.
void TestCueTableGui::selectionColourSetting() {
    QCOMPARE(AuswahlfarbeAusText("10,20,30"), QColor(10, 20, 30));
    QCOMPARE(AuswahlfarbeAusText(" 10 , 20 , 30 "), QColor(10, 20, 30));
    QCOMPARE(AuswahlfarbeAusText("300,20,30"), QColor(166, 202, 240));
    QCOMPARE(AuswahlfarbeAusText("blue"), QColor(166, 202, 240));
    QCOMPARE(AuswahlfarbeAusText(""), QColor(166, 202, 240));

    // The setting is read while the windows are built, so the old set is removed, the file written
    // and a new set created, in this order. frm_main refers to the new window from then on.
    m_windows.reset();
    m_dir->write("velmora.ini", "[Farben]\r\nauswahl=10,20,30\r\n");
    m_windows = std::make_unique<WindowSet>();
    QCOMPARE(frm_main->auswahlFarbe(), QColor(10, 20, 30));
    fillShow({"3/1"});
    frm_main->tbl_selected_row = 1;
    QCOMPARE(frm_main->tbl_mainDrawCell(2, 1, Qt::white).background, QColor(10, 20, 30));
}

// Supplies main with the QApplication the windows need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestCueTableGui)
#include "tst_cuetable_gui.moc"
