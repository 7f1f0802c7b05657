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
    return TBefehl::pruefsummeVon(QByteArrayView(frame).sliced(1, frame.size() - 2)) ==
           byteAt(frame, frame.size() - 1);
}

} // namespace

// A frame that stands whole and checks at the start of the bytes.
bool rahmenAmAnfang(const QByteArray& bytes) {
    if (bytes.size() < 4 || !istStartbyte(byteAt(bytes, 0)))
        return false;
    const qsizetype laenge = byteAt(bytes, 2) + 4;
    return bytes.size() >= laenge && pruefsummeStimmt(bytes.left(laenge));
}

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
        // A whole frame at the front is that frame (another sender's, heard before the
        // transmitter answered); the answer is still to come.
        if (modemAnfrageOffen && !(empfangsBytes.size() > 5 && rahmenAmAnfang(empfangsBytes))) {
            const QByteArray fuenf = empfangsBytes.left(5);
            if (istModeminformation(fuenf)) {
                einheiten.append({Empfangseinheit::Art::Modeminformation, fuenf, entfernt});
                wegnehmen(5);
                // Five bytes alone are the answer. Five with more behind them (the answers to
                // the first requests, read together with it) count for now, but the request
                // stays open: they may be junk before a frame, and the real answer then
                // still comes and replaces them.
                if (empfangsBytes.isEmpty())
                    modemAnfrageOffen = false;
                continue;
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
