#pragma once
#include <QComboBox>
#include <QLineEdit>
#include <functional>

class QFocusEvent;
class QKeyEvent;

// The in-place editors of the cue table. Each reports entering and leaving as the operator
// sees them: focus that goes to a message box, a menu or another window and comes back is
// neither a leave nor an enter, so a message box shown inside a commit does not commit again
// and does not re-run the enter when it closes. A leave that happens while its own commit
// runs (the commit hides the editor, say) is not reported a second time.
class CellLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CellLineEdit(QWidget* parent = nullptr);

    std::function<void()> onEnter;
    std::function<void()> onLeave;
    // A typed character (Backspace as QChar(8)): QChar(0) swallows the key, anything else lets it
    // pass. Unset: every key passes.
    std::function<QChar(QChar key)> onKeyPress;
    // A key released while the editor has the focus (Qt key code).
    std::function<void(int key)> onKeyUp;
    // The operator changed the text (typing, pasting, deleting).
    std::function<void()> onChange;

    bool isLeaving() const { return m_leaving; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool m_leaving = false;
};

// The group list: a drop-down list of fixed choices. Dropping down asks first (the list may
// refuse to open, or change its items); closing it and choosing an item are reported apart,
// in that order, as the list does it.
class CellComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CellComboBox(QWidget* parent = nullptr);

    // Before the list opens; false keeps it closed.
    std::function<bool()> onDropDown;
    std::function<void()> onCloseUp;
    // The operator chose the item of that index.
    std::function<void(int index)> onChoose;

    void showPopup() override;
    void hidePopup() override;
    bool isListOpen() const { return m_offen; }

private:
    bool m_offen = false;
};
