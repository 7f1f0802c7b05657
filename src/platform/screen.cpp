#include "platform/screen.h"

namespace {
QSize& stored() {
    static QSize size(1920, 1080);
    return size;
}
} // namespace

namespace Screen {
QSize primarySize() { return stored(); }
void setPrimarySize(const QSize& size) { stored() = size; }
} // namespace Screen
