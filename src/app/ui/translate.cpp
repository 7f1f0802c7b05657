#include "app/ui/translate.h"

#include "app/language.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

void FormularUebersetzen(QWidget* window) {
    const QString title = SprachtextHolen(window->objectName());
    if (!title.isEmpty())
        window->setWindowTitle(title);
    for (QObject* child : window->findChildren<QObject*>()) {
        const QString text = child->objectName().isEmpty() ? QString() : SprachtextHolen(child->objectName());
        if (text.isEmpty())
            continue;
        if (auto* a = qobject_cast<QAction*>(child))
            a->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(child))
            l->setText(text);
        else if (auto* r = qobject_cast<QRadioButton*>(child))
            r->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(child))
            g->setTitle(text);
    }
}
