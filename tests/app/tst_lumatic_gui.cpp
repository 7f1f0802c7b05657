// The older product's show text through the main window's file menu: export with the
// playlist and its questions, import with its checks, and files that are refused.
#include "app/language.h"
#include "app/ui/unit_exportselect.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_importfehler_log.h"
#include "platform/ansitext.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_log_file.h"
#include "support/scripteddialogs.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

// A fixture that cannot be opened gives empty bytes, so the failure shows in the check that uses
// them and not here.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/lumatic/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the cue rows alone: row 0 carries the captions and the last row is left out, hence
// rowCount() - 2. A table of 7 rows gives rows 1 to 5, an empty show with its 2 rows gives an
// empty list.
QStringList column(int col) {
    QStringList out;
    for (int r = 1; r <= frm_main->showTable.rowCount() - 2; ++r)
        out << frm_main->showTable.cell(col, r);
    return out;
}

bool logHas(const QString& text) {
    for (const QString& line : frm_log_file->protokoll().lines())
        if (line.endsWith(" - " + text))
            return true;
    return false;
}

// Chooses the export mode in the export window once it is shown and confirms it.
void exportModeWaehlen(bool playlist) {
    // The zero timer fires when an event loop next runs, which is that of the export window. It
    // must therefore be set before the menu entry is triggered; set afterwards, the trigger would
    // wait for clicks that do not come.
    QTimer::singleShot(0, [playlist] {
        QRadioButton* b = playlist ? frm_exportselect->shw_export_FULL : frm_exportselect->shw_export_shwONLY;
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); // on the round mark
        QTest::mouseClick(frm_exportselect->btn_ok, Qt::LeftButton);
    });
}

// Field 5 is the rise time, which the reader takes off the cue time. Here it is 0, so a cue
// written at 00:01.00 also arrives in the table at one second.
QByteArray cueLine(const QString& bk, const QString& zeit, const QString& beschreibung) {
    return AnsiText::encode(bk + "\t" + zeit + "\t\t" + beschreibung + "\t0\t    1,00\t\t\t\t\t\t\t\t\t\t\t\t\r\n");
}

// The three head lines: show name, music file (left empty) and column heads. Cue lines follow from
// the fourth line on.
const QByteArray kHead = "Show\r\n\r\nBox/Nr\tTarvo\t\r\n";

} // namespace

class TestLumaticGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exportsShowAndPlaylist();
    void overwriteAnswers();
    void firstGenerationCannotExport();
    void importsIntoTheTable();
    void refusedFilesKeepTheOpenShow_data();
    void refusedFilesKeepTheOpenShow();
    void badLineAmongGoodAndHeaderOnly();
    void otherExtensionIsNotRead();
    void loneEndRowAndLongShow();
    void musicOnlyFromTheShowsFolder();

private:
    void loadFixtureShow();
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

// The order matters: the program folder has to be in place before the windows are built, because
// they read their settings from it. The messages are cleared last, so that none from building the
// windows is counted by a test that compares the whole list.
void TestLumaticGui::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    QDir().mkpath(m_dir->file("shows"));
    m_windows = std::make_unique<WindowSet>();
    frm_main->programmStart = false;
    frm_main->system_generation = 2;
    Dialogs::clearShown();
}

void TestLumaticGui::cleanup() {
    m_windows.reset();
    m_dir.reset();
    // The time form outlives the windows, and loneEndRowAndLongShow() leaves it in the hours form.
    // Without this line a later test would read 00:00:01,00 where it expects 000:01,00.
    setMinutenformAktiv(true);
}

// The fixture's show, loaded through the import, saved as a show of its own.
void TestLumaticGui::loadFixtureShow() {
    m_dir->write("shows/finale.shw", fixture("finale.shw"));
    Dialogs::queueFileName(m_dir->file("shows/finale.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(frm_main->lastCueRow(), 5);
    // The import leaves show_filename at the .shw file. With the new name the companion file
    // belongs at shows/finale.info, which exportsShowAndPlaylist() looks for.
    frm_main->show_filename = m_dir->file("shows/finale.vlm3");
    Dialogs::clearShown();
}

void TestLumaticGui::exportsShowAndPlaylist() {
    loadFixtureShow();
    // The imported show differs from the fixture only where the format loses something.
    frm_main->showTable.setCell(8, 2, QString());
    // The import puts "leer" into the empty description of row 2 and 0 into the empty sequence
    // cell of row 5. The fixture was written from empty cells, so both are emptied again before
    // the comparison byte for byte.
    frm_main->showTable.setCell(4, 5, QString());
    exportModeWaehlen(true);
    Dialogs::queueFileName(m_dir->file("out/Finale.lst"));
    QDir().mkpath(m_dir->file("out"));
    frm_main->menu_export_show->trigger();
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Lumatic Playlist (*.lst)"));
    QCOMPARE(Dialogs::fileRequests().back().proposedName, QString("finale"));
    QCOMPARE(Dialogs::shownTexts(), QStringList());
    // One chosen name gives two files: Finale.lst as asked for, and beside it the show text under
    // the same base name. The playlist names that file without its folder.
    QCOMPARE(m_dir->read("out/Finale.shw"), fixture("finale.shw"));
    QCOMPARE(m_dir->read("out/Finale.lst"), QByteArray("Finale.shw\r\n"));
    // The companion file is the one of the show, not of the export.
    QVERIFY(QFile::exists(m_dir->file("shows/finale.info")));
    QVERIFY(!QFile::exists(m_dir->file("out/Finale.info")));

    // The show text alone, named without an extension.
    exportModeWaehlen(false);
    Dialogs::queueFileName(m_dir->file("out/Solo"));
    frm_main->menu_export_show->trigger();
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Lumatic Showfile (*.shw)"));
    QCOMPARE(m_dir->read("out/Solo.shw"), fixture("finale.shw"));
    QVERIFY(!QFile::exists(m_dir->file("out/Solo.lst")));

    exportModeWaehlen(false);
    Dialogs::queueFileName(QString());
    frm_main->menu_export_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_abortsave")});
}

void TestLumaticGui::overwriteAnswers() {
    loadFixtureShow();
    m_dir->write("shows/old.shw", "keep");
    m_dir->write("shows/old.lst", "keep too");
    exportModeWaehlen(true);
    Dialogs::queueFileName(m_dir->file("shows/old.lst"));
    // A single answer is enough: No to the show text ends the export before the playlist is asked
    // about.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_main->menu_export_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_overwrite_shw"), SprachtextHolen("msg_abortsave")}));
    QCOMPARE(m_dir->read("shows/old.shw"), QByteArray("keep"));

    Dialogs::clearShown();
    exportModeWaehlen(true);
    Dialogs::queueFileName(m_dir->file("shows/old.lst"));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // Answers are used up in the order they were queued: Yes replaces old.shw, No then keeps
    // old.lst. Breaking off at the second question does not bring back the old show text.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_main->menu_export_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_overwrite_shw"), SprachtextHolen("msg_overwrite_lst"),
                                                 SprachtextHolen("msg_abortsave")}));
    QVERIFY(m_dir->read("shows/old.shw").startsWith("Finale\r\n"));
    QCOMPARE(m_dir->read("shows/old.lst"), QByteArray("keep too"));

    // A write that fails is reported, and the playlist is not written after it.
    QDir().mkpath(m_dir->file("shows/dir.shw"));
    Dialogs::clearShown();
    // dir.shw is a folder, so the name is taken and the overwrite question comes, yet it cannot be
    // opened as a file for writing. The Yes is needed to get as far as that failing write.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QVERIFY(!frm_main->save_show_shw(m_dir->file("shows/dir.lst"), true));
    Dialogs::Shown last = Dialogs::shown().back();
    QCOMPARE(last.kind, Dialogs::Kind::Error);
    QVERIFY(last.text.startsWith(SprachtextHolen("msg_errorsave")));
    QVERIFY(!QFile::exists(m_dir->file("shows/dir.lst")));
}

void TestLumaticGui::firstGenerationCannotExport() {
    frm_main->system_generation = 1;
    frm_main->menu_export_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_export_not_possible")});
    QVERIFY(Dialogs::fileRequests().empty() || Dialogs::fileRequests().back().filter != "Lumatic Showfile (*.shw)");
}

void TestLumaticGui::importsIntoTheTable() {
    // The import also loads the .box file that bears the show's name. Its five channels for box 3
    // are what turn the cue 3/7 into an error further down.
    m_dir->write("shows/finale.box", "[Box_List]\r\nbox_3_kanalanz=5\r\n[Box_Count]\r\ncount=10\r\n");
    frm_main->show_changed = true;
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    m_dir->write("shows/finale.shw", fixture("finale.shw"));
    Dialogs::queueFileName(m_dir->file("shows/finale.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(Dialogs::shownTexts().value(0), SprachtextHolen("msg_discardshow"));
    QCOMPARE(column(1), QStringList({"1/1", "1/2", "2/5", "1/82", "3/7"}));
    QCOMPARE(column(2), QStringList({"000:00,00", "000:01,00", "000:02,50", "000:03,00", "001:05,30"}));
    QCOMPARE(column(4), QStringList({"1", "1", "0", "0", "0"}));
    QCOMPARE(column(5), QStringList({"", "", "1", "2", "3"}));
    QCOMPARE(column(8), QStringList({"Vulkan grün", "leer", "aus", "Pause", "Ende €"}));
    // Column 3 holds the gap to the next cue: from 000:00,00 in row 1 to 000:01,00 in row 2 it is
    // 1000 ms.
    QCOMPARE(frm_main->showTable.cell(3, 1), MsInAbstand(1000));
    QCOMPARE(frm_main->edit_showname->text(), QString("Finale"));
    QCOMPARE(frm_main->show_filename, m_dir->file("shows/finale.shw"));
    QCOMPARE(frm_main->dateinameGeladen, QString("finale"));
    QCOMPARE(frm_main->tbl_selected_row, 5);
    QVERIFY(frm_main->isImportiert);
    QVERIFY(!frm_main->show_changed);
    QCOMPARE(frm_main->channels[1][2], 1);
    // Box 3 has five channels: 3/7 is not allowed on it.
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    QCOMPARE(l.eintraege(), 1);
    QCOMPARE(l.cell(1, 1), QString("5"));
    QCOMPARE(l.cell(2, 1), "3/7 - " + SprachtextHolen("kanal_erlaubt_fehler"));
    QCOMPARE(l.cell(3, 1), SprachtextHolen("kanal_erlaubt_loesung"));
    QVERIFY(logHas("Show importieren: finale.shw"));
    QVERIFY(logHas("Boxeinstellungen laden: finale.box"));
}

void TestLumaticGui::refusedFilesKeepTheOpenShow_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The length is given because the bytes contain zeros; without it the array would end before
    // the first one and be empty.
    QTest::newRow("binary") << QByteArray("\x00\x01\xff\xfe\x10\x00\x02", 7);
    QTest::newRow("no header") << QByteArray("Show\r\n");
    // The head is complete here, but neither line has a time that reads: the first is in the hours
    // form, the second has no time field. Cue lines of which none reads refuse the file, while a
    // head without cue lines is accepted as an empty show.
    QTest::newRow("no cue line reads") << (kHead + "1/1\t1:00:00,00\t\r\nxx\r\n");
}

void TestLumaticGui::refusedFilesKeepTheOpenShow() {
    QFETCH(QByteArray, bytes);
    m_dir->write("shows/good.shw", kHead + cueLine("1/1", "00:01.00", "a") + cueLine("1/2", "00:02.00", "b"));
    Dialogs::queueFileName(m_dir->file("shows/good.shw"));
    frm_main->menu_import_show->trigger();
    // Planted so that the last check can tell whether a refused file leaves the error list alone;
    // an import that succeeds empties it.
    frm_main->ImportfehlerInTabelle(1, "earlier", "x");
    const ShowTable before = frm_main->showTable;
    Dialogs::clearShown();

    m_dir->write("shows/bad.shw", bytes);
    Dialogs::queueFileName(m_dir->file("shows/bad.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::shown().back().text.startsWith(SprachtextHolen("msg_erroropen") + "\n\r" + m_dir->file("shows/bad.shw")));
    QCOMPARE(frm_main->showTable.rowCount(), before.rowCount());
    for (int r = 0; r < before.rowCount(); ++r)
        QCOMPARE(frm_main->showTable.row(r), before.row(r));
    QCOMPARE(frm_main->show_filename, m_dir->file("shows/good.shw"));
    QCOMPARE(frmImportfehlerLog->liste.eintraege(), 1);
}

void TestLumaticGui::badLineAmongGoodAndHeaderOnly() {
    m_dir->write("shows/mixed.shw", kHead + cueLine("1/1", "00:01.00", "a") + "1/2\t01:00:00,00\t\r\n\r\n" +
                                        cueLine("1/3", "00:02.00", "c"));
    Dialogs::queueFileName(m_dir->file("shows/mixed.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList());
    QCOMPARE(column(8), QStringList({"a", "c"}));
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    QCOMPARE(l.eintraege(), 1);
    // A line whose time does not read gets no row in the table. The entry therefore names the row
    // before it with a dash: "1-" is a line that came after row 1.
    QCOMPARE(l.cell(1, 1), QString("1-"));
    QCOMPARE(l.cell(2, 1), QString("01:00:00,00"));
    QCOMPARE(l.cell(3, 1), SprachtextHolen("import_fehler_igntime_loesung"));
    QCOMPARE(frm_main->fehlerCount, 1);

    // A file of its head lines alone is an empty show, and the old errors are gone.
    m_dir->write("shows/leer.shw", kHead);
    Dialogs::queueFileName(m_dir->file("shows/leer.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList());
    QCOMPARE(frm_main->lastCueRow(), 0);
    QCOMPARE(frm_main->show_filename, m_dir->file("shows/leer.shw"));
    QCOMPARE(frm_main->edit_showname->text(), QString("Show"));
    QCOMPARE(l.eintraege(), 0);
}

void TestLumaticGui::otherExtensionIsNotRead() {
    m_dir->write("shows/x.txt", kHead + cueLine("1/1", "00:01.00", "a"));
    frm_main->show_changed = true;
    // The question about the unsaved show is asked although the file is turned down afterwards,
    // and the changed mark has to survive that.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    Dialogs::queueFileName(m_dir->file("shows/x.txt"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("msg_abortopen"));
    QVERIFY(frm_main->show_changed);
    QCOMPARE(frm_main->lastCueRow(), 0);

    // Upper case and the second version are read.
    m_dir->write("shows/Y.SHW2", kHead + cueLine("1/1", "00:01.00", "a"));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    Dialogs::queueFileName(m_dir->file("shows/Y.SHW2"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(column(8), QStringList{"a"});
}

void TestLumaticGui::loneEndRowAndLongShow() {
    m_dir->write("shows/ende.shw", kHead + cueLine("", "00:03.00", "Ende"));
    Dialogs::queueFileName(m_dir->file("shows/ende.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(frm_main->lastCueRow(), 0);
    // A row without a box, described as Ende, does not count as a cue, so a file holding nothing
    // else leaves the two rows of an empty table.
    QCOMPARE(frm_main->showTable.rowCount(), 2);

    m_dir->write("shows/lang.shw", kHead + cueLine("1/1", "00:01.00", "a") + cueLine("1/2", "100:00.00", "b"));
    Dialogs::queueFileName(m_dir->file("shows/lang.shw"));
    frm_main->menu_import_show->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("import_lange_show")});
    QVERIFY(!MinutenformAktiv());
    QVERIFY(frm_main->menu_setup_format_HH->isChecked());
    // The file counts minutes on past 59: 100:00.00 is 100 minutes, shown as 01:40:00,00 once the
    // import has switched to the hours form. The first cue is rewritten in that form too.
    QCOMPARE(column(2), QStringList({"00:00:01,00", "01:40:00,00"}));
}

void TestLumaticGui::musicOnlyFromTheShowsFolder() {
    // Each pair of backslashes in the source is one in the file, so the second case has two in a
    // row, which become a single slash. A path that climbs out of the show's folder with .. or
    // starts at the root gives no music file.
    const QList<std::pair<QByteArray, QString>> cases = {
        {"", QString()},
        {"music\\\\track.mp3", m_dir->file("shows/music/track.mp3")},
        {"..\\secret.mp3", QString()},
        {"/etc/passwd", QString()}};
    for (const auto& [line, expected] : cases) {
        m_dir->write("shows/m.shw", "M\r\n" + line + "\r\nhead\r\n" + cueLine("1/1", "00:01.00", "a"));
        Dialogs::queueFileName(m_dir->file("shows/m.shw"));
        frm_main->menu_import_show->trigger();
        // The rounds share one main window. The third expects no music after the second has set a
        // track, so an import has to clear the previous one.
        QCOMPARE(frm_main->mp3File, expected);
    }
}

QTEST_MAIN(TestLumaticGui)
#include "tst_lumatic_gui.moc"
