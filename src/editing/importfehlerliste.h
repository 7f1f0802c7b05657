#pragma once
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

class ShowTable;

// The cells of the import error list, as text: row 0 the captions, one row per entry, and
// always one empty last row below the entries. Columns: 0 the entry's number, 1 the show
// table row it concerns, 2 the error, 3 the remedy, 4 the data line it came from, 5 (hidden)
// the key of a spreadsheet entry (box/channel, "_", ignition time). Cells are addressed column
// first, like the show table; a cell outside the grid reads as empty and is not written.
class ImportfehlerListe {
public:
    static constexpr int kColumns = 6;

    ImportfehlerListe() { setRowCount(2); }

    int rowCount() const { return int(m_rows.size()); }
    int colCount() const { return kColumns; }
    void setRowCount(int rows);
    const QString& cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    QStringList row(int row) const { return row >= 0 && row < rowCount() ? m_rows[row] : QStringList(); }

    // Told after every change, so a view over the cells can follow.
    std::function<void()> geaendert;

    // The number of entries: the rows between the captions and the empty last row.
    int eintraege() const { return qMax(rowCount() - 2, 0); }

    // Adds an entry in the row above the empty last row. `zeile` is the show table row as
    // text ("1-" stands for none).
    void eintragen(const QString& zeile, const QString& fehler, const QString& loesung,
                   const QString& datenzeile);
    // The caption row and one empty row.
    void fnFehleranzeigeLeeren();
    // The caption row and one row that says there is nothing to show.
    void listeLeeren(const QString& keineFehler, const QString& keineLoesung);
    // Entries with a spreadsheet key take the number of the show table row that has that key
    // (box/channel, "_", ignition time); when several rows have it, the last one.
    void UpdateErrorLines(const ShowTable& table);
    // The show table was sorted: an entry naming row r names `neueZeile[r]` from now on, so
    // it keeps marking its cue. Spreadsheet entries wait for their key instead.
    void zeilenVerschieben(const std::vector<int>& neueZeile);
    // The show table row an entry names: the whole number in column 1 of a row below the
    // captions; none for the caption row, a row without a number or one outside the grid.
    std::optional<int> tabellenZeile(int row) const;
    // Whether some entry names this show table row; the painting asks it for every cell, so
    // the rows are gathered once per change of the list.
    bool nenntTabellenZeile(int tabellenzeile) const;

private:
    void melden() {
        m_zeilen.reset();
        if (geaendert)
            geaendert();
    }
    QVector<QStringList> m_rows;
    mutable std::optional<QSet<int>> m_zeilen;
};

// The row text of an error entry: the row number, or "1-" for an entry without a row (-1).
QString ImportfehlerZeilentext(int zeile);
