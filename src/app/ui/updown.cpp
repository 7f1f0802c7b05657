/*
 * Keeps a clamped position behind two stacked arrow buttons; setPosition itself emits nothing, so
 * the signals come from clicks alone.
 */
#include "app/ui/updown.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget* parent) : QWidget(parent) {
    auto arrow = [this](Qt::ArrowType type) {
        auto* b = new QToolButton(this);
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(17, 11);
        return b;
    };
    m_up = arrow(Qt::UpArrow);
    m_down = arrow(Qt::DownArrow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);

    connect(m_up, &QToolButton::clicked, this, [this] {
        // The position moves before the signal goes out, so a slot already reads the new value; at
        // a limit it stays put and the signal still comes.
        setPosition(m_position + 1);
        emit upClicked();
    });
    connect(m_down, &QToolButton::clicked, this, [this] {
        setPosition(m_position - 1);
        emit downClicked();
    });
}

void UpDown::setPosition(int position) {
    m_position = qBound(m_minimum, position, m_maximum);
}

void UpDown::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    // qBound needs minimum <= maximum, so setRange(5, 2) becomes 5..5.
    m_maximum = qMax(minimum, maximum);
    setPosition(m_position);
}
