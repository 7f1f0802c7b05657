/*
 * Checks that shows survive being written and read in three file versions, and that damaged lines
 * are repaired and reported. One small set of cues drives both directions: it is turned into a
 * table that must serialize to the exact bytes of the fixtures, and reading those fixtures must
 * give the same cells back, less what the older versions do not store. The tests of single lines
 * skip the disk: they join a show name with hand-written cue lines and pass them straight to the
 * parser. The cues and the three fixture files have to change together.
 */
#include "app/showfile.h"
#include "platform/ansitext.h"
#include "support/tempprogramfolder.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

// QTest::addColumn and QFETCH look the enum up in Qt's meta-type system. The macro specializes a
// Qt template, so it has to stay outside the anonymous namespace.
Q_DECLARE_METATYPE(ShowVersion)

namespace {

// QUARNEL_SOURCE_DIR must be a string literal, because it is joined to the path at compile time.
// The fixtures are then found whatever the working directory is.
QString fixture(const QString& name) {
    return QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/showfile/") + name;
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a caller that
// needs the difference has to test for it.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cues of the fixtures as the table holds them (columns 1 to 8; the distance is never
// stored).
struct Cue {
    // Seven strings for eight columns: column 3, the distance, has no field. The others follow the
    // column order 1, 2, 4 to 8, and the initializers of kCues rely on that order.
    QString boxKanal, zeit, sequenz, option, gruppe, effektzeit, beschreibung;
};
// Each cue brings a case of its own: an umlaut, a note behind the channel with a semicolon in the
// text, option 2, and an empty box/channel with a euro sign and option 1. The effect time is
// padded with blanks to eight characters, and the fixtures hold those blanks too.
const std::vector<Cue> kCues = {
    {"1/1", "000:01,50", "0", "0", "", "    1,20", "Vulkan grün"},
    {"2/12 (Z)", "001:02,00", "1", "0", "a", "    0,80", "Kette; 3 Schuss"},
    {"1/82", "001:03,00", "0", "2", "", "    0,00", "Pause"},
    {"", "001:05,30", "0", "1", "", "    0,00", "Ende €"},
};

// Builds the table in the layout the show code expects: row 0 and the last row hold no cue, so
// four cues need six rows and sit in rows 1 to 4.
ShowTable smallShow() {
    ShowTable t;
    t.setRowCount(int(kCues.size()) + 2);
    for (int i = 0; i < int(kCues.size()); ++i) {
        const Cue& c = kCues[size_t(i)];
        // The distance is filled on purpose. If the writer ever put column 3 into the file, the
        // comparison with the fixture bytes would fail.
        t.setRow(i + 1, {QString::number(i + 1), c.boxKanal, c.zeit, "      5,00", c.sequenz, c.option,
                         c.gruppe, c.effektzeit, c.beschreibung});
    }
    return t;
}

// The show name is the first line of a show file, so the first entry of cues ends up in table row
// 1.
QStringList cueLines(const QString& name, const QStringList& cues) {
    return QStringList{name} + cues;
}

} // namespace

class TestShowFile : public QObject {
    Q_OBJECT
private slots:
    void writesEachVersion_data();
    void writesEachVersion();
    void readsEachVersionBack_data();
    void readsEachVersionBack();
    void badLines_data();
    void badLines();
    void fieldWalk_data();
    void fieldWalk();
    void lastLineOfAFileCutShort_data();
    void lastLineOfAFileCutShort();
    void emptyLinesAreSkipped();
    void showWithoutCues();
    void cellsCannotBreakTheFile();
    void laterThan99Minutes();
    void versionByExtension();
    void showName();
    void failedWriteKeepsTheOldFile();
};

void TestShowFile::writesEachVersion_data() {
    QTest::addColumn<ShowVersion>("version");
    QTest::addColumn<QString>("file");
    QTest::newRow("vlm3") << ShowVersion::Vlm3 << "small.vlm3";
    QTest::newRow("vlm2") << ShowVersion::Vlm2 << "small.vlm2";
    QTest::newRow("vlm") << ShowVersion::Vlm << "small.vlm";
}

// The text is compared in memory first and again after a trip through the disk, so a failure shows
// whether the serializer or the file writing changed a byte.
void TestShowFile::writesEachVersion() {
    QFETCH(ShowVersion, version);
    QFETCH(QString, file);
    const QByteArray expected = readAll(fixture(file));
    // A missing fixture reads as empty. Stopping here names that cause instead of reporting a
    // difference in bytes.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(ShowDateiText(smallShow(), "Gala", version), expected);

    TempProgramFolder dir(false);
    const QString path = dir.file(file);
    QVERIFY(DateiSicherSchreiben(path, ShowDateiText(smallShow(), "Gala", version)));
    QCOMPARE(dir.read(file), expected);
}

// Reading uses the same three files as writing, so a new version added to that table is tested in
// both directions.
void TestShowFile::readsEachVersionBack_data() {
    writesEachVersion_data();
}

// The expected cells come from kCues, with a default wherever the version has no field for the
// value.
void TestShowFile::readsEachVersionBack() {
    QFETCH(ShowVersion, version);
    QFETCH(QString, file);
    ShowDateiInhalt inhalt;
    QString error;
    QVERIFY2(ShowDateiLesen(fixture(file), version, inhalt, &error), qPrintable(error));
    QCOMPARE(inhalt.showname, QString("Gala"));
    // One line for the show name and four for the cues.
    QCOMPARE(inhalt.zeilen, 5);
    QVERIFY(inhalt.fehler.empty());
    const ShowTable& t = inhalt.tabelle;
    QCOMPARE(t.rowCount(), int(kCues.size()) + 2);
    for (int i = 0; i < int(kCues.size()); ++i) {
        const int r = i + 1;
        const Cue& c = kCues[size_t(i)];
        // The cue number is not in the file; it is counted while reading.
        QCOMPARE(t.cell(0, r), QString::number(r));
        QCOMPARE(t.cell(1, r), c.boxKanal);
        QCOMPARE(t.cell(2, r), c.zeit);
        // The reader leaves the distance empty, although smallShow() had a value there.
        QCOMPARE(t.cell(3, r), QString());
        // The oldest version has neither sequence nor group: the sequence becomes "0" and the
        // group stays empty.
        QCOMPARE(t.cell(4, r), version == ShowVersion::Vlm ? QString("0") : c.sequenz);
        QCOMPARE(t.cell(5, r), c.option);
        QCOMPARE(t.cell(6, r), version == ShowVersion::Vlm ? QString() : c.gruppe);
        // Only version 3 stores the effect time. The default for the older ones is ten characters
        // wide, two more than a stored value, so the two strings are not interchangeable in a
        // comparison.
        QCOMPARE(t.cell(7, r), version == ShowVersion::Vlm3 ? c.effektzeit : QString("      0,00"));
        QCOMPARE(t.cell(8, r), c.beschreibung);
    }
    // The last row exists but is left blank by the reader.
    QCOMPARE(t.row(t.rowCount() - 1), QStringList(9));
}

// Each row gives one box/channel and one time as they stand in the file, then the cells they must
// turn into, then the expected error entry.
void TestShowFile::badLines_data() {
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<QString>("expectedBoxKanal");
    QTest::addColumn<QString>("expectedZeit");
    // This is a marker, not a row number: 1 expects an error that leaves the cue active, -1 an
    // error that also deactivates it.
    QTest::addColumn<int>("fehlerZeile"); // 0: no error entry
    QTest::addColumn<QString>("fehlerText");
    QTest::addColumn<QString>("loesung");

    // Box and channel lose their leading zeros, 012/07 becoming 12/7, while the minutes are filled
    // up to three digits, 5 becoming 005.
    QTest::newRow("leading zeros") << "012/07"
                                   << "5:03,20"
                                   << "12/7"
                                   << "005:03,20" << 0 << ""
                                   << "";
    QTest::newRow("note kept") << "3/12 (Z)"
                               << "12:00,00"
                               << "3/12 (Z)"
                               << "012:00,00" << 0 << ""
                               << "";
    // The note is set off by exactly one blank, whether the file has none, as here, or two, as in
    // the next row.
    QTest::newRow("note without blank") << "3/12(Z)"
                                        << "123:00,00"
                                        << "3/12 (Z)"
                                        << "123:00,00" << 0 << ""
                                        << "";
    QTest::newRow("blanks before note") << "3/12  (Z)"
                                        << "0:00,10"
                                        << "3/12 (Z)"
                                        << "000:00,10" << 0 << ""
                                        << "";
    // A decimal point is accepted and kept as it is; only the minutes are padded.
    QTest::newRow("point for comma") << "1/1"
                                     << "1:02.50"
                                     << "1/1"
                                     << "001:02.50" << 0 << ""
                                     << "";
    QTest::newRow("bad time") << "1/1"
                              << "abc"
                              << "1/1"
                              << "000:00,00" << -1 << "abc"
                              << "import_fehler_igntime_loesung";
    // Minutes and seconds alone are not enough: without the hundredths the time counts as
    // unreadable.
    QTest::newRow("time without comma") << "1/1"
                                        << "1:02"
                                        << "1/1"
                                        << "000:00,00" << -1 << "1:02"
                                        << "import_fehler_igntime_loesung";
    QTest::newRow("negative time") << "1/1"
                                   << "-1:00,00"
                                   << "1/1"
                                   << "000:00,00" << -1 << "-1:00,00"
                                   << "import_fehler_igntime_loesung";
    QTest::newRow("plus sign") << "1/1"
                               << "+1:00,00"
                               << "1/1"
                               << "000:00,00" << -1 << "+1:00,00"
                               << "import_fehler_igntime_loesung";
    // 99999999 minutes are about 6.0e12 milliseconds, far above the 2147483647 of a 32-bit int.
    // Such a time must be rejected, not wrapped round to some other moment.
    QTest::newRow("time beyond int") << "1/1"
                                     << "99999999:99,99"
                                     << "1/1"
                                     << "000:00,00" << -1 << "99999999:99,99"
                                     << "import_fehler_igntime_loesung";
    // A bad box/channel is emptied while the time is kept. The error entry holds the text from the
    // file, so the operator can still see what stood there.
    QTest::newRow("no slash") << "3"
                              << "000:01,00"
                              << ""
                              << "000:01,00" << 1 << "3"
                              << "import_fehler_boxkanal_loesung";
    QTest::newRow("box no number") << "x/1"
                                   << "000:01,00"
                                   << ""
                                   << "000:01,00" << 1 << "x/1"
                                   << "import_fehler_boxkanal_loesung";
    // 300 is a number but no valid box, so the remedy speaks of the box. Text that is no number at
    // all gets the remedy for the whole box/channel.
    QTest::newRow("box too high") << "300/1"
                                  << "000:01,00"
                                  << ""
                                  << "000:01,00" << 1 << "300/1"
                                  << "import_fehler_box_loesung";
    QTest::newRow("negative box") << "-1/1"
                                  << "000:01,00"
                                  << ""
                                  << "000:01,00" << 1 << "-1/1"
                                  << "import_fehler_box_loesung";
    QTest::newRow("channel too high") << "3/256"
                                      << "000:01,00"
                                      << ""
                                      << "000:01,00" << 1 << "3/256"
                                      << "import_fehler_kanal_loesung";
    QTest::newRow("channel no number") << "3/a (Z)"
                                       << "000:01,00"
                                       << ""
                                       << "000:01,00" << 1 << "3/a (Z)"
                                       << "import_fehler_boxkanal_loesung";
    // Blanks are tolerated between the channel and a note, but not at the end without one.
    QTest::newRow("channel with trailing blank") << "3/12 "
                                                 << "000:01,00"
                                                 << ""
                                                 << "000:01,00" << 1 << "3/12 "
                                                 << "import_fehler_boxkanal_loesung";
}

// The tested line follows a good one, so it lands in row 2 and a reader that always reported row 1
// would be caught.
void TestShowFile::badLines() {
    QFETCH(QString, boxKanal);
    QFETCH(QString, zeit);
    // The rest of the line is valid and ends with a tab, so only the two fetched values can cause
    // an error. Without that tab the line would also be listed as cut short.
    const QString line = boxKanal + "\t" + zeit + "\t0\t0\t\t    0,00\tx\t";
    const ShowDateiInhalt inhalt =
        ShowDateiZerlegen(cueLines("S", {"1/1\t000:00,50\t0\t0\t\t    0,00\tok\t", line}), ShowVersion::Vlm3);
    // The bad line is read all the same; only its bad value is replaced.
    QCOMPARE(inhalt.tabelle.rowCount(), 4);
    // QTEST compares with the data column of the given name, so the expected value needs no
    // QFETCH.
    QTEST(inhalt.tabelle.cell(1, 2), "expectedBoxKanal");
    QTEST(inhalt.tabelle.cell(2, 2), "expectedZeit");
    QCOMPARE(inhalt.tabelle.cell(8, 2), QString("x"));
    QFETCH(int, fehlerZeile);
    if (fehlerZeile == 0) {
        QVERIFY(inhalt.fehler.empty());
        return;
    }
    QCOMPARE(int(inhalt.fehler.size()), 1);
    // Every error names the row being read. A cue without a readable time would fire at the
    // show's start: it loads deactivated.
    QCOMPARE(inhalt.fehler[0].zeile, 2);
    QCOMPARE(inhalt.tabelle.cell(5, 2), QString(fehlerZeile == -1 ? "1" : "0"));
    QTEST(inhalt.fehler[0].text, "fehlerText");
    QTEST(inhalt.fehler[0].loesung, "loesung");
    // The entry keeps the whole line unchanged, tabs included.
    QCOMPARE(inhalt.fehler[0].datenzeile, line);
}

// Shows which field goes to which column in each version, and what happens with too many or too
// few fields.
void TestShowFile::fieldWalk_data() {
    QTest::addColumn<ShowVersion>("version");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells"); // columns 1 to 8

    // In the oldest version the third field is already the option. The "2" therefore goes to
    // column 5, and the sequence in column 4 is filled with "0".
    QTest::newRow("vlm fields") << ShowVersion::Vlm << "1/1\t000:10,00\t2\tx\t"
                                << QStringList{"1/1", "000:10,00", "", "0", "2", "", "      0,00", "x"};
    QTest::newRow("vlm2 fields") << ShowVersion::Vlm2 << "1/1\t000:10,00\t1\t0\tb\tx\t"
                                 << QStringList{"1/1", "000:10,00", "", "1", "0", "b", "      0,00", "x"};
    // A field counts only once a tab closes it, so the description stays empty here.
    QTest::newRow("text after the last tab is lost")
        << ShowVersion::Vlm3 << "1/1\t000:10,00\t0\t0\t\t    1,00\tlost"
        << QStringList{"1/1", "000:10,00", "", "0", "0", "", "    1,00", ""};
    // The description ends at the first tab; "two" is one field too many and is dropped.
    QTest::newRow("tab inside the description")
        << ShowVersion::Vlm3 << "1/1\t000:10,00\t0\t0\t\t    1,00\tone\ttwo\t"
        << QStringList{"1/1", "000:10,00", "", "0", "0", "", "    1,00", "one"};
    // An old line that ends before the description keeps no effect time.
    QTest::newRow("short old line") << ShowVersion::Vlm2 << "1/1\t000:10,00\t"
                                    << QStringList{"1/1", "000:10,00", "", "0", "", "", "", ""};
}

void TestShowFile::fieldWalk() {
    QFETCH(ShowVersion, version);
    QFETCH(QString, line);
    QFETCH(QStringList, cells);
    // A whole line follows: the last line of a file has rules of its own.
    const QString naechste = version == ShowVersion::Vlm    ? "1/2\t000:20,00\t0\tz\t"
                             : version == ShowVersion::Vlm2 ? "1/2\t000:20,00\t0\t0\t\tz\t"
                                                            : "1/2\t000:20,00\t0\t0\t\t    0,00\tz\t";
    const ShowDateiInhalt inhalt = ShowDateiZerlegen(cueLines("S", {line, naechste}), version);
    // Column 0 is cut off, because the expected lists start at column 1.
    QCOMPARE(inhalt.tabelle.row(1).mid(1), cells);
    QVERIFY(inhalt.fehler.empty());
}

// A last line without its closing tab is taken as cut short. The lines break off at different
// fields, and each expects as many cells as were still readable.
void TestShowFile::lastLineOfAFileCutShort_data() {
    QTest::addColumn<ShowVersion>("version");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("cells"); // columns 1 to 8
    QTest::addColumn<QStringList>("remedies");

    const QString cut = "import_fehler_zeile_abgebrochen_loesung";
    QTest::newRow("whole") << ShowVersion::Vlm3 << "1/1\t000:10,00\t0\t0\t\t    1,00\tx\t"
                           << QStringList{"1/1", "000:10,00", "", "0", "0", "", "    1,00", "x"}
                           << QStringList{};
    // The same kind of ending loses its text in the middle of a file, but in the last line the
    // fragment "Fin" is kept and reported.
    QTest::newRow("vlm3 cut in the description")
        << ShowVersion::Vlm3 << "1/1\t000:10,00\t0\t0\t\t    1,00\tFin"
        << QStringList{"1/1", "000:10,00", "", "0", "0", "", "    1,00", "Fin"} << QStringList{cut};
    // The sequence was still read but the option was not, so the option becomes "1" and the cue
    // does not fire.
    QTest::newRow("vlm3 cut before the option")
        << ShowVersion::Vlm3 << "1/1\t000:10,00\t0\t"
        << QStringList{"1/1", "000:10,00", "", "0", "1", "", "", ""} << QStringList{cut};
    // The option arrived whole, so the cue stays active. The effect time stays empty because the
    // line ends before the description.
    QTest::newRow("vlm2 cut after the option")
        << ShowVersion::Vlm2 << "1/1\t000:10,00\t0\t0\t"
        << QStringList{"1/1", "000:10,00", "", "0", "0", "", "", ""} << QStringList{cut};
    QTest::newRow("vlm cut in the description")
        << ShowVersion::Vlm << "1/1\t000:10,00\t2\tPa"
        << QStringList{"1/1", "000:10,00", "", "0", "2", "", "      0,00", "Pa"} << QStringList{cut};
    // Two entries for one line: first the time that is missing, then the cut itself. The test
    // compares the order as well.
    QTest::newRow("vlm3 cut after the box")
        << ShowVersion::Vlm3 << "1/1\t" << QStringList{"1/1", "000:00,00", "", "0", "1", "", "", ""}
        << QStringList{"import_fehler_igntime_loesung", cut};
    QTest::newRow("vlm cut in the time")
        << ShowVersion::Vlm << "1/1\t000:1" << QStringList{"1/1", "000:00,00", "", "0", "1", "", "", ""}
        << QStringList{"import_fehler_igntime_loesung", cut};
}

// The last line of a file cut short is read as far as it goes and listed; a cue that lost its
// option or its time loads deactivated.
void TestShowFile::lastLineOfAFileCutShort() {
    QFETCH(ShowVersion, version);
    QFETCH(QString, line);
    QFETCH(QStringList, remedies);
    // The empty string at the end must not count as the last line, or the cut line before it would
    // go unreported.
    const ShowDateiInhalt inhalt =
        ShowDateiZerlegen(cueLines("S", {"1/2\t000:01,00\t0\t0\t\t    0,00\ta\t", line, ""}), version);
    QTEST(inhalt.tabelle.row(2).mid(1), "cells");
    QStringList found;
    for (const ShowImportfehler& f : inhalt.fehler) {
        found << f.loesung;
        QCOMPARE(f.zeile, 2);
        QCOMPARE(f.datenzeile, line);
    }
    QCOMPARE(found, remedies);
}

// Line ends of both kinds are mixed, with blank lines between the cues. These must neither become
// rows nor use up a cue number.
void TestShowFile::emptyLinesAreSkipped() {
    QBuffer buffer;
    buffer.setData("Show\r\n\r\n1/1\t000:01,00\t0\t0\t\t    0,00\ta\t\n\r\n2/1\t000:02,00\t0\t0\t\t    "
                   "0,00\tb\t\r\n\r\n");
    ShowDateiInhalt inhalt;
    // The buffer is handed over unopened, so ShowDateiLesen has to open the device itself.
    QVERIFY(ShowDateiLesen(buffer, ShowVersion::Vlm3, inhalt));
    QCOMPARE(inhalt.tabelle.rowCount(), 4);
    QCOMPARE(inhalt.tabelle.cell(8, 1), QString("a"));
    QCOMPARE(inhalt.tabelle.cell(8, 2), QString("b"));
    QCOMPARE(inhalt.tabelle.cell(0, 2), QString("2"));
    QVERIFY(inhalt.fehler.empty());
}

// A table that was never given a size writes only the name line, and reading that line gives the
// two rows that frame the cues.
void TestShowFile::showWithoutCues() {
    ShowTable empty;
    const QByteArray bytes = ShowDateiText(empty, "Leer", ShowVersion::Vlm3);
    QCOMPARE(bytes, QByteArray("Leer\r\n"));
    const ShowDateiInhalt inhalt = ShowDateiZerlegen(QStringList{"Leer"}, ShowVersion::Vlm3);
    QCOMPARE(inhalt.tabelle.rowCount(), 2);
    QCOMPARE(inhalt.showname, QString("Leer"));
}

// Tabs and line ends separate fields and cues, so inside a cell each of these characters is
// written as one blank. The "\r\n" gives two blanks, and reading the result back changes nothing
// further.
void TestShowFile::cellsCannotBreakTheFile() {
    ShowTable t;
    t.setRowCount(3);
    t.setRow(1, {"1", "1/1", "000:01,00", "", "0", "0", "", "    0,00", "zwei\tTeile\r\nund\rmehr"});
    const QByteArray bytes = ShowDateiText(t, "N\tame", ShowVersion::Vlm3);
    QCOMPARE(bytes, QByteArray("N ame\r\n1/1\t000:01,00\t0\t0\t\t    0,00\tzwei Teile  und mehr\t\r\n"));
    const ShowDateiInhalt inhalt =
        ShowDateiZerlegen(AnsiText::splitLines(AnsiText::decode(bytes)), ShowVersion::Vlm3);
    QCOMPARE(inhalt.tabelle.rowCount(), 3);
    QCOMPARE(inhalt.tabelle.cell(8, 1), QString("zwei Teile  und mehr"));
}

// The limit itself still passes: 099:00,00 is not too late, one hundredth more is. The time is the
// second field in each version, so the version used here has no influence.
void TestShowFile::laterThan99Minutes() {
    const auto read = [](const QString& zeit) {
        return ShowDateiZerlegen(cueLines("S", {"1/1\t" + zeit + "\t0\t0\t\t    0,00\tx\t"}),
                                 ShowVersion::Vlm2)
            .zeitZuHoch;
    };
    QVERIFY(!read("099:00,00"));
    QVERIFY(read("099:00,01"));
    QVERIFY(read("100:00.00"));
    // An unreadable time becomes 000:00,00 and cannot exceed the limit.
    QVERIFY(!read("abc"));
}

// Case does not matter, and only the last extension decides: show.vlm3.bak is not a show.
void TestShowFile::versionByExtension() {
    QCOMPARE(ShowVersionAusDateiname("/a/show.VLM3"), std::optional(ShowVersion::Vlm3));
    QCOMPARE(ShowVersionAusDateiname("show.vlm2"), std::optional(ShowVersion::Vlm2));
    QCOMPARE(ShowVersionAusDateiname("show.Vlm"), std::optional(ShowVersion::Vlm));
    QCOMPARE(ShowVersionAusDateiname("show.txt"), std::optional<ShowVersion>());
    QCOMPARE(ShowVersionAusDateiname("show.vlm3.bak"), std::optional<ShowVersion>());
}

// Names are cut to eight characters. The default "new_show" is replaced by the file name with its
// extension, so Gala.vlm3 gives "Gala.vlm"; an empty name stays empty.
void TestShowFile::showName() {
    QCOMPARE(ShownameAusDatei("Silvester2024", "/x/a.vlm3"), QString("Silveste"));
    QCOMPARE(ShownameAusDatei("new_show", "/x/Gala.vlm3"), QString("Gala.vlm"));
    QCOMPARE(ShownameAusDatei("", "/x/Gala.vlm3"), QString());
}

void TestShowFile::failedWriteKeepsTheOldFile() {
    TempProgramFolder dir(false);
    // A name so long that no temporary file can be made beside it: the write fails before the
    // old file is touched, whoever runs the test.
    const QString name = QString(250, u'a') + ".vlm3";
    // 250 letters and ".vlm3" make 255 characters, the usual limit for a file name on Linux. The
    // old file just fits; a longer temporary name does not.
    dir.write(name, "old\r\n");
    QString error;
    QVERIFY(!DateiSicherSchreiben(dir.file(name), "new\r\n", &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(dir.read(name), QByteArray("old\r\n"));
    // A missing folder is an error too; it is not created along the way.
    QVERIFY(!DateiSicherSchreiben(dir.file("missing/show.vlm3"), "x", &error));
}

// Nothing here needs a window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestShowFile)
#include "tst_showfile.moc"
