/*
 * Turns the operator's text fields into a block of cues and writes that block into the show table.
 * The box numbers come from a range or a list; SequenzErzeugen then checks the fields and builds
 * the rows, and SequenzEinfuegen puts them below the selected row. Both read doc.tbl_selected_row,
 * so selection and table must stay unchanged between the two calls. A refusal travels inside the
 * result as a language key, and an empty key means success.
 */
#include "editing/sequenzgenerator.h"

#include "app/cuetableediting.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

using Doc = ShowTableDocument;

// Compared as text: a distance or pause in exactly this form counts as not set.
const QString kNullSekunden = QStringLiteral("0,00");

// Blanks around the number are accepted. Empty text, a fraction or a value outside int gives
// nullopt, so callers can tell a typed 0 from no number.
std::optional<int> ganzeZahl(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// A decimal field in its two-decimal form (three significant digits), empty when it holds no
// decimal number.
std::optional<QString> zweiNachkommastellen(const QString& text) {
    const std::optional<QString> n = EffektzeitNormieren(text);
    if (!n)
        return std::nullopt;
    return n->trimmed();
}

SequenzFehler fehler(const QString& schluessel, const QString& zusatz = {}) {
    return {schluessel, zusatz, false, false};
}

} // namespace

// The limits may come in either order: 7 to 3 with gerade set gives 4 and 6. With gerade and
// ungerade both set each number is skipped, and the list is empty without a refusal.
BoxenAuswahl BoxenVonBisErmitteln(const QString& von, const QString& bis, bool gerade, bool ungerade) {
    BoxenAuswahl a;
    const std::optional<int> from = ganzeZahl(von);
    if (!from) {
        a.fehler = fehler("sequenz_fehler_von_integer");
        return a;
    }
    const std::optional<int> to = ganzeZahl(bis);
    if (!to) {
        a.fehler = fehler("sequenz_fehler_bis_integer");
        return a;
    }
    // 64 bits, so that ++b can step past hi even when the upper limit is the largest int.
    const qint64 lo = std::min(*from, *to);
    const qint64 hi = std::max(*from, *to);
    for (qint64 b = lo; b <= hi && int(a.boxen.size()) < kSequenzMaxBoxen; ++b) {
        const bool even = b % 2 == 0;
        if ((gerade && !even) || (ungerade && even))
            continue;
        a.boxen.push_back(int(b));
    }
    return a;
}

// Order and duplicates are kept. Blanks are removed before splitting, so "1 2;5" gives 12 and 5,
// while "3;5;" is refused because its last part is empty.
BoxenAuswahl BoxenKonkretErmitteln(const QString& liste) {
    BoxenAuswahl a;
    if (liste.isEmpty()) {
        a.fehler = fehler("sequenz_fehler_konkret_leer");
        return a;
    }
    QString t = liste;
    t.remove(QLatin1Char(' '));
    const QStringList teile = t.split(QLatin1Char(';'));
    for (const QString& teil : teile) {
        const std::optional<int> b = ganzeZahl(teil);
        if (!b) {
            a.boxen.clear();
            a.fehler = fehler("sequenz_fehler_konkret_falsche_nummer", teil);
            return a;
        }
        // Numbers beyond the limit are still checked but no longer stored.
        if (int(a.boxen.size()) < kSequenzMaxBoxen)
            a.boxen.push_back(*b);
    }
    return a;
}

// A first channel below 1 is raised to 1. Without a kanalAnzahl function the count is 0, the loop
// does not run and the result is -1.
int FreierKanalErmitteln(const ShowTableDocument& doc, const SequenzBoxen& boxen, int box, int ersterKanal) {
    const int anzahl = std::min(boxen.kanalAnzahl ? boxen.kanalAnzahl(box) : 0, Doc::kMaxKanal);
    for (int k = std::max(ersterKanal, 1); k <= anzahl; ++k)
        if (doc.box_kanal.at(box, k).value(0) == 0)
            return k;
    return -1;
}

// The checks run in a fixed order and stop at the first refusal; the fields rewritten up to then
// stay in the result. Without a valid selected row the result is ok() but has no rows, which
// SequenzEinfuegen ignores.
SequenzErgebnis SequenzErzeugen(const ShowTableDocument& doc, const SequenzEingabe& e, const SequenzBoxen& boxen) {
    SequenzErgebnis r;
    r.pausen.resize(e.boxen.size());
    const int s = doc.tbl_selected_row;
    if (s < 1 || s > doc.lastCueRow())
        return r; // no selected cue: nothing to insert after
    r.t0 = std::max(ZeitInMs(doc.showTable.cell(Doc::colZeit, s)), 0);

    const std::optional<int> anzahl = ganzeZahl(e.anzahl);
    if (!anzahl) {
        r.fehler = fehler("sequenz_fehler_anzahl_integer");
        return r;
    }
    const std::optional<QString> intervall = zweiNachkommastellen(e.intervall);
    if (!intervall) {
        r.fehler = fehler("sequenz_fehler_abstand_integer");
        return r;
    }
    r.intervall = *intervall;
    const qint64 I = SekundentextInMs(r.intervall).value_or(0);
    for (const SequenzEingabe::Box& b : e.boxen)
        if (!ganzeZahl(b.startkanal)) {
            r.fehler = fehler("sequenz_fehler_startkanal_integer", QString::number(b.nummer));
            return r;
        }
    // The last box's pause is not read. Writing i + 1 < size also keeps an empty box list from
    // wrapping around below zero.
    for (size_t i = 0; i + 1 < e.boxen.size(); ++i) {
        const std::optional<QString> p = zweiNachkommastellen(e.boxen[i].pause);
        if (!p) {
            r.fehler = fehler("sequenz_fehler_abstandboxen_integer", QString::number(e.boxen[i].nummer));
            return r;
        }
        r.pausen[i] = *p;
    }
    const int c = std::max(*anzahl, 0);
    const auto ticked = std::count_if(e.boxen.begin(), e.boxen.end(), [](const auto& b) { return b.ausgewaehlt; });
    const qint64 eintraege = qint64(c) * ticked;

    qint64 t = r.t0;
    r.abstand = e.abstand;
    // The distance delays the whole block: with the selected cue at 10000 ms and "1,50" the first
    // new cue stands at 11500 ms.
    if (e.abstand != kNullSekunden) {
        const std::optional<QString> a = zweiNachkommastellen(e.abstand);
        if (!a) {
            r.fehler = fehler("sequenz_fehler_abstand");
            return r;
        }
        r.abstand = *a;
        t += SekundentextInMs(r.abstand).value_or(0);
    }
    // Leaves before delta is set, so nothing moves. It also guarantees at least one box for the
    // size() - 1 further down.
    if (eintraege == 0)
        return r;

    // The longest time a show may reach: 99 minutes in the minutes form.
    const qint64 grenze = MinutenformAktiv() ? qint64(kMinutenformMaxMs) : std::numeric_limits<int>::max();
    const auto kanalFehler = [](int box) { return SequenzFehler{"zu_wenig_freie_Kanaele", QString::number(box), true, false}; };
    const auto erzeugen = [&](size_t a, size_t b, qint64 P) -> bool {
        for (int k = 0; k < c; ++k) {
            for (size_t i = a; i <= b; ++i) {
                const SequenzEingabe::Box& box = e.boxen[i];
                if (!box.ausgewaehlt)
                    continue;
                const int anzahlKanaele = boxen.kanalAnzahl ? std::min(boxen.kanalAnzahl(box.nummer), Doc::kMaxKanal) : 0;
                // The start channel was checked above, so the dereference holds a value. Each
                // round takes the next channel: start 5 gives 7 in the third round.
                const qint64 kanal = qint64(*ganzeZahl(box.startkanal)) + k;
                const QString boxKanal = QString::number(box.nummer) + '/' + QString::number(kanal);
                if (anzahlKanaele <= 0 || kanal < 1 || kanal > anzahlKanaele ||
                    (boxen.kanalErlaubt && !boxen.kanalErlaubt(boxKanal))) {
                    r.fehler = kanalFehler(box.nummer);
                    return false;
                }
                // Tested before the conversion to int below, which therefore cannot overflow.
                if (t > grenze) {
                    r.fehler = {"msg_igntime_insert_to_long_error", QString(), false, true};
                    return false;
                }
                TZuendzeile z;
                z.box_kanal = boxKanal;
                z.zuendzeit = MsInZeit(int(t));
                z.sequenz = 1;
                z.option = 0;
                z.effektzeit = Doc::kNullEffektzeit;
                // Indents by the box's position in the list: the third box, number 12, gets six
                // blanks and then "12".
                z.effektbezeichnung = QString(int(i) * 3, QLatin1Char(' ')) + QString::number(box.nummer);
                r.sequenzen.push_back(z);
            }
            t += I;
        }
        if (P != 0)
            t = t - I + P;
        return true;
    };

    // A pause of "0,00" joins a box to the next one. With three boxes and the pauses "0,00" and
    // "2,00" the first two form one group and the third starts the next.
    size_t gruppenAnfang = 0;
    for (size_t i = 0; i + 1 < e.boxen.size(); ++i) {
        if (r.pausen[i] == kNullSekunden)
            continue;
        if (!erzeugen(gruppenAnfang, i, SekundentextInMs(r.pausen[i]).value_or(0)))
            break;
        gruppenAnfang = i + 1;
    }
    if (r.ok())
        erzeugen(gruppenAnfang, e.boxen.size() - 1, 0);
    // Contains the distance and the interval after the last round: one box, three rounds, 500 ms
    // and no distance give 1500.
    r.delta = int(std::min<qint64>(t - r.t0, std::numeric_limits<int>::max()));

    // Outside a sequence the later cues move by the block's length; none may leave the limit.
    const bool inside = doc.showTable.cell(Doc::colSequenz, s) == u"1";
    // Looks at the last cue alone, which has the latest time as long as the table is in time
    // order.
    if (r.ok() && !inside && s < doc.lastCueRow() &&
        qint64(ZeitInMs(doc.showTable.cell(Doc::colZeit, doc.lastCueRow()))) + r.delta > grenze)
        r.fehler = {"msg_igntime_insert_to_long_error", QString(), false, true};
    // A refusal may come in the middle of the block, so the rows built before it are dropped.
    if (!r.ok())
        r.sequenzen.clear();
    return r;
}

void SequenzEinfuegen(ShowTableDocument& doc, const SequenzErgebnis& ergebnis) {
    const int s = doc.tbl_selected_row;
    const int n = int(ergebnis.sequenzen.size());
    if (!ergebnis.ok() || n == 0 || s < 1 || s > doc.lastCueRow())
        return;
    ShowTable& tbl = doc.showTable;
    {
        ShowTable::Bulk bulk(tbl);
        const bool inside = tbl.cell(Doc::colSequenz, s) == u"1";
        tbl.insertRows(s + 1, n);
        for (int j = 0; j < n; ++j) {
            const TZuendzeile& z = ergebnis.sequenzen[size_t(j)];
            // The distance cell gets a placeholder here; recalcDistance fills it once times and
            // order are final.
            tbl.setRow(s + 1 + j, {QString(), z.box_kanal, z.zuendzeit, Doc::kNullEffektzeit,
                                   QString::number(z.sequenz), QString::number(z.option), z.gruppe, z.effektzeit,
                                   z.effektbezeichnung});
        }
        for (int r = s + 1; r <= doc.lastCueRow(); ++r)
            tbl.setCell(Doc::colNr, r, QString::number(r));
        const int letzte = s + n;
        // All generated cues carry "1"; the last one gets "0" so that the block does not run on
        // into the cue below.
        tbl.setCell(Doc::colSequenz, letzte, QStringLiteral("0"));
        doc.tbl_selected_row = letzte;
        if (!inside) {
            for (int r = letzte + 1; r <= doc.lastCueRow(); ++r) {
                const int zeit = ZeitInMs(tbl.cell(Doc::colZeit, r));
                if (zeit >= 0)
                    tbl.setCell(Doc::colZeit, r, MsInZeit(zeit + ergebnis.delta));
            }
        } else {
            // Inside a sequence the cues below keep their times and the table is sorted instead. A
            // "1" in the row below is taken over, so the surrounding sequence runs on.
            if (tbl.cell(Doc::colSequenz, letzte + 1) == u"1")
                tbl.setCell(Doc::colSequenz, letzte, QStringLiteral("1"));
            doc.sort_tbl();
        }
        doc.recalcDistance();
    }
    // Rows moved down and later: every booking is counted afresh from the table.
    doc.rebuildBookkeeping();
    doc.saveshowchanged();
}
