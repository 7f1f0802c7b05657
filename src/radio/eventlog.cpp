/*
 * Keeps stamped event lines beside their monotonic times, drops quick repeats and writes the lines
 * out on request.
 */
#include "radio/eventlog.h"

#include "platform/ansitext.h"
#include "platform/clock.h"

namespace {
constexpr int kRepeatLines = 6;
constexpr qint64 kRepeatWindowMs = 2000;
constexpr int kStampLength = 11; // "hh:nn:ss - "
} // namespace

void EventLog::fnLogEintrag_Text(const QString& text, bool schreiben) {
    if (!schreiben)
        return;
    const qint64 now = Clock::nowMs();
    const int count = int(m_lines.size());
    // With ten lines, indices 9 down to 4 are compared. The stamp is cut off first, because it may
    // differ between repeats.
    for (int i = count - 1; i >= count - kRepeatLines && i > 0; --i) {
        if (qAbs(now - m_times.at(i)) < kRepeatWindowMs && m_lines.at(i).mid(kStampLength) == text)
            return;
    }
    const QString line = Clock::localTime().toString("hh:mm:ss") + " - " + text;
    // Both lists grow together, since the repeat test reads them by one index.
    m_lines.append(line);
    m_times.append(now);
    emit lineAdded(line);
}

bool EventLog::fnLogSpeichern(const QString& fileName, QString* error) const {
    return AnsiText::writeLines(fileName, m_lines, error);
}
