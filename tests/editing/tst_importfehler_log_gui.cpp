/*
 * Checks the import error log: entries made through frm_main land in the log's list, which the
 * grid shows, and a double click on an entry selects its cue row in the main table. In the list,
 * row 0 holds the captions and the last row stays empty, with the entries between them; the grid's
 * model leaves out the captions, so its rows count one lower. Each test creates its own folder and
 * then its windows as locals, so the windows are destroyed before the folder.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "editing/ui/unit_importfehler_log.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "support/tempprogramfolder.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

// A show of `n` cues on box 1, one second apart, opened as the file menu opens it.
void openShow(const TempProgramFolder& dir, int n) {
    // One tab-separated line per cue: cue 7 is on 1/7 at 000:07,00 with caption c7. The first arg
    // fills both places marked %1, the second pads the seconds to two digits.
    QByteArray text = "Liste\r\n";
    for (int i = 1; i <= n; ++i)
        text += QString("1/%1\t000:%2,00\t0\t0\t\t    0,00\tc%1\t\r\n")
                    .arg(i)
                    .arg(i, 2, 10, QChar('0'))
                    .toLatin1();
    dir.write("Liste.vlm3", text);
    // A failure here is recorded but returns only from this helper; the calling test carries on.
    QVERIFY(frm_main->open_show_vlm3(dir.file("Liste.vlm3")));
}

void doubleClickEntry(int entryRow) {
    QTableView* grid = frmImportfehlerLog->sgFehleranzeige;
    // entryRow counts as the list does, with the captions as row 0, hence the minus 1 for the
    // view.
    const QRect cell = grid->visualRect(grid->model()->index(entryRow - 1, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class TestImportfehlerLog : public QObject {
    Q_OBJECT
private slots:
    void init() { Screen::setPrimarySize({1920, 1080}); }
    void entriesAndTheirColumns();
    void emptiedList();
    void doubleClickSelectsTheRow();
    void doubleClickOnAnUnknownRowSelectsNothing_data();
    void doubleClickOnAnUnknownRowSelectsNothing();
    void spreadsheetKeysTakeTheTableRow();
    void spacingCheck();
    void windowLayout();
};

void TestImportfehlerLog::entriesAndTheirColumns() {
    TempProgramFolder dir;
    WindowSet windows;
    // Created before the first entry, so that it sees the model signal every insertion; an
    // inconsistency counts as a test failure.
    QAbstractItemModelTester tester(frmImportfehlerLog->sgFehleranzeige->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    frm_main->fehlerCount = 0;
    // The remembered source line goes into column 4 with its tabs turned into " | ". It is cleared
    // after the first entry, so the other two have that cell empty.
    frm_main->zeileMerken = "3/1\t000:01,00\tx\t";
    // The remedy may be a text key, which is looked up. Row -1 is displayed as "1-".
    frm_main->ImportfehlerInTabelle(-1, "abc", "import_fehler_igntime_loesung");
    frm_main->zeileMerken.clear();
    // Here the row comes as text and the remedy is already translated; both are taken over
    // unchanged.
    frm_main->ImportfehlerInTabelle("7", "3/1 - " + SprachtextHolen("kanal_erlaubt_fehler"),
                                    SprachtextHolen("kanal_erlaubt_loesung"));
    frm_main->ImportfehlerInTabelle(2, "text", "kein_schluessel");
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    QCOMPARE(frm_main->fehlerCount, 3);
    // Captions, three entries and the empty last row.
    QCOMPARE(l.rowCount(), 5);
    QCOMPARE(l.row(1), QStringList({"1", "1-", "abc", SprachtextHolen("import_fehler_igntime_loesung"),
                                    "3/1 | 000:01,00 | x | ", ""}));
    QCOMPARE(l.row(2), QStringList({"2", "7", "3/1 - " + SprachtextHolen("kanal_erlaubt_fehler"),
                                    SprachtextHolen("kanal_erlaubt_loesung"), "", ""}));
    // A remedy that is no key is shown as it stands.
    QCOMPARE(l.cell(3, 3), QString("kein_schluessel"));
    QCOMPARE(l.row(4), QStringList(6));
    QCOMPARE(frmImportfehlerLog->sgFehleranzeige->model()->rowCount(), 4);
    QCOMPARE(frmImportfehlerLog->sgFehleranzeige->model()->headerData(2, Qt::Horizontal).toString(),
             SprachtextHolen("importfehler_COL2"));
}

void TestImportfehlerLog::emptiedList() {
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->ImportfehlerInTabelle(1, "a", "b");
    frm_main->ImportfehlerInTabelle(2, "a", "b");
    frm_main->fnFehleranzeigeLeeren();
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    // Only the captions and the empty row are left after clearing.
    QCOMPARE(l.rowCount(), 2);
    QCOMPARE(l.row(1), QStringList(6));
    QCOMPARE(l.cell(2, 0), SprachtextHolen("importfehler_COL2"));

    // Also leaves two rows, but this time row 1 carries the no-errors texts instead of being
    // blank.
    frmImportfehlerLog->listeLeeren();
    QCOMPARE(l.rowCount(), 2);
    QCOMPARE(l.cell(2, 1), SprachtextHolen("no_errors_found"));
    QCOMPARE(l.cell(3, 1), SprachtextHolen("no_error_solution"));
    // The next entry takes the place of the no-errors row.
    frm_main->ImportfehlerInTabelle(4, "neu", "x");
    QCOMPARE(l.rowCount(), 3);
    // The numbering starts over at 1, although two entries had been made before the list was
    // emptied.
    QCOMPARE(l.cell(0, 1), QString("1"));
    QCOMPARE(l.cell(2, 1), QString("neu"));
}

void TestImportfehlerLog::doubleClickSelectsTheRow() {
    TempProgramFolder dir;
    WindowSet windows;
    // Too low to show 37 cue rows at once, so the target row begins out of sight.
    frm_main->resize(800, 300);
    frm_main->show();
    openShow(dir, 40);
    frm_main->ImportfehlerInTabelle(37, "late", "x");
    frmImportfehlerLog->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmImportfehlerLog));
    doubleClickEntry(1);
    QCOMPARE(frm_main->tbl_selected_row, 37);
    QCOMPARE(frm_main->tbl_main->currentIndex().row(), 37);
    // Selecting is not enough: the row must also have been scrolled into the visible area.
    QVERIFY(frm_main->tbl_main->viewport()->rect().intersects(
        frm_main->tbl_main->visualRect(frm_main->tbl_main->model()->index(37, 1))));
    QVERIFY(!frmImportfehlerLog->isVisible());
}

void TestImportfehlerLog::doubleClickOnAnUnknownRowSelectsNothing_data() {
    QTest::addColumn<int>("zeile");
    // The show has three cues. The first three cases have a row number that matches no cue; the
    // last has a valid one, but the click lands on the empty row below the entry.
    QTest::addColumn<int>("entryRow");
    QTest::newRow("no row") << -1 << 1;
    QTest::newRow("beyond the show") << 9 << 1;
    QTest::newRow("row 0") << 0 << 1;
    QTest::newRow("the empty last row") << 2 << 2;
}

void TestImportfehlerLog::doubleClickOnAnUnknownRowSelectsNothing() {
    QFETCH(int, zeile);
    QFETCH(int, entryRow);
    TempProgramFolder dir;
    WindowSet windows;
    openShow(dir, 3);
    // A value no row has, so an unwanted selection would show up.
    frm_main->tbl_selected_row = -1;
    frm_main->ImportfehlerInTabelle(zeile, "x", "y");
    frmImportfehlerLog->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmImportfehlerLog));
    doubleClickEntry(entryRow);
    QCOMPARE(frm_main->tbl_selected_row, -1);
    QVERIFY(frmImportfehlerLog->isVisible());
    // The caption row selects nothing either.
    frmImportfehlerLog->sgFehleranzeigeMouseDown(1, 0);
    // The double-click handler takes no cell; it works on the one given to the mouse-down handler
    // just before.
    frmImportfehlerLog->sgFehleranzeigeDblClick();
    QCOMPARE(frm_main->tbl_selected_row, -1);
}

void TestImportfehlerLog::spreadsheetKeysTakeTheTableRow() {
    TempProgramFolder dir;
    WindowSet windows;
    openShow(dir, 5);
    frm_main->ImportfehlerInTabelle(12, "Zeile 12", "x");
    frm_main->ImportfehlerInTabelle(13, "Zeile 13", "x");
    ImportfehlerListe& l = frmImportfehlerLog->liste;
    // Column 5 holds a key of box/channel and time. This one matches cue 4, so the entry's row
    // changes from 12 to 4; the key below fits no cue, so 13 stays.
    l.setCell(5, 1, "1/4_000:04,00");
    l.setCell(5, 2, "9/9_000:01,00");
    frmImportfehlerLog->UpdateErrorLines();
    QCOMPARE(l.cell(1, 1), QString("4"));
    QCOMPARE(l.cell(1, 2), QString("13"));
}

void TestImportfehlerLog::spacingCheck() {
    TempProgramFolder dir;
    WindowSet windows;
    openShow(dir, 4);
    frm_main->ImportfehlerInTabelle(1, "old", "x");
    frmImportfehlerLog->bLiquidBrenner_AbstandClick();
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    // The check empties the list first: "old" is gone and the no-errors row stands in its place.
    QCOMPARE(l.rowCount(), 2);
    QCOMPARE(l.cell(2, 1), SprachtextHolen("no_errors_found"));

    // Replaces the check with one that answers a partner row and a distance. A row answered with
    // itself has no conflict; only row 3 reports one, with row 4.
    frmImportfehlerLog->CheckValidity = [](int row) {
        return std::pair<int, double>(row == 3 ? 4 : row, 1250.0);
    };
    frmImportfehlerLog->bLiquidBrenner_AbstandClick();
    QCOMPARE(l.rowCount(), 3);
    QCOMPARE(l.cell(1, 1), QString("3"));
    QCOMPARE(l.cell(2, 1), "Box 1: " + SprachtextHolen("brenner_liquid_abstand_problem_1") + "4" +
                               SprachtextHolen("brenner_liquid_abstand_problem_2"));
    // The distance of 1250.0 is printed without decimals.
    QCOMPARE(l.cell(3, 1), SprachtextHolen("brenner_liquid_abstand_loesung") + "1250msec.");
}

void TestImportfehlerLog::windowLayout() {
    TempProgramFolder dir;
    WindowSet windows;
    frmImportfehlerLog->show();
    QVERIFY(QTest::qWaitForWindowExposed(frmImportfehlerLog));
    QTableView* grid = frmImportfehlerLog->sgFehleranzeige;
    QCOMPARE(grid->objectName(), QString("sgFehleranzeige"));
    QCOMPARE(grid->size(), QSize(1270, 300));
    QCOMPARE(grid->columnWidth(0), 25);
    QCOMPARE(grid->columnWidth(3), 350);
    QCOMPARE(grid->columnWidth(4), 315);
    // This column holds the keys that UpdateErrorLines matches, which are not meant for the
    // reader.
    QVERIFY(grid->isColumnHidden(5));
    QCOMPARE(frmImportfehlerLog->windowTitle(), SprachtextHolen("importfehler_titel"));
    QCOMPARE(frmImportfehlerLog->bSchließen->text(), SprachtextHolen("bSchließen"));
    // Two language texts joined by a line break give the button two lines.
    QCOMPARE(frmImportfehlerLog->bLiquidBrenner_Abstand->text(),
             SprachtextHolen("bLiquidBrenner_Abstand_1") + "\n" +
                 SprachtextHolen("bLiquidBrenner_Abstand_2"));
    frmImportfehlerLog->bSchließen->click();
    QVERIFY(!frmImportfehlerLog->isVisible());
}

#include "platform/ui/quarnelapplication.h"
// Written out because the test runs on QuarnelApplication. It must exist before the tests create
// widgets, and qExec's result becomes the exit code.
int main(int argc, char** argv) {
    QuarnelApplication app(argc, argv);
    TestImportfehlerLog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_importfehler_log_gui.moc"
