// The real program, started as a process: offscreen, in its own program folder and with its
// own runtime folder, so its single-instance lock is its own. Its dialogs are real ones.
#include "platform/singleinstance.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTest>

#include <csignal>

class TestProgramStart : public QObject {
    Q_OBJECT
private slots:
    void signalEndsTheProgramWithAStartWarningOpen();
    void signalEndsTheProgramWithAWarningOpen();
    void lockSitsInTheRuntimeFolder();

private:
    // The program folder's "run" folder is the runtime folder, private as the system's is.
    static QString runtimeFolder(const TempProgramFolder& dir);
    static QProcessEnvironment environment(const TempProgramFolder& dir);
    // Waits until the program notes a message box with the text.
    static bool waitForMessage(QProcess& program, const QByteArray& text);
};

QString TestProgramStart::runtimeFolder(const TempProgramFolder& dir) {
    const QString run = dir.file("run");
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return run;
}

QProcessEnvironment TestProgramStart::environment(const TempProgramFolder& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUARNEL_HOME", dir.path());
    env.insert("XDG_RUNTIME_DIR", runtimeFolder(dir));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", "quarnel.dialogs.info=true");
    return env;
}

bool TestProgramStart::waitForMessage(QProcess& program, const QByteArray& text) {
    QByteArray seen;
    while (program.state() == QProcess::Running && program.waitForReadyRead(20000)) {
        seen += program.readAll();
        if (seen.contains("message: " + text))
            return true;
    }
    qWarning() << "developer log:" << seen;
    return false;
}

// A first start has no settings file and says so in a real message box; the signal closes it,
// the start goes on without further questions and the close sequence writes the settings and
// the event log.
void TestProgramStart::signalEndsTheProgramWithAStartWarningOpen() {
    TempProgramFolder dir;
    QProcess program;
    program.setProcessEnvironment(environment(dir));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QUARNEL_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
    QVERIFY(waitForMessage(program, "Ini-File not found."));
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

// The second instance's warning is a real message box; the signal closes it and ends the
// program, where before it waited for a click for ever.
void TestProgramStart::signalEndsTheProgramWithAWarningOpen() {
    TempProgramFolder dir;
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtimeFolder(dir).toLocal8Bit());
    SingleInstance first("QuarnelComposer.exe");
    QVERIFY(first.acquire());
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    QProcess program;
    program.setProcessEnvironment(environment(dir));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QUARNEL_EXECUTABLE, {});
    QVERIFY(program.waitForStarted());
    QVERIFY(waitForMessage(program, "Anwendung läuft bereits! / Application is already running!"));
    ::kill(program.processId(), SIGTERM);
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QDir(dir.file("LogFiles")).exists());
}

// Another user's lock (or a planted file) in the shared temporary folder stands in no one's
// way; the lock in the user's own runtime folder does.
void TestProgramStart::lockSitsInTheRuntimeFolder() {
    TempProgramFolder dir;
    const QString run = runtimeFolder(dir);
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    SingleInstance guard("QuarnelComposer.exe");
    const QString lockPath = guard.lockPath();
    QLockFile planted(QDir::tempPath() + "/QuarnelComposer.exe.lock");
    const bool plantedTaken = planted.tryLock(0);
    const bool acquired = guard.acquire();
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    qputenv("TMPDIR", oldTmp);
    QCOMPARE(lockPath, run + "/QuarnelComposer.exe.lock");
    QVERIFY(plantedTaken);
    QVERIFY(acquired);
}

QTEST_GUILESS_MAIN(TestProgramStart)
#include "tst_programstart_gui.moc"
