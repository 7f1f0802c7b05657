/*
 * Tests the generator that turns an entry of boxes, start channels, interval and pauses into
 * ignition sequences for the show table. The work has two steps: SequenzErzeugen() reads the
 * document and returns a result, and SequenzEinfuegen() writes that result behind the selected
 * row, moves later cues and updates the channel bookkeeping. A refused entry gives a result with
 * an error key and no sequences, and inserting it changes nothing. The parsers for box ranges and
 * lists and the search for a free channel are tested on their own. Small builders supply document,
 * box table and entry, and the tests alter single fields from there.
 */
#include "app/zeittexte.h"
#include "editing/sequenzgenerator.h"
#include "support/showtabletestdocument.h"

#include <QTest>

namespace {

using Doc = ShowTableDocument;

// Four cues; the generator inserts after row 2 (box 3, channel 1 at 10 s).
struct Show : ShowTableTestDocument {
    // Times are in milliseconds: 10000 is shown as 000:10,00. The block starts from the selected
    // row's time plus the distance, and rows 3 and 4 are the later cues that have to move.
    Show() {
        fill({{"1/1", 5000}, {"3/1", 10000}, {"3/2", 12000}, {"3/3", 20000}});
        tbl_selected_row = 2;
    }
};

// Every box of 1..9 has 70 channels; box 5 has 5; no other box is in the table.
SequenzBoxen boxen(std::function<bool(const QString&)> erlaubt = {}) {
    // The generator learns about boxes through two callbacks: the channel count, where 0 means an
    // unknown box, and a veto on a single channel given as text such as "2/4". An empty erlaubt
    // permits every channel.
    SequenzBoxen b;
    b.kanalAnzahl = [](int box) { return box == 5 ? 5 : box >= 1 && box <= 9 ? 70 : 0; };
    b.kanalErlaubt = erlaubt ? erlaubt : [](const QString&) { return true; };
    return b;
}

// Boxes 1 and 2, start channels 5 and 1, three ignitions 0,50 s apart.
SequenzEingabe zweiBoxen(const QString& pause1 = "0,00") {
    // Numbers are text with a decimal comma, as typed, since parsing them is part of what is
    // tested. A pause belongs to the gap after its box, so box 2, the last one, can leave it
    // empty.
    SequenzEingabe e;
    e.anzahl = "3";
    e.intervall = "0,50";
    e.abstand = "0,00";
    e.boxen = {{1, "5", true, pause1}, {2, "1", true, QString()}};
    return e;
}

// Row 0 and the last row are left out, as neither holds a cue: ten cues give a rowCount() of 12.
QList<QStringList> rows(const ShowTable& t) {
    QList<QStringList> out;
    for (int r = 1; r <= t.rowCount() - 2; ++r)
        out << t.row(r);
    return out;
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row
// and reads it with QFETCH.
class TestSequenzgenerator : public QObject {
    Q_OBJECT
private slots:
    // Expected times such as 000:10,00 are in the minutes form, so it is switched on before each
    // test.
    void init() { setMinutenformAktiv(true); }

    void boxRange_data();
    void boxRange();
    void boxList_data();
    void boxList();
    void freeChannel();
    void twoBoxesInsertedAndLaterCuesMoved_data();
    void twoBoxesInsertedAndLaterCuesMoved();
    void insideASequenceTheTableIsSorted();
    void refusalsLeaveTheTable_data();
    void refusalsLeaveTheTable();
    void decimalFieldsRewritten();
    void untickedBoxesAndNoEntries();
};

// Neither tick takes the whole range, and a range typed backwards gives the same ascending boxes.
// An empty outcome is no error in itself: 4 to 4 with odd numbers has no box and no error key.
void TestSequenzgenerator::boxRange_data() {
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<bool>("gerade");
    QTest::addColumn<bool>("ungerade");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("fehler");
    QTest::newRow("even") << "3" << "8" << true << false << QList<int>{4, 6, 8} << "";
    QTest::newRow("odd") << "3" << "8" << false << true << QList<int>{3, 5, 7} << "";
    QTest::newRow("all") << "3" << "8" << false << false << QList<int>{3, 4, 5, 6, 7, 8} << "";
    QTest::newRow("reversed") << "8" << "3" << true << false << QList<int>{4, 6, 8} << "";
    QTest::newRow("one box") << "4" << "4" << false << true << QList<int>{} << "";
    QTest::newRow("start no number") << "x" << "3" << false << false << QList<int>{} << "sequenz_fehler_von_integer";
    QTest::newRow("end empty") << "1" << "" << false << false << QList<int>{} << "sequenz_fehler_bis_integer";
}

void TestSequenzgenerator::boxRange() {
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(bool, gerade);
    QFETCH(bool, ungerade);
    QFETCH(QList<int>, expected);
    QFETCH(QString, fehler);
    const BoxenAuswahl a = BoxenVonBisErmitteln(von, bis, gerade, ungerade);
    QCOMPARE(QList<int>(a.boxen.begin(), a.boxen.end()), expected);
    QCOMPARE(a.fehler.schluessel, fehler);
}

// The list keeps its order and its duplicates. One bad entry discards the entire list, so "1;x3"
// does not yield box 1 either; zusatz carries the offending text, which for "1;;3" is empty.
void TestSequenzgenerator::boxList_data() {
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("fehler");
    QTest::addColumn<QString>("zusatz");
    QTest::newRow("blanks around separators") << " 1 ; 3 ;5 " << QList<int>{1, 3, 5} << "" << "";
    QTest::newRow("order kept") << "7;2;7" << QList<int>{7, 2, 7} << "" << "";
    QTest::newRow("empty entry") << "1;;3" << QList<int>{} << "sequenz_fehler_konkret_falsche_nummer" << "";
    QTest::newRow("no number") << "1;x3" << QList<int>{} << "sequenz_fehler_konkret_falsche_nummer" << "x3";
    QTest::newRow("empty field") << "" << QList<int>{} << "sequenz_fehler_konkret_leer" << "";
}

void TestSequenzgenerator::boxList() {
    QFETCH(QString, liste);
    QFETCH(QList<int>, expected);
    QFETCH(QString, fehler);
    QFETCH(QString, zusatz);
    const BoxenAuswahl a = BoxenKonkretErmitteln(liste);
    QCOMPARE(QList<int>(a.boxen.begin(), a.boxen.end()), expected);
    QCOMPARE(a.fehler.schluessel, fehler);
    QCOMPARE(a.fehler.zusatz, zusatz);
}

void TestSequenzgenerator::freeChannel() {
    Show doc;
    // fill() replaces the cues of Show. Box 5 then has 1, 2 and 4 in use, so the search from 1
    // passes over 2 and stops at 3, and from 4 it reaches 5, the box's last channel.
    doc.fill({{"5/1", 1000}, {"5/2", 2000}, {"5/4", 3000}, {"1/1", 4000}});
    QCOMPARE(FreierKanalErmitteln(doc, boxen(), 5, 1), 3);
    QCOMPARE(FreierKanalErmitteln(doc, boxen(), 5, 4), 5);
    QCOMPARE(FreierKanalErmitteln(doc, boxen(), 5, 6), -1); // above the box's five channels
    QCOMPARE(FreierKanalErmitteln(doc, boxen(), 1, 1), 2);
    QCOMPARE(FreierKanalErmitteln(doc, boxen(), 12, 1), -1); // not in the box table
}

// Without a pause both boxes fire together at 10,00, 10,50 and 11,00. With 2,00, box 2 starts that
// long after the last ignition of box 1: 11,00 + 2,00 = 13,00. Later cues move by the span of the
// block plus one interval: 1,50 in the first case (12,00 to 13,50) and 14,00 - 10,00 + 0,50 = 4,50
// in the second.
void TestSequenzgenerator::twoBoxesInsertedAndLaterCuesMoved_data() {
    QTest::addColumn<QString>("pause");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("later");
    QTest::newRow("no pause") << "0,00"
                              << QStringList{"000:10,00", "000:10,00", "000:10,50", "000:10,50", "000:11,00", "000:11,00"}
                              << QStringList{"000:13,50", "000:21,50"};
    QTest::newRow("pause 2,00 after box 1")
        << "2,00" << QStringList{"000:10,00", "000:10,50", "000:11,00", "000:13,00", "000:13,50", "000:14,00"}
        << QStringList{"000:16,50", "000:24,50"};
}

void TestSequenzgenerator::twoBoxesInsertedAndLaterCuesMoved() {
    QFETCH(QString, pause);
    QFETCH(QStringList, times);
    QFETCH(QStringList, later);
    Show doc;
    const ShowTable before = doc.showTable;
    const SequenzErgebnis r = SequenzErzeugen(doc, zweiBoxen(pause), boxen());
    QVERIFY(r.ok());
    QCOMPARE(doc.showTable.row(3), before.row(3)); // generating changes nothing
    SequenzEinfuegen(doc, r);

    // Rows are ordered by time and, at equal times, by box, so the boxes alternate without a pause
    // and follow one another with it.
    const QStringList boxKanal = pause == "0,00" ? QStringList{"1/5", "2/1", "1/6", "2/2", "1/7", "2/3"}
                                                 : QStringList{"1/5", "1/6", "1/7", "2/1", "2/2", "2/3"};
    const QStringList descr = pause == "0,00" ? QStringList{"1", "   2", "1", "   2", "1", "   2"}
                                              : QStringList{"1", "1", "1", "   2", "   2", "   2"};
    QCOMPARE(doc.showTable.rowCount(), 12);
    for (int j = 0; j < 6; ++j) {
        const int row = 3 + j;
        QCOMPARE(doc.showTable.row(row).mid(0, 3), QStringList({QString::number(row), boxKanal[j], times[j]}));
        // A 1 says that the sequence goes on in the next row, so the last of the six new rows, row
        // 8, carries 0.
        QCOMPARE(doc.showTable.cell(Doc::colSequenz, row), QString(j < 5 ? "1" : "0"));
        QCOMPARE(doc.showTable.row(row).mid(5), QStringList({"0", "", "    0,00", descr[j]}));
    }
    QCOMPARE(doc.showTable.row(9).mid(0, 3), QStringList({"9", "3/2", later[0]}));
    QCOMPARE(doc.showTable.row(10).mid(0, 3), QStringList({"10", "3/3", later[1]}));
    QCOMPARE(doc.showTable.cell(Doc::colAbstand, 10), QString("      0,00")); // the last cue
    // The gap to the next cue: 21,50 - 13,50 = 8,00, or 24,50 - 16,50 with the pause. Both later
    // cues move by the same amount, so their old gap, 20,00 - 12,00, is kept.
    QCOMPARE(doc.showTable.cell(Doc::colAbstand, 9), QString("      8,00"));
    // The selection moves to the last inserted row, so a further block would go in behind this
    // one.
    QCOMPARE(doc.tbl_selected_row, 8);
    QVERIFY(doc.show_changed);

    // The bookkeeping names the rows that now use each channel.
    QCOMPARE(doc.box_kanal.at(1, 5), QList<int>({1, 3}));
    QCOMPARE(doc.box_kanal.at(3, 2), QList<int>({1, 9}));
    QCOMPARE(doc.channels[2][3], 1);
    // A second document builds its bookkeeping from the finished table. Comparing the two channel
    // by channel finds stale entries that the spot checks above would miss.
    ShowTableTestDocument fresh;
    fresh.showTable = doc.showTable;
    fresh.Box_Kanal_anlegen();
    fresh.rebuildBookkeeping();
    for (int b = 0; b < 10; ++b)
        for (int k = 0; k <= 70; ++k)
            QCOMPARE(doc.box_kanal.at(b, k), fresh.box_kanal.at(b, k));
}

// Inside a sequence the later cues keep their times and the rows are sorted by time.
void TestSequenzgenerator::insideASequenceTheTableIsSorted() {
    // Row 1 carries the sequence mark, so the selected row lies inside the sequence of 3/1 and
    // 3/2. The new ignitions at 10,00, 10,50 and 11,00 therefore interleave with 3/2 at 10,70.
    Show doc;
    doc.fill({{"3/1", 10000}, {"3/2", 10700}, {"3/3", 20000}});
    doc.showTable.setCell(Doc::colSequenz, 1, "1");
    doc.tbl_selected_row = 1;
    SequenzEingabe e = zweiBoxen();
    e.boxen.pop_back();
    const SequenzErgebnis r = SequenzErzeugen(doc, e, boxen());
    SequenzEinfuegen(doc, r);
    // Equal times go by box: 1/5 before 3/1.
    QCOMPARE(doc.column(Doc::colBoxKanal), QStringList({"1/5", "3/1", "1/6", "3/2", "1/7", "3/3"}));
    QCOMPARE(doc.column(Doc::colZeit),
             QStringList({"000:10,00", "000:10,00", "000:10,50", "000:10,70", "000:11,00", "000:20,00"}));
    // The row after the block (3/2) ends the old sequence, so the block ends with "0" too.
    QCOMPARE(doc.column(Doc::colSequenz), QStringList({"1", "1", "1", "0", "0", "0"}));
    // The numbers are rewritten after sorting, so they stay consecutive although cues changed
    // places.
    QCOMPARE(doc.column(Doc::colNr), QStringList({"1", "2", "3", "4", "5", "6"}));
}

// Where a box is at fault, zusatz is its number. Start channel 69 fails because three ignitions
// need 69, 70 and 71. The limit of 99 minutes is 5940 s: 10 + 5930 reaches it with the first
// ignition, while 10 + 5925 leaves room for the block and fails on the cue at 20 s, which moves by
// at least 5925 s.
void TestSequenzgenerator::refusalsLeaveTheTable_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("zusatz");
    QTest::newRow("count") << "anzahl" << "3x" << "sequenz_fehler_anzahl_integer" << "";
    QTest::newRow("interval") << "intervall" << "a" << "sequenz_fehler_abstand_integer" << "";
    QTest::newRow("start channel") << "start2" << "" << "sequenz_fehler_startkanal_integer" << "2";
    QTest::newRow("pause") << "pause1" << "1,2,3" << "sequenz_fehler_abstandboxen_integer" << "1";
    QTest::newRow("distance") << "abstand" << "-1" << "sequenz_fehler_abstand" << "";
    QTest::newRow("no free channel") << "start2" << "-1" << "zu_wenig_freie_Kanaele" << "2";
    QTest::newRow("channel above the box") << "start1" << "69" << "zu_wenig_freie_Kanaele" << "1";
    QTest::newRow("above a small box") << "box2" << "5" << "zu_wenig_freie_Kanaele" << "5";
    QTest::newRow("box not in the table") << "box2" << "12" << "zu_wenig_freie_Kanaele" << "12";
    QTest::newRow("refused channel") << "refuse" << "2/4" << "zu_wenig_freie_Kanaele" << "2";
    QTest::newRow("generated beyond 99 minutes") << "abstand" << "5930" << "msg_igntime_insert_to_long_error" << "";
    QTest::newRow("later cue beyond 99 minutes") << "abstand" << "5925" << "msg_igntime_insert_to_long_error" << "";
}

void TestSequenzgenerator::refusalsLeaveTheTable() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(QString, zusatz);
    Show doc;
    SequenzEingabe e = zweiBoxen();
    e.boxen[1].startkanal = "3"; // box 5 then runs to channel 5
    QString refused;
    if (field == "anzahl")
        e.anzahl = value;
    else if (field == "intervall")
        e.intervall = value;
    else if (field == "abstand")
        e.abstand = value;
    else if (field == "start1")
        e.boxen[0].startkanal = value;
    else if (field == "start2")
        e.boxen[1].startkanal = value;
    else if (field == "pause1")
        e.boxen[0].pause = value;
    else if (field == "box2")
        e.boxen[1].nummer = value.toInt();
    else if (field == "refuse")
        refused = value;
    // This looks at the value and not at the field, so a new data row with the value 5 would get
    // four ignitions too.
    if (value == "5") // within box 5: channels 3..5 pass, a fourth ignition does not
        e.anzahl = "4";
    const ShowTable before = doc.showTable;
    const auto bookedBefore = doc.box_kanal.at(3, 2);
    // Box 2 runs over channels 3, 4 and 5 here. A veto on 2/4 fails the box; the generator does
    // not pass over the channel to a higher one.
    const SequenzErgebnis r =
        SequenzErzeugen(doc, e, boxen([refused](const QString& bk) { return bk != refused; }));
    QVERIFY(!r.ok());
    QCOMPARE(r.fehler.schluessel, key);
    QCOMPARE(r.fehler.zusatz, zusatz);
    QVERIFY(r.sequenzen.empty());
    // The refused result is passed on regardless, to show that SequenzEinfuegen() itself leaves
    // cues, bookkeeping and selection as they were.
    SequenzEinfuegen(doc, r);
    QCOMPARE(rows(doc.showTable), rows(before));
    QCOMPARE(doc.box_kanal.at(3, 2), bookedBefore);
    QCOMPARE(doc.tbl_selected_row, 2);
}

void TestSequenzgenerator::decimalFieldsRewritten() {
    Show doc;
    // The fields come back rounded, 12,34 to 12,30 and 999,5 to 1000,00, and the times are built
    // from the rounded values. The last ignition is at 1061,70 s, which is 17 minutes and 41,70 s;
    // the typed values would give 1061,36 s.
    SequenzEingabe e = zweiBoxen("999,5");
    e.intervall = "12,34";
    e.abstand = "2,5";
    const SequenzErgebnis r = SequenzErzeugen(doc, e, boxen());
    QCOMPARE(r.intervall, QString("12,30"));
    QCOMPARE(r.abstand, QString("2,50"));
    QCOMPARE(r.pausen[0], QString("1000,00"));
    QCOMPARE(r.sequenzen.front().zuendzeit, QString("000:12,50"));
    QCOMPARE(r.sequenzen.back().zuendzeit, QString("017:41,70")); // 12,5 + 3 * 12,3 - 12,3 + 1000 + 2 * 12,3
}

void TestSequenzgenerator::untickedBoxesAndNoEntries() {
    Show doc;
    SequenzEingabe e = zweiBoxen();
    // An unticked box drops out with its ignitions, and box 2 keeps the indented description it
    // has beside box 1.
    e.boxen[0].ausgewaehlt = false;
    SequenzErgebnis r = SequenzErzeugen(doc, e, boxen());
    QCOMPARE(int(r.sequenzen.size()), 3);
    QCOMPARE(r.sequenzen[0].box_kanal, QString("2/1"));
    QCOMPARE(r.sequenzen[0].effektbezeichnung, QString("   2"));

    e.boxen[1].ausgewaehlt = false;
    r = SequenzErzeugen(doc, e, boxen());
    // With no box ticked the result is empty and still ok, so an empty list of sequences alone
    // does not mean a refusal.
    QVERIFY(r.ok());
    QVERIFY(r.sequenzen.empty());
    const ShowTable before = doc.showTable;
    SequenzEinfuegen(doc, r);
    QCOMPARE(rows(doc.showTable), rows(before));
}

QTEST_MAIN(TestSequenzgenerator)
#include "tst_sequenzgenerator.moc"
