#pragma once
#include <QRect>
#include <QSize>

// The primary screen's size in pixels. The application sets it from the real screen at start;
// tests set whatever size a case needs.
namespace Screen {
QSize primarySize();
void setPrimarySize(const QSize& size);
// Its logical pixels per inch (96 until set) and the desktop work area (the whole screen
// until set).
int logicalDpi();
void setLogicalDpi(int dpi);
QRect workArea();
void setWorkArea(const QRect& area);
} // namespace Screen
