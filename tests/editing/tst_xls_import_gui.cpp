// The spreadsheet import through the main window's menu and the import window, driven by
// clicks and keys; the filters in the working folder.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/updown.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_importfehler_log.h"
#include "editing/ui/unit_xls_import.h"
#include "platform/ansitext.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_log_file.h"
#include "support/zellenbild.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// init() changes the working folder to a temporary one, so the macro has to hold an absolute path;
// a relative one would be looked up there.
QString fixture(const QString& name) {
    return QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/spreadsheets/") + name;
}

// The text has to fill the line from the separator to its end. What stands in front of " - " does
// not matter, and a longer entry that merely contains the text does not count.
bool logHas(const QString& text) {
    for (const QString& line : frm_log_file->protokoll().lines())
        if (line.endsWith(" - " + text))
            return true;
    return false;
}

// Runs `act` once the import window's exec() has begun; whatever it leaves open is closed,
// so a failing check never leaves the test waiting.
void imFenster(const std::function<void()>& act) {
    // Call this before the action that opens the window. trigger() does not return while the
    // window is open, so the zero timer fires in the window's own event loop. act is copied, but
    // the locals it captures by reference must live until then.
    QTimer::singleShot(0, [act] {
        // A failing QVERIFY or QCOMPARE returns from act alone, so the lines below still run, and
        // the test function goes on after trigger() as well.
        act();
        if (frm_xls_import->isVisible())
            frm_xls_import->reject();
    });
}

void klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton);
}

// A click on a row of the grid.
void zeileKlicken(int row) {
    // visualRect() is in the viewport's coordinates, so the click is sent there and not to the
    // view. row counts from 0, while the start row shown in the window counts from 1.
    QTableView* grid = frm_xls_import->sgImport;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 0)).center());
}

// Chooses an entry of a closed combo box by typing its first letters, as a person does.
void waehlen(QComboBox* combo, const QString& text) {
    // The letters pick an entry that begins with them: "Da" selects "Dauer". They have to be
    // enough to tell the entry from the others.
    combo->setFocus();
    QTest::keyClicks(combo, text);
}

// The filters of the supplier whose list the fixture show.xlsx is, after one that assigns
// nothing.
QByteArray lieferantFilter(const QString& effect1 = "Dauer") {
    // The wanted filter stands second, so a window that simply took the first one would fail the
    // tests. Box and channel come from two columns and are joined on import, 1 and 3 to "1/3".
    TFilter f = TFilter::leer("Lieferant");
    f.spalten[xfBoxCh1] = "Box";
    f.spalten[xfBoxCh2] = "Kanal";
    f.spalten[xfIgnitionTime1] = "Zeit";
    f.spalten[xfSteigzeit1] = "Steigzeit";
    f.spalten[xfEffect1] = effect1;
    f.spalten[xfDesc1] = "Hinweis";
    f.spalten[xfEffektbez1] = "Effekt";
    f.spalten[xfEffektbez2] = "Farbe";
    f.spalten[xfGruppe] = "Gruppe";
    f.spalten[xfOption] = "Option";
    return FilterlisteText({TFilter::leer("Leer"), f});
}

// Drops the row number, so index 0 is the box/channel text and index 1 the time.
QStringList cueRow(int r) {
    return frm_main->showTable.row(r).mid(1);
}

// Finds a cue by its description in column 8, so the checks do not depend on the row where the
// import puts it. With equal descriptions the first one counts; -1 says that the cue is not in the
// table.
int zeileMit(const QString& beschreibung) {
    for (int r = 1; r <= frm_main->lastCueRow(); ++r)
        if (frm_main->showTable.cell(8, r) == beschreibung)
            return r;
    return -1;
}

} // namespace

// init() gives each test its own temporary folder and set of windows. The usual course is to write
// the filter file, queue the answer of the file dialog, schedule the clicks with imFenster() and
// then trigger the menu action. Checks after trigger() see what the closed window left behind.
// Dialogs are scripted: an answer has to be queued before the step that asks for it, and the
// messages shown are compared afterwards.
class TestXlsImportGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void importsFromHeaderRow3WithAFilter();
    void headerRowChoice();
    void refusals();
    void existingShowFileAndCancel();
    void unreadableAndOdsFiles();
    void filtersNewSaveDelete();
    void brokenFilterFileAndAbsentName();
    void filterFileThatCannotBeWritten();

private:
    // The spreadsheet copied into the test's folder and chosen in the file dialog.
    void waehleDatei(const QString& name);
    // Has to outlive m_windows, whose windows read and write files in this folder.
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
    // The working folder from before the test, put back by cleanup().
    QString m_alterOrdner;
};

void TestXlsImportGui::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_alterOrdner = QDir::currentPath();
    // The filter list and the ini file are found through the working folder, so it changes before
    // the windows are built.
    QDir::setCurrent(m_dir->path());
    m_windows = std::make_unique<WindowSet>();
    // The spreadsheets lie beside the program's default box file, so loading their shows asks
    // which box file to use: the choice is cancelled, which means the default box settings.
    frm_main->boxHooks.boxDateiAuswahl = [](const QStringList&, const QString&) { return BoxDateiWahl{}; };
    frm_main->programmStart = false;
    frm_main->system_generation = 2;
    // The window picks the filter of this name from the list, and on closing the name then in use
    // goes to the ini file.
    frm_main->import_filter = "Lieferant";
    // The record of shown messages is not tied to the windows, and several tests compare it as a
    // whole.
    Dialogs::clearShown();
}

void TestXlsImportGui::cleanup() {
    // The windows go first, while their folder still exists and is still the working folder. The
    // working folder then changes back before the temporary one is removed.
    m_windows.reset();
    QDir::setCurrent(m_alterOrdner);
    m_dir.reset();
    // This setting does not go away with the windows, so it is put back for the next test.
    setMinutenformAktiv(true);
}

void TestXlsImportGui::waehleDatei(const QString& name) {
    // A copy is imported because the show text is written beside the spreadsheet, which must not
    // happen in the fixtures folder.
    QFile::copy(fixture(name), m_dir->file(name));
    // The show text written beside the spreadsheet loads the box file of its name.
    m_dir->write(QFileInfo(name).completeBaseName() + ".box", "[Box_List]\r\n[Box_Count]\r\ncount=10\r\n");
    // The answer waits in a queue until the menu action asks for a file.
    Dialogs::queueFileName(m_dir->file(name));
}

void TestXlsImportGui::importsFromHeaderRow3WithAFilter() {
    m_dir->write("Filterliste.xml", lieferantFilter());
    // With unsaved changes the import first asks whether to discard the show; the queued Yes lets
    // it go on.
    frm_main->show_changed = true;
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    waehleDatei("show.xlsx");
    // Starts as true so that the check after trigger() fails if the clicks did not get as far as
    // the assignment.
    bool combosVorOk = true;
    imFenster([&] {
        // Watches the model for inconsistent signals while the header row is applied, so it has to
        // stay alive through the clicks.
        QAbstractItemModelTester tester(frm_xls_import->sgImport->model());
        QCOMPARE(frm_xls_import->sgImport->model()->rowCount(), 11); // the empty row dropped
        QVERIFY(frm_xls_import->pZeilenAuswahl->isVisible());
        combosVorOk = frm_xls_import->pAuswahl->isVisible();
        zeileKlicken(2);
        QCOMPARE(frm_xls_import->eStartzeile->text(), QString("3"));
        klick(frm_xls_import->bOK);
        // The rows up to and including the header leave the grid, 11 - 3 = 8, and row 3 supplies
        // the column titles.
        QCOMPARE(frm_xls_import->sgImport->model()->rowCount(), 8);
        QCOMPARE(frm_xls_import->sgImport->model()->headerData(0, Qt::Horizontal).toString(), QString("Box"));
        QCOMPARE(frm_xls_import->cbFilter->currentText(), QString("Lieferant"));
        QCOMPARE(frm_xls_import->combo(xfEffektbez2)->currentText(), QString("Farbe"));
        QVERIFY(frm_xls_import->lWarnung->isVisible());
        QVERIFY(frm_xls_import->cbFormat->isVisible());
        QCOMPARE(frm_xls_import->cbFormat->currentText(), QString("MMM:SS,MS"));
        // A column assigned to the channel brings up the second label, and the first label then
        // names the box alone.
        QVERIFY(frm_xls_import->lKanal->isVisible());
        QCOMPARE(frm_xls_import->lBoxCh->text(), SprachtextHolen("lBox"));
        klick(frm_xls_import->bImport);
    });
    frm_main->menu_import_xls->trigger();
    QVERIFY(!combosVorOk);
    QCOMPARE(Dialogs::fileRequests().front().filter, QString("MS-Excel (*.xls *.xlsx)"));
    // Compared as one list, so an extra message or a changed order fails too.
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_discardshow"),
                                                 SprachtextHolen("msg_boxeinstellungen_angepasst")}));

    // The show text beside the spreadsheet.
    const QStringList lines = AnsiText::splitLines(AnsiText::decode(m_dir->read("show.shw")));
    QCOMPARE(lines.at(0), QString());
    QCOMPARE(lines.at(1), QString());
    QVERIFY(lines.at(2).endsWith("\tWinkel\tPos."));
    // The file keeps the spreadsheet's time 1,50 beside the rise time 0,50, while the table
    // further down shows 1,50 - 0,50 = 1,00.
    QCOMPARE(lines.at(3), QString("1/3\t000:01,50\t\tVulkangrün\t0,50\t2,5\ta\t\t\tvorne\t\t\t\t\t\t\t\t\t\t"));
    QCOMPARE(lines.size(), 10); // two empty lines, the header, seven cues (one had no time)

    // The table: the rise time taken off, the flame cues, the rows that failed.
    QCOMPARE(frm_main->edit_showname->text(), QString("show.shw"));
    const int vulkan = zeileMit("Vulkangrün(vorne)");
    QVERIFY(vulkan > 0);
    QCOMPARE(cueRow(vulkan).mid(0, 2), QStringList({"1/3", "000:01,00"}));
    QCOMPARE(frm_main->showTable.cell(7, vulkan), QString("    2,50"));
    const int bombe = zeileMit("Bombe(Zeile 1 Zeile 2)");
    QCOMPARE(cueRow(bombe).mid(0, 2), QStringList({"2/70", "001:05,50"}));
    QCOMPARE(frm_main->showTable.cell(5, bombe), QString("3"));
    QCOMPARE(frm_main->showTable.cell(5, zeileMit("Zeit?")), QString("1"));
    // The spreadsheet gives channel 0 for this cue. It is still imported, with an empty
    // box/channel cell, and gets an entry in the error list.
    QCOMPARE(frm_main->showTable.cell(1, zeileMit("Null")), QString());
    QCOMPARE(frm_main->showTable.cell(8, zeileMit("Tab here")), QString("Tab here"));
    // A row without a time is left out of the table as well as the show text, where 8 rows became
    // 7 cues.
    QCOMPARE(zeileMit("Ohne Zeit"), -1);
    QCOMPARE(frm_main->boxes[2][2], 72);
    QCOMPARE(frm_main->tbl_box.cell(3, 3), QString("Zezezororire WQ7"));
    QCOMPARE(frm_main->brenner_kanal.size(), size_t(1));
    QCOMPARE(frm_main->brenner_kanal.front().BoxNr, QString("2"));

    // Errors name the table rows they ended in, with the spreadsheet row's cells.
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    QVERIFY(frmImportfehlerLog->isVisible());
    // Row number and message are joined into one text, so an error counts as found only at the
    // right cue, while the order of the list is left open.
    QStringList fehler;
    for (int r = 1; r <= l.eintraege(); ++r)
        fehler << l.cell(1, r) + " " + l.cell(2, r);
    QVERIFY(fehler.contains(QString::number(zeileMit("Null")) + " " + SprachtextHolen("importfehler_kanal_zu_gross")));
    QVERIFY(fehler.contains(QString::number(zeileMit("Zeit?")) + " " + SprachtextHolen("importfehler_format_falsch")));
    QVERIFY(fehler.contains(QString::number(zeileMit("Drei Stellen")) + " " +
                            SprachtextHolen("importfehler_kanal_zu_gross")));
    QVERIFY(fehler.contains(QString::number(zeileMit("Flamme")) + " " + SprachtextHolen("importfehler_brennerbox")));
    // Ten cells separated by nine line feeds: box 3, channel 0 and the time 00:10,00 come first,
    // and empty cells keep their place.
    QCOMPARE(l.cell(4, 1), QString("3\n0\n00:10,00\n\nNull\n\n\n\n\n"));

    QVERIFY(logHas("Show von Excel importiert: show.xlsx"));
    // Closing wrote the filters back and the name of the one in use.
    QVERIFY(m_dir->read("Filterliste.xml").contains("<name>Lieferant</name>"));
    QCOMPARE(IniFile(m_dir->file("velmora.ini")).readString("ImportFilter", "FilterName", ""), QString("Lieferant"));
}

void TestXlsImportGui::headerRowChoice() {
    m_dir->write("Filterliste.xml", lieferantFilter());
    waehleDatei("show.xlsx");
    imFenster([&] {
        // Model row 4 is start row 5. The up button moves the choice up the grid and so lowers the
        // number to 4.
        zeileKlicken(4);
        QCOMPARE(frm_xls_import->startZeile, 5);
        klick(frm_xls_import->udZeilenAuswahl->upButton());
        QCOMPARE(frm_xls_import->startZeile, 4);
        zeileKlicken(0);
        QCOMPARE(frm_xls_import->eStartzeile->text(), QString("1"));
        const QModelIndex first = frm_xls_import->sgImport->model()->index(0, 0);
        // Yellow marks the chosen header row. The row below is checked as well, because a grid
        // coloured throughout would pass the first check.
        QCOMPARE(first.data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
        QVERIFY(frm_xls_import->sgImport->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>() != QColor(Qt::yellow));
        // Written as the program's grids write a cell: the text 2 px right of and 4 px below
        // the cell's corner.
        QTableView* grid = frm_xls_import->sgImport;
        // With an empty cell the picture comparison could pass without proving where the text is
        // drawn.
        QVERIFY(!first.data().toString().isEmpty());
        QCOMPARE(gezeigteZelle(grid, first), geschriebeneZelle(grid, first, Qt::yellow, Qt::black));
        klick(frm_xls_import->bNoImport);
    });
    frm_main->menu_import_xls->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_import_xls_abort")});
}

void TestXlsImportGui::refusals() {
    // A filter naming a column the spreadsheet lacks, and a rise time after the time.
    m_dir->write("Filterliste.xml", lieferantFilter("Menge"));
    waehleDatei("show.xlsx");
    imFenster([&] {
        zeileKlicken(2);
        klick(frm_xls_import->bOK);
        QLabel* marke = frm_xls_import->marken[xfEffect1];
        QVERIFY(marke->isVisible());
        // No entry is selected here, which differs from "-", the entry for a column deliberately
        // left unassigned.
        QCOMPARE(frm_xls_import->combo(xfEffect1)->currentIndex(), -1);
        // The flag blocks importing as well as saving the filter until the marked field gets a
        // column that exists.
        QVERIFY(frm_xls_import->filterFehler);
        klick(frm_xls_import->bImport);
        QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("msg_import_xls_filterfehler_importieren"));
        klick(frm_xls_import->bFilterSpeichern);
        QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("msg_import_xls_filterfehler_speichern"));
        waehlen(frm_xls_import->combo(xfEffect1), "Da");
        QCOMPARE(frm_xls_import->combo(xfEffect1)->currentText(), QString("Dauer"));
        QVERIFY(!marke->isVisible());
        QVERIFY(!frm_xls_import->filterFehler);
        // "Dauer" as the rise time: 2,5 s before a time of 1,5 s.
        waehlen(frm_xls_import->combo(xfSteigzeit1), "Da");
        // 1,50 - 2,50 would put the cue before the start of the show, so the import refuses and
        // leaves the window open for a correction.
        klick(frm_xls_import->bImport);
        QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("msg_import_xls_filterfehler_importieren_IgnitionTime"));
        QVERIFY(frm_xls_import->isVisible());
        klick(frm_xls_import->bNoImport);
    });
    frm_main->menu_import_xls->trigger();
    // A refused import must leave no trace, neither a show text beside the spreadsheet nor cues in
    // the table.
    QVERIFY(!QFile::exists(m_dir->file("show.shw")));
    QCOMPARE(frm_main->lastCueRow(), 0);
}

void TestXlsImportGui::existingShowFileAndCancel() {
    m_dir->write("Filterliste.xml", lieferantFilter());
    // show.xlsx would be written out as show.shw. That name is taken here, so the import has to
    // ask, and No must leave the old content as it is.
    m_dir->write("show.shw", "a real show");
    waehleDatei("show.xlsx");
    Dialogs::queueAnswer(Dialogs::Answer::No);
    imFenster([&] {
        zeileKlicken(2);
        klick(frm_xls_import->bOK);
        klick(frm_xls_import->bImport);
    });
    frm_main->menu_import_xls->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_overwrite_shw"), SprachtextHolen("msg_import_xls_abort")}));
    QCOMPARE(m_dir->read("show.shw"), QByteArray("a real show"));
    QCOMPARE(frm_main->lastCueRow(), 0);
    QVERIFY(!logHas("Show von Excel importiert: show.xlsx"));

    // A cancelled file dialog.
    Dialogs::clearShown();
    // A null file name stands for a cancelled dialog. The import window does not open in this
    // case, so no clicks are scheduled.
    Dialogs::queueFileName(QString());
    frm_main->menu_import_xls->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_import_xls_abort")});
}

void TestXlsImportGui::unreadableAndOdsFiles() {
    // The name and the first bytes look like a workbook, but nothing readable follows. The import
    // has to stop with a single message before its window opens; no clicks are scheduled, so an
    // open window would hold the test up.
    m_dir->write("kaputt.xlsx", "PK\x03\x04 not really");
    Dialogs::queueFileName(m_dir->file("kaputt.xlsx"));
    frm_main->menu_import_xls->trigger();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    // Compared up to the colon, since the reason that follows is not fixed by this test.
    QVERIFY(Dialogs::shown().front().text.startsWith("kein excel installiert\n\r" + m_dir->file("kaputt.xlsx") + ": "));
    QVERIFY(!frm_xls_import->isVisible());
    QCOMPARE(frm_main->lastCueRow(), 0);

    // An ".ods" file is not read: the grid is empty and Import has nothing to take.
    Dialogs::clearShown();
    // Unlike the damaged workbook, this file does open the window, and both buttons have to cope
    // with a grid without rows.
    m_dir->write("tabelle.ods", "PK\x03\x04");
    Dialogs::queueFileName(m_dir->file("tabelle.ods"));
    imFenster([&] {
        QCOMPARE(frm_xls_import->sgImport->model()->rowCount(), 0);
        klick(frm_xls_import->bOK);
        klick(frm_xls_import->bImport);
    });
    frm_main->menu_import_xls->trigger();
    QVERIFY(Dialogs::shownTexts().contains(SprachtextHolen("msg_import_xls_abort")));
    QVERIFY(!frm_xls_import->isVisible());
}

void TestXlsImportGui::filtersNewSaveDelete() {
    m_dir->write("Filterliste.xml", lieferantFilter());
    waehleDatei("show.xlsx");
    imFenster([&] {
        zeileKlicken(2);
        klick(frm_xls_import->bOK);
        QComboBox* filter = frm_xls_import->cbFilter;
        QCOMPARE(filter->count(), 2);
        // New: all columns "-".
        Dialogs::queueText("Finale");
        // The question for the name comes up inside the click, so its answer has to be queued
        // beforehand.
        klick(frm_xls_import->bFilterNeu);
        QCOMPARE(filter->currentText(), QString("Finale"));
        QCOMPARE(frm_xls_import->combo(xfBoxCh1)->currentText(), QString("-"));
        QVERIFY(!frm_xls_import->lKanal->isVisible());
        // With no column for the channel, a single column has to hold box and channel together, so
        // the first label takes the caption of the table's column.
        QCOMPARE(frm_xls_import->lBoxCh->text(), SprachtextHolen("tblcaption_col1"));
        // Saved with a column chosen, in place.
        waehlen(frm_xls_import->combo(xfBoxCh1), "Bo");
        klick(frm_xls_import->bFilterSpeichern);
        QCOMPARE(filter->count(), 3);
        // Index 2 is the third entry, behind "Leer" and "Lieferant". Saving replaced this entry
        // instead of adding another, which is why the count stays at 3.
        QCOMPARE(frm_xls_import->filterArray[2].spalten[xfBoxCh1], QString("Box"));
        // Delete the first after the question; No keeps it.
        filter->setFocus();
        // Home selects the first entry of the closed combo box, the one that is to be deleted.
        QTest::keyClick(filter, Qt::Key_Home);
        QCOMPARE(filter->currentText(), QString("Leer"));
        Dialogs::queueAnswer(Dialogs::Answer::No);
        klick(frm_xls_import->bFilterLoeschen);
        QCOMPARE(filter->count(), 3);
        QTest::keyClick(filter, Qt::Key_Home);
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
        klick(frm_xls_import->bFilterLoeschen);
        QCOMPARE(filter->count(), 2);
        QCOMPARE(filter->itemText(0), QString("Lieferant"));
        // Saving with no filter chosen asks for a name.
        Dialogs::queueText("Neu");
        // The deletion leaves no filter selected, so there is nothing to overwrite and "Neu" is
        // added behind "Lieferant" and "Finale".
        klick(frm_xls_import->bFilterSpeichern);
        QCOMPARE(filter->count(), 3);
        QCOMPARE(filter->currentText(), QString("Neu"));
        // The file changes only when the window closes.
        QVERIFY(!m_dir->read("Filterliste.xml").contains("Finale"));
        // Leaving without an import still writes the changed filters and the name of the one in
        // use.
        klick(frm_xls_import->bNoImport);
    });
    frm_main->menu_import_xls->trigger();
    // The elements are numbered from 1 in list order and close up after a deletion: "Lieferant"
    // was second and is now Filter-1.
    const QByteArray datei = m_dir->read("Filterliste.xml");
    QVERIFY(datei.contains("<Anzahl>3</Anzahl>"));
    QVERIFY(datei.contains("<Filter-1>\n    <name>Lieferant</name>"));
    QVERIFY(datei.contains("<Filter-2>\n    <name>Finale</name>\n    <boxCh1>Box</boxCh1>"));
    QVERIFY(datei.contains("<Filter-3>\n    <name>Neu</name>"));
    QVERIFY(!datei.contains("<name>Leer</name>"));
    // The fallback "x" would show that the name had not been written.
    QCOMPARE(IniFile(m_dir->file("velmora.ini")).readString("ImportFilter", "FilterName", "x"), QString("Neu"));
}

void TestXlsImportGui::brokenFilterFileAndAbsentName() {
    // The text breaks off inside a tag, so it cannot be parsed as XML. The window reports this and
    // goes on with one default filter.
    m_dir->write("Filterliste.xml", "<Filterliste><oops");
    waehleDatei("show.xlsx");
    imFenster([&] {
        zeileKlicken(2);
        klick(frm_xls_import->bOK);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_filterliste_not_found")});
        QCOMPARE(frm_xls_import->cbFilter->count(), 1);
        QCOMPARE(frm_xls_import->cbFilter->itemText(0), SprachtextHolen("filterlist_leer"));
        // The stored name is not in the list: nothing is applied, nothing is marked.
        QCOMPARE(frm_xls_import->cbFilter->currentIndex(), -1);
        QVERIFY(!frm_xls_import->filterFehler);
        QCOMPARE(frm_xls_import->combo(xfBoxCh1)->currentText(), QString("-"));
        klick(frm_xls_import->bNoImport);
    });
    frm_main->menu_import_xls->trigger();
    // Closing replaces the unreadable file with a list that holds the default filter, even though
    // the import was cancelled.
    const QByteArray datei = m_dir->read("Filterliste.xml");
    QVERIFY(datei.contains("<Anzahl>1</Anzahl>"));
    QVERIFY(datei.contains("<name>" + SprachtextHolen("filterlist_leer").toUtf8() + "</name>\n    <boxCh1>-</boxCh1>"));
}

void TestXlsImportGui::filterFileThatCannotBeWritten() {
    // A folder of that name makes reading and writing the file fail alike, without depending on
    // file permissions.
    QDir().mkpath(m_dir->file("Filterliste.xml"));
    waehleDatei("show.xlsx");
    imFenster([&] {
        zeileKlicken(2);
        klick(frm_xls_import->bOK);
        klick(frm_xls_import->bNoImport);
    });
    frm_main->menu_import_xls->trigger();
    const QStringList texte = Dialogs::shownTexts();
    // The messages follow the course of events: the list cannot be read, it cannot be saved when
    // the window closes, and the cancelled import is reported last. The failed save does not keep
    // the window open.
    QCOMPARE(texte.size(), 3);
    QCOMPARE(texte.at(0), SprachtextHolen("msg_filterliste_not_found"));
    QVERIFY(texte.at(1).startsWith(SprachtextHolen("msg_errorsave") + "\n\r" + m_dir->file("Filterliste.xml")));
    QCOMPARE(texte.at(2), SprachtextHolen("msg_import_xls_abort"));
}

QTEST_MAIN(TestXlsImportGui)
#include "tst_xls_import_gui.moc"
