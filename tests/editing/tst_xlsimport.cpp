// The spreadsheet import's conversion into show text lines, and the column filter file.
#include "app/zeittexte.h"
#include "editing/importfilter.h"
#include "editing/xlsimport.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {

// Starts with -1 in every field, meaning that no column is chosen for it; each test then sets the
// column index only for the fields it needs.
XlsSpalten keine() {
    XlsSpalten s;
    s.fill(-1);
    return s;
}

// QString::split keeps empty parts, so the part at index n - 1 is field n even when the fields
// before it are empty.
QStringList felder(const QString& line) {
    return line.split(u'\t');
}

// Describes ten boxes of kind 70, except those listed in arten. The lambda keeps the bare pointer,
// so the map must outlive the returned value.
XlsBoxen zehnBoxen(std::map<int, int>* arten = nullptr) {
    XlsBoxen b;
    b.anzahl = 10;
    b.art = [arten](int box) { return arten && arten->count(box) ? arten->at(box) : 70; };
    return b;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name, which then runs once per row.
class TestXlsImport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row, so all of them start with
    // the same time form whatever ran before.
    void init() { setMinutenformAktiv(true); }
    void fields_data();
    void fields();
    void headerAndRows();
    void errorsCarryTheRowsKey();
    void flameRule();
    void times_data();
    void times();
    void riseTimeCheck();
    void timeFormat_data();
    void timeFormat();

    void filterRoundTrip();
    void filterFileCases_data();
    void filterFileCases();
    void filterApplied();
};

// One data row with columns for the given fields: the field number (from 1) it must give.
void TestXlsImport::fields_data() {
    QTest::addColumn<QList<int>>("welche"); // XlsFeld of each column, in column order
    QTest::addColumn<QStringList>("zellen");
    QTest::addColumn<int>("feld");
    QTest::addColumn<QString>("erwartet");
    // Box and channel can come together in one cell or from two columns; the rows below use one
    // list for each way.
    const QList<int> box{xfBoxCh1}, boxKanal{xfBoxCh1, xfBoxCh2};
    QTest::newRow("12x3") << box << QStringList{"12x3"} << 1 << "12/3";
    QTest::newRow("12 /3") << box << QStringList{"12 /3"} << 1 << "12/3";
    QTest::newRow("box and channel columns") << boxKanal << QStringList{"12", "3"} << 1 << "12/3";
    // Channels 0 and 71 are both outside the accepted range. Field 1 then stays empty as a whole,
    // without keeping the box number 12.
    QTest::newRow("channel 0") << boxKanal << QStringList{"12", "0"} << 1 << "";
    QTest::newRow("channel 71") << boxKanal << QStringList{"12", "71"} << 1 << "";
    QTest::newRow("three digits") << box << QStringList{"12/123"} << 1 << "";
    QTest::newRow("no channel") << box << QStringList{"12"} << 1 << "";
    // A missing time column still gives a full zero time, the same text that an unreadable cell
    // gives further down.
    QTest::newRow("no time column") << box << QStringList{"1/1"} << 2 << "000:00,00";
    QTest::newRow("time") << QList<int>{xfIgnitionTime1} << QStringList{"01:05,50"} << 2 << "001:05,50";
    // The digit after the point counts tenths, so .5 becomes ,50 and not ,05.
    QTest::newRow("tenths") << QList<int>{xfIgnitionTime1} << QStringList{"1:05.5"} << 2 << "001:05,50";
    // Hours are folded into the three-digit minutes: 1:00:00 becomes 060:00,00.
    QTest::newRow("hours") << QList<int>{xfIgnitionTime1} << QStringList{"1:00:00"} << 2 << "060:00,00";
    QTest::newRow("unreadable time") << QList<int>{xfIgnitionTime1} << QStringList{"abc"} << 2 << "000:00,00";
    // The parts are joined without a separator; the blank in the result comes from the second cell
    // itself.
    QTest::newRow("effect name parts")
        << QList<int>{xfEffektbez1, xfEffektbez2, xfEffektbez3} << QStringList{"Vulkan", " grün", "!"} << 4
        << "Vulkan grün!";
    // The first name column is the one that counts: without it the text of the second is dropped.
    QTest::newRow("effect name without its first column") << QList<int>{xfEffektbez2} << QStringList{"x"} << 4 << "";
    QTest::newRow("rise time as seconds") << QList<int>{xfSteigzeit1} << QStringList{"2.5"} << 5 << "2,50";
    QTest::newRow("no rise column") << box << QStringList{"1/1"} << 5 << "0,00";
    QTest::newRow("no effect column") << box << QStringList{"1/1"} << 6 << "0,00";
    // The effect cell passes through as written, 2,5, whereas the rise time above is brought to
    // two decimals.
    QTest::newRow("effect cell") << QList<int>{xfEffect1} << QStringList{"2,5"} << 6 << "2,5";
    QTest::newRow("group") << QList<int>{xfGruppe} << QStringList{"c"} << 7 << "c";
    // fields() passes "aus" as the text for a deactivated row. A cell equal to it gives 1, while
    // other plain text, as in the next row, is kept.
    QTest::newRow("deactivated") << QList<int>{xfOption} << QStringList{"aus"} << 8 << "1";
    QTest::newRow("other option") << QList<int>{xfOption} << QStringList{"2"} << 8 << "2";
    // A flame option needs a box to apply to, so without a box column the field is left empty;
    // flameRule() covers the case with one.
    QTest::newRow("flame option without a box column")
        << QList<int>{xfOption} << QStringList{"Q7 Ignaro"} << 8 << "";
    QTest::newRow("pieces") << QList<int>{xfStueck} << QStringList{"4"} << 9 << "4";
    // An empty description between two others keeps its place as ;; but a leading empty one, as in
    // the next row, leaves no separator.
    QTest::newRow("descriptions a, empty, c")
        << QList<int>{xfDesc1, xfDesc2, xfDesc3} << QStringList{"a", "", "c"} << 10 << "a;;c";
    QTest::newRow("descriptions empty, b") << QList<int>{xfDesc1, xfDesc2} << QStringList{"", "b"} << 10 << "b";
    QTest::newRow("sequence") << QList<int>{xfSequenz} << QStringList{"S 1"} << 16 << "S 1";
    // The neighbouring fields are filled as well, so a shift by one would show A or links in place
    // of 45.
    QTest::newRow("area, angle, position")
        << QList<int>{xfBereich, xfWinkel, xfPosition} << QStringList{"A", "45", "links"} << 18 << "45";
    // Each of the three characters becomes one blank, so the final carriage return leaves a
    // trailing blank. A TAB left in the text would split the field in two.
    QTest::newRow("TAB and line break as blanks") << QList<int>{xfDesc1} << QStringList{"a\tb\nc\r"} << 10 << "a b c ";
}

void TestXlsImport::fields() {
    QFETCH(QList<int>, welche);
    QFETCH(QStringList, zellen);
    QFETCH(int, feld);
    QStringList kopf;
    // Column i of the grid is assigned to the field welche[i]; the titles K0, K1 and so on only
    // fill the header row.
    XlsSpalten s = keine();
    for (int i = 0; i < welche.size(); ++i) {
        kopf << "K" + QString::number(i);
        s[size_t(welche.at(i))] = i;
    }
    const XlsUmwandlung u = XlsUmwandeln({kopf, zellen}, s, "aus", zehnBoxen());
    QCOMPARE(u.zeilen.size(), 4);
    // Three head lines come before the data, so the single data row is at index 3.
    const QStringList f = felder(u.zeilen.at(3));
    QCOMPARE(f.size(), 20); // 19 fields, each ended by a TAB
    QTEST(f.at(feld - 1), "erwartet");
}

void TestXlsImport::headerAndRows() {
    XlsSpalten s = keine();
    s[xfIgnitionTime1] = 0;
    // The cell with two blanks counts as empty like the one before it. Of four data rows two
    // remain, which with the three head lines makes 5.
    const XlsUmwandlung u = XlsUmwandeln({{"Zeit"}, {"00:01"}, {""}, {"  "}, {"00:02"}}, s, "aus", zehnBoxen());
    QCOMPARE(u.zeilen.mid(0, 3),
             QStringList({"", "", "Box/Nr\tTarvo\tAbstand      Zündzeit\tEffektbezeichnung\tSteigzeit\tEffektzeit\t"
                                  "Effektgruppe\tStop\tStück\tBeschreibung\tPosition\tSteighöhe\tGröße\t"
                                  "Etikettenstück\tEffekttop\tGruppe\tBereich\tWinkel\tPos."}));
    // Rows without a time are left out when a time column is chosen.
    QCOMPARE(u.zeilen.size(), 5);
    // Without a time column every row is taken.
    QCOMPARE(XlsUmwandeln({{"x"}, {""}, {"a"}}, keine(), "aus", zehnBoxen()).zeilen.size(), 5);
}

void TestXlsImport::errorsCarryTheRowsKey() {
    XlsSpalten s = keine();
    s[xfBoxCh1] = 0;
    s[xfIgnitionTime1] = 1;
    s[xfSteigzeit1] = 2;
    const XlsUmwandlung u = XlsUmwandeln(
        {{"B", "Z", "S"}, {"3/7", "00:12,5", "0,1"}, {"3/0", "00:12,5", ""}, {"4/1", "zwölf", ""}}, s, "aus", zehnBoxen());
    QCOMPARE(u.fehler.size(), size_t(2));
    // gridZeile is the index in the grid with the header as row 0, so the second data row, 3/0, is
    // reported as 2.
    QCOMPARE(u.fehler[0].gridZeile, 2);
    // Channel 0 is reported under the same key as a channel that is too large.
    QCOMPARE(u.fehler[0].fehlerKey, QString("importfehler_kanal_zu_gross"));
    QCOMPARE(u.fehler[0].loesungKey, QString("importloesung_kanal_zu_gross"));
    // The key joins the converted box field and time with an underscore. The refused channel
    // empties the box part, so the key begins with the underscore.
    QCOMPARE(u.fehler[0].schluessel, QString("_000:12,50"));
    QCOMPARE(u.fehler[1].gridZeile, 3);
    QCOMPARE(u.fehler[1].fehlerKey, QString("importfehler_format_falsch"));
    // The unreadable time enters the key as the zero time, while the valid box field 4/1 is kept.
    QCOMPARE(u.fehler[1].schluessel, QString("4/1_000:00,00"));
}

void TestXlsImport::flameRule() {
    // Box 5 is given kind 72, while the other boxes keep the helper's 70.
    std::map<int, int> arten{{5, 72}};
    XlsSpalten s = keine();
    s[xfBoxCh1] = 0;
    s[xfOption] = 1;
    const XlsUmwandlung u = XlsUmwandeln({{"B", "O"},
                                          {"2/1", "Zezezororire WQ7"},
                                          {"2/2", "Zezezororire WQ7"},
                                          {"3/1", "Q7 Ignaro"},
                                          {"5/1", "Zezezororire WQ7"},
                                          {"12/1", "Q7 Ignaro"},
                                          {"y/1", "Q7 Ignaro"}},
                                         s, "aus", zehnBoxen(&arten));
    QStringList option;
    for (const QString& l : u.zeilen.mid(3))
        option << felder(l).at(7);
    // Index 7 is field 8. A flame option on a box inside the table gives 3; box 12 and the
    // unreadable box y give 0.
    QCOMPARE(option, QStringList({"3", "3", "3", "3", "0", "0"}));
    // Each box once; box 5 holds the kind already; box 12 is not in the box table.
    QCOMPARE(u.brennerBoxen.size(), size_t(2));
    QCOMPARE(u.brennerBoxen[0].box, 2);
    QCOMPARE(u.brennerBoxen[0].art, QString("Zezezororire WQ7"));
    QCOMPARE(u.brennerBoxen[1].box, 3);
    QCOMPARE(u.fehler.size(), size_t(1));
    // Grid row 5 is the one with box 12. The row with box y gets option 0 too but adds no error,
    // so the list holds one entry.
    QCOMPARE(u.fehler[0].gridZeile, 5);
    QCOMPARE(u.fehler[0].fehlerKey, QString("importfehler_brennerbox"));

    // With a channel column the box cell is the box number itself.
    s[xfBoxCh2] = 2;
    // The channel is in the last column, after the option, so the result depends on the assignment
    // in s and not on column order. It still joins to 7/3.
    const XlsUmwandlung k = XlsUmwandeln({{"B", "O", "K"}, {"7", "Q7 Ignaro", "3"}}, s, "aus", zehnBoxen());
    QCOMPARE(k.brennerBoxen.size(), size_t(1));
    QCOMPARE(k.brennerBoxen[0].box, 7);
    QCOMPARE(felder(k.zeilen.at(3)).at(0), QString("7/3"));
}

void TestXlsImport::times_data() {
    QTest::addColumn<QString>("zelle");
    QTest::addColumn<int>("ms");
    // A bare number counts as seconds. In this table -1 stands for a cell that gives no value.
    QTest::newRow("seconds") << "2" << 2000;
    QTest::newRow("seconds with a point") << "2.5" << 2500;
    QTest::newRow("minutes") << "01:05,50" << 65500;
    // Blanks are ignored anywhere in the cell: 60000 + 5000 + 500 gives 65500.
    QTest::newRow("blanks") << " 1 : 05 , 5 " << 65500;
    QTest::newRow("hours") << "1:00:00,25" << 3600250;
    QTest::newRow("text") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    // A negative number is refused; read as seconds it would give -1000 instead of -1.
    QTest::newRow("negative") << "-1" << -1;
}

void TestXlsImport::times() {
    QFETCH(QString, zelle);
    QFETCH(int, ms);
    const std::optional<int> t = XlsZeitInMs(zelle);
    QCOMPARE(t.value_or(-1), ms);
}

void TestXlsImport::riseTimeCheck() {
    // The check fails because the effect would have to start before the show: ignition at 1 s is
    // earlier than the rise time of 2 s.
    QVERIFY(!SteigzeitPruefen({{"Z", "S"}, {"00:01", "2"}}, 0, 1));
    // Equal times pass. The row without an ignition time is skipped, since counted as 0 against 9
    // it would fail, and an empty rise time does no harm.
    QVERIFY(SteigzeitPruefen({{"Z", "S"}, {"00:02", "2"}, {"", "9"}, {"00:03", ""}}, 0, 1));
    // Without a rise column there is nothing to compare, so the same row that failed above passes.
    QVERIFY(SteigzeitPruefen({{"Z", "S"}, {"00:01", "2"}}, 0, -1));
    // A cell that does not read counts 0 for both.
    QVERIFY(SteigzeitPruefen({{"Z", "S"}, {"bald", "2"}}, 0, 1));
}

void TestXlsImport::timeFormat_data() {
    QTest::addColumn<QStringList>("zeiten");
    QTest::addColumn<QString>("format");
    QTest::newRow("hours") << QStringList{"1:02:03.4"} << "HH:MM:SS,MS";
    QTest::newRow("minutes") << QStringList{"1:02.4"} << "MMM:SS,MS";
    // One value with a fraction is enough to choose this format for the whole column; the next row
    // has none and gives MS.
    QTest::newRow("seconds") << QStringList{"12", "3.5"} << "SS,MS";
    QTest::newRow("whole numbers") << QStringList{"12", "35"} << "MS";
}

void TestXlsImport::timeFormat() {
    QFETCH(QStringList, zeiten);
    // The title is row 0, as in a real sheet, and must not affect the detected format.
    QVector<QStringList> grid{{"Zeit"}};
    for (const QString& z : zeiten)
        grid << QStringList{z};
    QTEST(ZeitformatErkennen(grid, 0), "format");
    QCOMPARE(ZeitformatErkennen(grid, -1), QString());
}

void TestXlsImport::filterRoundTrip() {
    TempProgramFolder dir(false);
    TFilter a = TFilter::leer("Lieferant A");
    a.spalten[xfBoxCh1] = "Box";
    a.spalten[xfEffektbez2] = "Farbe";
    a.spalten[xfSequenz] = "Gruppe";
    // The second name holds characters that XML must escape, so it comes back unchanged only if
    // writing and reading both handle them.
    const std::vector<TFilter> liste{a, TFilter::leer("B & <C>")};
    QVERIFY(FilterlisteSpeichern(dir.file("Filterliste.xml"), liste));
    const QByteArray bytes = dir.read("Filterliste.xml");
    // The comparison is byte for byte and so fixes the declaration, the line feeds, the
    // indentation and the count ahead of the filters.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Filterliste>\n  <Filteranzahl>\n"
                             "    <Anzahl>2</Anzahl>\n  </Filteranzahl>\n  <Filter-1>\n    <name>Lieferant A</name>\n"
                             "    <boxCh1>Box</boxCh1>\n"));
    QVERIFY(bytes.contains("<effektbez2>Farbe</effektbez2>"));
    // xfSequenz is stored in the element gruppe, which is also the last element of a filter.
    QVERIFY(bytes.contains("<gruppe>Gruppe</gruppe>\n  </Filter-1>"));
    const Filterliste l = FilterlisteLaden(dir.file("Filterliste.xml"), "leer");
    QVERIFY(l.gelesen);
    QCOMPARE(l.filter.size(), size_t(2));
    QCOMPARE(l.filter[0].name, a.name);
    // All columns are compared, so the fields left as leer() set them must survive the file as
    // well.
    QCOMPARE(l.filter[0].spalten, a.spalten);
    QCOMPARE(l.filter[1].name, QString("B & <C>"));
    QCOMPARE(FilterSuchen(l.filter, "B & <C>"), 1);
    // A name must match as a whole; C is only a part of the second name.
    QCOMPARE(FilterSuchen(l.filter, "C"), -1);
}

void TestXlsImport::filterFileCases_data() {
    QTest::addColumn<QByteArray>("inhalt"); // empty: no file
    QTest::addColumn<bool>("gelesen");
    QTest::addColumn<QStringList>("namen");
    const QByteArray zwei = "<Filterliste><Filteranzahl><Anzahl>%1</Anzahl></Filteranzahl>"
                            "<Filter-1><name>Eins</name><effect1>Dauer</effect1></Filter-1>"
                            "<Filter-2><name>Zwei</name></Filter-2></Filterliste>";
    QTest::newRow("no file") << QByteArray() << false << QStringList{"leer"};
    QTest::newRow("not XML") << QByteArray("<Filterliste><Filter") << false << QStringList{"leer"};
    QTest::newRow("no count") << QByteArray("<Filterliste><Filter-1><name>x</name></Filter-1></Filterliste>") << false
                              << QStringList{"leer"};
    // The replacement works on a copy, so the template keeps its %1 for the rows that follow.
    QTest::newRow("count no number") << QByteArray(zwei).replace("%1", "zwei") << false << QStringList{"leer"};
    QTest::newRow("two") << QByteArray(zwei).replace("%1", "2") << true << QStringList{"Eins", "Zwei"};
    // Reading ends with the filters that exist, so a count of 7 still gives two and is no error. A
    // count that is too low cuts the list, as the last row shows.
    QTest::newRow("count above the filters present") << QByteArray(zwei).replace("%1", "7") << true
                                                     << QStringList{"Eins", "Zwei"};
    QTest::newRow("count below") << QByteArray(zwei).replace("%1", "1") << true << QStringList{"Eins"};
}

void TestXlsImport::filterFileCases() {
    QFETCH(QByteArray, inhalt);
    TempProgramFolder dir(false);
    if (!inhalt.isEmpty())
        dir.write("Filterliste.xml", inhalt);
    const Filterliste l = FilterlisteLaden(dir.file("Filterliste.xml"), "leer");
    QTEST(l.gelesen, "gelesen");
    QStringList namen;
    for (const TFilter& f : l.filter)
        namen << f.name;
    QTEST(namen, "namen");
    if (!l.gelesen) {
        // A failed load still returns one usable filter, with the given name and the columns of
        // leer(), together with an error text.
        QCOMPARE(l.filter[0].spalten, TFilter::leer("").spalten);
        QVERIFY(!l.fehler.isEmpty());
    } else {
        // A missing element reads as empty.
        QCOMPARE(l.filter[0].spalten[xfEffect1], QString("Dauer"));
        QCOMPARE(l.filter[0].spalten[xfBoxCh1], QString());
    }
}

void TestXlsImport::filterApplied() {
    TFilter f = TFilter::leer("f");
    f.spalten[xfEffect1] = "Menge";
    f.spalten[xfBoxCh1] = "Box";
    // Column titles are turned into their index in the list. Box is found at 1, Menge is not in
    // the list and gives -1, and the untouched xfOption gives 0, the "-" entry.
    const std::array<int, kXlsFelder> i = FilterAnwenden(f, {"-", "Box", "Zeit"});
    QCOMPARE(i[xfBoxCh1], 1);
    QCOMPARE(i[xfEffect1], -1);
    QCOMPARE(i[xfOption], 0);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestXlsImport)
#include "tst_xlsimport.moc"
