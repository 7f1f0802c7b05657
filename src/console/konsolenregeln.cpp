/*
 * Turns numbers, show table rows and device slots into what the console window displays, and
 * device settings into radio frames, without touching a widget. The functions keep no state: each
 * result depends on the arguments alone, so no order of calls is needed. The device lists and
 * their info rows start from one walk over the occupied slots, so they agree in order, and a text
 * picked from a list finds its rows again by plain text comparison. Frame builders return nullopt
 * for a value or identity they cannot encode, which the caller must check before sending.
 */
#include "console/konsolenregeln.h"

#include "app/showtable.h"
#include "app/zeittexte.h"
#include "radio/befehlssatz.h"
#include "radio/geraeteliste.h"
#include "radio/unit_geraet.h"

#include <cmath>
#include <cstdlib>

// Compares the screen side with a reference length r. At 96 dpi and by width, 1920 pixels give 100
// * 1920 / 1480, rounded to 130, and 1280 pixels give 100 - 100 * (1480 / 1280 - 1), rounded to
// 84. Above 96 dpi a larger screen stays at 100 and the reduction for a smaller one doubles, so
// 1280 pixels then give 69.
int KonsolenSkalierung(int breite, int hoehe, int dpi, bool nachHoehe) {
    const int d = dpi - 96;
    const double s = nachHoehe ? hoehe : breite;
    const double r = nachHoehe ? 910 : (breite == 1024 && hoehe == 768 ? 1350 : 1480);
    // Keeps r / s below from dividing by zero.
    if (s <= 0)
        return 100;
    double m;
    if (s > r)
        m = d <= 0 ? 100 * s / r : 100;
    else if (s == r)
        m = 100 - d;
    else
        m = 100 - (d <= 0 ? 1 : 2) * 100 * (r / s - 1);
    return int(std::lround(m));
}

Zellfarbe ZellfarbeLaufend(int delta, int e) {
    Zellfarbe f;
    if (delta >= -2000 && delta <= -200)
        f = {Zeilenfarbe::Gruen, true};
    // The ranges share their end points. At exactly -200 the green rule has already set the black
    // font, and it stays because just the ground changes here.
    if (delta >= -200 && delta <= 200)
        f.grund = Zeilenfarbe::Rot; // the font stays as it was
    if (delta >= 200 && delta <= e)
        f = {Zeilenfarbe::Gelb, true};
    // The sum is taken in 64 bits so that a burn time near the int limit cannot overflow. With e =
    // 100 and delta = 150 the row was red a moment ago and ends silver.
    if (delta >= qint64(e) + 1)
        f = {Zeilenfarbe::Silber, true};
    return f;
}

unsigned int ZeilenfarbeRgb(Zeilenfarbe farbe) {
    switch (farbe) {
    case Zeilenfarbe::Gruen: return 0x008000;
    case Zeilenfarbe::Rot: return 0xFF0000;
    case Zeilenfarbe::Gelb: return 0xFFFF00;
    case Zeilenfarbe::Silber: return 0xC0C0C0;
    case Zeilenfarbe::Normal: break;
    }
    return 0;
}

// Takes the longest prefix of digits, separators and a sign in first place. A prefix that is still
// no number, such as "1.2.3", gives 0.
double Value(const QString& s) {
    QString t = s;
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    t = t.trimmed();
    int n = 0;
    while (n < t.size()) {
        const QChar c = t[n];
        const bool vorzeichen = n == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || vorzeichen))
            break;
        ++n;
    }
    bool ok = false;
    const double v = t.left(n).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

namespace {
// Stricter than Value: the whole text must be an integer, so "12x" gives 0 rather than 12.
int ganzeZahl(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}
} // namespace

double fnvalue(const QString& s) {
    if (s.isEmpty())
        return 0;
    // A single colon means minutes and seconds, and Value reads the decimals: "2:03,5" gives 2 *
    // 60 + 3.5 = 123.5.
    if (s.count(QLatin1Char(':')) == 1) {
        const int anf = s.indexOf(QLatin1Char('"'));
        const int ende = anf >= 0 ? anf : s.indexOf(QLatin1Char(':'));
        return Value(s.left(ende)) * 60 + Value(s.mid(ende + 1));
    }
    const int p1 = s.indexOf(QLatin1Char(':'));
    const int p2 = s.indexOf(QLatin1Char(':'), p1 + 1);
    const int komma = s.indexOf(QLatin1Char(','), p2 + 1);
    const int h = ganzeZahl(s.left(p1));
    const int m = ganzeZahl(s.mid(p1 + 1, p2 - p1 - 1));
    const int sek = ganzeZahl(komma < 0 ? s.mid(p2 + 1) : s.mid(p2 + 1, komma - p2 - 1));
    double ergebnis = h * 3600.0 + m * 60.0 + sek;
    const QString f = komma < 0 ? QString() : s.mid(komma + 1);
    // The divisor follows the number of digits, which keeps a leading zero meaningful: "1:02:03,5"
    // gives 3723.5 and "1:02:03,05" gives 3723.05.
    if (f.size() == 1)
        ergebnis += ganzeZahl(f) / 10.0;
    else if (f.size() == 2)
        ergebnis += ganzeZahl(f) / 100.0;
    return ergebnis;
}

QString ShowzeitText(int zeit) {
    // The cap starts at 90000000 ms. Negative times never reach it, as their quotient is not
    // positive.
    if (zeit / 3600000 >= 25)
        return QStringLiteral("24:59:59,9");
    const QString text = MsInLaufzeit(int(std::abs(qint64(zeit))));
    return zeit < 0 ? QLatin1Char('-') + text : text;
}

QString NaechsteZuendungText(int d) {
    // Just past an ignition the next row's time is taken a tick later: show no negative time.
    d = qMax(d, 0);
    const int minuten = d / 60000;
    if (minuten >= 100)
        return QStringLiteral("99:99.9");
    const auto zwei = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Digits are cut, not rounded: 65432 ms gives "01:05.4".
    return zwei(minuten) + QLatin1Char(':') + zwei(d / 1000 % 60) + QLatin1Char('.') +
           QString::number(d % 1000 / 100);
}

std::optional<TBefehl> ModeAendernMittelsBox(int box, int mode) {
    if (box < 0 || box > 255)
        return std::nullopt;
    return TBefehl::build(45, 2, QStringLiteral("%1 %2").arg(box + 100).arg(mode));
}

namespace {
// Shared by the frames addressed by identity. `laenge` counts the three identity bytes plus the
// values in `rest`, so one value needs 4 and three values need 6; change both together.
std::optional<TBefehl> mitIdentitaet(int code, int laenge, const QString& id, const QString& rest) {
    const auto identitaet = parseIdentity(id);
    if (!identitaet)
        return std::nullopt;
    return TBefehl::build(code, laenge, TGeraet::Id_zerlegen(*identitaet) + QLatin1Char(' ') + rest);
}
} // namespace

std::optional<TBefehl> ModeAendernMittelsId(const QString& id, int mode) {
    return mitIdentitaet(46, 4, id, QString::number(mode));
}

std::optional<TBefehl> AudioTasteSenden(const QString& id, int taste) {
    return mitIdentitaet(56, 4, id, QString::number(taste));
}

std::optional<TBefehl> AudioTrack(const QString& id, int track) {
    if (track < 0 || track > 255)
        return std::nullopt;
    // The closing 0 fills the third value, since length 6 is shared with the delay frame, whose
    // number takes two bytes.
    return mitIdentitaet(57, 6, id, QStringLiteral("1 %1 0").arg(track));
}

std::optional<TBefehl> AudioLautstaerke(const QString& id, int wert) {
    if (wert < 0 || wert > 255)
        return std::nullopt;
    return mitIdentitaet(57, 6, id, QStringLiteral("2 %1 0").arg(wert));
}

std::optional<TBefehl> AudioDelay(const QString& id, int meter) {
    // The offset lets distances down to -1000 m travel as an unsigned number. 50 m becomes 1050,
    // that is low byte 26 and high byte 4.
    const int wert = meter + 1000;
    if (wert < 0 || wert > 0xFFFF)
        return std::nullopt;
    return mitIdentitaet(57, 6, id, QStringLiteral("3 ") + TGeraet::Delay_zerlegen(wert));
}

// Sound covers about 343 m per second, so 100 m gives 291 ms, cut to whole ms. The product is
// formed in 64 bits because it can exceed an int.
int DelayBerechnen(int meter) { return int(qint64(meter) * 1000 / 343); }

// The pointers refer to the devices inside `liste` and are not owned, so they must not outlive it.
QVector<const TGeraet*> GefundeneGeraete(const Geraeteliste& liste) {
    QVector<const TGeraet*> gefunden;
    for (int b = Geraeteliste::kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < Geraeteliste::kSpalten; ++a)
            if (liste.geraet(a, b).Exists())
                gefunden.append(&liste.geraet(a, b));
    return gefunden;
}

namespace {
// Keeps the order of first appearance, which therefore sets the order of the selection lists.
void einmal(QStringList& liste, const QString& text) {
    if (!liste.contains(text))
        liste.append(text);
}
bool hatBox(const TGeraet& g) { return g.FBox != 0; }
QString typText(const TGeraet& g) { return g.ausgabe_Typ(); }
int optionZahl(const QString& text) {
    // An empty option is none (0); only a readable 3 leaves a row out.
    return parseDecimal(text).value_or(0);
}
} // namespace

QStringList BoxListe(const Geraeteliste& liste) {
    QStringList boxen;
    for (const TGeraet* g : GefundeneGeraete(liste))
        if (hatBox(*g))
            einmal(boxen, QString::number(g->getBoxReal()));
    return boxen;
}

QStringList IdListe(const Geraeteliste& liste) {
    QStringList ids;
    for (const TGeraet* g : GefundeneGeraete(liste))
        einmal(ids, g->FId);
    return ids;
}

QStringList SicherheitsgruppenListe(const Geraeteliste& liste) {
    QStringList gruppen{QStringLiteral("ALL")};
    for (const TGeraet* g : GefundeneGeraete(liste)) {
        const QString gruppe = g->ausgabe_Sicherheitsgruppe();
        if (!gruppe.isEmpty())
            einmal(gruppen, gruppe);
    }
    return gruppen;
}

QStringList ZuendgruppenListe(const ShowTable& tabelle) {
    QStringList gruppen;
    // Row 0 holds the captions and the last row is empty, so both are left out; a table of two
    // rows or fewer gives no groups.
    for (int r = 1; r <= tabelle.rowCount() - 2; ++r)
        if (optionZahl(tabelle.cell(5, r)) != 3)
            einmal(gruppen, tabelle.cell(6, r));
    return gruppen;
}

QVector<QStringList> BoxZeilen(const Geraeteliste& liste, const QString& box) {
    QVector<QStringList> zeilen;
    for (const TGeraet* g : GefundeneGeraete(liste))
        if (hatBox(*g) && QString::number(g->getBoxReal()) == box)
            zeilen.append({g->FId, typText(*g), g->FName});
    return zeilen;
}

QVector<QStringList> IdZeilen(const Geraeteliste& liste, const QString& id) {
    QVector<QStringList> zeilen;
    for (const TGeraet* g : GefundeneGeraete(liste))
        if (g->FId == id)
            zeilen.append({QString::number(g->getBoxReal()), typText(*g), g->FName});
    return zeilen;
}

QVector<QStringList> SicherheitsgruppenZeilen(const Geraeteliste& liste, const QString& wahl) {
    QVector<QStringList> zeilen;
    const bool alle = wahl == QStringLiteral("ALL");
    const QString gruppe = wahl.left(1);
    for (const TGeraet* g : GefundeneGeraete(liste)) {
        if (!(g->ausgabe_Sicherheitsgruppe() == gruppe || (alle && g->FAktiv)))
            continue;
        const QString unbekannt = QStringLiteral("???");
        zeilen.append({QString::number(g->FGeraete_Nummer), hatBox(*g) ? QString::number(g->getBoxReal()) : unbekannt,
                       hatBox(*g) ? typText(*g) : unbekannt, g->FName, g->FId});
    }
    return zeilen;
}

QVector<QStringList> ZuendgruppenZeilen(const ShowTable& tabelle, const QString& gruppe) {
    QVector<QStringList> zeilen;
    // Uses the same rows and option filter as ZuendgruppenListe, so a group offered there has at
    // least one row here.
    for (int r = 1; r <= tabelle.rowCount() - 2; ++r)
        if (tabelle.cell(6, r) == gruppe && optionZahl(tabelle.cell(5, r)) != 3)
            zeilen.append({tabelle.cell(0, r), tabelle.cell(1, r), tabelle.cell(2, r), tabelle.cell(8, r)});
    return zeilen;
}

// The order of the tests matters: option D stays Normal even inside the running sequence. With 10
// table rows the cues are 1 to 8, so in a sequence from 7 to 9 row 9 is black.
Zellart ZellartBestimmen(int zeile, const QString& option, const ZellLage& lage) {
    if (lage.showZeilen <= 2)
        return Zellart::Eigen;
    if (!lage.laeuft || option == QLatin1String("D"))
        return Zellart::Normal;
    if (zeile >= lage.seqAnfangszeile && zeile <= lage.seqEndzeile)
        return zeile >= 1 && zeile <= lage.showZeilen - 2 ? Zellart::Laufend : Zellart::Schwarz;
    return zeile >= 2 ? Zellart::Normal : Zellart::Eigen;
}
