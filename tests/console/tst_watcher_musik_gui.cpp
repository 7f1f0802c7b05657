// The console's show track: load into the show's folder, removal and volume, clicked as the
// operator does, with tracks the test writes and the real music player.
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "platform/audioplayer.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/mediaaudioplayer.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log_file.h"
#include "support/programwindows.h"
#include "support/wavdatei.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTest>

namespace {
// Empty for a missing file as well as for an empty one, so a comparison of two results means
// something only where at least one of the files is known to have content.
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// The track name's hint, as the operator sees it with the mouse over the name.
QString hinweis() {
    // Sent, not posted: the label has handled the mouse entering before the tip is read, and no
    // event loop has to run.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(frm_watcher->lTrackname, &enter);
    return frm_watcher->lTrackname->toolTip();
}
// Compares the end of the line after " - ", so whatever stands before the separator is ignored,
// while text following the message would make the match fail.
bool imLog(const QString& text) {
    for (const QString& zeile : frm_log_file->protokoll().lines())
        if (zeile.endsWith(" - " + text))
            return true;
    return false;
}
} // namespace

// Each test starts from the state init() builds: a saved show with alt.wav as its recorded track,
// open in the player, and one cue. A test queues its dialog answers first, because the click runs
// its handler to the end, dialogs included, before it returns. Afterwards the main window's
// record, the console's display, the log and the open player have to agree on the outcome.
class TestWatcherMusikGui : public QObject {
    Q_OBJECT
private slots:
    // Runs before the first init(), so the player opened there already comes from this factory;
    // volume() relies on that for its cast.
    void initTestCase() {
        AudioPlayers::setFactory([] { return std::make_unique<MediaAudioPlayer>(); });
    }
    void init();
    void cleanup() { windows.stop(); }

    void load_data();
    void load();
    void cancelKeepsTheTrack();
    void tooShort();
    void removal();
    void volume();

private:
    ProgramWindows windows;
    QString showOrdner, andererOrdner, alterTrack;
    void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
};

void TestWatcherMusikGui::init() {
    // First of all, since the folder and the frm_ windows used below belong to the started
    // program.
    windows.start();
    QVERIFY(SprachdateiLaden("english"));
    showOrdner = windows.folder().file("shows");
    andererOrdner = windows.folder().file("musik");
    QVERIFY(QDir().mkpath(showOrdner) && QDir().mkpath(andererOrdner));
    frm_main->show_filename = showOrdner + "/fest.shw";
    // Reset here so that a set flag after the click can only come from the click.
    frm_main->show_changed = false;
    alterTrack = showOrdner + "/alt.wav";
    // One second long, while the tracks loaded later last two, so the open player's length tells
    // which file it holds. It has to exist before musikOeffnen() opens it.
    QVERIFY(wavSchreiben(alterTrack, 1000));
    frm_main->mp3File = alterTrack;
    frm_empfang->musikOeffnen();
    frm_watcher->show();
    // The console's copy of the show: one cue at 1.5 s.
    frm_watcher->grid_Show.setRowCount(3);
    // The column comes first, then the row. 1500 ms lies inside the 2000 ms track of load(), which
    // therefore gets no warning; tooShort() moves the cue to 3000.
    frm_watcher->grid_Show.setCell(2, 1, MsInZeit(1500));
    // Drops what the start may have shown, since tooShort() compares the complete list of texts.
    Dialogs::clearShown();
}

void TestWatcherMusikGui::load_data() {
    QTest::addColumn<bool>("gespeichert");   // the show has a file
    QTest::addColumn<bool>("ausShowOrdner"); // the track is picked in the show's folder
    QTest::addColumn<QString>("dort");       // a file of its name in the show's folder: "", "same", "other"
    QTest::addColumn<int>("antwort");        // to "msg_overwrite": 1 Yes, 0 No, -1 not asked
    QTest::addColumn<QString>("ergebnis");   // what the show records: "copy", "picked", "old"
    QTest::newRow("from elsewhere: copied") << true << false << "" << -1 << "copy";
    QTest::newRow("already in the show folder") << true << true << "" << -1 << "picked";
    QTest::newRow("same file there: used") << true << false << "same" << -1 << "copy";
    QTest::newRow("other file there, Yes: replaced") << true << false << "other" << 1 << "copy";
    QTest::newRow("other file there, No: kept") << true << false << "other" << 0 << "old";
    QTest::newRow("unsaved show: picked path") << false << false << "" << -1 << "picked";
}

void TestWatcherMusikGui::load() {
    QFETCH(bool, gespeichert);
    QFETCH(bool, ausShowOrdner);
    QFETCH(QString, dort);
    QFETCH(int, antwort);
    QFETCH(QString, ergebnis);
    if (!gespeichert)
        frm_main->show_filename.clear();
    // Both folders use the same file name, so a copy into the show's folder meets the file
    // prepared there.
    const QString gewaehlt = (ausShowOrdner ? showOrdner : andererOrdner) + "/lied.wav";
    QVERIFY(wavSchreiben(gewaehlt, 2000, 1));
    const QString kopie = showOrdner + "/lied.wav";
    // "same" is a byte copy; "other" lasts 500 ms instead of 2000, so its bytes differ and a file
    // that was wrongly kept or replaced is noticed.
    if (dort == "same")
        QVERIFY(QFile::copy(gewaehlt, kopie));
    else if (dort == "other")
        QVERIFY(wavSchreiben(kopie, 500, 2));
    const QByteArray vorher = inhalt(kopie);
    // With -1 nothing is queued, and the check further down makes sure the question did not come
    // up.
    if (antwort >= 0)
        Dialogs::queueAnswer(antwort ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    Dialogs::queueFileName(gewaehlt);

    klick(frm_watcher->bTrackLaden);

    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Tracks (*.mp3 *.wav)"));
    // This holds for the unsaved show too: its file name was cleared, but mp3File still points at
    // alt.wav.
    QCOMPARE(Dialogs::fileRequests().back().folder, showOrdner); // the recorded track's folder
    QCOMPARE(Dialogs::shownTexts().contains(SprachtextHolen("msg_overwrite")), antwort >= 0);
    const QString erwartet = ergebnis == "copy" ? kopie : ergebnis == "picked" ? gewaehlt : alterTrack;
    QCOMPARE(frm_main->mp3File, erwartet);
    // After No nothing may have moved: the file there keeps its bytes, the show stays unchanged
    // and the player still holds the 1000 ms track.
    if (ergebnis == "old") {
        QCOMPARE(inhalt(kopie), vorher);
        QVERIFY(!frm_main->show_changed);
        QVERIFY(!imLog("Track geladen: lied.wav"));
        QVERIFY(qAbs(frm_empfang->fMainStream->lengthMs() - 1000) <= 1);
        return;
    }
    QCOMPARE(inhalt(erwartet), inhalt(gewaehlt));
    // Without a show file the picked path itself is recorded, and no copy may turn up in the
    // folder.
    if (!gespeichert)
        QVERIFY(!QFile::exists(kopie));
    QVERIFY(frm_main->show_changed);
    QCOMPARE(frm_watcher->lTrackname->text(), QString("lied.wav"));
    QVERIFY(hinweis().startsWith(erwartet));
    QVERIFY(imLog("Track geladen: lied.wav"));
    QVERIFY(qAbs(frm_watcher->dauer - 2000) <= 1);
    QVERIFY(frm_empfang->fMainStream && qAbs(frm_empfang->fMainStream->lengthMs() - 2000) <= 1);
    QVERIFY(!Dialogs::shownTexts().contains(SprachtextHolen("track_zu_kurz")));
}

void TestWatcherMusikGui::cancelKeepsTheTrack() {
    // An empty file name is what a cancelled file dialog returns.
    Dialogs::queueFileName(QString());
    klick(frm_watcher->bTrackLaden);
    QCOMPARE(frm_main->mp3File, alterTrack);
    QVERIFY(frm_empfang->fMainStream && frm_empfang->fMainStream->isOpen());
    QVERIFY(!frm_main->show_changed);
}

void TestWatcherMusikGui::tooShort() {
    frm_watcher->grid_Show.setCell(2, 1, MsInZeit(3000));
    // Picked in the show's folder, so neither a copy nor the overwrite question comes in between
    // and the warning is the single text shown.
    const QString gewaehlt = showOrdner + "/kurz.wav";
    QVERIFY(wavSchreiben(gewaehlt, 2000));
    Dialogs::queueFileName(gewaehlt);
    klick(frm_watcher->bTrackLaden);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("track_zu_kurz")});
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Warning);
    QVERIFY(imLog("Track zu kurz."));
    // The warning does not undo the loading: the console already has the new length of 2000 ms.
    QVERIFY(qAbs(frm_watcher->dauer - 2000) <= 1);
}

void TestWatcherMusikGui::removal() {
    // No comes first, while there is still a track to keep; the same button with Yes then removes
    // it from the record, the player and the display.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    klick(frm_watcher->bTrackLoeschen);
    QCOMPARE(frm_main->mp3File, alterTrack);
    QVERIFY(frm_empfang->fMainStream);

    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    klick(frm_watcher->bTrackLoeschen);
    QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("track_loeschen_frage"));
    QVERIFY(imLog("Track gelöscht: alt.wav"));
    QVERIFY(frm_main->mp3File.isEmpty());
    QVERIFY(!frm_empfang->fMainStream);
    QCOMPARE(frm_watcher->dauer, 0.0);
    QCOMPARE(frm_watcher->lTrackname->text(), SprachtextHolen("kein_track_file"));
    QCOMPARE(hinweis(), SprachtextHolen("kein_track_file"));
}

void TestWatcherMusikGui::volume() {
    auto* player = static_cast<MediaAudioPlayer*>(frm_empfang->fMainStream);
    QSlider* regler = frm_watcher->tbShowtrackLautstaerkeRegler;
    QCOMPARE(regler->objectName(), QString("tbShowtrackLautstaerke"));
    QCOMPARE(regler->value(), 10);
    regler->setFocus();
    // One step per key press: 10 - 6 = 4, and the player gets a tenth of that, 0.4.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(regler, Qt::Key_Left);
    QCOMPARE(regler->value(), 4);
    QCOMPARE(player->volume(), 0.4); // at once
    // Moved away from the slider's value, so that the 0.4 after the start can only have been set
    // by the start.
    player->setVolume(1.0);
    frm_watcher->fnMusikZuZeitpunktStarten(500);
    QCOMPARE(player->volume(), 0.4); // and at every start
    player->stop();
}

QTEST_MAIN(TestWatcherMusikGui)
#include "tst_watcher_musik_gui.moc"
