/*
 * Runs the clone protocol entirely in memory: what one end writes is collected in a Seite and
 * handed to the other end or compared with the expected block, and time passes only when a test
 * calls tick(). A sender opens with the start block and the byte settings, then goes on to the
 * integer settings, the box list and the reserve channels. The receiver answers 96 to accept a
 * block and 9B to have it repeated, and CloneStage tells how far an end has come. Besides whole
 * transfers, the tests cover damaged blocks, silence, the limit on repeats and the length of the
 * lock.
 */
#include "console/cloneprotokoll.h"

#include <QTest>

using namespace TransmitterClone;
using Ende = CloneProtokoll::Ende;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Neighbouring entries get different values so that a lost, doubled or shifted one shows in a
// compare. Box 99, for example, is {0, 150099, 24}. The integers include 65535 and a negative
// number to test the limits of their encoding.
TransmitterSetting sample(int boxCount) {
    TransmitterSetting s;
    for (int i = 0; i < 17; ++i)
        s.byteSettings[size_t(i)] = quint8(10 + i);
    s.intSettings = {1000, 2, 65535, -5};
    for (int i = 0; i < boxCount; ++i)
        s.boxes.append({quint8(i % 3), 150000 + i, quint8(i % 25)});
    for (int j = 0; j < 10; ++j)
        s.resChannels[size_t(j)] = {quint8(j), 2, 3, 1000 * j, -j};
    return s;
}

// One end of a clone with what it wrote and how it ended.
struct Seite {
    CloneProtokoll p;
    QByteArray written;
    QList<Ende> ends;
    QList<bool> locks; // as the window is told
    // The callbacks capture this, so a Seite must stay where it was constructed; a copy would
    // still write into the first one.
    Seite() {
        p.write = [this](const QByteArray& b) { written += b; };
        p.lockChanged = [this](bool on) { locks.append(on); };
        p.finished = [this](Ende e) { ends.append(e); };
    }
    // Returns and clears in one step, so each compare sees only what was written since the last
    // call.
    QByteArray take() { return std::exchange(written, {}); }
    // Ticks until the lock runs out.
    void runOutLock() {
        // The bound of 1000 ticks keeps a lock that never runs out from hanging the test.
        for (int i = 0; i < 1000 && p.tick(); ++i) {
        }
    }
};

// Passes what each end writes to the other until both are quiet.
void exchange(Seite& a, Seite& b) {
    for (int i = 0; i < 100; ++i) {
        // Both outputs are taken before either is delivered, so an answer written during this
        // round travels in the next one.
        const QByteArray ab = a.take(), ba = b.take();
        if (ab.isEmpty() && ba.isEmpty())
            return;
        if (!ab.isEmpty())
            b.p.bytesArrived(ab);
        if (!ba.isEmpty())
            a.p.bytesArrived(ba);
    }
}

// Ten entries, of which the one at badEntry has its last byte raised by one. An index outside 0 to
// 9 leaves all of them intact.
QByteArray resChannels(int badEntry) {
    QByteArray out;
    for (int j = 0; j < 10; ++j) {
        QByteArray entry = resChannelBlock({quint8(j), 0, 0, 0, 0});
        if (j == badEntry)
            entry.back() = char(entry.back() + 1);
        out += entry;
    }
    return out;
}

} // namespace

class TestCloneProtokoll : public QObject {
    Q_OBJECT
private slots:
    void transfer_data();
    void transfer();
    void leadingByteIsSkipped();
    void badChecksumsAskForRepeat_data();
    void badChecksumsAskForRepeat();
    void badBoxEntrySkipsToEnd();
    void badReserveChannelRepeatsFromStart();
    void repeatsAreCapped();
    void silenceKeepsHeldConfiguration();
    void lockCoversWriteTime();
    void boxListTimeoutWritesAgain();
};

void TestCloneProtokoll::transfer_data() {
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("range100");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("expected");
    QTest::newRow("three boxes") << 3 << false << 0 << 3;
    // One transfer carries at most 99 boxes. Of 120, the low range takes indexes 0 to 98 and the
    // high range the remaining 21 from index 99 on.
    QTest::newRow("120 boxes, low range") << 120 << false << 0 << 99;
    QTest::newRow("120 boxes, high range") << 120 << true << 99 << 21;
    // A range without boxes is still a complete transfer, and the receiver ends up with an empty
    // list.
    QTest::newRow("50 boxes, high range: none") << 50 << true << 99 << 0;
}

void TestCloneProtokoll::transfer() {
    QFETCH(int, boxes);
    QFETCH(bool, range100);
    QFETCH(int, first);
    QFETCH(int, expected);
    Seite sender, receiver;
    sender.p.setting = sample(boxes);
    sender.p.range100 = range100;
    receiver.p.setting.boxes = {{0, 1, 1}}; // replaced by the receive
    sender.p.StartSend();
    QVERIFY(sender.p.locked());
    // Only the first four bytes are compared, because the byte settings follow the start block in
    // the same write.
    QCOMPARE(sender.written.left(4), startBlock());
    exchange(sender, receiver);

    // The whole list is compared, so an end that reported its result twice would fail here.
    QCOMPARE(sender.ends, QList<Ende>{Ende::Fertig});
    QCOMPARE(receiver.ends, QList<Ende>{Ende::Fertig});
    QCOMPARE(sender.p.CloneStage, 4);
    QCOMPARE(receiver.p.CloneStage, 4);
    QCOMPARE(receiver.p.progress(), 5);
    QCOMPARE(receiver.p.statusText(), QString("... Done ..."));
    TransmitterSetting want = sender.p.setting;
    // The receiver gets the sender's settings unchanged except for the boxes, which are cut to the
    // range sent.
    want.boxes = sender.p.setting.boxes.mid(first, expected);
    QCOMPARE(receiver.p.setting, want);
    // The lock outlasts the transfer; the "Done" text stays until the lock has run out and then
    // disappears with it.
    receiver.runOutLock();
    QVERIFY(!receiver.p.locked());
    QCOMPARE(receiver.p.statusText(), QString());
}

void TestCloneProtokoll::leadingByteIsSkipped() {
    Seite r;
    const TransmitterSetting s = sample(0);
    // Five bytes arrive, a stray 7 and then the four of the start block, which must be recognised
    // although it isn't at the front.
    r.p.bytesArrived(QByteArray(1, 7) + startBlock());
    QCOMPARE(r.p.CloneStage, 0);
    QCOMPARE(r.p.statusText(), QString("Cloning "));
    r.p.bytesArrived(byteSettingsBlock(s));
    QCOMPARE(r.take(), hex("96"));
    QCOMPARE(r.p.CloneStage, 1);
    QCOMPARE(r.p.progress(), 2);
}

void TestCloneProtokoll::badChecksumsAskForRepeat_data() {
    QTest::addColumn<int>("stage");
    QTest::addColumn<QByteArray>("block");
    QByteArray bytes = byteSettingsBlock(sample(0));
    // Raising the last byte by one spoils the check of an otherwise valid block.
    bytes.back() = char(bytes.back() + 1);
    QByteArray ints = intSettingsBlock(sample(0));
    ints.back() = char(ints.back() + 1);
    QTest::newRow("byte settings") << 0 << bytes;
    QTest::newRow("integer settings") << 1 << ints;
}

void TestCloneProtokoll::badChecksumsAskForRepeat() {
    QFETCH(int, stage);
    QFETCH(QByteArray, block);
    Seite r;
    const TransmitterSetting s = sample(0);
    r.p.bytesArrived(startBlock());
    // The integer settings are expected only after the byte settings were accepted; the 96 for
    // those is then thrown away by take().
    if (stage == 1)
        r.p.bytesArrived(byteSettingsBlock(s));
    r.take();
    r.p.bytesArrived(block);
    // A damaged block of the right length is asked for again and the stage stays, so the sender
    // can simply repeat it.
    QCOMPARE(r.take(), hex("9B"));
    QCOMPARE(r.p.CloneStage, stage);
    // A block longer than expected drops the stage's bytes and waits for a start.
    r.p.bytesArrived(block + block);
    // Twice the block is 36 bytes where the byte settings take 18, or 22 where the integers take
    // 11. The receiver gives up the stage without sending an answer.
    QCOMPARE(r.p.CloneStage, -1);
    QVERIFY(r.take().isEmpty());
}

void TestCloneProtokoll::badBoxEntrySkipsToEnd() {
    Seite r;
    const TransmitterSetting s = sample(0);
    r.p.bytesArrived(startBlock() + byteSettingsBlock(s));
    // Start block and byte settings may arrive together, as the sender writes them; each later
    // block is passed separately because surplus bytes would drop the stage.
    r.p.bytesArrived(intSettingsBlock(s));
    r.take();
    QByteArray bad = boxEntryBlock({1, 291, 4});
    bad.back() = char(0x2B);
    // The bad entry is first; the good ones after it are skipped whole, whatever they hold.
    r.p.bytesArrived(bad + boxEntryBlock({0, 0x5F5F5F5F, 94}) + boxEntryBlock({0, 7, 1}) + hex("5F"));
    // 5F ends the box list, and the second entry is full of that byte. The receiver therefore has
    // to skip by whole entries of 8 bytes; stopping at the first 5F would answer too early.
    QCOMPARE(r.take(), hex("9B"));
    QCOMPARE(r.p.CloneStage, 2);
    // Stage 2 is still open, so a complete new list is accepted and moves the receiver on.
    r.p.bytesArrived(boxEntryBlock({1, 291, 4}) + hex("5F"));
    QCOMPARE(r.take(), hex("96"));
    QCOMPARE(r.p.CloneStage, 3);
}

void TestCloneProtokoll::badReserveChannelRepeatsFromStart() {
    Seite r;
    const TransmitterSetting s = sample(0);
    r.p.bytesArrived(startBlock() + byteSettingsBlock(s));
    r.p.bytesArrived(intSettingsBlock(s));
    r.p.bytesArrived(boxesBlock(s, false));
    QCOMPARE(r.take(), hex("96 96 96"));
    const QByteArray channels = resChannels(2);
    // Nine entries of 13 bytes, 117 in all. The damaged one, index 2, is already among them, yet
    // the answer waits for the tenth.
    r.p.bytesArrived(channels.left(13 * 9));
    QVERIFY(r.take().isEmpty()); // no answer before the tenth entry
    r.p.bytesArrived(channels.mid(13 * 9));
    QCOMPARE(r.take(), hex("9B"));
    // Unlike the earlier blocks, which repeat within their own stage, a damaged reserve channel
    // sends the receiver back to stage 0.
    QCOMPARE(r.p.CloneStage, 0);
    QVERIFY(r.ends.isEmpty());
}

void TestCloneProtokoll::repeatsAreCapped() {
    Seite s;
    s.p.setting = sample(0);
    s.p.StartSend();
    s.take();
    for (int i = 0; i < CloneProtokoll::kMaxRepeats; ++i) {
        s.p.bytesArrived(hex("9B"));
        // A repeat holds the byte settings alone, without the start block that came before them
        // the first time.
        QCOMPARE(s.take(), byteSettingsBlock(s.p.setting));
    }
    // One request more than kMaxRepeats: nothing is written, the clone ends, and lock and SendMode
    // are released.
    s.p.bytesArrived(hex("9B"));
    QVERIFY(s.take().isEmpty());
    QCOMPARE(s.ends, QList<Ende>{Ende::ZuVieleWiederholungen});
    QVERIFY(!s.p.locked());
    QVERIFY(!s.p.SendMode);
}

void TestCloneProtokoll::silenceKeepsHeldConfiguration() {
    Seite r;
    r.p.setting = sample(5);
    const TransmitterSetting held = r.p.setting;
    // Differs from the held configuration in its boxes and in the byte settings, so any part taken
    // over too early would show.
    TransmitterSetting other = sample(2);
    other.byteSettings.fill(1);
    r.p.bytesArrived(startBlock() + byteSettingsBlock(other));
    r.p.bytesArrived(intSettingsBlock(other));
    // The list is left without its closing 5F, so the receive breaks off in the middle when the
    // ticks run out.
    r.p.bytesArrived(boxEntryBlock({0, 4, 4}));
    r.runOutLock();
    QCOMPARE(r.ends, QList<Ende>{Ende::Abgebrochen});
    QCOMPARE(r.locks, (QList<bool>{true, false}));
    // Three blocks had arrived by then, but the held settings change only through a complete
    // transfer.
    QCOMPARE(r.p.setting, held);
    QCOMPARE(r.p.CloneStage, -1);

    // Stray bytes start a receive but end without a message.
    r.ends.clear();
    r.p.bytesArrived(hex("01 02"));
    QCOMPARE(r.p.statusText(), QString("Waiting "));
    r.runOutLock();
    QVERIFY(r.ends.isEmpty());
}

void TestCloneProtokoll::lockCoversWriteTime() {
    Seite s;
    s.p.setting = sample(99);
    s.p.StartSend();
    // 22 bytes at 120 a second take 183 ms; 5183 ms in ticks of 250 ms, rounded up, are 21.
    QCOMPARE(s.p.GUILockCount, 21); // 5 s and the 22 bytes written
    s.p.bytesArrived(hex("96"));
    s.p.bytesArrived(hex("96"));
    // The first 96 brings the integer settings (11 bytes), the second the box list: 99 entries of
    // 8 bytes and the end byte, 793 together.
    QCOMPARE(s.take().size(), 4 + 18 + 11 + 99 * 8 + 1);
    // 793 bytes take 6.6 s at 1200 baud; the lock lasts them and one second more.
    QCOMPARE(s.p.GUILockCount, (1000 + 793 * 1000 / 120 + 249) / 250);
}

void TestCloneProtokoll::boxListTimeoutWritesAgain() {
    Seite s;
    s.p.setting = sample(2);
    s.p.StartSend();
    s.p.bytesArrived(hex("96"));
    s.p.bytesArrived(hex("96"));
    s.take();
    // In the box list stage a 9B isn't answered at once as it is for the byte settings;
    // WaitAdditional marks the repeat as pending.
    s.p.bytesArrived(hex("9B")); // the first repeat waits for the lock to run out
    QVERIFY(s.take().isEmpty());
    QVERIFY(s.p.WaitAdditional);
    s.runOutLock();
    // Running out the lock writes the same list again, and the end is reported as Abgebrochen as
    // well.
    QCOMPARE(s.take(), boxesBlock(s.p.setting, false));
    QCOMPARE(s.ends, QList<Ende>{Ende::Abgebrochen});
}

QTEST_GUILESS_MAIN(TestCloneProtokoll)
#include "tst_cloneprotokoll.moc"
