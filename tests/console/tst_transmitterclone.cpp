/*
 * Checks the clone data code without a window: the byte blocks exchanged with a transmitter, and
 * the settings and device-list files. The expected bytes are spelled out, so a change of the wire
 * format fails in blocks(). The file tests go through memory buffers: saveTrans() writes a
 * configuration, while loadTrans() and loadRgl() read into an object that may already hold values,
 * which shows what a load replaces and what it leaves. Each test builds its own configuration, so
 * none depends on another.
 */
#include "console/transmitterdatei.h"
#include "console/transmittersetting.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace TransmitterClone;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A fixture that cannot be opened gives an empty array and no error of its own; the test then
// fails at its comparison.
QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/clone/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The configuration of the fixture settings.trans.
TransmitterSetting fixtureSetting() {
    TransmitterSetting s;
    s.byteSettings = {5, 49, 1, 0, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 0, 1, 25};
    s.intSettings = {0, 7, 3, 100000};
    for (int j = 0; j < 10; ++j)
        s.resChannels[size_t(j)] = {quint8(j + 1), 2, 3, 300 + j, 70000};
    // Type 30 lies beyond the 25 known types: it is written as "ERROR" and read back as type 0.
    s.boxes = {{1, 291, 4}, {0, 150002, 15}, {0, 150003, 30}};
    return s;
}

QByteArray saveTrans(const TransmitterSetting& s, bool range100) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TransmitterDatei::SaveSettingsXML(buffer, s, range100);
    return bytes;
}

// Taken by value because QBuffer needs a modifiable array to point at. A test can fill s
// beforehand to see what a load leaves alone.
bool loadTrans(QByteArray bytes, TransmitterSetting& s) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return TransmitterDatei::LoadSettingsXML(buffer, s);
}

bool loadRgl(QByteArray bytes, TransmitterSetting& s) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return TransmitterDatei::LoadRGL(buffer, s);
}

} // namespace

class TestTransmitterClone : public QObject {
    Q_OBJECT
private slots:
    void blocks_data();
    void blocks();
    void boxRanges_data();
    void boxRanges();
    void setBoxId();
    void typeCodes();
    void transFile();
    void transRangeOfHundred();
    void transReadRules();
    void transBadFileKeepsConfiguration();
    void rglExportImport();
    void rglImportSkipsEmptyAndBadTypes();
};

void TestTransmitterClone::blocks_data() {
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QByteArray>("bytes");
    TransmitterSetting ones;
    ones.byteSettings.fill(1);
    TransmitterSetting high;
    high.byteSettings.fill(200);
    TransmitterSetting ints;
    ints.intSettings = {1000, 2, 3, 100000};
    TransmitterResChannel channel{1, 2, 3, 0x01020304, -1};
    QTest::newRow("start") << startBlock() << hex("5F 5F 5F 63");
    QTest::newRow("byte settings all 1") << byteSettingsBlock(ones) << QByteArray(17, 1).append(char(17));
    // The last byte is the sum of the bytes before it, modulo 256: 17 times 200 is 3400, which
    // leaves 72.
    QTest::newRow("byte settings all 200")
        << byteSettingsBlock(high) << QByteArray(17, char(200)).append(char(72));
    // The first three integers take two bytes each and the last one four, low byte first: 1000 is
    // E8 03, 100000 is A0 86 01 00. The bytes add up to 535, which leaves 23, or 17 in hex.
    QTest::newRow("integer settings") << intSettingsBlock(ints) << hex("E8 03 02 00 03 00 A0 86 01 00 17");
    // The leading 62 stays out of the sum. ID 291 is 23 01 00 00, type 4 goes out one higher as
    // 05, and 01 + 23 + 01 + 05 gives 2A.
    QTest::newRow("box entry") << boxEntryBlock({1, 291, 4}) << hex("62 01 23 01 00 00 05 2A");
    // -1 is sent as four FF bytes. Without the leading 63 the sum is 1036, which leaves 12, or 0C.
    QTest::newRow("reserve channel") << resChannelBlock(channel)
                                     << hex("63 01 02 03 04 03 02 01 FF FF FF FF 0C");
}

void TestTransmitterClone::blocks() {
    QFETCH(QByteArray, block);
    QFETCH(QByteArray, bytes);
    QCOMPARE(block.toHex(' '), bytes.toHex(' '));
}

// A range holds at most 99 entries; the low one starts at index 0, the high one at index 99. Of
// 120 entries the high range takes 99 to 119, which is 21; of 300 it stops at index 197.
void TestTransmitterClone::boxRanges_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("range100");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("entries");
    QTest::newRow("low, few") << 3 << false << 0 << 3;
    QTest::newRow("low, full") << 150 << false << 0 << 99;
    QTest::newRow("high, 50 entries: none") << 50 << true << 99 << 0;
    QTest::newRow("high, 120 entries") << 120 << true << 99 << 21;
    QTest::newRow("high, 300 entries") << 300 << true << 99 << 99;
}

void TestTransmitterClone::boxRanges() {
    QFETCH(int, count);
    QFETCH(bool, range100);
    QFETCH(int, first);
    QFETCH(int, entries);
    TransmitterSetting s;
    for (int i = 0; i < count; ++i)
        s.boxes.append({0, 1000 + i, 0});
    const Range r = boxRange(s, range100);
    QCOMPARE(r.first, first);
    QCOMPARE(r.count, entries);
    const QByteArray block = boxesBlock(s, range100);
    QCOMPARE(block.size(), 8 * entries + 1);
    QCOMPARE(quint8(block.back()), kBoxListEnd);
    // An empty range has no first entry to compare: with 50 entries, index 99 lies outside the
    // list.
    if (entries)
        QCOMPARE(block.left(8), boxEntryBlock(s.boxes[first]));
}

void TestTransmitterClone::setBoxId() {
    TransmitterSetting s;
    s.SetBoxID(2, 77); // grows with empty entries before it
    QCOMPARE(s.boxes.size(), 3);
    QCOMPARE(s.boxes[0].ID, 0);
    QCOMPARE(s.boxes[2].ID, 77);
    s.SetBoxID(0, 5);
    s.SetBoxID(0, 0); // removes entry 0; the others move up
    QCOMPARE(s.boxes.size(), 2);
    QCOMPARE(s.boxes[1].ID, 77);
}

// The numbers in the codes count from 1 and the indexes from 0, so index 24 is DEV25. The first
// index past the table gives "ERROR".
void TestTransmitterClone::typeCodes() {
    QCOMPARE(TransmitterClone::typeCodes().size(), 25);
    QCOMPARE(typeCode(0), QString("DEV01"));
    QCOMPARE(typeCode(11), QString("TARVO"));
    QCOMPARE(typeCode(15), QString("BEV16"));
    QCOMPARE(typeCode(24), QString("DEV25"));
    QCOMPARE(typeCode(25), QString("ERROR"));
}

void TestTransmitterClone::transFile() {
    const TransmitterSetting s = fixtureSetting();
    QCOMPARE(QString::fromUtf8(saveTrans(s, false)), QString::fromUtf8(fixture("settings.trans")));

    TransmitterSetting back;
    QVERIFY(loadTrans(fixture("settings.trans"), back));
    TransmitterSetting expected = s;
    // "value" is not read back, and "ERROR" names no type.
    expected.boxes = {{0, 291, 4}, {0, 150002, 15}, {0, 150003, 0}};
    QCOMPARE(back, expected);
}

// Saving the high range leaves out the first 99 entries and numbers the rest from 0, so entry 99
// is loaded back as entry 0. Its type is 99 % 25 = 24, written as DEV25.
void TestTransmitterClone::transRangeOfHundred() {
    TransmitterSetting s;
    for (int i = 0; i < 120; ++i)
        s.boxes.append({0, 5000 + i, quint8(i % 25)});
    const QByteArray bytes = saveTrans(s, true);
    QCOMPARE(bytes.count("<Box "), 21);
    QVERIFY(bytes.contains("<Box id=\"0\" value=\"0\" box_id=\"5099\" type=\"DEV25\"/>"));
    QVERIFY(bytes.contains("<Box id=\"20\" value=\"0\" box_id=\"5119\" type=\"DEV20\"/>"));

    TransmitterSetting back;
    QVERIFY(loadTrans(bytes, back));
    QCOMPARE(back.boxes.size(), 21);
    QCOMPARE(back.boxes[0], (TransmitterBox{0, 5099, 24}));
    QCOMPARE(back.boxes[20], (TransmitterBox{0, 5119, 19}));
}

void TestTransmitterClone::transReadRules() {
    TransmitterSetting s;
    // Values other than 0 tell a field the load left alone from one it reset.
    s.byteSettings[1] = 50;
    s.resChannels[1] = {9, 9, 9, 9, 9};
    s.boxes = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 0}};
    const QByteArray file = R"(<?xml version="1.0" encoding="utf-8"?>
<Transmitter>
  <Settings>
    <Setting id="9" value="7"/>
    <Setting id="x" value="not"/>
    <Setting value="300"/>
  </Settings>
  <ResChannels>
    <Channel value1="1" value2="2" value3="3" value4="4" value5="5"/>
    <Channel value1="1" value2="2"/>
  </ResChannels>
  <Boxes>
    <Box box_id="10" type="dev05"/>
    <Box box_id="0" type="DEV05"/>
    <Box box_id="12" type="TARVO"/>
    <Box box_id="0" type="DEV03"/>
    <Box box_id="abc" type="DEV03"/>
    <Box box_id="14" type="DEV03"/>
  </Boxes>
</Transmitter>
)";
    QVERIFY(loadTrans(file, s));
    QCOMPARE(s.byteSettings[0], quint8(7));  // by position, not by "id"
    QCOMPARE(s.byteSettings[1], quint8(50)); // not a number: unchanged
    QCOMPARE(s.byteSettings[2], quint8(0));  // out of a byte's range: unchanged
    QCOMPARE(s.resChannels[0], (TransmitterResChannel{1, 2, 3, 4, 5}));
    QCOMPARE(s.resChannels[1], (TransmitterResChannel{9, 9, 9, 9, 9}));
    // Types match exactly; an empty position stays inside the list, at its end it is dropped;
    // a box_id that is no number ends the list.
    QCOMPARE(s.boxes, (QList<TransmitterBox>{{0, 10, 0}, {0, 0, 0}, {0, 12, 11}}));
}

// The truncated file starts with a valid setting. Byte 0 would go from 5 to 1 if values were
// stored while reading, so the whole file has to be read before the configuration changes.
void TestTransmitterClone::transBadFileKeepsConfiguration() {
    const TransmitterSetting before = fixtureSetting();
    for (const QByteArray& bad : {QByteArray("<Geräte/>"), QByteArray("<Transmitter><Settings><Setting value=\"1\"/>"),
                                  QByteArray("plain text")}) {
        TransmitterSetting s = before;
        QVERIFY(!loadTrans(bad, s));
        QCOMPARE(s, before);
    }
}

// A device list has no place for EProm200, so the 7 comes back as 0. The entry with ID 99 shows
// that an import replaces the list instead of adding to it.
void TestTransmitterClone::rglExportImport() {
    TransmitterSetting s;
    s.boxes = {{7, 291, 4}, {0, 150002, 15}, {0, 150003, 11}};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(TransmitterDatei::SaveRGL(buffer, s));
    QCOMPARE(QString::fromUtf8(bytes), QString::fromUtf8(fixture("three.rgl")));

    TransmitterSetting back;
    back.boxes = {{0, 99, 1}};
    QVERIFY(loadRgl(bytes, back));
    QCOMPARE(back.boxes, (QList<TransmitterBox>{{0, 291, 4}, {0, 150002, 15}, {0, 150003, 11}}));
}

// Entries with ID 0 or an ID that is no number are left out without a gap. A space inside a number
// is accepted, so 15 0001 is 150001, and a type that is missing or past the table becomes 0.
void TestTransmitterClone::rglImportSkipsEmptyAndBadTypes() {
    const QByteArray file = R"(<?xml version="1.0" encoding="utf-8"?>
<Geräte>
  <Gerät-1><ID>0</ID></Gerät-1>
  <Gerät-2><ID>15 0001</ID><Typ>3</Typ></Gerät-2>
  <Gerät-3><ID>150002</ID><Typ>99</Typ></Gerät-3>
  <Gerät-4><ID>x</ID><Typ>2</Typ></Gerät-4>
  <Gerät-5><ID>150003</ID></Gerät-5>
</Geräte>
)";
    TransmitterSetting s;
    QVERIFY(loadRgl(file, s));
    QCOMPARE(s.boxes, (QList<TransmitterBox>{{0, 150001, 3}, {0, 150002, 0}, {0, 150003, 0}}));

    s.boxes = {{0, 5, 5}};
    QVERIFY(!loadRgl("<Transmitter/>", s));
    QVERIFY(!loadRgl("<Geräte><Gerät-1>", s));
    QCOMPARE(s.boxes, (QList<TransmitterBox>{{0, 5, 5}}));
}

QTEST_GUILESS_MAIN(TestTransmitterClone)
#include "tst_transmitterclone.moc"
