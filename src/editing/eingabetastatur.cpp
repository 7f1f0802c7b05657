/*
 * Applies key captions to the typed text under the length limit and the permitted kinds of keys,
 * and tests the finished text against the maximum.
 */
#include "editing/eingabetastatur.h"

void EingabeTastatur::fnZahlHinzufuegen(const QString& caption) {
    // The permission covers the back key too: with digits barred, the pad's "<-" does nothing.
    if (ZahlenErlaubt)
        hinzufuegen(caption, false);
}

void EingabeTastatur::fnBuchstabeHinzufuegen(const QString& caption) {
    if (BuchstabenErlaubt)
        hinzufuegen(caption, true);
}

void EingabeTastatur::hinzufuegen(const QString& caption, bool leertaste) {
    // Tested before the length, so deleting still works when the text is full.
    if (caption == kZurueck)
        text.chop(1);
    else if (leertaste && caption.isEmpty())
        text += QLatin1Char(' ');
    else if (text.size() < eingabeLaenge)
        text += caption;
    else if (eingabeLaenge == 1)
        text = caption;
}

bool EingabeTastatur::ueberMaximum() const {
    bool ok = false;
    const int zahl = text.toInt(&ok);
    if (ok)
        return zahl > maximalerWert;
    // Digits that do not fit a number are larger than any maximum.
    QStringView ziffern(text);
    // "+99999999999" counts as too large, while a minus sign fails the digit test below.
    if (ziffern.startsWith(QLatin1Char('+')))
        ziffern = ziffern.mid(1);
    if (ziffern.isEmpty())
        return false;
    for (QChar c : ziffern)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
