#pragma once
// A grid cell as the screen shows it, and as the program's grids write a cell: filled with its
// background, its text 2 px right of and 4 px below the corner.
#include <QAbstractItemView>
#include <QImage>
#include <QPainter>

inline QImage gezeigteZelle(QAbstractItemView* grid, const QModelIndex& index) {
    return grid->viewport()->grab(grid->visualRect(index)).toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage geschriebeneZelle(QAbstractItemView* grid, const QModelIndex& index, const QColor& hintergrund,
                                const QColor& schrift) {
    const QSize groesse = grid->visualRect(index).size();
    QImage bild(groesse, QImage::Format_RGB32);
    bild.fill(hintergrund);
    QPainter p(&bild);
    p.setPen(schrift);
    p.setFont(grid->font());
    p.drawText(QRect(QPoint(0, 0), groesse).adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               index.data().toString());
    return bild;
}
