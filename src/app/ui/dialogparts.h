#pragma once
#include <QString>
#include <functional>
#include <initializer_list>

class BitBtn;
class QHBoxLayout;
class QWidget;

// Small pieces the settings dialogs share.

// A bit button carrying its name; the translation replaces the designed caption.
BitBtn* makeBitBtn(const char* name, const QString& designedCaption, QWidget* parent);
// The buttons at the right end of a row.
QHBoxLayout* buttonRow(std::initializer_list<QWidget*> buttons);

// The tool windows remember their place in two fields of the main window: the field named
// windowX holds the window's top edge and windowY its left edge.
//
// Puts the window at the stored place when the screen is wider than windowX and higher than
// windowY (the stored values compared as they are named), else at 0, 0.
void restoreWindowPlace(QWidget* window, int windowX, int windowY);
// The window's current top into windowX and its left into windowY.
void storeWindowPlace(const QWidget* window, int& windowX, int& windowY);

// Enter runs `ok` and Escape runs `cancel`, wherever the focus is in the window; true when the
// key was one of the two.
bool EnterEscapeBehandeln(int key, const std::function<void()>& ok, const std::function<void()>& cancel);
