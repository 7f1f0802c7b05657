/*
 * Passes a show table's change notices on to Qt as model signals, so attached views follow the
 * table. The model copies no cells; data reads them from the table on request. Each notice before
 * a row change needs its matching notice afterwards, since Qt requires begin and end calls in
 * pairs.
 */
#include "app/ui/showtablemodel.h"

#include <QHeaderView>
#include <QTableView>

ShowTableModel::ShowTableModel(ShowTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_table(&table) {
    m_table->setObserver(this);
}

ShowTableModel::~ShowTableModel() {
    // Null once tableDestroyed has run; a table that is gone must not be called.
    if (m_table)
        m_table->setObserver(nullptr);
}

int ShowTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_table ? 0 : m_table->rowCount();
}

int ShowTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_table ? 0 : m_table->colCount();
}

QVariant ShowTableModel::data(const QModelIndex& index, int role) const {
    // Also stops every index after the table is gone, because the counts are 0 then, so m_table is
    // not null below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_table->cell(index.column(), index.row());
}

Qt::ItemFlags ShowTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ShowTableModel::rowsAboutToBeInserted(int first, int last) {
    beginInsertRows(QModelIndex(), first, last);
}

void ShowTableModel::rowsInserted() {
    endInsertRows();
}

void ShowTableModel::rowsAboutToBeRemoved(int first, int last) {
    beginRemoveRows(QModelIndex(), first, last);
}

void ShowTableModel::rowsRemoved() {
    endRemoveRows();
}

void ShowTableModel::cellsChanged(int firstRow, int lastRow, int firstCol, int lastCol) {
    emit dataChanged(index(firstRow, firstCol), index(lastRow, lastCol), {Qt::DisplayRole, Qt::EditRole});
}

void ShowTableModel::tableDestroyed() {
    beginResetModel();
    m_table = nullptr;
    endResetModel();
}

void applyShowTableColumnWidths(QTableView* view) {
    constexpr int designed = 94;
    view->horizontalHeader()->setDefaultSectionSize(designed);
    for (int c = 0; c < ShowTable::kColumns; ++c)
        view->setColumnWidth(c, designed);
    // These must follow the loop, which would overwrite them. The view needs its model beforehand,
    // as a header without sections has nothing to resize.
    view->setColumnWidth(8, designed - 5);
    view->setColumnWidth(4, 40);
    view->setColumnWidth(5, designed + 30);
    view->setColumnWidth(6, 50);
}
