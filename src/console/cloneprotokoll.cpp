/*
 * Runs the clone handshake as sender or receiver, with CloneStage as the position: -1 before the
 * start, 0 byte settings, 1 integer settings, 2 boxes, 3 res channels, 4 finished. bytesArrived
 * collects input in cpData and hands it to ProcessSend or ProcessReceive, which check it, write
 * the next block or answer and move the stage. A configuration being received grows in empfang and
 * replaces setting at the very end. Each arrival renews a lock that tick counts down, and its
 * running out ends the transfer.
 */
#include "console/cloneprotokoll.h"

using namespace TransmitterClone;

namespace {

// The lock is also the timeout: a transfer that hears nothing for this long, plus the line time of
// the bytes just written, is ended by tick.
constexpr int kArrivalLockMs = 1000;
constexpr int kSendLockMs = 5000;
constexpr int kRetryLockMs = 250;

// The lowest byte comes first: 0x34 0x12 gives 0x1234. Two bytes never give a negative number,
// four bytes with the top bit set do. The caller checks that enough bytes are there.
qint32 le(const QList<quint8>& d, int at, int bytes) {
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= quint32(d[at + i]) << (8 * i);
    return qint32(v);
}

// The sum wraps at 256, so 200 and 100 give 44. Each block carries it as its last byte.
quint8 sum(const QList<quint8>& d, int from, int count) {
    quint8 s = 0;
    for (int i = from; i < from + count; ++i)
        s = quint8(s + d[i]);
    return s;
}

} // namespace

void CloneProtokoll::send(const QByteArray& bytes) {
    // Counted even when no write handler is set, since lockFor turns the count into line time.
    writtenBytes += int(bytes.size());
    if (write)
        write(bytes);
}

void CloneProtokoll::answer(quint8 code) {
    send(QByteArray(1, char(code)));
}

// The lock lasts the given time after the bytes of this step have left the line.
void CloneProtokoll::lockFor(int ms) {
    // Sixty bytes take 500 ms at 120 bytes a second, so a 1000 ms lock becomes 1500 ms or six
    // ticks. Parts of a tick round up: one byte gives 1008 ms and five ticks.
    const int total = ms + writtenBytes * 1000 / kBytesPerSecond;
    writtenBytes = 0;
    GUILockCount = (total + kTickMs - 1) / kTickMs;
    setLocked(true);
}

void CloneProtokoll::setLocked(bool on) {
    // lockFor runs at every arrival, so the window is told of real changes only.
    if (m_locked == on)
        return;
    m_locked = on;
    if (lockChanged)
        lockChanged(on);
}

// Returns to idle without calling finished. With both modes off and cpData empty, the next byte to
// arrive begins a new receive. The window is told last, when all other state is already reset.
void CloneProtokoll::unlock() {
    SendMode = false;
    ReceiveMode = false;
    CloneStage = -1;
    cpData.clear();
    WorkingStatus = 0;
    WaitAdditional = false;
    GUILockCount = 0;
    writtenBytes = 0;
    setLocked(false);
}

void CloneProtokoll::fail(Ende ende) {
    // Unlocking comes first, so the finished handler meets an idle object.
    unlock();
    if (finished)
        finished(ende);
}

bool CloneProtokoll::repeatAllowed(int stage) {
    // Each stage has its own count for the whole transfer: ten repeats pass, the eleventh ends it.
    // On false the state is already reset, so callers must neither answer nor send.
    if (++repeats[size_t(stage)] <= kMaxRepeats)
        return true;
    fail(Ende::ZuVieleWiederholungen);
    return false;
}

void CloneProtokoll::bytesArrived(const QByteArray& bytes) {
    // An idle object takes arriving bytes as the beginning of a receive.
    if (cpData.isEmpty() && !SendMode && !ReceiveMode)
        ResetReceive();
    for (char c : bytes)
        cpData.append(quint8(c));
    // Only what is written in answer to this arrival may lengthen the new lock.
    writtenBytes = 0;
    if (SendMode)
        ProcessSend();
    else
        ProcessReceive();
    // Every arrival renews the lock, unless the transfer was given up just now.
    if (SendMode || ReceiveMode || CloneStage == 4)
        lockFor(kArrivalLockMs);
}

void CloneProtokoll::ResetReceive() {
    SendMode = false;
    CloneStage = -1;
    cpData.clear();
    ReceiveMode = true;
    // Starting from a copy of setting also fixes how many byte settings stage 0 expects.
    empfang = setting;
    repeats = {};
}

void CloneProtokoll::ProcessReceive() {
    if (CloneStage == -1) {
        // Drops one byte at a time until 95 95 95 99 stands in front. In 95 95 95 95 99 the first
        // byte goes and the rest matches. Up to three bytes stay behind, so a start split over two
        // arrivals is still found.
        while (cpData.size() >= 4) {
            if (cpData[0] == 95 && cpData[1] == 95 && cpData[2] == 95 && cpData[3] == 99) {
                cpData.remove(0, 4);
                CloneStage = 0;
                break;
            }
            cpData.removeFirst();
        }
    }
    // Not an else branch: bytes that came together with the start are used at once.
    if (CloneStage == 0) {
        const int n = int(empfang.byteSettings.size()) + 1;
        // Too few bytes wait for the next arrival; too many mean the block borders are lost, and
        // the search for a start begins again.
        if (cpData.size() == n) {
            for (int i = 0; i < n - 1; ++i)
                empfang.byteSettings[size_t(i)] = cpData[i];
            const bool good = cpData[n - 1] == sum(cpData, 0, n - 1);
            cpData.clear();
            if (good) {
                CloneStage = 1;
                answer(kAccepted);
            } else if (repeatAllowed(0)) {
                answer(kRepeat);
            }
        } else if (cpData.size() > n) {
            cpData.clear();
            CloneStage = -1;
        }
    } else if (CloneStage == 1) {
        // Three two-byte values, one four-byte value and the sum make eleven bytes.
        if (cpData.size() == 11) {
            empfang.intSettings = {le(cpData, 0, 2), le(cpData, 2, 2), le(cpData, 4, 2), le(cpData, 6, 4)};
            // Sixteen-bit values travel unsigned.
            for (int i = 0; i < 3; ++i)
                empfang.intSettings[size_t(i)] &= 0xFFFF;
            const bool good = cpData[10] == sum(cpData, 0, 10);
            cpData.clear();
            if (good) {
                CloneStage = 2;
                empfang.boxes.clear();
                empfang.Indexer = 0;
                answer(kAccepted);
            } else if (repeatAllowed(1)) {
                answer(kRepeat);
            }
        } else if (cpData.size() > 11) {
            cpData.clear();
            CloneStage = -1;
        }
    } else if (CloneStage == 2) {
        ReceiveBoxes();
    } else if (CloneStage == 3) {
        ReceiveResChannels();
    }
}

// Indexer counts the good entries. It equals the list size between entries, is one less while an
// entry's seven bytes are awaited, and is -1 after a bad sum. The loop takes whole pieces and
// returns when the rest is incomplete, so an entry may be spread over several arrivals.
void CloneProtokoll::ReceiveBoxes() {
    int& indexer = empfang.Indexer;
    QList<TransmitterBox>& boxes = empfang.boxes;
    for (;;) {
        const int count = int(boxes.size());
        if (!cpData.isEmpty() && cpData[0] == kBoxEntry && indexer == count) {
            boxes.append(TransmitterBox{});
            cpData.removeFirst();
        } else if (cpData.size() >= 7 && indexer >= 0 && indexer < count) {
            TransmitterBox& box = boxes[indexer];
            box.EProm200 = cpData[0];
            box.ID = le(cpData, 1, 4);
            // The type travels one higher than it is held: 1 becomes 0, and 0 wraps to 255.
            box.DType = quint8(cpData[5] - 1);
            const bool good = cpData[6] == sum(cpData, 0, 6);
            cpData.remove(0, 7);
            indexer = good ? indexer + 1 : -1;
        } else if (indexer == -1 && cpData.size() >= 8 && cpData[0] == kBoxEntry) {
            // After a bad entry the following entries are skipped whole, so the end byte
            // is found and the sender is asked to repeat the list.
            cpData.remove(0, 8);
        } else if (!cpData.isEmpty() && cpData[0] == kBoxListEnd && (indexer == count || indexer == -1)) {
            const bool good = indexer >= 0;
            cpData.clear();
            indexer = 0;
            if (good) {
                CloneStage = 3;
                answer(kAccepted);
            } else {
                // The repeated list is built from nothing, or its entries would follow the old
                // ones.
                boxes.clear();
                if (repeatAllowed(2))
                    answer(kRepeat);
            }
            return;
        } else {
            return;
        }
    }
}

// An entry is a marker, three single bytes, two four-byte values and the sum. A bad sum adds 10 to
// Indexer, which leaves the slot (Indexer modulo 10) unchanged but marks the block: ten good
// entries end at exactly 10, while a bad third entry moves it from 2 to 13 and the block ends at
// 20, which asks for a repeat.
void CloneProtokoll::ReceiveResChannels() {
    int& indexer = empfang.Indexer;
    quint8 code = kAccepted;
    while (cpData.size() > 12 && cpData[0] == kResChannel) {
        cpData.removeFirst();
        TransmitterResChannel& entry = empfang.resChannels[size_t(indexer % 10)];
        entry = {cpData[0], cpData[1], cpData[2], le(cpData, 3, 4), le(cpData, 7, 4)};
        if (cpData[11] == sum(cpData, 0, 11))
            code = kAccepted;
        else
            indexer += 10;
        cpData.remove(0, 12);
        ++indexer;
        if (indexer > 10)
            code = kRepeat;
        if (indexer % 10 == 0) {
            cpData.clear();
            if (indexer == 10) {
                CloneStage = 4;
                ReceiveMode = false;
                empfang.Indexer = 0;
                // Taken over before the answer and the finished call, so the handler already reads
                // the new configuration. Stage 4 keeps the lock until tick releases it.
                setting = empfang;
                answer(code);
                if (finished)
                    finished(Ende::Fertig);
            } else if (repeatAllowed(3)) {
                CloneStage = 0; // the sender repeats from the byte settings
                answer(code);
            }
            return;
        }
    }
}

void CloneProtokoll::StartSend() {
    CloneStage = -1;
    cpData.clear();
    SendMode = true;
    ReceiveMode = false;
    WaitAdditional = false;
    repeats = {};
    ProcessSend();
    // Comes after ProcessSend, so that the line time of the first block is added to the lock.
    lockFor(kSendLockMs);
}

void CloneProtokoll::ProcessSend() {
    if (CloneStage == -1) {
        // Start and byte settings go out together; from then on each step waits for the receiver's
        // answer.
        send(startBlock() + byteSettingsBlock(setting));
        CloneStage = 0;
        return;
    }
    // Only tick gets here, calling without input once the wait after a refused box list is over.
    if (cpData.isEmpty() && CloneStage == 2 && WaitAdditional) {
        WaitAdditional = false;
        send(boxesBlock(setting, range100));
        return;
    }
    while (!cpData.isEmpty() && SendMode) {
        const quint8 first = cpData.takeFirst();
        if (first != kAccepted && first != kRepeat)
            continue;
        // The first valid code decides and whatever came with it is dropped; one answer moves the
        // transfer by one step at most.
        cpData.clear();
        const bool accepted = first == kAccepted;
        // The first refusal of the box list is not counted here, because it only sets
        // WaitAdditional; tick counts it when it sends the list again. A second refusal during
        // that wait is counted here and resends at once.
        if (!accepted && !(CloneStage == 2 && !WaitAdditional) && !repeatAllowed(CloneStage))
            return;
        switch (CloneStage) {
        case 0:
            if (accepted)
                CloneStage = 1;
            send(accepted ? intSettingsBlock(setting) : byteSettingsBlock(setting));
            break;
        case 1:
            if (accepted)
                CloneStage = 2;
            send(accepted ? boxesBlock(setting, range100) : intSettingsBlock(setting));
            break;
        case 2:
            if (accepted) {
                CloneStage = 3;
                WaitAdditional = false;
                send(resChannelsBlock(setting));
            } else if (WaitAdditional) {
                WaitAdditional = false;
                send(boxesBlock(setting, range100));
            } else {
                WaitAdditional = true;
            }
            break;
        case 3:
            if (accepted) {
                CloneStage = 4;
                if (finished)
                    finished(Ende::Fertig);
            } else {
                send(resChannelsBlock(setting));
            }
            break;
        default:
            break;
        }
        return;
    }
}

bool CloneProtokoll::tick() {
    if (!locked())
        return false;
    --GUILockCount;
    ++WorkingStatus;
    if (GUILockCount >= 1)
        return true;
    // A box list waiting to be repeated goes out when the lock has run down. The answer then has
    // the short retry lock plus the line time of the list to arrive.
    if (WaitAdditional) {
        if (!repeatAllowed(2))
            return false;
        ProcessSend();
        lockFor(kRetryLockMs);
        return true;
    }
    // Stages 0 to 3 are a transfer broken off and are reported. At -1 no start was recognised and
    // at 4 all is done, so both unlock silently.
    const bool early = (SendMode || ReceiveMode) && CloneStage >= 0 && CloneStage < 4;
    if (early)
        fail(Ende::Abgebrochen);
    else
        unlock();
    return false;
}

QString CloneProtokoll::statusText() const {
    if (!locked())
        return {};
    // Grows from no dots to four and starts over, one step per tick.
    const QString dots(WorkingStatus % 5, '.');
    if (CloneStage == -1)
        return QStringLiteral("Waiting ") + dots;
    if (CloneStage == 4)
        return QStringLiteral("... Done ...");
    return QStringLiteral("Cloning ") + dots;
}
