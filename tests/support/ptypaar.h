#pragma once
#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A raw pseudo-terminal pair for a device that only sends (such as the timecode module): the
// program opens `portPath()`, the test writes the device's bytes to the master side.
class PtyPaar {
public:
    PtyPaar() {
        char name[256] = {};
        if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
            m_master = m_slave = -1;
            return;
        }
        termios raw{};
        if (::tcgetattr(m_slave, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(m_slave, TCSANOW, &raw);
        }
        m_path = QString::fromLocal8Bit(name);
    }
    ~PtyPaar() {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    PtyPaar(const PtyPaar&) = delete;
    PtyPaar& operator=(const PtyPaar&) = delete;

    bool isValid() const { return m_master >= 0; }
    QString portPath() const { return m_path; }
    bool write(const QByteArray& bytes) {
        return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};
