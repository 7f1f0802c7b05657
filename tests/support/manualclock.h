#pragma once
#include "platform/clock.h"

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
