/*
 * Runs the show console over a serial link and checks how it reacts to frames it hears and which
 * frames it sends itself. init() wires simulator, link and console together, laden() fills the
 * show table and passes it on, and deliver() feeds in bytes and waits until the link has read
 * them. Tests of an own run arm the link before iShowStartKlick(). Time is real here, so checks
 * allow a tolerance or poll for a state.
 */
#include "app/language.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "platform/inifile.h"
#include "support/runengineprobe.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QTest>

namespace {
QByteArray frame(int code, std::initializer_list<int> data) {
    return TransmitterSimulator::frame(85, code, data);
}
} // namespace

// The run console on the real radio road: the link on one end of a pseudo-terminal pair, the
// simulated transmitter on the other, the real clock.
class TestRunSenderLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void heardSyncWhileStoppedFollows();
    void heardSyncDuringOwnRunIsOnlyLogged();
    void heardPauseTwiceSendsOnePair();
    void shortBoxChannelShow();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<ConsoleLinkProbe> link;
    std::unique_ptr<RunEngineProbe> konsole;
    ShowTable show;

    void laden(const QStringList& cues); // "box/channel ms"
    void deliver(const QByteArray& chunk);
};

void TestRunSenderLink::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    setMinutenformAktiv(true);
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    link = std::make_unique<ConsoleLinkProbe>();
    link->setReceiverPort(1);
    konsole = std::make_unique<RunEngineProbe>(link.get());
    konsole->ueberFunk = true;
    konsole->setShowTabelle(&show);
    link->konsole = konsole.get();
    QVERIFY(link->VerbindungOeffnen());
    QVERIFY(link->ModemInformationenLesen());
    QTRY_VERIFY(link->modeminformationenGelesen);
    // Opening the link and reading the modem information leave bytes in the record. Emptied only
    // after that exchange, it holds just what the test causes.
    sim->clearReceived();
}

void TestRunSenderLink::cleanup() {
    // The link's raw pointer is cleared before the console goes, and the console goes before the
    // link it was built on. link is null if init() stopped early.
    if (link)
        link->konsole = nullptr;
    konsole.reset();
    link.reset();
    sim.reset();
    dir.reset();
}

void TestRunSenderLink::laden(const QStringList& cues) {
    // Three cues give five rows: they fill rows 1 to 3, and no cue is written to row 0 or the last
    // row.
    show.setRowCount(int(cues.size()) + 2);
    for (int i = 0; i < cues.size(); ++i) {
        const QStringList teile = cues.at(i).split(' ');
        show.setCell(1, i + 1, teile.at(0));
        show.setCell(2, i + 1, MsInZeit(teile.at(1).toInt()));
    }
    konsole->fnTabelleKopieren();
    konsole->fnGetLetzteZuendung(konsole->letzteZuendung);
}

void TestRunSenderLink::deliver(const QByteArray& chunk) {
    // Taken before the bytes go in, otherwise a fast read could already be counted and the wait
    // would miss its target.
    const qint64 before = link->gelesenGesamt();
    sim->inject(chunk);
    QTRY_COMPARE(link->gelesenGesamt(), before + chunk.size());
}

void TestRunSenderLink::heardSyncWhileStoppedFollows() {
    laden({"1/1 5000", "1/2 15000", "1/3 600000"});
    // Show time 10000 ms with the lead of 30 s: the follower's clock is 10125 ms.
    deliver(frame(16, {244, 0, 156, 139}));
    QCOMPARE(konsole->zeit_anpassen, 4);
    QVERIFY(konsole->show_laeuft && !konsole->senden);
    QVERIFY(qAbs(konsole->zeit - 10125) < 100);
    // At about 10.1 s the cue at 5000 ms in row 1 is past and the one at 15000 ms in row 2 is
    // still ahead.
    QCOMPARE(konsole->akt_row, 1);
    QVERIFY(konsole->diag.lines().contains("Neue aktuelle Zeile: 1"));
    // Heard, not armed: this PC stays as it was, nothing goes out.
    QVERIFY(!link->isArmed && link->statusTest);
    QVERIFY(sim->received().isEmpty());
}

void TestRunSenderLink::heardSyncDuringOwnRunIsOnlyLogged() {
    laden({"1/1 600000"});
    link->isArmed = true;
    konsole->iShowStartKlick();
    deliver(frame(16, {244, 0, 156, 139}));
    QVERIFY(konsole->zeit_anpassen != 4);
    QVERIFY(konsole->senden && konsole->show_laeuft);
    QCOMPARE(link->diag.lines().filter("nicht gefolgt").size(), 1);
    QVERIFY(link->calls.filter("folgen").isEmpty());
}

void TestRunSenderLink::heardPauseTwiceSendsOnePair() {
    laden({"1/1 600000"});
    link->isArmed = true;
    konsole->iShowStartKlick();
    // Both frames arrive in one chunk and both are acted on, but a pair sent for each would make
    // four frames on the wire instead of two.
    deliver(frame(22, {0}) + frame(22, {0}));
    QCOMPARE(link->calls.filter("modus 2").size(), 2);
    QVERIFY(!konsole->show_laeuft);
    QTRY_COMPARE(sim->received(), frame(22, {0}) + frame(22, {0}));
}

void TestRunSenderLink::shortBoxChannelShow() {
    laden({"1/1 100", "2/3 300", "160/70 500"});
    link->isArmed = true;
    konsole->iShowStartKlick();
    QTRY_VERIFY_WITH_TIMEOUT(!konsole->show_laeuft, 5000);
    // Each cue goes out twice, marked 14 and then 15. The box travels as box + 100 and the channel
    // as channel + 102, both as low bytes: 2/3 gives 102 and 105, while 160/70 gives 260 - 256 = 4
    // and 172.
    const QByteArray erwartet = frame(10, {14, 101, 103}) + frame(10, {15, 101, 103}) +
                                frame(10, {14, 102, 105}) + frame(10, {15, 102, 105}) +
                                frame(10, {14, 4, 172}) + frame(10, {15, 4, 172}) + frame(17, {250}) +
                                frame(17, {250});
    QTRY_COMPARE(sim->received(), erwartet);
    QCOMPARE(konsole->frames().filter("/30").size(), 1); // only the show end waits
}

QTEST_GUILESS_MAIN(TestRunSenderLink)
#include "tst_runsender_link.moc"
