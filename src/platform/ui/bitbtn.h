#pragma once
#include <QPushButton>

// A button whose caption comes from the language table: the window translation sets the
// text of a BitBtn by its objectName, never that of a plain QPushButton.
class BitBtn : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
};
