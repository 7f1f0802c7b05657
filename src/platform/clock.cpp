/*
 * Answers each time query from an installed source if there is one, otherwise from Qt's clocks;
 * the choice is made anew on every call, so a source takes effect at once.
 */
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

namespace {
const QElapsedTimer& realTimer() {
    // Starts at the first query, so real readings count from there and only their differences mean
    // something.
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

qint64 nowMs() {
    if (monotonicSource())
        return monotonicSource()();
    return realTimer().elapsed();
}

qint64 nowUs() {
    if (monotonicSource())
        return monotonicSource()() * 1000;
    return realTimer().nsecsElapsed() / 1000;
}

QDateTime localTime() {
    if (localSource())
        return localSource()();
    return QDateTime::currentDateTime();
}

void setMonotonicSource(std::function<qint64()> source) { monotonicSource() = std::move(source); }
void setLocalTimeSource(std::function<QDateTime()> source) { localSource() = std::move(source); }

} // namespace Clock
