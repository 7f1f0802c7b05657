#pragma once
#include "radio/unit_befehl.h"
#include "radio/unit_geraet.h"

#include <QByteArray>
#include <QList>

// What the frame synchronisation takes from the received bytes.
struct Empfangseinheit {
    enum class Art {
        Befehl,           // a whole frame (start, code, length, data, checksum) whose checksum holds
        Modeminformation, // the transmitter's five-byte information
        Fehlerhaft,       // a frame whose checksum fails; only its start byte is taken away
    };
    Art art = Art::Befehl;
    QByteArray bytes;
    // Where the unit's first byte stood in the bytes handed to the synchronisation.
    qsizetype position = 0;
};

// Bytes that wait without a start byte are kept only this far back.
inline constexpr int kMaxWartendeBytes = 512;

// Frame synchronisation over the received bytes that wait in `empfangsBytes` (oldest first):
// takes every complete unit from the front and leaves what must wait for more bytes.
// - While a transmitter information is expected (`modemAnfrageOffen`), five waiting bytes
//   are the information when they pass its test (first below 170, fourth at most 25, fifth
//   at most 10), unless a whole frame stands there (bytes that belong to a frame stay a
//   frame). Five alone (all that wait, or all that wait behind the frames taken) answer the
//   request. Five with more bytes behind them count for now and the request stays open, so
//   that the real answer, when they were junk before a frame, still replaces them. Fewer
//   than five that may still become the information wait. Bytes that fail the test are
//   searched as frames and the request stays open.
// - Otherwise bytes before the first start byte (85 or 170) are dropped, a frame waits until
//   its length is there, and a frame whose checksum fails is reported and given up at its
//   start byte alone, so the search goes on at the byte after it and no frame behind a stray
//   start byte is lost.
// - Bytes without any start byte wait, the last kMaxWartendeBytes of them.
QList<Empfangseinheit> RohdatenSichten(QByteArray& empfangsBytes, bool& modemAnfrageOffen);

// After silence on the line: gives up whatever waits for bytes that will not come (an
// incomplete frame, a partial information, bytes without a start byte), one start byte at a
// time, so that complete frames behind a false start byte are still taken. Leaves
// `empfangsBytes` empty; `verworfen` gets the number of bytes given up.
QList<Empfangseinheit> RohdatenVerwerfen(QByteArray& empfangsBytes, bool& modemAnfrageOffen,
                                         int* verworfen = nullptr);

// Whether five bytes pass the test of a transmitter information.
bool istModeminformation(const QByteArray& bytes);

// The frame of a unit's bytes (start, code, length, data, checksum).
TBefehl BefehlAusBytes(const QByteArray& bytes);

// The transmitter information of five bytes: high, low, security key, frequency, power - 1.
Steuerresponse ModeminformationAusBytes(const QByteArray& bytes);
