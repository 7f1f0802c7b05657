/*
 * Adapts a BoxTable to Qt's table model with rows shifted by one, reading through a reference, so
 * the table must outlive the model.
 */
#include "editing/ui/boxtablemodel.h"

#include "app/boxtable.h"

BoxTableModel::BoxTableModel(const BoxTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(table) {}

void BoxTableModel::reload() {
    // A full reset also covers a changed number of rows or columns.
    beginResetModel();
    endResetModel();
}

int BoxTableModel::rowCount(const QModelIndex& parent) const {
    // Items have no children, hence 0 for a valid parent; qMax keeps an empty grid from giving -1.
    return parent.isValid() ? 0 : qMax(0, m_table.rowCount() - 1);
}

int BoxTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.colCount();
}

QVariant BoxTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
        return {};
    return m_table.cell(index.column(), index.row() + 1);
}

QVariant BoxTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= m_table.colCount())
        return {};
    return m_table.cell(section, 0);
}
