#pragma once
#include <QAbstractTableModel>

class Geraeteliste;

// The device grid's cells for grid_devices, 20 columns by 20 rows: a number cell shows its
// label with the device's letter, a view cell the three lines of the chosen overview.
class GeraeteGitterModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GeraeteGitterModell(Geraeteliste& liste, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Every cell may have changed.
    void neuZeichnen();

private:
    Geraeteliste& m_liste;
};
