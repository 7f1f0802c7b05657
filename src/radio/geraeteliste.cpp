#include "radio/geraeteliste.h"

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
