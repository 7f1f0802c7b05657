#pragma once
class QWidget;

// Sets a window's captions from the language keys equal to its component names.
void FormularUebersetzen(QWidget* window);
