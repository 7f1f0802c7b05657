/*
 * Collects received bytes, finds CRC-checked 7-byte frames among them and answers with the newest
 * one. Stapel feeds two stores: the text history that fnGetLastTimecode searches, and the
 * unfinished tail that it puts before the next batch. neu empties both, so that bytes from before
 * cannot complete a new frame.
 */
#include "radio/timecode.h"

quint8 CRC8(const QByteArray& bytes) {
    quint8 crc = 0;
    for (const char b : bytes) {
        crc ^= quint8(b);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint8((crc >> 1) ^ 0x8C) : quint8(crc >> 1);
    }
    return crc;
}

namespace {
// The length test comes first, since the later tests read b[i] and b[i + 6].
bool gueltigerRahmen(const QByteArray& b, qsizetype i) {
    return i + TimecodeEmpfang::kRahmen <= b.size() && quint8(b[i]) == TimecodeEmpfang::kStart &&
           CRC8(b.mid(i, TimecodeEmpfang::kRahmen - 1)) == quint8(b[i + TimecodeEmpfang::kRahmen - 1]);
}
} // namespace

void TimecodeEmpfang::neu() {
    m_info.clear();
    m_offen.clear();
    m_offenGedeckt.clear();
}

bool TimecodeEmpfang::Stapel(const QByteArray& bytes) {
    for (const char b : bytes) {
        m_info.append(QString::number(quint8(b)));
        if (m_info.size() > kGehalten)
            m_info.removeFirst();
    }

    const QByteArray fenster = m_offen + bytes;
    QList<bool> gedeckt = m_offenGedeckt;
    // Marks of the old tail stay in place, and the new bytes start as not covered.
    gedeckt.resize(fenster.size(), false);
    for (qsizetype i = 0; i + kRahmen <= fenster.size(); ++i)
        if (gueltigerRahmen(fenster, i))
            for (int k = 0; k < kRahmen; ++k)
                gedeckt[i + k] = true;

    // The earliest start byte whose frame is not yet whole waits for the next batch.
    qsizetype schnitt = fenster.size();
    // A start in the last six bytes cannot have a whole frame: of 10 bytes, index 3 still fits
    // 3..9, so the search begins at 4.
    for (qsizetype i = qMax<qsizetype>(0, fenster.size() - kRahmen + 1); i < fenster.size(); ++i)
        if (quint8(fenster[i]) == kStart) {
            schnitt = i;
            break;
        }

    bool lebt = true;
    for (qsizetype i = 0; i < fenster.size(); ++i)
        if (quint8(fenster[i]) == kLeerlauf && !gedeckt[i])
            lebt = false; // idle now, or (in the waiting tail) not decided yet
    m_offen = fenster.mid(schnitt);
    m_offenGedeckt = gedeckt.mid(schnitt);
    return lebt;
}

TBefehl TimecodeEmpfang::fnGetLastTimecode() const {
    TBefehl ergebnis;
    ergebnis.FEinsprung = kStart;
    ergebnis.FCommandCode = 0;
    ergebnis.FLaenge = 5;
    // Searches from the newest possible start backwards; with fewer than seven entries i starts
    // negative and the loop is skipped.
    for (qsizetype i = m_info.size() - kRahmen; i >= 0; --i) {
        if (m_info[i] != QLatin1String("85"))
            continue;
        QByteArray rahmen;
        for (int k = 0; k < kRahmen; ++k)
            rahmen.append(char(m_info[i + k].toInt()));
        if (CRC8(rahmen.left(kRahmen - 1)) != quint8(rahmen[kRahmen - 1]))
            continue;
        ergebnis.FDaten.clear();
        for (int k = 1; k <= 5; ++k)
            ergebnis.FDaten.append(quint8(rahmen[k]));
        ergebnis.FPruefsumme = quint8(rahmen[kRahmen - 1]);
        return ergebnis;
    }
    ergebnis.FDaten = {0, -1, -1, -1, 0};
    return ergebnis;
}
