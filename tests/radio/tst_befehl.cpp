/*
 * Checks how a radio frame is filled, summed and written out. A TBefehl gets its values either
 * straight through its public fields or as texts through its setters, and TBefehl::build makes a
 * whole frame in one call. The order counts: setDaten measures its text against FLaenge, so the
 * length is set first, and the checksum is taken once code, length and data are in place. Results
 * are read back as log text, which keeps numbers above 255, and as wire bytes, which carry the low
 * byte.
 */
#include "radio/unit_befehl.h"

#include <QTest>

class TestBefehl : public QObject {
    Q_OBJECT
private slots:
    void pruefsummeUndText_data();
    void pruefsummeUndText();
    void setDaten_data();
    void setDaten();
    void refusedDatenKeepsFrame();
    void zahlenfelder_data();
    void zahlenfelder();
    void antwortAusText();
    void feldLaengeUnstimmig();
    void build();
};

void TestBefehl::pruefsummeUndText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("daten");
    QTest::addColumn<int>("pruefsumme");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("group B armed") << 49 << QList<int>{66, 2} << 119
                                   << QByteArray("\x55\x31\x02\x42\x02\x77");
    // The size 4 has to be given because the literal holds a zero byte, at which a plain C string
    // would end.
    QTest::newRow("no data") << 26 << QList<int>{} << 26 << QByteArray("\x55\x1a\x00\x1a", 4);
    // 256 (box 156) adds nothing and travels as 0.
    QTest::newRow("box 156") << 51 << QList<int>{256, 0, 0, 0, 0} << 56
                             << QByteArray("\x55\x33\x05\x00\x00\x00\x00\x00\x38", 9);
    // 1 + 3 + 3 * 255 = 769 = 3 * 256 + 1, so the checksum is 1; the start byte 85 is not summed.
    QTest::newRow("wraps") << 1 << QList<int>{255, 255, 255} << 1
                           << QByteArray("\x55\x01\x03\xff\xff\xff\x01");
    // 273 = 256 + 17 and 300 = 256 + 44 travel as 0x11 and 0x2c. Summing the full values gives 628
    // = 2 * 256 + 116, the same checksum as summing the low bytes.
    QTest::newRow("larger values by low byte")
        << 53 << QList<int>{273, 300} << (53 + 2 + 17 + 44) << QByteArray("\x55\x35\x02\x11\x2c\x74");
}

void TestBefehl::pruefsummeUndText() {
    QFETCH(int, code);
    QFETCH(QList<int>, daten);
    QFETCH(int, pruefsumme);
    QFETCH(QByteArray, bytes);
    TBefehl b;
    b.FEinsprung = 85;
    b.FCommandCode = code;
    b.FLaenge = int(daten.size());
    b.FDaten = daten;
    QCOMPARE(b.berechnePruefsumme(), pruefsumme);
    b.FPruefsumme = b.berechnePruefsumme();
    QVERIFY(b.checkPruefsumme());

    // The expected text is put together from the held values, so box 156 reads 256 here while its
    // byte is 0.
    QStringList zahlen{"85", QString::number(code), QString::number(daten.size())};
    for (int d : daten)
        zahlen << QString::number(d);
    zahlen << QString::number(pruefsumme);
    QCOMPARE(b.toString(), zahlen.join(' '));
    QCOMPARE(b.toBytes(), bytes);
}

// A text is accepted when it holds exactly `laenge` non-negative decimal numbers. One leading, one
// trailing or one doubled blank is tolerated, two leading blanks are not. In refused rows `daten`
// is empty because the frame under test starts without data.
void TestBefehl::setDaten_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("laenge");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<int>>("daten");
    QTest::newRow("three of three") << "1 2 3" << 3 << true << QList<int>{1, 2, 3};
    QTest::newRow("surplus number") << "1 2 3" << 2 << false << QList<int>{};
    QTest::newRow("surplus after blank end") << "1 2 3 " << 2 << false << QList<int>{};
    QTest::newRow("one number short") << "1 2 3" << 4 << false << QList<int>{};
    QTest::newRow("doubled blank of the name bytes") << "101  65 66" << 3 << true << QList<int>{101, 65, 66};
    QTest::newRow("one leading blank") << " 101  65 66" << 3 << true << QList<int>{101, 65, 66};
    QTest::newRow("two leading blanks") << "  65 66" << 2 << false << QList<int>{};
    QTest::newRow("trailing blank") << "1 2 " << 2 << true << QList<int>{1, 2};
    QTest::newRow("single number") << "15" << 1 << true << QList<int>{15};
    QTest::newRow("length 0, empty") << "" << 0 << true << QList<int>{};
    QTest::newRow("length 0, a number") << "5" << 0 << false << QList<int>{};
    QTest::newRow("empty text") << "" << 1 << false << QList<int>{};
    QTest::newRow("not a number") << "1 x" << 2 << false << QList<int>{};
    QTest::newRow("hex is not decimal") << "$10" << 1 << false << QList<int>{};
    QTest::newRow("decimal comma") << "1,5" << 1 << false << QList<int>{};
    QTest::newRow("256 held as is") << "256 0" << 2 << true << QList<int>{256, 0};
    QTest::newRow("negative refused") << "1 -1" << 2 << false << QList<int>{};
}

void TestBefehl::setDaten() {
    QFETCH(QString, text);
    QFETCH(int, laenge);
    QFETCH(bool, ok);
    QFETCH(QList<int>, daten);
    TBefehl b;
    b.FLaenge = laenge;
    QCOMPARE(b.setDaten(text), ok);
    QCOMPARE(b.FDaten, daten);
    for (int i = 0; i < daten.size(); ++i)
        QCOMPARE(b.getDaten(i), daten.at(i));
}

// A refusal must leave the earlier data in place. A negative length refuses even the empty text,
// which length 0 accepts.
void TestBefehl::refusedDatenKeepsFrame() {
    TBefehl b;
    b.FLaenge = 2;
    QVERIFY(b.setDaten("7 8"));
    QVERIFY(!b.setDaten("1 2 3"));
    QCOMPARE(b.FDaten, (QList<int>{7, 8}));
    b.FLaenge = -1;
    QVERIFY(!b.setDaten(""));
}

// In the refused rows `wert` is 7, the value that zahlenfelder() puts into the fields beforehand,
// which shows that a refused text leaves them unchanged.
void TestBefehl::zahlenfelder_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("wert");
    QTest::newRow("plain") << "49" << true << 49;
    QTest::newRow("blanks removed") << " 4 9 " << true << 49;
    QTest::newRow("empty") << "" << false << 7;
    QTest::newRow("word") << "x" << false << 7;
    QTest::newRow("hex") << "0x31" << false << 7;
}

void TestBefehl::zahlenfelder() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, wert);
    TBefehl b;
    b.FCommandCode = b.FLaenge = b.FPruefsumme = 7;
    QCOMPARE(b.setCommandCode(text), ok);
    QCOMPARE(b.setLaenge(text), ok);
    QCOMPARE(b.setPruefsumme(text), ok);
    QCOMPARE(b.FCommandCode, wert);
    QCOMPARE(b.FLaenge, wert);
    QCOMPARE(b.FPruefsumme, wert);
}

// A receiver's test answer read field by field, as the receive path does.
void TestBefehl::antwortAusText() {
    TBefehl b;
    b.FEinsprung = 170;
    QVERIFY(b.setCommandCode("2"));
    QVERIFY(b.setLaenge("15"));
    QVERIFY(b.setDaten("64 105 1 200 7 1 0 129 12 2 66 0 0 0 0"));
    QVERIFY(b.setPruefsumme("120"));
    // 2 + 15 + 64 + 105 + 1 + 200 + 7 + 1 + 129 + 12 + 2 + 66 = 604 = 2 * 256 + 92
    QCOMPARE(b.berechnePruefsumme(), 92);
    // setPruefsumme takes 120 although it does not fit the data; checkPruefsumme is what compares
    // the stored value with the computed 92.
    QVERIFY(!b.checkPruefsumme());
    QVERIFY(b.setPruefsumme("92"));
    QVERIFY(b.checkPruefsumme());
    QCOMPARE(b.toString(), QString("170 2 15 64 105 1 200 7 1 0 129 12 2 66 0 0 0 0 92"));
    QCOMPARE(b.getDaten(10), 66);
    // The length is one byte on the wire, so 256 and -1 are refused and 15 stays.
    QVERIFY(!b.setLaenge("256"));
    QVERIFY(!b.setLaenge("-1"));
    QCOMPARE(b.FLaenge, 15);
}

// The fields are public; a length above the data held reads as zero bytes, never past the end.
void TestBefehl::feldLaengeUnstimmig() {
    TBefehl b;
    b.FEinsprung = 85;
    b.FCommandCode = 1;
    b.FLaenge = 3;
    b.FDaten = {9};
    // The last 0 is the stored FPruefsumme, which nobody has set; berechnePruefsumme returns 1 + 3
    // + 9 = 13 without storing it.
    QCOMPARE(b.getBefehl(), (QList<int>{85, 1, 3, 9, 0, 0, 0}));
    QCOMPARE(b.getDaten(-1), 0);
    QCOMPARE(b.getDaten(3), 0);
    QCOMPARE(b.berechnePruefsumme(), 13);
    QCOMPARE(TBefehl().toString(), QString("0 0 0 0"));
}

// build adds the start byte 85 and the checksum 49 + 2 + 66 + 2 = 119 itself, and returns no frame
// when length and data disagree.
void TestBefehl::build() {
    const auto b = TBefehl::build(49, 2, "66 2");
    QVERIFY(b);
    QCOMPARE(b->toString(), QString("85 49 2 66 2 119"));
    QVERIFY(b->FText.isEmpty());
    QVERIFY(!TBefehl::build(49, 2, "66"));
    QVERIFY(!TBefehl::build(49, 2, "66 2 1"));
    QVERIFY(!TBefehl::build(49, 256, "1"));
}

// No window is needed, so the test runs on a core application. The moc include below is required
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestBefehl)
#include "tst_befehl.moc"
