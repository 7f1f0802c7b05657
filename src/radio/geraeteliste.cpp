#include "radio/geraeteliste.h"

#include "radio/befehlssatz.h"

Geraeteliste::Geraeteliste() {
    for (auto& spalte : devices)
        for (auto& platz : spalte)
            platz = std::make_unique<TGeraet>(QStringLiteral("0"));
    ReihenfolgeArrayErzeugen();
}

void Geraeteliste::ZwischenDevicesToDevices(const std::vector<TGeraet>& geraete) {
    for (int b = kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < kSpalten; ++a) {
            const auto n = static_cast<std::size_t>(Nummer(a, b));
            devices[a][b] = n <= geraete.size() ? std::make_unique<TGeraet>(geraete[n - 1])
                                                : std::make_unique<TGeraet>(QStringLiteral("0"));
        }
}

TPosition Geraeteliste::Geraet_Platz_durch_TarvoId(int n) {
    return {(n - 1) % 10, 19 - (n - 1) / 10};
}

TPosition Geraeteliste::Geraet_Position(const QString& id) const {
    if (id == QLatin1String("no_id"))
        return {};
    for (int b = kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < kSpalten; ++a)
            if (devices[a][b]->FId == id)
                return {a, b - 1};
    return {};
}

TGeraet* Geraeteliste::GeraetZuId(const QString& id) {
    const TPosition p = Geraet_Position(id);
    return PositionGefunden(p) ? devices[p.i][p.j + 1].get() : nullptr;
}

void Geraeteliste::ReihenfolgeArrayErzeugen() {
    for (int k = 0; k < kPlaetze; ++k)
        anzeigeReihenfolge[k] = {19 - k / 10, k % 10};
}

TGeraet& Geraeteliste::AktuellesGeraetErmitteln(int x, int y) {
    const TPosition p = anzeigeReihenfolge[(19 - y) * 10 + x];
    return *devices[p.j][p.i];
}

const TGeraet& Geraeteliste::AktuellesGeraetErmitteln(int x, int y) const {
    const TPosition p = anzeigeReihenfolge[(19 - y) * 10 + x];
    return *devices[p.j][p.i];
}

void Geraeteliste::Geraetenummern_eintragen() {
    for (int r = kZeilen - 1; r >= 0; --r)
        for (int c = 0; c < kGitterSpalten; ++c) {
            if (c % 2 == 1) {
                m_zellen[c][r] = QStringLiteral(" - ");
                continue;
            }
            const int n = Nummer(c / 2, r);
            const QString abstand = n < 10 ? QStringLiteral("    ") : n < 100 ? QStringLiteral("  ") : QString();
            m_zellen[c][r] = abstand + QString::number(n) + QStringLiteral(":\r\n  ?");
        }
}

QChar Geraeteliste::Funktionsbuchstabe(int zustand) {
    switch (zustand) {
    case 1:
        return u'T';
    case 2:
        return u'A';
    case 3:
        return u'S';
    case 4:
        return u'R';
    case 6:
        return u'D';
    default:
        return u'?';
    }
}

void Geraeteliste::FunktionAnzeigen(int a, int b) {
    QString& text = m_zellen[2 * a][b];
    if (text.isEmpty())
        return;
    const QChar letzter = text.back();
    text.replace(letzter, Funktionsbuchstabe(devices[a][b]->FZustand));
}

int Geraeteliste::uebersicht_scrollen(int zeile, int oben, int sichtbar, int zeilen) {
    if (oben <= zeile && zeile <= oben + sichtbar)
        return oben;
    int neu = zeile - sichtbar + 2;
    if (neu < 0)
        neu = 0;
    if (neu + sichtbar >= zeilen)
        neu = zeilen - sichtbar - 1;
    return qMax(neu, 0); // a grid that shows every row has nothing to scroll
}

std::unique_ptr<TGeraet> Geraeteliste::leererPlatz() {
    auto g = std::make_unique<TGeraet>(QStringLiteral("0"));
    g->setStatus(1, 0, 0);
    return g;
}

void Geraeteliste::GeraetelisteLeeren() {
    for (int b = kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < kSpalten; ++a) {
            devices[a][b] = leererPlatz();
            m_zellen[2 * a + 1][b] = QStringLiteral("-");
        }
}

void Geraeteliste::GeraetLoeschen(int a, int b) {
    for (int n = Nummer(a, b); n <= kPlaetze; ++n) {
        const TPosition hier = Geraet_Platz_durch_TarvoId(n);
        const TPosition naechster = Geraet_Platz_durch_TarvoId(n + 1);
        if (n == kPlaetze || !devices[naechster.i][naechster.j]->Exists()) {
            devices[hier.i][hier.j] = leererPlatz();
            m_zellen[2 * hier.i + 1][hier.j] = QStringLiteral("-");
            return;
        }
        devices[hier.i][hier.j] = std::move(devices[naechster.i][naechster.j]);
    }
}

std::optional<TPosition> Geraeteliste::freierPlatzAb(int n) const {
    for (; n <= kPlaetze; ++n) {
        const TPosition p = Geraet_Platz_durch_TarvoId(n);
        if (!devices[p.i][p.j]->Exists())
            return p;
    }
    return std::nullopt;
}

std::optional<TPosition> Geraeteliste::ersterFreierPlatz() const { return freierPlatzAb(1); }

const TGeraet* Geraeteliste::hoechstesGeraet() const {
    for (int n = kPlaetze; n >= 1; --n) {
        const TPosition p = Geraet_Platz_durch_TarvoId(n);
        if (devices[p.i][p.j]->Exists())
            return devices[p.i][p.j].get();
    }
    return nullptr;
}

bool Geraeteliste::IdVorhanden(const QString& id, const TGeraet* ausser) const {
    const std::optional<int> wert = parseIdentity(id);
    for (const auto& spalte : devices)
        for (const auto& g : spalte) {
            if (g.get() == ausser || !g->Exists())
                continue;
            const std::optional<int> anderer = parseIdentity(g->FId);
            if (wert && anderer ? *wert == *anderer : g->FId == id)
                return true;
        }
    return false;
}

std::optional<int> Geraeteliste::IdentitaetPruefen(const QString& text) {
    const QString ziffern = QString(text).remove(u' ');
    for (const QChar c : ziffern)
        if (c < u'0' || c > u'9')
            return std::nullopt; // no sign, no other digits
    const std::optional<int> wert = parseIdentity(ziffern);
    if (!wert || *wert == 0)
        return std::nullopt;
    return wert;
}

void Geraeteliste::Geraetenummer_aktualisieren() {
    for (int b = kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < kSpalten; ++a) {
            const TGeraet& g = *devices[a][b];
            if (!g.Exists())
                continue;
            QString& text = m_zellen[2 * a][b];
            bool ok = false;
            const int platz = text.section(u':', 0, 0).replace(u' ', u'0').toInt(&ok);
            if (ok && platz != g.FGeraete_Nummer)
                text.replace(QString::number(platz), QString::number(g.FGeraete_Nummer));
        }
}
