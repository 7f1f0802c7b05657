/*
 * Paints the tabs itself, choosing the colours from the current tab, the tab under the pointer and
 * the answer of hatBuchungen. The mouse handlers keep the hot tab in m_hot and paintEvent reads
 * it. hatBuchungen is asked while painting, so a changed answer shows with the next repaint.
 */
#include "editing/ui/boxtabbar.h"

#include "platform/ui/styles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

BoxTabBar::BoxTabBar(QWidget* parent) : QTabBar(parent) {
    // Without tracking, move events would arrive only while a button is held, and m_hot would not
    // follow the pointer.
    setMouseTracking(true);
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(false);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

// The selection is tested first, so a selected box with cues is grey and not green.
QColor BoxTabBar::TabBackColor(int tab) const {
    if (tab == currentIndex())
        return Qt::gray;
    if (hatBuchungen(tab) && window()->isActiveWindow())
        return QColor(0, 128, 0);
    return QColor(192, 192, 192);
}

QColor BoxTabBar::TabTextColor(TabZustand zustand) {
    switch (zustand) {
    case TabZustand::Hot:
        return Qt::black;
    case TabZustand::Selected:
        return Qt::yellow;
    default:
        return Qt::white;
    }
}

void BoxTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool stil = currentStyleName() != QLatin1String("Windows");
    // The selected tab last, so it lies on top of its neighbours.
    QList<int> order;
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex())
            order.append(i);
    if (currentIndex() >= 0)
        order.append(currentIndex());
    for (int i : order) {
        const QRect r = tabRect(i);
        if (!r.intersects(rect()))
            continue;
        if (stil) {
            p.fillRect(r, Qt::black);
            // Drawn one pixel smaller on each side, which leaves the black fill below as a border.
            p.fillRect(r.adjusted(1, 1, -1, -1), TabBackColor(i));
            const TabZustand z = i == currentIndex() ? TabZustand::Selected
                                 : i == m_hot      ? TabZustand::Hot
                                                   : TabZustand::Normal;
            p.setPen(TabTextColor(z));
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, tabText(i));
        } else {
            p.fillRect(r, hatBuchungen(i) ? QColor(0, 128, 0) : QColor(Qt::white));
            p.setPen(Qt::black);
            p.drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, tabText(i));
        }
    }
}

void BoxTabBar::mouseMoveEvent(QMouseEvent* event) {
    const int hot = tabAt(event->position().toPoint());
    // Repaints only when the tab changes. tabAt gives -1 beside the tabs, the same value that
    // m_hot uses for none.
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
    QTabBar::mouseMoveEvent(event);
}

void BoxTabBar::leaveEvent(QEvent* event) {
    m_hot = -1;
    update();
    QTabBar::leaveEvent(event);
}
