/*
 * Enciphers or deciphers data in 8-byte blocks, either in a stream that Crypt rewrites in place or
 * in a byte array through process. Both ways meet in processBuffer, which FEncrypt steers, so it
 * must be set before the call. FIsStream records who owns FStream: false means this object deletes
 * it.
 */
#include "console/frxtea.h"

#include <QFile>
#include <QtEndian>

namespace {
constexpr quint32 kDelta = 0x9E3779B9u;
constexpr int kBlock = 8;
} // namespace

TfrXTEA::TfrXTEA(const TUInt4& key) : FKey(key) {}

TfrXTEA::~TfrXTEA() {
    if (!FIsStream)
        delete FStream;
}

bool TfrXTEA::LoadFromFile(const QString& path) {
    // An owned earlier file is deleted, which also closes it; on first use the pointer is null and
    // delete does nothing.
    if (!FIsStream)
        delete FStream;
    auto* file = new QFile(path);
    FStream = file;
    FIsStream = false;
    // A missing file is an error and is not created.
    return file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

void TfrXTEA::LoadFromStream(QIODevice* stream) {
    if (!FIsStream)
        delete FStream;
    // The caller must keep the stream alive for as long as Crypt may use it.
    FStream = stream;
    FIsStream = true;
}

// Relies on unsigned 32-bit wraparound. The sum grows between the two halves, so each half picks
// its key word from a different sum.
void TfrXTEA::EncipherBlock(quint32 v[2]) const {
    quint32 v0 = v[0], v1 = v[1], sum = 0;
    for (quint32 i = 0; i < FRounds; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + FKey[sum & 3]);
        sum += kDelta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + FKey[(sum >> 11) & 3]);
    }
    v[0] = v0;
    v[1] = v1;
}

void TfrXTEA::DecipherBlock(quint32 v[2]) const {
    // Undoes the rounds backwards, starting from the sum that enciphering ends with: 32 times the
    // delta, cut to 32 bits, is 0xC6EF3720.
    quint32 v0 = v[0], v1 = v[1], sum = kDelta * FRounds;
    for (quint32 i = 0; i < FRounds; ++i) {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + FKey[(sum >> 11) & 3]);
        sum -= kDelta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + FKey[sum & 3]);
    }
    v[0] = v0;
    v[1] = v1;
}

void TfrXTEA::processBuffer(QByteArray& data) const {
    // Thirteen bytes become sixteen; deciphering later returns the filling too, as no length is
    // stored.
    if (data.size() % kBlock)
        data.append(QByteArray(kBlock - data.size() % kBlock, '\0'));
    for (qsizetype at = 0; at < data.size(); at += kBlock) {
        uchar* block = reinterpret_cast<uchar*>(data.data() + at);
        quint32 v[2] = {qFromLittleEndian<quint32>(block), qFromLittleEndian<quint32>(block + 4)};
        if (FEncrypt)
            EncipherBlock(v);
        else
            DecipherBlock(v);
        qToLittleEndian(v[0], block);
        qToLittleEndian(v[1], block + 4);
    }
}

bool TfrXTEA::Crypt(bool encrypt) {
    FEncrypt = encrypt;
    if (!FStream || !FStream->isOpen() || !FStream->isWritable() || !FStream->seek(0))
        return false;
    QByteArray data = FStream->readAll();
    if (data.isEmpty())
        return true;
    processBuffer(data);
    // The data is never shorter than what was read, so writing from the start leaves no old bytes
    // at the end.
    return FStream->seek(0) && FStream->write(data) == data.size();
}

QByteArray TfrXTEA::process(const QByteArray& data, const TUInt4& key, bool encrypt) {
    TfrXTEA cipher(key);
    cipher.FEncrypt = encrypt;
    QByteArray out = data;
    cipher.processBuffer(out);
    return out;
}

std::optional<TfrXTEA::TUInt4> TfrXTEA::keyFromHex(const QString& hex) {
    const QString text = hex.trimmed();
    if (text.size() != 32)
        return std::nullopt;
    for (QChar c : text)
        if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
            return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    TUInt4 key;
    // Eight digits make one word, lowest byte first: "01000000" is 1.
    for (int i = 0; i < 4; ++i)
        key[size_t(i)] = qFromLittleEndian<quint32>(bytes.constData() + 4 * i);
    return key;
}
