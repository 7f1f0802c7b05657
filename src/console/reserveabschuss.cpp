/*
 * Decides whether a reserve entry may fire, builds the two frames that fire it and records the
 * shot. The entry's EFunktion selects both the permission rule and the frame codes, so
 * SendenErlaubt and Befehle must cover the same functions. A click passes through Ausloesen first,
 * whose memory of the last entry is held by the caller.
 */
#include "console/reserveabschuss.h"

#include "editing/reservekanal.h"

namespace ReserveAbschuss {

// The start is split high byte first, the duration in hundredths low byte first. In the minutes
// form 70000 to 75000 ms gives "1 17 112 244 1 0"; the hours form sends the start in hundredths
// too, 7000, as "0 27 88".
QString SequenzDatenAufbereiten(int startMs, int endMs, bool stundenForm) {
    const int d = (endMs - startMs) / 10;
    const int t = stundenForm ? startMs / 10 : startMs;
    return QStringLiteral("%1 %2 %3 %4 %5 0")
        .arg(t / 65536)
        .arg((t / 256) % 256)
        .arg(t % 256)
        .arg(d % 256)
        .arg(d / 256);
}

std::optional<int> GruppenByte(const QString& gruppe) {
    if (gruppe.isEmpty() || gruppe == QStringLiteral("-"))
        return std::nullopt;
    // Both words are tested before the first-letter rule, which would otherwise turn them into
    // groups "A" and "a".
    if (gruppe == QStringLiteral("ALL"))
        return 91;
    if (gruppe == QStringLiteral("all"))
        return 123;
    return gruppe.at(0).unicode() & 0xFF;
}

std::optional<Rahmen> Befehle(const TReservekanal& eintrag, bool stundenForm, int seqStartMs, int seqEndMs) {
    auto paar = [](int code1, int code2, int laenge, const QString& daten) -> std::optional<Rahmen> {
        auto a = TBefehl::build(code1, laenge, daten);
        auto b = TBefehl::build(code2, laenge, daten);
        if (!a || !b)
            return std::nullopt;
        return Rahmen{*a, *b};
    };
    switch (eintrag.EFunktion) {
    case 1: {
        // The box number wraps at a byte: box 5 is sent as 105, box 200 as 44.
        const int box = (eintrag.EBox + 100) & 0xFF;
        const int kanal = eintrag.EKanal + 102;
        auto a = TBefehl::build(10, 3, QStringLiteral("14 %1 %2").arg(box).arg(kanal));
        auto b = TBefehl::build(10, 3, QStringLiteral("15 %1 %2").arg(box).arg(kanal));
        if (!a || !b)
            return std::nullopt;
        return Rahmen{*a, *b};
    }
    case 2: {
        const QString daten = SequenzDatenAufbereiten(seqStartMs, seqEndMs, stundenForm);
        return stundenForm ? paar(74, 75, 6, daten) : paar(11, 12, 6, daten);
    }
    case 3:
    case 4: {
        const auto gruppe = GruppenByte(eintrag.EDeactGruppe);
        if (!gruppe)
            return std::nullopt;
        const int code = eintrag.EFunktion == 3 ? 39 : 40;
        // Both frames of the pair are identical here, unlike in the other functions.
        return paar(code, code, 1, QString::number(*gruppe));
    }
    default:
        return std::nullopt;
    }
}

bool SendenErlaubt(const TReservekanal& eintrag, const Lage& lage) {
    switch (eintrag.EFunktion) {
    case 1:
        return lage.scharf;
    case 2:
        return lage.darfBefehlSenden;
    case 3:
    case 4:
        // Requires a usable group as well, because Befehle would build nothing without one.
        return (lage.scharf || (lage.gruppenSeite && lage.gruppenScharf)) && GruppenByte(eintrag.EDeactGruppe);
    default:
        return false;
    }
}

// With double click on, the first left click on entry 4 just stores 4 and the second fires.
// Storing -1 afterwards makes the next shot need two clicks again.
bool Ausloesen(int index, int& letzterReservekanal, bool isDoppelklickEin, bool linkeTaste) {
    if ((index != letzterReservekanal && isDoppelklickEin) || !linkeTaste) {
        letzterReservekanal = index;
        return false;
    }
    letzterReservekanal = -1;
    return true;
}

int ShortcutEintrag(const std::vector<std::unique_ptr<TReservekanal>>& eintraege, const QString& zeichen) {
    // Without this test an empty or "-" key could match an entry that has no shortcut.
    if (zeichen.isEmpty() || zeichen == QStringLiteral("-"))
        return -1;
    for (size_t i = 0; i < eintraege.size(); ++i)
        if (eintraege[i] && eintraege[i]->EShortcut == zeichen)
            return int(i);
    return -1;
}

void Abgefeuert(std::vector<std::unique_ptr<TReservekanal>>& eintraege, int index, bool gruppenSeite) {
    if (index < 0 || index >= int(eintraege.size()) || !eintraege[size_t(index)])
        return;
    TReservekanal& e = *eintraege[size_t(index)];
    ++e.EAnzAbschuss;
    e.EAbgeschossen = true;
    e.EGeaendert = true;
    if (!gruppenSeite)
        return;
    // Entries pair up as 0/1, 2/3 and so on; firing one clears the fired mark of the other.
    const int partner = index % 2 ? index - 1 : index + 1;
    if (partner >= 0 && partner < int(eintraege.size()) && eintraege[size_t(partner)]) {
        eintraege[size_t(partner)]->EAbgeschossen = false;
        eintraege[size_t(partner)]->EGeaendert = true;
    }
}

} // namespace ReserveAbschuss
