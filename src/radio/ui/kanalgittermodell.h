/*
 * Declares a read-only table model that holds its own copy of the channel texts, replaced as a
 * whole through setzen.
 */
#pragma once
#include "radio/geraeteuebersicht.h"

#include <QAbstractTableModel>

// The 20 x 7 cells of a channel grid (grid_boxen, the ohm overview's grid_uebersicht).
class KanalGitterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit KanalGitterModell(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const KanalGitter& zellen() const { return m_zellen; }
    // Column comes first, unlike index(row, column); outside the grid the text is empty.
    QString zelle(int spalte, int zeile) const;
    void setzen(const KanalGitter& zellen);

private:
    KanalGitter m_zellen;
};
