#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The console's own copy of the show table (grid_Show): row 0 the captions, one row per cue,
// and an empty last row. Six columns: row number, box/channel, time, group, description and
// the option letter ("D", "P" or "B"). Cells are addressed column first; a cell outside the
// table reads as empty and a write to it is ignored, as in the program's other grids.
class ConsoleTable {
public:
    static constexpr int kColumns = 6;
    enum Spalte { colNr = 0, colBoxKanal, colZeit, colGruppe, colBeschreibung, colOption };

    ConsoleTable() { setRowCount(2); }

    int rowCount() const { return int(m_rows.size()); }
    int colCount() const { return kColumns; }
    void setRowCount(int rows) {
        rows = qMax(rows, 1);
        const QStringList leer = emptyRow();
        m_rows.resize(rows, leer);
    }
    const QString& cell(int col, int row) const {
        static const QString leer;
        if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns)
            return leer;
        return m_rows[row][col];
    }
    void setCell(int col, int row, const QString& text) {
        if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns)
            return;
        m_rows[row][col] = text;
    }

    // The first row shown below the captions, and the selected row.
    int topRow = 1;
    int selectedRow = 1;

private:
    static QStringList emptyRow() {
        QStringList r;
        for (int c = 0; c < kColumns; ++c)
            r.append(QString());
        return r;
    }
    QVector<QStringList> m_rows;
};
