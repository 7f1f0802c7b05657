/*
 * Packs a receiver's type, box, state and group into the bytes of the status record, and turns
 * queued text into host lines. Each computed value passes through alsByte, so negative or large
 * sums still fit one byte. StatusBacklog then hands its lines over one at a time through
 * HostZeile.
 */
#include "radio/statusmeldung.h"

#include "platform/ansitext.h"
#include "radio/unit_geraet.h"

namespace {
// C++ keeps the sign in %, so the second step lifts negatives: -65 gives -65 + 256 = 191.
int alsByte(int wert) { return ((wert % 256) + 256) % 256; }
} // namespace

int TypPruefzeichen(const TGeraet& geraet) {
    const QString typ = geraet.ausgabe_Typ().left(5);
    int summe = 0;
    for (const QChar c : typ)
        summe += c.unicode();
    return alsByte(summe);
}

int ZustandGruppeZeichen(const TGeraet& geraet) {
    // State 6 with group "B" (66) gives 5 * 32 + 1 = 161.
    int m = 0;
    if (geraet.FZustand >= 1 && geraet.FZustand <= 4)
        m = geraet.FZustand;
    else if (geraet.FZustand == 6)
        m = 5;
    // The group as its radio byte ("A" = 65); 0 when the device reported none.
    return alsByte(m * 32 + (geraet.FSicherheitsgruppe - 65));
}

QByteArray GeraetStatusZeichen(const TGeraet& geraet) {
    QByteArray zeichen;
    switch (geraet.FTyp) {
    case 0:
    case 1:
    case 2:
        zeichen.append(char(TypPruefzeichen(geraet)));
        zeichen.append(char(alsByte(geraet.FBox - 148)));
        zeichen.append(char(ZustandGruppeZeichen(geraet)));
        break;
    case 13:
        zeichen.append(char(TypPruefzeichen(geraet)));
        break;
    default:
        break;
    }
    return zeichen;
}

QByteArray HostZeile(const QString& text) {
    QByteArray zeile;
    zeile.reserve(text.size() + 2);
    for (const QChar c : text)
        zeile.append(c.unicode() < 128 ? char(c.unicode()) : '?');
    zeile.append("\r\n");
    return zeile;
}

void StatusBacklog::BacklogSenden(bool verbunden, const std::function<void(const QByteArray&)>& schreiben) {
    // Each line leaves the list before it is written, so the loop also ends when nothing can be
    // sent.
    while (!m_zeilen.isEmpty()) {
        const QString zeile = m_zeilen.takeFirst();
        if (verbunden && schreiben)
            schreiben(HostZeile(zeile));
    }
}
