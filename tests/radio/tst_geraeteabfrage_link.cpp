/*
 * Polls receivers through a simulated transmitter and compares the bytes it receives, the device
 * states and the list of expected answers. A test adds its receivers to the simulator, calls open
 * and device, then startCycle and one tick for each device, in that order. Both open and
 * startCycle clear the simulator's record, so a byte comparison begins at the occupancy command.
 * The tests with a ManualClock check content and order; the last one creates none and measures
 * real gaps.
 */
#include "app/language.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "support/manualclock.h"
#include "support/recordingabfrageanzeige.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QTest>
#include <QTimer>

namespace {
QByteArray bytes(std::initializer_list<int> v) {
    return TransmitterSimulator::bytes(v);
}
QByteArray frame(int start, int code, std::initializer_list<int> data) {
    return TransmitterSimulator::frame(start, code, data);
}
// A receiver-test answer: short codes, box 5, DEV01, the battery, then fixed values.
QByteArray antwort(int kurz, int batterie) {
    // The first byte decides the state the tests expect: 0 leads to FZustand 1, 2 to 2 and 32 to
    // 3.
    return bytes({kurz, 105, 1, batterie, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9});
}
// The id goes out high byte first: 1193046 becomes 18, 52, 86. The top byte is not masked, so an
// id has to stay below 16777216.
QByteArray testAnfrage(int id) {
    return frame(85, 1, {id >> 16, (id >> 8) & 0xFF, id & 0xFF});
}
QByteArray ohmAnfrage(int id, int f) {
    return frame(85, 8, {id >> 16, (id >> 8) & 0xFF, id & 0xFF, f});
}
const QByteArray kBelegung = bytes({85, 70, 1, 15, 86});
// The three bytes of A differ, so a swapped byte order shows in the frames; the other ids fill
// just the lowest byte.
constexpr int A = 1193046, B = 2, C = 3, D = 4;
} // namespace

class TestGeraeteabfrageLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoCyclesWithSilentReceivers();
    void ohmCycleDeactivatesReceiver();
    void loneFirstBlockDoesNotDeactivateNext();
    void stopEndsTheQueue();
    void realClockGapsAndLateAnswers();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<AbfrageProbe> p;
    void open();
    // The tests hold the returned reference over whole cycles, so the entry must stay where it is
    // in the list.
    TGeraet& device(int n, int id) { return p->geraetEintragen(n, QString::number(id)); }
    // A poll cycle started; returns once the occupancy command has reached the transmitter.
    void startCycle();
    // One tick; returns once the transmitter has every frame of it and the answers of those
    // that answer have been applied (their state left 5).
    void tick(const QList<int>& answering = {});
    // The expected block of an identity: its entry, then its answers.
    QStringList block(int id) const;
};

void TestGeraeteabfrageLink::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    Dialogs::script();
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    // Port number 1 is tied to the simulator's path here, before the link is told to use that
    // number.
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    p = std::make_unique<AbfrageProbe>();
    p->link.setReceiverPort(1);
}

// The link goes before the simulator at the other end of its port, and the folder goes last. The
// clock is empty in a test that ran on real time, which reset accepts.
void TestGeraeteabfrageLink::cleanup() {
    p.reset();
    sim.reset();
    clock.reset();
    dir.reset();
}

void TestGeraeteabfrageLink::open() {
    QVERIFY(p->link.VerbindungOeffnen());
    QVERIFY(p->link.ModemInformationenLesen());
    // The modem's answer arrives through the event loop. Clearing the record before it is in could
    // leave bytes of this exchange in the next comparison.
    QTRY_VERIFY(p->link.modeminformationenGelesen);
    sim->clearReceived();
}

void TestGeraeteabfrageLink::startCycle() {
    sim->clearReceived();
    p->abfrage().Test_Box_all();
    QTRY_COMPARE(sim->received(), kBelegung);
}

void TestGeraeteabfrageLink::tick(const QList<int>& answering) {
    // What was received so far and the frames at the head of the queue are noted before sending,
    // because sending moves the queue on.
    const QByteArray before = sim->received();
    // An odd selection sends the test request alone. An even one sends six frames: the test
    // request and five ohm blocks.
    const int frames = p->abfrage().aktualisierungsAuswahl % 2 == 1 ? 1 : 6;
    const QString id = Geraeteabfrage::Geraet_berechne_Id(p->abfrage().sendeListe.first());
    QByteArray expected;
    for (int k = 0; k < frames; ++k)
        expected += p->abfrage().sendeListe.at(k).toBytes();
    p->abfrage().BefehlSendenEvent();
    QTRY_COMPARE(sim->received(), before + expected);
    // A silent receiver is not waited for, since its state would stay 5. For one that answers, the
    // entries behind its id are watched until the expected answer has gone: after "1193046" comes
    // "170 2 15", which turns into "DEL".
    if (answering.contains(id.toInt())) {
        const TGeraet* g = p->liste().GeraetZuId(id);
        QTRY_VERIFY(g->FZustand != 5);
        // Every answer of the tick is in before the next goes out.
        QTRY_VERIFY(!p->link.erwarteteBefehle.mid(p->link.erwarteteBefehle.indexOf(id) + 1, frames)
                         .contains(frames == 1 ? "170 2 15" : "170 9 15 57"));
    }
}

QStringList TestGeraeteabfrageLink::block(int id) const {
    return {QString::number(id), "170 2 15"};
}

void TestGeraeteabfrageLink::twoCyclesWithSilentReceivers() {
    clock = std::make_unique<ManualClock>();
    clock->setAutoStep(5);
    sim->addReceiver(A, antwort(0, 90));
    sim->addReceiver(B, antwort(2, 80));
    sim->setAnswerLimit(B, 1); // falls silent after the first cycle
    sim->addReceiver(D, antwort(32, 70));
    open();
    TGeraet& a = device(1, A);
    TGeraet& b = device(2, B);
    TGeraet& c = device(3, C); // never answers
    TGeraet& d = device(11, D);

    startCycle();
    for (int k = 0; k < 4; ++k)
        tick({A, B, D});
    // The comparison is exact, so C's silence must not cause a repeated request or hold up D.
    QCOMPARE(sim->received(), kBelegung + testAnfrage(A) + testAnfrage(B) + testAnfrage(C) + testAnfrage(D));
    QVERIFY(!p->link.testBoxAll);
    QCOMPARE(a.FZustand, 1);
    QCOMPARE(b.FZustand, 2);
    QCOMPARE(c.FZustand, 5);
    QCOMPARE(c.FStatus, 8);
    QCOMPARE(d.FZustand, 3);
    QCOMPARE(d.FBatterie, 70);
    // Each id is followed by the answer awaited from it. An answer replaces that text with "DEL",
    // so C alone keeps its entry.
    QCOMPARE(p->link.erwarteteBefehle,
             (QStringList{"1193046", "DEL", "2", "DEL", "3", "170 2 15", "4", "DEL"}));

    // Cycle 2: B falls silent, D answers with a new battery value.
    sim->addReceiver(D, antwort(0, 55));
    startCycle();
    // B has used up its single answer, so naming it here would make tick wait in vain.
    for (int k = 0; k < 4; ++k)
        tick({A, D});
    QCOMPARE(sim->received(), kBelegung + testAnfrage(A) + testAnfrage(B) + testAnfrage(C) + testAnfrage(D));
    QCOMPARE(p->link.erwarteteBefehle,
             (QStringList{"1193046", "DEL", "2", "170 2 15", "3", "170 2 15", "4", "DEL"}));
    QCOMPARE(b.FZustand, 5);
    QCOMPARE(b.FBatterie, 80); // its last values stay
    QCOMPARE(b.FAktuell, 1);
    QCOMPARE(d.FZustand, 1);
    QCOMPARE(d.FBatterie, 55);
    // Requests count even when nobody answers, so B and C both reach two.
    QCOMPARE(sim->requestsFor(B, 1), 2);
    QCOMPARE(sim->requestsFor(C, 1), 2);
}

void TestGeraeteabfrageLink::ohmCycleDeactivatesReceiver() {
    clock = std::make_unique<ManualClock>();
    clock->setAutoStep(5);
    sim->addReceiver(A, antwort(0, 90));
    sim->setOhmValues(A, QByteArray(70, char(214)));
    open();
    TGeraet& a = device(1, A);
    // Set before the cycle starts, so that its queue holds the ohm frames too.
    p->ohm = true;
    startCycle();
    tick({A});
    QByteArray ohm;
    for (const int f : Geraeteabfrage::kOhmBloecke)
        ohm += ohmAnfrage(A, f);
    QCOMPARE(sim->received(), kBelegung + testAnfrage(A) + ohm);
    // Expected and built frames share one helper, so the last byte of each eight-byte frame is
    // also checked against a literal. It grows by 14 per block, and five blocks of 14 cover the 70
    // values.
    QCOMPARE(quint8(ohm.at(7)), 169);
    QCOMPARE(quint8(ohm.at(15)), 183);
    QCOMPARE(quint8(ohm.at(23)), 197);
    QCOMPARE(quint8(ohm.at(31)), 211);
    QCOMPARE(quint8(ohm.at(39)), 225);
    // All 70 values are 214, which deactivates the receiver; compare the next test, where 13 lower
    // values keep B active.
    QCOMPARE(a.FZustand, 6);
    QVERIFY(!a.FAktivTat);
    QCOMPARE(p->link.erwarteteBefehle, (QStringList{"1193046", "DEL", "DEL", "DEL", "DEL", "DEL", "DEL"}));

    // The next test answer of the deactivated receiver is not applied.
    sim->addReceiver(A, antwort(2, 40));
    p->ohm = false;
    startCycle();
    p->abfrage().BefehlSendenEvent();
    // The answer is taken off the list, yet state 6 and battery 90 stay instead of 2 and 40.
    QTRY_COMPARE(p->link.erwarteteBefehle, (QStringList{"1193046", "DEL"}));
    QCOMPARE(a.FZustand, 6);
    QCOMPARE(a.FBatterie, 90);
}

void TestGeraeteabfrageLink::loneFirstBlockDoesNotDeactivateNext() {
    clock = std::make_unique<ManualClock>();
    clock->setAutoStep(5);
    sim->addReceiver(A, antwort(0, 90));
    sim->setOhmValues(A, QByteArray(70, char(214)));
    sim->setAnswerLimit(A, 2); // the test answer and ohm block 1, then silence
    // B's first block holds 13 values of 60 and one of 214, its other four only 214. A's lone
    // block of 214 plus those four would make five, so blocks must not be counted across
    // receivers.
    QByteArray werte(13, char(60));
    werte.append(QByteArray(57, char(214)));
    sim->addReceiver(B, antwort(0, 90));
    sim->setOhmValues(B, werte);
    open();
    device(1, A);
    TGeraet& b = device(2, B);
    p->ohm = true;
    startCycle();
    tick();
    // A still owes four blocks, so only its first two entries are awaited before B's turn.
    QTRY_VERIFY(p->link.erwarteteBefehle.mid(1, 2) == (QStringList{"DEL", "DEL"}));
    tick({B});
    QCOMPARE(b.FZustand, 1);
    QVERIFY(b.FAktivTat);
    QCOMPARE(b.FBoxen[12], 60);
    QCOMPARE(b.FBoxen[13], 214);
}

void TestGeraeteabfrageLink::stopEndsTheQueue() {
    clock = std::make_unique<ManualClock>();
    clock->setAutoStep(5);
    sim->addReceiver(A, antwort(0, 90));
    open();
    device(1, A);
    TGeraet& b = device(2, B);
    startCycle();
    tick({A});
    p->abfrage().sbAbbruchClick();
    QVERIFY(!p->link.testBoxAll);
    QCOMPARE(p->sendenTimer, 0);
    // B was queued but not yet asked, so it keeps its initial state.
    QCOMPARE(b.FZustand, 0);
    QCOMPARE(sim->received(), kBelegung + testAnfrage(A));
}

void TestGeraeteabfrageLink::realClockGapsAndLateAnswers() {
    sim->addReceiver(A, antwort(0, 90));
    sim->addReceiver(B, antwort(2, 80));
    sim->setAnswerDelay(150); // inside the 400 ms wait
    open();
    TGeraet& a = device(1, A);
    TGeraet& b = device(2, B);
    QTimer timer;
    // The test plays the part of the window's timer: a sendenTimer of 0 means the queue has ended.
    connect(&timer, &QTimer::timeout, [this, &timer] {
        p->abfrage().BefehlSendenEvent();
        if (p->sendenTimer == 0)
            timer.stop();
    });
    p->abfrage().Test_Box_all();
    timer.start(p->sendenTimer);
    QTRY_VERIFY_WITH_TIMEOUT(!p->link.testBoxAll, 5000);
    // The last answer comes 150 ms after its request and may still be under way when the cycle
    // ends.
    QTRY_COMPARE(b.FZustand, 2);
    QCOMPARE(a.FZustand, 1);
    QCOMPARE(a.FBatterie, 90);
    QCOMPARE(b.FBatterie, 80);

    // At the master: the first request 7.1 s after the occupancy command began (1 s + 6 s +
    // 0.1 s, then the timer's 500 ms), the second one tick later.
    const QList<TransmitterSimulator::Arrival> an = sim->arrivals();
    // Arrivals are kept per byte: five for the occupancy command and seven for each request, so
    // the requests begin at 5 and 12.
    QCOMPARE(an.size(), 5 + 7 + 7);
    const qint64 ersteAnfrage = an.at(5).atMs - an.at(0).atMs;
    const qint64 zweite = an.at(12).atMs - an.at(5).atMs;
    // The lower bound lies 100 ms below the timer's 500 ms, the upper one leaves a loaded machine
    // a second more: 7500 to 8599 ms.
    QVERIFY2(ersteAnfrage >= 7100 + 400 && ersteAnfrage < 7100 + 1500, qPrintable(QString::number(ersteAnfrage)));
    QVERIFY2(zweite >= 400 && zweite < 1500, qPrintable(QString::number(zweite)));
}

QTEST_MAIN(TestGeraeteabfrageLink)
#include "tst_geraeteabfrage_link.moc"
