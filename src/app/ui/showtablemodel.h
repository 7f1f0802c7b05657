#pragma once
#include "app/showtable.h"

#include <QAbstractTableModel>

class QTableView;

// Shows the cells of a show table in a view, one to one: model row r, column c is
// cell(c, r), the caption row and the spare row included. Read-only; the editors change the
// table itself, and every change reaches the view through the table's observer.
class ShowTableModel : public QAbstractTableModel, private ShowTable::Observer {
    Q_OBJECT
public:
    explicit ShowTableModel(ShowTable& table, QObject* parent = nullptr);
    ~ShowTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rowsAboutToBeInserted(int first, int last) override;
    void rowsInserted() override;
    void rowsAboutToBeRemoved(int first, int last) override;
    void rowsRemoved() override;
    void cellsChanged(int firstRow, int lastRow, int firstCol, int lastCol) override;
    void tableDestroyed() override;

    ShowTable* m_table;
};

// The column widths of the cue table: every column as designed (94 pixels), the description
// 5 narrower, the sequence flag 40, the option 30 wider, the group 50.
void applyShowTableColumnWidths(QTableView* view);
