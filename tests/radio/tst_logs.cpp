/*
 * Calls to EventLog and DiagnosticLog are made directly, and the kept lines and saved bytes are
 * compared with exact expectations. Before each test a new ManualClock and a fixed wall time are
 * put in place, so stamps read 14:05:09 and the repeat window moves only through advance(). The
 * wall time feeds the text of a line, the manual clock its age. Cleanup takes both away again.
 */
#include "platform/clock.h"
#include "radio/diagnosticlog.h"
#include "radio/eventlog.h"
#include "support/manualclock.h"
#include "support/tempprogramfolder.h"

#include <QTest>

class TestLogs : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eventLineHasTimeAndText();
    void repeatWithinTwoSecondsIsSuppressed();
    void repeatRules_data();
    void repeatRules();
    void savesAnsiWithCrLf();
    void saveIntoMissingFolderFails();
    void diagnosticRecordsOnlyOnceOpenedUnlessForced();
    void logDataCounts();

private:
    std::unique_ptr<ManualClock> clock;
    QDateTime wall;
};

void TestLogs::init() {
    clock = std::make_unique<ManualClock>();
    wall = QDateTime(QDate(2026, 12, 21), QTime(14, 5, 9));
    Clock::setLocalTimeSource([this] { return wall; });
}

void TestLogs::cleanup() {
    clock.reset();
    Clock::setLocalTimeSource({});
}

void TestLogs::eventLineHasTimeAndText() {
    EventLog log;
    log.fnLogEintrag_Text("Programmstart");
    // With false as second argument the text leaves no line at all.
    log.fnLogEintrag_Text("nicht geschrieben", false);
    QCOMPARE(log.lines(), QStringList({"14:05:09 - Programmstart"}));
}

void TestLogs::repeatWithinTwoSecondsIsSuppressed() {
    EventLog log;
    // The comparison skips the first line of the log, so another text has to come first or the
    // repeat below would be written.
    log.fnLogEintrag_Text("first");
    log.fnLogEintrag_Text("Show laden");
    clock->advance(1999);
    log.fnLogEintrag_Text("Show laden");
    QCOMPARE(log.lines().size(), 2);
    // 1999 + 1 = 2000 ms after the written line the text counts as new. The suppressed attempt at
    // 1999 ms did not restart the window.
    clock->advance(1);
    log.fnLogEintrag_Text("Show laden");
    QCOMPARE(log.lines().size(), 3);
}

void TestLogs::repeatRules_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    // The very first line of the log takes no part in the comparison.
    QTest::newRow("only line repeated") << QStringList{"a"} << "a" << true;
    // A text that is only part of an earlier line is not a repeat.
    QTest::newRow("part of a longer line") << QStringList{"x", "Gerät 12 geändert"} << "Gerät 1 geändert" << true;
    QTest::newRow("exact repeat") << QStringList{"x", "Gerät 1 geändert"} << "Gerät 1 geändert" << false;
    // Seven lines stand in the log and "a" is the second, so the last six still include it. One
    // more line, as in the next row, pushes it out.
    QTest::newRow("sixth from the end") << QStringList{"x", "a", "1", "2", "3", "4", "5"} << "a" << false;
    QTest::newRow("seventh from the end") << QStringList{"x", "a", "1", "2", "3", "4", "5", "6"} << "a" << true;
}

void TestLogs::repeatRules() {
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(bool, written);
    EventLog log;
    for (const QString& t : before)
        log.fnLogEintrag_Text(t);
    // Counted after the preparation, so the check measures the last call alone.
    const auto count = log.lines().size();
    log.fnLogEintrag_Text(text);
    QCOMPARE(log.lines().size(), count + (written ? 1 : 0));
}

void TestLogs::savesAnsiWithCrLf() {
    TempProgramFolder dir(false);
    EventLog log;
    log.fnLogEintrag_Text("Programmstart");
    log.fnLogEintrag_Text("Bildschirmauflösung: 1920x1080");
    QVERIFY(log.fnLogSpeichern(dir.file("run.log")));
    // The ö is saved as the single byte F6. The hex escape ends before "s" because that is no hex
    // digit.
    QCOMPARE(dir.read("run.log"),
             QByteArray("14:05:09 - Programmstart\r\n14:05:09 - Bildschirmaufl\xf6sung: 1920x1080\r\n"));
    // Saving again rewrites the whole file.
    log.fnLogEintrag_Text("Automatisches Speichern");
    QVERIFY(log.fnLogSpeichern(dir.file("run.log")));
    QVERIFY(dir.read("run.log").endsWith("Automatisches Speichern\r\n"));
}

void TestLogs::saveIntoMissingFolderFails() {
    TempProgramFolder dir(false);
    EventLog log;
    log.fnLogEintrag_Text("x");
    QString error;
    // Missing folders are not created: saving returns false and fills the error text.
    QVERIFY(!log.fnLogSpeichern(dir.file("no/such/run.log"), &error));
    QVERIFY(!error.isEmpty());
}

void TestLogs::diagnosticRecordsOnlyOnceOpenedUnlessForced() {
    DiagnosticLog log;
    log.LogMsg("Senden: 85 1 0 1");
    log.LogData("Stop");
    log.LogMsg("Unbehandelter Fehler: x", true);
    // Before setRunLog() the plain message and the data entry are dropped; the forced message
    // stays.
    QCOMPARE(log.lines(), QStringList({"Unbehandelter Fehler: x"}));
    QVERIFY(log.dataList().isEmpty());
    log.setRunLog();
    log.LogMsg("Senden: 85 1 0 1");
    QCOMPARE(log.lines().size(), 2);
    log.fnErwarteteBefehleAusgeben({});
    QCOMPARE(log.lines().last(), QString("<<LEER>>"));
    log.leeren();
    QVERIFY(log.lines().isEmpty());
    // leeren() removes the lines but leaves recording switched on.
    QVERIFY(log.runLog());
}

void TestLogs::logDataCounts() {
    DiagnosticLog log;
    log.setRunLog();
    log.LogData("Stop");
    log.LogData("Empfang: a: b");
    log.LogData("Stop");
    log.LogData("Stop");
    log.LogData("Empfang: a: b");
    // "St" is the beginning of "Stop" and still gets its own counter. Entries keep the order of
    // first appearance, and the colons inside "Empfang: a: b" do not split it.
    log.LogData("St");
    QCOMPARE(log.dataList(), QStringList({"Stop - Count: 3", "Empfang: a: b - Count: 2", "St - Count: 1"}));
}

QTEST_GUILESS_MAIN(TestLogs)
#include "tst_logs.moc"
