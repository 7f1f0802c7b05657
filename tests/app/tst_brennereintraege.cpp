/*
 * Exercises the rules that give cues of flame boxes a group letter and an effect time, and that
 * keep grid, box table and flame-box list in step. Show holds ten boxes and a show table;
 * flammenbox registers a box, zeilen fills the cues, and the object from regeln() changes both.
 * For the box window the order is BrennerEintraegeEntfernen, then the grid edits, then
 * BoxfensterUebernehmen. Times are compared as exact text, with padding and decimals.
 */
#include "app/boxconfig.h"
#include "app/brennereintraege.h"
#include "app/zeittexte.h"
#include "support/brennerfixture.h"
#include "support/showtabletestdocument.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {
using Doc = ShowTableDocument;
const QString kLiquid = "Q7 Ignaro";
const QString kGas = "Zezezororire WQ7";
const QString kCo2 = "CO2 Gustar";

// A show with the box configuration of the fixture: boxes 0..9, 70 channels each.
struct Show {
    Show() {
        dir.write("Brenner.xml", brennerFixtureXml());
        const BrennerXmlErgebnis geladen = boxen.BrennerXmlLaden();
        if (!geladen.ok)
            qFatal("fixture not loaded: %s", qPrintable(geladen.meldung));
        for (int b = 0; b < 10; ++b)
            boxen.boxes[size_t(b)] = {50, 100 + b, 70, 0};
        boxen.boxes_count = 10;
        boxen.boxeinstellungen_anzeigen();
    }
    // A flame box registered as the kind dialog does it.
    void flammenbox(int box, const QString& art) {
        // Puts the answer where the kind dialog leaves it, then registers. The call takes a cue
        // address and uses the part before the slash, so "2/" is enough for box 2.
        boxen.brennerart_dialog_return = art;
        regeln().add_brennerBox(QString::number(box) + "/");
    }
    // Rows of box/channel, option, group, effect time, description.
    void zeilen(const QList<QStringList>& rows) {
        // fill creates the rows with address and time, 1000 for the first cue and 2000 for the
        // second, and the other columns are then written into them. List index i becomes table row
        // i + 1, so tests count cues from 1.
        std::vector<std::pair<QString, int>> cues;
        for (int i = 0; i < rows.size(); ++i)
            cues.push_back({rows[i][0], 1000 * (i + 1)});
        doc.fill(cues);
        for (int i = 0; i < rows.size(); ++i) {
            doc.showTable.setCell(Doc::colOption, i + 1, rows[i][1]);
            doc.showTable.setCell(Doc::colGruppe, i + 1, rows[i][2]);
            doc.showTable.setCell(Doc::colEffektzeit, i + 1, rows[i][3]);
            doc.showTable.setCell(Doc::colBeschreibung, i + 1, rows[i][4]);
        }
    }
    QStringList zeile(int row) const {
        const ShowTable& t = doc.showTable;
        return {t.cell(1, row), t.cell(5, row), t.cell(6, row), t.cell(7, row), t.cell(8, row)};
    }
    // Makes a new rule object for each call over the same table and boxes. Changes to those last,
    // but geaendert() belongs to the object that did the work, so a test that asks for it keeps
    // the object in a variable.
    BrennerEintraege regeln() { return BrennerEintraege(doc, boxen); }
    // The flame-box list as box number and kind.
    QStringList arten() const {
        QStringList out;
        for (const TBrennerBox& b : boxen.brenner_kanal)
            out << b.BoxNr + " " + b.BrennerArt;
        return out;
    }

    // Declared first so that the program folder is in place before the other members are built and
    // goes away after them.
    TempProgramFolder dir{false};
    ShowTableTestDocument doc;
    BoxConfig boxen;
};
} // namespace

class TestBrennerEintraege : public QObject {
    Q_OBJECT
private slots:
    void effektzeitVorbereiten_data();
    void effektzeitVorbereiten();
    void expansion_data();
    void expansion();
    void oneTagAfterTwoExpansions();
    void pauseRowsAndOtherKindsUntouched();
    void modes();
    void registering();
    void applyingTheGrid();
    void applyingTheBoxWindow();
    void emptyGridAndBoxesBeyondTheCount();
    void removingFlameCues();
};

void TestBrennerEintraege::effektzeitVorbereiten_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "0,00";
    QTest::newRow("tenths") << 1500 << "1,50";
    QTest::newRow("hundredths") << 6370 << "6,37";
    QTest::newRow("whole") << 7000 << "7,00";
    QTest::newRow("milliseconds truncated") << 1239 << "1,23";
}

void TestBrennerEintraege::effektzeitVorbereiten() {
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(EffektzeitVorbereiten(ms), text);
}

void TestBrennerEintraege::expansion_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("kanal");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QString>("effektzeit");
    QTest::addColumn<QString>("neueGruppe");
    QTest::addColumn<QString>("neueEffektzeit");
    QTest::addColumn<QString>("beschreibung");

    // The gas projector: any channel, the group's opening time as stored.
    QTest::newRow("gas new") << kGas << "12" << "" << "    0,00" << "b" << "    0,20" << "d";
    // With a typed time and no group, the search goes by opening time: 0,64 still takes "f" with
    // 0,60, while 0,65 moves on to "g" with 0,70. A given group wins over the typed time, so "c"
    // turns 5,00 into 0,30.
    QTest::newRow("gas search") << kGas << "12" << "" << "    0,55" << "f" << "    0,60" << "d";
    QTest::newRow("gas search at the bound") << kGas << "12" << "" << "    0,64" << "f" << "    0,60" << "d";
    QTest::newRow("gas search past the bound") << kGas << "12" << "" << "    0,65" << "g" << "    0,70" << "d";
    QTest::newRow("gas exhausted") << kGas << "12" << "" << "    9,00" << "w" << "    2,30" << "d";
    QTest::newRow("gas group") << kGas << "60" << "c" << "    5,00" << "c" << "    0,30" << "d";
    QTest::newRow("gas no flame") << kGas << "12" << "x" << "    1,00" << "x" << "    0,00" << "d";
    QTest::newRow("gas channel 80") << kGas << "80" << "" << "    0,00" << "b" << "    0,20" << "d";

    // The liquid device: ignitions x opening time + base, at most 7000 ms through the search.
    QTest::newRow("liquid no ignitions, new") << kLiquid << "1" << "" << "    0,00" << "a" << "    1,50" << "[K1] d";
    // Channel 1 has no ignitions and a fixed effect time. It is written as 1,5 when a time was
    // typed without a group and as 1,50 in the two rows around this one, and the comparison tells
    // these apart.
    QTest::newRow("liquid no ignitions, typed") << kLiquid << "1" << "" << "    3,00" << "a" << "    1,5" << "[K1] d";
    QTest::newRow("liquid no ignitions, group") << kLiquid << "1" << "m" << "    3,00" << "a" << "    1,50" << "[K1] d";
    QTest::newRow("liquid new") << kLiquid << "2" << "" << "    0,00" << "d" << "    1,10" << "[K2] d";
    // The channel 2 rows fit two ignitions and a base of 0,30: "f" opens for 0,60, so 2 * 0,60 +
    // 0,30 = 1,50. "a" gives 2 * 0,10 + 0,30 = 0,50, the least there is, so a typed 0,10 ends
    // there.
    QTest::newRow("liquid search") << kLiquid << "2" << "" << "    1,50" << "f" << "    1,50" << "[K2] d";
    QTest::newRow("liquid below the base") << kLiquid << "2" << "" << "    0,10" << "a" << "    0,50" << "[K2] d";
    // 9,00 lies above the limit of 7,00, so the search steps back to "s" with 6,80. On channel 4
    // even "a" needs 7,05, and as no group comes before it, the time stays over the limit.
    QTest::newRow("liquid 9 s steps back") << kLiquid << "3" << "" << "    9,00" << "s" << "    6,80" << "[K3] d";
    QTest::newRow("liquid a over 7000 stays") << kLiquid << "4" << "" << "    7,00" << "a" << "    7,05" << "[K4] d";
    QTest::newRow("liquid exhausted") << kLiquid << "5" << "" << "    9,00" << "w" << "    2,30" << "[K5] d";
    QTest::newRow("liquid group") << kLiquid << "2" << "k" << "    0,00" << "k" << "    2,50" << "[K2] d";
    QTest::newRow("liquid no flame") << kLiquid << "2" << "z" << "    1,00" << "" << "    0,00" << "[K2] d";
    QTest::newRow("liquid channel 67") << kLiquid << "67" << "" << "    2,00" << "" << "    0,00" << "d";
    QTest::newRow("liquid channel 70") << kLiquid << "70" << "c" << "    2,00" << "c" << "    0,00" << "d";
    QTest::newRow("liquid channel 80") << kLiquid << "80" << "" << "    2,00" << "" << "    0,00" << "d";

    // The CO2 jet: its own groups, default "b", no limit, no tag.
    QTest::newRow("co2 no ignitions") << kCo2 << "1" << "" << "    0,00" << "a" << "    0,80" << "d";
    QTest::newRow("co2 new") << kCo2 << "2" << "" << "    0,00" << "b" << "    0,30" << "d";
    QTest::newRow("co2 search") << kCo2 << "2" << "" << "    2,00" << "s" << "    2,00" << "d";
    QTest::newRow("co2 exhausted") << kCo2 << "2" << "" << "    9,00" << "w" << "    2,40" << "d";
    QTest::newRow("co2 no flame") << kCo2 << "3" << "y" << "    1,00" << "" << "    0,00" << "d";
    for (const char* k : {"14", "15", "29", "30", "65", "66", "70", "80"})
        QTest::newRow(qPrintable(QString("co2 channel %1").arg(k)))
            << kCo2 << k << "" << "    2,00" << "" << "    0,00" << "d";
}

void TestBrennerEintraege::expansion() {
    QFETCH(QString, art);
    QFETCH(QString, kanal);
    QFETCH(QString, gruppe);
    QFETCH(QString, effektzeit);
    QFETCH(QString, neueGruppe);
    QFETCH(QString, neueEffektzeit);
    QFETCH(QString, beschreibung);
    Show s;
    // The box is registered before its cue is expanded, since the kind comes from the flame-box
    // list. Mode 1 keeps a given group and searches for one when the cell is empty.
    s.flammenbox(2, art);
    s.zeilen({{"2/" + kanal, "3", gruppe, effektzeit, "d"}});
    s.regeln().Brenner_eintragen(1, 1);
    QCOMPARE(s.zeile(1), (QStringList{"2/" + kanal, "3", neueGruppe, neueEffektzeit, beschreibung}));
}

void TestBrennerEintraege::oneTagAfterTwoExpansions() {
    Show s;
    s.flammenbox(2, kLiquid);
    // The second cue starts with its tag doubled. Both have to end with exactly one, so an
    // expansion strips the tag it finds before adding its own, and a second pass changes nothing.
    s.zeilen({{"2/2", "3", "", "    0,00", "Bombe"}, {"2/3", "3", "", "    0,00", "[K3] [K3] Wand"}});
    for (int i = 0; i < 2; ++i) {
        s.regeln().Brenner_eintragen(1, 1);
        s.regeln().Brenner_eintragen(2, 1);
    }
    QCOMPARE(s.doc.column(8), (QStringList{"[K2] Bombe", "[K3] Wand"}));
}

void TestBrennerEintraege::pauseRowsAndOtherKindsUntouched() {
    Show s;
    s.flammenbox(1, kLiquid);
    TBrennerBox fremd;
    fremd.BoxNr = "3";
    fremd.BrennerArt = "Q8";
    s.boxen.brenner_kanal.push_back(fremd);
    // Cue 1/82 lies in a registered liquid box, yet it is a pause row and stays as it is. Box 3 is
    // listed with a kind that the rules do not know, so its cue stays as well.
    s.zeilen({{"1/82", "2", "", "      0,00", "Pause"}, {"3/5", "3", "", "    1,00", "d"}});
    s.regeln().Brenner_eintragen(0, 0);
    BrennerEintraege r = s.regeln();
    r.Brenner_eintragen(1, 2);
    r.Brenner_eintragen(2, 2);
    QCOMPARE(s.zeile(1), (QStringList{"1/82", "2", "", "      0,00", "Pause"}));
    QCOMPARE(s.zeile(2), (QStringList{"3/5", "3", "", "    1,00", "d"}));
    QVERIFY(!r.geaendert());
}

void TestBrennerEintraege::modes() {
    Show s;
    s.zeilen({{"2/2", "0", "", "    0,00", "a"},
              {"2/3", "1", "", "    0,00", "b"},
              {"4/2", "0", "c", "    0,00", "c"},
              {"2/12", "0", "c", "    0,00", "d"}});
    // Mode 0: the box becomes a flame box and all its cues are expanded; a deactivated cue
    // stays deactivated.
    s.boxen.brennerart_dialog_return = kGas;
    BrennerEintraege r = s.regeln();
    // Called for row 1, it expands rows 2 and 4 of the same box too, while box 4 keeps its values.
    // Row 2 keeps option 1 but still gets a group and a time. Row 4 keeps its given "c" and so
    // gets 0,30.
    r.Brenner_eintragen(1, 0);
    QVERIFY(r.geaendert());
    QCOMPARE(s.boxen.brenner_kanal.size(), size_t(1));
    QCOMPARE(s.boxen.tbl_box.cell(3, 3), kGas);
    QCOMPARE(s.doc.column(5), (QStringList{"3", "1", "0", "3"}));
    QCOMPARE(s.doc.column(6), (QStringList{"b", "b", "c", "c"}));
    QCOMPARE(s.doc.column(7), (QStringList{"    0,20", "    0,20", "    0,00", "    0,30"}));

    // Mode 2 chooses the group again from the effect time, mode 1 keeps it.
    s.doc.showTable.setCell(Doc::colEffektzeit, 4, "    1,00");
    s.regeln().Brenner_eintragen(4, 1);
    QCOMPARE(s.zeile(4)[3], QString("    0,30"));
    // Has to be set again, as mode 1 just replaced it by the 0,30 of "c". Mode 2 ignores "c" and
    // finds "j", whose opening time is exactly 1,00.
    s.doc.showTable.setCell(Doc::colEffektzeit, 4, "    1,00");
    s.regeln().Brenner_eintragen(4, 2);
    QCOMPARE(s.zeile(4).mid(2, 2), (QStringList{"j", "    1,00"}));
}

void TestBrennerEintraege::registering() {
    Show s;
    s.flammenbox(5, kCo2);
    s.flammenbox(5, kGas); // already listed: nothing changes
    QCOMPARE(s.boxen.brenner_kanal.size(), size_t(1));
    const TBrennerBox& b = s.boxen.brenner_kanal.front();
    QCOMPARE(b.BoxNr, QString("5"));
    QCOMPARE(b.BrennerArt, kCo2);
    QCOMPARE(b.KleineFlamme, 0.4);
    QCOMPARE(b.GrosseFlamme, 0.8);
    QCOMPARE(b.Anfangswinkel, 1);
    QCOMPARE(b.Endwinkel, 15);
    QCOMPARE(s.boxen.tbl_box.cell(3, 6), kCo2);
    QCOMPARE(s.boxen.boxes[5][2], 70); // the box table follows when the grid is applied

    s.boxen.boxes[5][2] = 73;
    // Box numbers are compared as text: "05" does not match the entry "5", and "6" is not listed,
    // so both calls leave the list as it is.
    s.regeln().remove_brennerBox("6");
    s.regeln().remove_brennerBox("05");
    QCOMPARE(s.boxen.brenner_kanal.size(), size_t(1));
    s.regeln().remove_brennerBox("5");
    QVERIFY(s.boxen.brenner_kanal.empty());
    QCOMPARE(s.boxen.boxes[5][2], 70);
    QCOMPARE(s.boxen.tbl_box.cell(3, 6), QString("70"));
}

void TestBrennerEintraege::applyingTheGrid() {
    Show s;
    // Box 2 was a liquid box, box 3 a gas box; the grid makes box 2 a 70-channel box and box 4
    // a CO2 jet, and keeps box 3.
    s.boxen.boxes[2][2] = 71;
    s.boxen.boxes[3][2] = 72;
    s.boxen.tbl_box.setCell(3, 3, "70");
    s.boxen.tbl_box.setCell(3, 4, kGas);
    s.boxen.tbl_box.setCell(3, 5, kCo2);
    s.zeilen({{"2/2", "0", "", "    1,00", "[K2] Fontaene"},
              {"3/4", "0", "", "    0,00", "[Notiz] Flamme"},
              {"3/5", "1", "", "    0,00", "aus"},
              {"4/2", "0", "", "    0,00", "[Notiz] Jet"},
              {"1/82", "2", "", "      0,00", "Pause"}});
    BrennerEintraege r = s.regeln();
    // Carries the grid into boxes, rebuilds the flame-box list, empty until now, and brings the
    // cues into line. Unlike mode 0 it leaves a deactivated cue wholly alone: 3/5 gets neither
    // group nor time.
    r.Brenner_Eingetragen();
    QVERIFY(r.geaendert());
    QCOMPARE(s.boxen.boxes[2][2], 70);
    QCOMPARE(s.boxen.boxes[3][2], 72);
    QCOMPARE(s.boxen.boxes[4][2], 73);
    QCOMPARE(s.boxen.tbl_box.cell(3, 3), QString("70"));
    QCOMPARE(s.arten(), (QStringList{"3 " + kGas, "4 " + kCo2}));
    // The liquid tag leaves box 2's own cue only; other boxes' notes stay.
    QCOMPARE(s.zeile(1), (QStringList{"2/2", "0", "", "    1,00", "Fontaene"}));
    QCOMPARE(s.zeile(2), (QStringList{"3/4", "3", "b", "    0,20", "[Notiz] Flamme"}));
    QCOMPARE(s.zeile(3), (QStringList{"3/5", "1", "", "    0,00", "aus"}));
    QCOMPARE(s.zeile(4), (QStringList{"4/2", "3", "b", "    0,30", "[Notiz] Jet"}));
    QCOMPARE(s.zeile(5), (QStringList{"1/82", "2", "", "      0,00", "Pause"}));
    QCOMPARE(s.boxen.boxes_count, 10);
}

void TestBrennerEintraege::applyingTheBoxWindow() {
    Show s;
    s.flammenbox(3, kGas);
    s.flammenbox(5, kGas);
    s.flammenbox(6, kLiquid);
    // Brings the new kinds into boxes before any cue exists, so the cues below start with exactly
    // the values given. The options changed next differ from the defaults, which tells kept
    // entries from new ones at the end.
    s.regeln().Brenner_Eingetragen();
    s.boxen.brenner_kanal[0].KleineFlamme = 0.7;
    s.boxen.brenner_kanal[0].Endwinkel = 90;
    s.boxen.brenner_kanal[1].GrosseFlamme = 1.2;
    s.zeilen({{"1/3", "0", "e", "    0,00", "ordinary"},
              {"3/4", "3", "c", "    0,30", "gas"},
              {"5/4", "3", "d", "    0,40", "gas"},
              {"7/1", "0", "k", "    1,00", "to liquid"},
              {"7/2", "1", "k", "    0,00", "off"},
              {"6/2", "3", "d", "    1,10", "[K2] liquid"}});

    // Before the window opens the flame cues lose option and group; nothing else does.
    BrennerEintraege vorher = s.regeln();
    // Clears option and group but leaves the effect time, from which BoxfensterUebernehmen later
    // finds the group again: 3/4 still has 0,30 and gets "c" back. It has to run while the old
    // flame-box list is in place, as that list helps decide which cues are meant.
    vorher.BrennerEintraegeEntfernen();
    QCOMPARE(s.doc.column(5), (QStringList{"0", "0", "0", "0", "1", "0"}));
    QCOMPARE(s.doc.column(6), (QStringList{"e", "", "", "k", "k", ""}));

    // In the window: box 3 stays gas, box 5 becomes liquid, box 6 a 70-channel box, box 7 liquid.
    s.boxen.tbl_box.setCell(3, 6, kLiquid);
    s.boxen.tbl_box.setCell(3, 7, "70");
    s.boxen.tbl_box.setCell(3, 8, kLiquid);
    s.regeln().BoxfensterUebernehmen();

    QCOMPARE(s.arten(), (QStringList{"3 " + kGas, "5 " + kLiquid, "7 " + kLiquid}));
    // Options stay with an unchanged kind; a new kind starts with the defaults.
    QCOMPARE(s.boxen.brenner_kanal[0].KleineFlamme, 0.7);
    QCOMPARE(s.boxen.brenner_kanal[0].Endwinkel, 90);
    QCOMPARE(s.boxen.brenner_kanal[1].GrosseFlamme, 0.8);
    QCOMPARE(s.boxen.boxes[5][2], 71);
    QCOMPARE(s.boxen.boxes[6][2], 70);

    QCOMPARE(s.zeile(1), (QStringList{"1/3", "0", "e", "    0,00", "ordinary"}));
    QCOMPARE(s.zeile(2), (QStringList{"3/4", "3", "c", "    0,30", "gas"}));
    QCOMPARE(s.zeile(3), (QStringList{"5/4", "3", "a", "    7,05", "[K4] gas"}));
    // The new liquid box's cue chooses its group from its effect time, not its old letter.
    QCOMPARE(s.zeile(4), (QStringList{"7/1", "3", "a", "    1,5", "[K1] to liquid"}));
    QCOMPARE(s.zeile(5), (QStringList{"7/2", "1", "k", "    0,00", "off"}));
    QCOMPARE(s.zeile(6), (QStringList{"6/2", "0", "", "    1,10", "liquid"}));
}

void TestBrennerEintraege::emptyGridAndBoxesBeyondTheCount() {
    Show s;
    // Three boxes remain, so the count drops from 10 to 3 and the entry of box 3 is cleared to 0,
    // leaving no old kind behind past the count.
    s.boxen.tbl_box.setRowCount(4); // boxes 0..2
    s.regeln().Brenner_Eingetragen();
    QCOMPARE(s.boxen.boxes_count, 3);
    QCOMPARE(s.boxen.boxes[2], (std::array<qint32, 4>{50, 102, 70, 0}));
    QCOMPARE(s.boxen.boxes[3], (std::array<qint32, 4>{0, 0, 0, 0}));

    s.boxen.tbl_box.setRowCount(2);
    // The grid keeps its second row even without boxes, so the empty number cell in row 1 is what
    // marks it as no box. Box 0 is then cleared as well.
    s.boxen.tbl_box.setCell(0, 1, QString());
    s.regeln().Brenner_Eingetragen();
    QCOMPARE(s.boxen.boxes_count, 0);
    QCOMPARE(s.boxen.boxes[0], (std::array<qint32, 4>{0, 0, 0, 0}));
}

void TestBrennerEintraege::removingFlameCues() {
    Show s;
    s.flammenbox(2, kGas);
    // A cue counts as a flame cue if its box is listed or its option is 3: 2/1 qualifies by the
    // box, 3/1 by the option, 3/2 by neither. The deactivated 2/3 keeps option and group although
    // its box is listed.
    s.zeilen({{"2/1", "0", "c", "    0,30", "flame box"},
              {"3/1", "3", "d", "    0,40", "flagged"},
              {"3/2", "0", "e", "    0,00", "ordinary"},
              {"2/3", "1", "f", "    0,00", "off"},
              {"1/82", "2", "", "      0,00", "Pause"}});
    // Row 6 lies right after the last cue. Its option is read beforehand so that a loop running
    // one row too far is noticed.
    const QString spare = s.doc.showTable.cell(5, 6);
    s.regeln().BrennerEintraegeEntfernen();
    QCOMPARE(s.doc.column(5), (QStringList{"0", "0", "0", "1", "2"}));
    QCOMPARE(s.doc.column(6), (QStringList{"", "", "e", "f", ""}));
    QCOMPARE(s.doc.showTable.cell(5, 6), spare);
}

QTEST_GUILESS_MAIN(TestBrennerEintraege)
#include "tst_brennereintraege.moc"
