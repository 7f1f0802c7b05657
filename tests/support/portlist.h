#pragma once
#include "platform/portwatcher.h"

#include <QThread>
#include <mutex>

// The serial devices "present" for a port watcher under test: the test changes them while the
// watcher polls them from its own thread. Notes whether a poll ran on the test's thread.
class PortList {
public:
    explicit PortList(QStringList paths) : m_paths(std::move(paths)) {}

    void set(const QStringList& paths) {
        std::lock_guard lock(m_mutex);
        m_paths = paths;
    }
    PortWatcher::Source source() {
        return [this] {
            std::lock_guard lock(m_mutex);
            if (QThread::currentThread() == m_testThread)
                ++m_pollsOnTestThread;
            return m_paths;
        };
    }
    // Polls made on the test's thread (check() and the list taken at start).
    int pollsOnTestThread() const {
        std::lock_guard lock(m_mutex);
        return m_pollsOnTestThread;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_paths;
    QThread* m_testThread = QThread::currentThread();
    int m_pollsOnTestThread = 0;
};
