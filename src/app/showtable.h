#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The cells of the show table, as text: row 0 the captions, rows 1 .. rowCount()-2 one cue
// each, the last row the empty row for appending. Cells are addressed column first, as the
// grid of the original was (cell(col, row)).
class ShowTable {
public:
    static constexpr int kColumns = 9;

    ShowTable() { setRowCount(2); }

    int rowCount() const { return int(m_rows.size()); }
    int colCount() const { return kColumns; }
    void setRowCount(int rows);

    const QString& cell(int col, int row) const { return m_rows[row][col]; }
    void setCell(int col, int row, const QString& text) { m_rows[row][col] = text; }

    const QStringList& row(int row) const { return m_rows[row]; }
    void setRow(int row, const QStringList& cells);
    void insertRow(int row);  // an empty row before `row`
    void removeRow(int row);

private:
    QVector<QStringList> m_rows;
};
