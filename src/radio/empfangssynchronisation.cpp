#include "radio/empfangssynchronisation.h"

namespace {

int byteAt(const QByteArray& bytes, qsizetype i) {
    return quint8(bytes.at(i));
}

bool istStartbyte(int b) {
    return b == TBefehl::kKommando || b == TBefehl::kAntwort;
}

qsizetype ersterStart(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (istStartbyte(byteAt(bytes, i)))
            return i;
    return -1;
}

// Fewer than five bytes that may still grow into a transmitter information.
bool kannModeminformationWerden(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return true;
    if (byteAt(bytes, 0) >= 170)
        return false;
    return bytes.size() < 4 || byteAt(bytes, 3) <= 25;
}

bool pruefsummeStimmt(const QByteArray& frame) {
    int summe = 0;
    for (qsizetype i = 1; i + 1 < frame.size(); ++i)
        summe += byteAt(frame, i);
    return (summe & 0xFF) == byteAt(frame, frame.size() - 1);
}

} // namespace

bool istModeminformation(const QByteArray& bytes) {
    return bytes.size() == 5 && byteAt(bytes, 0) < 170 && byteAt(bytes, 3) <= 25 && byteAt(bytes, 4) <= 10;
}

QList<Empfangseinheit> RohdatenSichten(QByteArray& empfangsBytes, bool& modemAnfrageOffen) {
    QList<Empfangseinheit> einheiten;
    qsizetype entfernt = 0; // bytes taken from the front so far
    const auto wegnehmen = [&](qsizetype n) {
        empfangsBytes.remove(0, n);
        entfernt += n;
    };
    for (;;) {
        if (modemAnfrageOffen) {
            if (empfangsBytes.size() == 5 && istModeminformation(empfangsBytes)) {
                einheiten.append({Empfangseinheit::Art::Modeminformation, empfangsBytes, entfernt});
                wegnehmen(5);
                modemAnfrageOffen = false;
                return einheiten;
            }
            if (empfangsBytes.size() < 5 && kannModeminformationWerden(empfangsBytes))
                return einheiten;
        }
        const qsizetype start = ersterStart(empfangsBytes);
        if (start < 0) {
            if (empfangsBytes.size() > kMaxWartendeBytes)
                wegnehmen(empfangsBytes.size() - kMaxWartendeBytes);
            return einheiten;
        }
        wegnehmen(start);
        if (empfangsBytes.size() < 3)
            return einheiten;
        const qsizetype laenge = byteAt(empfangsBytes, 2) + 4;
        if (empfangsBytes.size() < laenge)
            return einheiten;
        const QByteArray frame = empfangsBytes.left(laenge);
        if (pruefsummeStimmt(frame)) {
            einheiten.append({Empfangseinheit::Art::Befehl, frame, entfernt});
            wegnehmen(laenge);
        } else {
            einheiten.append({Empfangseinheit::Art::Fehlerhaft, frame, entfernt});
            wegnehmen(1);
        }
    }
}

QList<Empfangseinheit> RohdatenVerwerfen(QByteArray& empfangsBytes, bool& modemAnfrageOffen, int* verworfen) {
    const qsizetype vorher = empfangsBytes.size();
    QList<Empfangseinheit> einheiten = RohdatenSichten(empfangsBytes, modemAnfrageOffen);
    while (!empfangsBytes.isEmpty()) {
        // What is left is a partial information, bytes without a start byte, or a frame
        // that waits for bytes: the first two go whole, the frame by its start byte.
        const qsizetype start = ersterStart(empfangsBytes);
        if (start < 0) {
            empfangsBytes.clear();
            break;
        }
        empfangsBytes.remove(0, start + 1);
        const qsizetype versatz = vorher - empfangsBytes.size();
        for (Empfangseinheit e : RohdatenSichten(empfangsBytes, modemAnfrageOffen)) {
            e.position += versatz;
            einheiten.append(e);
        }
    }
    if (verworfen) {
        qsizetype genommen = 0;
        for (const Empfangseinheit& e : einheiten)
            if (e.art != Empfangseinheit::Art::Fehlerhaft)
                genommen += e.bytes.size();
        *verworfen = int(vorher - genommen);
    }
    return einheiten;
}

TBefehl BefehlAusBytes(const QByteArray& bytes) {
    TBefehl f;
    if (bytes.size() < 4)
        return f;
    f.FEinsprung = byteAt(bytes, 0);
    f.FCommandCode = byteAt(bytes, 1);
    f.FLaenge = byteAt(bytes, 2);
    for (int i = 0; i < f.FLaenge && 3 + i < bytes.size() - 1; ++i)
        f.FDaten.append(byteAt(bytes, 3 + i));
    f.FPruefsumme = byteAt(bytes, bytes.size() - 1);
    return f;
}

Steuerresponse ModeminformationAusBytes(const QByteArray& bytes) {
    Steuerresponse info;
    if (bytes.size() < 5)
        return info;
    info.high = byteAt(bytes, 0);
    info.low = byteAt(bytes, 1);
    info.cs = byteAt(bytes, 2);
    info.freq = byteAt(bytes, 3);
    info.power = byteAt(bytes, 4);
    return info;
}
