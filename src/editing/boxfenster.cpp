/*
 * Finds out which radio box numbers the grid uses under a system address and decides whether a new
 * address is accepted for a box. The lookups compare numbers, not cell texts, so "007" and "7" are
 * the same. SystemadressePruefen turns to them only after code and address have been read and the
 * code matches.
 */
#include "editing/boxfenster.h"

#include "app/boxtable.h"

#include <QSet>
#include <optional>

namespace {
std::optional<qint64> ganzeZahl(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

bool zeileHat(const BoxTable& t, int row, int A, int C) {
    const std::optional<qint64> a = ganzeZahl(t.cell(1, row));
    const std::optional<qint64> c = ganzeZahl(t.cell(2, row));
    return a && c && *a == A && *c == C;
}
} // namespace

int find_next_free_rfcode(const BoxTable& t, int A, int max_boxes_count) {
    // Address 0 yields 0 and not -1, so SystemadressePruefen does not take it for a full range.
    if (A == 0)
        return 0;
    QSet<qint64> belegt;
    for (int row = 1; row < t.rowCount(); ++row) {
        const std::optional<qint64> a = ganzeZahl(t.cell(1, row));
        const std::optional<qint64> c = ganzeZahl(t.cell(2, row));
        if (a && c && *a == A)
            belegt.insert(*c);
    }
    // Both ends count: a maximum of 50 tries 100 to 150, which is 51 numbers.
    for (int C = 100; C <= max_boxes_count + 100; ++C)
        if (!belegt.contains(C))
            return C;
    return -1;
}

bool rfcode_used(const BoxTable& t, int A, int C, int selectedRow) {
    for (int row = 1; row < t.rowCount(); ++row)
        if (row != selectedRow && zeileHat(t, row, A, C))
            return true;
    return false;
}

SysadrErgebnis SystemadressePruefen(const BoxTable& t, int selectedRow, const QString& adresse, const QString& code,
                                    int radioNr, int max_boxes_count, const Zugangscode& zugang) {
    const std::optional<qint64> eingegeben = ganzeZahl(code);
    if (!eingegeben)
        return SysadrErgebnis::FalscherCode;
    const std::optional<qint64> a = ganzeZahl(adresse);
    if (!a || *a < 0 || *a > 999)
        return SysadrErgebnis::AdresseUngueltig;
    if (*eingegeben != zugang.fuer(int(*a)))
        return SysadrErgebnis::FalscherCode;
    if (find_next_free_rfcode(t, int(*a), max_boxes_count) == -1)
        return SysadrErgebnis::KeineNummerFrei;
    if (rfcode_used(t, int(*a), radioNr, selectedRow))
        return SysadrErgebnis::NummerBelegt;
    return SysadrErgebnis::Uebernehmen;
}
