#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The cells of the box window's grid, as text: row 0 the captions, row n + 1 box n. Column 0
// the box number, 1 the system address, 2 the radio box number, 3 the channel count ("5",
// "20", "30", "70") or the device text of a special device. Cells are addressed column first,
// as the grid of the original was (cell(col, row)); a cell outside the grid reads as empty
// and cannot be written, as with that grid.
class BoxTable {
public:
    static constexpr int kColumns = 4;

    BoxTable() { setRowCount(2); }

    int rowCount() const { return int(m_rows.size()); }
    int colCount() const { return kColumns; }
    void setRowCount(int rows);

    const QString& cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

private:
    QVector<QStringList> m_rows;
};
