/*
 * Checks the firmware cipher against fixed ciphertexts and the sorting of downloaded firmware into
 * product folders. The cipher is run in both directions on byte arrays, then on a stream and a
 * file, where the result replaces the input. Its key is parsed from hex text, which yields nothing
 * for malformed text, so each use tests or relies on a valid key first. Sorting works on temporary
 * folders and takes the target folder from the prefix of the file name.
 */
#include "console/firmwaresortierung.h"
#include "console/frxtea.h"
#include "support/testdateien.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Sixteen different bytes, so a swap of bytes or words in the key would change the ciphertext.
const char* kCountingKey = "000102030405060708090A0B0C0D0E0F";

} // namespace

class TestFirmware : public QObject {
    Q_OBJECT
private slots:
    void xtea_data();
    void xtea();
    void xteaStreamInPlace();
    void keyFromHex_data();
    void keyFromHex();
    void prefix_data();
    void prefix();
    void sortDownloads();
};

void TestFirmware::xtea_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    QTest::newRow("zero key, zero block") << "00000000000000000000000000000000" << QByteArray(8, '\0')
                                          << hex("d8 d4 e9 de d9 1e 13 f7");
    QTest::newRow("one block") << kCountingKey << QByteArray("ABCDEFGH") << hex("ca e7 69 7e 00 6e e9 21");
    // The short last block is filled with zeros, so the result is longer than the input.
    QTest::newRow("short last block") << kCountingKey << QByteArray("0123456789")
                                      << hex("39 d5 08 0c 9b 40 40 11 6f 3d ec 55 ba 73 97 9f");
    // Empty input stays empty; no block of padding is added.
    QTest::newRow("empty") << kCountingKey << QByteArray() << QByteArray();
}

void TestFirmware::xtea() {
    QFETCH(QString, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    const auto k = TfrXTEA::keyFromHex(key);
    QVERIFY(k);
    QCOMPARE(TfrXTEA::process(plain, *k, true), cipher);
    QByteArray back = plain;
    // Ten characters leave 2 in the last block, so 8 - 2 = 6 zeros are added. For exactly eight
    // the sum is 8, and the outer % 8 turns that into none.
    back.append(QByteArray((8 - plain.size() % 8) % 8, '\0'));
    // The original length isn't stored anywhere, so deciphering returns the padding too.
    QCOMPARE(TfrXTEA::process(cipher, *k, false), back);
}

void TestFirmware::xteaStreamInPlace() {
    const auto k = TfrXTEA::keyFromHex(kCountingKey);
    QByteArray data("ABCDEFGH");
    QBuffer buffer(&data);
    // Needs both directions, because Crypt() writes the result back over what it read.
    QVERIFY(buffer.open(QIODevice::ReadWrite));
    {
        // The block destroys the cipher before the checks, so the buffer is seen to stay open even
        // after that.
        TfrXTEA cipher(*k);
        cipher.LoadFromStream(&buffer);
        QVERIFY(cipher.Crypt(true));
    }
    QVERIFY(buffer.isOpen()); // the caller's stream is not owned
    QCOMPARE(data, hex("ca e7 69 7e 00 6e e9 21"));

    QTemporaryDir dir;
    const QString path = dir.filePath("fw.bin2");
    TestDateien::schreiben(path, hex("39 d5 08 0c 9b 40 40 11 6f 3d ec 55 ba 73 97 9f"));
    {
        // The cipher is gone before the file is read again, so nothing it holds open can hide or
        // delay the written result.
        TfrXTEA cipher(*k);
        QVERIFY(cipher.LoadFromFile(path));
        QVERIFY(cipher.Crypt(false));
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("0123456789").append(6, '\0'));

    TfrXTEA missing(*k);
    QVERIFY(!missing.LoadFromFile(dir.filePath("none.bin2")));
    // After a failed load there is nothing to work on, and Crypt() must report that by returning
    // false.
    QVERIFY(!missing.Crypt(false));
}

void TestFirmware::keyFromHex_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("first");
    // The first four bytes 00 01 02 03 form the word 0x03020100, lowest byte first.
    QTest::newRow("little-endian words") << kCountingKey << true << quint32(0x03020100);
    QTest::newRow("lower case") << "ffeeddccbbaa99887766554433221100" << true << quint32(0xccddeeff);
    QTest::newRow("empty") << "" << false << quint32(0);
    // 30 digits, which is 15 bytes, one short of a key.
    QTest::newRow("too short") << "000102030405060708090A0B0C0D0E" << false << quint32(0);
    // Has the full 32 characters, so a check of the length alone would let it through.
    QTest::newRow("not hex") << "000102030405060708090A0B0C0D0EXY" << false << quint32(0);
}

void TestFirmware::keyFromHex() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint32, first);
    const auto key = TfrXTEA::keyFromHex(text);
    QCOMPARE(bool(key), valid);
    if (key)
        QCOMPARE((*key)[0], first);
}

void TestFirmware::prefix_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    // The prefix normally ends before the second underscore. The part after it is added only when
    // it starts with an upper case letter, as in the next row.
    QTest::newRow("digit after second") << "AB_CD_12_v1.bin" << "AB_CD";
    QTest::newRow("upper case after second") << "AB_CD_Ef_v1.bin2" << "AB_CD_Ef";
    QTest::newRow("lower case after second") << "AB_CD_ef_v1.bin" << "AB_CD";
    QTest::newRow("no underscore") << "ABCD.bin" << "";
    QTest::newRow("one underscore") << "AB_CD.bin" << "";
}

void TestFirmware::prefix() {
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    QCOMPARE(FirmwareSortierung::produktPrefix(name), prefix);
}

void TestFirmware::sortDownloads() {
    QTemporaryDir root;
    const QString downloads = root.filePath("Downloads");
    const QString extra = root.filePath("extra");
    const QString firmware = root.filePath("firmware");
    // Only AB_CD exists beforehand; the folders AB_CD_Ef and XY_ZW have to be created by the
    // sorting.
    QVERIFY(QDir().mkpath(downloads) && QDir().mkpath(extra) && QDir().mkpath(firmware + "/AB_CD"));
    TestDateien::schreiben(downloads + "/AB_CD_12_v1.bin", "new");
    // The same name as a waiting download, so the sorting must replace a file that is already
    // there.
    TestDateien::schreiben(firmware + "/AB_CD/AB_CD_12_v1.bin", "old");
    TestDateien::schreiben(downloads + "/AB_CD_Ef_v1.bin2", "ef");
    TestDateien::schreiben(downloads + "/ABCD.bin", "plain");
    TestDateien::schreiben(downloads + "/notes.txt", "stays");
    TestDateien::schreiben(extra + "/XY_ZW_3.bin", "extra");

    FirmwareSortierung::DownloadsEinsortieren(firmware, {downloads, extra});

    // The marker makes an absent file differ from an empty one in the compares.
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    QCOMPARE(read(firmware + "/AB_CD/AB_CD_12_v1.bin"), QByteArray("new"));
    QCOMPARE(read(firmware + "/AB_CD_Ef/AB_CD_Ef_v1.bin2"), QByteArray("ef"));
    // A name without a prefix goes directly into the firmware folder.
    QCOMPARE(read(firmware + "/ABCD.bin"), QByteArray("plain"));
    QCOMPARE(read(firmware + "/XY_ZW/XY_ZW_3.bin"), QByteArray("extra"));
    // Files are moved, not copied, and one that isn't firmware stays where it was.
    QCOMPARE(QDir(downloads).entryList(QDir::Files), QStringList{"notes.txt"});
    QVERIFY(QDir(extra).isEmpty());
}

QTEST_GUILESS_MAIN(TestFirmware)
#include "tst_firmware.moc"
