// The show following an external timecode: display, following, loss and pause, on the manual
// clock with a recording music player.
#include "app/language.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "support/manualclock.h"
#include "support/recordingaudioplayer.h"
#include "support/runengineprobe.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {
const QStringList kPause{"85 22 1 0 23 /30", "85 22 1 0 23 /0"};
}

class TestTimecodeFolgen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void displayReadsTheModule();
    void displayStopsWithoutBytes();
    void following_data();
    void following();
    void timecodeStartsAStoppedShow();
    void receptionEndedPauses();
    void pastTheLastRow();
    void loss_data();
    void loss();
    void longLossPauses();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<RunEngineProbe> e;
    std::unique_ptr<RecordingAudioPlayer> musik;
    ShowTable show;

    void laden(const QList<int>& zeiten);
    // A show started and running on its own clock at show time t, the music playing.
    void laeuftBei(int t);
    // The module's time heard now and read by a display tick.
    void hoeren(int ms) {
        e->timecodeHoeren(ms);
        e->timerTimecode_ZeitZeigenTimer();
    }
};

void TestTimecodeFolgen::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    setMinutenformAktiv(true);
    clock = std::make_unique<ManualClock>();
    e = std::make_unique<RunEngineProbe>();
    e->setShowTabelle(&show);
    e->link->isArmed = true;
    musik = std::make_unique<RecordingAudioPlayer>();
    musik->opened = true;
    musik->length = 600000;
    e->setMusik(musik.get());
    e->dauer = 600000;
    e->sendeoptionen.timecodeSyncEin = true;
    e->tc.versatz = {"+", "00", "00", "00", "00"};
}

void TestTimecodeFolgen::cleanup() {
    e.reset();
    clock.reset();
    dir.reset();
}

void TestTimecodeFolgen::laden(const QList<int>& zeiten) {
    show = ShowTable{};
    show.setRowCount(int(zeiten.size()) + 2);
    for (int i = 0; i < zeiten.size(); ++i) {
        show.setCell(1, i + 1, QStringLiteral("1/%1").arg(i + 1));
        show.setCell(2, i + 1, MsInZeit(zeiten.at(i)));
        show.setCell(3, i + 1, MsInAbstand(1000));
    }
    e->fnTabelleKopieren();
    e->fnGetLetzteZuendung(e->letzteZuendung);
}

void TestTimecodeFolgen::laeuftBei(int t) {
    e->ModusAnpassen(1, 0);
    clock->advance(e->tickBeiShowzeit(t) - clock->now());
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, t);
    musik->playing = true;
    musik->calls.clear();
    e->gesendet.clear();
}

void TestTimecodeFolgen::displayReadsTheModule() {
    e->tc.versatz = {"+", "00", "00", "10", "50"};
    e->isStoppKlicked = true;
    hoeren(60000);
    QCOMPARE(e->sendeoptionen.lTarvoZeit, QString("00:01:00,00"));
    QCOMPARE(e->timecodeVerschoben, 70500);
    QCOMPARE(e->sendeoptionen.lShowzeit, QString("00:01:10,50"));
    QCOMPARE(e->anzeige.lTCM_Zeit, QString("STOPP (00:01:00,00)"));
    QVERIFY(e->wird_TCM_empfangen);
    QVERIFY(e->timerTimecodeZeit_Aus.isActive());
    // The same time again: the timecode stands.
    e->timerTimecode_ZeitZeigenTimer();
    QVERIFY(!e->wird_TCM_empfangen);
    e->isStoppKlicked = false;
    hoeren(60010);
    QVERIFY(e->wird_TCM_empfangen);
    QCOMPARE(e->anzeige.lTCM_Zeit, QString("00:01:00,01"));
}

void TestTimecodeFolgen::displayStopsWithoutBytes() {
    // No valid frame yet: the time reads negative and nothing is taken over.
    e->tc.rahmen.FDaten = {0, -1, -1, -1, 0};
    e->timecodeVerschoben = 1234;
    e->timerTimecode_ZeitZeigen.start();
    e->timerTimecode_ZeitZeigenTimer();
    QCOMPARE(e->timecodeVerschoben, 1234);
    QVERIFY(!e->timerTimecodeZeit_Aus.isActive());
    hoeren(5000);
    QVERIFY(e->timerTimecodeZeit_Aus.isActive());
    QCOMPARE(e->timerTimecodeZeit_Aus.interval(), 400);
    e->timerTimecodeZeit_AusTimer();
    QVERIFY(!e->timerTimecode_ZeitZeigen.isActive() && !e->timerTimecodeZeit_Aus.isActive());
}

void TestTimecodeFolgen::following_data() {
    QTest::addColumn<int>("voraus"); // the console ahead of the timecode, ms
    QTest::addColumn<int>("startZeit");
    QTest::addColumn<int>("zeit");
    QTest::addColumn<int>("aktRow"); // a jump searches the row of its new time
    QTest::addColumn<QStringList>("musik");
    // Re-based and the music restarted, no jump.
    QTest::newRow("300 ahead") << 300 << 19700 << 20000 << 4 << QStringList{"volume 1", "playFrom 20050"};
    // Beyond 350 ms: the jump, with a new row search, and the music from the new time.
    QTest::newRow("400 ahead") << 400 << 19600 << 19600 << 1
                               << QStringList{"volume 1", "playFrom 20050", "volume 1", "playFrom 19650"};
    QTest::newRow("400 behind") << -400 << 20400 << 20400 << 4
                                << QStringList{"volume 1", "playFrom 20050", "volume 1", "playFrom 20450"};
    // Within 200 ms nothing at all.
    QTest::newRow("150 ahead") << 150 << -300 << 20000 << 4 << QStringList{};
}

void TestTimecodeFolgen::following() {
    QFETCH(int, voraus);
    laden({10000, 19500, 19800, 30000});
    laeuftBei(20000);
    QCOMPARE(e->akt_row, 4); // the time base has passed row 3
    e->timecodeHoeren(20000 - voraus);
    e->timecodeVerschoben = 20000 - voraus;
    e->wird_TCM_empfangen = true;
    const qint64 vorher = e->startSysZeit;
    e->timerTimecodeTimer();
    QTEST(e->startZeit, "startZeit");
    QCOMPARE(e->startSysZeit != vorher, std::abs(voraus) >= 200);
    QTEST(e->zeit, "zeit");
    QTEST(e->akt_row, "aktRow");
    if (std::abs(voraus) > 350)
        QCOMPARE(e->senden_row, e->akt_row);
    QTEST(musik->calls, "musik");
    QCOMPARE(e->anzeige.lTCM, std::abs(voraus) >= 200);
    QCOMPARE(e->timerTimecode_Timeout.isActive(), std::abs(voraus) >= 200);
    QVERIFY(e->gesendet.isEmpty());
}

void TestTimecodeFolgen::timecodeStartsAStoppedShow() {
    laden({10000});
    e->zeit_anpassen = 5; // as the send options leave it when following is switched on
    e->dauer = 0;
    e->timecodeVerschoben = 5000;
    e->wird_TCM_empfangen = true;
    e->tc.empfangen = true;
    e->timerTimecodeTimer();
    QVERIFY(e->show_laeuft);
    // Started, paused and started again: the pause pair goes out while armed.
    QCOMPARE(e->frames(), kPause);
    QCOMPARE(e->zeit, 5000);
    QCOMPARE(e->zeit_anpassen, 1);
    clock->advance(100);
    e->show_timer_countTimer();
    QCOMPARE(e->zeit, 5100);
}

void TestTimecodeFolgen::receptionEndedPauses() {
    laden({10000});
    laeuftBei(2000);
    e->tc.empfangen = false;
    e->timerTimecodeTimer();
    QVERIFY(!e->show_laeuft);
    QCOMPARE(e->frames(), kPause);
}

void TestTimecodeFolgen::pastTheLastRow() {
    laden({10000});
    e->showzeitSenden = true;
    laeuftBei(12300);
    e->timecodeVerschoben = 12000;
    e->wird_TCM_empfangen = true;
    e->tc.empfangen = true;
    // Code 16, 70 ms later code 76, both from the show time on the timecode's base.
    const QList<QStringList> erwartet{{"85 16 4 240 0 164 91 3 /70", "85 76 4 240 0 16 112 192 /0"},
                                      {"85 16 4 240 0 165 35 204 /70", "85 76 4 240 0 16 132 212 /0"}};
    for (const QStringList& frames : erwartet) {
        e->gesendet.clear();
        e->timerTimecodeTimer();
        QCOMPARE(e->frames(), frames);
        // 200 ms on, the console again 300 ms ahead of the timecode.
        clock->advance(200);
        e->timecodeVerschoben += 200;
        e->zeit = e->timecodeVerschoben + 300;
    }
}

void TestTimecodeFolgen::loss_data() {
    QTest::addColumn<int>("stille");
    QTest::addColumn<bool>("cbSekunden");
    QTest::addColumn<bool>("folgtNoch");   // timerTimecode
    QTest::addColumn<bool>("wachtNoch");   // timerTimecode_Timeout
    QTest::addColumn<int>("zeitDanach");   // the own clock right after the tick
    QTest::newRow("150 ms") << 150 << true << true << true << 20150;
    QTest::newRow("200 ms, carry on") << 200 << true << false << true << 21200;
    QTest::newRow("200 ms, own clock") << 200 << false << false << false << 21000;
}

void TestTimecodeFolgen::loss() {
    QFETCH(int, stille);
    QFETCH(bool, cbSekunden);
    laden({60000});
    laeuftBei(20000);
    e->tc.cbSekunden = cbSekunden;
    e->tc.versatz = {"+", "00", "00", "01", "00"};
    hoeren(20000);
    QCOMPARE(e->timecodeVerschoben, 21000);
    e->timerTimecode.start();
    e->timerTimecode_Timeout.start();
    clock->advance(stille);
    e->timerTimecode_TimeoutTimer();
    QTEST(e->timerTimecode.isActive(), "folgtNoch");
    QTEST(e->timerTimecode_Timeout.isActive(), "wachtNoch");
    e->show_timer_countTimer();
    QTEST(e->zeit, "zeitDanach");
    QVERIFY(e->show_laeuft);
    if (cbSekunden && stille > 180) {
        // Carrying on, 200 ms a tick, from the last timecode on.
        clock->advance(200);
        e->timerTimecode_TimeoutTimer();
        e->show_timer_countTimer();
        QCOMPARE(e->zeit, 21400);
        QCOMPARE(e->zeit_anpassen, 1);
    }
}

void TestTimecodeFolgen::longLossPauses() {
    laden({60000});
    laeuftBei(20000);
    e->tc.cbSekunden = true;
    e->timerTimecode_Timeout.start();
    e->timerTimecode_Pause.start();
    e->anzeige.lbl_time_selbst = QStringLiteral("00:00:20,00");
    e->timerTimecode_PauseTimer();
    QVERIFY(!e->show_laeuft);
    QCOMPARE(e->frames(), kPause);
    QVERIFY(!e->timerTimecode_Timeout.isActive() && !e->timerTimecode_Pause.isActive());
    QCOMPARE(e->verschiebungZeit, 20000);
    // Without the setting it only stops itself.
    laeuftBei(30000);
    e->tc.cbSekunden = false;
    e->timerTimecode_Pause.start();
    e->timerTimecode_PauseTimer();
    QVERIFY(e->show_laeuft && !e->timerTimecode_Pause.isActive());
}

QTEST_MAIN(TestTimecodeFolgen)
#include "tst_timecodefolgen.moc"
