/*
 * Checks, without sending anything, how a show table becomes the list of radio frames for the
 * receiver boxes. Small tables are built in memory, run through CalcChecksum, ZeilenDerBox and
 * Befehlsliste, and the frames are compared byte by byte together with the wait after each. The
 * box sums in boxPruefsummen and the minutes/hours switch are global state, so both are reset
 * around each test. The switch has to agree with the first field of the settings handed over.
 */
#include "app/language.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/funkprogrammierung.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {

// A show table: caption row, one row per {box/channel, time, option}, the empty last row.
ShowTable tabelle(const QList<QStringList>& zeilen) {
    // Two rows more than the entries, for the caption and the empty last row. Entry i therefore
    // stands in table row i + 1, which is the row number the tests expect back.
    ShowTable t;
    t.setRowCount(int(zeilen.size()) + 2);
    for (int i = 0; i < zeilen.size(); ++i) {
        t.setCell(0, i + 1, QString::number(i + 1));
        t.setCell(1, i + 1, zeilen[i].value(0));
        t.setCell(2, i + 1, zeilen[i].value(1));
        t.setCell(5, i + 1, zeilen[i].value(2));
    }
    return t;
}

// Puts a frame and its wait in ms into one string, such as "85 54 1 100 155 | 26", so that one
// comparison covers both and a failure shows them.
QStringList texte(const QList<Funkprogrammierung::Eintrag>& liste) {
    QStringList t;
    for (const auto& e : liste)
        t.append(e.befehl.toString() + " | " + QString::number(e.wartezeit));
    return t;
}

} // namespace

class TestFunkprogrammierung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init() { boxPruefsummen.fill(0); }
    // The tests that do not set the form themselves use minutes times such as "001:00,00", so a
    // switch left on hours would spoil them.
    void cleanup() { setMinutenformAktiv(true); }
    void checksum_data();
    void checksum();
    void oneBoxFrames_data();
    void oneBoxFrames();
    void rowSelection();
    void deletionAndOccupancyTests();
    void checksumBeyond16Bits();
    void texts();

private:
    std::unique_ptr<TempProgramFolder> dir;
};

void TestFunkprogrammierung::initTestCase() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
}

void TestFunkprogrammierung::checksum_data() {
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<double>("vorlauf");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("wert");  // handed to the line builder
    QTest::addColumn<int>("summe"); // added to the box's entry (channel 12)
    // The builder gets tenths of a ms in minutes form and ms in hours form. What is summed is the
    // channel plus the three bytes of a tenth of that value: 600000 gives 60000 = 234 * 256 + 96,
    // and 60000 gives 6000 = 23 * 256 + 112.
    QTest::newRow("minutes form 1:00,00") << false << "001:00,00" << 0.0 << 5 << 600000 << 12 + 0 + 234 + 96;
    QTest::newRow("hours form 1:00,00") << true << "00:01:00,00" << 0.0 << 5 << 60000 << 12 + 0 + 23 + 112;
    // The lead is a setting in seconds, rounded to ms: 0.29 s subtracts 290 ms.
    QTest::newRow("lead 0.29, minutes") << false << "001:00,00" << 0.29 << 5 << 597100 << 12 + 0 + 233 + 62;
    QTest::newRow("lead 0.29, hours") << true << "00:01:00,00" << 0.29 << 5 << 59710 << 12 + 0 + 23 + 83;
    // Earlier than the lead: sent at 0 and summed as sent.
    QTest::newRow("earlier than the lead") << false << "000:00,10" << 0.2 << 5 << 0 << 12;
    QTest::newRow("box 255 has its entry") << false << "001:00,00" << 0.0 << 255 << 600000 << 342;
}

void TestFunkprogrammierung::checksum() {
    QFETCH(bool, stunden);
    QFETCH(QString, zeit);
    QFETCH(double, vorlauf);
    QFETCH(int, box);
    QFETCH(int, wert);
    QFETCH(int, summe);
    setMinutenformAktiv(!stunden);
    const ShowTable t = tabelle({{"5/12", zeit, ""}});
    ProgrammierEinstellungen e{stunden, vorlauf, "TEST", false};
    // Starting from 1000 shows that the call adds to the entry and does not overwrite it.
    boxPruefsummen[size_t(box)] = 1000;
    QCOMPARE(CalcChecksum(t, 1, box, 12, e), wert);
    QCOMPARE(boxPruefsummen[size_t(box)], 1000 + summe);
    // No index outside the table.
    CalcChecksum(t, 1, 256, 12, e);
    CalcChecksum(t, 1, -1, 12, e);
}

// A frame is 85, a type, the count of data bytes, the data and a check byte. The first data byte
// is the box plus 100, except in the deletion and occupancy frames. The check byte is the sum of
// what follows the 85, modulo 256: 51 + 5 + 105 = 161.
void TestFunkprogrammierung::oneBoxFrames_data() {
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QString>("ende");
    const QStringList start(4, "85 51 5 105 0 0 0 0 161");
    // Each line goes out twice under two types, 52 and 55 here, 77 and 78 in hours form. The
    // second pair is the added pause line: it is addressed to 101 with channel 82 but counts
    // towards the sum of box 5. The end frame holds the name filled up to eight characters, then
    // the sum with its low byte first: 342 + 412 = 754 = 2 * 256 + 242.
    QTest::newRow("minutes form") << false << "001:00,00"
                                  << QStringList{"85 52 6 105 12 0 0 234 96 249",
                                                 "85 55 6 105 12 0 0 234 96 252",
                                                 "85 52 6 101 82 0 0 234 96 59",
                                                 "85 55 6 101 82 0 0 234 96 62"}
                                  << "85 53 13 105 84 69 83 84 32 32 32 32 242 2 0 0 95";
    // 147 + 217 = 364 = 1 * 256 + 108.
    QTest::newRow("hours form") << true << "00:01:00,00"
                                << QStringList{"85 77 6 105 12 0 0 23 112 79", "85 78 6 105 12 0 0 23 112 80",
                                               "85 77 6 101 82 0 0 23 112 145",
                                               "85 78 6 101 82 0 0 23 112 146"}
                                << "85 53 13 105 84 69 83 84 32 32 32 32 108 1 0 0 216";
}

void TestFunkprogrammierung::oneBoxFrames() {
    QFETCH(bool, stunden);
    QFETCH(QString, zeit);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, ende);
    setMinutenformAktiv(!stunden);
    const ShowTable t = tabelle({{"5/12", zeit, ""}});
    boxPruefsummen[5] = 99; // a second run sums afresh
    const auto liste = Funkprogrammierung::Befehlsliste(t, {"5"}, false, false, {stunden, 0, "TEST", true});
    // The fourth start frame has the long wait, and its list entry also carries the box for the
    // display. The end frames follow the same pattern with 26 and 25000.
    QStringList erwartet(3, "85 51 5 105 0 0 0 0 161 | 30");
    erwartet << "85 51 5 105 0 0 0 0 161 | 500";
    for (const QString& z : zeilen)
        erwartet << z + " | 30";
    erwartet << QStringList(3, ende + " | 26") << ende + " | 25000";
    QCOMPARE(texte(liste), erwartet);
    QCOMPARE(liste[3].info, Funkprogrammierung::Info::Box);
    QCOMPARE(liste[3].box, 5);
    QCOMPARE(liste.last().info, Funkprogrammierung::Info::Speichern);
    QCOMPARE(boxPruefsummen[5], stunden ? 147 + 217 : 342 + 412);
}

void TestFunkprogrammierung::rowSelection() {
    const ShowTable t = tabelle({{"5/1", "000:01,00", ""},
                                 {"6/2", "000:02,00", ""},
                                 {"5/3", "000:03,00", "1"},       // deactivated
                                 {"1/82", "000:04,00", ""},       // a pause row: every box
                                 {"15/4", "000:05,00", ""},       // not box 5
                                 {"5/5 (2)", "000:06,00", "2"}}); // a pause option is sent
    // Row 6 appears twice because the requested pause line is appended after the last row of the
    // box and takes over its row number.
    QList<int> rows, kanaele;
    for (const ProgrammierZeile& z : ZeilenDerBox(t, "5", true)) {
        rows << z.row;
        kanaele << z.kanal;
    }
    QCOMPARE(rows, (QList<int>{1, 4, 6, 6}));
    QCOMPARE(kanaele, (QList<int>{1, 82, 5, 82}));
    QVERIFY(ZeilenDerBox(t, "5", true).last().pausenzeile);
    // Its own row 2 and the pause row 4; without the flag nothing is appended.
    QCOMPARE(ZeilenDerBox(t, "6", false).size(), 2);
}

void TestFunkprogrammierung::deletionAndOccupancyTests() {
    const ShowTable t = tabelle({{"5/12", "001:00,00", ""}, {"7/1", "001:00,00", ""}});
    const auto liste = Funkprogrammierung::Befehlsliste(t, {"5", "7"}, true, true, {false, 0, "x", false});
    const QStringList alle = texte(liste);
    QCOMPARE(alle.mid(0, 4), (QStringList{"85 54 1 100 155 | 26", "85 54 1 100 155 | 26",
                                          "85 54 1 100 155 | 26", "85 54 1 100 155 | 15000"}));
    QCOMPARE(liste[3].info, Funkprogrammierung::Info::Loeschen);
    QCOMPARE(alle.mid(alle.size() - 4), (QStringList{"85 70 1 15 86 | 26", "85 70 1 15 86 | 26",
                                                     "85 70 1 15 86 | 26", "85 70 1 15 86 | 26"}));
    QCOMPARE(liste.last().info, Funkprogrammierung::Info::Messen);
    // The last end frame gives the receivers their time to save; box 7 starts after box 5's end.
    QCOMPARE(liste[liste.size() - 5].wartezeit, 25000);
    QCOMPARE(liste[liste.size() - 5].info, Funkprogrammierung::Info::Speichern);
    // Four deletion frames, then four starts, two line frames and four ends for box 5; three
    // further on is the fourth start of box 7, the one that names the box.
    QCOMPARE(liste[4 + 4 + 2 + 4 + 3].box, 7);
    // The line count is the table's rows less three, whatever a box received.
    QCOMPARE(liste[liste.size() - 5].befehl.getDaten(11), 1);
    QCOMPARE(liste[liste.size() - 5].befehl.getDaten(12), 0);
}

void TestFunkprogrammierung::checksumBeyond16Bits() {
    QList<QStringList> zeilen;
    // 200 lines of 355 come to 71000, which no longer fits 16 bits.
    for (int i = 0; i < 200; ++i)
        zeilen.append({"5/70", "099:00,00", ""}); // 70 + 90 + 163 + 32 = 355 a line
    const ShowTable t = tabelle(zeilen);
    const auto liste = Funkprogrammierung::Befehlsliste(t, {"5"}, false, false, {false, 0, "", false});
    const qint32 summe = boxPruefsummen[5];
    QVERIFY(summe > 65535);
    // The table keeps the full sum while the frame carries its lower 16 bits: 71000 - 65536 =
    // 5464, sent as 88 and 21.
    const TBefehl& ende = liste.last().befehl;
    QCOMPARE(ende.getDaten(9), summe & 0xFF);
    QCOMPARE(ende.getDaten(10), (summe >> 8) & 0xFF);
}

void TestFunkprogrammierung::texts() {
    // The argument 1000 is estimated at 150 s. Dauer splits ms into parts: 125230 = 2 * 60000 + 5
    // * 1000 + 230.
    QCOMPARE(Funkprogrammierung::Schaetzung(1000), SprachtextHolen("trasmit_time") + " 2min 30sec");
    QCOMPARE(Funkprogrammierung::Dauer(125230), "2min 5sec 230ms");
}

QTEST_GUILESS_MAIN(TestFunkprogrammierung)
#include "tst_funkprogrammierung.moc"
