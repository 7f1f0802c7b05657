/*
 * Feeds the grid view straight from Geraeteliste: the model keeps no cell copies, so after a
 * change to the list neuZeichnen must announce the whole range.
 */
#include "radio/ui/geraetegittermodell.h"

#include "radio/geraeteliste.h"

GeraeteGitterModell::GeraeteGitterModell(Geraeteliste& liste, QObject* parent)
    : QAbstractTableModel(parent), m_liste(liste) {}

// A table cell has no children, hence 0 for a valid parent.
int GeraeteGitterModell::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Geraeteliste::kZeilen;
}

int GeraeteGitterModell::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Geraeteliste::kGitterSpalten;
}

QVariant GeraeteGitterModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_liste.zelle(index.column(), index.row());
}

void GeraeteGitterModell::neuZeichnen() {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
