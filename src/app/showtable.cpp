/*
 * Holds the table as rows of kColumns texts and tells an optional observer about changes. Inserted
 * and removed rows are announced by one call before and one after the step, cell changes
 * afterwards through changed(). While m_bulk is not 0, cell changes are merged into one pending
 * range that flush() reports. Reads outside the table give shared empty values, and writes outside
 * it are ignored.
 */
#include "app/showtable.h"

namespace {
QStringList emptyRow() {
    QStringList r;
    r.reserve(ShowTable::kColumns);
    for (int c = 0; c < ShowTable::kColumns; ++c)
        r.append(QString());
    return r;
}

// Handed out by reference, so the empty text has to outlive the call.
const QString& emptyText() {
    static const QString empty;
    return empty;
}

const QStringList& emptyCells() {
    static const QStringList empty = emptyRow();
    return empty;
}
} // namespace

ShowTable& ShowTable::operator=(const ShowTable& other) {
    if (this == &other)
        return *this;
    // The row count is changed first so that the observer sees rows come or go before all cells
    // are reported as changed. The observer itself is not taken over from other.
    setRowCount(other.rowCount());
    m_rows = other.m_rows;
    if (rowCount() > 0)
        changed(0, rowCount() - 1, 0, kColumns - 1);
    return *this;
}

void ShowTable::setRowCount(int rows) {
    rows = qMax(rows, 0);
    if (rows < rowCount()) {
        flush();
        if (m_observer)
            m_observer->rowsAboutToBeRemoved(rows, rowCount() - 1);
        m_rows.resize(rows);
        if (m_observer)
            m_observer->rowsRemoved();
    } else if (rows > rowCount()) {
        insertRows(rowCount(), rows - rowCount());
    }
}

const QString& ShowTable::cell(int col, int row) const {
    return inside(col, row) ? m_rows[row][col] : emptyText();
}

void ShowTable::setCell(int col, int row, const QString& text) {
    if (!inside(col, row))
        return;
    m_rows[row][col] = text;
    changed(row, row, col, col);
}

const QStringList& ShowTable::row(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[row] : emptyCells();
}

void ShowTable::setRow(int row, const QStringList& cells) {
    if (row < 0 || row >= rowCount())
        return;
    QStringList r = cells.mid(0, kColumns);
    while (r.size() < kColumns)
        r.append(QString());
    m_rows[row] = r;
    changed(row, row, 0, kColumns - 1);
}

void ShowTable::insertRows(int row, int count) {
    // row may equal rowCount(), which appends; setRowCount grows the table this way.
    if (count <= 0 || row < 0 || row > rowCount())
        return;
    flush();
    if (m_observer)
        m_observer->rowsAboutToBeInserted(row, row + count - 1);
    m_rows.insert(row, count, emptyRow());
    if (m_observer)
        m_observer->rowsInserted();
}

void ShowTable::removeRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    flush();
    if (m_observer)
        m_observer->rowsAboutToBeRemoved(row, row);
    m_rows.removeAt(row);
    if (m_observer)
        m_observer->rowsRemoved();
}

void ShowTable::permuteRows(int first, const std::vector<int>& order) {
    const int n = int(order.size());
    if (n == 0 || first < 0 || first + n > rowCount())
        return;
    // The order is checked in full before a row moves, because a duplicate index would read a row
    // that has already been moved away.
    std::vector<char> seen(size_t(n), 0);
    for (int from : order) {
        if (from < 0 || from >= n || seen[size_t(from)])
            return;
        seen[size_t(from)] = 1;
    }
    // order names the source rows: first = 5 with {2, 0, 1} puts old row 7 in row 5, old row 5 in
    // row 6 and old row 6 in row 7.
    QVector<QStringList> moved;
    moved.reserve(n);
    for (int i = 0; i < n; ++i)
        moved.append(std::move(m_rows[first + order[size_t(i)]]));
    for (int i = 0; i < n; ++i)
        m_rows[first + i] = std::move(moved[i]);
    changed(first, first + n - 1, 0, kColumns - 1);
}

void ShowTable::changed(int firstRow, int lastRow, int firstCol, int lastCol) {
    if (!m_observer)
        return;
    if (m_bulk == 0) {
        m_observer->cellsChanged(firstRow, lastRow, firstCol, lastCol);
        return;
    }
    if (m_dirtyFirstRow < 0) {
        m_dirtyFirstRow = firstRow;
        m_dirtyLastRow = lastRow;
        m_dirtyFirstCol = firstCol;
        m_dirtyLastCol = lastCol;
        return;
    }
    // The pending range is one enclosing rectangle: changes at row 3, column 2 and row 10, column
    // 7 are told as rows 3 to 10, columns 2 to 7, untouched cells included.
    m_dirtyFirstRow = qMin(m_dirtyFirstRow, firstRow);
    m_dirtyLastRow = qMax(m_dirtyLastRow, lastRow);
    m_dirtyFirstCol = qMin(m_dirtyFirstCol, firstCol);
    m_dirtyLastCol = qMax(m_dirtyLastCol, lastCol);
}

// Row numbers shift with a structural change, so a pending change is told before it.
void ShowTable::flush() {
    if (m_dirtyFirstRow < 0)
        return;
    const int first = m_dirtyFirstRow;
    // -1 means nothing is pending; without it the next flush would report the same range again.
    m_dirtyFirstRow = -1;
    if (m_observer)
        m_observer->cellsChanged(first, m_dirtyLastRow, m_dirtyFirstCol, m_dirtyLastCol);
}
