// The file menu of the main window: New, Open, Save and Save as with the real windows, the
// scripted dialogs and files in a temporary program folder.
#include "app/infofile.h"
#include "app/language.h"
#include "app/ui/unit_lade_form.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_importfehler_log.h"
#include "platform/ansitext.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/ui/unit_log_file.h"
#include "support/mainwindowgui.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

namespace {

// The shows are opened from the source tree and saved into the temporary folder, so the fixtures
// stay as they are.
QString fixture(const QString& name) {
    return QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/showfile/") + name;
}

// Makes one line of version 3, with sequence 0, no group and no effect time. The values are not
// checked, so the tests can also build broken lines with it.
QByteArray cue(const QString& bk, const QString& zeit, const QString& beschreibung,
               const QString& option = "0") {
    return AnsiText::encode(bk + "\t" + zeit + "\t0\t" + option + "\t\t    0,00\t" + beschreibung + "\t\r\n");
}

// Writes a box file by hand. The keys of kinds are box numbers and the values go to the box's
// kanalanz entry, so {{4, 72}} gives box_4_kanalanz=72. A count of 5 in the file shows up as
// boxes_count 6 in the main window.
QByteArray boxFile(int count, const QMap<int, int>& kinds = {}) {
    QByteArray text = "[Box_List]\r\n";
    for (auto it = kinds.begin(); it != kinds.end(); ++it)
        text +=
            "box_" + QByteArray::number(it.key()) + "_kanalanz=" + QByteArray::number(it.value()) + "\r\n";
    return text + "[Box_Count]\r\ncount=" + QByteArray::number(count) + "\r\n";
}

// Collects one column over the cues only: row 0 and the last row carry captions. With six rows it
// reads rows 1 to 4, and with two rows it returns an empty list.
QStringList column(int col) {
    QStringList out;
    for (int r = 1; r <= frm_main->showTable.rowCount() - 2; ++r)
        out << frm_main->showTable.cell(col, r);
    return out;
}

// Compares only the end of a log line behind " - ", so whatever stands in front of the message
// does not matter.
bool logHas(const QString& text) {
    for (const QString& line : frm_log_file->protokoll().lines())
        if (line.endsWith(" - " + text))
            return true;
    return false;
}

} // namespace

// Each test gets a fresh folder and a fresh set of windows, used through the global frm_main.
// Dialogs do not wait for a user: answers and file names are queued before the call that needs
// them, and the test then looks at what was shown.
class TestShowFiles : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openReadsTheShowAndRunsTheChecks();
    void openCancelledOrRefused();
    void unreadableFileKeepsTheOpenShow();
    void savesEachVersionAsTheFixture_data();
    void savesEachVersionAsTheFixture();
    void savingInTheHoursFormWritesMinutes();
    void openingInTheHoursForm();
    void declinedOverwriteKeepsTheName();
    void failedSaveIsNotReportedAsSaved();
    void saveAsDialog();
    void saveGoesToTheFileOfTheShow();
    void newShow();
    void companionFileThatCannotBeParsed();
    void flameOptionsGoBackOntoTheBoxFilesFlameBoxes();
    void bookkeepingFollowsTheOpenedShowsBoxCount();
    void duplicateCuesLoadDeactivatedInVersion3();
    void companionFileAlone();
    void reserveImport();
    void damagedShows_data();
    void damagedShows();

private:
    // The main window after its first showing, the dialogs scripted, the folder empty.
    void start();
    // Declared before the windows. Members are destroyed in reverse order, so the windows go while
    // their folder still exists.
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

// The order matters: the screen size and the program folder have to be in place when the windows
// are built. The record of dialogs is cleared last, so nothing shown during start-up counts in a
// test.
void TestShowFiles::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    QDir().mkpath(m_dir->file("shows"));
    m_windows = std::make_unique<WindowSet>();
    frm_main->programmStart = false;
    Dialogs::clearShown();
}

// The windows are released before the folder they work in. The time form is not part of them but a
// global setting, so a test that switched to hours would otherwise change the times in the tests
// after it.
void TestShowFiles::cleanup() {
    m_windows.reset();
    m_dir.reset();
    setMinutenformAktiv(true);
}

// The file holds five cues out of order, two of them damaged and one a pause too close to its
// neighbour. One pass through the menu entry must read, sort, number, check and report them.
void TestShowFiles::openReadsTheShowAndRunsTheChecks() {
    const QString path = m_dir->file("shows/Probe.vlm3");
    m_dir->write("shows/Probe.vlm3",
                 "Probe\r\n" + cue("2/1", "0:05,00", "late") + cue("1/3", "000:02,00", "early") +
                     cue("300/1", "000:03,00", "bad box") + cue("1/2", "abc", "bad time") +
                     cue("1/82", "000:02,10", "Pause", "2"));
    // Marks the show as changed so that opening first asks whether to discard it; the queued Yes
    // answers that question.
    frm_main->show_changed = true;
    // The loading window's bar, as that window has it.
    QProgressBar* ladeBalken = frmLadeForm->pbLadebalken;
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    Dialogs::queueFileName(path);
    // The dialogs run inside this call, so whatever they need has to be queued before it.
    frm_main->menu_file_openClick();
    QCOMPARE(frm_main->pbLadebalken->maximum(), 4); // six lines
    QCOMPARE(ladeBalken->maximum(), 16);
    QCOMPARE(ladeBalken->value(), 5);

    QCOMPARE(Dialogs::shown().front().text, SprachtextHolen("msg_discardshow"));
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Velmora-File (*.vlm *.vlm2 *.vlm3)"));
    // The order after sorting by time. The unreadable time counts as zero and moves 1/2 to the
    // top, and the cue of box 300 keeps its place at three seconds with an empty box/channel.
    QCOMPARE(column(1), QStringList({"1/2", "1/3", "1/82", "", "2/1"}));
    QCOMPARE(column(2), QStringList({"000:00,00", "000:02,00", "000:02,10", "000:03,00", "000:05,00"}));
    QCOMPARE(column(0), QStringList({"1", "2", "3", "4", "5"}));
    // The distance runs to the next cue: from 000:00,00 in row 1 to 000:02,00 in row 2 are 2000
    // milliseconds.
    QCOMPARE(column(3).first(), MsInAbstand(2000));
    QCOMPARE(frm_main->showTable.cell(0, 0), SprachtextHolen("tblcaption_col0"));
    // The last row carries captions as well, which is why column() leaves it out.
    QCOMPARE(frm_main->showTable.cell(0, frm_main->showTable.rowCount() - 1),
             SprachtextHolen("tblcaption_row0"));
    QCOMPARE(frm_main->edit_showname->text(), QString("Probe"));
    QCOMPARE(frm_main->show_filename, path);
    // The folder is kept with its closing slash and the file name without its extension; the save
    // dialog uses both later.
    QCOMPARE(frm_main->geladenerPfad, m_dir->file("shows/"));
    QCOMPARE(frm_main->dateinameGeladen, QString("Probe"));
    QVERIFY(frm_main->windowTitle().startsWith(path + "     -     "));
    // Both the progress bar and the loading flag have to be reset at the end, on success as well
    // as after an abort.
    QVERIFY(!frm_main->pbLadebalken->isVisibleTo(frm_main));
    QVERIFY(!frm_main->show_laden);
    // The channel tables are filled during loading: cue 1/3 must be counted in both of them.
    QCOMPARE(frm_main->channels[1][3], 1);
    QCOMPARE(frm_main->box_kanal.at(1, 3)[0], 1);

    // The bad box, the bad time, and the pause that is too close to the cues around it.
    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    QCOMPARE(l.eintraege(), 3);
    QCOMPARE(frm_main->fehlerCount, 4); // a failed pause check counts once more
    // Each entry names its cue's row after the sort; the cue without a readable time stays off.
    QCOMPARE(l.cell(1, 1), QString("4"));
    // The list is addressed by column and then entry. The cue of box 300 was third in the file but
    // is row 4 after the sort, and the one with the bad time went from fourth to row 1. The
    // entries have to follow their cues, or the operator would correct the wrong row.
    QCOMPARE(l.cell(2, 1), QString("300/1"));
    QCOMPARE(l.cell(3, 1), SprachtextHolen("import_fehler_box_loesung"));
    // The list shows the line from the file with its tabs turned into " | ".
    QCOMPARE(l.cell(4, 1), QString("300/1 | 000:03,00 | 0 | 0 |  |     0,00 | bad box | "));
    QCOMPARE(l.cell(1, 2), QString("1"));
    QCOMPARE(l.cell(2, 2), QString("abc"));
    QCOMPARE(column(5).first(), QString("1"));
    QCOMPARE(l.cell(3, 2), SprachtextHolen("import_fehler_igntime_loesung"));
    // The pause at 000:02,10 comes only 100 milliseconds after cue 1/3. This entry comes from a
    // check of the finished table, so it has no line of the file to show.
    QCOMPARE(l.cell(3, 3), SprachtextHolen("pause_abstand_davor"));
    QCOMPARE(l.cell(4, 3), QString());

    QVERIFY(logHas("Show laden: Probe.vlm3"));
    // Only the show file was written here; the box file is named in the log all the same.
    QVERIFY(logHas("Boxeinstellungen laden: Probe.box"));
    QVERIFY(logHas("Keine Datei für Reservekanäle. Standard wird hergestellt."));
    // Sorting and repairing do not count as a change by the user.
    QVERIFY(!frm_main->show_changed);
}

// Two ways out of opening that must leave the loaded show as it was: cancelling the file dialog
// and choosing a file that is no show.
void TestShowFiles::openCancelledOrRefused() {
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    // A copy, so later changes to the window's table cannot alter the values compared with it.
    const ShowTable before = frm_main->showTable;
    const QString name = frm_main->show_filename;
    frm_main->show_changed = false;
    Dialogs::clearShown();

    // An empty file name stands for a cancelled dialog.
    Dialogs::queueFileName(QString());
    frm_main->menu_file_openClick();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_abortopen")});
    QVERIFY(!frm_main->show_laden);

    m_dir->write("shows/notes.txt", "Gala\r\n");
    // A value no load would leave here by chance. It must survive, which shows that the file is
    // refused before the error counter is reset.
    frm_main->fehlerCount = 7;
    Dialogs::queueFileName(m_dir->file("shows/notes.txt"));
    frm_main->menu_file_openClick();
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::shown().back().text.startsWith(SprachtextHolen("msg_openunknownfile")));
    QCOMPARE(frm_main->showTable.row(1), before.row(1));
    QCOMPARE(frm_main->showTable.rowCount(), before.rowCount());
    QCOMPARE(frm_main->show_filename, name);
    QCOMPARE(frm_main->fehlerCount, 7);
    QVERIFY(!frm_main->show_laden);
}

// Reading has to succeed before anything of the open show is replaced. An error entry, a renamed
// reserve channel and the table serve as witnesses.
void TestShowFiles::unreadableFileKeepsTheOpenShow() {
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    frm_main->ImportfehlerInTabelle(1, "earlier", "x");
    const ShowTable before = frm_main->showTable;
    const QString name = frm_main->show_filename;
    frm_main->reservekanaele[0]->EName = "mine";
    // A folder with the name of a show exists but cannot be read as a file. Unlike missing
    // permissions, this also fails for an administrator.
    QDir().mkpath(m_dir->file("shows/folder.vlm3"));
    frm_main->show_changed = false;
    Dialogs::clearShown();

    Dialogs::queueFileName(m_dir->file("shows/folder.vlm3"));
    frm_main->menu_file_openClick();
    // Calls the reader directly, without the menu, and must give the same kind of message.
    QVERIFY(!frm_main->open_show_vlm2(m_dir->file("shows/missing.vlm2")));

    QCOMPARE(Dialogs::shown().size(), size_t(2));
    for (const Dialogs::Shown& s : Dialogs::shown()) {
        QCOMPARE(s.kind, Dialogs::Kind::Error);
        QVERIFY(s.text.startsWith(SprachtextHolen("msg_erroropen")));
    }
    QVERIFY(Dialogs::shown().back().text.contains("missing.vlm2"));
    // All rows are compared, the captions in the first and last row included.
    for (int r = 0; r < before.rowCount(); ++r)
        QCOMPARE(frm_main->showTable.row(r), before.row(r));
    QCOMPARE(frm_main->show_filename, name);
    QCOMPARE(frm_main->reservekanaele[0]->EName, QString("mine"));
    // The entry added at the start is still the only one: a failed load neither empties the error
    // list nor adds to it.
    QCOMPARE(frmImportfehlerLog->liste.eintraege(), 1);
}

// The older versions cannot hold everything, so saving in them shows a notice; version 3 stays
// silent. The last row checks that an extension in capitals picks the same version.
void TestShowFiles::savesEachVersionAsTheFixture_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("vlm3") << "small.vlm3"
                          << "";
    QTest::newRow("vlm2") << "small.vlm2"
                          << "msg_oldversionfile_vlm2";
    QTest::newRow("vlm") << "small.vlm"
                         << "msg_oldversionfile_vlm";
    QTest::newRow("upper case") << "SMALL.VLM3"
                                << "";
}

// A version 3 show is saved in each version and must match the fixture byte for byte, which covers
// the whole way through the main window.
void TestShowFiles::savesEachVersionAsTheFixture() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    // An import error would mean altered cells, and the comparison below would then fail for the
    // wrong reason.
    QVERIFY(frmImportfehlerLog->liste.eintraege() == 0);
    frm_main->show_changed = true;
    Dialogs::clearShown();
    const QString target = m_dir->file("shows/" + file);
    QVERIFY(frm_main->save_show(target));
    QVERIFY(!frm_main->show_changed);
    QCOMPARE(frm_main->show_filename, target);
    // The fixture names are in lower case, so SMALL.VLM3 has to be looked up as small.vlm3 where
    // the file system tells them apart.
    QFile expected(fixture(file.toLower()));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(m_dir->read("shows/" + file), expected.readAll());
    QCOMPARE(Dialogs::shownTexts(),
             message.isEmpty() ? QStringList() : QStringList{SprachtextHolen(message)});
    // Each save also writes the companion file beside the show.
    QVERIFY(QFile::exists(InfoDateiName(target)));
}

// The hours form is for display only and must not reach the file. The saved bytes have to equal
// the fixture with its minutes, and afterwards the window must show hours again.
void TestShowFiles::savingInTheHoursFormWritesMinutes() {
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    // Switching the form brings up a message that needs this Ok.
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    frm_main->menu_setup_format_HHClick();
    QVERIFY(!MinutenformAktiv());
    const ShowTable hours = frm_main->showTable;
    // The same moment in the other form: the file has 001:02,00.
    QCOMPARE(hours.cell(2, 2), QString("00:01:02,00"));
    Dialogs::clearShown();
    QVERIFY(frm_main->save_show(m_dir->file("shows/h.vlm3")));
    QFile f(fixture("small.vlm3"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(m_dir->read("shows/h.vlm3"), f.readAll());
    QVERIFY(!MinutenformAktiv());
    QCOMPARE(frm_main->showTable.row(2), hours.row(2));
    // If saving changes the form for a while, it must do so without asking the user.
    QVERIFY(Dialogs::shown().empty());
}

// The form is switched before the show is loaded, so the minutes from the file have to be
// converted on the way into the table.
void TestShowFiles::openingInTheHoursForm() {
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    frm_main->menu_setup_format_HHClick();
    QVERIFY(!MinutenformAktiv());
    Dialogs::clearShown();
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    QVERIFY(!MinutenformAktiv());
    QVERIFY(frm_main->menu_setup_format_HH->isChecked());
    // Index 1 in the list is the second cue, because column() starts at row 1.
    QCOMPARE(column(2).value(1), QString("00:01:02,00"));
    QVERIFY(Dialogs::shown().empty());
}

// Saving over an existing file asks first. After a No neither file, name nor changed flag may
// differ; after a Yes the same call must go through.
void TestShowFiles::declinedOverwriteKeepsTheName() {
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    const QString name = frm_main->show_filename;
    m_dir->write("shows/other.vlm3", "keep\r\n");
    frm_main->show_changed = true;
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::No);
    QVERIFY(!frm_main->save_show(m_dir->file("shows/other.vlm3")));
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({SprachtextHolen("msg_overwrite"), SprachtextHolen("msg_abortsave")}));
    QCOMPARE(Dialogs::shown().front().buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(frm_main->show_filename, name);
    QCOMPARE(m_dir->read("shows/other.vlm3"), QByteArray("keep\r\n"));
    // The companion file must not be written either, or it would sit beside a show it does not
    // belong to.
    QVERIFY(!QFile::exists(m_dir->file("shows/other.info")));
    // The user still has unsaved work, and the flag has to say so.
    QVERIFY(frm_main->show_changed);

    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QVERIFY(frm_main->save_show(m_dir->file("shows/other.vlm3")));
    QCOMPARE(frm_main->show_filename, m_dir->file("shows/other.vlm3"));
    QVERIFY(m_dir->read("shows/other.vlm3").startsWith("Gala\r\n"));
}

// A failed save must return false, leave the old file whole and keep the changed flag, or the user
// could close the program believing the show was stored.
void TestShowFiles::failedSaveIsNotReportedAsSaved() {
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    frm_main->show_changed = true;
    // No temporary file fits beside so long a name, whoever runs the test.
    const QString name = "shows/" + QString(250, u'a') + ".vlm3";
    m_dir->write(name, "old\r\n");
    Dialogs::clearShown();
    // The old file exists, so the overwrite question comes before the write that fails.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QVERIFY(!frm_main->save_show(m_dir->file(name)));
    QCOMPARE(m_dir->read(name), QByteArray("old\r\n"));
    QVERIFY(frm_main->show_changed);
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::shown().back().text.startsWith(SprachtextHolen("msg_errorsave") + "\n\r" +
                                                    m_dir->file(name)));

    // An extension of no show version writes nothing.
    Dialogs::clearShown();
    // The version is chosen by the extension, and without one there is no format to write. The
    // message appears alone, without a path.
    QVERIFY(!frm_main->save_show(m_dir->file("shows/show.txt")));
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_errorsave")});
    QVERIFY(!QFile::exists(m_dir->file("shows/show.txt")));
    QVERIFY(frm_main->show_changed);

    // The close question keeps the window open when the save fails.
    frm_main->show_filename = m_dir->file(name);
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // save the show?
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // overwrite?
    QVERIFY(!frm_main->FormCloseQuery());
}

// Follows one show through several saves: the folder and name the dialog proposes, the extension
// it adds, and the box file that has to travel with each copy.
void TestShowFiles::saveAsDialog() {
    // Before any show was loaded the dialog starts in the documents folder.
    m_dir->write("cfg/user-dirs.dirs", ("XDG_DOCUMENTS_DIR=\"" + m_dir->file("Dokumente") + "\"\n").toUtf8());
    // The entry in user-dirs.dirs alone is not enough; the folder itself is created too.
    QDir().mkpath(m_dir->file("Dokumente"));
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // On Linux Qt finds the documents folder through user-dirs.dirs in this configuration folder.
    // The variable applies to the whole process, so it is put back right after the click, before
    // any comparison can end the test.
    qputenv("XDG_CONFIG_HOME", m_dir->file("cfg").toUtf8());
    Dialogs::queueFileName(QString());
    QVERIFY(!frm_main->menu_file_saveasClick());
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(Dialogs::fileRequests().back().folder, m_dir->file("Dokumente"));
    QVERIFY(Dialogs::fileRequests().back().save);
    // Version 3 stands first in the list of formats, in keeping with its use for names without an
    // extension.
    QCOMPARE(Dialogs::fileRequests().back().filter,
             QString("Velmora Version 3 (*.vlm3);;Velmora Version 2 (*.vlm2);;Velmora (*.vlm)"));
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_abortsave")});

    // After an open: the show's folder and its name; a name without extension is version 3.
    QFile::copy(fixture("small.vlm3"), m_dir->file("shows/Gala.vlm3"));
    QVERIFY(frm_main->open_show_vlm3(m_dir->file("shows/Gala.vlm3")));
    Dialogs::queueFileName(m_dir->file("shows/Kopie"));
    QVERIFY(frm_main->menu_file_saveasClick());
    QCOMPARE(Dialogs::fileRequests().back().folder, m_dir->file("shows/"));
    // The proposal comes without an extension, since the file type is chosen separately.
    QCOMPARE(Dialogs::fileRequests().back().proposedName, QString("Gala"));
    QVERIFY(QFile::exists(m_dir->file("shows/Kopie.vlm3")));
    QVERIFY(QFile::exists(m_dir->file("shows/Kopie.info")));

    // The copy takes the box configuration along, so it opens with the same boxes.
    frm_main->tbl_box.setCell(3, 3, "20");
    // Remembered so that the reopened copy can be checked for the same number of boxes.
    const int count = frm_main->boxes_count;
    Dialogs::queueFileName(m_dir->file("shows/Zweite.vlm3"));
    QVERIFY(frm_main->menu_file_saveasClick());
    QVERIFY(QFile::exists(m_dir->file("shows/Zweite.box")));
    // Changes the table after the copy was saved. When the copy is opened again, the 20 can only
    // come from its own box file.
    frm_main->tbl_box.setCell(3, 3, "70");
    Dialogs::clearShown();
    Dialogs::queueFileName(m_dir->file("shows/Zweite.vlm3"));
    frm_main->menu_file_openClick();
    QCOMPARE(frm_main->box_filename, m_dir->file("shows/Zweite.box"));
    QCOMPARE(frm_main->boxes_count, count);
    // Table cell (3, 3) is held as boxes[2][2] and is stored in the file as box_2_kanalanz.
    QCOMPARE(frm_main->boxes[2][2], 20);
    QCOMPARE(Dialogs::fileRequests().size(), size_t(1)); // the show only; no box file to choose

    // Saved over another show, that show's old box file gives way to the boxes in use.
    m_dir->write("shows/Alt.vlm3", "Alt\r\n");
    // A count that differs from the one in use, so it would show if this file were left in place.
    m_dir->write("shows/Alt.box", "[Box_Count]\r\ncount=5\r\n");
    Dialogs::queueFileName(m_dir->file("shows/Alt.vlm3"));
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // overwrite
    QVERIFY(frm_main->menu_file_saveasClick());
    const IniFile alt(m_dir->file("shows/Alt.box"));
    const IniFile zweite(m_dir->file("shows/Zweite.box"));
    // The two defaults differ on purpose: if the key were missing from both files, 0 and -1 would
    // not compare equal.
    QCOMPARE(alt.readInteger("Box_Count", "count", 0), zweite.readInteger("Box_Count", "count", -1));
    QCOMPARE(alt.readInteger("Box_List", "box_2_kanalanz", 0), 20);
    QCOMPARE(frm_main->box_filename, m_dir->file("shows/Alt.box"));
}

// A plain Save writes to the file the show came from and opens no file dialog. It works on a copy,
// because the fixture itself must not be overwritten.
void TestShowFiles::saveGoesToTheFileOfTheShow() {
    QFile::copy(fixture("small.vlm3"), m_dir->file("shows/Gala.vlm3"));
    QVERIFY(frm_main->open_show_vlm3(m_dir->file("shows/Gala.vlm3")));
    frm_main->showTable.setCell(8, 1, "neu");
    Dialogs::clearShown();
    // The show's own file exists already, so the overwrite question is asked here too.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QVERIFY(frm_main->menu_file_saveClick());
    QVERIFY(Dialogs::fileRequests().empty());
    // The tabs on both sides make sure that the word fills a whole field.
    QVERIFY(m_dir->read("shows/Gala.vlm3").contains("\tneu\t"));

    // An imported show always asks for a name.
    frm_main->isImportiert = true;
    // The cancelled dialog makes the save fail, but the request for a file name was still made,
    // and that is what counts here.
    Dialogs::queueFileName(QString());
    QVERIFY(!frm_main->menu_file_saveClick());
    QCOMPARE(Dialogs::fileRequests().size(), size_t(1));
}

// Sets a music file, a reserve channel, the favourites and a flame box first, then checks which of
// them a new show resets and which it keeps.
void TestShowFiles::newShow() {
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    frm_main->mp3File = "/x/song.mp3";
    frm_main->reservekanaele[3]->EName = "changed";
    frm_main->abschuss_favoriten = {5, 5, 5, 5, 5, 5};
    frm_main->brenner_kanal.resize(1);
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_main->menu_file_newClick();
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::shown().back().text, SprachtextHolen("msg_discardshow"));
    // After the No the four cues and the two rows around them are still there.
    QCOMPARE(frm_main->showTable.rowCount(), 6);

    frm_main->show_changed = false; // asked all the same
    // The question comes even though nothing was changed, so this Yes is needed.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    frm_main->menu_file_newClick();
    QCOMPARE(Dialogs::shown().size(), size_t(2));
    QCOMPARE(frm_main->showTable.rowCount(), 2);
    QCOMPARE(frm_main->edit_showname->text(), QString("new_show"));
    // Without a file name there is nowhere for a plain Save to write, which is why its menu entry
    // is disabled as well.
    QCOMPARE(frm_main->show_filename, QString());
    QCOMPARE(frm_main->dateinameGeladen, QString());
    QCOMPARE(frm_main->mp3File, QString());
    QVERIFY(frm_main->brenner_kanal.empty());
    QVERIFY(!frm_main->menu_file_save->isEnabled());
    // The list counts from 0 and the default names from 1, so index 3 is "R 4".
    QCOMPARE(frm_main->reservekanaele[3]->EName, QString("R 4"));
    // Later entries of the list do not get a number in a new show; index 75 is just "-".
    QCOMPARE(frm_main->reservekanaele[75]->EName, QString("-"));
    // The favourites are the exception: they stay as they were set.
    QCOMPARE(frm_main->abschuss_favoriten[0], 5);
    // A new show has no box file of its own and goes back to the one in the program folder.
    QCOMPARE(frm_main->box_filename, m_dir->file("default.box"));
    QCOMPARE(frm_main->windowTitle(), frm_main->defaultTitel);
    QVERIFY(logHas("Neue Show anlegen."));
    QVERIFY(logHas("Boxeinstellungen laden: default.box"));
}

// A broken companion file must not stop the show from opening. The cues are loaded, the user is
// told, and what the file should have supplied falls back to defaults.
void TestShowFiles::companionFileThatCannotBeParsed() {
    QFile::copy(fixture("small.vlm3"), m_dir->file("shows/Gala.vlm3"));
    // The tags are never closed, so the XML parser fails before the end.
    m_dir->write("shows/Gala.info", "<Showinformationen><Tracklied>");
    frm_main->reservekanaele[75]->EName = "before";
    QVERIFY(frm_main->open_show_vlm3(m_dir->file("shows/Gala.vlm3")));
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::shown().back().text.startsWith(SprachtextHolen("msg_infofile_error") + "\n\r" +
                                                    m_dir->file("shows/Gala.info")));
    QCOMPARE(column(8).value(1), QString("Kette; 3 Schuss"));
    // Neither "before" from the previous show nor the "-" of a new one: a show opened without
    // usable reserve channels gets the numbered name, "R 76" for index 75.
    QCOMPARE(frm_main->reservekanaele[75]->EName, QString("R 76"));
    QCOMPARE(frm_main->mp3File, QString());
}

// The flame boxes come from two files. The box file decides which boxes are flame boxes, and the
// companion file supplies their options, so the options can only be put back once the boxes are
// registered.
void TestShowFiles::flameOptionsGoBackOntoTheBoxFilesFlameBoxes() {
    // Registers a flame box for every special device of the box table, as applying the box
    // settings does.
    frm_main->boxHooks.Brenner_Eingetragen = [] {
        // The list is rebuilt from nothing each time, so boxes of the previous show do not stay in
        // it.
        frm_main->brenner_kanal.clear();
        // Index 0 is no box. In this test a value of 71 or more marks a special device.
        for (int b = 1; b < frm_main->boxes_count; ++b)
            if (frm_main->boxes[size_t(b)][2] >= 71) {
                TBrennerBox box;
                box.BoxNr = QString::number(b);
                box.BrennerArt = "Zezezororire WQ7";
                frm_main->brenner_kanal.push_back(box);
            }
    };
    QFile::copy(fixture("small.vlm3"), m_dir->file("shows/Gala.vlm3"));
    // Of the five boxes only box 4 is a flame box, with the value 72.
    m_dir->write("shows/Gala.box", boxFile(5, {{4, 72}}));
    // The companion file has options for boxes 4 and 5. Box 5 is no flame box in the box file, so
    // its options have to be dropped.
    m_dir->write(
        "shows/Gala.info",
        "<?xml version=\"1.0\"?><Showinformationen>"
        "<BrennerBox-1><BoxNr>4</BoxNr><KleineFlamme>0,3</KleineFlamme><GrosseFlamme>1,2</GrosseFlamme>"
        "<Anfangswinkel>2</Anfangswinkel><Endwinkel>11</Endwinkel><BrennerArt>Q7 Ignaro</BrennerArt>"
        "</BrennerBox-1><BrennerBox-2><BoxNr>5</BoxNr><KleineFlamme>0,9</KleineFlamme></BrennerBox-2>"
        "</Showinformationen>");
    Dialogs::queueFileName(m_dir->file("shows/Gala.vlm3"));
    frm_main->menu_file_openClick();
    QCOMPARE(int(frm_main->brenner_kanal.size()), 1);
    const TBrennerBox& b = frm_main->brenner_kanal[0];
    QCOMPARE(b.BoxNr, QString("4"));
    // The file writes numbers with a decimal comma: "0,3" must be read as 0.3.
    QCOMPARE(b.KleineFlamme, 0.3);
    QCOMPARE(b.GrosseFlamme, 1.2);
    QCOMPARE(b.Anfangswinkel, 2);
    QCOMPARE(b.Endwinkel, 11);
    // The type comes from the registration, not from the companion file, which names another one
    // for this box.
    QCOMPARE(b.BrennerArt, QString("Zezezororire WQ7"));

    // Saving writes them again, and only them.
    QVERIFY(frm_main->save_show_vlm3(m_dir->file("shows/Neu.vlm3")));
    // Read with the normal reader, so the test covers both directions of the format.
    const std::optional<InfoDateiGelesen> back = InfoDateiLesen(m_dir->file("shows/Neu.info"));
    QVERIFY(back);
    QCOMPARE(int(back->brenner.size()), 1);
    QCOMPARE(back->brenner[0].KleineFlamme, 0.3);
}

// The channel tables are sized by the number of boxes. Opening a show with far more boxes must
// enlarge them before its cues are counted, or index 220 would lie outside the tables.
void TestShowFiles::bookkeepingFollowsTheOpenedShowsBoxCount() {
    m_dir->write("shows/small.box", boxFile(5));
    // The path only leads to the box file beside it; no show of that name exists in this folder.
    frm_main->BoxeinstellungenDerShowLaden(m_dir->file("shows/small.vlm3"));
    // One more than the count in the file, because index 0 is kept although it is no box.
    QCOMPARE(frm_main->boxes_count, 6);
    QCOMPARE(frm_main->box_kanal.boxCount(), 6);

    m_dir->write("shows/Gross.vlm3",
                 "Gross\r\n" + cue("220/3", "000:01,00", "far") + cue("2/1", "000:02,00", "near"));
    // 250 boxes make 251 entries, enough for the cue of box 220.
    m_dir->write("shows/Gross.box", boxFile(250));
    Dialogs::queueFileName(m_dir->file("shows/Gross.vlm3"));
    frm_main->menu_file_openClick();
    QCOMPARE(frm_main->boxes_count, 251);
    QCOMPARE(frm_main->box_kanal.boxCount(), 251);
    QCOMPARE(frm_main->box_kanal.at(220, 3), QList<int>({1, 1}));
    // Index 0 of the box is counted along with the channel itself.
    QCOMPARE(frm_main->box_kanal.at(220, 0)[0], 1);
    QCOMPARE(frm_main->channels[220][3], 1);
}

// Two cues on the same channel at the same time would fire it twice. Version 3 keeps the first and
// loads the second with option "1"; version 2 loads both active.
void TestShowFiles::duplicateCuesLoadDeactivatedInVersion3() {
    const QByteArray twice = "D\r\n" + cue("3/4", "000:01,00", "a") + cue("3/4", "000:01,00", "b");
    m_dir->write("shows/d.vlm3", twice);
    // Version 2 lines have no effect time, so they are written out here; cue() makes version 3
    // only.
    m_dir->write("shows/d.vlm2", "D\r\n1/1\t000:01,00\t0\t0\t\ta\t\r\n1/1\t000:01,00\t0\t0\t\tb\t\r\n");
    QVERIFY(frm_main->open_show_vlm3(m_dir->file("shows/d.vlm3")));
    QCOMPARE(column(5), QStringList({"0", "1"}));
    QVERIFY(frm_main->open_show_vlm2(m_dir->file("shows/d.vlm2")));
    QCOMPARE(column(5), QStringList({"0", "0"}));
    // The default effect time is filled in for both cues.
    QCOMPARE(column(7), QStringList({"      0,00", "      0,00"}));
}

// The companion file takes its name from the show. A show without a file therefore has to be saved
// as a whole first, while one with a file gets only its companion file rewritten.
void TestShowFiles::companionFileAlone() {
    // A show without a name is saved first; cancelling writes nothing.
    Dialogs::queueFileName(QString());
    QVERIFY(!frm_main->save_infoFile());
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_abortsave")});
    // An empty folder shows that neither of the two files was begun before the cancel.
    QVERIFY(QDir(m_dir->file("shows")).isEmpty());

    Dialogs::queueFileName(m_dir->file("shows/Erst"));
    frm_main->show_changed = true;
    QVERIFY(frm_main->save_infoFile());
    QVERIFY(QFile::exists(m_dir->file("shows/Erst.vlm3")));
    QVERIFY(QFile::exists(m_dir->file("shows/Erst.info")));
    // The flag is cleared because the whole show was saved on the way.
    QVERIFY(!frm_main->show_changed);

    // With a name only the companion file is written, and the show stays changed.
    frm_main->show_changed = true;
    // A new value to look for: finding it in the file later shows that the companion file was
    // really written again.
    frm_main->abschuss_favoriten[2] = 42;
    QVERIFY(frm_main->save_infoFile());
    QVERIFY(frm_main->show_changed);
    // The show file itself was not updated, so the flag above had to stay set.
    const std::optional<InfoDateiGelesen> back = InfoDateiLesen(m_dir->file("shows/Erst.info"));
    QVERIFY(back);
    QCOMPARE(back->favoriten[2], std::optional<int>(42));
}

// Takes the reserve channels from the companion file of another show and nothing else from it.
void TestShowFiles::reserveImport() {
    // A document of its own, so preparing the file does not touch the show in the main window.
    ShowDocument other;
    other.ReservekanaeleNeuAnlegen();
    other.reservekanaele[7]->EName = "von anderswo";
    ShowDateiFelder felder;
    // The path of the show is passed, and the function puts the .info file beside it.
    QVERIFY(InfoDateiSchreiben(m_dir->file("shows/Andere.vlm3"), other, felder, {}));
    frm_main->mp3File = "/keep.mp3";
    Dialogs::queueFileName(m_dir->file("shows/Andere.info"));
    frm_main->open_reserveFile();
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Tarvo-Infodatei (*.info)"));
    QCOMPARE(frm_main->reservekanaele[7]->EName, QString("von anderswo"));
    // The music file in the companion file must not replace the one of the open show.
    QCOMPARE(frm_main->mp3File, QString("/keep.mp3"));
    QVERIFY(logHas("Reservekanäle geladen: Andere.info"));

    m_dir->write("shows/kaputt.info", "kaputt");
    Dialogs::clearShown();
    Dialogs::queueFileName(m_dir->file("shows/kaputt.info"));
    frm_main->open_reserveFile();
    QVERIFY(Dialogs::shown().back().text.startsWith(SprachtextHolen("msg_reservefile_error")));
    // A broken file leaves the channels alone. This differs from opening a show, where a broken
    // companion file brings back the default names.
    QCOMPARE(frm_main->reservekanaele[7]->EName, QString("von anderswo"));
}

namespace {
// Bytes that are no show, the same on every run.
QByteArray zufallsbytes(int n) {
    QByteArray bytes;
    // The start value is fixed, so a failure can be repeated with the same bytes.
    quint32 x = 12345;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps at 2^32 by definition; with a signed type the overflow would
        // be undefined.
        x = x * 1103515245u + 12345u;
        // Takes the top byte, because the low bits of such a generator repeat after very few
        // steps.
        bytes.append(char(x >> 24));
    }
    return bytes;
}
} // namespace

// Refused files need only their bytes; the other rows list the cues and error entries in the order
// they have after sorting.
void TestShowFiles::damagedShows_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refused"); // "msg_erroropen", the open show stays
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("errorRows"); // column 1 of the error list
    QTest::addColumn<QStringList>("errorTexts");
    const QByteArray name = "Gala\r\n";
    const QStringList none;

    QTest::newRow("random bytes") << zufallsbytes(4000) << true << none << none << none << none;
    QTest::newRow("empty file") << QByteArray() << true << none << none << none << none;
    // Readable text with several lines, but separated by semicolons, so no line gives a cue.
    QTest::newRow("a file of another kind")
        << QByteArray("No.;Box;Time\r\n1;3/1;0:01,00\r\n2;3/2;0:02,00\r\n") << true << none << none << none
        << none;
    // The unreadable time becomes zero, so "b" moves from second place to row 1, and its entry has
    // to name row 1 too.
    QTest::newRow("bad time among good lines")
        << name + cue("1/1", "000:01,00", "a") + cue("1/2", "x1:00", "b") + cue("1/3", "000:03,00", "c")
        << false << QStringList{"b", "a", "c"} << QStringList{"1", "0", "0"} << QStringList{"1"}
        << QStringList{"x1:00"};
    QTest::newRow("last line cut before its option")
        << name + cue("1/1", "000:01,00", "a") + cue("1/2", "000:02,00", "b") + "1/3\t000:03,00\t0\t" << false
        << QStringList{"a", "b", ""} << QStringList{"0", "0", "1"} << QStringList{"3"}
        << QStringList{SprachtextHolen("import_fehler_zeile_abgebrochen")};
    // The option was already read when the line broke off, so this cue stays active although it is
    // reported.
    QTest::newRow("last line cut in its description")
        << name + cue("1/1", "000:01,00", "a") + "1/3\t000:03,00\t0\t0\t\t    0,00\tFin" << false
        << QStringList{"a", "Fin"} << QStringList{"0", "0"} << QStringList{"2"}
        << QStringList{SprachtextHolen("import_fehler_zeile_abgebrochen")};
    // One line gives two entries, for the time and for the cut. Both name row 1, since the cue
    // sorts to the top without its time.
    QTest::newRow("last line cut in its time")
        << name + cue("1/2", "000:02,00", "b") + "1/3\t000:0" << false << QStringList{"", "b"}
        << QStringList{"1", "0"} << QStringList{"1", "1"}
        << QStringList{"000:0", SprachtextHolen("import_fehler_zeile_abgebrochen")};
    // A bad channel does not change the time, so the cues stay active. "b" stands first in the
    // file and is row 2 after the sort; "c" stays in row 3.
    QTest::newRow("bad box/channel") << name + cue("3", "000:02,00", "b") + cue("1/1", "000:01,00", "a") +
                                            cue("1/300", "000:03,00", "c")
                                     << false << QStringList{"a", "b", "c"} << QStringList{"0", "0", "0"}
                                     << QStringList{"2", "3"} << QStringList{"3", "1/300"};
}

// What the operator meets when opening a damaged show from the File menu.
void TestShowFiles::damagedShows() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    // The menu is operated as a user would, which needs a window that is really on the screen.
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    // Loads a good show first, so a refused file has something it could damage.
    QVERIFY(frm_main->open_show_vlm3(fixture("small.vlm3")));
    const ShowTable before = frm_main->showTable;
    const QString name = frm_main->show_filename;
    frm_main->show_changed = false;
    Dialogs::clearShown();
    m_dir->write("shows/damaged.vlm3", bytes);

    Dialogs::queueFileName(m_dir->file("shows/damaged.vlm3"));
    MainWindowGui::chooseMenuEntry(frm_main->menu_file_caption, frm_main->menu_file_open);
    QCOMPARE(Dialogs::fileRequests().size(), size_t(1));

    const ImportfehlerListe& l = frmImportfehlerLog->liste;
    if (refused) {
        QCOMPARE(Dialogs::shown().size(), size_t(1));
        QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Error);
        // The message names the file and gives the reason, so the user knows that no cue was found
        // in it.
        QCOMPARE(Dialogs::shown().front().text, SprachtextHolen("msg_erroropen") + "\n\r" +
                                                    m_dir->file("shows/damaged.vlm3") + ": " +
                                                    SprachtextHolen("msg_erroropen_keine_zuendung"));
        for (int r = 0; r < before.rowCount(); ++r)
            QCOMPARE(frm_main->showTable.row(r), before.row(r));
        QCOMPARE(frm_main->showTable.rowCount(), before.rowCount());
        QCOMPARE(frm_main->show_filename, name);
        QVERIFY(!frm_main->pbLadebalken->isVisibleTo(frm_main));
        // A refused file gives one message and no list of errors.
        QVERIFY(!frmImportfehlerLog->isVisible());
        return;
    }
    QTEST(column(8), "descriptions");
    QTEST(column(5), "options");
    QStringList rows, texts;
    // The entries count from 1, because row 0 of the list is not one of them.
    for (int e = 1; e <= l.eintraege(); ++e) {
        rows << l.cell(1, e);
        texts << l.cell(2, e);
    }
    QTEST(rows, "errorRows");
    QTEST(texts, "errorTexts");
    // The list comes up by itself, and each entry's row is painted as an error row.
    QVERIFY(frmImportfehlerLog->isVisible());
    for (const QString& row : rows)
        QVERIFY(frm_main->istImportfehlerZeile(row.toInt()));
    frmImportfehlerLog->close();
}

#include "platform/ui/quarnelapplication.h"
// The windows need the program's own application object, which the usual Qt Test macros would not
// create. It has to exist before init() builds the first window.
int main(int argc, char** argv) {
    QuarnelApplication app(argc, argv);
    TestShowFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_showfiles_gui.moc"
