#include "platform/screen.h"

namespace {
QSize& stored() {
    static QSize size(1920, 1080);
    return size;
}
int& dpi() {
    static int value = 96;
    return value;
}
QRect& area() {
    static QRect value;
    return value;
}
} // namespace

namespace Screen {
QSize primarySize() { return stored(); }
void setPrimarySize(const QSize& size) { stored() = size; }
int logicalDpi() { return dpi(); }
void setLogicalDpi(int value) { dpi() = value; }
QRect workArea() { return area().isValid() ? area() : QRect(QPoint(0, 0), stored()); }
void setWorkArea(const QRect& value) { area() = value; }
} // namespace Screen
