#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

class QIODevice;

// The firmware file cipher: XTEA (64-bit blocks, 128-bit key, 32 cycles, delta 0x9E3779B9)
// over 8-byte blocks in electronic-codebook form, each block two little-endian words. A
// short last block is filled with zero bytes and written back whole.
class TfrXTEA {
public:
    using TUInt4 = std::array<quint32, 4>;

    explicit TfrXTEA(const TUInt4& key);
    ~TfrXTEA();
    TfrXTEA(const TfrXTEA&) = delete;
    TfrXTEA& operator=(const TfrXTEA&) = delete;

    // Opens the file for reading and writing as the object's own stream.
    bool LoadFromFile(const QString& path);
    // Uses the caller's stream, open for reading and writing, without owning it.
    void LoadFromStream(QIODevice* stream);
    // Processes the whole stream in place; false when it cannot be read or written.
    bool Crypt(bool encrypt);

    void EncipherBlock(quint32 v[2]) const;
    void DecipherBlock(quint32 v[2]) const;

    // The same pass over bytes held in memory.
    static QByteArray process(const QByteArray& data, const TUInt4& key, bool encrypt);
    // The key as stored in the settings: 32 hex digits, 16 bytes read as four
    // little-endian words. Anything else is no key.
    static std::optional<TUInt4> keyFromHex(const QString& hex);

private:
    void processBuffer(QByteArray& data) const;

    bool FEncrypt = true;
    bool FIsStream = false;
    TUInt4 FKey;
    quint32 FRounds = 32;
    QIODevice* FStream = nullptr;
};
