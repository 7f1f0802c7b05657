// The show's music player on the machine's real media stack, with a track the test writes.
// It must behave the same with and without a sound device (CI has none).
#include "platform/clock.h"
#include "platform/ui/mediaaudioplayer.h"
#include "support/wavdatei.h"

#include <QDataStream>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtTest>

// The tests share one written track, but each builds its own player, so no volume or position
// carries over from one to the next.
class TestMediaAudioPlayer : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_track;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_track = m_dir.filePath("show.wav");
        QVERIFY(wavSchreiben(m_track, 2000));
    }

    void lengthIsKnownWhenOpenReturns() {
        MediaAudioPlayer player;
        QVERIFY(player.open(m_track));
        QVERIFY(player.isOpen());
        // One millisecond of slack leaves room for rounding the track's length to whole
        // milliseconds.
        QVERIFY(qAbs(player.lengthMs() - 2000) <= 1);
        QVERIFY(!player.isPlaying());
        player.close();
        QVERIFY(!player.isOpen());
        QCOMPARE(player.lengthMs(), 0);
    }

    void aMissingOrBrokenTrackDoesNotOpen() {
        MediaAudioPlayer player;
        QVERIFY(!player.open(m_dir.filePath("fehlt.wav")));
        // This file exists and can be read but holds no audio, so open itself has to find that out
        // and return false, not a later playFrom.
        QFile kaputt(m_dir.filePath("kaputt.wav"));
        QVERIFY(kaputt.open(QIODevice::WriteOnly));
        kaputt.write("not a track at all");
        kaputt.close();
        QVERIFY(!player.open(kaputt.fileName()));
        QVERIFY(!player.isOpen());
        QCOMPARE(player.lengthMs(), 0);
    }

    void playsFromASeekAndStopsBeyondTheEnd() {
        MediaAudioPlayer player;
        QVERIFY(player.open(m_track));
        const qint64 vorher = Clock::nowMs();
        player.playFrom(1500);
        QVERIFY(player.isPlaying());
        const qint64 position = player.positionMs();
        // Playback runs on between the seek and the reading of the position, so the upper bound
        // grows by the time that has passed. With 20 ms gone, 1400 to 1620 is accepted.
        QVERIFY2(position >= 1400 && position <= 1500 + (Clock::nowMs() - vorher) + 100,
                 qPrintable(QString::number(position)));
        // The rest of the track runs out by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);

        // A track that ran to its end can be started again without a new open, and pausing keeps
        // the position reached.
        player.playFrom(500);
        QVERIFY(player.isPlaying());
        player.pause();
        QVERIFY(!player.isPlaying());
        QVERIFY(player.positionMs() >= 500);

        // The track is 2000 ms long, so 2500 lies beyond its end and -1 before its start; neither
        // may start playback.
        player.playFrom(2500);
        QVERIFY(!player.isPlaying());
        player.playFrom(-1);
        QVERIFY(!player.isPlaying());
    }

    void volumeIsKeptAcrossTracks() {
        MediaAudioPlayer player;
        // The volume is set before any track is open and must survive open; values above 1.0 are
        // cut to 1.0.
        player.setVolume(4 / 10.0);
        QCOMPARE(player.volume(), 0.4);
        QVERIFY(player.open(m_track));
        QCOMPARE(player.volume(), 0.4);
        player.setVolume(1.5);
        QCOMPARE(player.volume(), 1.0);
    }

    void aSilentMachineIsToldOncePerTrack() {
        int gesagt = 0;
        MediaAudioPlayer player([&] { ++gesagt; });
        QVERIFY(player.open(m_track));
        // The expected count depends on the machine: one call without a default output, none with
        // one. In both cases open succeeds.
        QCOMPARE(gesagt, QMediaDevices::defaultAudioOutput().isNull() ? 1 : 0);
    }
};

QTEST_MAIN(TestMediaAudioPlayer)
#include "tst_mediaaudioplayer_gui.moc"
