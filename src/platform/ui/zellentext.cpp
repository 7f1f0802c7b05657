/*
 * Draws a cell entirely by itself: the base class is not called, so a selection or focus mark and
 * an icon do not appear. Missing colours come from the palette, and the painter's state is
 * restored for the next cell.
 */
#include "platform/ui/zellentext.h"

#include <QPainter>

void ZellenText::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant hintergrund = index.data(Qt::BackgroundRole);
    const QVariant schrift = index.data(Qt::ForegroundRole);
    painter->save();
    painter->fillRect(option.rect, hintergrund.isValid() ? hintergrund.value<QBrush>()
                                                         : option.palette.brush(QPalette::Base));
    painter->setPen(schrift.isValid() ? schrift.value<QBrush>().color() : option.palette.color(QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}
