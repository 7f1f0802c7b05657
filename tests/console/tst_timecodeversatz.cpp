// The operator's timecode offset and the shifted time's text.
#include "app/zeittexte.h"
#include "support/manualclock.h"
#include "support/runengineprobe.h"

#include <QtTest>

// Checks the signed millisecond value and the text that one call produces from a timecode and an
// offset. The rows put the sign last, while the probe takes it first.
class TestTimecodeVersatz : public QObject {
    Q_OBJECT
private slots:
    void shift_data() {
        QTest::addColumn<QString>("zeit");
        QTest::addColumn<QStringList>("versatz"); // hours, minutes, seconds, hundredths, sign
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("plus") << "00:01:00,00" << QStringList{"0", "0", "10", "50", "+"} << 70500 << "00:01:10,50";
        QTest::newRow("minus") << "00:01:00,00" << QStringList{"0", "0", "10", "50", "-"} << 49500 << "00:00:49,50";
        // An offset larger than the timecode gives a negative time and is not cut off at zero.
        QTest::newRow("below zero") << "00:00:00,00" << QStringList{"0", "0", "1", "50", "-"} << -1500
                                    << "-00:00:01,50";
        // 3600000 + 120000 + 3000 + 40 = 3723040; the last field counts hundredths, so 4 means 40
        // ms.
        QTest::newRow("hours") << "00:00:00,00" << QStringList{"1", "2", "3", "4", "+"} << 3723040 << "01:02:03,04";
        QTest::newRow("empty edits") << "00:00:05,00" << QStringList{"", "", "", "", "+"} << 5000 << "00:00:05,00";
    }
    void shift() {
        QFETCH(QString, zeit);
        QFETCH(QStringList, versatz);
        ManualClock uhr;
        RunEngineProbe e;
        e.tc.versatz = {versatz[4], versatz[0], versatz[1], versatz[2], versatz[3]};
        const auto tc = VorzeichenzeitInMs(zeit);
        QVERIFY(tc);
        // The shift has to run first, since it also writes the text compared next.
        QTEST(e.timecodeVerschieben(*tc), "ms");
        QTEST(e.sendeoptionen.lShowzeit, "text");
    }
};

QTEST_MAIN(TestTimecodeVersatz)
#include "tst_timecodeversatz.moc"
