/*
 * Checks small platform helpers against fixed inputs: the ANSI text code, the two path checks, the
 * battery reading, the busy wait and the scripted dialogs. None of them touches the real machine:
 * files lie in a temporary folder, the battery is a made-up folder tree, the time comes from a
 * manual clock and dialogs are answered from a queue. The power root is set for all callers at
 * once, so its test must put it back.
 */
#include "platform/ansitext.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/powerstatus.h"
#include "platform/safepath.h"
#include "radio/busywait.h"
#include "support/manualclock.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QTest>

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void ansiRoundTrip();
    void ansiLineEnds();
    void resolveInside_data();
    void resolveInside();
    void plainFileNames_data();
    void plainFileNames();
    void powerStatus_data();
    void powerStatus();
    void busyWaitReadsTheMonotonicClock();
    void scriptedDialogs();
};

void TestPlatform::ansiRoundTrip() {
    // Byte 0 is left out; the other 255 must survive the round trip, even those to which
    // Windows-1252 gives no character, such as 0x81.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(AnsiText::encode(AnsiText::decode(all)), all);
    QCOMPARE(AnsiText::decode("\x80\xe4"), QString("\u20ac\u00e4"));
    // A character without a place in the code page becomes one question mark, so the text keeps
    // its length.
    QCOMPARE(AnsiText::encode(QString("a\u0142b\u20ac")), QByteArray("a?b\x80"));
}

void TestPlatform::ansiLineEnds() {
    TempProgramFolder dir(false);
    QVERIFY(AnsiText::writeLines(dir.file("f.txt"), {"Gr\u00fc\u00dfe", "", "x"}));
    // The last line gets its CRLF too, and an empty line stays. The literal is split after \xdf
    // because the e behind it would otherwise be read as a further hex digit.
    QCOMPARE(dir.read("f.txt"), QByteArray("Gr\xfc\xdf" "e\r\n\r\nx\r\n"));
    dir.write("g.txt", "a\r\nb\nc\rd");
    // CRLF, LF and a lone CR each end a line, and a CRLF counts once; the text after the last line
    // end is still a line.
    QCOMPARE(AnsiText::readLines(dir.file("g.txt")).lines, QStringList({"a", "b", "c", "d"}));
    QVERIFY(!AnsiText::readLines(dir.file("missing.txt")).ok);
}

void TestPlatform::resolveInside_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows form") << "img\\Button1.png" << "/p/img/Button1.png";
    QTest::newRow("slash form") << "img/icon1.png" << "/p/img/icon1.png";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("drive") << "C:\\x.png" << "";
    // One folder down and two up ends above /p, so the answer is the empty string, as for each
    // refused path here.
    QTest::newRow("climbs out") << "img\\..\\..\\x.png" << "";
    QTest::newRow("empty") << "" << "";
}

void TestPlatform::resolveInside() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    // The leading :: picks the free function; inside the class the test slot of the same name
    // would hide it.
    QCOMPARE(::resolveInside("/p", stored), expected);
}

void TestPlatform::plainFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("plain") << "english" << true;
    QTest::newRow("dots inside") << "Best of... Vol 2.mp3" << true;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("folder") << "../velmora.ini" << false;
    QTest::newRow("windows folder") << "help\\x.pdf" << false;
    // There is no slash in this name, but the colon alone makes it a drive path.
    QTest::newRow("drive") << "C:x" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPlatform::plainFileNames() {
    QFETCH(QString, name);
    QTEST(isPlainFileName(name), "plain");
}

void TestPlatform::powerStatus_data() {
    QTest::addColumn<QByteArray>("capacity");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("mains");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("charging");
    QTest::addColumn<int>("flag");
    QTest::newRow("full on mains") << QByteArray("100") << QByteArray("Full") << true << 100 << false << 1;
    QTest::newRow("low discharging") << QByteArray("20") << QByteArray("Discharging") << false << 20 << false << 2;
    QTest::newRow("critical") << QByteArray("3") << QByteArray("Discharging") << false << 3 << false << 4;
    // While charging the flag is 8 alone, with nothing added for the charge level.
    QTest::newRow("charging") << QByteArray("50") << QByteArray("Charging") << true << 50 << true << 8;
}

void TestPlatform::powerStatus() {
    QFETCH(QByteArray, capacity);
    QFETCH(QByteArray, status);
    QFETCH(bool, mains);
    TempProgramFolder dir(false);
    // The tree has the shape of the kernel's power supply folder, one small file per value, each
    // ending in a line break the reader has to cope with.
    dir.write("ps/BAT0/type", "Battery\n");
    dir.write("ps/BAT0/capacity", capacity + "\n");
    dir.write("ps/BAT0/status", status + "\n");
    dir.write("ps/AC/type", "Mains\n");
    dir.write("ps/AC/online", mains ? "1\n" : "0\n");
    PowerStatus::setRoot(dir.file("ps"));
    const PowerReading r = PowerStatus::read();
    // The root is put back before the checks, because a failing check leaves the function at once
    // and the changed root would stay for later tests.
    PowerStatus::setRoot({});
    QVERIFY(r.queryOk);
    QVERIFY(r.hasBattery);
    QCOMPARE(r.acOnline, mains);
    QTEST(r.percent, "percent");
    QTEST(r.charging, "charging");
    QTEST(r.batteryFlag, "flag");
}

void TestPlatform::busyWaitReadsTheMonotonicClock() {
    ManualClock clock;
    // Each read moves the clock on by 1 ms. Without that the wait would never end, since no real
    // time reaches this clock.
    clock.setAutoStep(1);
    const qint64 start = clock.now();
    customWait(0);
    // A wait of 0 returns without looking at the clock. The count also shows that the test's own
    // now() is not counted as a read.
    QCOMPARE(clock.reads(), 0);
    customWait(30);
    // More than 30 ms of clock time must have passed, and no more than one step beyond.
    QVERIFY(clock.now() - start > 30);
    QVERIFY(clock.now() - start <= 33);
}

void TestPlatform::scriptedDialogs() {
    Dialogs::script();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QCOMPARE(Dialogs::question("first?", Dialogs::Buttons::YesNoCancel), Dialogs::Answer::Yes);
    // The one queued answer went to the first question; with the queue empty the second gets
    // Cancel.
    QCOMPARE(Dialogs::question("second?", Dialogs::Buttons::YesNoCancel), Dialogs::Answer::Cancel);
    Dialogs::error("Ini-File not found.\n\rUsing default-settings.");
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({"first?", "second?", "Ini-File not found.\n\rUsing default-settings."}));
    // Without a queued file the dialog returns an empty path, as if cancelled, but the request is
    // still recorded.
    QCOMPARE(Dialogs::openFileName("t", "/x", "*.vlm3"), QString());
    QCOMPARE(Dialogs::fileRequests().size(), size_t(1));
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
