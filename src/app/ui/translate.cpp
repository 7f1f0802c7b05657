#include "app/ui/translate.h"

#include "app/language.h"
#include "platform/ui/bitbtn.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>

#include <typeinfo>

namespace {

// The class itself, not one derived from it (with or without a meta-object of its own).
template <class T>
bool exactly(const QObject* o) {
    return typeid(*o) == typeid(T);
}

void translateComponent(QObject* o) {
    if (o->objectName().isEmpty())
        return;
    const bool known = exactly<QAction>(o) || exactly<QMenu>(o) || exactly<BitBtn>(o) || exactly<QLabel>(o) ||
                       exactly<QRadioButton>(o) || exactly<QGroupBox>(o);
    if (!known)
        return;
    const QString t = SprachtextHolen(o->objectName());
    if (t.isEmpty())
        return;
    if (auto* action = qobject_cast<QAction*>(o))
        action->setText(t);
    else if (auto* menu = qobject_cast<QMenu*>(o))
        menu->setTitle(t);
    else if (auto* button = qobject_cast<QAbstractButton*>(o))
        button->setText(t);
    else if (auto* label = qobject_cast<QLabel*>(o))
        label->setText(t);
    else if (auto* group = qobject_cast<QGroupBox*>(o))
        group->setTitle(t);
}

// Every component of the window in creation order, down through its widgets and menus but
// not into another window placed on it.
void translateChildren(QObject* parent) {
    for (QObject* child : parent->children()) {
        if (auto* w = qobject_cast<QWidget*>(child); w && w->isWindow() && !qobject_cast<QMenu*>(w))
            continue;
        translateComponent(child);
        translateChildren(child);
    }
}

} // namespace

void FormularUebersetzen(QWidget* window) {
    if (!window)
        return;
    const QString title = SprachtextHolen(window->objectName());
    if (!title.isEmpty())
        window->setWindowTitle(title);
    translateChildren(window);
}
