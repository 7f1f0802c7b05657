/*
 * Checks, byte for byte, the packets that bauen makes from a show grid. A test lists its cues as
 * Zeile rows, grid lays them out as a ShowTable, and a Quelle adds the generation, time form, show
 * name, lead, box table, the time for the pause record and whether one is wanted. The expected
 * result is a 9-byte name packet, then 72-byte packets with room for eight 9-byte records each,
 * the unused room filled with the letter b. The time form is also set outside the Quelle, so the
 * tests that vary it set both alike and cleanup restores the minute form.
 */
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/uploadpakete.h"

#include <QTest>

using namespace UploadPakete;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A show grid: caption row, one row per cue {box/channel, time, sequence, option, group},
// the empty last row.
struct Zeile {
    // Raw cell texts, so that a test can also hand over malformed boxes, channels and options.
    QString boxKanal, zeit, sequenz, option, gruppe;
};
// setCell takes the column first, then the row. Column 3 stays unset, and an empty list still
// gives two rows, the caption and the last one.
ShowTable grid(const QList<Zeile>& zeilen) {
    ShowTable t;
    t.setRowCount(int(zeilen.size()) + 2);
    for (int i = 0; i < zeilen.size(); ++i) {
        const int row = i + 1;
        t.setCell(0, row, QString::number(row));
        t.setCell(1, row, zeilen[i].boxKanal);
        t.setCell(2, row, zeilen[i].zeit);
        t.setCell(4, row, zeilen[i].sequenz);
        t.setCell(5, row, zeilen[i].option);
        t.setCell(6, row, zeilen[i].gruppe);
    }
    return t;
}

// Every box in use with system address 50 and radio number 100 + box; box 9 has address 0.
BoxTabelle boxTabelle() {
    // 256 entries, so a cue for box 300 lies outside the table. Each box has its own radio number,
    // which lets the expected bytes tell which box was used: 67 hex is 103, box 3.
    BoxTabelle b{};
    for (int i = 0; i < 256; ++i)
        b[size_t(i)] = {50, 100 + i, 20, 0};
    // An address of 0 makes bauen skip the cues of this box; pauseRecord and skippedRows rely on
    // it.
    b[9][0] = 0;
    return b;
}

} // namespace

class TestUploadPakete : public QObject {
    Q_OBJECT
private slots:
    // The time form outlives a test, so an hours row would otherwise change how the next test's
    // times are read.
    void cleanup() { setMinutenformAktiv(true); }
    void records_data();
    void records();
    void namensPaket_data();
    void namensPaket();
    void pauseRecord_data();
    void pauseRecord();
    void packing_data();
    void packing();
    void skippedRows();
    void tableLimit_data();
    void tableLimit();

private:
    // Each Quelle gets a pointer to this table, so it has to outlive the calls of bauen.
    BoxTabelle boxes = boxTabelle();
};

void TestUploadPakete::records_data() {
    // How the first record comes about: 1:05,37 is 6537 hundredths, less 20 for the lead 6517. The
    // minute form sends the tenths in two bytes, 651 = 02 8B, then the left-over hundredths, 07.
    // Address 50 (32), radio number 103 (67), channel 12 (0C), a zero and the option byte follow.
    // The ninth byte is the sum of the eight before it modulo 256: 139 hex leaves 39.
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<double>("vorlauf");
    QTest::addColumn<QString>("sequenz");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QByteArray>("erwartet");

    // Box 3, channel 12 at 1:05,37, lead 0.20 s, group "c", sequence "1": t = 6517.
    QTest::newRow("worked example, generation 1") << 1 << false << "3/12"
                                                  << "001:05,37" << 0.2 << "1"
                                                  << ""
                                                  << "c" << hex("02 8B 07 32 67 0C 00 00 39");
    // Generation 2 packs more into the eighth byte: 128 for sequence "1" plus 8 for group "c" is
    // 136, hex 88. The checksum grows with it, from 39 to C1.
    QTest::newRow("worked example, generation 2 minutes") << 2 << false << "3/12"
                                                          << "001:05,37" << 0.2 << "1"
                                                          << ""
                                                          << "c" << hex("02 8B 07 32 67 0C 00 88 C1");
    // The hour form sends the hundredths as one number over three bytes: 6517 = 25 x 256 + 117 =
    // 00 19 75. The fourth byte is then 01 instead of the address.
    QTest::newRow("worked example, generation 2 hours") << 2 << true << "3/12"
                                                        << "00:01:05,37" << 0.2 << "1"
                                                        << ""
                                                        << "c" << hex("00 19 75 01 67 0C 00 88 8A");
    // 4200 tenths need both time bytes: 16 x 256 + 104 = 10 68.
    QTest::newRow("seven minutes, tenths 4200") << 1 << false << "3/12"
                                                << "007:00,00" << 0.0 << ""
                                                << ""
                                                << "" << hex("10 68 00 32 67 0C 00 00 1D");
    // 10 hundredths less a lead of 20 would be negative, so the time stops at 0.
    QTest::newRow("earlier than the lead is sent at 0") << 2 << false << "3/12"
                                                        << "000:00,10" << 0.2 << ""
                                                        << ""
                                                        << "" << hex("00 00 00 32 67 0C 00 00 A5");
    // 0.29 s is 0.28999... as a double: the lead must still be 29 hundredths (100 - 29 = 71).
    QTest::newRow("lead 0.29 rounded") << 2 << true << "3/12"
                                       << "00:00:01,00" << 0.29 << ""
                                       << ""
                                       << "" << hex("00 00 47 01 67 0C 00 00 BB");
    // Just a single lower-case letter counts as a group; a capital or two letters leave the eighth
    // byte at 0.
    QTest::newRow("group A adds nothing") << 2 << false << "3/12"
                                          << "000:00,00" << 0.0 << ""
                                          << ""
                                          << "A" << hex("00 00 00 32 67 0C 00 00 A5");
    QTest::newRow("group ab adds nothing") << 2 << false << "3/12"
                                           << "000:00,00" << 0.0 << ""
                                           << ""
                                           << "ab" << hex("00 00 00 32 67 0C 00 00 A5");
    QTest::newRow("group a adds 0") << 2 << false << "3/12"
                                    << "000:00,00" << 0.0 << ""
                                    << ""
                                    << "a" << hex("00 00 00 32 67 0C 00 00 A5");
    // Each letter after "a" adds 4: "z" is 25 steps on, so 100, hex 64. A5 + 64 = 109 hex, of
    // which the checksum keeps 09.
    QTest::newRow("group z adds 100") << 2 << false << "3/12"
                                      << "000:00,00" << 0.0 << ""
                                      << ""
                                      << "z" << hex("00 00 00 32 67 0C 00 64 09");
    QTest::newRow("option 3 travels as 0") << 1 << false << "3/12"
                                           << "000:00,00" << 0.0 << ""
                                           << "3"
                                           << "" << hex("00 00 00 32 67 0C 00 00 A5");
    QTest::newRow("option 2 travels as 2") << 1 << false << "3/12"
                                           << "000:00,00" << 0.0 << ""
                                           << "2"
                                           << "" << hex("00 00 00 32 67 0C 00 02 A7");
    QTest::newRow("option 1, group and sequence ignored by generation 1")
        << 1 << false << "3/12"
        << "000:00,00" << 0.0 << "1"
        << "1"
        << "c" << hex("00 00 00 32 67 0C 00 01 A6");
    QTest::newRow("option not a number travels as 0") << 2 << false << "3/12"
                                                      << "000:00,00" << 0.0 << ""
                                                      << "x"
                                                      << "" << hex("00 00 00 32 67 0C 00 00 A5");
    // Blanks inside the channel and the bracketed note are dropped, so "1 2 (2)" is channel 12,
    // hex 0C.
    QTest::newRow("channel with a note") << 2 << false << "3/1 2 (2)"
                                         << "000:00,00" << 0.0 << ""
                                         << ""
                                         << "" << hex("00 00 00 32 67 0C 00 00 A5");
}

void TestUploadPakete::records() {
    QFETCH(int, generation);
    QFETCH(bool, stunden);
    QFETCH(QString, boxKanal);
    QFETCH(QString, zeit);
    QFETCH(double, vorlauf);
    QFETCH(QString, sequenz);
    QFETCH(QString, option);
    QFETCH(QString, gruppe);
    QFETCH(QByteArray, erwartet);

    // Has to agree with the flag in the Quelle and be set before bauen reads the times.
    setMinutenformAktiv(!stunden);
    Quelle q{generation, stunden, "show", vorlauf, &boxes, zeit, false};
    const Ergebnis e = bauen(grid({{boxKanal, zeit, sequenz, option, gruppe}}), q);
    QCOMPARE(e.skipped, 0);
    // The name packet and one record packet; the cue is in the second.
    QCOMPARE(e.pakets.size(), 2);
    QCOMPARE(e.pakets[1].size(), kPaketBytes);
    QCOMPARE(e.pakets[1].left(9).toHex(' '), erwartet.toHex(' '));
    // One record takes 9 of the 72 bytes, which leaves 63 for the filling.
    QCOMPARE(e.pakets[1].mid(9), QByteArray(63, 'b'));
}

void TestUploadPakete::namensPaket_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("paket");
    // The name field has eight characters after the leading 60. Blanks become underscores (5F),
    // and underscores also pad a short name.
    QTest::newRow("blank") << "new show" << hex("60 6E 65 77 5F 73 68 6F 77");
    QTest::newRow("short") << "abc" << hex("60 61 62 63 5F 5F 5F 5F 5F");
    QTest::newRow("empty") << "" << hex("60 5F 5F 5F 5F 5F 5F 5F 5F");
    QTest::newRow("too long") << "Feuerwerk 2027" << hex("60 46 65 75 65 72 77 65 72");
    // One byte per character: FC and DF here, where UTF-8 would need two bytes for each of them.
    QTest::newRow("Windows-1252") << QString::fromUtf8("Grüße") << hex("60 47 72 FC DF 65 5F 5F 5F");
}

void TestUploadPakete::namensPaket() {
    QFETCH(QString, name);
    QFETCH(QByteArray, paket);
    QCOMPARE(UploadPakete::namensPaket(name).toHex(' '), paket.toHex(' '));
    // The same packet must also come first from bauen, even for a show without cues.
    Quelle q{2, false, name, 0, &boxes, "000:00,00", true};
    QCOMPARE(bauen(grid({}), q).pakets.first(), paket);
}

void TestUploadPakete::pauseRecord_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<QString>("letzteZeit");
    QTest::addColumn<QByteArray>("erwartet");
    // The pause record takes the last time less the lead, so its time bytes are those of the
    // worked example.
    QTest::newRow("generation 2 minutes") << 2 << false << "001:05,37" << hex("02 8B 07 32 65 52 00 02 7F");
    QTest::newRow("generation 2 hours") << 2 << true << "00:01:05,37" << hex("00 19 75 01 65 52 00 02 48");
    // Generation 1: the box of the last row read (box 9, whose address is 0, is read but not
    // sent) and the option of the last record built (row 1: option 1).
    QTest::newRow("generation 1") << 1 << false << "001:05,37" << hex("02 8B 07 00 6D 53 00 01 55");
}

void TestUploadPakete::pauseRecord() {
    QFETCH(int, generation);
    QFETCH(bool, stunden);
    QFETCH(QString, letzteZeit);
    QFETCH(QByteArray, erwartet);
    setMinutenformAktiv(!stunden);
    Quelle q{generation, stunden, "p", 0.2, &boxes, letzteZeit, true};
    // Row 2 is skipped for its address 0. Two records remain, the cue of row 1 and the pause, so
    // the pause sits at bytes 9 to 17.
    const Ergebnis e = bauen(grid({{"3/12", letzteZeit, "", "1", ""}, {"9/1", letzteZeit, "", "", ""}}), q);
    QCOMPARE(e.skipped, 1);
    QCOMPARE(e.records, 2);
    QCOMPARE(e.pakets[1].mid(9, 9).toHex(' '), erwartet.toHex(' '));
    QCOMPARE(e.pakets[1].mid(18), QByteArray(54, 'b'));
}

void TestUploadPakete::packing_data() {
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<bool>("pause");
    QTest::addColumn<int>("paketCount");
    QTest::addColumn<int>("fuellungLetztes"); // "b" bytes in the last packet
    // Eight records fill a packet. Nine records give the name, a full packet and one with a single
    // record, which leaves 72 - 9 = 63 filling bytes. Exactly eight give a full packet and then
    // one made up of filling alone.
    QTest::newRow("8 rows and pause") << 8 << true << 3 << 63;
    QTest::newRow("7 rows and pause: a packet of b follows") << 7 << true << 3 << 72;
    QTest::newRow("8 rows without pause") << 8 << false << 3 << 72;
    QTest::newRow("1 row without pause") << 1 << false << 2 << 63;
    QTest::newRow("no row, pause") << 0 << true << 2 << 63;
}

void TestUploadPakete::packing() {
    QFETCH(int, zeilen);
    QFETCH(bool, pause);
    QFETCH(int, paketCount);
    QFETCH(int, fuellungLetztes);
    QList<Zeile> z;
    for (int i = 0; i < zeilen; ++i)
        z.append({"3/" + QString::number(i + 1), "000:01,00", "", "", ""});
    Quelle q{2, false, "x", 0, &boxes, "000:01,00", pause};
    const Ergebnis e = bauen(grid(z), q);
    QCOMPARE(e.pakets.size(), paketCount);
    // Starts at 1 because the name packet has 9 bytes, not 72.
    for (int i = 1; i < e.pakets.size(); ++i)
        QCOMPARE(e.pakets[i].size(), kPaketBytes);
    // The count and the ending together show that the filling is one block at the end. A record
    // byte of 62 hex would be counted too, so other cue data can upset this check.
    QCOMPARE(e.pakets.last().count('b'), fuellungLetztes);
    QVERIFY(e.pakets.last().endsWith(QByteArray(fuellungLetztes, 'b')));
}

void TestUploadPakete::skippedRows() {
    // Empty cell, address 0, beyond the box table, not a number, no channel: none is sent.
    Quelle q{2, false, "x", 0, &boxes, "000:01,00", false};
    const Ergebnis e = bauen(grid({{"", "000:01,00", "", "", ""},
                                   {"9/1", "000:01,00", "", "", ""},
                                   {"300/1", "000:01,00", "", "", ""},
                                   {"x/1", "000:01,00", "", "", ""},
                                   {"4/", "000:01,00", "", "", ""},
                                   {"4/5", "000:01,00", "", "", ""}}),
                             q);
    QCOMPARE(e.skipped, 5);
    QCOMPARE(e.records, 1);
    // Box 4 has radio number 104, so the one record sent belongs to the last row and not to a
    // skipped one.
    QCOMPARE(quint8(e.pakets[1].at(4)), 104);
    QCOMPARE(quint8(e.pakets[1].at(5)), 5);
}

void TestUploadPakete::tableLimit_data() {
    QTest::addColumn<int>("zeilen");
    QTest::addColumn<bool>("zuViele");
    // The pause counts towards the limit: 16,382 rows and the pause make 16,383 records, which is
    // kMaxRecords.
    QTest::newRow("16,382 rows and the pause fit") << kMaxRecords - 1 << false;
    QTest::newRow("16,383 rows and the pause are refused") << kMaxRecords << true;
}

void TestUploadPakete::tableLimit() {
    QFETCH(int, zeilen);
    QFETCH(bool, zuViele);
    QList<Zeile> z;
    for (int i = 0; i < zeilen; ++i)
        z.append({"3/1", "000:01,00", "", "", ""});
    Quelle q{2, false, "x", 0, &boxes, "000:01,00", true};
    const Ergebnis e = bauen(grid(z), q);
    // The count includes the pause and is reported even when the show is refused.
    QCOMPARE(e.records, zeilen + 1);
    QCOMPARE(e.zuViele, zuViele);
    if (!zuViele) {
        QCOMPARE(e.pakets.size(), kMaxRecordPakets + 1);
        // 16,383 records are 2047 full packets and 7 records more, so one slot of 9 bytes stays
        // free. One more record would fill it and call for a further packet of filling.
        QCOMPARE(e.pakets.last().count('b'), 9);
    }
}

QTEST_GUILESS_MAIN(TestUploadPakete)
#include "tst_uploadpakete.moc"
