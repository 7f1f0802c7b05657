#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

// The cells of the show table, as text: row 0 the captions, rows 1 .. rowCount()-2 one cue
// each, the last row the empty row for appending. Cells are addressed column first, as the
// program's grids are (cell(col, row)). Like such a grid, a cell outside the table reads
// as empty and a write to it is ignored.
class ShowTable {
public:
    static constexpr int kColumns = 9;

    // Told of every change, so that a view over the cells stays in step: structural changes
    // come as a pair around the change, cell changes after it.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void rowsAboutToBeInserted(int first, int last) = 0;
        virtual void rowsInserted() = 0;
        virtual void rowsAboutToBeRemoved(int first, int last) = 0;
        virtual void rowsRemoved() = 0;
        virtual void cellsChanged(int firstRow, int lastRow, int firstCol, int lastCol) = 0;
        // The table goes away before its observer (the window's document before its view).
        virtual void tableDestroyed() = 0;
    };

    // Many cell writes told as one change when the outermost guard ends.
    class Bulk {
    public:
        explicit Bulk(ShowTable& table) : m_table(table) { ++m_table.m_bulk; }
        ~Bulk() {
            if (--m_table.m_bulk == 0)
                m_table.flush();
        }
        Bulk(const Bulk&) = delete;
        Bulk& operator=(const Bulk&) = delete;

    private:
        ShowTable& m_table;
    };

    ShowTable() { setRowCount(2); }
    // A copy holds the same cells and has no observer.
    ShowTable(const ShowTable& other) : m_rows(other.m_rows) {}
    ~ShowTable() {
        if (m_observer)
            m_observer->tableDestroyed();
    }
    ShowTable& operator=(const ShowTable& other);

    int rowCount() const { return int(m_rows.size()); }
    int colCount() const { return kColumns; }
    void setRowCount(int rows);

    const QString& cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);

    const QStringList& row(int row) const;
    void setRow(int row, const QStringList& cells);
    void insertRow(int row) { insertRows(row, 1); } // an empty row before `row`
    void insertRows(int row, int count);            // `row` may be rowCount() (append)
    void removeRow(int row);

    // Rows first .. first + order.size() - 1 take the old rows first + order[i], in one step.
    // `order` must be a permutation of 0 .. order.size() - 1.
    void permuteRows(int first, const std::vector<int>& order);

    void setObserver(Observer* observer) { m_observer = observer; }

private:
    bool inside(int col, int row) const { return row >= 0 && row < rowCount() && col >= 0 && col < kColumns; }
    void changed(int firstRow, int lastRow, int firstCol, int lastCol);
    void flush();

    QVector<QStringList> m_rows;
    Observer* m_observer = nullptr;
    int m_bulk = 0;
    // The pending change of a bulk write; empty while m_dirtyFirstRow < 0.
    int m_dirtyFirstRow = -1, m_dirtyLastRow = -1, m_dirtyFirstCol = 0, m_dirtyLastCol = 0;
};
