/*
 * Turns the focus, key and popup events of two in-place editors into optional callbacks. A
 * callback that can refuse, for a key press or for opening the list, runs before the Qt base
 * handler; those for focus, key release and closing run after it. The flags m_leaving and m_offen
 * keep one leave or one close from being reported twice.
 */
#include "app/ui/celleditors.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {
// Focus that moves to another window (a message box, a popup menu) is still the editor's.
bool bleibtImFenster(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

CellLineEdit::CellLineEdit(QWidget* parent) : QLineEdit(parent) {
    // textEdited is not emitted by setText(), so filling the editor from code does not call
    // onChange.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (onChange)
            onChange();
    });
}

void CellLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!bleibtImFenster(event->reason()) && onEnter)
        onEnter();
}

void CellLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (bleibtImFenster(event->reason()) || m_leaving || !onLeave)
        return;
    // A nested focus loss during onLeave finds this flag set and returns above.
    m_leaving = true;
    onLeave();
    m_leaving = false;
}

void CellLineEdit::keyPressEvent(QKeyEvent* event) {
    if (onKeyPress) {
        // Stays null for arrows, Enter and other keys without a printable character; these reach
        // QLineEdit without asking onKeyPress.
        QChar key;
        if (event->key() == Qt::Key_Backspace)
            key = QChar(8);
        else if (!event->text().isEmpty() && event->text().at(0).isPrint())
            key = event->text().at(0);
        if (!key.isNull()) {
            if (onKeyPress(key).isNull()) {
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void CellLineEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (onKeyUp && !event->isAutoRepeat())
        onKeyUp(event->key());
}

CellComboBox::CellComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (onChoose)
            onChoose(index);
    });
}

void CellComboBox::showPopup() {
    if (onDropDown && !onDropDown())
        return;
    QComboBox::showPopup();
    m_offen = true;
}

void CellComboBox::hidePopup() {
    QComboBox::hidePopup();
    // The list is also told to close when the box itself is hidden; only a list that was
    // open closes up.
    if (!m_offen)
        return;
    // Cleared before the callback, so a hidePopup() from inside onCloseUp does not report again.
    m_offen = false;
    if (onCloseUp)
        onCloseUp();
}
