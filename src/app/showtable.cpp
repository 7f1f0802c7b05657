#include "app/showtable.h"

namespace {
QStringList emptyRow() {
    QStringList r;
    r.reserve(ShowTable::kColumns);
    for (int c = 0; c < ShowTable::kColumns; ++c)
        r.append(QString());
    return r;
}
} // namespace

void ShowTable::setRowCount(int rows) {
    rows = qMax(rows, 0);
    while (m_rows.size() > rows)
        m_rows.removeLast();
    while (m_rows.size() < rows)
        m_rows.append(emptyRow());
}

void ShowTable::setRow(int row, const QStringList& cells) {
    QStringList r = cells.mid(0, kColumns);
    while (r.size() < kColumns)
        r.append(QString());
    m_rows[row] = r;
}

void ShowTable::insertRow(int row) { m_rows.insert(row, emptyRow()); }

void ShowTable::removeRow(int row) { m_rows.removeAt(row); }
