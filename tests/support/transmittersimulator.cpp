/*
 * Plays the transmitter at the far end of a pseudo-terminal whose slave side the program opens as
 * its port. A thread reads the master, logs each byte with its arrival time, cuts the stream into
 * commands and frames in handle(), and answers from the tables a test has filled. Delayed answers
 * wait in m_due until the loop sends them. Tables, log and queue are guarded by m_mutex, writes to
 * the terminal by m_writeMutex. A Mode function, when set, takes the place of the parsing and gets
 * the raw bytes.
 */
#include "support/transmittersimulator.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

TransmitterSimulator::TransmitterSimulator() : m_information(QByteArray("\x01\x2C\x07\x03\x05", 5)) {
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        // Without a terminal no thread is started and m_slavePath is not set; later sends end at
        // once on the invalid descriptor.
        m_master = m_slave = -1;
        return;
    }
    // Raw mode keeps the terminal from echoing, buffering by line or translating control bytes,
    // which would corrupt binary frames.
    termios raw{};
    if (::tcgetattr(m_slave, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(m_slave, TCSANOW, &raw);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
    // The slave stays open here too, so the master never sees a hang-up while the program
    // closes and reopens its port.
    m_thread = std::thread([this] { run(); });
}

TransmitterSimulator::~TransmitterSimulator() { hangUp(); }

void TransmitterSimulator::hangUp() {
    // The loop checks this flag between polls of at most 20 ms. The thread must be joined before
    // the descriptors are closed, as it still polls and reads them; a second call finds nothing to
    // join or close.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_writeMutex);
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = m_master = -1;
}

qint64 TransmitterSimulator::steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 TransmitterSimulator::steadyUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Layout: start, code, data length, data, checksum. The checksum is the low byte of code + length
// + data, without the start byte: 85 49 2 66 2 ends in 49 + 2 + 66 + 2 = 119. The length is one
// byte, so data must stay within 255 bytes.
QByteArray TransmitterSimulator::frame(int start, int code, const QByteArray& data) {
    QByteArray f;
    f.append(char(start));
    f.append(char(code));
    f.append(char(data.size()));
    int sum = code + int(data.size());
    for (const char c : data)
        sum += quint8(c);
    f.append(data);
    f.append(char(sum & 0xFF));
    return f;
}

void TransmitterSimulator::setInformation(const QByteArray& five) {
    std::lock_guard lock(m_mutex);
    m_information = five;
}

void TransmitterSimulator::addReceiver(int identity, const QByteArray& fifteenDataBytes) {
    std::lock_guard lock(m_mutex);
    m_receivers.insert(identity, fifteenDataBytes);
}

void TransmitterSimulator::setOhmValues(int identity, const QByteArray& seventyValues) {
    std::lock_guard lock(m_mutex);
    m_ohm.insert(identity, seventyValues);
}

void TransmitterSimulator::setAnswerLimit(int identity, int n) {
    std::lock_guard lock(m_mutex);
    // A negative n lifts the limit, 0 silences the receiver, and a positive n allows that many
    // more answers.
    if (n < 0)
        m_limits.remove(identity);
    else
        m_limits.insert(identity, n);
}

void TransmitterSimulator::setAnswerDelay(int ms) {
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
}

int TransmitterSimulator::requestsFor(int identity, int code) const {
    std::lock_guard lock(m_mutex);
    // Requests count even when they got no answer; a pair never heard gives 0.
    return m_requestCounts.value({identity, code});
}

// Uses up one answer of the limit, which receiver-test and ohm answers share. It takes no lock
// itself: handle() calls it with m_mutex held.
bool TransmitterSimulator::answers(int identity) {
    auto limit = m_limits.find(identity);
    if (limit == m_limits.end())
        return true;
    if (limit.value() <= 0)
        return false;
    --limit.value();
    return true;
}

void TransmitterSimulator::sendDue() {
    // Due answers are collected under the lock and sent after it is released, because send() may
    // wait for room in the terminal.
    QList<QByteArray> now;
    {
        std::lock_guard lock(m_mutex);
        const qint64 t = steadyMs();
        while (!m_due.isEmpty() && m_due.first().atMs <= t)
            now.append(m_due.takeFirst().bytes);
    }
    for (const QByteArray& a : now)
        send(a);
}

void TransmitterSimulator::setMode(Mode mode) {
    std::lock_guard lock(m_mutex);
    m_mode = std::move(mode);
}

void TransmitterSimulator::setListener(Listener listener) {
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

int TransmitterSimulator::baudRate() const {
    // Both ends of the program's port share one set of terminal settings, so the speed the program
    // set can be read through the slave descriptor kept open here. 0 means no terminal or a speed
    // not listed.
    termios t{};
    if (m_slave < 0 || ::tcgetattr(m_slave, &t) != 0)
        return 0;
    switch (::cfgetospeed(&t)) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

void TransmitterSimulator::inject(const QByteArray& bytes) {
    send(bytes);
}

void TransmitterSimulator::send(const QByteArray& bytes) {
    // Held for the whole message, so an inject() from the test's thread cannot land in the middle
    // of an answer.
    std::lock_guard lock(m_writeMutex);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            // Any error except a full buffer or an interrupted call drops the rest of the message.
            return;
        } else {
            // The master does not block, so a full buffer is waited out in steps of up to 50 ms
            // before the write is tried again.
            pollfd p{m_master, POLLOUT, 0};
            ::poll(&p, 1, 50);
        }
    }
}

QByteArray TransmitterSimulator::received() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

QList<TransmitterSimulator::Arrival> TransmitterSimulator::arrivals() const {
    std::lock_guard lock(m_mutex);
    return m_arrivals;
}

void TransmitterSimulator::clearReceived() {
    std::lock_guard lock(m_mutex);
    m_received.clear();
    m_arrivals.clear();
    // A half-received frame is dropped too, so bytes that complete it later are no longer seen as
    // part of it.
    m_pending.clear();
}

void TransmitterSimulator::run() {
    char buffer[512];
    while (!m_stop) {
        sendDue();
        // The wait is at most 20 ms and shorter when an answer falls due sooner: one due in 5 ms
        // gives a timeout of 5.
        int timeout = 20;
        {
            std::lock_guard lock(m_mutex);
            if (!m_due.isEmpty())
                timeout = int(qBound(qint64(0), m_due.first().atMs - steadyMs(), qint64(20)));
        }
        // Not reading: only the clock of the answers due runs.
        pollfd p{m_master, short(m_reading ? POLLIN : 0), 0};
        if (::poll(&p, 1, timeout) <= 0 || !(p.revents & POLLIN))
            continue;
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        // One time is taken per read, so bytes that arrive in the same chunk share it.
        const qint64 atUs = steadyUs();
        const qint64 at = atUs / 1000;
        Mode mode;
        {
            std::lock_guard lock(m_mutex);
            // Copied so that it can be called without the lock. While a mode is set, bytes are
            // logged but not queued for handle().
            mode = m_mode;
            m_readUs = atUs;
            for (ssize_t i = 0; i < n; ++i) {
                m_received.append(buffer[i]);
                m_arrivals.append({at, quint8(buffer[i]), atUs});
                if (!mode)
                    m_pending.append(buffer[i]);
            }
        }
        if (mode) {
            for (const QByteArray& a : mode(QByteArray(buffer, n)))
                send(a);
            continue;
        }
        handle();
    }
}

// Reads what the program sent as a transmitter would: its own four-byte commands and radio
// frames to pass on, answering those that hardware answers.
void TransmitterSimulator::takeMode(const QByteArray& f) {
    // Short-code bits of a receiver's answer: 1 armed, 5 asleep, 6 off; none of them: test.
    const auto apply = [](QByteArray& answer, int mode) {
        if (answer.isEmpty())
            return;
        // The three mode bits are cleared before one is set, since a receiver has one mode at a
        // time: 0x21 with mode 2 becomes 0x03. Mode 1 leaves all three clear.
        int bits = quint8(answer.at(0)) & ~(0x02 | 0x20 | 0x40);
        bits |= mode == 2 ? 0x02 : mode == 3 ? 0x20 : mode == 4 ? 0x40 : 0;
        answer[0] = char(bits);
    };
    const int code = quint8(f.at(1));
    const int length = quint8(f.at(2));
    int mode = 0;
    int group = -1; // -1: every receiver
    if (code == 36 || code == 38)
        mode = code == 36 ? 2 : 1;
    else if (code == 34 && length == 1)
        mode = 3;
    else if (code == 32 && length == 1)
        mode = 4;
    else if (code == 49 && length == 2) {
        // Here the frame itself names group and mode: 85 49 2 66 2 119 puts group 66 into mode 2.
        group = quint8(f.at(3));
        mode = quint8(f.at(4));
    }
    // Stops frames that change no mode, which leave it at 0, and mode bytes outside 1 to 4.
    if (mode < 1 || mode > 4)
        return;
    // The stored answers are changed in place, so the next test request reports the new mode. Byte
    // 10 holds the group; answers too short to have it ignore group frames. handle() holds m_mutex
    // during this.
    for (QByteArray& answer : m_receivers)
        if (group < 0 || (answer.size() > 10 && quint8(answer.at(10)) == group))
            apply(answer, mode);
}

void TransmitterSimulator::handle() {
    QList<QByteArray> answers;
    QList<Due> later; // the listener's delayed answers
    {
        std::lock_guard lock(m_mutex);
        // Takes whole messages off the front of m_pending. An incomplete one ends the loop and
        // stays there until a later read brings the rest.
        for (;;) {
            if (m_pending.isEmpty())
                break;
            const int first = quint8(m_pending.at(0));
            if (first == 200) {
                if (m_pending.size() < 4)
                    break;
                const QByteArray command = m_pending.left(4);
                m_pending.remove(0, 4);
                if (command == QByteArray("\xC8\x01\x00\xC9", 4)) {
                    ++m_requests;
                    // Empty information leaves the request counted but unanswered.
                    if (!m_information.isEmpty())
                        answers.append(m_information);
                }
                continue;
            }
            if (first == 85) {
                // A frame has three bytes before its data and the checksum after it, so a length
                // of 2 means 6 bytes in all.
                if (m_pending.size() < 3 || m_pending.size() < quint8(m_pending.at(2)) + 4)
                    break;
                const int length = quint8(m_pending.at(2));
                const QByteArray f = m_pending.left(length + 4);
                m_pending.remove(0, length + 4);
                const int code = quint8(f.at(1));
                takeMode(f);
                // The listener runs while m_mutex is held, so it must not wait for a thread that
                // is calling into the simulator.
                if (m_listener)
                    for (const Answer& a : m_listener(f, m_readUs)) {
                        if (a.delayMs > 0)
                            later.append({steadyMs() + a.delayMs, a.bytes});
                        else
                            answers.append(a.bytes);
                    }
                if ((code == 1 && length == 3) || (code == 8 && length == 4)) {
                    // The identity travels as three bytes, highest first: 1 2 3 is 65536 + 512 + 3
                    // = 66051.
                    const int id = quint8(f.at(3)) * 65536 + quint8(f.at(4)) * 256 + quint8(f.at(5));
                    ++m_requestCounts[{id, code}];
                    // The limit is asked last, so a request for an unknown receiver does not use
                    // it up.
                    if (code == 1 && m_receivers.contains(id) && this->answers(id))
                        answers.append(frame(170, 2, m_receivers.value(id)));
                    const int first = code == 8 ? quint8(f.at(6)) : 0;
                    // Ohm values go out in blocks of 14 with the first channel in front, so a
                    // block can start at 57 at the latest. Channel 1 is at index 0: a start of 15
                    // sends indices 14 to 27.
                    if (code == 8 && m_ohm.contains(id) && first >= 1 && first + 13 <= 70 && this->answers(id))
                        answers.append(frame(170, 9, QByteArray(1, char(first)) + m_ohm.value(id).mid(first - 1, 14)));
                }
                continue;
            }
            // A byte that starts neither kind of message is skipped, so parsing picks up again at
            // the next start byte.
            m_pending.remove(0, 1);
        }
    }
    {
        std::lock_guard lock(m_mutex);
        for (const Due& d : later) {
            // Goes in before the first entry with a later time; entries with equal times keep
            // their order.
            auto at = std::find_if(m_due.begin(), m_due.end(), [&d](const Due& e) { return e.atMs > d.atMs; });
            m_due.insert(at, d);
        }
        // The general delay also covers listener answers that asked for none; sendDue() then sends
        // them from the loop.
        if (m_delayMs > 0) {
            for (const QByteArray& a : answers)
                m_due.append({steadyMs() + m_delayMs, a});
            return;
        }
    }
    for (const QByteArray& a : answers)
        send(a);
}
