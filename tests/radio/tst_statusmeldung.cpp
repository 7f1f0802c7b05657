/*
 * Checks how a device's state is packed into status bytes for the host, how text lines are
 * encoded, and how held-back lines are flushed. The byte tests fill a TGeraet by hand and compare
 * the result of the conversion functions; the backlog test collects the written lines in a list
 * through a callback. No window, port or event loop is involved.
 */
#include "radio/statusmeldung.h"
#include "radio/unit_geraet.h"

#include <QTest>

class TestStatusmeldung : public QObject {
    Q_OBJECT
private slots:
    void zeichen_data();
    void zeichen();
    void zustand_data();
    void zustand();
    void hostZeile();
    void backlog();
};

// The raw box value carries an offset of 100, and 48 is taken off the box number: raw 161 is box
// 61 and gives 13. The explicit length 3 in the last row keeps the closing zero byte, which would
// otherwise end the literal.
void TestStatusmeldung::zeichen_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("rohBox");
    QTest::addColumn<int>("zustand");
    QTest::addColumn<char>("gruppe");
    QTest::addColumn<QByteArray>("zeichen");
    // "DEV01": 68+69+86+48+49 = 320 -> 64 ("@"); box 60 travels as 160 -> 12; armed "C" -> 66.
    QTest::newRow("firing receiver") << 1 << 160 << 2 << 'C' << QByteArray("\x40\x0c\x42");
    // "ERROR" sums to 138; box 0 (raw 100) wraps to 208; test mode "A" -> 32.
    QTest::newRow("type ERROR, wraps") << 0 << 100 << 1 << 'A' << QByteArray("\x8a\xd0\x20");
    // An audio receiver yields a single byte, the code of its group letter (67 for C), without
    // type or box.
    QTest::newRow("audio receiver") << 13 << 160 << 2 << 'C' << QByteArray("\x43");
    QTest::newRow("other type") << 10 << 160 << 2 << 'C' << QByteArray();
    // Bytes the host reads as line ends stay as they are.
    QTest::newRow("box byte 13") << 2 << 161 << 0 << 'A' << QByteArray("\x41\x0d\x00", 3);
}

void TestStatusmeldung::zeichen() {
    QFETCH(int, typ);
    QFETCH(int, rohBox);
    QFETCH(int, zustand);
    QFETCH(char, gruppe);
    QFETCH(QByteArray, zeichen);
    TGeraet g(QStringLiteral("1A2B"));
    g.FTyp = typ;
    g.FBox = rohBox;
    g.FZustand = zustand;
    g.FSicherheitsgruppe = gruppe;
    QCOMPARE(GeraetStatusZeichen(g), zeichen);
}

// The byte is state * 32 plus the group's distance from A: state 4 with B gives 4 * 32 + 1 = 129.
// State 6 takes the place of 5, while 5 and negative states count as 0. Group 0 gives -65, which
// wraps to 191.
void TestStatusmeldung::zustand_data() {
    QTest::addColumn<int>("zustand");
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<int>("zeichen");
    QTest::newRow("4 as it is") << 4 << int('B') << 129;
    QTest::newRow("6 as 5") << 6 << int('A') << 160;
    QTest::newRow("5 as 0") << 5 << int('D') << 3;
    QTest::newRow("negative state as 0") << -1 << int('A') << 0;
    QTest::newRow("no group, never negative") << 0 << 0 << 191;
}

void TestStatusmeldung::zustand() {
    QFETCH(int, zustand);
    QFETCH(int, gruppe);
    QFETCH(int, zeichen);
    TGeraet g;
    g.FZustand = zustand;
    g.FSicherheitsgruppe = gruppe;
    QCOMPARE(ZustandGruppeZeichen(g), zeichen);
}

void TestStatusmeldung::hostZeile() {
    QCOMPARE(HostZeile(QStringLiteral("ok 1")), QByteArray("ok 1\r\n"));
    // Four UTF-8 bytes form two non-ASCII characters, and each becomes one question mark; the
    // second would fit into Latin-1, so the line is plain ASCII.
    QCOMPARE(HostZeile(QString::fromUtf8("\xc5\xa0\xc3\xa4x")), QByteArray("??x\r\n"));
    QCOMPARE(HostZeile(QString()), QByteArray("\r\n"));
}

void TestStatusmeldung::backlog() {
    StatusBacklog backlog;
    QList<QByteArray> gesendet;
    const auto schreiben = [&](const QByteArray& z) { gesendet.append(z); };
    backlog.AddBacklog(QStringLiteral("a"));
    backlog.AddBacklog(QStringLiteral("b"));
    backlog.BacklogSenden(true, schreiben);
    QCOMPARE(gesendet, (QList<QByteArray>{"a\r\n", "b\r\n"}));
    QVERIFY(backlog.zeilen().isEmpty());

    backlog.AddBacklog(QStringLiteral("verloren"));
    // With false the waiting lines are dropped without being written, so the later call with true
    // has nothing to send and the count stays at 2.
    backlog.BacklogSenden(false, schreiben);
    QVERIFY(backlog.zeilen().isEmpty());
    backlog.BacklogSenden(true, schreiben);
    QCOMPARE(gesendet.size(), 2);
}

QTEST_APPLESS_MAIN(TestStatusmeldung)
#include "tst_statusmeldung.moc"
