/*
 * Checks the marking of step sequences and the two helpers of their windows, the key filter of the
 * step field and the list of one box's cues. A table built from box/channel texts and times in
 * milliseconds goes through the marking, which returns one mark per table row and two counts. A
 * cue gets "1" while its run goes on and "0" where the run ends; the last cue gets "1" as well.
 * The box list takes the same kind of table, a box key and a lookup for the box's type.
 */
#include "app/showtabledocument.h"
#include "app/zeittexte.h"
#include "editing/schrittsequenzen.h"

#include <QTest>

namespace {

using Doc = ShowTableDocument;

// Each box/channel text needs a time at the same position in ms. The cues stand in rows 1 to n;
// row 0 and one row behind the last cue carry no cue, which explains the two extra rows.
ShowTable table(const QStringList& boxKanal, const QList<int>& ms) {
    ShowTable t;
    t.setRowCount(int(boxKanal.size()) + 2);
    for (int i = 0; i < boxKanal.size(); ++i)
        t.setRow(i + 1, {QString::number(i + 1), boxKanal[i], MsInZeit(ms[i]), QString(), "0", "0", QString(),
                         "    0,00", "c" + QString::number(i + 1)});
    return t;
}

QStringList cueMarks(const SchrittMarken& m) {
    QStringList out;
    // Drops the marks of the first and last row, which hold no cue. Adding 1 to r instead of
    // subtracting from the unsigned size keeps an empty vector from wrapping around.
    for (size_t r = 1; r + 1 < m.marken.size(); ++r)
        out << m.marken[r];
    return out;
}

} // namespace

class TestSchrittsequenzen : public QObject {
    Q_OBJECT
private slots:
    void init() { setMinutenformAktiv(true); }

    void marks_data();
    void marks();
    void runCutAfterTwoMinutes();
    void stepText_data();
    void stepText();
    void stepKeys_data();
    void stepKeys();
    void boxKey_data();
    void boxKey();
    void closeCueMarks_data();
    void closeCueMarks();
};

void TestSchrittsequenzen::marks_data() {
    QTest::addColumn<QStringList>("boxKanal");
    QTest::addColumn<QList<int>>("ms");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("within");
    // The gaps of 400 ms stay within the step of 500 ms, the gap of 1200 ms does not, so cue 3
    // ends the first run. Cues 4 and 5 form a second run that is still open at the end of the
    // table. It counts in the total, but not among the runs within two minutes.
    QTest::newRow("two runs") << QStringList{"1/1", "1/2", "1/3", "1/4", "1/5"} << QList<int>{0, 400, 800, 2000, 2300}
                              << 500 << QStringList{"1", "1", "0", "1", "1"} << 2 << 1;
    // Channel 82 stands for a pause. The run it breaks off counts in the total, but not as within
    // two minutes, hence 2 and 0.
    QTest::newRow("a pause ends the run") << QStringList{"1/1", "1/82", "1/2", "1/3"} << QList<int>{0, 100, 200, 300}
                                          << 500 << QStringList{"0", "0", "1", "1"} << 2 << 0;
    QTest::newRow("an empty cell counts as a pause") << QStringList{"1/1", "1/2", "", "1/3"}
                                                     << QList<int>{0, 100, 200, 5000} << 500
                                                     << QStringList{"1", "0", "0", "1"} << 2 << 0;
    // Each cue that starts no run still counts, closed ones as within the two minutes.
    QTest::newRow("lone cues") << QStringList{"1/1", "1/2", "1/3"} << QList<int>{0, 1000, 2000} << 500
                               << QStringList{"0", "0", "1"} << 3 << 2;
    QTest::newRow("no cue") << QStringList{} << QList<int>{} << 500 << QStringList{} << 0 << 0;
}

void TestSchrittsequenzen::marks() {
    QFETCH(QStringList, boxKanal);
    QFETCH(QList<int>, ms);
    QFETCH(int, step);
    QFETCH(QStringList, expected);
    QFETCH(int, count);
    QFETCH(int, within);
    const SchrittMarken m = SequenzenMarkieren(table(boxKanal, ms), step);
    QCOMPARE(cueMarks(m), expected);
    QCOMPARE(m.anzahl, count);
    QCOMPARE(m.innerhalb, within);
}

// Cues 100 ms apart over 150 s, step 1 s: the run is cut at the first cue more than 120 s
// after its first cue.
void TestSchrittsequenzen::runCutAfterTwoMinutes() {
    QStringList bk;
    QList<int> ms;
    // 1501 cues arise, and the cue at t has list position t / 100. The gaps are far below the
    // step, so nothing but the length limit can end a run.
    for (int t = 0; t <= 150000; t += 100) {
        bk << "2/1";
        ms << t;
    }
    const SchrittMarken m = SequenzenMarkieren(table(bk, ms), 1000);
    const QStringList marks = cueMarks(m);
    QCOMPARE(marks.indexOf("0"), 1200); // the cue at 120,00 ends the first run
    // First and last "0" coincide, so there is exactly one cut. The second run, from 120,10 to
    // 150,00, lasts under two minutes.
    QCOMPARE(marks.lastIndexOf("0"), 1200);
    QCOMPARE(marks.at(1201), QString("1"));
    QCOMPARE(m.anzahl, 2);
    // The first run was cut by the limit and the second is still open at the end, so neither
    // counts.
    QCOMPARE(m.innerhalb, 0);
}

void TestSchrittsequenzen::stepText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::newRow("comma") << "0,5" << 500;
    QTest::newRow("point") << "1.25" << 1250;
    // 0,0015 s is 1.5 ms and is rounded up to 2, not cut off to 1.
    QTest::newRow("rounded") << "0,0015" << 2;
    QTest::newRow("sixty") << "60" << 60000;
    // Text that is no number gives 0, the same as an empty field; there is no separate error
    // value.
    QTest::newRow("no number") << "1,2,3" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestSchrittsequenzen::stepText() {
    QFETCH(QString, text);
    QFETCH(int, ms);
    QCOMPARE(SchrittzeitInMs(text), ms);
}

void TestSchrittsequenzen::stepKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("field"); // the field's new text when the key is dropped at a limit
    QTest::newRow("0 into an empty field") << "0" << "" << 0 << false << "" << "0,01";
    QTest::newRow("7 behind 60") << "7" << "60" << 2 << false << "" << "60";
    // The caret decides what the text would become: 7 typed before 6 gives 76, which is above 60,
    // so the field is set to the limit.
    QTest::newRow("7 before 6") << "7" << "6" << 0 << false << "" << "60";
    QTest::newRow("5 behind 0,") << "5" << "0," << 2 << true << "5" << "";
    QTest::newRow("point as comma") << "." << "1" << 1 << true << "," << "";
    // A point already in the text counts as the decimal separator too, so a further comma is
    // dropped.
    QTest::newRow("second comma") << "," << "1.5" << 3 << false << "" << "";
    QTest::newRow("letter") << "a" << "1" << 1 << false << "" << "";
    QTest::newRow("backspace on 5") << "\b" << "5" << 1 << true << "\b" << "";
    // Deleting the 0 does not empty the field but sets it to the smallest step, whereas deleting
    // the 5 above goes through.
    QTest::newRow("backspace on 0") << "\b" << "0" << 1 << false << "" << "0,01";
}

void TestSchrittsequenzen::stepKeys() {
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, passes);
    QFETCH(QString, inserted);
    QFETCH(QString, field);
    const SchrittTaste t = SchrittTasteFiltern(key.at(0), text, caret);
    QCOMPARE(t.durch, passes);
    // The character has a meaning just for a key that passes; for a dropped key the row leaves it
    // empty and it is not compared.
    if (passes)
        QCOMPARE(QString(t.zeichen), inserted);
    QCOMPARE(t.feld.value_or(QString()), field);
}

void TestSchrittsequenzen::boxKey_data() {
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<QString>("key");
    QTest::newRow("7/3") << "7/3" << "Box 007";
    QTest::newRow("12/1") << "12/1" << "Box 012";
    QTest::newRow("100/2") << "100/2" << "Box 100";
    // The number is padded to three digits but not cut. Up to box 999 the keys therefore sort as
    // text in the order of the box numbers.
    QTest::newRow("longer") << "1234/1" << "Box 1234";
    QTest::newRow("empty") << "" << "Box 000";
    QTest::newRow("pause") << "1/82" << "Box 001";
    QTest::newRow("no slash") << "5" << "Box 005";
}

void TestSchrittsequenzen::boxKey() {
    QFETCH(QString, boxKanal);
    QFETCH(QString, key);
    QCOMPARE(BoxSchluessel(boxKanal), key);
}

void TestSchrittsequenzen::closeCueMarks_data() {
    QTest::addColumn<QStringList>("boxKanal");
    QTest::addColumn<QList<int>>("ms");
    QTest::addColumn<QStringList>("marks");
    // Channels 1 to 10 form one group and 11 to 20 the next. 7/11 comes 5 ms after 7/9 but from
    // the next group, so it is marked. The two cues in front are needed because the first two
    // lines stay unmarked.
    QTest::newRow("channels 9 and 11, 5 ms") << QStringList{"7/1", "7/2", "7/9", "7/11"}
                                             << QList<int>{0, 1000, 2000, 2005} << QStringList{"", "", "", "!"};
    QTest::newRow("channels 11 and 12") << QStringList{"7/1", "7/2", "7/11", "7/12"}
                                        << QList<int>{0, 1000, 2000, 2005} << QStringList{"", "", "", ""};
    // 7/15 is marked for changing the group 5 ms after 7/5. 7/16 is in the same group as 7/15, but
    // follows a marked line just as closely and is marked too.
    QTest::newRow("chained in one group") << QStringList{"7/1", "7/5", "7/15", "7/16"}
                                          << QList<int>{0, 2000, 2005, 2010} << QStringList{"", "", "!", "!"};
    QTest::newRow("20 ms apart") << QStringList{"7/1", "7/2", "7/9", "7/11"} << QList<int>{0, 1000, 2000, 2020}
                                 << QStringList{"", "", "", ""};
    QTest::newRow("first two lines never") << QStringList{"7/9", "7/11"} << QList<int>{0, 5} << QStringList{"", ""};
    QTest::newRow("flame box") << QStringList{"9/1", "9/2", "9/9", "9/11"} << QList<int>{0, 1000, 2000, 2005}
                               << QStringList{"", "", "", ""};
    // The cue of box 3 is filtered out before the comparison, so 7/11 is measured against 7/9.
    QTest::newRow("other boxes between") << QStringList{"7/1", "7/2", "7/9", "3/1", "7/11"}
                                         << QList<int>{0, 1000, 2000, 2002, 2005} << QStringList{"", "", "", "!"};
}

void TestSchrittsequenzen::closeCueMarks() {
    QFETCH(QStringList, boxKanal);
    QFETCH(QList<int>, ms);
    QFETCH(QStringList, marks);
    const ShowTable t = table(boxKanal, ms);
    const QString key = BoxSchluessel(boxKanal.first());
    // Box 9 is the one given a different type, which switches the marks off for it.
    const auto zeilen = BoxFilterZeilen(t, key, [](int box) { return box == 9 ? 71 : 70; });
    QStringList got;
    for (const BoxFilterZeile& z : zeilen)
        got << z.marke;
    QCOMPARE(got, marks);
    QCOMPARE(zeilen.front().nr, QString("1"));
    // Holds because the first and the last cue of each row belong to the box being filtered; a new
    // row has to keep to that.
    QCOMPARE(zeilen.back().beschreibung, "c" + QString::number(boxKanal.size()));
    QCOMPARE(zeilen.back().zeit, MsInZeit(ms.last()));
}

QTEST_MAIN(TestSchrittsequenzen)
#include "tst_schrittsequenzen.moc"
