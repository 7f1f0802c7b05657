/*
 * Checks how serial ports get their numbers, how a port opens by number, and how arrivals and
 * removals are noticed. The numbers live in the ComPorts section of velmora.ini in the program
 * folder, so each test gets a fresh folder. A recording port notes the open calls instead of using
 * a device, and the watcher polls a list that the test sets.
 */
#include "platform/comport.h"
#include "platform/inifile.h"
#include "platform/portwatcher.h"
#include "support/portlist.h"
#include "support/recordingcomport.h"
#include "support/tempprogramfolder.h"

#include <QSignalSpy>
#include <QTest>

class TestPorts : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numbersRecordedUnderLowestFree();
    void numberZeroAsksTheChooser();
    void numberWithoutPathDoesNotOpen();
    void watcherSignalsArrivalAndRemoval();

private:
    std::unique_ptr<TempProgramFolder> dir;
};

void TestPorts::init() {
    dir = std::make_unique<TempProgramFolder>(false);
}

void TestPorts::cleanup() {
    // The chooser is shared by all ports and may hold references to a test's local variables, so
    // it must be gone before the next test.
    ComPort::setChooser({});
    dir.reset();
}

void TestPorts::numbersRecordedUnderLowestFree() {
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", "/dev/ttyUSB0");
    ini.writeString("ComPorts", "3", "/dev/ttyUSB2");
    // 1 and 3 are taken, so the lowest free number is 2. A path already recorded keeps its number
    // (3), and the next new one gets 4.
    QCOMPARE(PortNumbers::record("/dev/ttyACM0"), 2);
    QCOMPARE(PortNumbers::record("/dev/ttyUSB2"), 3);
    QCOMPARE(PortNumbers::record("/dev/pts/4"), 4);
    QCOMPARE(PortNumbers::path(2), QString("/dev/ttyACM0"));
    QCOMPARE(PortNumbers::number("/dev/pts/4"), 4);
    // 0 means no number: an unknown path yields it, and asking for its path gives an empty text.
    QCOMPARE(PortNumbers::number("/dev/none"), 0);
    QCOMPARE(PortNumbers::path(0), QString());
    QCOMPARE(IniFile(dir->file("velmora.ini")).readString("ComPorts", "4", ""), QString("/dev/pts/4"));
}

void TestPorts::numberZeroAsksTheChooser() {
    RecordingComPort port;
    int asked = 0;
    ComPort::setChooser([&] {
        ++asked;
        return QStringLiteral("/dev/ttyUSB7");
    });
    QVERIFY(port.open());
    QCOMPARE(asked, 1);
    // The folder has no recorded ports yet, so the chosen path gets number 1, and the port keeps
    // that number for the next open.
    QCOMPARE(port.comNumber(), 1);
    QCOMPARE(port.calls, QStringList({"open /dev/ttyUSB7"}));
    // Reopening the recorded number goes to the same device without asking.
    QVERIFY(port.open());
    QCOMPARE(asked, 1);
    QCOMPARE(port.calls.last(), QString("open /dev/ttyUSB7"));

    ComPort::setChooser([] { return QString(); });
    // The port still holds number 1, which would open without asking; only 0 brings up the
    // chooser. Its empty answer counts as a cancel and records nothing.
    port.setComNumber(0);
    QVERIFY(!port.open());
    QVERIFY(port.openCancelled());
    QCOMPARE(port.comNumber(), 0);
}

void TestPorts::numberWithoutPathDoesNotOpen() {
    RecordingComPort port;
    port.setComNumber(5);
    QVERIFY(!port.open());
    // A failed open with a number set is an error, not a cancel, and it ends before any device is
    // touched.
    QVERIFY(!port.openCancelled());
    QVERIFY(port.errorString().contains("5"));
    QVERIFY(port.calls.isEmpty());
}

void TestPorts::watcherSignalsArrivalAndRemoval() {
    PortList present({"/dev/ttyS0", "/dev/ttyUSB0"});
    PortWatcher watcher(nullptr, present.source());
    QSignalSpy arrived(&watcher, &PortWatcher::portArrived);
    QSignalSpy removed(&watcher, &PortWatcher::portRemoved);
    watcher.start();
    QVERIFY(watcher.isActive());
    QVERIFY(!watcher.listensToDeviceEvents());
    watcher.check();
    // The ports present at the start are the baseline and are not signalled as arrivals.
    QCOMPARE(arrived.size() + removed.size(), 0);
    present.set({"/dev/ttyS0", "/dev/ttyACM0"});
    watcher.check();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), QString("/dev/ttyUSB0"));
    QCOMPARE(arrived.size(), 1);
    QCOMPARE(arrived.first().first().toString(), QString("/dev/ttyACM0"));
    // Once a second the list is taken off this thread; the change is signalled here.
    const int here = present.pollsOnTestThread();
    present.set({"/dev/ttyS0", "/dev/ttyACM0", "/dev/ttyUSB1"});
    // Waiting runs the event loop, which lets the timer fire and the result from the other thread
    // come in.
    QVERIFY(arrived.wait(3000));
    QCOMPARE(arrived.last().first().toString(), QString("/dev/ttyUSB1"));
    // An unchanged count proves that this poll did not run on the test's thread.
    QCOMPARE(present.pollsOnTestThread(), here);
    watcher.stop();
    QVERIFY(!watcher.isActive());
}

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"
