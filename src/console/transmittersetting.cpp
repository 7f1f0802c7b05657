/*
 * Edits the box table and lays a TransmitterSetting out as byte blocks. Numbers go out least
 * significant byte first, and the settings and entry blocks end in a one-byte sum, which leaves
 * out the lead byte where there is one. boxesBlock and resChannelsBlock join single entries, and
 * boxRange picks which boxes go into the block.
 */
#include "console/transmittersetting.h"

void TransmitterSetting::SetBoxID(int index, qint32 id) {
    if (index < 0)
        return;
    // Growing first makes index valid for both branches below. Removing an entry moves the later
    // boxes down by one.
    while (boxes.size() <= index)
        boxes.append(TransmitterBox{});
    if (id >= 1)
        boxes[index].ID = id;
    else
        boxes.removeAt(index);
}

namespace TransmitterClone {

namespace {

// The value is shifted as unsigned, so negatives go out in two's complement; with 2 bytes the
// upper half is dropped: 0x12345 becomes 45 23.
void appendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

QByteArray withChecksum(QByteArray bytes, qsizetype from = 0) {
    bytes.append(char(checksum(bytes.mid(from))));
    return bytes;
}

} // namespace

// A type's position here is the number kept in DType and saved in device lists, so reordering
// would change the meaning of existing data.
const QStringList& typeCodes() {
    static const QStringList codes = {
        "DEV01", "DEV02", "DEV03", "DEV04", "DEV05", "DEV06", "DEV07", "DEV08", "DEV09",
        "DEV10", "DEV11", "TARVO", "DEV13", "DEV14", "DEV15", "BEV16", "DEV17", "DEV18",
        "DEV19", "DEV20", "DEV21", "DEV22", "DEV23", "DEV24", "DEV25"};
    return codes;
}

QString typeCode(int dtype) {
    return dtype >= 0 && dtype < typeCodes().size() ? typeCodes().at(dtype) : QStringLiteral("ERROR");
}

// With 120 boxes the ranges are {0, 99} and {99, 21}; with 50 the upper count is -49 before
// clamping and becomes 0.
Range boxRange(const TransmitterSetting& s, bool range100) {
    const int first = range100 ? kRangeSize : 0;
    const int count = int(s.boxes.size()) - first;
    return {first, qBound(0, count, kRangeSize)};
}

quint8 checksum(const QByteArray& bytes) {
    quint8 sum = 0;
    for (char c : bytes)
        sum = quint8(sum + quint8(c));
    return sum;
}

QByteArray startBlock() {
    return QByteArray("\x5F\x5F\x5F\x63", 4);
}

QByteArray byteSettingsBlock(const TransmitterSetting& s) {
    QByteArray out;
    for (quint8 b : s.byteSettings)
        out.append(char(b));
    return withChecksum(out);
}

QByteArray intSettingsBlock(const TransmitterSetting& s) {
    QByteArray out;
    appendLe(out, quint32(s.intSettings[0]), 2);
    appendLe(out, quint32(s.intSettings[1]), 2);
    appendLe(out, quint32(s.intSettings[2]), 2);
    appendLe(out, quint32(s.intSettings[3]), 4);
    return withChecksum(out);
}

// Example in hex for EProm200 0, ID 300 and DType 11: 62 00 2C 01 00 00 0C, then the sum 39.
QByteArray boxEntryBlock(const TransmitterBox& box) {
    QByteArray out(1, char(kBoxEntry));
    out.append(char(box.EProm200));
    appendLe(out, quint32(box.ID), 4);
    out.append(char(quint8(box.DType + 1)));
    return withChecksum(out, 1);
}

QByteArray boxesBlock(const TransmitterSetting& s, bool range100) {
    const Range r = boxRange(s, range100);
    QByteArray out;
    for (int i = r.first; i < r.first + r.count; ++i)
        out.append(boxEntryBlock(s.boxes[i]));
    out.append(char(kBoxListEnd));
    return out;
}

QByteArray resChannelBlock(const TransmitterResChannel& entry) {
    QByteArray out(1, char(kResChannel));
    out.append(char(entry.value1));
    out.append(char(entry.value2));
    out.append(char(entry.value3));
    appendLe(out, quint32(entry.value4), 4);
    appendLe(out, quint32(entry.value5), 4);
    return withChecksum(out, 1);
}

QByteArray resChannelsBlock(const TransmitterSetting& s) {
    QByteArray out;
    for (const auto& entry : s.resChannels)
        out.append(resChannelBlock(entry));
    return out;
}

} // namespace TransmitterClone
