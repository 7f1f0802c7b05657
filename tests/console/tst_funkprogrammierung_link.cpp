/*
 * Drives Funkprogrammierung through whole transmissions and checks order, gaps, texts and bytes.
 * Its send callback notes each frame with the clock's time and passes it to a LinkProbe, whose
 * serial port leads to a simulated transmitter. Time comes from a manual clock that moves on when
 * it is read, so waits of 25 s pass without real delay. The tests call the timer slot themselves
 * until the run ends, then compare the notes with the bytes the simulator received. init builds
 * the chain anew for each test, from simulator to run.
 */
#include "app/language.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/funkprogrammierung.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "support/linkprobe.h"
#include "support/manualclock.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QTest>

#include <algorithm>

namespace {

// The option column stays empty, so no row here is deactivated.
ShowTable tabelle(const QList<QStringList>& zeilen) {
    ShowTable t;
    t.setRowCount(int(zeilen.size()) + 2);
    for (int i = 0; i < zeilen.size(); ++i) {
        t.setCell(1, i + 1, zeilen[i].value(0));
        t.setCell(2, i + 1, zeilen[i].value(1));
    }
    return t;
}

// One frame sent: its text and the manual clock's time when it went.
struct Gesendet {
    QString befehl;
    qint64 bei;
};

} // namespace

// The timed run, the single pass and the completion through the receiver window's send path
// into the simulated transmitter, on the manual clock.
class TestFunkprogrammierungLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void selectedBoxesOrderAndGaps();
    void allBoxesWithDeletion();
    void tickSpinsThroughTheLast50ms();
    void abortAtTheNextBox();
    void failedSend();
    void closingAfterARun();
    void singlePassGivesTheTimedRunsLines();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<LinkProbe> link;
    std::unique_ptr<ManualClock> clock;
    // Its callbacks use the link and the clock, so it is created last and released first.
    std::unique_ptr<Funkprogrammierung> run;
    QList<Gesendet> gesendet;
    QStringList texte;
    bool fertig = false;
    int fehlschlagBei = -1; // the index of the frame whose send fails

    void laufenLassen();
    QByteArray gesendeteBytes() const;
    QList<int> abstaende() const;
};

void TestFunkprogrammierungLink::initTestCase() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    // Dialogs are recorded instead of waiting for a user; failedSend() reads them back.
    Dialogs::script();
}

void TestFunkprogrammierungLink::init() {
    boxPruefsummen.fill(0);
    Dialogs::clearShown();
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    // Port number 1 is mapped to the simulator's path in the ini file. This has to happen before
    // VerbindungOeffnen, which opens receiver port 1.
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    link = std::make_unique<LinkProbe>();
    link->setReceiverPort(1);
    QVERIFY(link->VerbindungOeffnen());
    clock = std::make_unique<ManualClock>();
    // Each reading moves the time on by 1 ms. Without it the loops that wait for a time to pass
    // would not end.
    clock->setAutoStep(1);
    gesendet.clear();
    texte.clear();
    fertig = false;
    fehlschlagBei = -1;
    run = std::make_unique<Funkprogrammierung>();
    Funkprogrammierung::Anschluss a;
    a.senden = [this](const TBefehl& b, int warten) {
        // A failing frame is not noted, so the list keeps its length and a repeated attempt would
        // fail as well. At -1 no index matches and each frame goes through.
        if (int(gesendet.size()) == fehlschlagBei)
            return false;
        gesendet.append({b.toString(), clock->now()});
        return link->Befehl_senden(TBefehl(b), warten);
    };
    a.text = [this](const QString& t) { texte.append(t); };
    a.fertig = [this] { fertig = true; };
    run->setAnschluss(a);
}

void TestFunkprogrammierungLink::cleanup() {
    run.reset();
    clock.reset();
    link.reset();
    sim.reset();
}

// Ticks as the timer would, without the event loop: every tick reads the clock, so a gap passes.
void TestFunkprogrammierungLink::laufenLassen() {
    // The bound keeps a run that does not finish from hanging the test. QVERIFY in a helper leaves
    // just the helper, so the calling test is marked as failed but goes on.
    for (int i = 0; i < 200000 && run->laeuft(); ++i)
        run->timer_SendShowTimer();
    QVERIFY(!run->laeuft());
}

QByteArray TestFunkprogrammierungLink::gesendeteBytes() const {
    QByteArray b;
    for (const Gesendet& g : gesendet)
        for (const QString& n : g.befehl.split(' '))
            b.append(char(n.toInt()));
    return b;
}

// Entry i is the time between frame i and frame i + 1, so n frames give n - 1 gaps.
QList<int> TestFunkprogrammierungLink::abstaende() const {
    QList<int> a;
    for (qsizetype i = 1; i < gesendet.size(); ++i)
        a.append(int(gesendet[i].bei - gesendet[i - 1].bei));
    return a;
}

void TestFunkprogrammierungLink::selectedBoxesOrderAndGaps() {
    const ShowTable t = tabelle({{"5/12", "001:00,00"}, {"12/1", "001:00,00"}, {"123/3", "001:00,00"}});
    run->starten(t, {"5", "12", "123"}, false, false, {false, 0, "TEST", true});
    const qint64 beginn = clock->now();
    laufenLassen();
    QVERIFY(fertig);

    // Per box: four starts, two line frames and two pause-line frames, four ends.
    QCOMPARE(gesendet.size(), 3 * 12);
    // Boxes 5, 12 and 123 as they appear in a frame, with 100 added.
    const QStringList boxen{"105", "112", "223"};
    for (int b = 0; b < 3; ++b) {
        QCOMPARE(gesendet[b * 12].befehl.section(' ', 0, 3), "85 51 5 " + boxen[b]);
        QCOMPARE(gesendet[b * 12 + 8].befehl.section(' ', 0, 3), "85 53 13 " + boxen[b]);
    }
    // Each gap is waited out and not much more.
    const QList<int> gaps = abstaende();
    // The eleven gaps inside one box's twelve frames. The gap from a box's last end frame to the
    // next box's first start, at i = 11 and 23, is 26 as well and is taken from the last entry.
    // The 2 ms of slack cover the steps the clock makes while it is read.
    const QList<int> soll{30, 30, 30, 500, 30, 30, 30, 30, 26, 26, 26};
    for (qsizetype i = 0; i < gaps.size(); ++i) {
        const int s = soll[i % 12 == 11 ? 10 : i % 12];
        QVERIFY2(gaps[i] >= s && gaps[i] <= s + 2, qPrintable(QString("gap %1: %2").arg(i).arg(gaps[i])));
    }
    // No deletion, no occupancy test; the run ends 25 s after the last end frame.
    QVERIFY(gesendet.last().befehl.startsWith("85 53 "));
    const qint64 nachLetztem = clock->now() - gesendet.last().bei;
    QVERIFY(nachLetztem >= 25000 && nachLetztem <= 25005);
    QCOMPARE(boxPruefsummen[5], 342 + 412);
    // Channel 1 plus the time bytes 234 and 96, then the pause line with 82 + 330 = 412.
    QCOMPARE(boxPruefsummen[12], 1 + 330 + 412);

    QCOMPARE(texte.filter(" - Box: ").size(), 3);
    QCOMPARE(texte.last(), SprachtextHolen("uebertragung_show_fertig"));
    QCOMPARE(texte[texte.size() - 2], Funkprogrammierung::Dauer(run->transmissionTime));
    // The allowance of 5 ms is for clock readings outside the run's own measurement.
    QVERIFY(run->transmissionTime >= clock->now() - beginn - 5);
    // The run leaves the programming open; schliessen() ends it.
    QVERIFY(run->programmierungOffen);
    // Every byte reached the transmitter, in this order.
    QTRY_COMPARE(sim->received(), gesendeteBytes());
}

void TestFunkprogrammierungLink::allBoxesWithDeletion() {
    const ShowTable t = tabelle({{"5/12", "001:00,00"}});
    run->starten(t, {"5"}, true, true, {false, 0, "TEST", false});
    laufenLassen();
    QStringList befehle;
    for (const Gesendet& g : gesendet)
        befehle.append(g.befehl);
    QCOMPARE(befehle.mid(0, 4), QStringList(4, "85 54 1 100 155"));
    QCOMPARE(befehle.mid(befehle.size() - 4), QStringList(4, "85 70 1 15 86"));
    const QList<int> gaps = abstaende();
    // Gap 3 follows the fourth deletion frame. The fourth gap from the end lies between the last
    // end frame and the first occupancy frame, where the receivers save.
    QVERIFY(gaps[3] >= 15000 && gaps[3] <= 15002);
    QVERIFY(gaps[gaps.size() - 4] >= 25000 && gaps[gaps.size() - 4] <= 25002);
    QCOMPARE(texte.filter(SprachtextHolen("wait_for_show_deletion")).size(), 1);
    QCOMPARE(texte.filter(SprachtextHolen("wait_for_box_saving")).size(), 1);
    QCOMPARE(texte.filter(SprachtextHolen("Measuring")).size(), 1);
    QTRY_COMPARE(sim->received(), gesendeteBytes());
}

void TestFunkprogrammierungLink::tickSpinsThroughTheLast50ms() {
    const ShowTable t = tabelle({{"5/12", "001:00,00"}});
    run->starten(t, {"5"}, false, false, {false, 0, "TEST", false});
    // Stops right after the fourth start frame, the one with the long wait.
    while (gesendet.size() < 4)
        run->timer_SendShowTimer();
    // The fourth start frame is followed by 500 ms.
    clock->setAutoStep(0);
    // Sets the time since the last send to exactly 450 ms. The automatic step is off so that the
    // readings in this line and in the tick do not push it past that mark.
    clock->advance(450 - (clock->now() - run->timeLastSend));
    run->timer_SendShowTimer();
    QCOMPARE(gesendet.size(), 4);
    // At 451 ms fewer than 50 are left, so a single tick stays in its loop until the 500 are over
    // and then sends. The automatic step has to be on again by then, or the time would stand still
    // inside the loop.
    clock->advance(1);
    clock->setAutoStep(1);
    run->timer_SendShowTimer();
    QCOMPARE(gesendet.size(), 5);
    QVERIFY(gesendet[4].bei - gesendet[3].bei >= 500);
    QVERIFY(gesendet[4].bei - gesendet[3].bei <= 502);
}

void TestFunkprogrammierungLink::abortAtTheNextBox() {
    const ShowTable t = tabelle({{"5/12", "001:00,00"}, {"7/1", "001:00,00"}});
    run->starten(t, {"5", "7"}, false, false, {false, 0, "TEST", false});
    // Five frames means that box 5 has received its first line frame, so the abort comes in the
    // middle of a box.
    while (gesendet.size() < 5)
        run->timer_SendShowTimer();
    run->abbrechen();
    laufenLassen();
    // Box 5 is finished; box 7 gets its four start frames and nothing else.
    QCOMPARE(gesendet.size(), 4 + 2 + 4 + 4);
    QCOMPARE(gesendet.last().befehl, "85 51 5 107 0 0 0 0 163");
    const qint64 nachLetztem = clock->now() - gesendet.last().bei;
    // The run still waits out the 500 ms after the last start frame before it reports its end.
    QVERIFY(nachLetztem >= 500 && nachLetztem <= 505);
    QVERIFY(texte.last().endsWith(SprachtextHolen("uebertragung_show_fertig")));
    QCOMPARE(texte.filter(" - Box: 7").size(), 1);
}

void TestFunkprogrammierungLink::failedSend() {
    const ShowTable t = tabelle({{"5/12", "001:00,00"}});
    // Frames 0 to 5 go out and the seventh fails. The run then stops with one dialog and still
    // calls fertig, but leaves out the text for a finished show.
    fehlschlagBei = 6;
    run->starten(t, {"5"}, false, false, {false, 0, "TEST", false});
    laufenLassen();
    QVERIFY(fertig);
    QCOMPARE(gesendet.size(), 6);
    QCOMPARE(Dialogs::shownTexts(),
             QStringList{"Show trasmission stoped! Illegal State for show transmission!"});
    QVERIFY(!texte.contains(SprachtextHolen("uebertragung_show_fertig")));
}

void TestFunkprogrammierungLink::closingAfterARun() {
    const ShowTable t = tabelle({{"5/12", "001:00,00"}});
    run->starten(t, {"5"}, false, false, {false, 0, "TEST", false});
    laufenLassen();
    gesendet.clear();
    run->schliessen();
    // The first call sends one closing frame and clears programmierungOffen; the second finds
    // nothing open and sends nothing.
    run->schliessen();
    QCOMPARE(gesendet.size(), 1);
    QCOMPARE(gesendet.first().befehl, "85 70 1 15 86");
    QVERIFY(!run->programmierungOffen);
}

void TestFunkprogrammierungLink::singlePassGivesTheTimedRunsLines() {
    // A row for box 5, one for another box and a pause row, with a lead of half a second, so that
    // row selection and time shift have to agree in both ways of sending.
    const ShowTable t = tabelle({{"5/12", "001:00,00"}, {"6/3", "001:10,00"}, {"1/82", "002:00,00"}});
    const ProgrammierEinstellungen e{false, 0.5, "TEST", true};
    run->starten(t, {"5"}, false, false, e);
    laufenLassen();
    QStringList zeitlauf;
    for (const Gesendet& g : gesendet)
        if (g.befehl.startsWith("85 52 ") || g.befehl.startsWith("85 55 "))
            zeitlauf.append(g.befehl);
    const qint32 summe = boxPruefsummen[5];
    const QString ende = gesendet.last().befehl;

    // Closed before the list is emptied, so that this closing frame is not counted for the single
    // pass.
    run->schliessen();
    gesendet.clear();
    texte.clear();
    // Cleared so that an equal sum later cannot be a leftover from the timed run.
    boxPruefsummen[5] = 0;
    run->ShowUebertragen(t, {"5"}, e);
    QStringList einzeln;
    for (const Gesendet& g : gesendet)
        if (g.befehl.startsWith("85 52 ") || g.befehl.startsWith("85 55 "))
            einzeln.append(g.befehl);
    QCOMPARE(einzeln, zeitlauf);
    QCOMPARE(boxPruefsummen[5], summe);
    QCOMPARE(std::count_if(gesendet.cbegin(), gesendet.cend(),
                           [](const Gesendet& g) { return g.befehl.startsWith("85 51 "); }),
             4);
    // The single pass closes the programming by itself, so the end frame is the last but one. It
    // equals that of the timed run, which covers name, sum and line count at once.
    QCOMPARE(gesendet[gesendet.size() - 2].befehl, ende);
    QCOMPARE(gesendet.last().befehl, "85 70 1 15 86");
    // The status text is emptied at the end, unlike in the timed run, where the finished text
    // remains.
    QCOMPARE(texte.last(), QString());
}

QTEST_GUILESS_MAIN(TestFunkprogrammierungLink)
#include "tst_funkprogrammierung_link.moc"
