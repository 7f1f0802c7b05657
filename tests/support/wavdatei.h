/*
 * Writes a WAV file front to back, computing the data size first because the header carries it
 * ahead of the samples.
 */
#pragma once
#include <QDataStream>
#include <QFile>
#include <QString>

// A 16-bit mono PCM track of `ms` milliseconds at 8000 Hz, every sample `wert` (0: silence).
inline bool wavSchreiben(const QString& path, int ms, char wert = 0) {
    const quint32 rate = 8000;
    const quint32 daten = rate * 2 * static_cast<quint32>(ms) / 1000;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The 36 bytes are "WAVE" (4), the format chunk (8 + 16) and the data chunk's header (8).
    out << quint32(36 + daten);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << daten;
    // Fills bytes, not samples: wert 1 makes each 16-bit sample 0x0101, or 257.
    const QByteArray samples(static_cast<int>(daten), wert);
    out.writeRawData(samples.constData(), samples.size());
    return out.status() == QDataStream::Ok;
}
