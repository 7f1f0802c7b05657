#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// A transmitter's whole configuration as the clone window holds it, and the blocks it
// travels in at 1200 baud. Widget-free.
struct TransmitterBox {
    quint8 EProm200 = 0;
    qint32 ID = 0;     // the receiver's radio identity; below 1 means no receiver
    quint8 DType = 0;  // index into the clone window's type table; on the wire DType + 1
    bool operator==(const TransmitterBox&) const = default;
};

struct TransmitterResChannel {
    quint8 value1 = 0, value2 = 0, value3 = 0;
    qint32 value4 = 0, value5 = 0;
    bool operator==(const TransmitterResChannel&) const = default;
};

struct TransmitterSetting {
    std::array<quint8, 17> byteSettings{};
    std::array<qint32, 4> intSettings{};
    QList<TransmitterBox> boxes;
    std::array<TransmitterResChannel, 10> resChannels{};
    int Indexer = 0;

    // Grows the list to index + 1 entries; an ID of at least 1 is stored, a lower one
    // removes entry index.
    void SetBoxID(int index, qint32 id);
    bool operator==(const TransmitterSetting&) const = default;
};

namespace TransmitterClone {

inline constexpr int kBaud = 1200;
inline constexpr quint8 kAccepted = 0x96;
inline constexpr quint8 kRepeat = 0x9B;
inline constexpr quint8 kBoxEntry = 0x62;
inline constexpr quint8 kBoxListEnd = 0x5F;
inline constexpr quint8 kResChannel = 0x63;
inline constexpr int kRangeSize = 99;

// The 25 type codes, index 0 to 24.
const QStringList& typeCodes();
// The code of a type index; "ERROR" outside the table.
QString typeCode(int dtype);

// The box entries one range holds: "001 - 099" from index 0, "100 - 198" from index 99,
// at most 99 entries. first is the first index, count the number of entries.
struct Range {
    int first = 0;
    int count = 0;
};
Range boxRange(const TransmitterSetting& s, bool range100);

quint8 checksum(const QByteArray& bytes);
QByteArray startBlock();
QByteArray byteSettingsBlock(const TransmitterSetting& s);
QByteArray intSettingsBlock(const TransmitterSetting& s);
QByteArray boxEntryBlock(const TransmitterBox& box);
// The entries of the range and the end byte.
QByteArray boxesBlock(const TransmitterSetting& s, bool range100);
QByteArray resChannelBlock(const TransmitterResChannel& entry);
QByteArray resChannelsBlock(const TransmitterSetting& s);

} // namespace TransmitterClone
