// The real program, started as a process: offscreen, in its own program folder and with its
// own temporary folder, so its single-instance lock is its own.
#include "platform/singleinstance.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <csignal>

class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void startsCreatesLogFolderAndEndsCleanly();
    void secondInstanceIsRefused();

private:
    QProcessEnvironment environment(const TempProgramFolder& dir) const;
};

QProcessEnvironment TestProgramStart::environment(const TempProgramFolder& dir) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUARNEL_HOME", dir.path());
    env.insert("TMPDIR", dir.file("tmp"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUARNEL_SCRIPTED_DIALOGS", "1");
    return env;
}

void TestProgramStart::startsCreatesLogFolderAndEndsCleanly() {
    TempProgramFolder dir;
    QDir().mkpath(dir.file("tmp"));
    QProcess program;
    program.setProcessEnvironment(environment(dir));
    program.start(QUARNEL_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QDir(dir.file("LogFiles")).exists(), 20000);
    // The signal is taken from before the windows are created; the close runs in the loop.
    ::kill(program.processId(), SIGTERM);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QStringList logs = QDir(dir.file("LogFiles")).entryList({"*.log"});
    QCOMPARE(logs.size(), 1);
    const QByteArray log = dir.read("LogFiles/" + logs.first());
    QVERIFY2(log.contains(" - Programmstart\r\n"), log.constData());
    QVERIFY2(log.contains(" - Programm wird beendet\r\n"), log.constData());
    QVERIFY(QFile::exists(dir.file("velmora.ini")));
}

void TestProgramStart::secondInstanceIsRefused() {
    TempProgramFolder dir;
    QDir().mkpath(dir.file("tmp"));
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.file("tmp").toLocal8Bit());
    SingleInstance first("QuarnelComposer.exe");
    QVERIFY(first.acquire());
    QProcess program;
    program.setProcessEnvironment(environment(dir));
    program.start(QUARNEL_EXECUTABLE, {});
    QVERIFY(program.waitForFinished(20000));
    qputenv("TMPDIR", oldTmp);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()),
             QString("DIALOG: Anwendung läuft bereits! / Application is already running!\n"));
    QVERIFY(!QDir(dir.file("LogFiles")).exists());
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart_gui.moc"
