/*
 * Keeps the grid as a list of four-text rows; reads and writes check both indexes first, so a
 * caller may compute a row from an unchecked box number.
 */
#include "app/boxtable.h"

void BoxTable::setRowCount(int rows) {
    rows = qMax(rows, 0);
    while (m_rows.size() > rows)
        m_rows.removeLast();
    while (m_rows.size() < rows)
        m_rows.append(QStringList(kColumns, QString()));
}

const QString& BoxTable::cell(int col, int row) const {
    // Static, because the function returns a reference.
    static const QString empty;
    if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns)
        return empty;
    return m_rows[row][col];
}

void BoxTable::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns)
        return;
    m_rows[row][col] = text;
}
