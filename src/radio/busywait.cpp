/*
 * Spins on the clock, keeping the calling thread busy throughout.
 */
#include "radio/busywait.h"

#include "platform/clock.h"

void customWait(int ms) {
    if (ms < 1)
        return;
    const qint64 start = Clock::nowMs();
    while (Clock::nowMs() - start <= ms) {
    }
}
