/*
 * Lets FirmwareLoader start a shell script in place of a real loading tool and checks what reaches
 * it. Most tests write a firmware file into a temporary folder, call load and compare the returned
 * error with what the script left in the out folder: args, firmware and mode. Folder and
 * environment variables outlive a single test, so init has to put them back first. The extension
 * check and the SHA-256 sum are tested without the script.
 */
#include "console/firmwareloader.h"
#include "console/frxtea.h"
#include "support/testdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFakeLoader = QStringLiteral(QUARNEL_SOURCE_DIR "/tests/support/fakeloader.sh");
const QString kKey = QStringLiteral("000102030405060708090A0B0C0D0E0F");

} // namespace

class TestFirmwareLoader : public QObject {
    Q_OBJECT
private slots:
    void init();
    void kinds_data();
    void kinds();
    void plainFileAsItIs();
    void encipheredFileDecipheredIntoPrivateCopy();
    void refusals_data();
    void refusals();
    void loaderExitCodeIsReported();
    void sha256();

private:
    QTemporaryDir dir;
    QString out;
};

// Runs before each test and each data row. The folder is shared by the whole object, so an args
// file left by an earlier load would make refusals() fail, and a leftover FAKE_LOADER_EXIT would
// carry over into the next load.
void TestFirmwareLoader::init() {
    out = dir.filePath("out");
    QDir().mkpath(out);
    qputenv("FAKE_LOADER_OUT", out.toLocal8Bit());
    qunsetenv("FAKE_LOADER_EXIT");
    QFile::remove(out + "/args");
}

void TestFirmwareLoader::kinds_data() {
    QTest::addColumn<QString>("name");
    // The enum travels as int, so the column needs no meta type of its own and a mismatch prints
    // as a number.
    QTest::addColumn<int>("kind");
    QTest::newRow("bin") << "fw.bin" << int(FirmwareLoader::Art::Plain);
    QTest::newRow("BIN") << "FW.BIN" << int(FirmwareLoader::Art::Plain);
    // The whole suffix decides, in upper or lower case: bin2 is not taken for bin, and bin3
    // matches neither.
    QTest::newRow("bin2") << "fw.bin2" << int(FirmwareLoader::Art::Enciphered);
    QTest::newRow("Bin2") << "fw.Bin2" << int(FirmwareLoader::Art::Enciphered);
    QTest::newRow("hex") << "fw.hex" << int(FirmwareLoader::Art::Unknown);
    QTest::newRow("bin3") << "fw.bin3" << int(FirmwareLoader::Art::Unknown);
}

void TestFirmwareLoader::kinds() {
    QFETCH(QString, name);
    QFETCH(int, kind);
    QCOMPARE(int(FirmwareLoader::art(name)), kind);
}

void TestFirmwareLoader::plainFileAsItIs() {
    const QString file = dir.filePath("Geraet_AB_1.BIN");
    TestDateien::schreiben(file, "plain firmware");
    const auto r = FirmwareLoader::load(kFakeLoader, "/dev/ttyUSB3", file, {});
    QCOMPARE(int(r.fehler), int(FirmwareLoader::Fehler::Keiner));
    // One argument a line: port, 38400, path. The path is the source file itself, so a plain file
    // is handed over without a copy, and the empty key does not matter.
    QCOMPARE(TestDateien::lesen(out + "/args"), (QStringList{"/dev/ttyUSB3", "38400", file}.join('\n') + '\n').toLocal8Bit());
    QCOMPARE(TestDateien::lesen(out + "/firmware"), QByteArray("plain firmware"));
    QCOMPARE(TestDateien::lesen(file), QByteArray("plain firmware"));
}

void TestFirmwareLoader::encipheredFileDecipheredIntoPrivateCopy() {
    const QString file = dir.filePath("fw.bin2");
    const QByteArray plain("0123456789"); // not a multiple of 8
    const QByteArray cipher = TfrXTEA::process(plain, *TfrXTEA::keyFromHex(kKey), true);
    TestDateien::schreiben(file, cipher);
    const auto r = FirmwareLoader::load(kFakeLoader, "/dev/pts/9", file, kKey);
    QCOMPARE(int(r.fehler), int(FirmwareLoader::Fehler::Keiner));
    // The cipher works in blocks of 8, so 10 bytes are filled up to 16 and the loader sees six
    // zero bytes at the end.
    QCOMPARE(TestDateien::lesen(out + "/firmware"), plain + QByteArray(6, '\0'));
    // Read and write for the owner alone. The script has to note this while it runs, as the copy
    // no longer exists after load returns.
    QCOMPARE(TestDateien::lesen(out + "/mode").trimmed(), QByteArray("600"));
    const QList<QByteArray> args = TestDateien::lesen(out + "/args").split('\n');
    QVERIFY(args.size() >= 3);
    QVERIFY(QString::fromLocal8Bit(args[2]) != file);
    QVERIFY(!QFile::exists(QString::fromLocal8Bit(args[2]))); // the copy is gone
    QCOMPARE(TestDateien::lesen(file), cipher);                          // the enciphered file on disk is untouched
}

// Each row has one thing wrong and the rest in order, so the expected code points to that cause.
// none.bin has to stay a name that no test creates, because the folder is shared.
void TestFirmwareLoader::refusals_data() {
    QTest::addColumn<QString>("loader");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("fehler");
    QTest::newRow("no loader set") << "" << "fw.bin" << kKey << int(FirmwareLoader::Fehler::KeinLoader);
    QTest::newRow("loader not there") << "/nonexistent/loader" << "fw.bin" << kKey
                                      << int(FirmwareLoader::Fehler::KeinLoader);
    QTest::newRow("bin2 without key") << kFakeLoader << "fw.bin2" << "" << int(FirmwareLoader::Fehler::KeinSchluessel);
    QTest::newRow("bin2 with a bad key") << kFakeLoader << "fw.bin2" << "1234"
                                         << int(FirmwareLoader::Fehler::KeinSchluessel);
    QTest::newRow("other extension") << kFakeLoader << "fw.hex" << kKey << int(FirmwareLoader::Fehler::FalscheEndung);
    QTest::newRow("missing file") << kFakeLoader << "none.bin" << kKey << int(FirmwareLoader::Fehler::DateiFehler);
}

void TestFirmwareLoader::refusals() {
    QFETCH(QString, loader);
    QFETCH(QString, name);
    QFETCH(QString, key);
    QFETCH(int, fehler);
    // Sixteen bytes are two whole cipher blocks, so the length gives no reason to refuse.
    for (const char* existing : {"fw.bin", "fw.bin2", "fw.hex"})
        TestDateien::schreiben(dir.filePath(existing), QByteArray(16, 'x'));
    const auto r = FirmwareLoader::load(loader, "/dev/ttyUSB0", dir.filePath(name), key);
    QCOMPARE(int(r.fehler), fehler);
    QVERIFY(!QFile::exists(out + "/args")); // the loader never ran
    if (name == "fw.bin2")
        QCOMPARE(TestDateien::lesen(dir.filePath(name)), QByteArray(16, 'x'));
}

void TestFirmwareLoader::loaderExitCodeIsReported() {
    const QString file = dir.filePath("fw.bin");
    TestDateien::schreiben(file, "x");
    // Set before load, because a child process takes its environment at the start.
    qputenv("FAKE_LOADER_EXIT", "3");
    const auto r = FirmwareLoader::load(kFakeLoader, "/dev/ttyUSB0", file, {});
    QCOMPARE(int(r.fehler), int(FirmwareLoader::Fehler::LoaderFehler));
    QCOMPARE(r.exitCode, 3);
}

void TestFirmwareLoader::sha256() {
    const QString file = dir.filePath("abc.bin");
    TestDateien::schreiben(file, "abc");
    // The sum comes as lower-case hex digits; a file that cannot be read gives an empty string
    // instead of an error.
    QCOMPARE(FirmwareLoader::sha256(file), QString("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QCOMPARE(FirmwareLoader::sha256(dir.filePath("none.bin")), QString());
}

// Runs on QCoreApplication, so no display is needed. The moc include has to follow because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFirmwareLoader)
#include "tst_firmwareloader.moc"
