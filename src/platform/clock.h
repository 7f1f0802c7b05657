#pragma once
#include <QDateTime>
#include <QtGlobal>
#include <functional>

// The program's clocks. `nowMs` is monotonic (busy waits, timers that measure, the run
// engine, polling); `localTime` is the wall clock for time stamps. Tests replace either.
namespace Clock {

qint64 nowMs();
QDateTime localTime();

void setMonotonicSource(std::function<qint64()> source); // empty restores the real clock
void setLocalTimeSource(std::function<QDateTime()> source);

} // namespace Clock

// A clock under a test's control: `advance` steps it; `setAutoStep` makes every read move it
// on, so a busy wait on it ends.
class ManualClock {
public:
    ManualClock();
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void advance(qint64 ms) { m_now += ms; }
    void setAutoStep(qint64 ms) { m_autoStep = ms; }
    qint64 now() const { return m_now; }
    qint64 reads() const { return m_reads; }

private:
    qint64 m_now = 1000000;
    qint64 m_autoStep = 0;
    qint64 m_reads = 0;
};
