// The demo show in examples/: written by the program's own writers, and opened by the real
// main window without a single import error. Run with QUARNEL_WRITE_EXAMPLES=1 to write the
// example files afresh after a change of the demo or the writers.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_importfehler_log.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Builds one small show in the main window, saves it and compares the saved bytes with the example
// files, then loads the example three ways: by direct call, through the open menu and from the
// command line. A fixed cue table feeds both the builder and the checks after loading, so a
// changed cue needs freshly written examples. The tests work through the global frm_main and the
// static Dialogs state, so each sets up its own folder and windows first. Qt Test runs the slots
// in declaration order, so in writing mode the loading tests already read the new files.
QString example(const QString& name) {
    return QStringLiteral(QUARNEL_SOURCE_DIR "/examples/") + name;
}

// A file that can't be opened gives the same empty result as an empty one, so callers must check
// for emptiness before comparing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The strings go into the table cells exactly as typed, including the blanks that pad effektzeit
// to eight characters.
struct DemoCue {
    const char* boxKanal;
    const char* zeit;
    const char* sequenz;
    const char* option;
    const char* gruppe;
    const char* effektzeit;
    const char* beschreibung;
};

// A short show of our own: three boxes, a sequence of three comets, a pause, two bombs of
// which one is held in reserve (deactivated), a battery with a note on its channel.
const DemoCue kDemo[] = {
    {"1/1", "000:02,00", "0", "0", "", "    1,50", "Vulkan rot"},
    {"1/2", "000:04,00", "0", "0", "", "    1,50", "Vulkan grün"},
    {"2/1", "000:06,00", "1", "0", "", "    0,80", "Kometen 1"},
    {"2/2", "000:06,50", "1", "0", "", "    0,80", "Kometen 2"},
    {"2/3", "000:07,00", "0", "0", "", "    0,80", "Kometen 3"},
    {"1/82", "000:08,00", "0", "2", "", "    0,00", "Pause"},
    {"3/1", "000:09,00", "0", "0", "a", "    3,00", "Bombe 75 mm"},
    {"3/2", "000:09,00", "0", "1", "a", "    3,00", "Bombe 75 mm Reserve"},
    {"1/3 (Z)", "000:11,00", "0", "0", "", "    4,00", "Finale Batterie"},
    {"2/4", "000:13,00", "0", "0", "", "    0,00", "Ende"},
};
constexpr int kDemoCues = int(sizeof(kDemo) / sizeof(kDemo[0]));

// Dereferences frm_main at once, so the windows must exist before the call.
void buildDemo() {
    Tfrm_main& m = *frm_main;
    ShowTable& t = m.showTable;
    // Cues start at row 1, so ten cues give twelve rows: row 0, the cues in 1 to 10, and one more
    // after them.
    t.setRowCount(kDemoCues + 2);
    for (int i = 0; i < kDemoCues; ++i) {
        const DemoCue& c = kDemo[i];
        // Column 3 is left empty here; recalcDistance runs once all the times are in place.
        t.setRow(i + 1, {QString::number(i + 1), QString::fromUtf8(c.boxKanal), c.zeit, QString(), c.sequenz,
                         c.option, c.gruppe, c.effektzeit, QString::fromUtf8(c.beschreibung)});
    }
    m.recalcDistance();
    m.edit_showname->setText("Demo");
    m.mp3File.clear();

    m.ReservekanaeleNeuAnlegen();
    TReservekanal& finale = *m.reservekanaele[0];
    finale.EName = "Finale";
    finale.EBeschreibung = "Batterie Finale";
    finale.EFunktion = 1;
    finale.EBox = 1;
    finale.EKanal = 4;
    finale.EShortcut = "f";
    TReservekanal& kometen = *m.reservekanaele[1];
    kometen.EName = "Kometen";
    kometen.EBeschreibung = "Sequenz der Kometen";
    kometen.EFunktion = 2;
    // These are table rows, counted from 1: rows 3 to 5 hold the three comets. Their times, 6,00
    // and 7,00 seconds, give the duration of 1000 ms below, so all five values must follow any
    // change to those cues.
    kometen.ESeqStartzeile = 3;
    kometen.ESeqEndzeile = 5;
    kometen.ESeqStartzeit = "000:06,00";
    kometen.ESeqEndzeit = "000:07,00";
    kometen.ESeqDauer = MsInSekundentext(1000);
    for (int i : {80, 81}) {
        TReservekanal& g = *m.reservekanaele[size_t(i)];
        // Index 80 is even and gets 4, index 81 gets 3.
        g.EFunktion = i % 2 ? 3 : 4;
        g.EArtGruppe = "Dev";
        g.EDeactGruppe = "A";
    }
    m.abschuss_favoriten = {1, 2, 3, 0, 0, 0};

    m.boxes_count = 4;
    const int kinds[4] = {70, 70, 30, 20};
    for (int b = 0; b < 4; ++b)
        m.boxes[size_t(b)] = {50, 100 + b, kinds[b], 0};
    m.boxeinstellungen_anzeigen();
}

} // namespace

class TestDemoShow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test, so each one starts with the same screen size.
    void init() { Screen::setPrimarySize({1920, 1080}); }
    void examplesAreWhatTheWritersWrite();
    void demoReadsWithoutErrors();
    void demoOpensWithoutErrors();
    void demoOpensFromTheCommandLine();
};

void TestDemoShow::examplesAreWhatTheWritersWrite() {
    TempProgramFolder dir;
    WindowSet windows;
    buildDemo();
    // Normally the files go to the temporary folder and are compared with the examples. With the
    // variable set they replace the examples, and the comparison below reads the same file twice,
    // so only the check for empty content still tells anything.
    const bool schreiben = qEnvironmentVariableIsSet("QUARNEL_WRITE_EXAMPLES");
    const QString show = schreiben ? example("demo.vlm3") : dir.file("demo.vlm3");
    if (schreiben) {
        // Removing the old files first means that a file which isn't written again shows up as
        // empty below instead of passing with its old content.
        for (const char* name : {"demo.vlm3", "demo.info", "demo.box"})
            QFile::remove(example(name));
    }
    QVERIFY(frm_main->save_show_vlm3(show));
    QVERIFY(frm_main->BoxDateiSpeichern(show));
    for (const char* name : {"demo.vlm3", "demo.info", "demo.box"}) {
        const QByteArray expected = readAll(example(name));
        // Without this, a missing example and a missing output would compare as equal.
        QVERIFY2(!expected.isEmpty(), name);
        QCOMPARE(readAll(schreiben ? example(name) : dir.file(name)), expected);
    }
}

void TestDemoShow::demoOpensWithoutErrors() {
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->programmStart = false;
    // The dialog record is static and outlives a single test, so it is emptied before the check
    // that nothing was shown.
    Dialogs::clearShown();
    // The file name must be queued before the menu click, which asks for it.
    Dialogs::queueFileName(example("demo.vlm3"));
    frm_main->menu_file_openClick();
    QVERIFY2(Dialogs::shown().empty(), qPrintable(Dialogs::shownTexts().join(" / ")));
    QCOMPARE(frm_main->fehlerCount, 0);
    QCOMPARE(frmImportfehlerLog->liste.eintraege(), 0);
    QCOMPARE(frm_main->showTable.rowCount(), kDemoCues + 2);
    for (int i = 0; i < kDemoCues; ++i) {
        QCOMPARE(frm_main->showTable.cell(1, i + 1), QString::fromUtf8(kDemo[i].boxKanal));
        // cell takes the column first, then the row.
        QCOMPARE(frm_main->showTable.cell(5, i + 1), QString(kDemo[i].option));
        QCOMPARE(frm_main->showTable.cell(8, i + 1), QString::fromUtf8(kDemo[i].beschreibung));
    }
    QVERIFY(!frm_main->show_changed);
    QCOMPARE(frm_main->edit_showname->text(), QString("Demo"));
    QCOMPARE(frm_main->boxes_count, 4);
    QCOMPARE(frm_main->boxes[2][2], 30);
    QCOMPARE(frm_main->reservekanaele[0]->EName, QString("Finale"));
    QCOMPARE(frm_main->reservekanaele[1]->EFunktion, 2);
    // buildDemo sets no name at index 2, so this one is the default, numbered from 1.
    QCOMPARE(frm_main->reservekanaele[2]->EName, QString("R 3"));
    QCOMPARE(frm_main->abschuss_favoriten, (std::array<int, 6>{1, 2, 3, 0, 0, 0}));
    // Just one cue, the reserve bomb, has option 1; the pause with option 2 doesn't count.
    QCOMPARE(frm_main->anzDeaktiviert, 1);
}

// Calls the reader directly, without menu or file dialog, which helps to tell a reading error from
// one in the menu path.
void TestDemoShow::demoReadsWithoutErrors() {
    TempProgramFolder dir;
    WindowSet windows;
    Dialogs::clearShown();
    QVERIFY(frm_main->open_show_vlm3(example("demo.vlm3")));
    QCOMPARE(frmImportfehlerLog->liste.eintraege(), 0);
    QCOMPARE(frm_main->fehlerCount, 0);
    QVERIFY(Dialogs::shown().empty());
}

// The way ./run.sh opens it: the name on the command line, at the first showing.
void TestDemoShow::demoOpensFromTheCommandLine() {
    TempProgramFolder dir;
    WindowSet windows;
    // Has to come before show(), since the name is taken up at the first showing.
    frm_main->setKommandozeile({example("demo.vlm3")});
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    QCOMPARE(frm_main->showTable.rowCount(), kDemoCues + 2);
    // Only the .vlm3 name was passed in; the box file name is derived from it.
    QCOMPARE(frm_main->box_filename, example("demo.box"));
    QCOMPARE(frmImportfehlerLog->liste.eintraege(), 0);
    QVERIFY(!frm_main->show_changed);
}

#include "platform/ui/quarnelapplication.h"
// The application object must exist before any test creates windows. qExec returns the number of
// failed tests, so the exit code is zero only when all pass.
int main(int argc, char** argv) {
    QuarnelApplication app(argc, argv);
    TestDemoShow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_demoshow_gui.moc"
