/*
 * Maps port numbers to device paths in the settings file and drives a serial port over
 * QSerialPort, going to the file handle where Qt offers no call. Opening resolves the number to a
 * path, or asks the chooser, and then passes through openPath() to the device-specific
 * openDevice(). Sending has two steps: write() only queues bytes, and flushAndDrain() waits until
 * they have left. Errors are kept as text for errorString(), and QSerialPort's own error is
 * cleared after use so that a later check does not see an old one.
 */
#include "platform/comport.h"

#include "platform/inifile.h"
#include "platform/programfolder.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <linux/serial.h>

Q_LOGGING_CATEGORY(lcComPort, "quarnel.comport")

namespace {
const QString kSection = QStringLiteral("ComPorts");

IniFile settingsFile() {
    return IniFile(programFolderPath(QStringLiteral("velmora.ini")));
}

ComPort::Chooser& chooser() {
    static ComPort::Chooser c;
    return c;
}
} // namespace

namespace PortNumbers {

QString path(int number) {
    // Number 0 stands for the operator's choice, so it never has a recorded path.
    if (number <= 0)
        return {};
    return settingsFile().readString(kSection, QString::number(number), QString());
}

int number(const QString& path) {
    if (path.isEmpty())
        return 0;
    const IniFile ini = settingsFile();
    for (const QString& key : ini.readSection(kSection)) {
        int n = 0;
        // Keys that are not positive numbers are passed over; if a path stands under two numbers,
        // the first one listed wins.
        if (IniFile::textToInt(key, &n) && n > 0 && ini.readString(kSection, key, QString()) == path)
            return n;
    }
    return 0;
}

int record(const QString& path) {
    if (path.isEmpty())
        return 0;
    // A known path keeps its number, so choosing the same device again adds no entry.
    if (const int known = number(path))
        return known;
    IniFile ini = settingsFile();
    int n = 1;
    // Gaps are filled: with 1, 2 and 4 taken, the new path gets 3.
    while (ini.valueExists(kSection, QString::number(n)))
        ++n;
    return ini.writeString(kSection, QString::number(n), path) ? n : 0;
}

} // namespace PortNumbers

QString bytesToText(const QByteArray& bytes) {
    QStringList numbers;
    numbers.reserve(bytes.size());
    // The cast to quint8 matters where char is signed: the byte 0xFF must show as 255, not -1.
    for (const char c : bytes)
        numbers.append(QString::number(quint8(c)));
    return numbers.join(' ');
}

// --- ComPort ------------------------------------------------------------------------------

void ComPort::setChooser(Chooser c) {
    chooser() = std::move(c);
}

bool ComPort::open() {
    close();
    m_cancelled = false;
    QString device;
    if (m_number == 0) {
        device = chooser() ? chooser()() : QString();
        if (device.isEmpty()) {
            m_cancelled = true;
            setError(QStringLiteral("No port chosen"));
            return false;
        }
        const int n = PortNumbers::record(device);
        if (n == 0) {
            setError(QStringLiteral("The port choice could not be recorded in velmora.ini"));
            return false;
        }
        // Set before the device is opened, so even if that fails the next open() tries this device
        // without asking again.
        m_number = n;
    } else {
        device = PortNumbers::path(m_number);
        if (device.isEmpty()) {
            setError(QStringLiteral("Port %1 has no device path in the section ComPorts of velmora.ini")
                         .arg(m_number));
            return false;
        }
    }
    return openPath(device);
}

bool ComPort::openPath(const QString& device) {
    // open() has closed the port already, but openPath() can also be called directly.
    close();
    // The notes belong to one device: reopening the same path keeps them and so does not log the
    // same missing line twice.
    if (device != m_path)
        m_missingLines.clear();
    m_path = device;
    m_error.clear();
    return openDevice(device);
}

bool ComPort::firstMissingLine(const char* line) {
    const QString name = QString::fromLatin1(line);
    if (m_missingLines.contains(name))
        return false;
    m_missingLines.append(name);
    return true;
}

// --- SerialComPort ------------------------------------------------------------------------

SerialComPort::SerialComPort(QObject* parent) : ComPort(parent) {
    connect(&m_port, &QSerialPort::readyRead, this, &ComPort::readyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // Other errors are handled by the method that caused them, and a failed open is reported
        // by openDevice().
        if (e != QSerialPort::ResourceError || !m_port.isOpen())
            return;
        // A full queue is reported so too; only a device that is gone or failing (it keeps
        // reporting) closes the port.
        if (!deviceFailed()) {
            qCInfo(lcComPort) << "port" << path() << "full:" << m_port.errorString();
            m_port.clearError();
            return;
        }
        // Copied first because closing resets the port's error text; the signal comes last, so its
        // receivers find the port closed.
        const QString error = m_port.errorString();
        setError(error);
        qCWarning(lcComPort) << "port" << path() << "lost:" << error;
        m_port.close();
        emit closedByError(error);
    });
}

bool SerialComPort::deviceFailed() const {
    // The zero timeout makes this a question, not a wait. Error and hang-up flags are reported
    // without being asked for, while a full queue merely leaves POLLOUT unset and does not count
    // as failed.
    pollfd p{int(m_port.handle()), POLLOUT, 0};
    return ::poll(&p, 1, 0) < 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL));
}

void SerialComPort::discardOutput() {
    // Qt's own buffer and the driver's queue (tcflush TCOFLUSH).
    m_port.clear(QSerialPort::Output);
    m_port.clearError();
}

bool SerialComPort::openDevice(const QString& device) {
    // QSerialPort keeps these values while closed and applies them when it opens.
    m_port.setPortName(device);
    m_port.setBaudRate(settings().baudRate);
    m_port.setDataBits(settings().dataBits);
    m_port.setParity(settings().parity);
    m_port.setStopBits(settings().stopBits);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        setError(device + ": " + m_port.errorString());
        m_port.clearError();
        return false;
    }
    lowLatency();
    return true;
}

// A USB serial adapter holds received bytes up to 16 ms before it hands them on; the run
// console hears other senders' frames late by that much unless the driver passes them on
// at once. A device without the setting (a pseudo-terminal) is noted once.
void SerialComPort::lowLatency() {
    const int fd = int(m_port.handle());
    serial_struct ss {};
    // Stands for the case without a handle; otherwise the errno of the failed ioctl replaces it.
    // Either way the port stays open and usable, just without the faster delivery.
    int fehler = EBADF;
    if (fd >= 0 && ioctl(fd, TIOCGSERIAL, &ss) == 0) {
        ss.flags |= ASYNC_LOW_LATENCY;
        if (ioctl(fd, TIOCSSERIAL, &ss) == 0)
            return;
    }
    if (fd >= 0)
        fehler = errno;
    if (firstMissingLine("low-latency"))
        qCInfo(lcComPort) << path() << "cannot set low-latency mode (" << std::strerror(fehler) << ")";
}

void SerialComPort::close() {
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool SerialComPort::isOpen() const {
    return m_port.isOpen();
}

void SerialComPort::lineFailed(const char* line) {
    // A line the device does not have is noted once per device; any other failure is logged each
    // time.
    if (m_port.error() == QSerialPort::UnsupportedOperationError) {
        if (firstMissingLine(line))
            qCInfo(lcComPort) << path() << "cannot set" << line << "(" << m_port.errorString() << ")";
    } else {
        qCWarning(lcComPort) << path() << "setting" << line << "failed:" << m_port.errorString();
    }
    m_port.clearError();
}

void SerialComPort::setRts(bool on) {
    if (m_port.isOpen() && !m_port.setRequestToSend(on))
        lineFailed("RTS");
}

void SerialComPort::setDtr(bool on) {
    if (m_port.isOpen() && !m_port.setDataTerminalReady(on))
        lineFailed("DTR");
}

bool SerialComPort::write(const QByteArray& bytes) {
    if (!m_port.isOpen()) {
        setError(QStringLiteral("The port is not open"));
        return false;
    }
    // True means that the bytes were accepted into the buffer, not that they were sent.
    if (m_port.write(bytes) != bytes.size()) {
        setError(m_port.errorString());
        m_port.clearError();
        return false;
    }
    return true;
}

bool SerialComPort::flushAndDrain() {
    if (!m_port.isOpen()) {
        setError(QStringLiteral("The port is not open"));
        return false;
    }
    // QSerialPort writes from its own buffer when the device can take bytes; push them out
    // here, waiting on the handle only while the device is full.
    const int fd = int(m_port.handle());
    // One deadline covers both waits below: if flushing takes 1500 ms, the driver's queue has 500
    // ms left to empty.
    QDeadlineTimer deadline(kDrainDeadlineMs);
    const auto stalled = [this] {
        discardOutput();
        setError(QStringLiteral("The port does not send its bytes"));
        return false;
    };
    while (m_port.bytesToWrite() > 0) {
        // A successful flush may have moved only part of the buffer, so the loop checks the rest;
        // false means that the device is full or has failed, which the next lines tell apart.
        if (m_port.flush())
            continue;
        if (m_port.error() != QSerialPort::NoError) {
            if (deviceFailed()) {
                setError(m_port.errorString());
                m_port.clearError();
                return false;
            }
            m_port.clearError(); // full, not failed
        }
        if (deadline.hasExpired())
            return stalled();
        pollfd p{fd, POLLOUT, 0};
        // Returns early once the device has room. A timeout or an interrupting signal leads to
        // another round, which tries one more flush before the deadline is checked.
        const int ready = ::poll(&p, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready < 0 && errno != EINTR)
            return stalled();
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            setError(QStringLiteral("The port's device failed"));
            return false;
        }
    }
    // The driver's queue must empty within the same time: a device that stops taking bytes
    // must not hold the program (and the transmitter's key line) for ever. Once it is empty,
    // tcdrain only waits for the last bytes on the wire.
    for (;;) {
        int queued = 0;
        // A device that cannot report its queue goes straight to tcdrain.
        if (::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued <= 0)
            break;
        if (deadline.hasExpired())
            return stalled();
        ::usleep(200);
    }
    // A signal may interrupt the wait, which is then simply taken up again.
    while (::tcdrain(fd) != 0) {
        if (errno != EINTR) {
            setError(QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    return true;
}

QByteArray SerialComPort::readAll() {
    return m_port.readAll();
}

qint64 SerialComPort::bytesWaiting() const {
    // Qt counts only what it has already fetched; the driver's count is added, so 10 bytes in the
    // buffer and 6 in the driver give 16.
    qint64 waiting = m_port.bytesAvailable();
    int pending = 0;
    if (m_port.isOpen() && ::ioctl(int(m_port.handle()), FIONREAD, &pending) == 0)
        waiting += pending;
    return waiting;
}

void SerialComPort::clearInput() {
    if (m_port.isOpen())
        m_port.clear(QSerialPort::Input);
}
