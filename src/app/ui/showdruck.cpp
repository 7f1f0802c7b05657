/*
 * Lays out a show table and paints it on a paged device. ShowDrucken takes the vertical figures
 * from the table font, has one line of texts prepared per printed row, spreads the lines over
 * pages and then paints them in order. Line i of the texts, place i and table row i must therefore
 * stay the same row. The column widths come in through DruckDaten as fractions and become pixels
 * only while painting, so they suit a device of any width.
 */
#include "app/ui/showdruck.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kBoxKanalSpalte = 1;
constexpr int kSequenzSpalte = 4;
constexpr int kOptionSpalte = 5;
constexpr int kMindestbreite = 20;
constexpr double kRand = 0.05; // of the page width, left and right
constexpr int kBalkenEinzug = 5;
const QColor kGrau(221, 221, 221);

QFont druckSchrift(int punkte, bool fett = false) {
    QFont f(QStringLiteral("Arial"), punkte);
    f.setBold(fett);
    return f;
}

int r(double v) {
    return int(std::lround(v));
}

// The header line of a page: date and time, the show name in the middle, the page number.
void kopfzeile(QPainter& p, double pw, const DruckMasse& m, const DruckDaten& d, int seite) {
    p.setFont(druckSchrift(12));
    p.setPen(Qt::black);
    const QFontMetricsF fm(p.font(), p.device());
    const double y = m.kopfOben + fm.ascent();
    const QString seitenText = d.seitenText + u' ' + QString::number(seite);
    p.drawText(QPointF(r(kRand * pw), r(y)), d.datumZeit);
    p.drawText(QPointF(r(pw / 2 - fm.horizontalAdvance(d.showname) / 2), r(y)), d.showname);
    p.drawText(QPointF(r(pw - fm.horizontalAdvance(seitenText) - kRand * pw), r(y)), seitenText);
}

} // namespace

// Reads the neighbours too, so the row needs one above and one below it. ShowDrucken passes 1 ..
// rowCount - 2, which reaches the caption row at the top and the unprinted last row at the bottom.
int SequenzCode(const ShowTable& table, int row) {
    const auto flag = [&table](int zeile) { return table.cell(kSequenzSpalte, zeile) == u"1"; };
    return (flag(row) ? 1 : 0) + (flag(row - 1) ? 2 : 0) + (flag(row + 1) ? 4 : 0);
}

QRect SequenzBalken(const QRectF& zelle, int code) {
    const double mitte = zelle.top() + std::floor((zelle.bottom() - zelle.top()) / 2);
    double oben = 0, unten = 0;
    // A run's bar goes from the middle of its first row to the middle of the row after it. With
    // rows 3 and 4 flagged, row 3 has code 5 (lower half), row 4 code 3 (all), row 5 code 2 (upper
    // half), and row 2 code 4, which draws nothing.
    switch (code) {
    case 1:
    case 5:
        oben = mitte, unten = zelle.bottom();
        break;
    case 3:
    case 7:
        oben = zelle.top(), unten = zelle.bottom();
        break;
    case 2:
    case 6:
        oben = zelle.top(), unten = mitte;
        break;
    default:
        return {};
    }
    // QRect counts both corner points as inside, hence the - 1: a cell from 100 to 200 gives a bar
    // from 105 to 194, 90 pixels wide.
    return QRect(QPoint(r(zelle.left()) + kBalkenEinzug, r(oben)),
                 QPoint(r(zelle.right()) - kBalkenEinzug - 1, r(unten) - 1));
}

SpaltenAnteile DruckSpaltenAnteile(const ShowTable& table, const std::function<int(const QString&)>& breite,
                                   int clientBreite) {
    // Both rules meet at 950, where 0.6 x 950 is 570, so the widths do not jump there. A client
    // width of 0 would make the divisor 0; the shares are then left at 0.
    const double basis = clientBreite > 950 ? 570.0 : 0.6 * clientBreite;
    // The text starts one "X" into its cell; as much room is left after it.
    const int rand = 2 * breite(QStringLiteral("X"));
    SpaltenAnteile f{};
    double summe = 0;
    for (int c = 0; c < ShowTable::kColumns; ++c) {
        int m = kMindestbreite;
        for (int row = 0; row <= table.rowCount() - 2; ++row)
            m = qMax(m, breite(table.cell(c, row)) + rand);
        f[size_t(c)] = basis > 0 ? m / basis : 0;
        summe += f[size_t(c)];
    }
    const double platz = 1 - 2 * kRand;
    // One common factor keeps the columns' proportions: with 0.9 of the page free and a sum of
    // 1.2, each share is multiplied by 0.75.
    if (summe > platz)
        for (double& a : f)
            a *= platz / summe;
    return f;
}

std::vector<QStringList> DruckTexte(const ShowTable& table, const DruckDaten& daten) {
    std::vector<QStringList> out;
    // The table's last row is left out, so a table with fewer than two rows yields no lines at
    // all.
    const int letzte = table.rowCount() - 2;
    if (letzte < 0)
        return out;
    out.reserve(size_t(letzte + 1));
    QStringList kopf = table.row(0);
    kopf[kSequenzSpalte].clear();
    out.push_back(kopf);
    QHash<QString, int> gesehen;
    for (int row = 1; row <= letzte; ++row) {
        QStringList zeile = table.row(row);
        QString& bk = zeile[kBoxKanalSpalte];
        if (!bk.isEmpty()) {
            // Counted under the text as it stands in the table, before the suffix is added: three
            // rows with 1/4 print as 1/4, 1/4 (2) and 1/4 (3).
            const int n = ++gesehen[bk];
            if (n > 1)
                bk += " (" + QString::number(n) + ")";
        }
        zeile[kSequenzSpalte].clear();
        QString& option = zeile[kOptionSpalte];
        if (option == u"3") {
            // Read from the table again because bk may already carry a suffix. The part before the
            // slash is the box, so 12/3 looks for box 12; with no such box the option prints
            // empty.
            const QString box = table.cell(kBoxKanalSpalte, row).section(u'/', 0, 0);
            QString buchstabe;
            for (const TBrennerBox& b : daten.brennerBoxen)
                if (b.BoxNr == box) {
                    buchstabe = b.BrennerArt.left(1);
                    break;
                }
            option = buchstabe;
        } else {
            option = daten.optionText ? daten.optionText(option).left(1) : QString();
        }
        out.push_back(zeile);
    }
    return out;
}

DruckMasse DruckMasseBerechnen(int seitenhoehe, double th) {
    DruckMasse m;
    m.th = th;
    m.kopfOben = th;
    m.ersteZeile = th + 2.4 * th;
    m.zeilenhoehe = 1.6 * th;
    m.umbruch = 0.95 * seitenhoehe;
    return m;
}

std::vector<DruckPlatz> DruckZeilenVerteilen(int zeilen, const DruckMasse& masse) {
    std::vector<DruckPlatz> out;
    out.reserve(size_t(qMax(zeilen, 0)));
    DruckPlatz platz{1, masse.ersteZeile};
    for (int i = 0; i < zeilen; ++i) {
        out.push_back(platz);
        platz.oben += masse.zeilenhoehe;
        // Tested on the top of the next line, so the last line may reach past umbruch. For th 10
        // and a page height of 1000 the tops run 34, 50 .. 946; 962 passes 950, which makes 58
        // lines a page.
        if (platz.oben > masse.umbruch) {
            ++platz.seite;
            platz.oben = masse.ersteZeile;
        }
    }
    return out;
}

int ShowDrucken(QPagedPaintDevice& device, QPainter& painter, const ShowTable& table, const DruckDaten& daten) {
    const double pw = device.width();
    const QFont normal = druckSchrift(10);
    const QFontMetricsF fm(normal, &device);
    const DruckMasse masse = DruckMasseBerechnen(device.height(), fm.height());
    const double xBreite = fm.horizontalAdvance(u'X');
    const std::vector<QStringList> texte = DruckTexte(table, daten);
    const std::vector<DruckPlatz> plaetze = DruckZeilenVerteilen(int(texte.size()), masse);

    int seite = 1;
    // The first page is already open on the device, so only later pages call newPage. An empty
    // table still gets this header and counts as one page.
    kopfzeile(painter, pw, masse, daten, seite);
    for (size_t i = 0; i < texte.size(); ++i) {
        const int row = int(i);
        if (plaetze[i].seite != seite) {
            device.newPage();
            seite = plaetze[i].seite;
            kopfzeile(painter, pw, masse, daten, seite);
        }
        // Set for each row, because kopfzeile leaves its own larger font in the painter after a
        // page change.
        painter.setFont(row == 0 ? druckSchrift(10, true) : normal);
        const QFontMetricsF zfm(painter.font(), &device);
        const QColor fuellung = row % 2 == 0 ? QColor(Qt::white) : kGrau;
        const double y = plaetze[i].oben;
        double x = kRand * pw;
        for (int c = 0; c < ShowTable::kColumns; ++c) {
            const double w = daten.anteile[size_t(c)] * pw;
            // Edges are rounded from the running x, not from rounded widths, so a cell's right
            // edge equals the next one's left and rounding errors do not add up across the row.
            const QRectF zelle(QPointF(r(x), r(y)), QPointF(r(x + w), r(y + masse.zeilenhoehe)));
            painter.setPen(Qt::black);
            painter.setBrush(fuellung);
            painter.drawRect(zelle);
            if (c == kSequenzSpalte && row > 0) {
                const QRect balken = SequenzBalken(zelle, SequenzCode(table, row));
                if (balken.isValid())
                    painter.fillRect(balken, daten.markierung);
            }
            const QString& text = texte[i].at(c);
            if (!text.isEmpty())
                painter.drawText(QPointF(r(x + xBreite), r(y + 0.3 * masse.th + zfm.ascent())), text);
            x += w;
        }
    }
    return seite;
}
