#include "radio/unit_befehl.h"

#include <QStringList>
#include <climits>

std::optional<int> parseDecimal(QString text) {
    text.remove(QLatin1Char(' '));
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {
bool setZahl(int& feld, const QString& text, int min = INT_MIN, int max = INT_MAX) {
    const auto value = parseDecimal(text);
    if (!value || *value < min || *value > max)
        return false;
    feld = *value;
    return true;
}
} // namespace

bool TBefehl::setCommandCode(const QString& text) {
    return setZahl(FCommandCode, text);
}

bool TBefehl::setLaenge(const QString& text) {
    return setZahl(FLaenge, text, 0, 255);
}

bool TBefehl::setPruefsumme(const QString& text) {
    return setZahl(FPruefsumme, text);
}

namespace {
// Only the low byte of a data entry travels (a box number above 155, the high parts of counts),
// but a negative number is always a mistake: its low byte would reach the receiver as another,
// valid-looking value.
bool datenwertPasst(int value) { return value >= 0; }
} // namespace

bool TBefehl::setDaten(const QString& text) {
    const int n = FLaenge;
    if (n < 0)
        return false;
    QList<int> daten;
    daten.reserve(n);
    QString rest = text;
    if (n == 0) {
        if (!rest.trimmed().isEmpty())
            return false;
        FDaten = daten;
        return true;
    }
    // Each token runs up to and including the first blank from the second character on, so
    // one blank in front of a number (the name bytes bring one) is part of its token.
    for (int i = 0; i < n - 1; ++i) {
        const qsizetype blank = rest.indexOf(QLatin1Char(' '), 1);
        if (blank < 0)
            return false;
        const auto value = parseDecimal(rest.left(blank + 1));
        if (!value || !datenwertPasst(*value))
            return false;
        daten.append(*value);
        rest.remove(0, blank + 1);
    }
    // The last entry takes the rest, which must be a single number: surplus numbers would
    // otherwise run together into one wrong byte.
    const QString last = rest.trimmed();
    if (last.contains(QLatin1Char(' ')))
        return false;
    const auto value = parseDecimal(last);
    if (!value || !datenwertPasst(*value))
        return false;
    daten.append(*value);
    FDaten = daten;
    return true;
}

int TBefehl::getDaten(int i) const {
    return FDaten.value(i, 0);
}

QList<int> TBefehl::getBefehl() const {
    QList<int> befehl;
    befehl.reserve(qMax(FLaenge, 0) + 4);
    befehl << FEinsprung << FCommandCode << FLaenge;
    for (int i = 0; i < FLaenge; ++i)
        befehl << getDaten(i);
    befehl << FPruefsumme;
    return befehl;
}

int TBefehl::berechnePruefsumme() const {
    const QByteArray bytes = toBytes();
    return pruefsummeVon(QByteArrayView(bytes).sliced(1, bytes.size() - 2));
}

int TBefehl::pruefsummeVon(QByteArrayView codeBisDaten) {
    int summe = 0;
    for (const char b : codeBisDaten)
        summe += quint8(b);
    return summe & 0xFF;
}

bool TBefehl::checkPruefsumme() const {
    return berechnePruefsumme() == FPruefsumme;
}

QString TBefehl::toString() const {
    QStringList zahlen;
    for (int v : getBefehl())
        zahlen << QString::number(v);
    return zahlen.join(QLatin1Char(' '));
}

QByteArray TBefehl::toBytes() const {
    QByteArray bytes;
    for (int v : getBefehl())
        bytes.append(char(v & 0xFF));
    return bytes;
}

std::optional<TBefehl> TBefehl::build(int code, int laenge, const QString& daten) {
    if (laenge < 0 || laenge > 255)
        return std::nullopt;
    TBefehl befehl;
    befehl.FEinsprung = kKommando;
    befehl.FCommandCode = code;
    befehl.FLaenge = laenge;
    if (!befehl.setDaten(daten))
        return std::nullopt;
    befehl.FPruefsumme = befehl.berechnePruefsumme();
    return befehl;
}
