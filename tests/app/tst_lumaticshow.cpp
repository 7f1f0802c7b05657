// The older product's show text: the writer byte for byte against a fixture, the reader's
// order, fields and refusals.
#include "app/lumaticshow.h"
#include "app/zeittexte.h"
#include "platform/ansitext.h"

#include <QFile>
#include <QTest>

namespace {

QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/lumatic/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The rows are given from column 1 on; the running number for column 0 is put in front here. Two
// rows are added for the captions and the closing row, so five cues make a table of seven.
ShowTable table(const QList<QStringList>& rows) {
    ShowTable t;
    t.setRowCount(int(rows.size()) + 2);
    for (int i = 0; i < rows.size(); ++i)
        t.setRow(i + 1, QStringList{QString::number(i + 1)} + rows.at(i));
    return t;
}

// The show of the fixture: a zero row, a sequence, a deactivated cue, a pause and a flame cue.
ShowTable finale() {
    // Column 3 is the gap to the next cue and has to fit the times in column 2: 000:01,00 to
    // 000:02,50 is 1,50, and 000:03,00 to 001:05,30 is 62,30. Column 5 is the option: 1 for the
    // deactivated cue, 2 for the pause, 3 for the flame cue.
    return table({{"1/1", "000:00,00", "      1,00", "1", "0", "a", "    1,20", "Vulkan grün"},
                  {"1/2", "000:01,00", "      1,50", "1", "0", "", "    0,80", ""},
                  {"2/5", "000:02,50", "      0,50", "0", "1", "", "    0,00", "aus"},
                  {"1/82", "000:03,00", "     62,30", "0", "2", "", "    0,00", "Pause"},
                  {"3/7", "001:05,30", "      0,00", "", "3", "b", "    2,00", "Ende €"}});
}

QStringList header() {
    return {"Show", "", "Box/Nr\tTarvo\t"};
}

// A cue line of the given fields (from 1), each ended by a TAB.
QString cue(const QMap<int, QString>& felder, int n = 28) {
    // Fields missing from the map come out empty but keep their TAB, so the later ones stay in
    // place. The default of 28 is the number of TABs the writer puts into a cue line; a start line
    // has 19.
    QString out;
    for (int i = 1; i <= n; ++i)
        out += felder.value(i) + u'\t';
    return out;
}

QStringList column(const ShowTable& t, int col) {
    QStringList out;
    for (int r = 1; r <= t.rowCount() - 2; ++r)
        out << t.cell(col, r);
    return out;
}

QStringList splitLines(const QByteArray& bytes) {
    return AnsiText::splitLines(AnsiText::decode(bytes));
}

} // namespace

class TestLumaticShow : public QObject {
    Q_OBJECT
private slots:
    // The time form is shared by the whole program and decides how times in the table are read and
    // written. It is set before and after each test because writesMinutesInTheHoursForm() changes
    // it.
    void init() { setMinutenformAktiv(true); }
    void cleanup() { setMinutenformAktiv(true); }

    void writesTheFixture();
    void writesMinutesInTheHoursForm();
    void startLineAndEmptyTable();
    void stepLabels();
    void playlist();
    void cellsCannotBreakTheFile();

    void readsTheFixtureBack();
    void readCases_data();
    void readCases();
    void generationOneKeepsNoSequence();
    void stepperLabelsSpread();
    void refusals_data();
    void refusals();
    void badLinesBecomeErrors();
    void duplicatesOfTheRowAboveAreDeactivated();
};

// Compared as bytes, so encoding, line ends and the number of fields count as well. The same
// fixture serves the reading test and the window tests, so a changed fixture touches those too.
void TestLumaticShow::writesTheFixture() {
    QCOMPARE(LumaticShowText(finale(), "Finale"), fixture("finale.shw"));
}

void TestLumaticShow::writesMinutesInTheHoursForm() {
    setMinutenformAktiv(false);
    const ShowTable t = table({{"1/1", "01:40:00,50", "", "0", "0", "", "    0,00", "late"}});
    const QStringList lines = splitLines(LumaticShowText(t, "Lang"));
    // The file stays in minutes whatever form the table has: 01:40:00,50 is 100 minutes and half a
    // second, written 100:00.50. The third field says Ende because no cue follows.
    QCOMPARE(lines.at(3).split('\t').mid(0, 3), QStringList({"1/1", "100:00.50", "Ende"}));
}

void TestLumaticShow::startLineAndEmptyTable() {
    // A row without a box and with Start in column 7 goes out as a start line, where Start moves
    // to field 4 and the line is shorter than that of a cue.
    const ShowTable t = table({{"", "000:04,00", "", "0", "0", "", "Start", ""},
                               {"1/1", "000:05,00", "", "0", "0", "", "    0,00", "x"}});
    const QStringList lines = splitLines(LumaticShowText(t, "S"));
    QCOMPARE(lines.size(), 5); // name, music, header, start line, one cue
    QCOMPARE(lines.at(3), cue({{2, "00:04.00"}, {4, "Start"}, {5, "1"}, {8, "0"}, {15, "17"}}, 19));
    QCOMPARE(lines.at(4).section('\t', 0, 1), QString("1/1\t00:05.00"));

    // An empty show is its three head lines.
    const QByteArray leer = LumaticShowText(ShowTable(), "Leer");
    // The expected head is taken from the fixture with the name exchanged and cut to the length of
    // the result. That alone would accept a shorter text, so the count of three lines is checked
    // as well.
    QCOMPARE(leer, fixture("finale.shw").replace("Finale", "Leer").left(leer.size()));
    QCOMPARE(splitLines(leer).size(), 3);
}

void TestLumaticShow::stepLabels() {
    const ShowTable t = table({{"1/1", "000:01,00", "", "1"},
                               {"1/2", "000:02,00", "", "1"},
                               {"1/3", "000:03,00", "", "0"},
                               {"1/4", "000:04,00", "", "0"},
                               {"1/5", "000:05,00", "", ""},
                               {"1/6", "000:06,00", "", "1"},
                               {"1/7", "000:07,00", "", "0"}});
    QStringList labels;
    for (const QString& line : splitLines(LumaticShowText(t, "x")).mid(3, 7))
        labels << line.split('\t').at(15);
    // A 1 ties a row to the one below it, and the first row without a 1 still belongs to the run:
    // rows 1 to 3 with 1, 1, 0 share S 1. A 0 outside a run gets no label (row 4), while an empty
    // cell gets a label of its own (row 5, S 2). Rows 6 and 7 are then S 3.
    QCOMPARE(labels, QStringList({"S 1", "S 1", "S 1", "", "S 2", "S 3", "S 3"}));
}

void TestLumaticShow::playlist() {
    QCOMPARE(LumaticPlaylistText("/tmp/shows/finale.shw"), fixture("finale.lst"));
}

void TestLumaticShow::cellsCannotBreakTheFile() {
    const ShowTable t = table({{"1/1", "000:01,00", "", "0", "0", "", "    0,00", "a\tb\r\nc"}});
    const QStringList lines = splitLines(LumaticShowText(t, "n\tm"));
    QCOMPARE(lines.at(0), QString("n m"));
    // TAB, CR and LF each become one space, which is why there are two spaces between b and c.
    // Left as they are, they would shift the fields or split the line.
    QCOMPARE(lines.at(3).split('\t').at(3), QString("a b  c"));
    QCOMPARE(lines.at(3).count('\t'), 28);
}

void TestLumaticShow::readsTheFixtureBack() {
    LumaticInhalt in;
    QCOMPARE(LumaticShowZerlegen(splitLines(fixture("finale.shw")), "/x/finale.shw", true, in),
             LumaticLesefehler::Keiner);
    QCOMPARE(in.showname, QString("Finale"));
    QCOMPARE(in.musikZeile, QString());
    QVERIFY(in.fehler.empty());
    ShowTable& t = in.tabelle;
    QCOMPARE(t.rowCount(), 7);
    QCOMPARE(column(t, 1), QStringList({"1/1", "1/2", "2/5", "1/82", "3/7"}));
    // The zero row went out at 20 ms with a rise time of 0.1 s.
    QCOMPARE(column(t, 2), QStringList({"000:00,00", "000:01,00", "000:02,50", "000:03,00", "001:05,30"}));
    // Five empty cells: the reader does not work out the gap between cues.
    QCOMPARE(column(t, 3), QStringList(5));
    QCOMPARE(column(t, 4), QStringList({"S 1", "S 1", "S 1", "0", "S 2"}));
    LumaticZeilenMarkieren(t);
    // The reader leaves the labels of the file in column 4, and this second step turns them into
    // marks. A row gets 1 when the row below has the same label, otherwise 0: S 1, S 1, S 1, 0, S
    // 2 becomes 1, 1, 0, 0, 0.
    QCOMPARE(column(t, 4), QStringList({"1", "1", "0", "0", "0"}));
    QCOMPARE(column(t, 5), QStringList({"", "", "1", "2", "3"}));
    QCOMPARE(column(t, 6), QStringList({"a", "", "", "", "b"}));
    QCOMPARE(column(t, 7), QStringList({"    1,20", "    0,80", "    0,00", "    0,00", "    2,00"}));
    QCOMPARE(column(t, 8), QStringList({"Vulkan grün", "leer", "aus", "Pause", "Ende €"}));
}

// One cue line read on its own: the fields of the table it gives.
void TestLumaticShow::readCases_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<QString>("zeit");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QString>("beschreibung");
    // The time in the file includes the rise time in field 5, which is taken off again: 10 s less
    // 2.5 s gives 000:07,50.
    QTest::newRow("rise time with a point counts in the time too")
        << cue({{1, "1/1"}, {2, "00:10.00"}, {4, "x"}, {5, "2.5"}}) << "1/1" << "000:07,50" << "" << "" << "x";
    QTest::newRow("rise time with a comma")
        << cue({{1, "1/1"}, {2, "00:10.00"}, {5, "2,5"}}) << "1/1" << "000:07,50" << "" << "" << "";
    // Pause in field 5 is not a number, so the time stays as it is, and the 2 in field 8 is
    // dropped.
    QTest::newRow("Pause clears the option")
        << cue({{1, "1/82"}, {2, "00:10.00"}, {5, "Pause"}, {8, "2"}}) << "1/82" << "000:10,00" << "" << "" << "";
    QTest::newRow("other option texts")
        << cue({{1, "1/1"}, {2, "00:10.00"}, {8, "4"}}) << "1/1" << "000:10,00" << "" << "" << "";
    QTest::newRow("upper-case group") << cue({{2, "00:01.00"}, {7, "A"}}) << "" << "000:01,00" << "" << "" << "";
    QTest::newRow("two-letter group") << cue({{2, "00:01.00"}, {7, "ab"}}) << "" << "000:01,00" << "" << "" << "";
    QTest::newRow("group c") << cue({{2, "00:01.00"}, {7, "c"}}) << "" << "000:01,00" << "" << "c" << "";
    QTest::newRow("field 10 in parentheses")
        << cue({{2, "00:01.00"}, {4, "Bombe"}, {10, "rot"}}) << "" << "000:01,00" << "" << "" << "Bombe(rot)";
    QTest::newRow("box/channel normalised")
        << cue({{1, "012/07"}, {2, "00:01.00"}}) << "12/7" << "000:01,00" << "" << "" << "";
    QTest::newRow("long times and long fields")
        << cue({{2, "120:00.00"}, {4, QString(2000, 'd')}}) << "" << "120:00,00" << "" << "" << QString(2000, 'd');
    // A field ends with its TAB. Bombe has none behind it, so it is not taken as the description.
    QTest::newRow("a last field without TAB reads empty")
        << "1/1\t00:01.00\t\tBombe" << "1/1" << "000:01,00" << "" << "" << "";
}

void TestLumaticShow::readCases() {
    QFETCH(QString, line);
    LumaticInhalt in;
    QCOMPARE(LumaticShowZerlegen(header() << line, "a.shw", true, in), LumaticLesefehler::Keiner);
    QCOMPARE(in.tabelle.rowCount(), 3);
    QTEST(in.tabelle.cell(1, 1), "boxKanal");
    QTEST(in.tabelle.cell(2, 1), "zeit");
    QTEST(in.tabelle.cell(5, 1), "option");
    QTEST(in.tabelle.cell(6, 1), "gruppe");
    QTEST(in.tabelle.cell(8, 1), "beschreibung");
    QCOMPARE(in.tabelle.cell(0, 1), QString("1"));
}

void TestLumaticShow::generationOneKeepsNoSequence() {
    LumaticInhalt in;
    const QStringList lines = header() << cue({{2, "00:01.00"}, {16, "S 1"}}) << cue({{2, "00:02.00"}, {16, "S 1"}});
    // With false the reader works for the first generation: the label both rows share is dropped
    // and column 4 stays empty.
    QCOMPARE(LumaticShowZerlegen(lines, "a.shw", false, in), LumaticLesefehler::Keiner);
    QCOMPARE(column(in.tabelle, 4), QStringList({"", ""}));
}

void TestLumaticShow::stepperLabelsSpread() {
    const QStringList lines = header() << cue({{1, "1/1"}, {2, "00:05.00"}}) << cue({{1, "1/2"}, {2, "00:05.00"}, {16, "Stepper 3"}})
                                       << cue({{1, "1/3"}, {2, "00:05.00"}}) << cue({{1, "1/4"}, {2, "00:06.00"}, {16, "Stepper "}})
                                       << cue({{1, "1/5"}, {2, "00:06.00"}});
    LumaticInhalt in;
    QCOMPARE(LumaticShowZerlegen(lines, "a.shw", true, in), LumaticLesefehler::Keiner);
    // The label of the second row spreads to the rows with the same time, above and below it, so
    // all three at 00:05.00 get Stepper 3. The label without a number stays on its own row, and
    // the row after it reads 0 despite the equal time.
    QCOMPARE(column(in.tabelle, 4), QStringList({"Stepper 3", "Stepper 3", "Stepper 3", "Stepper ", "0"}));
    LumaticZeilenMarkieren(in.tabelle);
    QCOMPARE(column(in.tabelle, 4), QStringList({"1", "1", "0", "0", "0"}));
}

void TestLumaticShow::refusals_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<int>("cues");
    QTest::newRow("empty file") << QStringList() << int(LumaticLesefehler::KeinKopf) << 0;
    QTest::newRow("no header") << QStringList({"Show", ""}) << int(LumaticLesefehler::KeinKopf) << 0;
    // No cue lines at all is an empty show. It becomes a refusal once there are cue lines and none
    // of them reads; a single good one is enough to accept the file.
    QTest::newRow("header only") << header() << int(LumaticLesefehler::Keiner) << 0;
    QTest::newRow("header and empty lines") << (header() << "" << "") << int(LumaticLesefehler::Keiner) << 0;
    QTest::newRow("no cue line reads")
        << (header() << "\x01\x02garbage" << cue({{2, "01:00:00,00"}})) << int(LumaticLesefehler::KeineLesbareZeile) << 0;
    QTest::newRow("one bad line among good")
        << (header() << cue({{2, "00:01.00"}}) << "junk" << cue({{2, "00:02.00"}})) << int(LumaticLesefehler::Keiner) << 2;
}

void TestLumaticShow::refusals() {
    QFETCH(QStringList, lines);
    QFETCH(int, ergebnis);
    QFETCH(int, cues);
    LumaticInhalt in;
    const LumaticLesefehler e = LumaticShowZerlegen(lines, "a.shw", true, in);
    QCOMPARE(int(e), ergebnis);
    // The table is checked after a success alone; what it holds after a refusal is left open.
    if (e == LumaticLesefehler::Keiner)
        QCOMPARE(in.tabelle.rowCount(), cues + 2);
}

void TestLumaticShow::badLinesBecomeErrors() {
    const QStringList lines = QStringList{"\t", "music.mp3", "anything"}
                              << cue({{1, "1/1"}, {2, "00:01.00"}}) << "junk\tzeit\t" << cue({{1, "300/1"}, {2, "00:02.00"}});
    LumaticInhalt in;
    QCOMPARE(LumaticShowZerlegen(lines, "/f/Showtest.shw", true, in), LumaticLesefehler::Keiner);
    QCOMPARE(in.showname, QString("Showtest"));
    QCOMPARE(in.musikZeile, QString("music.mp3"));
    QCOMPARE(column(in.tabelle, 1), QStringList({"1/1", ""}));
    QCOMPARE(in.fehler.size(), size_t(2));
    // Two kinds of error: a time that does not read costs the whole line, and the negative number
    // says that it came after row 1. A box that does not read costs only the cell, so the cue
    // stays as row 2 with an empty box and the error carries that row's number.
    QCOMPARE(in.fehler[0].zeile, -1);
    QCOMPARE(in.fehler[0].text, QString("zeit"));
    QCOMPARE(in.fehler[0].loesung, QString("import_fehler_igntime_loesung"));
    QCOMPARE(in.fehler[0].datenzeile, QString("junk\tzeit\t"));
    QCOMPARE(in.fehler[1].zeile, 2);
    QCOMPARE(in.fehler[1].loesung, QString("import_fehler_box_loesung"));

    LumaticInhalt kurz;
    LumaticShowZerlegen(QStringList{"", "", ""}, "/f/Test.shw", true, kurz);
    // With an empty name line the file name stands in, here with its extension, while Showtest
    // above comes without one.
    QCOMPARE(kurz.showname, QString("Test.shw"));
}

void TestLumaticShow::duplicatesOfTheRowAboveAreDeactivated() {
    // Equal times keep the order of the file, so the later of two equal cues is the copy.
    const QStringList lines = header() << cue({{1, "2/3"}, {2, "00:05.00"}, {4, "first"}})
                                       << cue({{1, "2/3"}, {2, "00:05.00"}, {4, "second"}, {8, "2"}})
                                       << cue({{1, "2/4"}, {2, "00:05.00"}});
    LumaticInhalt in;
    LumaticShowZerlegen(lines, "a.shw", true, in);
    LumaticBoxenUebernehmen(in.tabelle);
    QCOMPARE(column(in.tabelle, 8), QStringList({"first", "second", ""}));
    // The copy came in with option 2 and ends with 1, the deactivated one. The third cue has the
    // same time but another channel, so it is left alone.
    QCOMPARE(column(in.tabelle, 5), QStringList({"", "1", ""}));
}

// The tests use no widgets, so an application object without a display is enough.
QTEST_GUILESS_MAIN(TestLumaticShow)
#include "tst_lumaticshow.moc"
