#pragma once
#include <QStyledItemDelegate>

// A cell as the program's grids write it: filled with its background colour, its text in its
// foreground colour 2 pixels right of and 4 pixels below the cell's top-left corner.
class ZellenText : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
