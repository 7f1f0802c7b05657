/*
 * Makes Clock read a counter held here, until the destructor clears the source.
 */
#include "support/manualclock.h"

ManualClock::ManualClock() {
    Clock::setMonotonicSource([this] {
        ++m_reads;
        const qint64 t = m_now;
        m_now += m_autoStep;
        return t;
    });
}

ManualClock::~ManualClock() {
    Clock::setMonotonicSource({});
}
