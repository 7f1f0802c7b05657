#pragma once
#include "support/transmittersimulator.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <mutex>

// A field of receivers on the air beyond the simulated transmitter. Each receiver has its
// identity, type row, box, safety group and battery; it answers its receiver-test and ohm
// requests, takes the test, armed, sleep and off modes from broadcast, group, box and
// identity frames, stores the show programmed into it by radio (and reports that show's
// checksum and line count in its test answer), and records the monotonic moment at which
// each of its channels would fire (fire frames for its box while it is armed). A test can
// make a receiver silent, late or faulty (answers with a checksum that does not add up).
//
// The field listens on the simulator's thread; everything it reports is read under its lock.
class ReceiverField {
public:
    enum class Mode { Test = 1, Armed = 2, Sleep = 3, Off = 4 };
    enum class Fault { None, Silent, Late, BadChecksum };

    struct Receiver {
        int identity = 0;
        int type = 1; // type row of the test answer
        int box = 0;
        char group = 'A'; // safety group
        int battery = 100;
        QByteArray ohm = QByteArray(70, char(20)); // channels 1..70
    };
    // A channel that would fire: the first fire frame of a pair, or a single one.
    struct Firing {
        int channel = 0;
        qint64 atUs = 0; // TransmitterSimulator::steadyUs() of the read that brought the frame
    };
    // One line of a stored show as the receiver keeps it.
    struct Line {
        int channel = 0;
        int flags = 0;
        int time = 0; // as it travels: ms in the minutes form, hundredths in the hours form
        friend bool operator==(const Line&, const Line&) = default;
    };

    explicit ReceiverField(TransmitterSimulator& sim);
    ~ReceiverField();
    ReceiverField(const ReceiverField&) = delete;
    ReceiverField& operator=(const ReceiverField&) = delete;

    void add(const Receiver& receiver);
    // Silent: hears everything, answers nothing. Late: answers `lateMs` after the request.
    void setFault(int identity, Fault fault, int lateMs = 0);

    Mode mode(int identity) const;
    QList<Firing> firings(int identity) const;
    QList<Line> storedLines(int identity) const;
    QString storedName(int identity) const;
    // Of the stored show as received: channel plus the three time bytes of every line, summed.
    int storedChecksum(int identity) const;
    // Test requests the receiver heard.
    int testRequests(int identity) const;

    // The 15 data bytes of the receiver's test answer as it would send it now.
    QByteArray testAnswer(int identity) const;

private:
    struct State {
        Receiver r;
        Mode mode = Mode::Test;
        Fault fault = Fault::None;
        int lateMs = 0;
        int testRequests = 0;
        bool programming = false;
        QList<Line> pending;
        QList<Line> stored;
        QString name;
        QList<Firing> fired;
        int lastFireCode = 0; // of the last fire frame heard, with its channel
        int lastFireChannel = -1;
    };

    QList<TransmitterSimulator::Answer> hear(const QByteArray& frame, qint64 atUs);
    TransmitterSimulator::Answer answer(const State& s, const QByteArray& bytes) const;
    static QByteArray testBytes(const State& s);
    static int checksum(const QList<Line>& lines);

    TransmitterSimulator& m_sim;
    mutable std::mutex m_mutex;
    QMap<int, State> m_receivers; // by identity
};
