/*
 * Drives a RunEngineProbe through whole shows without real time or radio. A cue list is loaded
 * into the show table and copied into the engine, the manual clock is moved to a chosen show time,
 * and the timer slots are called by hand. What the engine would send collects in the probe with
 * its show time, and the tests compare those frames, the display state, the music calls and the
 * log. Moving the clock alone changes nothing: the count tick updates the show time and the send
 * tick handles due rows. Wherever the engine itself waits, the clock must be set to step on by
 * itself.
 */
#include "app/language.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"
#include "support/manualclock.h"
#include "support/recordingaudioplayer.h"
#include "support/runengineprobe.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {
// Control commands go out as a pair, written here as frame bytes and, after the slash, the wait:
// 30 behind the first and 0 behind the second.
const QStringList kPause{"85 22 1 0 23 /30", "85 22 1 0 23 /0"};
const QStringList kStopp{"85 17 1 0 18 /30", "85 17 1 0 18 /0"};
// Show end uses the same code 17 as stop and differs in its data byte, 250 instead of 0. The
// checksum wraps: 17 + 1 + 250 = 268, sent as 12.
const QStringList kShowEnde{"85 17 1 250 12 /30", "85 17 1 250 12 /0"};

// Show times -300, -270, ... up to `bis`: the sender's grid from a start.
QList<int> raster(int bis) {
    // The last value is the largest grid point not above bis: raster(4000) ends at 3990, because
    // the steps of 30 count from -300.
    QList<int> t;
    for (int z = -300; z <= bis; z += RunEngine::kSendetakt)
        t.append(z);
    return t;
}
} // namespace

// The fixture holds one engine with its clock, show table, player and program folder. QtTest calls
// init and cleanup around each test function and each data row, so a test may leave the engine
// running, following or stopped without affecting the next.
class TestRunEngine : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startRunsUpFromMinus300();
    void pauseThenResumeContinues();
    void runControlFrames_data();
    void runControlFrames();
    void frames_data();
    void frames();
    void sender_data();
    void sender();
    void timecodeStepRebasesTheClock();
    void pauseRowInShowTime();
    void showEndWithLongerMusic();
    void failedSendIsShownAndNeverRepeated();
    void startQuestionAndStopUnderTimecode();
    void tableCopy();
    void nextIgnition_data();
    void nextIgnition();
    void externalTimeSearch_data();
    void externalTimeSearch();
    void heardSyncWhileStopped();
    void heardSyncInTheHoursFormIsLogged();
    void followsWhom_data();
    void followsWhom();
    void heardPauseAndStopTakeEffectOnce();
    void followingWithoutSignal_data();
    void followingWithoutSignal();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<RunEngineProbe> e;
    ShowTable show;
    std::unique_ptr<RecordingAudioPlayer> musik;

    // Cues "box/channel ms [option]": D, P and B stand for the options 1, 2 and 3.
    void laden(const QStringList& cues);
    // Sets the flag on the link directly, without the frames or checks of a real arming.
    void scharf(bool an) { e->link->isArmed = an; }
    // Sets the clock to the moment of show time t on the current base.
    void bisShowzeit(int t) { clock->advance(e->tickBeiShowzeit(t) - clock->now()); }
    // Plays a foreign sender's time in the minutes form, code 16. On a console ready to follow,
    // this puts it into mode 4.
    void folgen(int t) { e->FremdeShowzeitFolgen(16, FremdeShowzeit{t, true}); }
    // Hands the player to the engine already opened, so a test sees the volume, play, pause and
    // stop calls and no loading.
    void mitMusik(qint64 laenge) {
        musik->opened = true;
        musik->length = laenge;
        e->setMusik(musik.get());
    }
};

void TestRunEngine::init() {
    // The program folder comes first, before the language file is loaded.
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    // The minutes or hours form is a setting outside the engine. It is set here each time because
    // heardSyncInTheHoursFormIsLogged switches it off and does not restore it.
    setMinutenformAktiv(true);
    clock = std::make_unique<ManualClock>();
    e = std::make_unique<RunEngineProbe>();
    // The engine gets the address of the fixture's table. Later tests therefore assign new
    // contents to show instead of replacing the object.
    e->setShowTabelle(&show);
    musik = std::make_unique<RecordingAudioPlayer>();
    scharf(true);
}

void TestRunEngine::cleanup() {
    // The engine goes first, while the clock and the folder it was created with still exist.
    e.reset();
    clock.reset();
    dir.reset();
}

void TestRunEngine::laden(const QStringList& cues) {
    show = ShowTable{};
    // Two rows more than cues: the header at row 0 and a blank row at the end.
    show.setRowCount(int(cues.size()) + 2);
    for (int i = 0; i < cues.size(); ++i) {
        const QStringList teile = cues.at(i).split(' ');
        show.setCell(1, i + 1, teile.at(0));
        show.setCell(2, i + 1, MsInZeit(teile.at(1).toInt()));
        // Column 3 holds the distance between ignitions. One second is wide enough that a start
        // asks no question about close rows.
        show.setCell(3, i + 1, MsInAbstand(1000));
        // The option letter's position in "-DPB" is its number, so D becomes 1, P 2 and B 3.
        // Without a letter the cell stays empty.
        if (teile.size() > 2)
            show.setCell(5, i + 1, QString::number(QString("-DPB").indexOf(teile.at(2))));
    }
    // Copies the table into the engine's own grid and then looks up the last ignition; without
    // both steps the engine would still work on the previous show.
    e->fnTabelleKopieren();
    e->fnGetLetzteZuendung(e->letzteZuendung);
}

// A start begins at show time -300, not 0, which leaves room for the first frame and the music
// before the first moment of the show.
void TestRunEngine::startRunsUpFromMinus300() {
    laden({"1/1 20000"});
    mitMusik(600000);
    e->showzeitSenden = true;
    e->iShowStartKlick();
    QVERIFY(e->show_laeuft && e->senden && e->senderAktiv() && e->show_timer_count.isActive());
    QCOMPARE(e->show_timer_count.timerType(), Qt::PreciseTimer);
    QVERIFY(!e->anzeige.startEnabled && e->anzeige.pauseEnabled && !e->anzeige.pauseWeiterVisible &&
            e->anzeige.stopEnabled);
    QVERIFY(!e->anzeige.bShowAktualisieren && !e->anzeige.bTrackLaden);

    // The first tick sends at once, the jump flag clear, with show time -300.
    e->show_timer_sendenTimer();
    // The time field is 116 * 256 + 79 = 29775, which is the show time -300 plus 30075. The byte
    // 240 is the flag field with the jump flag clear; later frames carry 244.
    QCOMPARE(e->frames(), QStringList{"85 16 4 240 0 116 79 199 /0"});

    clock->advance(10);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, -290);
    // Music starts 50 ms ahead of the show time: at -60 nothing plays, and at -50 it starts from
    // position 0.
    bisShowzeit(-60);
    e->show_timer_countTimer();
    QVERIFY(musik->calls.filter("playFrom").isEmpty());
    clock->advance(10);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, -50);
    QCOMPARE(musik->calls.filter("playFrom"), QStringList{"playFrom 0"});
    // The volume has to be set directly before playback starts, so the call just in front of
    // playFrom is checked.
    QCOMPARE(musik->calls.at(musik->calls.indexOf("playFrom 0") - 1), QString("volume 1"));
    // Started, it plays on through show time 0.
    for (int i = 0; i < 10; ++i) {
        clock->advance(10);
        e->show_timer_countTimer();
    }
    // Ten ticks carry the show time from -50 to 50. The last call is unchanged, so passing 0 did
    // not start the music a second time.
    QCOMPARE(musik->calls.last(), QString("playFrom 0"));
}

// Pause reads the clock at the moment of the click. The last tick stood at 5000, yet 7 ms later
// the show is held at 5007, so no time is lost between ticks.
void TestRunEngine::pauseThenResumeContinues() {
    laden({"1/1 60000"});
    mitMusik(600000);
    e->iShowStartKlick();
    bisShowzeit(5000);
    e->show_timer_countTimer();
    clock->advance(7); // between two ticks of the time base
    e->iShowPauseKlick();
    QCOMPARE(e->zeit, 5007);
    QVERIFY(!e->show_laeuft && !e->senderAktiv());
    QCOMPARE(musik->calls.last(), QString("pause"));
    QVERIFY(!e->anzeige.startEnabled && !e->anzeige.pauseEnabled && e->anzeige.pauseWeiterVisible &&
            e->anzeige.stopEnabled);

    // The ten seconds of the pause must not enter the show time: the first tick after resuming
    // still gives 5007.
    clock->advance(10000);
    e->iShowPauseWeiterKlick();
    // Resuming only marks the music as due to start; the next tick plays it from 5057, the show
    // time plus the same 50 ms lead as at a start.
    QVERIFY(e->show_laeuft && e->mussStarten);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, 5007);
    QCOMPARE(musik->calls.filter("playFrom").last(), QString("playFrom 5057"));
    clock->advance(100);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, 5107);
}

// Crosses seven situations with pause, stop and show end, 21 rows in all. An empty list means the
// action still takes effect here but puts nothing on the air, as while following another sender.
// Pause and stop go out even when not armed, while the show end does not.
void TestRunEngine::runControlFrames_data() {
    QTest::addColumn<QString>("lage");
    QTest::addColumn<QString>("aktion");
    QTest::addColumn<QStringList>("erwartet");
    const QStringList keine;
    const struct {
        const char* lage;
        QStringList pause, stopp, ende;
    } faelle[] = {
        {"armed", kPause, kStopp, kShowEnde},
        {"not armed", kPause, kStopp, keine},
        {"external type", keine, keine, keine},
        {"following", keine, keine, keine},
        {"following, signal lost", kPause, keine, keine},
        {"after show end", kPause, keine, keine},
        {"after the switch", kPause, kStopp, kShowEnde},
    };
    for (const auto& f : faelle) {
        QTest::addRow("pause, %s", f.lage) << f.lage << "pause" << f.pause;
        QTest::addRow("stop, %s", f.lage) << f.lage << "stop" << f.stopp;
        QTest::addRow("show end, %s", f.lage) << f.lage << "end" << f.ende;
    }
}

void TestRunEngine::runControlFrames() {
    QFETCH(QString, lage);
    QFETCH(QString, aktion);
    QFETCH(QStringList, erwartet);
    laden({"1/1 1000", "1/2 2000"});
    scharf(lage != "not armed");
    // Set before any time is heard, because this setting has to be in force when the console
    // begins to follow.
    if (lage == "external type")
        e->einstellungen().senden_extern = true;

    if (lage.startsWith("following") || lage == "external type" || lage == "after the switch") {
        folgen(500);
        QCOMPARE(e->zeit_anpassen, 4);
        // A running timeout timer is how the engine knows that the foreign signal has gone. That
        // alone lets a pause out again, though not a stop.
        if (lage == "following, signal lost")
            e->show_timer_timeout.start();
        if (lage == "after the switch") {
            // Once the switch has waited, the console is back in mode 1 and sends as its own
            // source; automatic stepping is then turned off so that later times are exact.
            clock->setAutoStep(1); // the switch waits 300 ms
            e->fnSendeartWechseln();
            clock->setAutoStep(0);
            QCOMPARE(e->zeit_anpassen, 1);
        }
    } else {
        // The longer duration keeps the run alive past the last cue at 2000, so that at 2100 the
        // show is over for the sender but not for the console.
        if (lage == "after show end")
            e->dauer = 600000; // music longer than the show
        e->iShowStartKlick();
        bisShowzeit(lage == "after show end" ? 2100 : 500);
        e->show_timer_countTimer();
        QCOMPARE(e->senderAktiv(), lage != "after show end");
    }
    // Drops what the preparation sent, such as the show end pair at 2100, and leaves the frames of
    // the action under test.
    e->gesendet.clear();

    if (aktion == "pause") {
        e->iShowPauseKlick();
        QVERIFY(!e->show_laeuft);
    } else if (aktion == "stop") {
        e->iShowStopKlick();
        QVERIFY(!e->show_laeuft);
        QCOMPARE(e->zeit, 0);
        QCOMPARE(e->anzeige.lbl_time_selbst, QString("00:00:00,00"));
        QCOMPARE(e->anzeige.lbl_next_ignition, QString("-"));
    } else {
        // From 500 this reaches 3000, well past the last cue at 2000, so one count tick must
        // notice the end.
        clock->advance(2500);
        e->show_timer_countTimer();
        QVERIFY(e->wurde250gesendet || !e->show_laeuft);
    }
    // Compares the complete list, so an extra or repeated frame fails just as a missing one does.
    QCOMPARE(e->frames(), erwartet);
}

// a, b and c change meaning with art: form, jump flag and show time for a sync frame; 14 or 15,
// box and channel for a fire frame.
void TestRunEngine::frames_data() {
    QTest::addColumn<QString>("art");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<QByteArray>("hex");
    // sync: minutes form (1) or hours form (0), jump flag, show time.
    QTest::newRow("code 16, first frame") << "sync" << 1 << 0 << 10000 << QByteArray("551004f0009c8b2b");
    // 10000 ms plus 30075 is 40075, which is 9c8b in hex. The jump flag 4 turns the flag byte f0
    // into f4 and raises the checksum by the same 4.
    QTest::newRow("code 16") << "sync" << 1 << 4 << 10000 << QByteArray("551004f4009c8b2f");
    // The hours form counts hundredths with an offset of 3008: 1000 + 3008 = 4008, which is 0fa8.
    QTest::newRow("code 76") << "sync" << 0 << 4 << 10000 << QByteArray("554c04f4000fa8fb");
    // -305 ms becomes -30 hundredths, not -31, and 3008 - 30 = 2978 is 0ba2. Rounding down would
    // give 0ba1 and another checksum.
    QTest::newRow("code 76, hundredths toward zero")
        << "sync" << 0 << 4 << -305 << QByteArray("554c04f4000ba2f1");
    // fire: k, box, channel.
    QTest::newRow("box 1/1 first") << "fire" << 14 << 1 << 1 << QByteArray("550a030e6567e7");
    QTest::newRow("box 1/1 second") << "fire" << 15 << 1 << 1 << QByteArray("550a030f6567e8");
    QTest::newRow("box 3/5") << "fire" << 14 << 3 << 5 << QByteArray("550a030e676bed");
    // The box is sent plus 100 in one byte: 160 + 100 = 260 leaves 4. Receivers see the same byte
    // as in the sender rows for box 160.
    QTest::newRow("box 160 wraps to 4") << "fire" << 14 << 160 << 1 << QByteArray("550a030e046786");
}

void TestRunEngine::frames() {
    QFETCH(QString, art);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(QByteArray, hex);
    const TBefehl befehl =
        art == "sync" ? RunEngine::Synchronisationsbefehl(a == 1, 30, b, c) : RunEngine::Zuendbefehl(a, b, c);
    QCOMPARE(befehl.toBytes().toHex(), hex);
    QVERIFY(befehl.checkPruefsumme());
}

// Each row gives the cues, the show times at which the send timer ticks, and the frames expected
// with their times. In box mode each due row sends a fire pair; in show time mode the sender
// announces the time and the receivers' rows are covered by it.
void TestRunEngine::sender_data() {
    QTest::addColumn<bool>("showzeit");
    QTest::addColumn<QStringList>("cues");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("timecode");
    QTest::addColumn<QList<int>>("ticks");
    QTest::addColumn<QStringList>("erwartet"); // "show time: frame"

    // The row is due 135 ms ahead: 60000 - 135 = 59865, so the tick at 59850 is too early and the
    // one at 59880 sends. The same lead makes 900 early enough for a cue at 1000, and 1890 for one
    // at 2000.
    QTest::newRow("box row at 60000 fires at the first tick past 59865")
        << false << QStringList{"1/1 60000"} << true << false << QList<int>{59850, 59880}
        << QStringList{"59880: 85 10 3 14 101 103 231", "59880: 85 10 3 15 101 103 232"};
    QTest::newRow("box 160 travels as 4")
        << false << QStringList{"160/1 1000"} << true << false << QList<int>{900}
        << QStringList{"900: 85 10 3 14 4 103 134", "900: 85 10 3 15 4 103 135"};
    QTest::newRow("D row passed over, the next fires")
        << false << QStringList{"1/1 1000 D", "1/2 2000"} << true << false << QList<int>{900, 1890}
        << QStringList{"1890: 85 10 3 14 101 104 232", "1890: 85 10 3 15 101 104 233"};
    // The P row's own pair goes out first and the pause pair follows. The second tick at 1890 is
    // not reached, because the run has stopped by then.
    QTest::newRow("box row with P fires, then pauses")
        << false << QStringList{"1/1 1000 P", "1/2 2000"} << true << false << QList<int>{900, 1890}
        << QStringList{"900: 85 10 3 14 101 103 231", "900: 85 10 3 15 101 103 232",
                       "*: " + kPause[0].chopped(4), "*: " + kPause[1].chopped(3)};
    // Rows still count as handled when the console is not armed, so arming later does not fire a
    // backlog of old cues.
    QTest::newRow("not armed: nothing sent") << false << QStringList{"1/1 1000", "1/2 1100"} << false << false
                                             << QList<int>{900, 990, 1200} << QStringList{};
    // Under timecode a row may be picked up late, but within a limit: 100 ms late still fires, 200
    // ms late is passed over. The second cue at 5000 keeps the show from being over.
    QTest::newRow("timecode: 200 ms late, skipped")
        << false << QStringList{"1/1 1000", "1/2 5000"} << true << true << QList<int>{1200} << QStringList{};
    QTest::newRow("timecode: 100 ms late, fired")
        << false << QStringList{"1/1 1000", "1/2 5000"} << true << true << QList<int>{1100}
        << QStringList{"1100: 85 10 3 14 101 103 231", "1100: 85 10 3 15 101 103 232"};
    // The three cues from 8000 to 8200 share the frame at 7710, the first grid tick within 300 ms
    // of the first of them. 8800 gets its own at 8520. The frame at 4710 bridges the quiet
    // stretch, 5010 ms after the start. The cue at 30000 keeps the show running.
    QTest::newRow("show time: start, keep-alive, one frame a cluster, a row 600 ms on alone")
        << true << QStringList{"1/1 8000", "1/2 8100", "1/3 8200", "1/4 8800", "1/5 30000"} << true << false
        << raster(11000)
        << QStringList{"-300: 85 16 4 240 0 116 79 199", "4710: 85 16 4 244 0 135 225 112",
                       "7710: 85 16 4 244 0 147 153 52", "8520: 85 16 4 244 0 150 195 97"};
    // The D row is passed over by the first tick, which sends no frame; none when it is due.
    QTest::newRow("show time: a D row is passed over without a frame")
        << true << QStringList{"1/1 3000 D", "1/2 20000"} << true << false << raster(4000)
        << QStringList{"-270: 85 16 4 240 0 116 109 229"};
    // The unarmed rule holds in this mode too: the row at 1000 passes and no start frame,
    // keep-alive or cue frame goes out.
    QTest::newRow("show time, not armed: nothing sent")
        << true << QStringList{"1/1 1000", "1/2 30000"} << false << false << raster(2000) << QStringList{};
}

void TestRunEngine::sender() {
    QFETCH(bool, showzeit);
    QFETCH(QStringList, cues);
    QFETCH(bool, armed);
    QFETCH(bool, timecode);
    QFETCH(QList<int>, ticks);
    QFETCH(QStringList, erwartet);
    laden(cues);
    e->showzeitSenden = showzeit;
    // With timecode sync on, lShowzeit supplies the time of the timecode, here one second.
    if (timecode) {
        e->sendeoptionen.timecodeSyncEin = true;
        e->sendeoptionen.lShowzeit = "00:00:01,00";
    }
    scharf(armed);
    // Show time mode sends single frames and compares exact grid times, so there the clock has to
    // stand still between ticks.
    clock->setAutoStep(showzeit ? 0 : 1); // the fire pair waits 30 ms
    e->iShowStartKlick();
    // Remembers the sender's row after the start, to prove further down that it moved on without
    // sending.
    const int rows = e->senden_row;
    for (const int t : ticks) {
        // A P row pauses the show; ticking on would move the clock of a stopped run.
        if (!e->show_laeuft)
            break;
        bisShowzeit(t);
        e->show_timer_sendenTimer();
    }
    // "*: frame" stands for a frame sent at any show time.
    QStringList gesendet;
    for (qsizetype i = 0; i < e->gesendet.size(); ++i) {
        const auto& g = e->gesendet.at(i);
        // The pause pair follows the waits of the fire pair, so its exact show time is not part of
        // the rule. For those entries the time is replaced by a star, while the frame is still
        // compared.
        const bool egal = i < erwartet.size() && erwartet.at(i).startsWith("*: ");
        gesendet.append(QStringLiteral("%1: %2").arg(egal ? QString("*") : QString::number(g.zeit), g.frame));
    }
    QCOMPARE(gesendet, erwartet);
    // The operator's send time is never overwritten.
    QCOMPARE(e->einstellungen().sendeZeit, 130);
    if (!armed)
        QVERIFY(e->senden_row > rows); // due rows were passed over
    // A D row in box mode is not dropped silently: the log names its box and channel.
    if (!showzeit && cues.first().endsWith(" D"))
        QVERIFY(e->diag.lines().contains("1/1 : Nicht gesendet"));
}

// A timecode jump replaces the base of the show clock. After 1000 ms of show, a shift to 20000 and
// another 100 ms must give 20100, not 21100, and no shift may be left over to be applied again.
void TestRunEngine::timecodeStepRebasesTheClock() {
    laden({"1/1 30000", "1/2 60000"});
    e->sendeoptionen.timecodeSyncEin = true;
    e->sendeoptionen.lShowzeit = "00:00:20,00";
    e->iShowStartKlick();
    bisShowzeit(1000);
    e->show_timer_countTimer();
    // Both values together stand for a received timecode: the new time and the mark that reception
    // is running. The send tick, not the count tick, takes them over.
    e->timecodeVerschoben = 20000;
    e->wird_TCM_empfangen = true;
    e->show_timer_sendenTimer();
    QVERIFY(e->gesendet.isEmpty());
    // The timecode's time, not the timecode on top of the show time.
    clock->advance(100);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, 20100);
    QCOMPARE(e->verschiebungZeit, 0);
}

// A pause row in show time mode is not announced ahead like other cues. The start frame and the
// one at 1710 for the first cue go out, then nothing until the show time has passed 5000 and the
// pause pair is sent.
void TestRunEngine::pauseRowInShowTime() {
    laden({"1/1 2000", "1/2 5000 P", "1/3 8000"});
    e->showzeitSenden = true;
    e->iShowStartKlick();
    for (const int t : raster(6000)) {
        if (!e->show_laeuft)
            break;
        bisShowzeit(t);
        e->show_timer_sendenTimer();
    }
    QVERIFY(!e->show_laeuft);
    // The first two frames are the start and the cue at 2000; everything after them must be
    // exactly the pause pair.
    QCOMPARE(e->frames().mid(2), kPause);
    QCOMPARE(e->gesendet.at(1).zeit, 1710);
    QCOMPARE(e->zeit, 5010); // the clock stands just after the pause row
    e->gesendet.clear();
    clock->advance(3000);
    e->iShowPauseWeiterKlick();
    e->show_timer_sendenTimer();
    // Resuming sends a fresh start frame with the jump flag clear. Its time field 137 * 256 + 13 =
    // 35085 minus 30075 is 5010, so receivers continue where the pause left off, not 3 seconds
    // later.
    QCOMPARE(e->frames(), QStringList{"85 16 4 240 0 137 13 154 /0"});
}

// When the music outlasts the last cue, the end comes in two steps. After the cue at 1000 the
// sender shuts down and announces the show end; the clock and the music run on to 120000 and then
// stop without another frame.
void TestRunEngine::showEndWithLongerMusic() {
    laden({"1/1 1000"});
    mitMusik(120000);
    e->dauer = 120000;
    e->iShowStartKlick();
    bisShowzeit(1100);
    e->show_timer_countTimer();
    QCOMPARE(e->frames(), kShowEnde);
    // keinTimeout belongs to this state as well: the run goes on with the sender switched off.
    QVERIFY(e->show_laeuft && !e->senderAktiv() && !e->senden && e->keinTimeout);
    QVERIFY(!e->anzeige.startEnabled && !e->anzeige.pauseEnabled && e->anzeige.pauseWeiterVisible);
    QCOMPARE(e->anzeige.lbl_next_ignition, QString("00:00.0"));

    // Time and music go on; mode 9 is not entered again, nothing more goes out.
    const int anzeigen = e->anzeigen;
    for (int t = 1110; t < 5000; t += 10) {
        clock->advance(10);
        e->show_timer_countTimer();
    }
    // anzeigen would rise if mode 9 were entered again, so an equal count over these 389 ticks
    // shows that the end is handled once.
    QCOMPARE(e->anzeigen, anzeigen);
    QCOMPARE(e->frames(), kShowEnde);
    QVERIFY(musik->playing);

    // At the music's end the run stops by itself, without a stop frame.
    bisShowzeit(120010);
    e->show_timer_countTimer();
    QVERIFY(!e->show_laeuft);
    QCOMPARE(e->frames(), kShowEnde);
    QCOMPARE(musik->calls.last(), QString("stop"));
}

// A failed send does not stop the show and is not tried again, since a cue sent late would fire at
// the wrong moment.
void TestRunEngine::failedSendIsShownAndNeverRepeated() {
    laden({"1/1 1000", "1/2 2000"});
    clock->setAutoStep(1);
    e->iShowStartKlick();
    e->sendenScheitert = true;
    bisShowzeit(900);
    e->show_timer_sendenTimer();
    // The probe records the attempts too, so two entries mean the second frame was still tried
    // after the first had failed. The display keeps the last failure, while the log is checked for
    // the first.
    QCOMPARE(e->gesendet.size(), 2);
    QCOMPARE(e->anzeige.sendefehler, SprachtextHolen("watcher_sendefehler") + "85 10 3 15 101 103 232");
    QVERIFY(e->diag.lines().contains("Senden fehlgeschlagen während der Show: 85 10 3 14 101 103 231"));
    QVERIFY(e->show_laeuft);

    // The port is back: the row whose moment has passed stays unsent, the next one fires.
    e->sendenScheitert = false;
    e->gesendet.clear();
    bisShowzeit(1500);
    // The count tick brings the engine's show time past the missed cue before the sender looks for
    // work again.
    e->show_timer_countTimer();
    QVERIFY(e->zeit >= 1500);
    e->show_timer_sendenTimer();
    QVERIFY(e->gesendet.isEmpty());
    bisShowzeit(1890);
    e->show_timer_sendenTimer();
    QCOMPARE(e->gesendet.size(), 2);
    QVERIFY(e->gesendet.first().frame.startsWith("85 10 3 14 101 104"));
    // The next successful send clears the error from the display.
    QVERIFY(e->anzeige.sendefehler.isEmpty());
}

// Rows closer together than 180 ms raise a question at a start under timecode. No leaves the show
// stopped; Yes starts it and is remembered, so later starts go through without asking.
void TestRunEngine::startQuestionAndStopUnderTimecode() {
    laden({"1/1 1000", "1/2 1100", "1/3 1200"});
    // Rows 1 and 2 get a distance of 100 ms and row 3 keeps 1000, which is why the question names
    // two rows.
    show.setCell(3, 1, MsInAbstand(100));
    show.setCell(3, 2, MsInAbstand(100));
    // Switches the dialogs to prepared answers, so no window waits for a user. The list of shown
    // texts is emptied because it is counted below.
    Dialogs::script();
    Dialogs::clearShown();
    // The running timer stands for timecode being received.
    e->timerTimecode.start();
    Dialogs::queueAnswer(Dialogs::Answer::No);
    e->iShowStartKlick();
    QVERIFY(!e->show_laeuft);
    const QString frage = SprachtextHolen("watcher_abstand_zuendung_1") + " (2) " +
                          SprachtextHolen("watcher_abstand_zuendung_2") + "180ms " +
                          SprachtextHolen("watcher_abstand_zuendung_3");
    QCOMPARE(Dialogs::shownTexts(), QStringList{frage});

    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    e->iShowStartKlick();
    QVERIFY(e->show_laeuft && e->warnung_gezeigt);
    e->sendeoptionen.timecodeSyncEin = true;
    e->sendeoptionen.lTarvoZeit = "00:01:00,00";
    e->iShowStopKlick();
    QVERIFY(e->isStoppKlicked);
    // A stop under timecode keeps the last time from lTarvoZeit on the display and marks that the
    // operator stopped; the next start clears that mark.
    QCOMPARE(e->anzeige.lTCM_Zeit, QString("STOPP (00:01:00,00)"));

    // Confirmed once, it is not asked again.
    e->timerTimecode.start();
    e->iShowStartKlick();
    QVERIFY(e->show_laeuft && !e->isStoppKlicked);
    // Two texts are the one answered with No and the one answered with Yes; a third would mean the
    // confirmation was forgotten.
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    e->timerTimecode.stop();
}

// The grid is a reduced copy of the show table: columns 1, 6 and 8 land in 1, 3 and 4, and the
// option number in column 5 becomes its letter.
void TestRunEngine::tableCopy() {
    show = ShowTable{};
    show.setRowCount(8);
    // Covers each known option, an empty one and the unknown 7. The last two both give a blank
    // cell, but 7 alone leaves a line in the log, for row 6.
    const QStringList optionen{"0", "1", "2", "3", "", "7"};
    for (int i = 1; i <= 6; ++i) {
        show.setCell(1, i, QString("2/%1").arg(i));
        show.setCell(2, i, MsInZeit(i * 1000));
        show.setCell(5, i, optionen.at(i - 1));
        show.setCell(6, i, "a");
        show.setCell(8, i, QString("cue %1").arg(i));
    }
    // The header belongs to the grid, so copying must leave row 0 as it is.
    e->grid_Show.setCell(0, 0, "Nr");
    e->akt_row = 1;
    e->fnTabelleKopieren();
    QCOMPARE(e->grid_Show.rowCount(), 8);
    QCOMPARE(e->grid_Show.cell(0, 0), QString("Nr"));
    QStringList spalte5;
    for (int i = 1; i <= 6; ++i)
        spalte5.append(e->grid_Show.cell(5, i));
    QCOMPARE(spalte5, (QStringList{"", "D", "P", "B", "", ""}));
    QCOMPARE(e->grid_Show.cell(1, 6), QString("2/6"));
    QCOMPARE(e->grid_Show.cell(3, 6), QString("a"));
    QCOMPARE(e->grid_Show.cell(4, 6), QString("cue 6"));
    QCOMPARE(e->diag.lines().filter("Zeile 6").size(), 1);
    // The next ignition is the time of the current row, which was set to 1 above.
    QCOMPARE(e->naechste_ignition, 1000);
    e->fnGetLetzteZuendung(e->letzteZuendung);
    QCOMPARE(e->letzteZuendung, MsInZeit(6000));

    // A shorter show leaves nothing of the longer one behind.
    laden({"1/1 500"});
    QCOMPARE(e->grid_Show.rowCount(), 3);
    QCOMPARE(e->grid_Show.cell(5, 1), QString());
    QCOMPARE(e->letzteZuendung, MsInZeit(500));

    // An empty show still has two rows. Next ignition 0 and an empty last ignition are the values
    // other code meets in that case.
    laden({});
    QCOMPARE(e->grid_Show.rowCount(), 2);
    QCOMPARE(e->naechste_ignition, 0);
    QCOMPARE(e->letzteZuendung, QString());
}

// The next ignition is the first cue not before the show time, so a cue exactly at 2000 is still
// the next one at 2000.
void TestRunEngine::nextIgnition_data() {
    QTest::addColumn<int>("showzeit");
    QTest::addColumn<int>("naechste");
    QTest::newRow("before the start") << -100 << 1000;
    QTest::newRow("before the first cue") << 500 << 1000;
    QTest::newRow("between") << 1500 << 2000;
    QTest::newRow("on a cue") << 2000 << 2000;
    QTest::newRow("between, later") << 2500 << 3000;
}

void TestRunEngine::nextIgnition() {
    QFETCH(int, showzeit);
    QFETCH(int, naechste);
    laden({"1/1 1000", "1/2 2000", "1/3 3000"});
    // A very long duration keeps the run from ending by itself while the clock is moved.
    e->dauer = 1e9;
    e->iShowStartKlick();
    bisShowzeit(showzeit);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, showzeit);
    QCOMPARE(e->naechste_ignition, naechste);
}

// Here naechste is the time left until the next cue, not its show time: at 2500 the cue at 3000 is
// 500 away, and at -500 the one at 1000 is 1500 away. row is the last row already passed, or 1
// before the first cue.
void TestRunEngine::externalTimeSearch_data() {
    QTest::addColumn<QStringList>("cues");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("naechste");
    QTest::addColumn<QString>("log");
    const QStringList vier{"1/1 1000", "1/2 2000", "1/3 3000", "1/4 4000"};
    QTest::newRow("negative time") << vier << -500 << 1 << 1500 << QString();
    QTest::newRow("between rows 2 and 3") << vier << 2500 << 2 << 500 << "Gesuchte Zeit: 000:02,50";
    QTest::newRow("between rows 1 and 2") << vier << 1500 << 1 << 500 << "Gesuchte Zeit: 000:01,50";
    QTest::newRow("between rows 3 and 4") << vier << 3500 << 3 << 500 << "Gesuchte Zeit: 000:03,50";
    // With two cues the search finds no place for 1500. It logs this and leaves the current row as
    // it was.
    QTest::newRow("two rows: not found, row stays")
        << QStringList{"1/1 1000", "1/2 2000"} << 1500 << 7 << 0
        << "Keine passende nächste Zündung zur aktuellen externen Zeit gefunden.";
}

void TestRunEngine::externalTimeSearch() {
    QFETCH(QStringList, cues);
    QFETCH(int, t);
    QFETCH(int, row);
    QFETCH(int, naechste);
    QFETCH(QString, log);
    laden(cues);
    // 7 matches no row of these tables, so a value left untouched can be told from one that was
    // found.
    e->akt_row = 7;
    e->naechste_ignition = 7;
    e->fnErmittleAktuelleWerteBeiExtern(t);
    QCOMPARE(e->akt_row, row);
    // Without a match there is no next ignition to compare; the 0 in that data row is a filler.
    if (row != 7)
        QCOMPARE(e->naechste_ignition, naechste);
    if (log.isEmpty())
        QVERIFY(e->diag.lines().isEmpty());
    else
        QVERIFY(e->diag.lines().contains(log));
}

// A stopped, unarmed console that hears a foreign time follows it in mode 4: the show runs and
// takes the time over, but sends nothing, and all run buttons are locked because the other sender
// is in control.
void TestRunEngine::heardSyncWhileStopped() {
    laden({"1/1 1000", "1/2 6000", "1/3 9000"});
    scharf(false);
    QVERIFY(e->KonsoleFolgtFremdsender());
    folgen(5050);
    QCOMPARE(e->zeit_anpassen, 4);
    QCOMPARE(e->zeit, 5050);
    QVERIFY(e->show_laeuft && !e->senden && e->stopNichtSenden && e->link->externerEmpfang);
    QVERIFY(!e->anzeige.startEnabled && !e->anzeige.pauseEnabled && !e->anzeige.pauseWeiterVisible &&
            !e->anzeige.stopEnabled);
    QVERIFY(e->anzeige.letztesSignalVisible);
    QCOMPARE(e->anzeige.lbl_time, SprachtextHolen("lbl_senden_art_extern"));
    const QStringList zeilen = e->diag.lines();
    QVERIFY(zeilen.indexOf("Neue aktuelle Zeile suchen!") < zeilen.indexOf("Neue aktuelle Zeile: 1"));
    // Needed beside the comparison above: a missing line has index -1 and would count as coming
    // first.
    QVERIFY(zeilen.indexOf("Neue aktuelle Zeile suchen!") >= 0);
    // Nothing arms this PC from the air; its receivers may be armed, so no ohm request.
    QVERIFY(!e->link->isArmed && e->link->statusTest);
    QVERIFY(e->link->empfaengerScharfMoeglich);
    // A command that may otherwise go out is refused here, because the link assumes armed
    // receivers while it follows.
    QVERIFY(!e->link->BedingungenFuerSendenOK(*TBefehl::build(8, 3, "1 2 3")));

    // While following, heard times go straight into the clock, which runs on measured steps.
    clock->advance(100);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, 5150);
    // The heard time wins even when it lies behind the own clock: 5150 is set back to 5100 without
    // smoothing.
    folgen(5100);
    QCOMPARE(e->zeit, 5100);
    QCOMPARE(e->timeout, 0);
}

// In the hours form each heard time logs the own time, the heard time and the difference. 5,50
// against 5,00 is a jump ahead of 0,50; 5,50 against 6,00 is a delay of 0,50.
void TestRunEngine::heardSyncInTheHoursFormIsLogged() {
    setMinutenformAktiv(false);
    laden({"1/1 1000", "1/2 9000"});
    folgen(5000);
    e->diag.leeren();
    // The own time in the report is taken from the displayed text, so the test sets the label
    // instead of moving the clock.
    e->anzeige.lbl_time_selbst = "00:00:05,00";
    e->FremdeShowzeitFolgen(76, FremdeShowzeit{5500, true});
    QCOMPARE(e->diag.lines(), (QStringList{"Show Zeit: 00:00:05,00", "Erhaltene Zeit: 00:00:05,50",
                                          "Show vorgesprungen um: 00:00:00,50", ""}));
    QCOMPARE(e->zeit, 5500);
    e->anzeige.lbl_time_selbst = "00:00:06,00";
    e->FremdeShowzeitFolgen(76, FremdeShowzeit{5500, true});
    QCOMPARE(e->diag.lines().at(6), QString("Show verzögert um: 00:00:00,50"));
}

// An own show in progress shuts out foreign senders, and so does one whose cues are over while the
// music still plays. A paused show gives way.
void TestRunEngine::followsWhom_data() {
    QTest::addColumn<QString>("lage");
    QTest::addColumn<bool>("folgt");
    QTest::newRow("stopped") << "stopped" << true;
    QTest::newRow("own show running") << "running" << false;
    QTest::newRow("own show at its end") << "end" << false;
    QTest::newRow("own show paused") << "paused" << true;
    QTest::newRow("following already") << "following" << true;
    QTest::newRow("set to the external type") << "external" << true;
}

void TestRunEngine::followsWhom() {
    QFETCH(QString, lage);
    QFETCH(bool, folgt);
    laden({"1/1 1000"});
    // Without the longer duration the run would stop after its last cue, and the "end" row would
    // test a stopped console.
    e->dauer = 600000;
    if (lage == "external") {
        e->einstellungen().senden_extern = true;
    } else if (lage == "following") {
        folgen(100);
    } else if (lage != "stopped") {
        e->iShowStartKlick();
        bisShowzeit(lage == "end" ? 1100 : 500);
        e->show_timer_countTimer();
        if (lage == "paused")
            e->iShowPauseKlick();
    }
    QCOMPARE(e->KonsoleFolgtFremdsender(), folgt);
}

// Modes 2, 4 and 9 are pause, stop and show end as heard from outside. The same command may arrive
// several times, so each is applied twice and must send its pair once.
void TestRunEngine::heardPauseAndStopTakeEffectOnce() {
    laden({"1/1 600000"});
    e->iShowStartKlick();
    bisShowzeit(1000);
    e->KonsoleModusAnpassen(2);
    e->KonsoleModusAnpassen(2);
    QCOMPARE(e->frames(), kPause);
    e->gesendet.clear();
    e->KonsoleModusAnpassen(4);
    e->KonsoleModusAnpassen(4);
    QCOMPARE(e->frames(), kStopp);
    e->gesendet.clear();
    e->KonsoleModusAnpassen(9);
    QVERIFY(e->anzeige.startEnabled); // a stopped console stays stopped
    QVERIFY(e->frames().isEmpty());

    // A heard show end enters mode 9 once.
    e->iShowStartKlick();
    // The same mode that a stopped console ignored takes effect now that a show is running: the
    // sender goes off while the run continues.
    e->KonsoleModusAnpassen(9);
    QVERIFY(!e->senderAktiv() && e->show_laeuft);
    const int anzeigen = e->anzeigen;
    e->KonsoleModusAnpassen(9);
    QCOMPARE(e->anzeigen, anzeigen);
}

// Describes what happens when a followed sender falls silent. By default the console goes on for
// 30 seconds and then pauses; infinity lets it run on, and auto sync makes it take over sending
// within 20 seconds.
void TestRunEngine::followingWithoutSignal_data() {
    QTest::addColumn<bool>("autoSync");
    QTest::addColumn<bool>("infinity");
    QTest::addColumn<int>("sekunden");
    QTest::addColumn<QString>("ergebnis");
    QTest::newRow("signal lost for the pause time: paused") << false << false << 30 << "paused";
    QTest::newRow("just before the pause time: following") << false << false << 29 << "following";
    QTest::newRow("infinite: following") << false << true << 60 << "following";
    QTest::newRow("auto sync: own send type") << true << true << 20 << "own";
}

void TestRunEngine::followingWithoutSignal() {
    QFETCH(bool, autoSync);
    QFETCH(bool, infinity);
    QFETCH(int, sekunden);
    QFETCH(QString, ergebnis);
    // The distant second cue keeps the show from reaching its end during the longest silence of 60
    // seconds.
    laden({"1/1 1000", "1/2 900000"});
    e->sendeoptionen.cbAutoSync = autoSync;
    e->sendeoptionen.cbInfinity = infinity;
    folgen(500);
    if (autoSync)
        clock->setAutoStep(1); // the switch waits 300 ms
    // Advances in steps of 100 ms, as the timeout is noticed by the count ticks and one large jump
    // would skip them. The loop ends early once the console has paused or left mode 4.
    for (int ms = 0; ms < sekunden * 1000 && e->show_laeuft && e->zeit_anpassen == 4; ms += 100) {
        clock->advance(100);
        e->show_timer_countTimer();
    }
    if (ergebnis == "paused") {
        QVERIFY(!e->show_laeuft);
        // The pause holds the time reached without a signal, 30500, so resuming continues there
        // and not at the last heard 500.
        QCOMPARE(e->startZeit, 500 + 30000);
    } else if (ergebnis == "following") {
        QVERIFY(e->show_laeuft);
        QCOMPARE(e->zeit_anpassen, 4);
        QCOMPARE(e->zeit, 500 + sekunden * 1000); // measured steps, nothing lost
    } else {
        QVERIFY(e->show_laeuft && e->senden);
        QCOMPARE(e->zeit_anpassen, 1);
        // Taking over must lift the block on sending that following had set, and a warning tells
        // the operator of the change.
        QVERIFY(!e->stopNichtSenden);
        QVERIFY(e->anzeige.iSendeArtWechselnAnz && e->anzeige.pWarnung);
        QCOMPARE(e->anzeige.warnung_text, SprachtextHolen("warnung_auto_sync"));
    }
}

// No GUI application is created, so the engine's display is checked through plain values and not
// through widgets.
QTEST_GUILESS_MAIN(TestRunEngine)
#include "tst_runengine.moc"
