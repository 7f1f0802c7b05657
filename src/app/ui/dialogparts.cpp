/*
 * Makes named buttons and a right-aligned row for them, stores and restores window places, and
 * turns Enter and Escape into callbacks.
 */
#include "app/ui/dialogparts.h"

#include "app/zeittexte.h"
#include "platform/ui/bitbtn.h"

#include <QHBoxLayout>
#include <QWidget>

BitBtn* makeBitBtn(const char* name, const QString& designedCaption, QWidget* parent) {
    auto* b = new BitBtn(designedCaption, parent);
    b->setObjectName(name);
    return b;
}

QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons)
        row->addWidget(b);
    return row;
}

void restoreWindowPlace(QWidget* window, int windowX, int windowY) {
    // The values change places here because windowX carries the top edge: a window left at x 300,
    // y 100 is stored as 100, 300 and goes back to 300, 100.
    if (AufloesungReicht(windowX, windowY))
        window->move(windowY, windowX);
    else
        window->move(0, 0);
}

void storeWindowPlace(const QWidget* window, int& windowX, int& windowY) {
    const QPoint topLeft = window->pos();
    windowX = topLeft.y();
    windowY = topLeft.x();
}

bool EnterEscapeBehandeln(int key, const std::function<void()>& ok, const std::function<void()>& cancel) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ok();
        return true;
    }
    if (key == Qt::Key_Escape) {
        cancel();
        return true;
    }
    return false;
}
