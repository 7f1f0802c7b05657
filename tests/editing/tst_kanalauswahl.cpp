/*
 * Exercises how show rows are put onto box channels, together with the radio-number, access-code
 * and consumption rules that go with boxes. The Auswahl fixture joins a burner catalogue, ten
 * boxes, a show document and a log. A typical test sets box kinds, fills cue rows, then builds a
 * Kanalauswahl on that fixture and reads the result back from table cells and channel counters.
 * Box kinds live as text in the box table, so a test changes a box by overwriting a cell.
 * Radio-number and address tests need no show and work on a bare BoxTable.
 */
#include "app/boxconfig.h"
#include "editing/boxfenster.h"
#include "editing/brennerverbrauch.h"
#include "editing/kanalauswahl.h"
#include "radio/diagnosticlog.h"
#include "support/brennerfixture.h"
#include "support/showtabletestdocument.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {
using Doc = ShowTableDocument;

// Boxes 0..9 of 70 channels; the tests give some of them other kinds.
struct Auswahl {
    // The order matters: Brenner.xml has to be on disk before it is loaded, and the boxes have to
    // be filled before the table is shown, because art() later overwrites cells of that table.
    Auswahl() {
        dir.write("Brenner.xml", brennerFixtureXml());
        // A constructor cannot hand a failed check back to the running test, so a catalogue that
        // does not load ends the whole program.
        if (!boxen.BrennerXmlLaden().ok)
            qFatal("fixture not loaded");
        for (int b = 0; b < 10; ++b)
            boxen.boxes[size_t(b)] = {50, 100 + b, 70, 0};
        boxen.boxes_count = 10;
        boxen.boxeinstellungen_anzeigen();
        doc.boxes = 10;
    }
    // Row 0 is not a box, so box 3 is found in row 4. Column 3 holds the kind that the channel
    // rules read.
    void art(int box, const QString& text) { boxen.tbl_box.setCell(3, box + 1, text); }
    // Registers the box in two places: the kind text in the table and an entry in brenner_kanal,
    // which carries the box number as text. Tests that need just the channel or listing rules call
    // art() alone.
    void flammenbox(int box, const QString& text) {
        art(box, text);
        TBrennerBox b;
        b.BoxNr = QString::number(box);
        b.BrennerArt = text;
        boxen.brenner_kanal.push_back(b);
    }
    // The selection works on the fixture's own document and tables, so cells set after this call
    // still count, and the fixture has to outlive the returned object.
    Kanalauswahl auswahl() { return Kanalauswahl(doc, boxen, &log); }
    // Gathers what an assignment may touch: box/channel, the marker in column 5, the group, the
    // effect time and the description.
    QStringList zeile(int row) const {
        const ShowTable& t = doc.showTable;
        return {t.cell(1, row), t.cell(5, row), t.cell(6, row), t.cell(7, row), t.cell(8, row)};
    }

    TempProgramFolder dir{false};
    ShowTableTestDocument doc;
    BoxConfig boxen;
    DiagnosticLog log;
};
} // namespace

// Each slot builds its own data, so slots can run alone or in another order. A slot ending in
// _data supplies the rows that its namesake fetches.
class TestKanalauswahl : public QObject {
    Q_OBJECT
private slots:
    void kanalErlaubt_data();
    void kanalErlaubt();
    void unknownKindIsLogged();
    void kanalImFeld();
    void doubleClickAssigns();
    void doubleClickOnFlameBoxes();
    void nothingOnPauseRowsOrRefusedChannels();
    void spaceTakesTheLowestFreeChannel();
    void movingOn();
    void freeRadioNumbers();
    void addressChecksInOrder_data();
    void addressChecksInOrder();
    void consumptionText_data();
    void consumptionText();
    void usedBoxes();
};

// The channel lists sit on the edges of the allowed ranges. A numeric kind is its own upper limit:
// "20" accepts 20 and refuses 21.
void TestKanalauswahl::kanalErlaubt_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QList<int>>("erlaubt");
    QTest::addColumn<QList<int>>("verboten");
    QTest::newRow("5") << "5" << QList<int>{1, 5} << QList<int>{6, 70};
    QTest::newRow("20") << "20" << QList<int>{1, 20} << QList<int>{21, 70};
    QTest::newRow("30") << "30" << QList<int>{30} << QList<int>{31};
    QTest::newRow("70") << "70" << QList<int>{1, 70} << QList<int>{};
    // The flame kinds have gaps instead of one limit. Here 17 and 20 are refused between the
    // allowed 16 and 21, 30 is refused between 29 and 31, and 55 is accepted where 56 is not.
    QTest::newRow("gas") << "Zezezororire WQ7" << QList<int>{16, 21, 29, 31, 55} << QList<int>{17, 20, 30, 56, 70};
    QTest::newRow("liquid") << "Q7 Ignaro" << QList<int>{1, 66} << QList<int>{67, 68, 69, 70};
    QTest::newRow("co2") << "CO2 Gustar" << QList<int>{13, 16, 28, 31, 70} << QList<int>{14, 15, 29, 30};
}

void TestKanalauswahl::kanalErlaubt() {
    QFETCH(QString, art);
    QFETCH(QList<int>, erlaubt);
    QFETCH(QList<int>, verboten);
    Auswahl a;
    a.art(3, art);
    // The leading :: is needed, because inside the class the plain name finds the test slot, which
    // takes no arguments. The message names the channel, as the loop would otherwise hide which
    // one failed.
    for (int k : erlaubt)
        QVERIFY2(::kanalErlaubt(a.boxen.tbl_box, 3, k, &a.log), qPrintable(QString::number(k)));
    for (int k : verboten)
        QVERIFY2(!::kanalErlaubt(a.boxen.tbl_box, 3, k, &a.log), qPrintable(QString::number(k)));
    // A kind that is known must not leave a log line, even when the channel is refused.
    QVERIFY(a.log.lines().isEmpty());
}

void TestKanalauswahl::unknownKindIsLogged() {
    Auswahl a;
    a.art(3, "Nebel");
    // An unknown kind refuses nothing, not even the highest channel, but it is reported.
    QVERIFY(::kanalErlaubt(a.boxen.tbl_box, 3, 70, &a.log));
    QCOMPARE(a.log.lines().size(), 1);
    // Only the end is compared, which leaves room for whatever the log puts before the text.
    QVERIFY(a.log.lines().first().endsWith("Nebel noch nicht behandelt in: Tfrm_ignselect.kanalErlaubt"));
}

void TestKanalauswahl::kanalImFeld() {
    // The field is 600 by 420 pixels with ten columns and seven rows of 60 pixels, numbered from
    // the bottom left. The expected values follow (6 - y/60) * 10 + x/60 + 1: at (60, 360) that is
    // 0 + 1 + 1 = 2, and at (0, 0) it is 60 + 0 + 1 = 61.
    QCOMPARE(KanalImFeld(0, 0), std::optional<int>(61));
    QCOMPARE(KanalImFeld(599, 419), std::optional<int>(10));
    QCOMPARE(KanalImFeld(540, 0), std::optional<int>(70));
    QCOMPARE(KanalImFeld(60, 360), std::optional<int>(2));
    QCOMPARE(KanalImFeld(600, 10), std::nullopt);
    QCOMPARE(KanalImFeld(10, 420), std::nullopt);
    // Integer division turns -1/60 into 0, so a negative position has to be refused before
    // dividing or it would land in the first column.
    QCOMPARE(KanalImFeld(-1, 10), std::nullopt);
}

void TestKanalauswahl::doubleClickAssigns() {
    Auswahl a;
    a.doc.fill({{"3/5", 1000}, {"", 2000}, {"3/5", 3000}});
    // Cleared after filling, so the check at the end proves that zuweisen itself marks the show as
    // changed.
    a.doc.show_changed = false;
    Kanalauswahl k = a.auswahl();
    QVERIFY(k.zuweisen(1, 4, 7));
    QCOMPARE(a.doc.showTable.cell(1, 1), QString("4/7"));
    // Rows 1 and 3 both start on 3/5, a count of 2. Moving row 1 away takes one off and leaves the
    // other row's cue counted.
    QCOMPARE(a.doc.channels[3][5], 1);
    QCOMPARE(a.doc.channels[4][7], 1);
    QCOMPARE(a.doc.box_kanal.at(4, 7), (QList<int>{1, 1}));
    QCOMPARE(k.letzterBoxKanal(), QString("4/7"));
    QVERIFY(a.doc.show_changed);
    // A row without a box/channel changes no other counter.
    QVERIFY(k.zuweisen(2, 4, 7));
    QCOMPARE(a.doc.channels[4][7], 2);
    QCOMPARE(a.doc.channels[3][5], 1);
    // Without flame boxes option, group and description stay.
    a.doc.showTable.setCell(6, 3, "c");
    a.doc.showTable.setCell(8, 3, "[Notiz] Bombe");
    QVERIFY(k.zuweisen(3, 1, 1));
    QCOMPARE(a.zeile(3), (QStringList{"1/1", "0", "c", "    0,00", "[Notiz] Bombe"}));
}

void TestKanalauswahl::doubleClickOnFlameBoxes() {
    Auswahl a;
    a.flammenbox(2, "Zezezororire WQ7");
    a.flammenbox(6, "Q7 Ignaro");
    a.doc.fill({{"3/1", 1000}, {"6/2", 2000}, {"6/3", 3000}, {"3/4", 4000}});
    const QList<QStringList> vorher{{"3/1", "0", "c", "    0,00", "[Notiz] gewoehnlich"},
                                    {"6/2", "3", "d", "    1,10", "[K2] Flamme"},
                                    {"6/3", "1", "d", "    0,00", "[K3] aus"},
                                    {"3/4", "1", "e", "    0,00", "aus"}};
    // Entry 0 of each line is the box/channel that fill() has already written, so columns 5 to 8
    // take entries 1 to 4.
    for (int r = 0; r < 4; ++r)
        for (int c : {5, 6, 7, 8})
            a.doc.showTable.setCell(c, r + 1, vorher[r][c - 4]);
    Kanalauswahl k = a.auswahl();
    // An ordinary cue onto another ordinary box keeps its group and note.
    QVERIFY(k.zuweisen(1, 4, 1));
    QCOMPARE(a.zeile(1), (QStringList{"4/1", "0", "c", "    0,00", "[Notiz] gewoehnlich"}));
    // A flame cue onto an ordinary box is an ordinary cue again.
    QVERIFY(k.zuweisen(2, 4, 2));
    // Leaving the flame box turns the marker "3" into "0", clears the group and cuts "[K2] " from
    // the description. The effect time 1,10 stays.
    QCOMPARE(a.zeile(2), (QStringList{"4/2", "0", "", "    1,10", "Flamme"}));
    // A deactivated one stays deactivated.
    QVERIFY(k.zuweisen(3, 4, 3));
    QCOMPARE(a.zeile(3), (QStringList{"4/3", "1", "", "    0,00", "aus"}));
    // Onto a flame box: the group comes from the effect time, "3" unless deactivated.
    QVERIFY(k.zuweisen(4, 2, 5));
    // The time 0,00 is replaced by 0,20, which gives group "b" in place of "e", while the marker
    // "1" survives.
    QCOMPARE(a.zeile(4), (QStringList{"2/5", "1", "b", "    0,20", "aus"}));
    QVERIFY(k.zuweisen(1, 2, 6));
    // The old group "c" gives way to "b" and the marker goes from "0" to "3", but a bracketed note
    // that is not a flame prefix is kept.
    QCOMPARE(a.zeile(1), (QStringList{"2/6", "3", "b", "    0,20", "[Notiz] gewoehnlich"}));
}

void TestKanalauswahl::nothingOnPauseRowsOrRefusedChannels() {
    Auswahl a;
    a.art(5, "20");
    // Row 1 is the pause row because of its channel 82. Row 2 is an ordinary cue, so its refusals
    // come from the channel alone: 21 on a box of kind "20", then 0 and 71 outside 1 to 70.
    a.doc.fill({{"1/82", 1000}, {"3/1", 2000}});
    Kanalauswahl k = a.auswahl();
    QVERIFY(!k.zuweisen(1, 3, 2));
    QVERIFY(!k.zuweisen(2, 5, 21));
    QVERIFY(!k.zuweisen(2, 3, 0));
    QVERIFY(!k.zuweisen(2, 3, 71));
    QVERIFY(!k.zuweisen(3, 3, 2)); // the spare row
    QVERIFY(!k.schnellZuweisen(1, 3));
    // A refusal must also leave no trace, so cells and counters are checked besides the return
    // value.
    QCOMPARE(a.doc.column(1), (QStringList{"1/82", "3/1"}));
    QCOMPARE(a.doc.channels[3][2], 0);
}

void TestKanalauswahl::spaceTakesTheLowestFreeChannel() {
    Auswahl a;
    a.art(5, "5");
    a.art(4, "CO2 Gustar");
    a.flammenbox(6, "Q7 Ignaro");
    QList<std::pair<QString, int>> cues;
    for (int n = 1; n <= 5; ++n)
        cues.append({"5/" + QString::number(n), n * 1000});
    for (int n = 1; n <= 13; ++n)
        cues.append({"4/" + QString::number(n), 10000 + n * 1000});
    // The target row has no box/channel yet, so assigning it lowers no other counter.
    cues.append({"", 30000});
    a.doc.fill(std::vector<std::pair<QString, int>>(cues.begin(), cues.end()));
    Kanalauswahl k = a.auswahl();
    // Box 5 has used up its five channels. Box 4 has 1 to 13 taken and its kind refuses 14 and 15,
    // which leaves 16. Box 6 holds no cue but gives nothing, being a flame box. Box 7 is empty and
    // starts at 1.
    QCOMPARE(k.freierKanal(5), std::nullopt);
    QCOMPARE(k.freierKanal(4), std::optional<int>(16));
    QCOMPARE(k.freierKanal(6), std::nullopt);
    QCOMPARE(k.freierKanal(7), std::optional<int>(1));
    const int last = a.doc.lastCueRow();
    QVERIFY(!k.schnellZuweisen(last, 5));
    QVERIFY(k.schnellZuweisen(last, 4));
    QCOMPARE(a.doc.showTable.cell(1, last), QString("4/16"));
    QCOMPARE(a.doc.channels[4][16], 1);
    // Moving a flame cue by Space resets it as the double click does.
    a.doc.showTable.setCell(1, 1, "6/2");
    a.doc.showTable.setCell(5, 1, "3");
    a.doc.showTable.setCell(6, 1, "d");
    a.doc.showTable.setCell(8, 1, "[K2] Flamme");
    // setCell writes the text without touching the counters, so they are rebuilt before the next
    // move takes the cue off its old channel.
    a.doc.rebuildBookkeeping();
    QVERIFY(k.schnellZuweisen(1, 7));
    QCOMPARE(a.zeile(1), (QStringList{"7/1", "0", "", "    0,00", "Flamme"}));
}

void TestKanalauswahl::movingOn() {
    Auswahl a;
    a.doc.fill({{"3/1", 1000}, {"3/2", 2000}});
    Kanalauswahl k = a.auswahl();
    // Starts as true, so the first call has to write false to pass.
    bool angehaengt = true;
    QCOMPARE(k.weiter(1, 500, &angehaengt), 2);
    QVERIFY(!angehaengt);
    QCOMPARE(k.weiter(2, 500, &angehaengt), 3);
    QVERIFY(angehaengt);
    // The new row lies 500 ms after the row it was reached from: 2000 + 500 = 2500.
    QCOMPARE(a.doc.column(2).last(), ShowTableTestDocument::minutenzeit(2500));
}

void TestKanalauswahl::freeRadioNumbers() {
    BoxTable t;
    t.setRowCount(6);
    const QStringList rows[] = {{"0", "50", "100"}, {"1", "50", "101"}, {"2", "50", "kaputt"},
                                {"3", "7", "102"}, {"4", "50", "103"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            t.setCell(c, r + 1, rows[r][c]);
    QCOMPARE(find_next_free_rfcode(t, 0, 99), 0);
    // At address 50 the numbers 100, 101 and 103 are taken. The unreadable cell blocks nothing,
    // and the 102 in use belongs to address 7, so 102 is free.
    QCOMPARE(find_next_free_rfcode(t, 50, 99), 102);
    QCOMPARE(find_next_free_rfcode(t, 7, 99), 100);
    QCOMPARE(find_next_free_rfcode(t, 50, 3), 102);
    // The last argument limits the search: with 3 the number 102 is still reached, with 1 the
    // search ends at a taken number and returns -1.
    QCOMPARE(find_next_free_rfcode(t, 50, 1), -1);
    // The last argument is the table row to leave out. 101 stands in row 2, so it counts as used
    // when row 1 asks, but not when row 2 asks about itself.
    QVERIFY(rfcode_used(t, 50, 101, 1));
    QVERIFY(!rfcode_used(t, 50, 101, 2));
    QVERIFY(!rfcode_used(t, 7, 101, 1));
}

void TestKanalauswahl::addressChecksInOrder_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("maxBoxen");
    QTest::addColumn<int>("ergebnis");
    // The codes are computed with the class that the check itself uses, so these rows follow its
    // rule instead of holding fixed numbers.
    const Zugangscode z;
    const QString code7 = QString::number(z.fuer(7));
    const QString code50 = QString::number(z.fuer(50));
    QTest::newRow("letters") << "7" << "12a" << 99 << int(SysadrErgebnis::FalscherCode);
    QTest::newRow("empty code") << "7" << "" << 99 << int(SysadrErgebnis::FalscherCode);
    QTest::newRow("wrong number") << "7" << code50 << 99 << int(SysadrErgebnis::FalscherCode);
    QTest::newRow("blank address") << "   " << code7 << 99 << int(SysadrErgebnis::AdresseUngueltig);
    // The number is also taken in this case, so the result shows that the search for a free number
    // is judged before the clash.
    QTest::newRow("no number free") << "50" << code50 << 1 << int(SysadrErgebnis::KeineNummerFrei);
    QTest::newRow("number taken") << "50" << code50 << 99 << int(SysadrErgebnis::NummerBelegt);
    QTest::newRow("accepted") << "  7" << code7 << 99 << int(SysadrErgebnis::Uebernehmen);
    QTest::newRow("address 0") << "0" << QString::number(z.fuer(0)) << 99 << int(SysadrErgebnis::Uebernehmen);
}

void TestKanalauswahl::addressChecksInOrder() {
    QFETCH(QString, adresse);
    QFETCH(QString, code);
    QFETCH(int, maxBoxen);
    QFETCH(int, ergebnis);
    BoxTable t;
    t.setRowCount(4);
    // Boxes 0 to 2 fill rows 1 to 3, all at address 50, with the numbers 100 to 102 before the
    // change below.
    for (int r = 1; r <= 3; ++r) {
        t.setCell(0, r, QString::number(r - 1));
        t.setCell(1, r, "50");
        t.setCell(2, r, QString::number(99 + r));
    }
    // Box 1 (row 2) asks for the address; its radio number 101 is box 2's too once it moves.
    t.setCell(2, 3, "101");
    t.setCell(1, 3, "50");
    QCOMPARE(int(SystemadressePruefen(t, 2, adresse, code, 101, maxBoxen, Zugangscode{})), ergebnis);
}

void TestKanalauswahl::consumptionText_data() {
    QTest::addColumn<double>("wert");
    QTest::addColumn<QString>("text");
    // The value is cut to one decimal and 0,1 is added, so 1.2345 becomes 1.2 and then 1,3. In the
    // next row 0.96 becomes 0.9 and then 1, shown without a decimal.
    QTest::newRow("cut, then a tenth") << 1.2345 << "1,3";
    QTest::newRow("whole") << 0.96 << "1";
    QTest::newRow("integer") << 2.0 << "2,1";
    // 20 s at factor 70 give 20 x 70 / 1000 = 1,4, shown as 1,5.
    QTest::newRow("MID 20 s") << Verbrauch(20, 2) << "1,5";
    QTest::newRow("zero") << 0.0 << "0,1";
    QTest::newRow("tiny") << 0.00001 << "0,1";
    QTest::newRow("large") << 1234.56 << "1234,6";
}

void TestKanalauswahl::consumptionText() {
    QFETCH(double, wert);
    QFETCH(QString, text);
    QCOMPARE(VerbrauchText(wert), text);
}

void TestKanalauswahl::usedBoxes() {
    Auswahl a;
    a.art(2, "Zezezororire WQ7");
    a.art(3, "Q7 Ignaro");
    a.art(4, "CO2 Gustar");
    // The cue on box 0 is there to show that box 0 stays out of the list.
    a.doc.fill({{"0/1", 1000}, {"2/1", 2000}, {"2/2", 3000}, {"3/1", 4000}, {"4/1", 5000}, {"5/1", 6000}});
    a.doc.showTable.setCell(7, 2, "   10,00");
    a.doc.showTable.setCell(7, 3, "   10,00");
    a.doc.showTable.setCell(7, 4, "kaputt");
    // Row 5 is the CO2 cue: its time is readable, yet that kind shows "-" for consumption.
    a.doc.showTable.setCell(7, 5, "   20,00");
    const std::vector<VerwendeteBox> rows = boxenErmitteln(a.doc, a.boxen, 3);
    QStringList out;
    // The two texts go into one arg() call, so a percent sign inside the first could not be taken
    // for a placeholder.
    for (const VerwendeteBox& v : rows)
        out << QString("%1 %2 %3 %4").arg(v.box).arg(v.anzahl).arg(v.typ, v.verbrauch);
    // HIGH: 20 s x 75 / 1000 = 1,5, shown 1,6; the unreadable time counts 0, which shows "-".
    QCOMPARE(out, (QStringList{"2 2 Zezezororire WQ7 1,6", "3 1 Q7 Ignaro -", "4 1 CO2 Gustar -", "5 1 70 -"}));
    QCOMPARE(EffektzeitSumme(a.doc.showTable, 2), 20.0);
    QCOMPARE(VerbrauchFaktor(1), 65);
    QCOMPARE(VerbrauchFaktor(2), 70);
    QCOMPARE(VerbrauchFaktor(3), 75);
}

// No window is needed, so a core application is enough. The moc output is included because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestKanalauswahl)
#include "tst_kanalauswahl.moc"
