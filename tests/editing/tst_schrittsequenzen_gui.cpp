/*
 * Drives the step-by-step window and the box filter window through real clicks and keys, against
 * the main window's cue table. Each test fills the table, opens a window by triggering the main
 * window's action and then reads both the window's fields and the table. The marking in the step
 * window runs on a timer after opening or editing, so its results have to be waited for. The
 * window pointers are global and used between start and stop of the program windows, which frame
 * each test.
 */
#include "app/settingsfile.h"
#include "app/ui/windowset.h"
#include "editing/ui/unit_BoxFilter.h"
#include "editing/ui/unit_SbSGenerate.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "support/cuetablegui.h"
#include "support/programwindows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace CueTableGui;

namespace {

// Cues on box 1 at the given times (ms).
void showAt(const QList<int>& ms) {
    QStringList bk;
    for (int i = 0; i < ms.size(); ++i)
        bk << "1/" + QString::number(i + 1);
    fillShow(bk);
    for (int i = 0; i < ms.size(); ++i)
        table().setCell(ShowTableDocument::colZeit, i + 1, MsInZeit(ms[i]));
    // The times were written straight into the cells, so the distances between the cues have to be
    // computed again.
    frm_main->recalcDistance();
}

// The window takes its step from the settings file when it opens, so the value is stored before
// the action is triggered. A failed check in here leaves just this helper; the calling test goes
// on.
void openStepByStep(const QString& stored) {
    IniFile(settingsFilePath()).writeString("SbS", "time", stored);
    frm_main->m_genereateSeqSbS->trigger();
    QVERIFY(frm_SbSGenerate->isVisible());
    QApplication::setActiveWindow(frm_SbSGenerate);
}

void doubleClickLine(int line) {
    QTableWidget* grid = frm_BoxFilter->tbl_Lines;
    // The cell's rectangle is in viewport coordinates, so the clicks go to the viewport and not to
    // the table widget itself. The line must lie in the visible part of the grid.
    const QRect cell = grid->visualRect(grid->model()->index(line, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestSchrittsequenzenGui : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so each begins with newly started windows. The
    // start has to come first, as the lines after it use the main window.
    void init() {
        m_program.start();
        setMinutenformAktiv(true);
        frm_main->resize(1200, 700);
        frm_main->show();
        activate();
    }
    // Qt Test also calls this after a failed test, so the windows are stopped in that case too.
    void cleanup() {
        m_program.stop();
    }

    void okWritesTheMarks();
    void cancelAndFocusLossChangeNothing();
    void stepFieldKeysAndLimits();
    void boxFilterKeysAndMarks();
    void doubleClickSelectsTheCue_data();
    void doubleClickSelectsTheCue();

private:
    ProgramWindows m_program;
};

void TestSchrittsequenzenGui::okWritesTheMarks() {
    showAt({0, 400, 800, 2000, 2300});
    openStepByStep("0,5");
    // Directly after opening the timer has not fired yet: OK is disabled and the count is empty.
    // The waiting comparison below lets the event loop run until the marking is done.
    QVERIFY(!frm_SbSGenerate->btn_OK->isEnabled());
    QVERIFY(frm_SbSGenerate->lbl_NumSeq->text().isEmpty());
    QTRY_COMPARE(frm_SbSGenerate->lbl_NumSeq->text(), QString("2"));
    QCOMPARE(frm_SbSGenerate->lbl_NumOver->text(), QString("1"));
    QVERIFY(frm_SbSGenerate->lbl_NumSeqText->isVisible());
    QCOMPARE(column(4), QStringList({"0", "0", "0", "0", "0"})); // nothing before OK
    QTest::mouseClick(frm_SbSGenerate->btn_OK, Qt::LeftButton);
    QVERIFY(!frm_SbSGenerate->isVisible());
    // Gaps of 400, 400, 1200 and 300 ms against a step of 500 ms put the single "0" at cue 3.
    QCOMPARE(column(4), QStringList({"1", "1", "0", "1", "1"}));
    QVERIFY(frm_main->show_changed);
    QCOMPARE(IniFile(settingsFilePath()).readString("SbS", "time", "?"), QString("0,5"));
}

void TestSchrittsequenzenGui::cancelAndFocusLossChangeNothing() {
    showAt({0, 400, 800});
    openStepByStep("1");
    QTRY_VERIFY(frm_SbSGenerate->btn_OK->isEnabled());
    QTest::mouseClick(frm_SbSGenerate->btn_Cancel, Qt::LeftButton);
    QVERIFY(!frm_SbSGenerate->isVisible());

    openStepByStep("1");
    // Waits until a finished result exists, so that losing the focus really has marks to throw
    // away.
    QTRY_VERIFY(frm_SbSGenerate->btn_OK->isEnabled());
    activate(); // the main window takes the focus
    QTRY_VERIFY(!frm_SbSGenerate->isVisible());
    QCOMPARE(column(4), QStringList({"0", "0", "0"}));
    QVERIFY(!frm_main->show_changed);
}

void TestSchrittsequenzenGui::stepFieldKeysAndLimits() {
    showAt({0, 400});
    openStepByStep("60");
    QLineEdit* step = frm_SbSGenerate->txt_TimeStep;
    QVERIFY(frm_SbSGenerate->t_recalc->isActive()); // 60 s exactly starts the marking
    step->setFocus();
    // Puts the caret behind the text without selecting it; with a selection, the typed digit would
    // replace 60 instead of making 607.
    step->end(false);
    QTest::keyClick(step, Qt::Key_7);
    QCOMPARE(step->text(), QString("60"));
    step->setText("");
    QVERIFY(!frm_SbSGenerate->t_recalc->isActive());
    QTest::keyClick(step, Qt::Key_0);
    QCOMPARE(step->text(), QString("0,01"));
    step->setText("1");
    step->end(false);
    // Typed behind "1": the point becomes a comma, 5 is taken, and the second point and the letter
    // are dropped.
    QTest::keyClicks(step, ".5.a");
    QCOMPARE(step->text(), QString("1,5"));
    QCOMPARE(frm_SbSGenerate->seqTime, 1500);
    // Setting the text directly passes by the key filter, so the reaction to a changed text has to
    // cope with a non-number itself and stop the timer.
    step->setText("x");
    QCOMPARE(frm_SbSGenerate->seqTime, 0);
    QVERIFY(!frm_SbSGenerate->t_recalc->isActive());
    QVERIFY(!frm_SbSGenerate->btn_OK->isEnabled());
    frm_SbSGenerate->close();
}

void TestSchrittsequenzenGui::boxFilterKeysAndMarks() {
    fillShow({"12/1", "7/3", "100/1", "7/9", "7/11", "7/12"});
    const int times[] = {0, 1000, 1500, 2000, 2005, 2010};
    for (int r = 1; r <= 6; ++r)
        table().setCell(ShowTableDocument::colZeit, r, MsInZeit(times[r - 1]));
    frm_main->tbl_box.setRowCount(110);
    frm_main->tbl_box.setCell(3, 8, "70");
    // Row 2 holds 7/3, and the filter opens with the box of the selected row.
    click(1, 2);
    frm_main->pop_BoxFilter->trigger();
    QVERIFY(frm_BoxFilter->isVisible());
    QCOMPARE(frm_BoxFilter->cb_Box->currentText(), QString("Box 007"));
    QTableWidget* grid = frm_BoxFilter->tbl_Lines;
    QCOMPARE(grid->rowCount(), 4);
    // The first column carries the cue's row in the whole table, not its position in the filtered
    // list.
    QCOMPARE(grid->item(0, 0)->text(), QString("2"));
    QCOMPARE(grid->item(3, 4)->text(), QString("c6"));
    // 7/11 follows 7/9 within 10 ms in the next group of ten, 7/12 follows a marked line.
    QCOMPARE(grid->item(2, 5)->text(), QString("!"));
    QCOMPARE(grid->item(3, 5)->text(), QString("!"));
    QVERIFY(grid->item(1, 5)->text().isEmpty());
    // The marks are present in the items although their column is hidden, so they are read from
    // the items here.
    QVERIFY(grid->isColumnHidden(5));

    QTest::mouseClick(frm_BoxFilter->cb_Box, Qt::LeftButton);
    QTRY_VERIFY(frm_BoxFilter->cb_Box->view()->isVisible());
    // Each box appears once, ordered by its padded number and not by its place in the show, where
    // box 12 comes first.
    QCOMPARE(items(frm_BoxFilter->cb_Box), QStringList({"Box 007", "Box 012", "Box 100"}));
    QTest::keyClick(frm_BoxFilter->cb_Box->view(), Qt::Key_Down);
    QTest::keyClick(frm_BoxFilter->cb_Box->view(), Qt::Key_Return);
    QCOMPARE(frm_BoxFilter->cb_Box->currentText(), QString("Box 012"));
    QCOMPARE(grid->rowCount(), 1);
    QCOMPARE(grid->item(0, 1)->text(), QString("12/1"));
    frm_BoxFilter->close();
}

void TestSchrittsequenzenGui::doubleClickSelectsTheCue_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("top");
    // Row 5 is reached with the table still at its top, while row 20 needs the table to scroll.
    QTest::newRow("row 5") << 5 << 1;
    QTest::newRow("row 20") << 20 << 13;
}

void TestSchrittsequenzenGui::doubleClickSelectsTheCue() {
    QFETCH(int, row);
    QFETCH(int, top);
    QStringList bk;
    for (int i = 1; i <= 60; ++i)
        bk << (i % 2 ? "3/" : "4/") + QString::number(i);
    bk[19] = "3/20";
    fillShow(bk);
    click(1, 1);
    frm_main->pop_BoxFilter->trigger();
    QCOMPARE(frm_BoxFilter->cb_Box->currentText(), QString("Box 003"));
    // The box's cues stand in every second row, and in row 20.
    doubleClickLine(row == 20 ? 10 : (row - 1) / 2);
    QCOMPARE(frm_main->tbl_selected_row, row);
    QCOMPARE(frm_main->eVon->text(), QString::number(row));
    QCOMPARE(view()->topRow(), top);
    // Jumping to a cue leaves the filter window open, so it has to be closed here.
    QVERIFY(frm_BoxFilter->isVisible());
    frm_BoxFilter->close();
}

QTEST_MAIN(TestSchrittsequenzenGui)
#include "tst_schrittsequenzen_gui.moc"
