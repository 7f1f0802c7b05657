#pragma once
#include "radio/unit_befehl.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The external timecode module sends 7-byte frames: 85, d0, d1, d2, d3, d4, CRC-8 over the
// first six. d1..d3 are the time in hundredths of a second; 254 outside a frame means the
// module has no running time.

// CRC-8/MAXIM (Dallas 1-Wire): reflected polynomial 0x8C, initial 0, no final XOR.
quint8 CRC8(const QByteArray& bytes);

class TimecodeEmpfang {
public:
    static constexpr int kGehalten = 40; // bytes kept for the query
    static constexpr int kRahmen = 7;
    static constexpr int kStart = 85;
    static constexpr int kLeerlauf = 254;

    // A fresh, empty history (each opening of the port).
    void neu();
    // Takes one batch of received bytes into the history. True when the batch shows a running
    // time: no idle byte outside the CRC-valid frames. A frame cut at the end of the batch is
    // judged with the next batch; while it holds a 254 the batch is not live yet.
    bool Stapel(const QByteArray& bytes);

    // The decimal texts of the last 40 bytes, oldest first.
    const QStringList& TimeCodeInfo() const { return m_info; }

    // The newest CRC-valid frame in the history as 85, 0, 5, d0..d4, CRC; with none, the
    // data 0 -1 -1 -1 0, which gives the console a negative (no) time.
    TBefehl fnGetLastTimecode() const;

private:
    QStringList m_info;
    // Bytes from the start of an incomplete frame at the end of the last batch, with whether
    // each already lies inside a valid frame.
    QByteArray m_offen;
    QList<bool> m_offenGedeckt;
};
