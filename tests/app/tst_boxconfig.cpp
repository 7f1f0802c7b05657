/*
 * Checks how the box configuration is loaded, shown in the grid and saved, and how the
 * flame-effect definitions in Brenner.xml are accepted or refused as a whole. A load fills boxes
 * and boxes_count, boxeinstellungen_anzeigen copies them into tbl_box, and a save takes kinds and
 * count from that grid, so the grid has to be filled before saving. The file tests work in a
 * temporary program folder and compare bytes. Scripted dialogs answer for the operator and are
 * queued before the load that asks, while the log shows what was corrected or refused.
 */
#include "app/boxconfig.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "radio/diagnosticlog.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {
// Language texts in tests: the key in angle brackets, so a test sees which key was shown.
QString fakeText(const QString& key) {
    return "<" + key + ">";
}

// A BoxConfig with its hooks wired for tests. The hooks keep pointers into this object, the lambda
// through this and log by address, so a Config has to stay where it was built: a copy would still
// ask and log through the first one.
struct Config : BoxConfig {
    explicit Config(bool start = false) {
        boxHooks.SprachtextHolen = fakeText;
        boxHooks.programmStart = [this] { return starting; };
        boxHooks.log = &log;
        starting = start;
    }
    bool starting = false;
    DiagnosticLog log;
};

// Only the box number and the channel count vary: boxLines(1, 72) ends in box_1_kanalanz=72. Key
// order and the CRLF line ends matter, as the result is compared byte for byte with what the
// program writes.
QByteArray boxLines(int i, int kind) {
    const QByteArray n = QByteArray::number(i);
    return "box_" + n + "_box=" + n + "\r\nbox_" + n + "_steigzeit=0\r\nbox_" + n + "_winkel_von=1\r\nbox_" +
           n + "_winkel_bis=15\r\nbox_" + n + "_isinvert=0\r\nbox_" + n + "_info=\r\nbox_" + n +
           "_anzahl=1\r\nbox_" + n + "_kanalanz=" + QByteArray::number(kind) + "\r\n";
}

// A box file as the program writes it for boxes 1..kinds.size().
QByteArray boxFile(const QList<int>& kinds, const QByteArray& before = {}) {
    QByteArray out = before + "[Box_List]\r\n";
    int gas = 0, liquid = 0;
    for (int i = 0; i < kinds.size(); ++i) {
        out += boxLines(i + 1, kinds[i]);
        // Adds 1 when the comparison holds. Kind 73 raises neither counter, so {5, 72, 71, 73, 20}
        // ends in count=5, brenner=1 and liquid=1.
        gas += kinds[i] == 72;
        liquid += kinds[i] == 71;
    }
    out += "[Box_Count]\r\ncount=" + QByteArray::number(kinds.size()) +
           "\r\nbrenner=" + QByteArray::number(gas) + "\r\nliquid=" + QByteArray::number(liquid) + "\r\n";
    // Without boxes the program writes no [Box_List] section at all. The replacement would also
    // strike such a header in before, so an empty list needs a before that has none.
    if (kinds.isEmpty())
        out.replace("[Box_List]\r\n", "");
    return out;
}

// A complete flame-effect definitions file with values that tell the channels apart. The
// groups are listed from "w" down to "a", as their order does not matter.
QByteArray brennerXml() {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<brenner_infos>\n";
    // Ignitions run 1, 2, 3, 0, 1 and so on as the remainder by 4, and Time is ten times the
    // channel, so channel 5 holds 1 and 50. The first channel with 3 ignitions is channel 3, which
    // a row of brennerXmlRefused_data counts on.
    for (int n = 1; n <= 66; ++n) {
        const QByteArray k = QByteArray::number(n);
        x += "<Kanal-" + k + "><Ignitions>" + QByteArray::number(n % 4) +
             "</Ignitions><IgnitionTime>7</IgnitionTime>"
             "<Description>K" +
             k + "</Description><Direction>L</Direction><Time>" + QByteArray::number(n * 10) +
             "</Time><Angle>A" + k + "</Angle><UsedChannel>U" + k +
             "</UsedChannel><StartChannel>1</StartChannel>"
             "<EndChannel>15</EndChannel></Kanal-" +
             k + ">\n";
    }
    // n = 1 is "w" and n = 23 is "a", so si-21 holds "c" with 3 * 10 hundredths, the text 0,30.
    // The refusal rows name their elements by this mapping. As si- is written before gustar-, the
    // first match of a letter or time lies in si-.
    for (const char* prefix : {"si-", "gustar-"}) {
        for (int n = 1; n <= 23; ++n) {
            const char letter = char('w' - (n - 1));
            QByteArray time = HundertstelText((letter - 'a' + 1) * 10).toLatin1();
            if (letter == 'd')
                time = "0,4"; // one decimal is a tenth
            if (letter == 'w')
                time = "2"; // whole seconds
            x += QByteArray("<") + prefix + QByteArray::number(n) + "><Effektzeit>" + time +
                 "</Effektzeit><Gruppe>" + letter + "</Gruppe></" + prefix + QByteArray::number(n) + ">\n";
        }
    }
    for (int n = 1; n <= 64; ++n) {
        const QByteArray k = QByteArray::number(n);
        // Channels 14, 15, 29 and 30 of the jet do not exist; what the file says there is ignored.
        const QByteArray ign = (n == 14 || n == 15 || n == 29 || n == 30) ? "kaputt" : "2";
        x += "<GustarKanal-" + k + "><Ignitions>" + ign + "</Ignitions><Direction>D</Direction><Time>" +
             QByteArray::number(100 + n) + "</Time><Angle>G" + k + "</Angle><UsedChannel>V" + k +
             "</UsedChannel></GustarKanal-" + k + ">\n";
    }
    return x + "</brenner_infos>\n";
}

// Mirrors the special cases of brennerXml and has to change with them: "0,4" means 40 hundredths,
// the same as the formula gives for the fourth letter, while "2" means 200 where the formula would
// give 230.
int expectedHundredths(char letter) {
    if (letter == 'd')
        return 40;
    if (letter == 'w')
        return 200;
    return (letter - 'a' + 1) * 10;
}
} // namespace

class TestBoxConfig : public QObject {
    Q_OBJECT
private slots:
    void readsBoxesAndWritesTheSameLines();
    void newFileLayout_data();
    void newFileLayout();
    void rewriteKeepsOtherKeysInPlace();
    void clamps_data();
    void clamps();
    void missingAtStartReadsDefaultSilently();
    void missingLaterWithoutOtherFiles();
    void missingLaterChooses_data();
    void missingLaterChooses();
    void choiceWindowGetsTheEntries();
    void defaultBoxIsNeverOverwritten();
    void unreadableFileUsesDefaultsInMemory();
    void unwritableDefaultEndsTheProgram();
    void unwritableBoxFileIsReported();
    void gridFromBoxesAndFlameBoxes();
    void kindTexts_data();
    void kindTexts();
    void brennerXmlFixture();
    void brennerXmlRefused_data();
    void brennerXmlRefused();
    void brennerXmlMissing();
    void shippedBrennerXmlLoads();
};

void TestBoxConfig::readsBoxesAndWritesTheSameLines() {
    TempProgramFolder dir(false);
    // The foreign section in front holds the single byte e4, which is not valid UTF-8 before a
    // "t". The byte comparison after saving fails if the text is recoded on the way.
    const QByteArray original =
        boxFile({5, 72, 71, 73, 20}, "[last_devices]\r\ndevicelistname=/shows/Ger\xe4te.rgl\r\n");
    dir.write("show.box", original);
    Config c;
    c.BoxeinstellungenLaden(dir.file("show.vlm3"));
    QCOMPARE(c.box_filename, dir.file("show.box"));
    // Five boxes from the file plus box 0, which the file does not hold and which gets 70
    // channels. An entry is 50, 100 plus the box number, the kind and 0, so box 4 reads {50, 104,
    // 73, 0}.
    QCOMPARE(c.boxes_count, 6);
    QCOMPARE(c.boxes[0], (std::array<qint32, 4>{50, 100, 70, 0}));
    QCOMPARE(c.boxes[2], (std::array<qint32, 4>{50, 102, 72, 0}));
    QCOMPARE(c.boxes[4], (std::array<qint32, 4>{50, 104, 73, 0}));
    // Row 0 holds the captions, so box n stands in row n + 1 and six boxes make seven rows; cells
    // are addressed by column first. Column 3 shows kinds 71 to 73 as device names and the other
    // channel counts as numbers.
    QCOMPARE(c.tbl_box.rowCount(), 7);
    const QStringList col3{c.tbl_box.cell(3, 1), c.tbl_box.cell(3, 2), c.tbl_box.cell(3, 3),
                           c.tbl_box.cell(3, 4), c.tbl_box.cell(3, 5), c.tbl_box.cell(3, 6)};
    QCOMPARE(col3, QStringList({"70", "5", "Zezezororire WQ7", "Q7 Ignaro", "CO2 Gustar", "20"}));
    QCOMPARE(c.tbl_box.cell(0, 6), QString("5"));
    QCOMPARE(c.tbl_box.cell(2, 6), QString("105"));

    QVERIFY(c.BoxDateiSpeichern(dir.file("show.vlm3")));
    QCOMPARE(dir.read("show.box"), original);
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(c.log.lines().isEmpty());
}

void TestBoxConfig::newFileLayout_data() {
    QTest::addColumn<QList<int>>("kinds"); // boxes 1..n; box 0 is never written
    QTest::newRow("only box 0") << QList<int>{};
    QTest::newRow("three boxes") << QList<int>{72, 73, 71};
}

void TestBoxConfig::newFileLayout() {
    QFETCH(QList<int>, kinds);
    TempProgramFolder dir(false);
    Config c;
    // boxes_count includes box 0, so three kinds give 4 while the file says count=3. The grid is
    // filled from boxes further down because the save reads the grid.
    c.boxes_count = int(kinds.size()) + 1;
    c.boxes[0] = {50, 100, 70, 0};
    for (int i = 0; i < kinds.size(); ++i)
        c.boxes[i + 1] = {50, 101 + i, kinds[i], 0};
    c.boxeinstellungen_anzeigen();
    QVERIFY(c.BoxDateiSpeichern(dir.file("neu.vlm3")));
    QByteArray expected = boxFile(kinds);
    QCOMPARE(dir.read("neu.box"), expected);
}

void TestBoxConfig::rewriteKeepsOtherKeysInPlace() {
    TempProgramFolder dir(false);
    // Written by an earlier save with three boxes, then the device list by the receiver window.
    dir.write("show.box", boxFile({70, 70, 70}) + "[last_devices]\r\ndevicelistname=liste.rgl\r\n");
    Config c;
    c.BoxDateiLaden(dir.file("show.vlm3"));
    c.boxeinstellungen_anzeigen();
    c.tbl_box.setCell(3, 2, "Zezezororire WQ7");
    // Four rows are the captions and boxes 0 to 2, so the save writes count=2 although boxes_count
    // is still 4 here. Row 2 is box 1, whose gas kind becomes 72 in the file and brings brenner to
    // 1.
    c.tbl_box.setRowCount(4); // boxes 0..2
    QVERIFY(c.BoxDateiSpeichern(dir.file("show.vlm3")));
    // Box 3 of the earlier save stays in the file; the count says it is not used.
    QByteArray expected = boxFile({72, 70, 70}) + "[last_devices]\r\ndevicelistname=liste.rgl\r\n";
    expected.replace("count=3\r\n", "count=2\r\n");
    QCOMPARE(dir.read("show.box"), expected);
}

// boxesCount is the count in use plus box 0: 300 is cut to 255 and gives 256. With box 0 alone,
// the kind of box 1 stays 0. In the log texts %1 stands for the path, which is known only once the
// temporary folder exists.
void TestBoxConfig::clamps_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("boxesCount");
    QTest::addColumn<int>("kindOfBox1");
    QTest::addColumn<QStringList>("logged");
    QTest::newRow("count above 255") << QByteArray("[Box_Count]\r\ncount=300\r\n") << 256 << 70
                                     << QStringList{
                                            "Boxdatei %1: Boxanzahl 300 außerhalb 0..255, 255 verwendet"};
    QTest::newRow("count below 0") << QByteArray("[Box_Count]\r\ncount=-4\r\n") << 1 << 0
                                   << QStringList{"Boxdatei %1: Boxanzahl -4 außerhalb 0..255, 0 verwendet"};
    QTest::newRow("count 0 is box 0 alone")
        << QByteArray("[Box_Count]\r\ncount=0\r\n") << 1 << 0 << QStringList{};
    QTest::newRow("count not a number")
        << QByteArray("[Box_Count]\r\ncount=viele\r\n") << 199 << 70 << QStringList{};
    // 12 is not an accepted channel count and is replaced by 70 with a log line, while 30 for box
    // 2 passes. A missing key, as in the last row, also gives 70 but stays silent.
    QTest::newRow("unknown channel count")
        << QByteArray("[Box_List]\r\nbox_1_kanalanz=12\r\nbox_2_kanalanz=30\r\n[Box_Count]\r\ncount=2\r\n")
        << 3 << 70 << QStringList{"Boxdatei %1: Box 1 Kanalanzahl \"12\" ungültig, 70 verwendet"};
    QTest::newRow("channel count not a number")
        << QByteArray("[Box_List]\r\nbox_1_kanalanz=x\r\n[Box_Count]\r\ncount=1\r\n") << 2 << 70
        << QStringList{"Boxdatei %1: Box 1 Kanalanzahl \"x\" ungültig, 70 verwendet"};
    QTest::newRow("missing channel count")
        << QByteArray("[Box_List]\r\nbox_2_kanalanz=20\r\n[Box_Count]\r\ncount=2\r\n") << 3 << 70
        << QStringList{};
}

void TestBoxConfig::clamps() {
    QFETCH(QByteArray, file);
    QFETCH(int, boxesCount);
    QFETCH(int, kindOfBox1);
    QFETCH(QStringList, logged);
    TempProgramFolder dir(false);
    dir.write("s.box", file);
    Config c;
    c.BoxDateiLaden(dir.file("s.vlm3"));
    QCOMPARE(c.boxes_count, boxesCount);
    QCOMPARE(c.boxes[1][2], kindOfBox1);
    QCOMPARE(c.boxes[boxesCount - 1][1], 100 + boxesCount - 1);
    for (QString& line : logged)
        line = line.arg(dir.file("s.box"));
    QCOMPARE(c.log.lines(), logged);
}

void TestBoxConfig::missingAtStartReadsDefaultSilently() {
    TempProgramFolder dir(false);
    dir.write("shows/andere.box", boxFile({5}));
    Config c(true);
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(Dialogs::fileRequests().empty());
    QCOMPARE(c.box_filename, programFolderPath("default.box"));
    QCOMPARE(c.boxes_count, 199);
    QCOMPARE(c.boxes[198], (std::array<qint32, 4>{50, 298, 70, 0}));
    // A fresh install gets its default box file: 199 boxes of 70 channels, box 0 included.
    QByteArray fresh = "[Box_Count]\r\ncount=198\r\nbrenner=0\r\nliquid=0\r\n[Box_List]\r\n";
    // Unlike the file of a normal save, the fresh default has its count section first and lists
    // box 0 as well. count=198 is the number of the last box, so the loop includes it and yields
    // 199 blocks.
    for (int i = 0; i <= 198; ++i)
        fresh += boxLines(i, 70);
    QCOMPARE(dir.read("default.box"), fresh);
    QVERIFY(!QFileInfo::exists(dir.file("shows/show.box")));
}

// A default.box with kind 20 exists, yet box 1 ends with 70: with no other box file in the show
// folder, the load takes the built-in values and not the default file. default.box lies outside
// the show folder and so does not count as a choice.
void TestBoxConfig::missingLaterWithoutOtherFiles() {
    TempProgramFolder dir(false);
    dir.write("default.box", boxFile({20}));
    QDir().mkpath(dir.file("shows"));
    Config c;
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(Dialogs::fileRequests().empty());
    // The show's own name, so the next save creates it; until then the defaults.
    QCOMPARE(c.box_filename, dir.file("shows/show.box"));
    QCOMPARE(c.boxes_count, 199);
    QCOMPARE(c.boxes[1][2], 70);
    QVERIFY(!QFileInfo::exists(dir.file("shows/show.box")));
}

// kindOfBox1 tells which file was read: 20 comes from default.box and 5 from andere.box.
// Cancelling falls back to the default file, not to the built-in 70 channels used when there is
// nothing to choose.
void TestBoxConfig::missingLaterChooses_data() {
    QTest::addColumn<QString>("chosen"); // relative to the show folder; empty = cancelled
    QTest::addColumn<bool>("takeOver");
    QTest::addColumn<QString>("expectedFile");
    QTest::addColumn<int>("kindOfBox1");
    QTest::addColumn<bool>("showBoxCreated");
    QTest::newRow("cancelled") << "" << false << "default.box" << 20 << false;
    QTest::newRow("chosen") << "andere.box" << false << "shows/andere.box" << 5 << false;
    QTest::newRow("chosen and taken over") << "andere.box" << true << "shows/show.box" << 5 << true;
}

void TestBoxConfig::missingLaterChooses() {
    QFETCH(QString, chosen);
    QFETCH(bool, takeOver);
    QFETCH(QString, expectedFile);
    QFETCH(int, kindOfBox1);
    QFETCH(bool, showBoxCreated);
    TempProgramFolder dir(false);
    dir.write("default.box", boxFile({20}));
    dir.write("shows/andere.box", boxFile({5, 71}));
    Dialogs::queueFileName(chosen.isEmpty() ? QString() : dir.file("shows/" + chosen));
    // The question about taking over follows a chosen file only. An answer queued for the
    // cancelled case would stay in the queue and fail the check of pendingAnswers below.
    if (!chosen.isEmpty())
        Dialogs::queueAnswer(takeOver ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    Config c;
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    QCOMPARE(int(Dialogs::fileRequests().size()), 1);
    QCOMPARE(Dialogs::fileRequests()[0].folder, dir.file("shows"));
    QCOMPARE(Dialogs::fileRequests()[0].title, QString("<frm_box_import>"));
    QCOMPARE(Dialogs::shownTexts(),
             chosen.isEmpty() ? QStringList{} : QStringList{"<frage_box_auswahl_uebernehmen>"});
    QCOMPARE(c.box_filename, dir.file(expectedFile));
    QCOMPARE(c.boxes[1][2], kindOfBox1);
    QCOMPARE(QFileInfo::exists(dir.file("shows/show.box")), showBoxCreated);
    if (showBoxCreated)
        QCOMPARE(dir.read("shows/show.box"), dir.read("shows/andere.box"));
}

void TestBoxConfig::choiceWindowGetsTheEntries() {
    TempProgramFolder dir(false);
    dir.write("default.box", boxFile({20}));
    dir.write("shows/b.box", boxFile({5}));
    dir.write("shows/a.box", boxFile({30}));
    dir.write("shows/show.vlm3", "x\r\n");
    QDir().mkpath(dir.file("shows/ordner.box"));
    Config c;
    QStringList seen;
    QString seenFolder;
    QString answer = "a.box";
    // With this hook set, the load takes the choice from it. It captures by reference: seen and
    // seenFolder carry the arguments out, and answer is changed further down to give the second
    // load another choice.
    c.boxHooks.boxDateiAuswahl = [&](const QStringList& entries, const QString& folder) {
        seen = entries;
        seenFolder = folder;
        return BoxDateiWahl{answer, false};
    };
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    // b.box was written before a.box, so this also checks that the names come sorted. show.vlm3 is
    // left out, and the folder ordner.box is no entry in spite of its ending.
    QCOMPARE(seen, QStringList({"<default_box_einstellungen>", "a.box", "b.box"}));
    QCOMPARE(seenFolder, dir.file("shows"));
    QCOMPARE(c.boxes[1][2], 30);
    // The first entry is the default box settings.
    answer = seen.first();
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    QCOMPARE(c.box_filename, dir.file("default.box"));
    QCOMPARE(c.boxes[1][2], 20);
    QVERIFY(Dialogs::shown().empty());
}

void TestBoxConfig::defaultBoxIsNeverOverwritten() {
    TempProgramFolder dir(false);
    const QByteArray own = "; mine\r\n" + boxFile({30, 30});
    dir.write("default.box", own);
    Config c;
    c.BoxDateiLaden(QString());
    QCOMPARE(c.boxes_count, 3);
    QCOMPARE(c.boxes[2][2], 30);
    QCOMPARE(dir.read("default.box"), own);
}

void TestBoxConfig::unreadableFileUsesDefaultsInMemory() {
    TempProgramFolder dir(false);
    QDir().mkpath(dir.file("shows/kaputt.box")); // a folder cannot be read as a box file
    // The choice is offered only if the show folder holds another box file, and the folder
    // kaputt.box does not count as one. x.box is there to make the dialog appear; its contents
    // play no part.
    dir.write("shows/x.box", boxFile({5}));
    Dialogs::queueFileName(dir.file("shows/kaputt.box"));
    Dialogs::queueAnswer(Dialogs::Answer::No);
    Config c;
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({"<frage_box_auswahl_uebernehmen>", "<load_boxes_file_fehler>"}));
    QCOMPARE(c.box_filename, dir.file("shows/kaputt.box"));
    QCOMPARE(c.boxes_count, 199);
    QCOMPARE(c.boxes[198], (std::array<qint32, 4>{50, 298, 70, 0}));
    QCOMPARE(c.log.lines().size(), 1);
    QVERIFY(c.log.lines()[0].startsWith("Boxdatei " + dir.file("shows/kaputt.box") + " nicht lesbar: "));
    // No default box file existed, so a fresh one is written.
    QVERIFY(dir.read("default.box").startsWith("[Box_Count]\r\ncount=198\r\n"));

    // The operator's own default box file is kept, even when it is the one that fails.
    TempProgramFolder other(false);
    // A folder takes the place of default.box, so reading it fails. That it is still a folder at
    // the end shows that the load did not clear it away to make room for fresh defaults.
    QDir().mkpath(other.file("default.box"));
    Config d;
    d.BoxDateiLaden(QString());
    QCOMPARE(d.boxes_count, 199);
    QVERIFY(QFileInfo(other.file("default.box")).isDir());
    QCOMPARE(Dialogs::shownTexts(), QStringList({"<load_boxes_file_fehler>"}));
}

void TestBoxConfig::unwritableDefaultEndsTheProgram() {
    TempProgramFolder dir(false);
    QDir().mkpath(dir.file("shows/kaputt.box"));
    dir.write("shows/x.box", boxFile({5}));
    // A program folder that does not exist cannot take the fresh default box file.
    setProgramFolderOverride(dir.file("fehlt"));
    Dialogs::queueFileName(dir.file("shows/kaputt.box"));
    Config c;
    QStringList aborted;
    // The hook records the text and returns, so the load runs on after it and still leaves 199
    // default boxes. The override of the program folder has to come after TempProgramFolder, which
    // sets up a folder of its own.
    c.boxHooks.ProgrammAbbrechen = [&](const QString& text) { aborted.append(text); };
    c.BoxDateiLaden(dir.file("shows/show.vlm3"));
    QCOMPARE(aborted, QStringList({"Box-Ini-File not found.\n\rAbort program."}));
    QCOMPARE(c.boxes_count, 199);
}

void TestBoxConfig::unwritableBoxFileIsReported() {
    TempProgramFolder dir(false);
    Config c;
    c.boxes_count = 3;
    c.boxeinstellungen_anzeigen();
    // The target folder does not exist, so the write fails: the save returns false, shows one
    // message that names the derived path, and logs one line.
    QVERIFY(!c.BoxDateiSpeichern(dir.file("fehlt/show.vlm3")));
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({"<save_boxes_file_fehler>\n\r" + dir.file("fehlt/show.box")}));
    QCOMPARE(c.log.lines().size(), 1);
}

void TestBoxConfig::gridFromBoxesAndFlameBoxes() {
    Config c;
    c.boxes_count = 3;
    c.boxes[0] = {50, 100, 70, 0};
    c.boxes[1] = {50, 101, 72, 0};
    c.boxes[2] = {50, 102, 71, 0};
    // Box 1 is listed here as a CO2 jet while boxes says 72. The grid shows the listed kind, and
    // GeraetetypErmitteln returns 73 for it, so that method goes by the grid and not by boxes.
    c.brenner_kanal.push_back(TBrennerBox{"1", 0.4, 0.8, 1, 15, "CO2 Gustar"});
    c.tbl_box.setCell(0, 0, "Box");
    c.boxeinstellungen_anzeigen();
    QCOMPARE(c.tbl_box.rowCount(), 4);
    QCOMPARE(c.tbl_box.cell(0, 0), QString("Box"));        // captions stay
    QCOMPARE(c.tbl_box.cell(3, 2), QString("CO2 Gustar")); // the flame-box list wins
    QCOMPARE(c.tbl_box.cell(3, 3), QString("Q7 Ignaro"));
    QCOMPARE(c.GeraetetypErmitteln(1), 73);
    QCOMPARE(c.GeraetetypErmitteln(2), 71);
    QCOMPARE(c.GeraetetypErmitteln(0), 70);
    QCOMPARE(c.GeraetetypErmitteln(3), -1); // no such row

    // The grid keeps at least two rows, the captions and one more. With no boxes row 1 is not
    // rewritten and still shows what box 0 had, so a row alone does not prove that a box exists.
    c.boxes_count = 0;
    c.boxeinstellungen_anzeigen();
    QCOMPARE(c.tbl_box.rowCount(), 2);
    QCOMPARE(c.tbl_box.cell(3, 1), QString("70")); // row 1 keeps what it held
}

void TestBoxConfig::kindTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::newRow("liquid") << "Q7 Ignaro" << 71;
    QTest::newRow("gas") << "Zezezororire WQ7" << 72;
    QTest::newRow("co2") << "CO2 Gustar" << 73;
    QTest::newRow("case matters") << "q7 ignaro" << -1;
    QTest::newRow("channels") << "20" << 20;
    QTest::newRow("empty") << "" << -1;
}

void TestBoxConfig::kindTexts() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(BoxKind::fromText(text), kind);
    if (kind > 0)
        QCOMPARE(BoxKind::text(kind), text);
}

void TestBoxConfig::brennerXmlFixture() {
    TempProgramFolder dir(false);
    dir.write("Brenner.xml", brennerXml());
    Config c;
    const BrennerXmlErgebnis r = c.BrennerXmlLaden();
    QVERIFY(r.ok);
    QCOMPARE(r.meldung, QString());
    const TBrenner& k5 = c.brennerIgnitions[5];
    QCOMPARE(k5.ignitions, 1);
    QCOMPARE(k5.ignitionTime, 7);
    QCOMPARE(k5.description, QString("K5"));
    QCOMPARE(k5.direction, QString("L"));
    QCOMPARE(k5.time, 50);
    QCOMPARE(k5.winkel, QString("A5"));
    QCOMPARE(k5.usedChannel, QString("U5"));
    QCOMPARE(k5.anfangskanal, 1);
    QCOMPARE(k5.endkanal, 15);
    QCOMPARE(c.brennerIgnitions[66].time, 660);
    QCOMPARE(c.brennerIgnitions[67].time, 0);
    QCOMPARE(c.gustarIgnitions[13].time, 113);
    QCOMPARE(c.gustarIgnitions[64].winkel, QString("G64"));
    // The four gaps hold "kaputt" in the fixture, which would be refused as a number if it were
    // read; r.ok and the zeros show that they are skipped. 65 and 70 lie past the last jet
    // channel, 64, and have empty entries.
    for (int n : {14, 15, 29, 30, 65, 70}) {
        QCOMPARE(c.gustarIgnitions[n].ignitions, 0);
        QCOMPARE(c.gustarIgnitions[n].time, 0);
        QCOMPARE(c.gustarIgnitions[n].winkel, QString());
    }
    QCOMPARE(c.oeffnungszeiten_singleIgnition.size(), 23);
    // The fallback -1 keeps a missing letter apart from a time of 0.
    for (char l = 'a'; l <= 'w'; ++l) {
        QCOMPARE(c.oeffnungszeiten_singleIgnition.value(QString(QChar(l)), -1), expectedHundredths(l));
        QCOMPARE(c.oeffnungszeiten_gustar.value(QString(QChar(l)), -1), expectedHundredths(l));
    }
    QCOMPARE(HundertstelText(c.oeffnungszeiten_singleIgnition["d"]), QString("0,40"));
    QCOMPARE(HundertstelText(c.oeffnungszeiten_singleIgnition["w"]), QString("2,00"));
}

void TestBoxConfig::brennerXmlRefused_data() {
    // Each row changes the valid fixture by one regular-expression replacement.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("detail");
    // The captured slash lets one pattern rename the opening and the closing tag, so the file
    // stays well-formed and just lacks si-5. Its letter and its time are both missing then, and
    // the letter is what gets reported.
    QTest::newRow("missing group") << "<(/?)si-5>"
                                   << "<\\1si-55>"
                                   << "si-5/Gruppe: \"\" ist keine Gruppe a bis w";
    QTest::newRow("point decimal") << "<Effektzeit>0,30</Effektzeit>"
                                   << "<Effektzeit>0.30</Effektzeit>"
                                   << "si-21/Effektzeit: \"0.30\" ist keine Zeit wie 0,40";
    QTest::newRow("three decimals") << "<Effektzeit>0,30</Effektzeit>"
                                    << "<Effektzeit>0,305</Effektzeit>"
                                    << "si-21/Effektzeit: \"0,305\" ist keine Zeit wie 0,40";
    QTest::newRow("empty time") << "<Effektzeit>0,30</Effektzeit>"
                                << "<Effektzeit></Effektzeit>"
                                << "si-21/Effektzeit: \"\" ist keine Zeit wie 0,40";
    QTest::newRow("negative time") << "<Effektzeit>0,30</Effektzeit>"
                                   << "<Effektzeit>-0,30</Effektzeit>"
                                   << "si-21/Effektzeit: \"-0,30\" ist keine Zeit wie 0,40";
    // "v" is in si-2, and si-1 already holds "w", so the second holder is the one reported.
    QTest::newRow("duplicate group") << "<Gruppe>v</Gruppe>"
                                     << "<Gruppe>w</Gruppe>"
                                     << "si-2/Gruppe: \"w\" ist doppelt";
    QTest::newRow("no flame letter") << "<Gruppe>v</Gruppe>"
                                     << "<Gruppe>x</Gruppe>"
                                     << "si-2/Gruppe: \"x\" ist keine Gruppe a bis w";
    QTest::newRow("capital letter") << "<Gruppe>v</Gruppe>"
                                    << "<Gruppe>V</Gruppe>"
                                    << "si-2/Gruppe: \"V\" ist keine Gruppe a bis w";
    QTest::newRow("missing liquid channel") << "<(/?)Kanal-66>"
                                            << "<\\1Kanal-99>"
                                            << "Kanal-66/Ignitions: \"\" ist keine ganze Zahl";
    QTest::newRow("ignitions not a number") << "<Ignitions>3</Ignitions>"
                                            << "<Ignitions>drei</Ignitions>"
                                            << "Kanal-3/Ignitions: \"drei\" ist keine ganze Zahl";
    QTest::newRow("jet time not a number") << "<Time>101</Time>"
                                           << "<Time>1,5</Time>"
                                           << "GustarKanal-1/Time: \"1,5\" ist keine ganze Zahl";
    QTest::newRow("missing jet group") << "<(/?)gustar-23>"
                                       << "<\\1gustar-0>"
                                       << "gustar-23/Gruppe: \"\" ist keine Gruppe a bis w";
    QTest::newRow("other root") << "<(/?)brenner_infos>"
                                << "<\\1infos>"
                                << "kein Element brenner_infos";
    QTest::newRow("not well-formed") << "</Kanal-7>"
                                     << ""
                                     << "Zeile ";
}

void TestBoxConfig::brennerXmlRefused() {
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, detail);
    TempProgramFolder dir(false);
    QString xml = QString::fromUtf8(brennerXml());
    // A pattern starting with <(/?) is applied to both tags, with \1 putting the slash back. The
    // others are replaced once, at the first match, as a text such as 0,30 also stands in the
    // gustar- list and the expected message names the si- element.
    const QRegularExpression re(pattern);
    const QRegularExpressionMatch m = re.match(xml);
    QVERIFY2(m.hasMatch(), "the fixture has the text to change");
    // The first match only (both tags of an element when the pattern names them).
    if (pattern.startsWith("<(/?)"))
        xml.replace(re, replacement);
    else
        xml.replace(m.capturedStart(), m.capturedLength(), replacement);
    dir.write("Brenner.xml", xml.toUtf8());
    Config c;
    // A value from before the load. It has to survive the refusal, which shows that the tables are
    // replaced only when the whole file has passed.
    c.oeffnungszeiten_singleIgnition.insert("a", 99);
    const BrennerXmlErgebnis r = c.BrennerXmlLaden();
    QVERIFY(!r.ok);
    QCOMPARE(r.meldung, QString("<abbruch_brenner_xml>"));
    // Nothing half read is kept.
    QCOMPARE(c.oeffnungszeiten_singleIgnition, (QMap<QString, int>{{"a", 99}}));
    QCOMPARE(c.brennerIgnitions[1].description, QString());
    QCOMPARE(c.log.lines().size(), 1);
    QVERIFY2(c.log.lines()[0].startsWith("Brenner.xml unbrauchbar: " + detail), qPrintable(c.log.lines()[0]));
}

void TestBoxConfig::brennerXmlMissing() {
    TempProgramFolder dir(false);
    Config c;
    const BrennerXmlErgebnis r = c.BrennerXmlLaden();
    QVERIFY(!r.ok);
    QCOMPARE(r.meldung, QString("Brenner-Standard-File not found.\n\rAbort program."));
}

void TestBoxConfig::shippedBrennerXmlLoads() {
    TempProgramFolder dir;
    Config c;
    const BrennerXmlErgebnis r = c.BrennerXmlLaden();
    QVERIFY2(r.ok, qPrintable(c.log.lines().join('\n')));
    QCOMPARE(c.oeffnungszeiten_singleIgnition.keys().size(), 23);
    QCOMPARE(c.oeffnungszeiten_gustar.keys().size(), 23);
    // The opening times rise from "a" to "w", which the group search relies on.
    for (const auto* table : {&c.oeffnungszeiten_singleIgnition, &c.oeffnungszeiten_gustar}) {
        for (char l = 'a'; l < 'w'; ++l)
            QVERIFY(table->value(QString(QChar(l))) < table->value(QString(QChar(l + 1))));
    }
    for (int n = 1; n <= 66; ++n) {
        QVERIFY(!c.brennerIgnitions[n].description.isEmpty());
        QVERIFY(c.brennerIgnitions[n].ignitions >= 0);
    }
    // Channel 14 is one of the gaps and stays 0 with the shipped data too; its neighbour 13 shows
    // that the zero does not come from an unread table.
    QCOMPARE(c.gustarIgnitions[14].ignitions, 0);
    QVERIFY(c.gustarIgnitions[13].ignitions > 0);
}

// Runs without a GUI application, so dialogs have to be scripted. The moc output is included here
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBoxConfig)
#include "tst_boxconfig.moc"
