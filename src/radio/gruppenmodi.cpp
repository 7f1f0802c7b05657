/*
 * Builds the radio commands that act on a whole group and keeps the device list in step with them.
 * The commands carry the group as a character code, while the bookkeeping methods change state,
 * colours and flags of the matching devices and return the positions to redraw. Neither half calls
 * the other, so the caller has to do both. The remaining methods collect group names and table
 * rows for display, all through the same two walks over devices and show rows.
 */
#include "radio/gruppenmodi.h"

#include "app/showtable.h"

#include <algorithm>

namespace {

constexpr int kOptionSpalte = 5;
constexpr int kGruppeSpalte = 6;

// Only the first character of the group is sent, as its decimal code: "A" with rest "2" gives the
// data "65 2". An empty group or a character above 255 gives no command.
std::optional<TBefehl> gruppenBefehl(int code, int laenge, const QString& group, const QString& rest) {
    if (group.isEmpty() || group.at(0).unicode() > 255)
        return std::nullopt;
    QString daten = QString::number(group.at(0).unicode());
    if (!rest.isEmpty())
        daten += QLatin1Char(' ') + rest;
    return TBefehl::build(code, laenge, daten);
}

// Runs column by column, which is not the slot order. The callback gets the position instead of
// the record, so it can reach the device through its own const or mutable list.
template <typename F> void jedesGeraet(const Geraeteliste& liste, F f) {
    for (int a = 0; a < Geraeteliste::kSpalten; ++a)
        for (int b = 0; b < Geraeteliste::kZeilen; ++b)
            if (liste.geraet(a, b).Exists())
                f(a, b);
}

// Show rows 1 .. the row before the empty append row.
template <typename F> void jedeShowzeile(const ShowTable& tabelle, F f) {
    // Row 0 holds the captions, so a table of 5 rows visits rows 1 to 3 and one of 2 rows visits
    // none. Rows whose option cell is "3" are passed over.
    for (int r = 1; r < tabelle.rowCount() - 1; ++r)
        if (tabelle.cell(kOptionSpalte, r) != QLatin1String("3"))
            f(r);
}

// "ALL" is compared as a whole before the name is cut to its first character, so it is not
// mistaken for group "A". An empty group name matches no device, not even one without a group.
bool inGruppe(const TGeraet& g, const QString& gruppe) {
    return gruppe == QLatin1String("ALL") ||
           (!gruppe.isEmpty() && !g.ausgabe_Sicherheitsgruppe().isEmpty() && g.ausgabe_Sicherheitsgruppe() == gruppe.left(1));
}

} // namespace

std::optional<TBefehl> Gruppenmodi::ModeAendernMittelsGroup(const QString& group, int modus) {
    return gruppenBefehl(49, 2, group, QString::number(modus));
}

std::optional<TBefehl> Gruppenmodi::GruppeAktivieren(const QString& group) { return gruppenBefehl(39, 1, group, {}); }

std::optional<TBefehl> Gruppenmodi::GruppeDeaktivieren(const QString& group) { return gruppenBefehl(40, 1, group, {}); }

// The step number is the only data; statusTest merely selects the command code.
TBefehl Gruppenmodi::WakeupSchritt(int schritt, bool statusTest) {
    return *TBefehl::build(statusTest ? 38 : 36, 1, QString::number(schritt));
}

QStringList Gruppenmodi::SicherheitsgruppeFuellen(const Geraeteliste& liste) {
    // "ALL" is always present and first, even for an empty list. The groups follow in the order
    // they are found, unsorted.
    QStringList gruppen{QStringLiteral("ALL")};
    jedesGeraet(liste, [&](int a, int b) {
        const QString text = liste.geraet(a, b).ausgabe_Sicherheitsgruppe();
        if (!text.isEmpty() && !gruppen.contains(text))
            gruppen.append(text);
    });
    return gruppen;
}

QStringList Gruppenmodi::ZuendgruppeFuellen(const ShowTable& tabelle) {
    QStringList gruppen;
    jedeShowzeile(tabelle, [&](int r) {
        const QString& g = tabelle.cell(kGruppeSpalte, r);
        if (!g.isEmpty() && !gruppen.contains(g))
            gruppen.append(g);
    });
    // Sorted by character code, so capitals come before small letters. The entry "a" is not
    // offered even when rows carry it.
    gruppen.sort();
    gruppen.removeAll(QStringLiteral("a"));
    return gruppen;
}

// The same state codes as in ZusammenfassungErmitteln. State 0 (undetermined) and 5 both show "?".
QString Gruppenmodi::ZustandText(int zustand) {
    switch (zustand) {
    case 1:
        return QStringLiteral("Test");
    case 2:
        return QStringLiteral("Armed");
    case 3:
        return QStringLiteral("Sleep");
    case 6:
        return QStringLiteral("Deaktiviert");
    default:
        return QStringLiteral("?");
    }
}

QList<QStringList> Gruppenmodi::SicherheitsgruppenListe(const Geraeteliste& liste, const QString& gruppe) {
    // The pointers refer to records inside liste and are valid only because the list is not
    // changed while they are in use.
    QList<const TGeraet*> geraete;
    jedesGeraet(liste, [&](int a, int b) {
        if (inGruppe(liste.geraet(a, b), gruppe))
            geraete.append(&liste.geraet(a, b));
    });
    // Devices with the same number keep the order of the walk.
    std::stable_sort(geraete.begin(), geraete.end(),
                     [](const TGeraet* x, const TGeraet* y) { return x->FGeraete_Nummer < y->FGeraete_Nummer; });
    QList<QStringList> zeilen;
    for (const TGeraet* g : geraete) {
        const bool bekannt = g->FBox > 0;
        // A type outside the table of names falls back to entry 0, which keeps the index below
        // valid.
        const int typ = g->FTyp >= 0 && g->FTyp < int(GeraeteTypen.size()) ? g->FTyp : 0;
        // The running number is taken from the size before the append, so it starts at 1.
        zeilen.append({QString::number(zeilen.size() + 1), QString::number(g->FGeraete_Nummer),
                       bekannt ? QString::number(g->getBoxReal()) : QStringLiteral("???"),
                       bekannt ? QString::fromLatin1(GeraeteTypen[size_t(typ)]) : QStringLiteral("???"), g->FName,
                       g->FId, ZustandText(g->FZustand)});
    }
    return zeilen;
}

QList<QStringList> Gruppenmodi::ZuendgruppenListe(const ShowTable& tabelle, const QString& gruppe) {
    QList<QStringList> zeilen;
    jedeShowzeile(tabelle, [&](int r) {
        // The name must match in full here, unlike inGruppe, which looks at one character.
        if (tabelle.cell(kGruppeSpalte, r) == gruppe)
            zeilen.append({QString::number(zeilen.size() + 1), tabelle.cell(0, r), tabelle.cell(1, r),
                           tabelle.cell(2, r), tabelle.cell(8, r)});
    });
    return zeilen;
}

QList<TPosition> Gruppenmodi::SleepBuchfuehrung(Geraeteliste& liste, const QString& gruppe) {
    QList<TPosition> geaendert;
    jedesGeraet(liste, [&](int a, int b) {
        TGeraet& g = liste.geraet(a, b);
        // Inactive devices are left alone, even for "ALL".
        if (!g.FAktiv || !inGruppe(g, gruppe))
            return;
        // State 3 and colour code 7 (blue) mark the device as asleep right away, without waiting
        // for a report from it.
        g.FZustand = 3;
        g.setStatus(7, 0, 2);
        g.setSleep(true);
        geaendert.append({a, b});
    });
    return geaendert;
}

void Gruppenmodi::SleepFlagsLoeschen(Geraeteliste& liste) {
    // Clears the flag of inactive devices too. State and colours stay as they are.
    jedesGeraet(liste, [&](int a, int b) { liste.geraet(a, b).setSleep(false); });
}

QList<TPosition> Gruppenmodi::GeraeteAktivieren(Geraeteliste& liste, const QString& gruppe, bool aktivieren) {
    QList<TPosition> geaendert;
    jedesGeraet(liste, [&](int a, int b) {
        TGeraet& g = liste.geraet(a, b);
        // Devices with the sleep flag are skipped, so after SleepBuchfuehrung the flags have to be
        // cleared before this method reaches those devices again.
        if (!g.FAktiv || g.FSleep)
            return;
        if (gruppe != QLatin1String("ALL") && g.ausgabe_Sicherheitsgruppe() != gruppe)
            return;
        // An activated device starts as undetermined (0). A deactivated one gets state 6 and
        // colour code 9, the same pair that reading the file gives to a device stored as
        // deactivated.
        if (aktivieren) {
            g.FZustand = 0;
            g.setStatus(3, 3, 0);
        } else {
            g.FZustand = 6;
            g.setStatus(9, 0, 2);
        }
        g.setAktivTat(aktivieren);
        geaendert.append({a, b});
    });
    return geaendert;
}
