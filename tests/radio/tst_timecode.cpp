/*
 * Checks the timecode receiver without a port: the checksum, the search for the newest valid
 * frame, the 40-byte history and the verdict on whether a batch of bytes shows a running time.
 * Batches go in through Stapel, which returns that verdict and adds to the history;
 * fnGetLastTimecode then searches the history. A frame is seven bytes: 85, five data bytes and the
 * CRC over those six. 254 marks an idle stream unless it lies inside a valid frame.
 */
#include "radio/timecode.h"

#include <QTest>

namespace {
QByteArray bytes(std::initializer_list<int> werte) {
    QByteArray b;
    for (int w : werte)
        b.append(char(w));
    // Values above 127 need the cast; as a char they may be negative, but the bit pattern is the
    // one wanted.
    return b;
}
// The time the console takes from a query result, in milliseconds.
int zeitMs(const TBefehl& t) { return (t.getDaten(1) * 65536 + t.getDaten(2) * 256 + t.getDaten(3)) * 10; }
} // namespace

class TestTimecode : public QObject {
    Q_OBJECT
private slots:
    void crc8_data();
    void crc8();
    void letzterRahmen_data();
    void letzterRahmen();
    void haeltVierzig();
    void stapel_data();
    void stapel();
    void neuLeert();
};

// The two frame rows hold the start byte 85 and the five data bytes; their results, 47 and 196,
// are the closing bytes of the same frames in the tests below.
void TestTimecode::crc8_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<int>("crc");
    QTest::newRow("check value") << QByteArray("123456789") << 0xA1;
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("frame") << bytes({85, 1, 0, 1, 44, 0}) << 47;
    QTest::newRow("one hour") << bytes({85, 0, 5, 126, 64, 0}) << 196;
}

void TestTimecode::crc8() {
    QFETCH(QByteArray, daten);
    QFETCH(int, crc);
    QCOMPARE(int(CRC8(daten)), crc);
}

void TestTimecode::letzterRahmen_data() {
    QTest::addColumn<QByteArray>("strom");
    QTest::addColumn<QList<int>>("daten");
    QTest::addColumn<int>("ms");
    // The result when no valid frame is found. The -1 entries make the time computed by zeitMs
    // negative; the rows mark this case with -1 in ms.
    const QList<int> keiner{0, -1, -1, -1, 0};
    QTest::newRow("3 s") << bytes({85, 1, 0, 1, 44, 0, 47}) << QList<int>{1, 0, 1, 44, 0} << 3000;
    // Data bytes 1 to 3 count hundredths of a second, high byte first: 5 * 65536 + 126 * 256 + 64
    // = 360000, which is 3600000 ms.
    QTest::newRow("one hour") << bytes({85, 0, 5, 126, 64, 0, 196}) << QList<int>{0, 5, 126, 64, 0} << 3600000;
    QTest::newRow("254 as data") << bytes({85, 0, 0, 0, 254, 0, 128}) << QList<int>{0, 0, 0, 254, 0} << 2540;
    QTest::newRow("wrong CRC") << bytes({85, 1, 0, 1, 44, 0, 48}) << keiner << -1;
    QTest::newRow("corrupt newest gives the older")
        << bytes({85, 1, 0, 1, 44, 0, 47, 85, 0, 5, 126, 64, 0, 195}) << QList<int>{1, 0, 1, 44, 0} << 3000;
    QTest::newRow("two valid: the newer")
        << bytes({85, 1, 0, 1, 44, 0, 47, 85, 0, 5, 126, 64, 0, 196}) << QList<int>{0, 5, 126, 64, 0} << 3600000;
    // An 85 among the data makes a misaligned candidate that fails its CRC.
    QTest::newRow("85 in the data")
        << bytes({3, 85, 1, 0, 1, 44, 0, 47, 85, 9}) << QList<int>{1, 0, 1, 44, 0} << 3000;
    // One byte short of a frame: the checksum is missing.
    QTest::newRow("6 bytes") << bytes({85, 1, 0, 1, 44, 0}) << keiner << -1;
    QTest::newRow("nothing") << QByteArray() << keiner << -1;
}

void TestTimecode::letzterRahmen() {
    QFETCH(QByteArray, strom);
    QFETCH(QList<int>, daten);
    QFETCH(int, ms);
    TimecodeEmpfang tc;
    tc.Stapel(strom);
    const TBefehl t = tc.fnGetLastTimecode();
    // Start byte, command code and length hold these values even if no frame was found, so a
    // caller has to judge by the data.
    QCOMPARE(t.FEinsprung, 85);
    QCOMPARE(t.FCommandCode, 0);
    QCOMPARE(t.FLaenge, 5);
    QCOMPARE(t.FDaten, daten);
    if (ms >= 0) {
        QCOMPARE(zeitMs(t), ms);
        QCOMPARE(int(CRC8(bytes({85, daten[0], daten[1], daten[2], daten[3], daten[4]}))), t.FPruefsumme);
    } else {
        QVERIFY(zeitMs(t) < 0);
    }
}

void TestTimecode::haeltVierzig() {
    TimecodeEmpfang tc;
    QByteArray hundert;
    for (int i = 0; i < 100; ++i)
        hundert.append(char(i));
    // Split unevenly so that the history is cut across two batches: of the values 0 to 99, 60 to
    // 99 remain.
    tc.Stapel(hundert.left(33));
    tc.Stapel(hundert.mid(33));
    QStringList erwartet;
    for (int i = 60; i < 100; ++i)
        erwartet << QString::number(i);
    QCOMPARE(tc.TimeCodeInfo(), erwartet);
}

// Each batch in turn, and whether it counts as a running time.
void TestTimecode::stapel_data() {
    QTest::addColumn<QList<QByteArray>>("stapel");
    QTest::addColumn<QList<bool>>("lebt");
    const QByteArray mit254 = bytes({85, 0, 0, 0, 254, 0, 128});
    QTest::newRow("plain frame") << QList<QByteArray>{bytes({85, 1, 0, 1, 44, 0, 47})} << QList<bool>{true};
    QTest::newRow("254 inside a valid frame") << QList<QByteArray>{mit254} << QList<bool>{true};
    QTest::newRow("idle stream") << QList<QByteArray>{bytes({254, 254, 254}), bytes({254})}
                                 << QList<bool>{false, false};
    // One 254 outside the frame is enough to make the batch idle, even next to a valid frame.
    QTest::newRow("idle beside a frame") << QList<QByteArray>{mit254 + bytes({254})} << QList<bool>{false};
    QTest::newRow("frame with a bad CRC holding 254")
        << QList<QByteArray>{bytes({85, 0, 0, 0, 254, 0, 129, 1})} << QList<bool>{false};
    // The second batch holds a 254, but together with the four bytes before it the frame is
    // complete and valid.
    QTest::newRow("split before the 254") << QList<QByteArray>{mit254.left(4), mit254.mid(4)}
                                          << QList<bool>{true, true};
    // Not known until the frame is whole; then it is.
    QTest::newRow("split after the 254") << QList<QByteArray>{mit254.left(5), mit254.mid(5)}
                                         << QList<bool>{false, true};
    // The second batch has no 254 of its own; the one before it is now known to lie outside a
    // valid frame, so the verdict stays false.
    QTest::newRow("split, turns out idle") << QList<QByteArray>{mit254.left(5), bytes({0, 9})}
                                           << QList<bool>{false, false};
    QTest::newRow("frames back to back, split")
        << QList<QByteArray>{mit254 + mit254.left(2), mit254.mid(2) + mit254} << QList<bool>{true, true};
}

void TestTimecode::stapel() {
    QFETCH(QList<QByteArray>, stapel);
    QFETCH(QList<bool>, lebt);
    // One receiver takes the whole row, because the verdict on a batch can depend on the bytes of
    // the one before.
    TimecodeEmpfang tc;
    for (int i = 0; i < stapel.size(); ++i)
        QCOMPARE(tc.Stapel(stapel[i]), lebt[i]);
}

void TestTimecode::neuLeert() {
    TimecodeEmpfang tc;
    tc.Stapel(bytes({85, 0, 0, 0, 254}));
    tc.neu();
    QVERIFY(tc.TimeCodeInfo().isEmpty());
    // The cut frame from before does not make the next batch's bytes valid.
    QCOMPARE(tc.Stapel(bytes({0, 128})), true);
    QCOMPARE(tc.Stapel(bytes({254})), false);
    // Had neu kept the old five bytes, 0 and 128 would have completed a valid frame and its data
    // would be returned here.
    QCOMPARE(tc.fnGetLastTimecode().FDaten, (QList<int>{0, -1, -1, -1, 0}));
}

QTEST_APPLESS_MAIN(TestTimecode)
#include "tst_timecode.moc"
