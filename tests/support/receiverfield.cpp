/*
 * Simulates a set of receivers that listen to the transmitter. The simulator passes each frame to
 * hear, which checks its length and checksum and then changes the state of the receivers it
 * addresses; only the test and ohm requests produce answers, shaped by the receiver's fault. A
 * show arrives in three steps, start, lines and end, and replaces the stored one only at the end.
 * The test's queries read the same states under m_mutex.
 */
#include "support/receiverfield.h"

#include "radio/befehlssatz.h"

namespace {
constexpr int kBroadcast = 15;
constexpr int kPausenKanal = 82;
// Short-code bits of a test answer: armed, asleep, off; none of them: test.
constexpr int kArmedBit = 0x02;
constexpr int kSleepBit = 0x20;
constexpr int kOffBit = 0x40;

// Masked to 0 to 255 so that it compares equal to the unsigned bytes taken from a frame.
int boxByte(int box) {
    return Befehlssatz::boxByte(box) & 0xFF;
}
// High byte first: 1, 2, 3 gives 65536 + 512 + 3 = 66051. The caller makes sure that three bytes
// follow from `at`.
int identity(const QByteArray& data, int at) {
    return quint8(data.at(at)) * 65536 + quint8(data.at(at + 1)) * 256 + quint8(data.at(at + 2));
}
} // namespace

ReceiverField::ReceiverField(TransmitterSimulator& sim) : m_sim(sim) {
    m_sim.setListener([this](const QByteArray& frame, qint64 atUs) { return hear(frame, atUs); });
}

ReceiverField::~ReceiverField() {
    // Waits for a frame being heard: the simulator calls its listener under its own lock.
    m_sim.setListener({});
}

void ReceiverField::add(const Receiver& receiver) {
    std::lock_guard lock(m_mutex);
    State s;
    s.r = receiver;
    m_receivers.insert(receiver.identity, s);
}

void ReceiverField::setFault(int id, Fault fault, int lateMs) {
    std::lock_guard lock(m_mutex);
    auto it = m_receivers.find(id);
    if (it == m_receivers.end())
        return;
    it->fault = fault;
    it->lateMs = lateMs;
}

ReceiverField::Mode ReceiverField::mode(int id) const {
    std::lock_guard lock(m_mutex);
    // For an unknown identity value() returns a default State, so a query neither fails nor adds a
    // receiver; the other getters work the same way.
    return m_receivers.value(id).mode;
}

QList<ReceiverField::Firing> ReceiverField::firings(int id) const {
    std::lock_guard lock(m_mutex);
    return m_receivers.value(id).fired;
}

QList<ReceiverField::Line> ReceiverField::storedLines(int id) const {
    std::lock_guard lock(m_mutex);
    return m_receivers.value(id).stored;
}

QString ReceiverField::storedName(int id) const {
    std::lock_guard lock(m_mutex);
    return m_receivers.value(id).name;
}

int ReceiverField::storedChecksum(int id) const {
    std::lock_guard lock(m_mutex);
    // checksum, like testBytes, takes no lock itself and so can be called while the mutex is held.
    return checksum(m_receivers.value(id).stored);
}

int ReceiverField::testRequests(int id) const {
    std::lock_guard lock(m_mutex);
    return m_receivers.value(id).testRequests;
}

QByteArray ReceiverField::testAnswer(int id) const {
    std::lock_guard lock(m_mutex);
    return testBytes(m_receivers.value(id));
}

// Adds the channel and the three time bytes of each line, leaving out the flags. Channel 5 at
// 70000 (bytes 1, 17, 112) adds 135. The mask keeps the result within the two bytes testBytes has
// for it.
int ReceiverField::checksum(const QList<Line>& lines) {
    int sum = 0;
    for (const Line& l : lines)
        sum += l.channel + ((l.time >> 16) & 255) + ((l.time >> 8) & 255) + (l.time & 255);
    return sum & 0xFFFF;
}

QByteArray ReceiverField::testBytes(const State& s) {
    const int bits = s.mode == Mode::Armed ? kArmedBit : s.mode == Mode::Sleep ? kSleepBit
                     : s.mode == Mode::Off ? kOffBit : 0;
    // The sum goes out low byte first, at positions 4 and 5, where LinkProbe reads it. The line
    // count at position 8 is one byte, so 300 lines show as 44.
    const int sum = checksum(s.stored);
    return TransmitterSimulator::bytes({bits, boxByte(s.r.box), s.r.type, s.r.battery, sum & 0xFF, sum >> 8, 0, 0,
                                        int(s.stored.size()) & 0xFF, 0, s.r.group, 0, 0, 0, 0});
}

TransmitterSimulator::Answer ReceiverField::answer(const State& s, const QByteArray& bytes) const {
    TransmitterSimulator::Answer a{bytes, s.fault == Fault::Late ? s.lateMs : 0};
    // One more than the right checksum is wrong for any value, 255 wrapping to 0. Fault::Silent is
    // not handled here: hear checks it before asking for an answer.
    if (s.fault == Fault::BadChecksum)
        a.bytes[a.bytes.size() - 1] = char(quint8(a.bytes.back()) + 1);
    return a;
}

QList<TransmitterSimulator::Answer> ReceiverField::hear(const QByteArray& f, qint64 atUs) {
    QList<TransmitterSimulator::Answer> answers;
    // A frame is a lead byte, code, data length, data and checksum, so three data bytes make seven
    // in all. The size is tested first because byte 2 is read next.
    if (f.size() < 4 || f.size() != quint8(f.at(2)) + 4)
        return answers;
    const int code = quint8(f.at(1));
    const QByteArray d = f.mid(3, f.size() - 4);
    const auto byte = [&d](int n) { return int(quint8(d.at(n))); };
    // The sum covers code, length and data but not the lead byte: code 10 with data 14, 20, 107
    // gives 10 + 3 + 141 = 154.
    int sum = code + int(d.size());
    for (const char c : d)
        sum += quint8(c);
    if ((sum & 0xFF) != quint8(f.back()))
        return answers; // a receiver drops what it cannot trust

    std::lock_guard lock(m_mutex);
    // Modes outside 1 to 4 are ignored. The numbers are 1 test, 2 armed, 3 asleep and 4 off, as
    // the broadcast codes below use them.
    const auto setMode = [&](int mode, const std::function<bool(const State&)>& reaches) {
        if (mode < 1 || mode > 4)
            return;
        for (State& s : m_receivers)
            if (reaches(s))
                s.mode = Mode(mode);
    };
    const auto all = [](const State&) { return true; };

    switch (code) {
    case 1: // receiver test request: identity
        if (d.size() == 3)
            if (auto it = m_receivers.find(identity(d, 0)); it != m_receivers.end()) {
                // Counted before the fault is looked at, so a silent receiver still shows that it
                // was asked.
                ++it->testRequests;
                if (it->fault != Fault::Silent)
                    answers.append(answer(*it, TransmitterSimulator::frame(170, 2, testBytes(*it))));
            }
        break;
    case 8: // ohm request: identity, first channel
        if (d.size() == 4)
            if (auto it = m_receivers.find(identity(d, 0)); it != m_receivers.end() && it->fault != Fault::Silent) {
                const int first = byte(3);
                // The answer holds the first channel and 14 values, so 57 is the last start that
                // fits, covering channels 57 to 70.
                if (first >= 1 && first + 13 <= 70)
                    answers.append(answer(
                        *it, TransmitterSimulator::frame(170, 9, QByteArray(1, char(first)) + it->r.ohm.mid(first - 1, 14))));
            }
        break;
    case 10: // fire: 14 or 15, box byte, channel byte
        if (d.size() == 3)
            for (State& s : m_receivers) {
                if (byte(1) != boxByte(s.r.box))
                    continue;
                // Channel bytes are offset by 102: 107 means channel 5.
                const int channel = byte(2) - 102;
                // The second frame of a pair fires nothing new.
                const bool second = byte(0) == 15 && s.lastFireCode == 14 && s.lastFireChannel == channel;
                // Remembered in every mode, so a 15 that follows its 14 fires nothing even if the
                // receiver was armed in between. A 15 whose 14 was not heard does fire.
                s.lastFireCode = byte(0);
                s.lastFireChannel = channel;
                if (s.mode == Mode::Armed && !second)
                    s.fired.append({channel, atUs});
            }
        break;
    case 32: // all off
    case 34: // all asleep
        if (d.size() == 1 && byte(0) == kBroadcast)
            setMode(code == 32 ? 4 : 3, all);
        break;
    case 36: // all armed (also a wake-up step)
    case 38: // all test
        if (d.size() == 1)
            setMode(code == 36 ? 2 : 1, all);
        break;
    case 45: // mode by box: box byte, mode
        if (d.size() == 2)
            setMode(byte(1), [&](const State& s) { return boxByte(s.r.box) == byte(0); });
        break;
    case 46: // mode by identity
        if (d.size() == 4)
            setMode(byte(3), [&](const State& s) { return s.r.identity == identity(d, 0); });
        break;
    case 49: // mode by group: group, mode
        if (d.size() == 2)
            setMode(byte(1), [&](const State& s) { return quint8(s.r.group) == byte(0); });
        break;
    case 51: // start of radio programming: box byte, 0, 0, 0, 0 (sent four times)
        if (d.size() == 5)
            for (State& s : m_receivers)
                if (boxByte(s.r.box) == byte(0) && !s.programming) {
                    // Only the first start frame clears the pending lines; its repeats find
                    // programming set and change nothing.
                    s.programming = true;
                    s.pending.clear();
                }
        break;
    case 52: // a line, each sent twice (52 then 55, 77 then 78): box byte, channel, flags, time
    case 55:
    case 77:
    case 78:
        if (d.size() == 6) {
            const Line line{byte(1), byte(2), byte(3) * 65536 + byte(4) * 256 + byte(5)};
            const bool second = code == 55 || code == 78;
            for (State& s : m_receivers) {
                // A line on channel 82 sent to box 1 is taken by every receiver being programmed,
                // whatever its box.
                const bool mine = byte(0) == boxByte(s.r.box) || (byte(0) == boxByte(1) && line.channel == kPausenKanal);
                if (!s.programming || !mine)
                    continue;
                // The second copy is dropped only if it equals the last pending line, so it fills
                // in for a lost first copy. Equal lines that both come as first copies are both
                // kept.
                if (second && !s.pending.isEmpty() && s.pending.last() == line)
                    continue;
                s.pending.append(line);
            }
        }
        break;
    case 53: // end of radio programming: box byte, name (8), checksum low, high, lines low, high
        if (d.size() == 13)
            for (State& s : m_receivers)
                if (boxByte(s.r.box) == byte(0) && s.programming) {
                    // Clearing the flag makes a repeated end frame harmless and stops further
                    // lines until the next start.
                    s.programming = false;
                    s.stored = s.pending;
                    s.name = QString::fromLatin1(d.mid(1, 8));
                }
        break;
    case 54: // delete stored shows
        if (d.size() == 1)
            for (State& s : m_receivers) {
                // Only the stored show goes; a programming under way keeps its pending lines.
                s.stored.clear();
                s.name.clear();
            }
        break;
    default:
        break;
    }
    return answers;
}
