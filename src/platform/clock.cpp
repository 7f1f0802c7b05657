#include "platform/clock.h"

#include <QElapsedTimer>

namespace {
std::function<qint64()>& monotonicSource() {
    static std::function<qint64()> source;
    return source;
}
std::function<QDateTime()>& localSource() {
    static std::function<QDateTime()> source;
    return source;
}
} // namespace

namespace Clock {

qint64 nowMs() {
    if (monotonicSource())
        return monotonicSource()();
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

QDateTime localTime() {
    if (localSource())
        return localSource()();
    return QDateTime::currentDateTime();
}

void setMonotonicSource(std::function<qint64()> source) { monotonicSource() = std::move(source); }
void setLocalTimeSource(std::function<QDateTime()> source) { localSource() = std::move(source); }

} // namespace Clock
