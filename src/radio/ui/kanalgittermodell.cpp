/*
 * Serves a stored grid of texts, indexed by column first and row second, and tells the views when
 * setzen replaces it.
 */
#include "radio/ui/kanalgittermodell.h"

KanalGitterModell::KanalGitterModell(QObject* parent) : QAbstractTableModel(parent) {}

int KanalGitterModell::rowCount(const QModelIndex& parent) const {
    // The first column's length stands for all columns.
    return parent.isValid() ? 0 : int(m_zellen[0].size());
}

int KanalGitterModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_zellen.size());
}

QVariant KanalGitterModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return zelle(index.column(), index.row());
}

// Indices outside the grid give an empty text instead of an access past the ends.
QString KanalGitterModell::zelle(int spalte, int zeile) const {
    if (spalte < 0 || spalte >= columnCount() || zeile < 0 || zeile >= rowCount())
        return {};
    return m_zellen[size_t(spalte)][size_t(zeile)];
}

void KanalGitterModell::setzen(const KanalGitter& zellen) {
    m_zellen = zellen;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
