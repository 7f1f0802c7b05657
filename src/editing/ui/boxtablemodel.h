#pragma once
#include <QAbstractTableModel>

class BoxTable;

// Shows the box grid in a QTableView: the grid's row 0 is the header, its rows from 1 on are
// the model's rows. Read only, as the box window's grid edits through its chooser. The
// window calls reload() after it changed the grid.
class BoxTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit BoxTableModel(const BoxTable& table, QObject* parent = nullptr);

    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const BoxTable& m_table;
};
