#pragma once
#include <QSize>

// The primary screen's size in pixels. The application sets it from the real screen at start;
// tests set whatever size a case needs.
namespace Screen {
QSize primarySize();
void setPrimarySize(const QSize& size);
} // namespace Screen
