// The console's keyboard: the reserve shortcuts and the actions on all receivers.
#include "console/ui/unit_watcher.h"

#include "app/ui/unit_main.h"
#include "console/reserveabschuss.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_NetworkSocket.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Where a typed character is text: an editable field.
bool istTextfeld(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

} // namespace

void Tfrm_watcher::aktionenAnlegen() {
    static_cast<ShortcutAktionen&>(*this) = ShortcutAktionenAnlegen(this);
    a_NetworkSocket = new QAction(this);
    a_NetworkSocket->setObjectName(QStringLiteral("a_NetworkSocket"));
    a_NetworkSocket->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    a_NetworkSocket->setShortcutContext(Qt::WindowShortcut);
    connect(a_NetworkSocket, &QAction::triggered, this, [] {
        if (NetworkSocket)
            NetworkSocket->show();
    });
    addAction(a_NetworkSocket);
    // Every key of the console passes here first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
}

bool Tfrm_watcher::FormKeyPress(QKeyEvent* event) {
    if (!frm_main || event->text().isEmpty() || !event->text().at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A letter typed into a text field is text; it never fires a channel.
    if (istTextfeld(QApplication::focusWidget()))
        return false;
    const int eintrag = ReserveAbschuss::ShortcutEintrag(frm_main->reservekanaele, event->text());
    if (eintrag < 0)
        return false;
    ShortcutDruecken(eintrag);
    return true;
}
