#pragma once
class QWidget;

// Sets a window's captions from the language table: the window title from the key of its
// objectName, then the text of every menu item (QAction, and the QMenu of a submenu), BitBtn,
// QLabel and QRadioButton, and the title of every QGroupBox, from the key of its objectName.
// Only these exact classes are translated (not classes derived from them, not a plain
// QPushButton); an empty or missing text leaves the designed caption. Windows that are
// children of this one translate themselves.
void FormularUebersetzen(QWidget* window);
