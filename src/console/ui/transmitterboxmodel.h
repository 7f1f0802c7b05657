#pragma once
#include "console/transmittersetting.h"

#include <QAbstractTableModel>

// The clone window's box grid over the configuration's box table: one row per entry (its
// number, ID and type code, "ERROR" for a type outside the table) and one empty row after
// the last; the captions are the header.
class TransmitterBoxModel : public QAbstractTableModel {
public:
    explicit TransmitterBoxModel(const TransmitterSetting* setting, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_setting(setting) {}

    void setCaptions(const QStringList& captions) {
        m_captions = captions;
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
    // The configuration changed as a whole.
    void refresh() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_setting->boxes.size()) + 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_setting->boxes.size()))
            return {};
        const TransmitterBox& box = m_setting->boxes[index.row()];
        switch (index.column()) {
        case 0:
            return QString::number(index.row() + 1);
        case 1:
            return QString::number(box.ID);
        default:
            return TransmitterClone::typeCode(box.DType);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Horizontal)
            return m_captions.value(section);
        return section < int(m_setting->boxes.size()) ? QString::number(section + 1) : QString();
    }

private:
    const TransmitterSetting* m_setting;
    QStringList m_captions;
};
