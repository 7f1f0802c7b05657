/*
 * Turns device records and show data into what the device and channel grids display: cell texts,
 * cell colours, sort order, counts and labels. UebersichtFuellen asks UebersichtZeile for each
 * device's first line, and that call also sets the device's state colours, from which
 * GeraeteZellenFarbe later picks the paint. The letters in a number cell are a second input to the
 * colours, so refreshing the numbers keeps everything after the colon. The channel functions work
 * on plain texts and callbacks, and the checksum test shares the boxPruefsummen table with the
 * radio programming.
 */
#include "radio/geraeteuebersicht.h"

#include "app/showtable.h"
#include "app/showtabledocument.h"
#include "console/funkprogrammierung.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

bool aktuell(const TGeraet& g) { return g.FAktuell != 0; }

// Without a translation function the text is empty; calling an empty std::function would throw.
QString text(const UebersichtUmfeld& u, const char* key) {
    return u.sprachtext ? u.sprachtext(QString::fromLatin1(key)) : QString();
}

// Three blanks before 0 to 9, one before 10 to 99; above 100 nothing.
QString prozentText(int p) {
    if (p > 100)
        return {};
    const QString abstand = p < 10 ? QStringLiteral("   ") : p < 100 ? QStringLiteral(" ") : QString();
    return abstand + QString::number(p) + u'%';
}

// Red below 41 (51 for the range), yellow up to 70, green up to 100.
void prozentStatus(TGeraet& g, int p, int rotBis) {
    // With rotBis 40, a value of 40 is red, 41 and 70 are yellow and 71 is green. Above 100 no
    // branch applies and the device keeps its former colours, matching the empty text of
    // prozentText.
    if (p <= rotBis)
        g.setStatus(5, 4, 2);
    else if (p <= 70)
        g.setStatus(6, 4, 2);
    else if (p <= 100)
        g.setStatus(4, 0, 2);
}

// Guards the index into boxPruefsummen and the lookups by box, so it has to be tested before
// either is used.
bool boxImBereich(int box) { return box >= 0 && box <= 255; }

} // namespace

// Not a pure text function: it writes the state colours into g, so asking for a line also changes
// how the device is painted. Branches that return without setStatus leave the colours of an
// earlier call in place.
QString UebersichtZeile(Uebersicht u, TGeraet& g, const UebersichtUmfeld& umfeld) {
    if (g.FTyp == 0)
        return u == Uebersicht::Ueberblick ? QStringLiteral(" - ") : QStringLiteral(" -");
    const QString unbekannt = QStringLiteral("???");
    switch (u) {
    case Uebersicht::Ueberblick:
        g.setStatus(aktuell(g) ? 4 : 3, 0, 2);
        return g.FId;
    case Uebersicht::Name:
        return g.FName;
    case Uebersicht::Batterie:
        if (!aktuell(g))
            return unbekannt;
        prozentStatus(g, g.FBatterie, 40);
        return prozentText(g.FBatterie);
    case Uebersicht::Reichweite:
        if (!aktuell(g))
            return unbekannt;
        prozentStatus(g, g.FReichweiteProzent, 50);
        return prozentText(g.FReichweiteProzent);
    case Uebersicht::Prog_Error: {
        if (!aktuell(g))
            return unbekannt;
        const QString anzahl = g.ausgabe_Anzahl_Errorcodes();
        if (anzahl == QLatin1String("0")) {
            g.setStatus(4, 0, 2);
            return text(umfeld, "keine_Fehler");
        }
        g.setStatus(5, 4, 2);
        return anzahl + u' ' + text(umfeld, "vorhanden_Fehler");
    }
    case Uebersicht::Status:
        if (!aktuell(g))
            return unbekannt;
        // Bit 5 is tested before bit 1, so a value with both set (32 + 2 = 34) reads as "Sleep".
        // With neither set the device counts as "Test".
        if (g.FKurzcodes & (1 << 5)) {
            g.setStatus(7, 0, 2);
            return QStringLiteral("Sleep");
        }
        if (g.FKurzcodes & (1 << 1)) {
            // statusTest swaps the two colour codes: while it is set, "Armed" gets 5 (red) and
            // "Test" gets 4; otherwise it is the other way round.
            umfeld.statusTest ? g.setStatus(5, 4, 2) : g.setStatus(4, 0, 2);
            return QStringLiteral("Armed");
        }
        umfeld.statusTest ? g.setStatus(4, 0, 2) : g.setStatus(5, 4, 2);
        return QStringLiteral("Test");
    case Uebersicht::Sicherheitsgruppe:
        if (!aktuell(g)) {
            g.setStatus(3, 0, 2);
            return QStringLiteral("?");
        }
        g.setStatus(4, 0, 2);
        // The group is held as a character code, so 65 is shown as "A".
        return QString(QChar(g.FSicherheitsgruppe));
    case Uebersicht::Kanaele: {
        if (!aktuell(g))
            return unbekannt;
        if (g.FId != QLatin1String("0")) {
            const int box = g.getBoxReal();
            // The callback is asked only for a box in range, and a missing callback counts as not
            // used.
            const bool verwendet = boxImBereich(box) && umfeld.boxInShow && umfeld.boxInShow(box);
            // Used and active agree with each other and give code 4. Exactly one of the two gives
            // the warning code 5. When neither holds, the colours stay as they were.
            if (verwendet && g.FAktiv)
                g.setStatus(4, 0, 2);
            else if (verwendet != g.FAktiv)
                g.setStatus(5, 2, 2);
        }
        // The device type decides the total: 12 occupied channels read "12 / 70" for type 1 and
        // "12 / 30" for type 2.
        switch (g.FTyp) {
        case 1:
            return QString::number(g.FBelegte_CH) + QStringLiteral(" / 70");
        case 2:
            return QString::number(g.FBelegte_CH) + QStringLiteral(" / 30");
        case 18:
            return QStringLiteral("HAS NO CUES");
        default:
            return QStringLiteral(" - ");
        }
    }
    case Uebersicht::Velmora:
        // One non-zero half is enough for a stored checksum. Without one, the colour tells whether
        // the box is in use (5) or not (6).
        if (g.FPruefsumme_High != 0 || g.FPruefsumme_Low != 0) {
            g.setStatus(4, 0, 2);
            return QStringLiteral("Prog.");
        }
        if (umfeld.boxVerwendet && umfeld.boxVerwendet(g.getBoxReal()))
            g.setStatus(5, 4, 2);
        else
            g.setStatus(6, 0, 2);
        return text(umfeld, "detail_velmora_leer");
    }
    return {};
}

QString NummerZelleAktualisieren(const QString& text, int nummer) {
    if (nummer >= 200)
        return text;
    const QString abstand = nummer < 10 ? QStringLiteral("  ") : nummer < 100 ? QStringLiteral(" ") : QString();
    const QString neu = abstand + QString::number(nummer);
    // Only the part before the first colon is replaced: "  7: T" with number 12 becomes " 12: T",
    // so the marks that steer the colours survive. A text without a colon gets the number put in
    // front.
    const qsizetype doppelpunkt = text.indexOf(u':');
    return doppelpunkt < 0 ? neu + text : neu + text.mid(doppelpunkt);
}

void UebersichtFuellen(Geraeteliste& liste, Uebersicht u, const UebersichtUmfeld& umfeld) {
    // Each device takes two grid columns, the number in the even one and the text in the odd one.
    // Halving gives the device column for both: 4 and 5 belong to column 2.
    for (int r = Geraeteliste::kZeilen - 1; r >= 0; --r)
        for (int c = 1; c < Geraeteliste::kGitterSpalten; c += 2) {
            TGeraet& g = liste.AktuellesGeraetErmitteln(c / 2, r);
            if (!g.Exists()) {
                // A sort may have moved the device away: no stale lines on an empty slot.
                liste.setZelle(c, r, QStringLiteral(" - "));
                continue;
            }
            const QString zeile1 = UebersichtZeile(u, g, umfeld);
            liste.setZelle(c, r, zeile1 + QStringLiteral("\r\nBox ") + g.ausgabe_Box() + QStringLiteral("\r\n") +
                                     g.ausgabe_Typ());
        }
    // The number cells are the even columns. Those of empty slots are left as they are.
    for (int r = Geraeteliste::kZeilen - 1; r >= 0; --r)
        for (int c = 0; c < Geraeteliste::kGitterSpalten; c += 2) {
            const TGeraet& g = liste.AktuellesGeraetErmitteln(c / 2, r);
            if (g.Exists())
                liste.setZelle(c, r, NummerZelleAktualisieren(liste.zelle(c, r), g.FGeraete_Nummer));
        }
}

bool RepaintGewollt(int code) {
    switch (code) {
    case 1:
    case 2:
    case 6:
    case 8:
    case 25:
    case 36:
    case 38:
        return true;
    default:
        return false;
    }
}

namespace {

// Criterion 4 (name) and 6 (error count) compare as text, the others as numbers.
struct Sortwert {
    // Only the left operand's flag is asked. That suffices because both sides of a comparison are
    // built with the same criterion.
    bool alsText = false;
    QString text;
    int zahl = 0;
    bool operator<(const Sortwert& o) const { return alsText ? text < o.text : zahl < o.zahl; }
    bool operator==(const Sortwert& o) const { return alsText ? text == o.text : zahl == o.zahl; }
};

Sortwert sortwert(TGeraet& g, int kriterium) {
    // A text that is not a number sorts as -1, ahead of 0. In the text criteria the order is by
    // character, so "10" comes before "9".
    const QString t = g.GetSortValues().value(kriterium);
    if (kriterium == 4 || kriterium == 6)
        return {true, t, 0};
    bool ok = false;
    const int z = t.toInt(&ok);
    return {false, {}, ok ? z : -1};
}

} // namespace

void SortDevices(Geraeteliste& liste, int kriterium) {
    // An unknown criterion leaves the list untouched.
    if (kriterium < 0 || kriterium >= int(SortierSchluessel.size()))
        return;
    constexpr int kSortiert = 198;
    // Moving the pointers out leaves these grid cells null until the last loop puts them back.
    // Nothing between may return early or use the grid.
    std::vector<std::unique_ptr<TGeraet>> L;
    L.reserve(kSortiert);
    for (int n = 1; n <= kSortiert; ++n) {
        // The same mapping serves taking out and putting back, so L[n - 1] stands for slot n in
        // both loops.
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        L.push_back(std::move(liste.devices[p.i][p.j]));
    }
    // After each round position i holds the smallest of the remaining devices. Swapping can
    // reorder devices of equal value, hence the explicit comparison by device number.
    for (size_t i = 0; i + 1 < L.size(); ++i) {
        Sortwert K = sortwert(*L[i], kriterium);
        for (size_t j = i + 1; j < L.size(); ++j) {
            const Sortwert w = sortwert(*L[j], kriterium);
            if (w < K || (w == K && L[j]->FGeraete_Nummer < L[i]->FGeraete_Nummer)) {
                std::swap(L[i], L[j]);
                // L[i] is another device after the swap, so the key compared against has to change
                // with it.
                K = w;
            }
        }
    }
    // Empty slots take part in the sort and may land anywhere. The stable partition moves them
    // behind the devices without disturbing the sorted order.
    std::stable_partition(L.begin(), L.end(), [](const auto& g) { return g->FId != QLatin1String("0"); });
    for (int n = 1; n <= kSortiert; ++n) {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        // Records move together with their device number; only their slot changes. The grid texts
        // are stale until UebersichtFuellen has run again.
        liste.devices[p.i][p.j] = std::move(L[size_t(n - 1)]);
    }
}

QString Geraetezahlen::batterieText() const {
    // The start value 999 remains when no device contributed a battery, and is shown as "100%".
    return QString::number(batterie > 100 ? 100 : batterie) + u'%';
}

Geraetezahlen ZusammenfassungErmitteln(const Geraeteliste& liste) {
    Geraetezahlen z;
    for (int b = Geraeteliste::kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < Geraeteliste::kSpalten; ++a) {
            const TGeraet& g = liste.geraet(a, b);
            if (!g.Exists())
                continue;
            ++z.gesamt;
            // An inactive device counts in gesamt and inaktiv only, so gesamt is always aktiv plus
            // inaktiv.
            if (!g.FAktiv) {
                ++z.inaktiv;
                continue;
            }
            ++z.aktiv;
            switch (g.FZustand) {
            case 0:
                ++z.unbestimmt;
                break;
            case 1:
                ++z.test;
                break;
            case 2:
                ++z.armed;
                break;
            case 3:
                ++z.sleep;
                break;
            // Other states, such as 5 or 6, count as active but enter no breakdown. Four active
            // devices in states 0, 1, 2 and 6 give aktiv 4, aktiveAntworten() 2 and verwendet() 3.
            default:
                break;
            }
            if (g.FErrorCodes != 0)
                ++z.fehler;
            // A battery of 0 is one not reported yet, not an empty one.
            if (g.FZustand != 0)
                z.batterie = qMin(z.batterie, g.getBatterie());
        }
    return z;
}

Gitterfarbe StatusGitterfarbe(int code, bool mitT) {
    switch (code) {
    case 1:
        return Gitterfarbe::Grau;
    case 2:
        return Gitterfarbe::Silber;
    case 3:
        return Gitterfarbe::Weiss;
    case 4:
        return mitT ? Gitterfarbe::Gruen : Gitterfarbe::Orangerot;
    case 5:
        return Gitterfarbe::Rot;
    case 6:
        return Gitterfarbe::Gelb;
    case 7:
        return Gitterfarbe::Blau;
    case 8:
        return Gitterfarbe::Schaltflaeche;
    case 9:
        return Gitterfarbe::Hellorange;
    default:
        return Gitterfarbe::Unveraendert;
    }
}

namespace {

// The later test wins, so a cell with both letters turns light orange. Without either letter the
// given colour passes through.
Gitterfarbe buchstabenFarbe(const QString& nummerZelle, Gitterfarbe f) {
    if (nummerZelle.contains(u'S'))
        f = Gitterfarbe::Blau;
    if (nummerZelle.contains(u'D'))
        f = Gitterfarbe::Hellorange;
    return f;
}

} // namespace

// The checks run from strongest to weakest. An empty slot, type 0 or an inactive device returns at
// once, so such a cell shows neither letter colours nor the yellow of the selected slot.
GeraeteZellenFarben GeraeteZellenFarbe(const Geraeteliste& liste, int c, int r, Uebersicht u, const TPosition& aktPos,
                                       const std::function<bool(int box)>& boxVerwendet) {
    const TGeraet& D = liste.AktuellesGeraetErmitteln(c / 2, r);
    const bool nummerZelle = c % 2 == 0;
    GeraeteZellenFarben f;
    // Paints the whole cell in one colour, stripe included; grid column 0 gets no left stripe.
    const auto ganz = [&](Gitterfarbe farbe) {
        f.fuellung = farbe;
        if (c != 0)
            f.links = farbe;
        return f;
    };
    if (!D.Exists())
        return ganz(r == 0 && c >= 16 ? Gitterfarbe::Schwarz : Gitterfarbe::Grau);
    if (D.FTyp == 0)
        return ganz(Gitterfarbe::Rot);
    if (!D.FAktiv)
        return ganz(Gitterfarbe::Silber);

    // Both halves of a device take their letters from its number cell: for column 5 this is column
    // 4.
    const QString nummer = liste.zelle(c - c % 2, r);
    const bool mitT = nummer.contains(u'T');
    if (nummerZelle) {
        // State 5 overrides the colour code. The number cell shows the expected colour, the text
        // cell the actual status.
        f.fuellung = D.FZustand == 5 ? Gitterfarbe::Schaltflaeche : StatusGitterfarbe(D.FFarbe_erwartet, mitT);
        f.fuellung = buchstabenFarbe(nummer, f.fuellung);
        f.links = Gitterfarbe::Weiss;
    } else {
        // Status 0 and 1 leave the text cell's fill unchanged here, although StatusGitterfarbe
        // maps 1 to grey.
        if (D.FZustand == 5)
            f.fuellung = Gitterfarbe::Schaltflaeche;
        else
            f.fuellung = D.FStatus <= 1 ? Gitterfarbe::Unveraendert : StatusGitterfarbe(D.FStatus, mitT);
        // In this overview the stored checksum and the use of the box replace the state colour,
        // unless the number cell holds a question mark.
        if (u == Uebersicht::Velmora && !nummer.contains(u'?')) {
            if (D.FPruefsumme_High != 0 || D.FPruefsumme_Low != 0)
                f.fuellung = Gitterfarbe::Gruen;
            else if (boxVerwendet && boxVerwendet(D.getBoxReal()))
                f.fuellung = Gitterfarbe::Rot;
            else
                f.fuellung = Gitterfarbe::Orangerot;
        }
        // Applied last so that the letters also win over the checksum colours.
        f.fuellung = buchstabenFarbe(nummer, f.fuellung);
        f.links = f.fuellung;
    }
    // The selected slot's number cell is filled yellow, while its text cell keeps its fill and
    // gets only a yellow left stripe. Status 6 is left out because its own colour is already
    // yellow.
    if (aktPos.i == c / 2 && aktPos.j == r) {
        if (nummerZelle) {
            f.fuellung = Gitterfarbe::Gelb;
            f.rechts = Gitterfarbe::Gelb;
        } else if (D.FStatus != 6) {
            f.links = Gitterfarbe::Gelb;
        }
    }
    return f;
}

QString OhmText(int v) {
    if (v >= 0 && v <= 9)
        return QStringLiteral("  ") + QString::number(v);
    if (v >= 10 && v <= 99)
        return QString::number(v);
    // This range carries a value and a mark in one number: 137 gives "37 OL". Values that match no
    // case, including negative ones, give "ER".
    if (v >= 100 && v <= 199)
        return QString::number(v - 100) + QStringLiteral(" OL");
    switch (v) {
    case 200:
        return QStringLiteral("OL");
    case 201:
        return QStringLiteral("↓1");
    case 210:
        return QStringLiteral("xL");
    case 211:
        return QStringLiteral("dL");
    case 212:
        return QStringLiteral("xC");
    case 213:
        return QStringLiteral("dC");
    case 214:
        return QStringLiteral("DC");
    case 215:
        return QStringLiteral("DL");
    case 250:
        return QStringLiteral("NC");
    case 251:
        return QStringLiteral("?C");
    case 252:
        return QStringLiteral("**");
    case 253:
        return QStringLiteral("XX");
    default:
        return QStringLiteral("ER");
    }
}

KanalGitter KanalGitterTexte(const TGeraet& g) {
    KanalGitter gitter;
    // 70 channels take two cells each, number then value, running 20 cells to the right and from
    // row 6 up to row 0. For k = 45 that is the value of channel 23 in column 5, row 4, read from
    // index 22.
    for (int k = 0; k < 140; ++k) {
        const int c = k / 2 + 1;
        QString& zelle = gitter[size_t(k % 20)][size_t(6 - k / 20)];
        if (k % 2 == 0)
            zelle = (c < 10 ? QStringLiteral("  ") : QString()) + QString::number(c) + QStringLiteral(": ");
        else
            zelle = g.FOhmAktuell ? OhmText(g.getBoxen(c - 1)) : QStringLiteral("???");
    }
    return gitter;
}

std::pair<QString, int> Reichweitensymbole(const TGeraet& g) {
    if (g.getReichweite(0) == 999)
        return {QStringLiteral("???"), -1};
    QString symbole;
    // Codes 1, 2 and 5 count as good and are worth 10 per cent each, so seven of them give 70. A
    // code outside 0 to 6 adds neither a symbol nor a share.
    int gut = 0;
    for (int i = 0; i < 10; ++i) {
        switch (g.getReichweite(i)) {
        case 0:
            symbole += u'X';
            break;
        case 1:
            symbole += u'O';
            ++gut;
            break;
        case 2:
            symbole += u'Ö';
            ++gut;
            break;
        case 3:
        case 6:
            symbole += u'?';
            break;
        case 4:
            symbole += QChar(4);
            break;
        case 5:
            symbole += QChar(0x26AB);
            ++gut;
            break;
        default:
            break;
        }
    }
    return {symbole, 10 * gut};
}

// Undoes the number text built by KanalGitterTexte. Pass number cells only: a plain value text
// such as "12" converts as well.
int KanalNummer(const QString& nummerZelle) {
    bool ok = false;
    const int n = QString(nummerZelle).remove(QStringLiteral(": ")).trimmed().toInt(&ok);
    return ok ? n : -1;
}

// For a number cell, v is the text of its value cell. That cell signals only empty, unused or in
// use, so an overload turns the value red while the number stays green.
Gitterfarbe KanalZellenFarbe(bool wertZelle, const QString& v, bool verwendet) {
    if (!wertZelle) {
        if (v.isEmpty())
            return Gitterfarbe::Grau;
        if (v == QLatin1String("NC") && !verwendet)
            return Gitterfarbe::Silber;
        if (v == QLatin1String("???"))
            return verwendet ? Gitterfarbe::Gruen : Gitterfarbe::Silber;
        return Gitterfarbe::Gruen;
    }
    if (v.isEmpty())
        return Gitterfarbe::Grau;
    // Tested before the use of the channel, so these are red on unused channels too. The search
    // for "OL" catches both "OL" and "37 OL".
    if (v == QLatin1String("Default") || v == QLatin1String("?C") || v.contains(QLatin1String("OL")))
        return Gitterfarbe::Rot;
    if (v == QLatin1String("???"))
        return Gitterfarbe::Silber;
    if (v == QLatin1String("**"))
        return Gitterfarbe::Blau;
    if (v == QLatin1String("NC"))
        return verwendet ? Gitterfarbe::Rot : Gitterfarbe::Silber;
    // A measured value on a channel the show does not use is yellow.
    return verwendet ? Gitterfarbe::Gruen : Gitterfarbe::Gelb;
}

bool KanalVerwendet(const std::function<int(int box, int kanal)>& anzahl, int box, int kanal) {
    return boxImBereich(box) && anzahl && anzahl(box, kanal) != 0;
}

QList<int> KanalZeilen(const BoxKanalListen& listen, int box, int kanal) {
    if (!boxImBereich(box))
        return {};
    // The first entry is the number of rows and the rows follow: {2, 5, 9} gives {5, 9}.
    const QList<int>& liste = listen.at(box, kanal);
    // The count is capped at the entries present, so {3, 5} gives {5}. An empty list ends up with
    // a length of 0 and gives an empty result.
    return liste.mid(1, qMax(0, qMin(liste.value(0), int(liste.size()) - 1)));
}

// The totals per type are those of the channel overview in UebersichtZeile and have to change
// together with them.
QString CueText(const TGeraet& g, const QString& cueText) {
    switch (g.FTyp) {
    case 1:
        return cueText + QStringLiteral(": ") + QString::number(g.FBelegte_CH) + QStringLiteral(" / 70");
    case 2:
        return cueText + QStringLiteral(": ") + QString::number(g.FBelegte_CH) + QStringLiteral(" / 30");
    case 18:
        return QStringLiteral("HAS NO CUES");
    default:
        return {};
    }
}

QString ShowText(const TGeraet& g) {
    return QStringLiteral("Show: ") + QString::number(g.FVelmora_CH) + QStringLiteral(" / ") +
           QString::number(g.FVelmora_gesamt_CH);
}

QString OlText(const TGeraet& g) {
    return g.FOI_CH != 0 ? QStringLiteral("OL: ") + QString::number(g.FOI_CH) : QStringLiteral("OL: OK");
}

bool ShowPruefsummePruefen(const ShowTable& table, int box, const QString& gemeldet, const ProgrammierEinstellungen& e) {
    // Without a cue row (captions and the empty last row only) there is no show to match.
    if (table.rowCount() <= 2 || !boxImBereich(box))
        return false;
    // A reference into the shared table, so whatever is computed below stays there for later
    // calls.
    qint32& eintrag = boxPruefsummen[size_t(box)];
    // Only the remainder modulo 65536 is compared, as decimal text: an entry of 70000 matches
    // "4464".
    if (QString::number(eintrag % 65536) == gemeldet)
        return true;
    // Recomputed from exactly the lines the radio programming sends this box.
    eintrag = 0;
    // CalcChecksum works on the box's table entry, which eintrag refers to. The entry has to be
    // cleared first, or the old sum would be carried into the new one.
    for (const ProgrammierZeile& z : ZeilenDerBox(table, QString::number(box), e.pause))
        CalcChecksum(table, z.row, box, z.kanal, e);
    return QString::number(eintrag % 65536) == gemeldet;
}
