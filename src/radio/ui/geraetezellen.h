#pragma once
#include "radio/geraeteuebersicht.h"

#include <QColor>
#include <QPalette>
#include <QStyledItemDelegate>
#include <functional>

// The RGB of a grid colour; the unchanged colour is the grid's base.
QColor ZellfarbeRgb(Gitterfarbe f, const QPalette& palette);

// Paints grid_devices as the receiver window shows it: fills by the cell colour rule, 10-pixel
// stripes at the cell borders and 4-pixel separators between rows and device pairs, the text
// left-aligned with word wrap.
class GeraeteZellenDelegate : public QStyledItemDelegate {
public:
    struct Quelle {
        const Geraeteliste* liste = nullptr;
        std::function<int()> uebersicht; // -1 when none is chosen
        std::function<TPosition()> aktPos;
        std::function<bool(int box)> boxVerwendet;
    };
    GeraeteZellenDelegate(Quelle quelle, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Quelle m_quelle;
};

// Paints a channel grid (grid_boxen, the ohm overview's grid): colour by the value and the use
// of box and channel, separators of `strich` pixels.
class KanalZellenDelegate : public QStyledItemDelegate {
public:
    // Whether the grid's box uses channel n.
    KanalZellenDelegate(std::function<bool(int kanal)> verwendet, int strich, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<bool(int kanal)> m_verwendet;
    int m_strich;
};
