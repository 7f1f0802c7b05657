#pragma once
#include <QDateTime>
#include <QtGlobal>
#include <functional>

// The program's clocks. `nowMs` is monotonic (busy waits, timers that measure, the run
// engine, polling); `localTime` is the wall clock for time stamps. Tests replace either.
namespace Clock {

qint64 nowMs();
// The same clock in microseconds, for waits that must be exact below a millisecond (a test's
// source gives its milliseconds times 1000).
qint64 nowUs();
QDateTime localTime();

void setMonotonicSource(std::function<qint64()> source); // empty restores the real clock
void setLocalTimeSource(std::function<QDateTime()> source);

} // namespace Clock
