/*
 * Collects receiver identities as consecutively numbered entries and copies them into the device
 * list, either behind the existing devices or in place of them. Both ways build fresh records
 * through platzieren and leave the collected entries unchanged. Numbers run without gaps from 1,
 * because entries are only added at the end or cleared together.
 */
#include "radio/renumbering.h"

#include "radio/geraeteliste.h"

#include <algorithm>

namespace {

// The slot's record becomes the entry under number n.
void platzieren(Geraeteliste& liste, const TPosition& platz, const TGeraet& eintrag, int n) {
    // The name is built from n, not copied, since the slot found may differ from the entry's own
    // number. Moving the record in destroys the one the slot held before.
    auto g = std::make_unique<TGeraet>(eintrag.FId);
    g->FGeraete_Nummer = n;
    g->FName = QStringLiteral("Gerät-") + QString::number(n);
    g->FAktiv = eintrag.FAktiv;
    g->FSleep = eintrag.FSleep;
    g->FAktivTat = eintrag.FAktivTat;
    g->FOhmAktuell = eintrag.FOhmAktuell;
    g->FTyp = 99;
    g->setStatus(3, 0, 2);
    liste.devices[platz.i][platz.j] = std::move(g);
}

} // namespace

bool RenumberListe::aufnehmen(const QString& id) {
    if (std::ranges::any_of(m_eintraege, [&](const TGeraet& g) { return g.FId == id; }))
        return false;
    TGeraet g(id);
    g.FGeraete_Nummer = int(m_eintraege.size()) + 1;
    g.FName = QStringLiteral("Gerät-") + QString::number(g.FGeraete_Nummer);
    g.FAktiv = true;
    g.FSleep = false;
    g.FAktivTat = true;
    g.FTyp = 99;
    g.FOhmAktuell = false;
    g.setStatus(3, 0, 2);
    m_eintraege.push_back(std::move(g));
    return true;
}

int RenumberListe::bekannte(const Geraeteliste& liste) const {
    return int(std::ranges::count_if(m_eintraege, [&](const TGeraet& g) { return liste.IdVorhanden(g.FId); }));
}

QStringList RenumberListe::anhaengen(Geraeteliste& liste) const {
    // With highest number 10 and entries A, B, C of which B is known, A aims at 11, B lowers m to
    // 9, and C aims at 3 + 9 = 12, so B leaves no gap.
    const TGeraet* letzter = liste.hoechstesGeraet();
    int m = letzter ? letzter->FGeraete_Nummer : 0;
    QStringList ohnePlatz;
    for (const TGeraet& eintrag : m_eintraege) {
        if (liste.IdVorhanden(eintrag.FId)) {
            --m;
            continue;
        }
        const int n = eintrag.FGeraete_Nummer + m;
        // The range is checked before the search, so a number beyond the last slot counts as no
        // slot found. The search may end further on than n, which is why the final number is taken
        // from the slot.
        const std::optional<TPosition> platz =
            n >= 1 && n <= Geraeteliste::kPlaetze ? liste.freierPlatzAb(n) : std::nullopt;
        if (!platz) {
            ohnePlatz.append(eintrag.FId);
            continue;
        }
        platzieren(liste, *platz, eintrag, Geraeteliste::Nummer(platz->i, platz->j));
    }
    return ohnePlatz;
}

void RenumberListe::ersetzen(Geraeteliste& liste) const {
    liste.GeraetelisteLeeren();
    // Entry k needs slot k, so one numbered above kPlaetze is left out.
    for (const TGeraet& eintrag : m_eintraege)
        if (eintrag.FGeraete_Nummer <= Geraeteliste::kPlaetze)
            platzieren(liste, Geraeteliste::Geraet_Platz_durch_TarvoId(eintrag.FGeraete_Nummer), eintrag,
                       eintrag.FGeraete_Nummer);
}

QStringList RenumberListe::vorschauZeile(int nummer, const TGeraet& g, const QString& aktiviert,
                                         const QString& deaktiviert) {
    // Box 0 is shown as 0 directly, without asking getBoxReal().
    return {QString::number(nummer),
            g.FId,
            g.FName,
            g.ausgabe_Typ(),
            QString::number(g.FBox == 0 ? 0 : g.getBoxReal()),
            g.FAktiv ? aktiviert : deaktiviert};
}
