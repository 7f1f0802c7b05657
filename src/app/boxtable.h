#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The cells of the box window's grid, as text: row 0 the captions, row n + 1 box n. Column 0
// the box number, 1 the system address, 2 the radio box number, 3 the channel count ("5",
// "20", "30", "70") or the device text of a special device. Cells are addressed column first
// (cell(col, row)), like the show table. A cell outside the grid reads as empty and is not
// written, so a box number beyond the grid never reaches past it.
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
