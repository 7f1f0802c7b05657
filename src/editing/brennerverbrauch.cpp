/*
 * Adds up the effect times of a show's cue rows per box and turns them into consumption figures
 * and their display texts. boxenErmitteln sums in whole milliseconds, converts to seconds and
 * sends the result through Verbrauch and VerbrauchText; VerbrauchWert leads from such a text back
 * to a number.
 */
#include "editing/brennerverbrauch.h"

#include "app/boxconfig.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"

int VerbrauchFaktor(int gas_verbrauch) {
    switch (gas_verbrauch) {
    case 1:
        return 65;
    case 3:
        return 75;
    // Level 2 and any unknown level share the middle factor.
    default:
        return 70;
    }
}

double Verbrauch(double sekunden, int gas_verbrauch) {
    return sekunden * VerbrauchFaktor(gas_verbrauch) / 1000;
}

QString VerbrauchText(double verbrauch) {
    // The shortest decimal text, cut after its first decimal: whole tenths, counted exactly.
    QString s = QString::number(qMax(verbrauch, 0.0), 'g', 15);
    // Very small or very large values come out in exponent form, which has no usable first
    // decimal: 0.00005 reads "5e-05" and is written out in full here.
    if (s.contains(QLatin1Char('e')))
        s = QString::number(qMax(verbrauch, 0.0), 'f', 20);
    const qsizetype punkt = s.indexOf(QLatin1Char('.'));
    const qint64 ganz = (punkt < 0 ? s : s.left(punkt)).toLongLong();
    // Counts in whole tenths to avoid binary rounding: 12.98 gives 120 + 9 + 1 = 130, shown as
    // "13".
    const qint64 zehntel = ganz * 10 + (punkt < 0 || punkt + 1 >= s.size() ? 0 : s.at(punkt + 1).digitValue()) + 1;
    if (zehntel % 10 == 0)
        return QString::number(zehntel / 10);
    return QString::number(zehntel / 10) + ',' + QString::number(zehntel % 10);
}

double VerbrauchWert(const QString& text) {
    return QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

double EffektzeitSumme(const ShowTable& t, int box) {
    qint64 ms = 0;
    for (int row = 1; row <= t.rowCount() - 2; ++row)
        if (BoxNrAusBoxKanal(t.cell(ShowTableDocument::colBoxKanal, row)) == box)
            ms += SekundentextInMs(t.cell(ShowTableDocument::colEffektzeit, row).trimmed()).value_or(0);
    return double(ms) / 1000;
}

std::vector<VerwendeteBox> boxenErmitteln(const ShowTableDocument& doc, const BoxConfig& boxen, int gas_verbrauch) {
    // The effect times of all boxes in one pass over the show.
    std::vector<qint64> summeMs(size_t(qMax(doc.box_kanal.boxCount(), 0)), 0);
    const ShowTable& t = doc.showTable;
    for (int row = 1; row <= t.rowCount() - 2; ++row) {
        const int b = BoxNrAusBoxKanal(t.cell(ShowTableDocument::colBoxKanal, row));
        // Cells without a usable box number, or with one beyond the box count, would index outside
        // the vector.
        if (b >= 0 && b < int(summeMs.size()))
            summeMs[size_t(b)] += SekundentextInMs(t.cell(ShowTableDocument::colEffektzeit, row).trimmed()).value_or(0);
    }
    std::vector<VerwendeteBox> out;
    for (int b = 1; b < doc.box_kanal.boxCount(); ++b) {
        const int anzahl = doc.box_kanal.at(b, 0).value(0);
        if (anzahl == 0)
            continue;
        // Box b stands in grid row b + 1, so box 3 reads row 4.
        VerwendeteBox v{b, anzahl, boxen.tbl_box.cell(3, b + 1), QStringLiteral("-")};
        // Without the test for zero, VerbrauchText would show "0,1" for a box that has no effect
        // time.
        if ((v.typ == BoxKind::gasText() || v.typ == BoxKind::liquidText()) && summeMs[size_t(b)] != 0)
            v.verbrauch = VerbrauchText(Verbrauch(double(summeMs[size_t(b)]) / 1000, gas_verbrauch));
        out.push_back(v);
    }
    return out;
}
