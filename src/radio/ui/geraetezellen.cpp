/*
 * Paints the cells of the device grid and the channel grids. Both delegates first work out a
 * cell's colour as a Gitterfarbe, have ZellfarbeRgb turn it into a QColor, and then paint in
 * layers: border stripes and separators, the cell's fill, the text. The order matters, because the
 * fill covers the inner part of the lines drawn before it. Channel cells come in pairs, so either
 * cell looks up its neighbour in the model.
 */
#include "radio/ui/geraetezellen.h"

#include <QAbstractItemView>
#include <QPainter>

QColor ZellfarbeRgb(Gitterfarbe f, const QPalette& palette) {
    switch (f) {
    case Gitterfarbe::Unveraendert:
        return palette.color(QPalette::Base);
    case Gitterfarbe::Grau:
        return QColor(0x80, 0x80, 0x80);
    case Gitterfarbe::Silber:
        return QColor(0xC0, 0xC0, 0xC0);
    case Gitterfarbe::Weiss:
        return QColor(0xFF, 0xFF, 0xFF);
    case Gitterfarbe::Gruen:
        return QColor(0x32, 0xFF, 0x32);
    case Gitterfarbe::Orangerot:
        return QColor(0xFF, 0x45, 0x00);
    case Gitterfarbe::Rot:
        return QColor(0xFF, 0x32, 0x32);
    case Gitterfarbe::Gelb:
        return QColor(0xFF, 0xFF, 0x00);
    case Gitterfarbe::Blau:
        return QColor(0x00, 0x80, 0xFF);
    case Gitterfarbe::Hellorange:
        return QColor(0xFF, 0xBC, 0x66);
    case Gitterfarbe::Schwarz:
        return QColor(0, 0, 0);
    case Gitterfarbe::Schaltflaeche:
        return palette.color(QPalette::Button);
    }
    return palette.color(QPalette::Base);
}

namespace {

constexpr int kStreifen = 10;

// The grid's width: the separators run across all of it.
int gitterBreite(const QStyleOptionViewItem& option) {
    // Without an item view the line can reach no further than this cell's right edge.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    return view ? view->viewport()->width() : option.rect.right();
}

} // namespace

GeraeteZellenDelegate::GeraeteZellenDelegate(Quelle quelle, QObject* parent)
    : QStyledItemDelegate(parent), m_quelle(std::move(quelle)) {}

void GeraeteZellenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const int c = index.column();
    const int r = index.row();
    const QRect rect = option.rect;
    const int u = m_quelle.uebersicht ? m_quelle.uebersicht() : -1;
    // The list must be set before the first paint; uebersicht and aktPos may be empty. No chosen
    // overview (-1) is coloured like Ueberblick.
    const GeraeteZellenFarben f =
        GeraeteZellenFarbe(*m_quelle.liste, c, r, u < 0 ? Uebersicht::Ueberblick : Uebersicht(u),
                           m_quelle.aktPos ? m_quelle.aktPos() : TPosition{}, m_quelle.boxVerwendet);
    painter->save();
    // Stripes and separators first: only their parts outside the cell stay visible.
    const auto streifen = [&](Gitterfarbe farbe, int x) {
        if (farbe != Gitterfarbe::Unveraendert)
            painter->fillRect(QRect(x - kStreifen / 2, rect.top(), kStreifen, rect.height()),
                              ZellfarbeRgb(farbe, option.palette));
    };
    streifen(f.links, rect.left());
    streifen(f.rechts, rect.right() + 1);
    const QColor text = option.palette.color(QPalette::WindowText);
    // With the cell's top at 40 this covers rows 38 to 41; the fill below then takes back 40 and
    // 41 within the cell.
    painter->fillRect(QRect(0, rect.top() - 2, gitterBreite(option), 4), text);
    // Two columns belong to one device, so the line stands before even columns; column 0 has no
    // device to its left.
    if (c % 2 == 0 && c != 0)
        painter->fillRect(QRect(rect.left() - 4, rect.top(), 4, rect.height()), text);
    painter->fillRect(rect, ZellfarbeRgb(f.fuellung, option.palette));
    painter->setPen(f.fuellung == Gitterfarbe::Schwarz ? Qt::white : Qt::black);
    painter->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data().toString().remove(u'\r'));
    painter->restore();
}

KanalZellenDelegate::KanalZellenDelegate(std::function<bool(int kanal)> verwendet, int strich, QObject* parent)
    : QStyledItemDelegate(parent), m_verwendet(std::move(verwendet)), m_strich(strich) {}

void KanalZellenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const int c = index.column();
    const int r = index.row();
    const QAbstractItemModel* m = index.model();
    const bool wertZelle = c % 2 == 1;
    // Both cells of a pair get the same number and value: columns 4 and 5 read the number from 4
    // and the value from 5.
    const int n = KanalNummer(m->index(r, wertZelle ? c - 1 : c).data().toString());
    const QString v = m->index(r, wertZelle ? c : c + 1).data().toString();
    // A cell without a channel number counts as unused, and so does any cell when no callback is
    // set.
    const bool verwendet = n > 0 && m_verwendet && m_verwendet(n);
    const QColor farbe = ZellfarbeRgb(KanalZellenFarbe(wertZelle, v, verwendet), option.palette);
    const QRect rect = option.rect;
    painter->save();
    // With the left edge at 100 the stripe spans 95 to 104; after the fill, 95 to 99 remain over
    // the number cell.
    if (wertZelle)
        painter->fillRect(QRect(rect.left() - kStreifen / 2, rect.top() + 4, kStreifen, rect.height() - 4), farbe);
    const QColor text = option.palette.color(QPalette::WindowText);
    // Column 0 draws the row line for the whole grid; the other number columns draw the line
    // between pairs.
    if (c == 0)
        painter->fillRect(QRect(rect.left() + 4, rect.top() - m_strich / 2, gitterBreite(option), m_strich), text);
    else if (!wertZelle)
        painter->fillRect(QRect(rect.left() - m_strich / 2, rect.top(), m_strich, rect.height()), text);
    painter->fillRect(rect, farbe);
    painter->setPen(Qt::black);
    painter->drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    painter->restore();
}
