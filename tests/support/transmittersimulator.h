#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <thread>

// A transmitter on the far side of a pseudo-terminal pair. The program opens the slave's
// device path as its radio port; the simulator reads the master side on a thread of its own,
// as hardware would, records every byte with its arrival time, answers the information
// request (200 1 0 201) with its five-byte information and a receiver-test request
// (85 1 3 identity checksum) of a receiver it knows with that receiver's answer frame
// (170 2 15 ...), takes the mode of broadcast and group frames into its receivers' answers,
// and can send any byte stream to the program.
class TransmitterSimulator {
public:
    struct Arrival {
        qint64 atMs; // steadyMs() when the byte was read
        quint8 byte;
        qint64 atUs = 0; // the same moment in microseconds (steadyUs())
    };

    TransmitterSimulator();
    ~TransmitterSimulator();
    TransmitterSimulator(const TransmitterSimulator&) = delete;
    TransmitterSimulator& operator=(const TransmitterSimulator&) = delete;

    bool isValid() const { return m_master >= 0; }
    // The device path the program opens.
    QString portPath() const { return m_slavePath; }

    // The answer to the information request; empty: the transmitter does not answer.
    void setInformation(const QByteArray& five);
    // A receiver that answers its test request with 170 2 15, the 15 data bytes, checksum.
    // Called again, it answers the next requests with the new bytes.
    void addReceiver(int identity, const QByteArray& fifteenDataBytes);
    // The 70 ohm values of a known receiver: an ohm request (85 8 4 identity f) is answered with
    // 170 9 15 f and the values of channels f to f + 13.
    void setOhmValues(int identity, const QByteArray& seventyValues);
    // The receiver answers only its next n requests, then stays silent (0: silent from now on;
    // -1: answers every request again).
    void setAnswerLimit(int identity, int n);
    // Answers leave this long after the request was read (as a slow receiver's would).
    void setAnswerDelay(int ms);
    // Requests of a command code heard for an identity.
    int requestsFor(int identity, int code) const;

    // Off: the simulator stops reading, so the program's output queue fills (a stalled link).
    void setReading(bool on) { m_reading = on; }
    // The transmitter is gone for good: the far side of the line hangs up, as a failing
    // adapter does while its device node stays.
    void hangUp();

    // Bytes sent to the program, as if heard on the air.
    void inject(const QByteArray& bytes);

    // A mode of its own (an upload, a clone) in place of the radio answers: called on the
    // simulator's thread with the bytes just read, it returns what to send back.
    using Mode = std::function<QList<QByteArray>(const QByteArray& bytes)>;
    void setMode(Mode mode);
    // The baud rate the program set on its side of the line; 0 when it cannot be read.
    int baudRate() const;

    // A listener to every radio frame the transmitter passes on (start byte 85), with the
    // moment (steadyUs()) the read that completed it arrived; called on the simulator's
    // thread, after the built-in answers. Each answer it returns leaves after its own delay.
    struct Answer {
        QByteArray bytes;
        int delayMs = 0;
    };
    using Listener = std::function<QList<Answer>(const QByteArray& frame, qint64 atUs)>;
    void setListener(Listener listener);

    QByteArray received() const;
    QList<Arrival> arrivals() const;
    int informationRequests() const { return m_requests.load(); }
    void clearReceived();

    // The clock of the arrival times (monotonic, milliseconds).
    static qint64 steadyMs();
    static qint64 steadyUs();
    // A frame as the wire carries it: start, code, length, data, checksum.
    static QByteArray frame(int start, int code, const QByteArray& data);
    static QByteArray frame(int start, int code, std::initializer_list<int> data) {
        return frame(start, code, bytes(data));
    }
    static QByteArray bytes(std::initializer_list<int> values) {
        QByteArray b;
        for (const int v : values)
            b.append(char(v));
        return b;
    }

private:
    struct Due {
        qint64 atMs;
        QByteArray bytes;
    };
    void run();
    void handle();
    // A broadcast or group mode frame (32, 34, 36, 38, 49) changes the short codes that the
    // receivers it reaches answer with; a group frame reaches those of its safety group.
    void takeMode(const QByteArray& frame);
    void send(const QByteArray& bytes);
    void sendDue();
    // Whether the receiver answers this request (counted against its limit).
    bool answers(int identity);

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_reading{true};
    std::atomic<int> m_requests{0};
    mutable std::mutex m_mutex;
    std::mutex m_writeMutex;
    QByteArray m_received;
    QList<Arrival> m_arrivals;
    QByteArray m_pending; // bytes not yet understood as a command
    QByteArray m_information;
    QMap<int, QByteArray> m_receivers;
    QMap<int, QByteArray> m_ohm;
    QMap<int, int> m_limits;
    QMap<QPair<int, int>, int> m_requestCounts; // (identity, code)
    int m_delayMs = 0;
    QList<Due> m_due;
    Mode m_mode;
    Listener m_listener;
    qint64 m_readUs = 0; // arrival of the read being handled
    std::thread m_thread;
};
