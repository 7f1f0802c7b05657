/*
 * Drives the main window's cue table with clicks, key strokes and menu commands, then compares the
 * cells, the bookkeeping and the messages with expected values. A test fills the table, opens a
 * popup or an in-cell editor on a row, runs a command and reads whole columns back. init and
 * cleanup give it a program folder and a window set of its own. A modal window blocks the command
 * that opens it, so its answer is prepared before the trigger. Cues fill rows 1 to n under the
 * caption row, and row n + 1 is a spare row for appending.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_BoxFilter.h"
#include "editing/ui/unit_SbSGenerate.h"
#include "editing/ui/unit_newign.h"
#include "editing/ui/unit_sequenz.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/cuetablegui.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace CueTableGui;

namespace {

// Finds the action by its object name, not its caption, so the tests do not depend on the
// language. The result is null when the menu has no such action, and the caller has to check it.
QAction* entry(QMenu* menu, const char* name) {
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

// Opens `pop` with a right click on the row's number, as the operator does, and closes it.
// The press itself marks the show changed; that mark is taken back, so a test sees what the
// command does.
void rowPopup(int row) {
    // Column 0 comes first in the arguments, then the row. The popup must be closed before the
    // selection is compared, and show_changed is cleared last because the press has set it.
    click(0, row, Qt::RightButton);
    closePopup(frm_main->pop);
    QCOMPARE(frm_main->tbl_selected_row, row);
    frm_main->show_changed = false;
}

// Going through the action runs the same slot as a choice in the open menu. The enabled check
// matters because QAction::trigger does nothing on a disabled action, and the test would then only
// see an unchanged table.
void trigger(QMenu* menu, const char* name) {
    QAction* action = entry(menu, name);
    QVERIFY2(action, name);
    QVERIFY(action->isEnabled());
    action->trigger();
}

// `channels` and `box_kanal` hold what a count afresh from the table gives.
void bookkeepingAgrees() {
    // The values kept up to date by the commands are copied first, since rebuildBookkeeping
    // replaces them. Any difference means that a command changed the table without adjusting the
    // counts. Sizes are compared before the elements, so the index below stays in range.
    const auto channels = frm_main->channels;
    const BoxKanalListen lists = frm_main->box_kanal;
    frm_main->rebuildBookkeeping();
    QVERIFY(frm_main->channels == channels);
    QCOMPARE(frm_main->box_kanal.size(), lists.size());
    for (int i = 0; i < lists.size(); ++i)
        QCOMPARE(frm_main->box_kanal[i], lists[i]);
}

// MsInZeit formats in the time form active at the moment of the call. A list built before
// setMinutenformAktiv switches the form would therefore not match cells written after it.
QStringList zeiten(std::initializer_list<int> ms) {
    QStringList out;
    for (int t : ms)
        out << MsInZeit(t);
    return out;
}

// A separator becomes "-", so one comparison covers the order of the entries and their grouping.
QStringList names(const QMenu* menu) {
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? "-" : a->objectName());
    return out;
}

} // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each test or data
// row. A slot ending in _data is not a test itself but supplies the rows for the slot of the same
// name.
class TestRowCommandsGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void popupEntries();
    void offsetCaption();
    void sequenceEntriesFollowTheFlag();
    void newCuesAfterTheSelectedRow();
    void newCuesWithTheDialog_data();
    void newCuesWithTheDialog();
    void appendingFromTheSpareRow();
    void deletingCuesAndSequences();
    void pauseRows();
    void toolWindows();
    void emptyingTheTable();
    void ignitionTimeEditor();
    void ignitionTimeEditorHoursForm();
    void ignitionTimeBeyond99Minutes();
    void distanceEditor();
    void pastesFromTheTable();

private:
    // The folder is declared before the windows, so that even without cleanup the windows are
    // destroyed first, while the folder still exists.
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

void TestRowCommandsGui::init() {
    // The screen size and the program folder have to be in place before the windows are built. The
    // messages are cleared last, so that shownTexts in a test lists only what the test itself
    // caused.
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_windows = std::make_unique<WindowSet>();
    setMinutenformAktiv(true);
    frm_main->resize(1200, 700);
    frm_main->show();
    activate();
    Dialogs::clearShown();
}

void TestRowCommandsGui::cleanup() {
    // Windows go before the folder they work in. The time form is global state, so it is put back
    // here for the next test even when this one failed halfway.
    m_windows.reset();
    m_dir.reset();
    setMinutenformAktiv(true);
}

void TestRowCommandsGui::popupEntries() {
    // The lists are compared in menu order, so a moved, added or missing entry fails as well as a
    // renamed one.
    QCOMPARE(names(frm_main->pop),
             (QStringList{"pop_new_ign", "pop_new_ign_offset_angeben", "pop_new_ign_offset2", "pop_del_ign",
                          "-", "pop_pause_davor", "pop_pause_danach", "-", "pop_sequenz_anlegen",
                          "pop_sequenz_loeschen", "-", "pop_BoxFilter"}));
    QCOMPARE(names(frm_main->pop_newign), (QStringList{"pop_new_ign_std", "pop_new_ign_offset"}));
    QCOMPARE(names(frm_main->pm_Seq), (QStringList{"m_genereateSeqSbS", "m_deleteAllSeq"}));
    // Every caption is the language text of its name.
    for (QMenu* menu : {frm_main->pop, frm_main->pop_newign, frm_main->pm_Seq})
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) {
                QVERIFY2(!SprachtextHolen(a->objectName()).isEmpty(), qPrintable(a->objectName()));
                QCOMPARE(a->text(), SprachtextHolen(a->objectName()));
            }

    // The platform opens them from the table.
    fillShow({"3/1", "3/2"});
    // Which popup opens depends on the cell pressed: the number of a cue gives pop, the number
    // cell of the spare row (row 3 with two cues) gives pop_newign, and the caption cell of column
    // 4 gives pm_Seq. The press on the spare row also drops the selection to -1.
    rowPopup(1);
    click(0, 3, Qt::RightButton);
    closePopup(frm_main->pop_newign);
    QCOMPARE(frm_main->tbl_selected_row, -1);
    click(4, 0, Qt::RightButton);
    closePopup(frm_main->pm_Seq);
}

void TestRowCommandsGui::offsetCaption() {
    fillShow({"3/1", "3/2"});
    const QString base = SprachtextHolen("pop_new_ign");
    // 1500 ms reads 000:01,50 in the minutes form. The offset is put into the caption when the
    // popup opens, so it has to be set before rowPopup.
    frm_main->new_cue_offset = 1500;
    rowPopup(1);
    QCOMPARE(frm_main->pop_new_ign->text(), base + "000:01,50)");
    // Built afresh each time, never extended.
    frm_main->new_cue_offset = 2000;
    rowPopup(2);
    QCOMPARE(frm_main->pop_new_ign->text(), base + "000:02,00)");
    rowPopup(2);
    QCOMPARE(frm_main->pop_new_ign->text(), base + "000:02,00)");
    // In the active time form.
    setMinutenformAktiv(false);
    fillShow({"3/1", "3/2"});
    rowPopup(1);
    QCOMPARE(frm_main->pop_new_ign->text(), base + "00:00:02,00)");
}

void TestRowCommandsGui::sequenceEntriesFollowTheFlag() {
    fillShow({"3/1", "3/2", "3/3"});
    // The flag is compared as text. Row 1 with "1" can only have its sequence deleted; row 2 with
    // a leading blank and row 3 with the flag as filled can only have one created.
    table().setCell(4, 1, "1");
    table().setCell(4, 2, " 1"); // not exactly "1"
    rowPopup(1);
    QVERIFY(!frm_main->pop_sequenz_anlegen->isEnabled());
    QVERIFY(frm_main->pop_sequenz_loeschen->isEnabled());
    rowPopup(2);
    QVERIFY(frm_main->pop_sequenz_anlegen->isEnabled());
    QVERIFY(!frm_main->pop_sequenz_loeschen->isEnabled());
    rowPopup(3);
    QVERIFY(frm_main->pop_sequenz_anlegen->isEnabled());
    QVERIFY(!frm_main->pop_sequenz_loeschen->isEnabled());
}

void TestRowCommandsGui::newCuesAfterTheSelectedRow() {
    fillShow({"3/1", "3/2", "3/3"});
    // fillShow spaces the cues one second apart from 1000 ms. The new cue lands at 1000 + 500 =
    // 1500 ms, between the first two, with an empty channel cell, and the numbers in column 0 are
    // written anew for the rows below it.
    frm_main->new_cue_offset = 500;
    rowPopup(1);
    trigger(frm_main->pop, "pop_new_ign");
    QCOMPARE(column(2), zeiten({1000, 1500, 2000, 3000}));
    QCOMPARE(column(1), (QStringList{"3/1", "", "3/2", "3/3"}));
    QCOMPARE(column(0), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(frm_main->tbl_selected_row, -1);
    QVERIFY(frm_main->show_changed);
    bookkeepingAgrees();
}

void TestRowCommandsGui::newCuesWithTheDialog_data() {
    // QtTest calls this before init, so zeiten formats in the form that the previous cleanup left.
    // That is one reason why cleanup restores the minutes form.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("times");

    // Asking for the offset alone inserts one cue whatever count the dialog last had.
    QTest::newRow("offset asked, OK") << "pop_new_ign_offset_angeben"
                                      << "5,00" << true << zeiten({1000, 2000, 6000});
    QTest::newRow("offset asked, Cancel") << "pop_new_ign_offset_angeben"
                                          << "5,00" << false << zeiten({1000, 2000});
    // Three cues 5 seconds apart after the selected row.
    QTest::newRow("several, OK") << "pop_new_ign_offset2"
                                 << "5,00" << true << zeiten({1000, 2000, 6000, 11000, 16000});
    QTest::newRow("several, typed without comma") << "pop_new_ign_offset2"
                                                  << "2" << true << zeiten({1000, 2000, 3000, 5000, 7000});
    QTest::newRow("several, Cancel") << "pop_new_ign_offset2"
                                     << "5,00" << false << zeiten({1000, 2000});
}

void TestRowCommandsGui::newCuesWithTheDialog() {
    QFETCH(QString, entry);
    QFETCH(QString, offset);
    QFETCH(bool, ok);
    QFETCH(QStringList, times);
    fillShow({"3/1", "3/2"});
    // A leftover count of 7 shows that the entry asking only for the offset does not use it: 1000
    // + 5000 gives the single cue at 6000 ms. The other entry takes the count 3 from the dialog.
    frm_main->cue_count = 7;
    rowPopup(1);

    // Starts as true, the opposite of what the offset-only entry has to report, so that case
    // passes only if the answering code really looked at the dialog.
    bool countShown = true;
    answerNewCues(offset, "3", ok, &countShown);
    trigger(frm_main->pop, qPrintable(entry));
    QCOMPARE(countShown, entry != "pop_new_ign_offset_angeben");
    // The count fields must be back for the next use of the shared dialog. isHidden is used
    // because isVisible would be false for any child of the closed dialog, while isHidden tells
    // whether the field itself was hidden.
    QVERIFY(!frm_newign->spin_cuecount->isHidden());
    QVERIFY(!frm_newign->edit_cuecount->isHidden());
    QVERIFY(!frm_newign->lbl_count->isHidden());
    QCOMPARE(column(2), times);
    // rowPopup has cleared the mark, so it can only have come from the command: set after OK,
    // still clear after Cancel.
    QCOMPARE(frm_main->show_changed, ok);
    bookkeepingAgrees();
}

void TestRowCommandsGui::appendingFromTheSpareRow() {
    fillShow({"3/1", "3/2"});
    // Appending counts from the last cue: 2000 + 250 = 2250 ms. The dialog then adds two cues at
    // 300 ms steps, 2550 and 2850, and the spare row moves down to row 6.
    frm_main->new_cue_offset = 250;
    click(0, 3, Qt::RightButton);
    closePopup(frm_main->pop_newign);
    trigger(frm_main->pop_newign, "pop_new_ign_std");
    QCOMPARE(column(2), zeiten({1000, 2000, 2250}));

    answerNewCues("0,3", "2", true);
    trigger(frm_main->pop_newign, "pop_new_ign_offset");
    QCOMPARE(column(2), zeiten({1000, 2000, 2250, 2550, 2850}));
    QCOMPARE(table().cell(0, 6), SprachtextHolen("tblcaption_row0"));
    activate();

    answerNewCues("0,3", "2", false);
    trigger(frm_main->pop_newign, "pop_new_ign_offset");
    // Seven rows are the caption row, five cues and the spare row, so the cancelled dialog has
    // added nothing.
    QCOMPARE(table().rowCount(), 7);
    // Closed by its title bar: nothing either.
    whenModal([](QDialog* d) { d->close(); });
    trigger(frm_main->pop_newign, "pop_new_ign_offset");
    QCOMPARE(table().rowCount(), 7);
    bookkeepingAgrees();

    // In the hours form the offset is read as an hours-form distance.
    setMinutenformAktiv(false);
    activate();
    // One second after the last cue at 2850 ms gives 3850 ms. MsInZeit in the check formats in the
    // hours form as well, since the switch comes before it.
    answerNewCues("00:00:01,00", "1", true);
    trigger(frm_main->pop_newign, "pop_new_ign_offset");
    QCOMPARE(column(2).last(), MsInZeit(3850));
}

void TestRowCommandsGui::deletingCuesAndSequences() {
    QStringList boxKanal;
    for (int i = 1; i <= 10; ++i)
        boxKanal << "3/" + QString::number(i);
    fillShow(boxKanal);
    // A flag ties a row to the one below it, so flags in rows 4, 5 and 6 make a sequence of four
    // cues with row 7 as its unflagged end. The question therefore ends in "4", and c4 to c7
    // disappear.
    for (int r : {4, 5, 6})
        table().setCell(4, r, "1");

    // The sequence around row 5: rows 4 to 7.
    rowPopup(5);
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    trigger(frm_main->pop, "pop_sequenz_loeschen");
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("sequenz_loeschen_frage") + "4"});
    QCOMPARE(column(8), (QStringList{"c1", "c2", "c3", "c8", "c9", "c10"}));
    QCOMPARE(column(0), (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(frm_main->tbl_selected_row, -1);
    QVERIFY(frm_main->show_changed);
    // The channel count of 3/5 went with its cue. The label must follow as well: ten cues less
    // four leave "CH: 6".
    QCOMPARE(frm_main->channels[3][5], 0);
    bookkeepingAgrees();
    QVERIFY(frm_main->lbVerwendeteBoxen->text().contains("CH: 6"));

    // One cue.
    rowPopup(2);
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    trigger(frm_main->pop, "pop_del_ign");
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_deleteignition")});
    QCOMPARE(column(8), (QStringList{"c1", "c3", "c8", "c9", "c10"}));
    QCOMPARE(frm_main->tbl_selected_row, -1);
    QVERIFY(frm_main->show_changed);
    bookkeepingAgrees();

    // No keeps the cue and leaves nothing selected.
    rowPopup(2);
    trigger(frm_main->pop, "pop_del_ign");
    QCOMPARE(table().rowCount(), 7);
    QCOMPARE(frm_main->tbl_selected_row, -1);

    // Every sequence flag, from the sequence column's caption.
    table().setCell(4, 1, "1");
    // One flag is set and another cell emptied, so the check for five times "0" shows that the
    // command writes every cue row, not just the flagged ones.
    table().setCell(4, 3, QString());
    frm_main->show_changed = false;
    click(4, 0, Qt::RightButton);
    closePopup(frm_main->pm_Seq);
    trigger(frm_main->pm_Seq, "m_deleteAllSeq");
    QCOMPARE(column(4), QStringList(5, "0"));
    QVERIFY(frm_main->show_changed);
}

void TestRowCommandsGui::pauseRows() {
    fillShow({"3/1", "3/2", "3/3"});
    // The pause goes in 400 ms after the selected cue, 2000 + 400 = 2400 ms, as a row with channel
    // 1/82.
    rowPopup(2);
    trigger(frm_main->pop, "pop_pause_danach");
    QCOMPARE(column(1), (QStringList{"3/1", "3/2", "1/82", "3/3"}));
    QCOMPARE(column(2), zeiten({1000, 2000, 2400, 3000}));
    bookkeepingAgrees();

    // Before the cue the same 400 ms are subtracted: 1000 - 400 = 600 ms, which makes the pause
    // the new first row and moves the others down by one.
    rowPopup(1);
    trigger(frm_main->pop, "pop_pause_davor");
    QCOMPARE(column(1), (QStringList{"1/82", "3/1", "3/2", "1/82", "3/3"}));
    QCOMPARE(column(2), zeiten({600, 1000, 2000, 2400, 3000}));
    QCOMPARE(column(0), (QStringList{"1", "2", "3", "4", "5"}));
    bookkeepingAgrees();

    // After the last cue there is no room: the message, nothing inserted.
    rowPopup(5);
    trigger(frm_main->pop, "pop_pause_danach");
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("pause_abstand_zu_gering")});
    QCOMPARE(table().rowCount(), 7);
}

void TestRowCommandsGui::toolWindows() {
    fillShow({"3/1", "3/2"});
    rowPopup(1);
    // Set only when the modal window that opened is the sequence generator. It is then rejected,
    // which must leave table and bookkeeping in agreement.
    bool generator = false;
    whenModal([&generator](QDialog* d) {
        generator = d == frm_sequenz;
        d->reject();
    });
    trigger(frm_main->pop, "pop_sequenz_anlegen");
    QVERIFY(generator);
    bookkeepingAgrees();
    activate();

    // These two windows are not modal, so trigger returns while they are open. They can be checked
    // and closed here without a prepared answer.
    trigger(frm_main->pop, "pop_BoxFilter");
    QVERIFY(frm_BoxFilter->isVisible());
    QVERIFY(!frm_BoxFilter->isModal());
    frm_BoxFilter->close();
    trigger(frm_main->pm_Seq, "m_genereateSeqSbS");
    QVERIFY(frm_SbSGenerate->isVisible());
    QVERIFY(!frm_SbSGenerate->isModal());
    frm_SbSGenerate->close();
}

void TestRowCommandsGui::emptyingTheTable() {
    fillShow({"3/1", "3/2", "4/7"});
    frm_main->edit_showname->setText("Finale");
    // Two rows remain, the caption row and an empty spare row that carries its caption. The
    // channels used before, 3/1 and 4/7, must be back at 0, and the show name returns to its
    // default.
    frm_main->clear_tbl_main();
    QCOMPARE(table().rowCount(), 2);
    QCOMPARE(table().row(1),
             (QStringList{SprachtextHolen("tblcaption_row0"), "", "", "", "", "", "", "", ""}));
    QCOMPARE(frm_main->channels[3][1], 0);
    QCOMPARE(frm_main->channels[4][7], 0);
    QCOMPARE(frm_main->edit_showname->text(), QString("new_show"));
}

void TestRowCommandsGui::ignitionTimeEditor() {
    fillShow({"3/1", "3/2", "3/3"});
    QLineEdit* editor = frm_main->edit_igntime;

    // Only digits, ":" and "," can be typed; a later time sorts the cue to its place.
    click(2, 1);
    click(2, 1);
    QVERIFY(editor->isVisible());
    QTest::keyClicks(editor, "1a:0.5,5x,");
    QCOMPARE(editor->text(), QString("1:05,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(column(2), (QStringList{"000:02,00", "000:03,00", "001:05,50"}));
    QCOMPARE(column(8), (QStringList{"c2", "c3", "c1"}));
    QCOMPARE(column(0), (QStringList{"1", "2", "3"}));
    // Column 3 holds the distance to the next cue: 65500 - 3000 = 62500 ms for c3, which now
    // stands before the moved cue.
    QCOMPARE(table().cell(3, 2), QString("    62,50"));
    QCOMPARE(frm_main->letzteZuendung, QString("001:05,50"));
    // The cue keeps its selection in its new row.
    QCOMPARE(frm_main->tbl_selected_row, 3);
    QCOMPARE(frm_main->last_x, 2);
    QCOMPARE(frm_main->last_y, 3);
    QVERIFY(frm_main->show_changed);

    // A text that is no time puts the old one back, in the cell and in the editor.
    for (const QString& typo : {QString(), QString("1::05"), QString("abc")}) {
        // The click on another cell first moves the selection away, so that the next two clicks
        // again select and then open the editor.
        click(8, 3);
        click(2, 1);
        click(2, 1);
        QVERIFY(editor->isVisible());
        editor->setText(typo); // as a paste would, past the key filter
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(table().cell(2, 1), QString("000:02,00"));
        QCOMPARE(editor->text(), QString("000:02,00"));
        QCOMPARE(column(8), (QStringList{"c2", "c3", "c1"}));
    }
    QCOMPARE(frm_main->letzteZuendung, QString("001:05,50"));
    QVERIFY(Dialogs::shown().empty());
}

void TestRowCommandsGui::ignitionTimeEditorHoursForm() {
    setMinutenformAktiv(false);
    fillShow({"3/1", "3/2"});
    click(2, 1);
    click(2, 1);
    // One hour two minutes is kept as 062 minutes in letzteZuendung, which stays in the minutes
    // form while the cells show the hours form.
    QTest::keyClicks(frm_main->edit_igntime, "1:02:03,45");
    // Leaving by a click elsewhere commits too.
    click(8, 2);
    QCOMPARE(column(2), (QStringList{"00:00:02,00", "01:02:03,45"}));
    QCOMPARE(frm_main->letzteZuendung, QString("062:03,45"));
}

void TestRowCommandsGui::ignitionTimeBeyond99Minutes() {
    fillShow({"3/1", "3/2"});
    // The cell is written directly, so recalcDistance has to bring the distances into line before
    // the editor is used.
    table().setCell(2, 2, "098:00,00");
    frm_main->recalcDistance();
    click(2, 1);
    click(2, 1);
    QTest::keyClicks(frm_main->edit_igntime, "2:00");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTest::keyClick(frm_main->edit_igntime, Qt::Key_Return);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_igntime_to_long_error")});
    QCOMPARE(column(2), (QStringList{"098:00,00", "099:00,00"}));
    QCOMPARE(column(8), (QStringList{"c2", "c1"}));
}

void TestRowCommandsGui::distanceEditor() {
    fillShow({"3/1", "3/2", "3/3", "3/4"});
    QLineEdit* editor = frm_main->edit_igndist;
    click(3, 2);
    click(3, 2);
    QVERIFY(editor->isVisible());
    // Two decimals at most, no letters.
    QTest::keyClicks(editor, "5x,123");
    QCOMPARE(editor->text(), QString("5,12"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!editor->isVisible());
    QCOMPARE(column(2), zeiten({1000, 2000, 7120, 8120}));
    QCOMPARE(column(3), (QStringList{"      1,00", "      5,12", "      1,00", "      0,00"}));
    QCOMPARE(frm_main->letzterAbstand, QString("      5,12"));

    // Next to a pause the spacing holds.
    table().setCell(1, 3, "1/82");
    table().setCell(5, 3, "2");
    click(3, 2);
    click(3, 2);
    QTest::keyClicks(editor, "0,3");
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("abstand_bei_pause_zu_gering")});
    QCOMPARE(column(2), zeiten({1000, 2000, 7120, 8120}));
}

void TestRowCommandsGui::pastesFromTheTable() {
    fillShow({"3/1", "3/2", "3/3", "3/4"});
    // These two fields hold the last time and the last distance entered; a right click in column 2
    // or 3 puts them into the row. Here c1 gets 3500 ms and is sorted between c3 and c4, with the
    // selection following it to row 3.
    frm_main->letzteZuendung = "000:03,50";
    frm_main->letzterAbstand = "      0,50";

    click(2, 1, Qt::RightButton);
    QCOMPARE(column(8), (QStringList{"c2", "c3", "c1", "c4"}));
    QCOMPARE(column(2), zeiten({2000, 3000, 3500, 4000}));
    QCOMPARE(frm_main->tbl_selected_row, 3);
    QCOMPARE(frm_main->last_x, 2);

    // The first distance shrinks from 1000 to 500 ms, so all later cues move forward by 500 ms.
    click(3, 1, Qt::RightButton);
    QCOMPARE(column(2), zeiten({2000, 2500, 3000, 3500}));

    // A longer distance that takes the show beyond 99 minutes is refused with the largest
    // that fits, and the press ends there.
    table().setCell(2, 4, "098:00,00");
    frm_main->recalcDistance();
    // 99 minutes are 5940000 ms and the last cue stands at 5880000 ms, so 60000 ms are free. With
    // the present 500 ms the largest distance that fits is 60500 ms. last_x is set to 0
    // beforehand, so its staying 0 shows that the press went no further.
    frm_main->letzterAbstand = "  999,00";
    frm_main->last_x = 0;
    click(3, 1, Qt::RightButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_igndist_to_long_error") + " " +
                                                MsInAbstand(5940000 - 5880000 + 500)});
    QCOMPARE(column(2), (QStringList{MsInZeit(2000), MsInZeit(2500), MsInZeit(3000), "098:00,00"}));
    QCOMPARE(frm_main->last_x, 0);
}

// Supplies main with a QApplication, which widgets need. The moc include has to follow because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRowCommandsGui)
#include "tst_rowcommands_gui.moc"
