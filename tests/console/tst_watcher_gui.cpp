/*
 * Drives the console window through real clicks and key presses, and through direct calls of its
 * timer handlers, so that the tests choose the moment of a tick. Before each test init starts the
 * program windows, loads the English texts and puts three cues into the console's own grid;
 * cleanup stops the windows again. Tests that need a prepared console fill frm_main's show table
 * with showTabelle first and then show the window, because showing it takes over the cues, track
 * and settings. Dialogs are recorded and answered from a queue, which has to be filled before the
 * click that asks.
 */
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "editing/reservekanal.h"
#include "radio/ui/unit_empfang.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "radio/ui/unit_NetworkSocket.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_senden_optionen.h"
#include "support/programwindows.h"
#include "support/recordingaudioplayer.h"
#include "support/modaldialog.h"
#include "platform/powerstatus.h"

#include <QLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The console window, driven as the operator and the run timers do.
class TestWatcherGui : public QObject {
    Q_OBJECT
private slots:
    // The cues lie at 1, 2 and 3 seconds in rows 1 to 3; row 0 is the caption and row 4 stays
    // free. Tests that never show the window work on these rows.
    void init() {
        windows.start();
        // The tests compare labels with SprachtextHolen, so the texts have to be loaded before
        // anything else.
        QVERIFY(SprachdateiLaden("english"));
        frm_watcher->grid_Show.setRowCount(5);
        for (int r = 1; r <= 3; ++r) {
            frm_watcher->grid_Show.setCell(0, r, QString::number(r));
            frm_watcher->grid_Show.setCell(2, r, MsInZeit(r * 1000));
        }
    }
    void cleanup() { windows.stop(); }

    void creation() {
        Tfrm_watcher* w = frm_watcher;
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(w->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(w->lbl_naechste_Zuendung->text(), SprachtextHolen("lbl_next_ignition"));
        QCOMPARE(w->warnung_text->toPlainText(), SprachtextHolen("timeout_warnung"));
        QVERIFY(w->cbScrollen->isChecked());
        QCOMPARE(w->timerBatterie.interval(), 1000);
        // The object name is spelled with ß, unlike the member. A lookup by name has to use that
        // spelling.
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("bSchließen")), w->bSchliessen);
    }

    void scaledOnceAtCreation() {
        // 1920 x 1080 at 96 dpi; the default settings scale by the height.
        QCOMPARE(frm_main->bildschirmSeitenverhaeltnis, QStringLiteral("Höhe"));
        QCOMPARE(frm_watcher->skalierung, 119);
        QCOMPARE(frm_watcher->geometry(), Screen::workArea());
    }

    void maximisingGivesANormalWindowOverTheWorkArea() {
        // The area starts 30 pixels down, so a window placed at the top left of the screen would
        // fail the comparison.
        Screen::setWorkArea(QRect(0, 30, 1600, 1000));
        frm_watcher->showMaximized();
        // The change back to a normal window may need the event loop, hence the waiting check.
        QTRY_VERIFY(!frm_watcher->isMaximized());
        QCOMPARE(frm_watcher->frameGeometry(), QRect(0, 30, 1600, 1000));
        Screen::setWorkArea({});
    }

    void followsTheCurrentRow() {
        Tfrm_watcher* w = frm_watcher;
        ConsoleTable& t = w->grid_Show;
        showTabelle(200);
        w->show();
        // Set after showing, since showing prepares the console anew.
        w->akt_row = 150;
        w->show_timer_tabelleTimer();
        QCOMPARE(t.topRow, 150);
        w->cbScrollen->setChecked(false);
        w->akt_row = 20;
        w->show_timer_tabelleTimer();
        // With scrolling off the view stays at row 150 although the current row is now 20.
        QCOMPARE(t.topRow, 150);
    }

    void displays() {
        Tfrm_watcher* w = frm_watcher;
        w->zeit = -1500;
        w->akt_row = 1;
        // The countdown is the next ignition less the show time: 305750 + 1500 = 307250 ms, or
        // 5:07.25. The display cuts this to tenths, 05:07.2.
        w->naechste_ignition = 305750;
        w->timeout = 2500;
        w->show_timer_zeit_zeigenTimer();
        QCOMPARE(w->lbl_time_selbst->text(), "-00:00:01,50");
        QCOMPARE(w->lbl_next_ignition->text(), "05:07.2");
        QCOMPARE(w->lbl_letztesSignalAnzeige->text(), "00:02.5");
        // Past the last cue.
        w->zeit = 90061230;
        w->akt_row = 3;
        // With no further ignition the countdown shows dashes.
        w->naechste_ignition = 0;
        w->show_timer_zeit_zeigenTimer();
        QCOMPARE(w->lbl_time_selbst->text(), "24:59:59,9");
        QCOMPARE(w->lbl_next_ignition->text(), "--:--.--");
    }

    void sequenceCountdownEndsAtItsEndRow() {
        Tfrm_watcher* w = frm_watcher;
        w->sequenz = true;
        // The countdown runs to the time of this row in the console's grid, which init set to 2000
        // ms. At 1500 ms it shows 500 ms left.
        w->seqEndzeile = 2;
        // A "-" in the display text does not move the end row.
        w->seqInfo = "Seq-3 . ";
        w->zeit = 1500;
        w->show_timer_zeit_zeigenTimer();
        QCOMPARE(w->lInfoFunktion->text(), w->seqInfo + MsInZeit(500));
        QVERIFY(w->sequenz);
        // 100 ms past the end row: the remainder is held at 0 instead of going negative, and the
        // same tick ends the sequence.
        w->zeit = 2100;
        w->show_timer_zeit_zeigenTimer();
        QVERIFY(!w->sequenz);
        QCOMPARE(w->lInfoFunktion->text(), w->seqInfo + MsInZeit(0));
    }

    void noSignalWarning_data() {
        QTest::addColumn<bool>("sendenExtern");
        QTest::newRow("own sender") << false;
        QTest::newRow("following an external sender") << true;
    }
    void noSignalWarning() {
        QFETCH(bool, sendenExtern);
        Tfrm_watcher* w = frm_watcher;
        // isVisible is true just when the parents are shown too, so the console has to be open
        // before the warning is checked.
        w->show();
        // The limit is in seconds, the elapsed time in milliseconds: 14999 is still quiet, 15000
        // warns.
        frm_main->timeoutS = 15;
        frm_main->senden_extern = sendenExtern;
        w->timeout = 14999;
        w->show_timer_tabelleTimer();
        QVERIFY(w->pWarnung->isHidden());
        QVERIFY(!w->show_timer_timeout.isActive());
        w->timeout = 15000;
        w->show_timer_tabelleTimer();
        QCOMPARE(w->pWarnung->isVisible(), !sendenExtern);
        QCOMPARE(w->iSendeartWechseln1->isVisible(), !sendenExtern);
        // The timer runs in both cases; when an external sender is followed, just the panel and
        // the pictures are held back.
        QVERIFY(w->show_timer_timeout.isActive());
        // The first tick brings up the second picture and the next one hides it again, which makes
        // the warning blink.
        w->show_timer_timeoutTimer();
        QCOMPARE(w->iSendeartWechseln2->isVisible(), !sendenExtern);
        w->show_timer_timeoutTimer();
        QVERIFY(w->iSendeartWechseln2->isHidden());
    }

    void closing() {
        Tfrm_watcher* w = frm_watcher;
        frm_main->reservekanaele.push_back(std::make_unique<TReservekanal>());
        // Marked as fired, so that the end of the test can show that closing clears the mark.
        frm_main->reservekanaele.back()->EAbgeschossen = true;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->show_laeuft = true;
        // Escape does not close the console.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());

        Dialogs::clearShown();
        // Answering No must leave the window open and the show running.
        Dialogs::queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QVERIFY(w->isVisible());
        QVERIFY(w->show_laeuft);
        QCOMPARE(Dialogs::shown().size(), size_t(1));
        QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Warning);
        // A running show has its own question; closingWithoutQuestion expects another text when no
        // show runs.
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("Watcher_beenden_während_Show")});

        // Yes closes the window, ends the show and resets the fired reserve entries.
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->show_laeuft);
        QVERIFY(w->formularSchliessen);
        QVERIFY(!frm_main->reservekanaele.back()->EAbgeschossen);
        QCOMPARE(frm_main->windowX_watcher, w->y());
        QCOMPARE(frm_main->windowY_watcher, w->x());
    }

    void closingWithoutQuestion() {
        Tfrm_watcher* w = frm_watcher;
        w->show();
        // Showing the console can raise dialogs of its own, so the record is emptied just before
        // the click.
        Dialogs::clearShown();
        frm_empfang->fehler_abbruch = true;
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(Dialogs::shown().empty());
        // The flag is used up by this closing, so the next one asks again.
        QVERIFY(!frm_empfang->fehler_abbruch);
        // Not stopped by an error: the operator is asked.
        w->show();
        Dialogs::clearShown();
        // No answer is queued here; the question is recorded and the window stays open.
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("Watcher_beenden")});
        QVERIFY(w->isVisible());
    }

    void showingPreparesTheConsole() {
        Tfrm_watcher* w = frm_watcher;
        showTabelle(3);
        // The settings, the missing track and the timeout have to be in place before show, which
        // reads them.
        IniFile(programFolderPath("velmora.ini")).writeBool("sent_type", "type", true);
        frm_main->trackWarnung = true;
        frm_main->mp3File = windows.folder().file("gone.mp3");
        frm_senden_optionen->eTimecodeTimeoutZeit->setText("7.5");
        w->show();
        // No stream: the warning, and the show forgets its track.
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("kein_gültiger_track")});
        QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Error);
        QVERIFY(frm_main->mp3File.isEmpty());
        QCOMPARE(w->lTrackname->text(), SprachtextHolen("kein_track_file"));
        QCOMPARE(w->dauer, 0.0);
        QCOMPARE(w->lbl_time->text(), SprachtextHolen("rb_senden_art_showzeit"));
        // Caption, three cues and the last row that the show table keeps free.
        QCOMPARE(w->grid_Show.rowCount(), 5);
        QCOMPARE(w->grid_Show.cell(5, 0), "Opt.");
        QCOMPARE(w->grid_Show.cell(1, 3), "1/3");
        QCOMPARE(w->letzteZuendung, MsInZeit(3000));
        QCOMPARE(w->seqEndzeile, 3);
        // The timeout is taken in whole seconds: 7.5 gives 7000 ms, not 7500 or 8000.
        QCOMPARE(w->timerTimecode_Pause.interval(), 7000);
        // The pages with index 0 to 5 have a visible tab; the rest stay hidden.
        for (int i = 0; i < w->seiten.size(); ++i)
            QCOMPARE(w->pcManuelerAbschuss->isTabVisible(i), i < 6);
        QCOMPARE(w->pcManuelerAbschuss->tabText(9), SprachtextHolen("tsDeaktivieren"));
    }

    void showingWithAStreamPrimesIt() {
        Tfrm_watcher* w = frm_watcher;
        RecordingAudioPlayer musik;
        musik.length = 2000;
        musik.opened = true;
        frm_empfang->fMainStream = &musik;
        frm_main->mp3File = windows.folder().file("show/track.mp3");
        // The volume setting counts in tenths: 4 becomes 0.4 in the calls below.
        w->tbShowtrackLautstaerke = 4;
        w->show();
        // musik is a local object, so the pointer is taken back at once. A failing check returns
        // from the test early and would otherwise leave it dangling.
        frm_empfang->fMainStream = nullptr;
        QVERIFY(Dialogs::shown().empty());
        QCOMPARE(w->lTrackname->text(), "track.mp3");
        QCOMPARE(w->dauer, 2000.0);
        // The stream is started from the beginning without sound and stopped, and the set volume
        // comes last, so that nothing is heard while the console opens.
        QCOMPARE(musik.calls, QStringList({"volume 0", "playFrom 0", "stop", "volume 0.4"}));
        // The full path is the hint while the mouse is over the name.
        QEnterEvent hinein(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(w->lTrackname, &hinein);
        QCOMPARE(w->lTrackname->toolTip(), frm_main->mp3File);
        QEvent hinaus(QEvent::Leave);
        QApplication::sendEvent(w->lTrackname, &hinaus);
        QVERIFY(w->lTrackname->toolTip().isEmpty());
    }

    void failedPreparationKeepsTheSendTimings() {
        Tfrm_watcher* w = frm_watcher;
        frm_log->protokoll().setRunLog();
        showTabelle(3);
        // Values chosen by the test, so that a preparation that breaks off halfway and changes
        // them would be noticed.
        frm_main->sendeZeit = 250;
        frm_main->abstandZeit = 400;
        frm_main->senden_vorlaufzeit_merken = 60;
        RecordingAudioPlayer musik;
        musik.opened = true;
        // Starting the stream fails, which puts the preparation on its error path. The error goes
        // to the log and does not leave show.
        musik.failPlay = true;
        frm_empfang->fMainStream = &musik;
        frm_main->mp3File = windows.folder().file("track.mp3");
        w->show();
        frm_empfang->fMainStream = nullptr;
        QCOMPARE(frm_main->sendeZeit, 250);
        QCOMPARE(frm_main->abstandZeit, 400);
        QCOMPARE(frm_main->senden_vorlaufzeit_merken, 60);
        QVERIFY(frm_log->protokoll().lines().contains("Fehler beim Vorbereiten der Konsole: audio device lost"));
        // The surface stands all the same.
        QCOMPARE(w->grid_Show.rowCount(), 5);
        QCOMPARE(w->seqEndzeile, 3);
    }

    void refreshEndsAtTheLastCue() {
        Tfrm_watcher* w = frm_watcher;
        showTabelle(3);
        w->show();
        // Differs from both the old and the new last row, so the check below shows that a refresh
        // leaves the end row alone.
        w->seqEndzeile = 2;
        showTabelle(4);
        QTest::mouseClick(w->bShowAktualisieren, Qt::LeftButton);
        // Caption and four cues: unlike showing, the refresh leaves out the free last row.
        QCOMPARE(w->grid_Show.rowCount(), 5);
        QCOMPARE(w->grid_Show.cell(1, 4), "1/4");
        QCOMPARE(w->letzteZuendung, MsInZeit(4000));
        QCOMPARE(w->seqEndzeile, 2);
    }

    void timecodeSelectsTheFirstRowNotBefore_data() {
        QTest::addColumn<int>("t");
        // The rows lie at 1000, 2000 and 3000 ms. 2500 selects row 3, the first that is not
        // earlier. 9000 lies behind them all, and the last cue stays selected.
        QTest::addColumn<int>("zeile");
        QTest::newRow("before the show") << -500 << 1;
        QTest::newRow("at a cue") << 2000 << 2;
        QTest::newRow("between cues") << 2500 << 3;
        QTest::newRow("past the last cue") << 9000 << 3;
    }
    void timecodeSelectsTheFirstRowNotBefore() {
        QFETCH(int, t);
        QFETCH(int, zeile);
        showTabelle(3);
        frm_watcher->show();
        frm_watcher->TimecodeZeileWaehlen(t);
        QCOMPARE(frm_watcher->grid_Show.selectedRow, zeile);
    }

    void runningRowsAreColoured() {
        Tfrm_watcher* w = frm_watcher;
        showTabelle(8);
        // Set before show, so that the mark reaches the console's grid.
        frm_main->showTable.setCell(5, 6, "1"); // row 6 deactivated: "D"
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QColor grund = w->grid_ShowAnsicht->palette().color(QPalette::Base);
        const QColor normal = frm_main->farbeBestimmen(Qt::white, Qt::black);
        // Column 4 (the description) is empty: its right part shows only the brush.
        const auto farbe = [&](int zeile) {
            const QImage bild = w->grid_ShowAnsicht->viewport()->grab().toImage();
            const QRect r = w->grid_ShowAnsicht->visualRect(w->grid_ShowAnsicht->model()->index(zeile - 1, 4));
            return bild.pixelColor(r.right() - 3, r.center().y()).name();
        };
        // While no show runs, a row has the grid's own colour.
        QCOMPARE(farbe(5), grund.name());
        w->show_laeuft = true;
        w->zeit = 5000;
        // At 5000 ms row 1, fired at 1000 and burning for 3 s, is over and grey. Rows 2 to 4 still
        // count as burning, row 2 even at the very end of its 3 s, and are yellow. Row 5 is due
        // now and red, row 6 is deactivated and keeps the grid's colour, row 7 is green and row 8
        // has the normal colour.
        const QStringList erwartet{"#c0c0c0", "#ffff00", "#ffff00", "#ffff00", "#ff0000", grund.name(), "#008000",
                                   normal.name()};
        for (int zeile = 1; zeile <= 8; ++zeile)
            QCOMPARE(farbe(zeile), erwartet.at(zeile - 1));
        // Outside the running range the rows keep the grid's colour.
        w->seqAnfangszeile = 3;
        QCOMPARE(farbe(2), grund.name());
        QCOMPARE(farbe(4), "#ffff00");
        w->show_laeuft = false;
    }

    void typedShortcutPressesItsEntry_data() {
        QTest::addColumn<QString>("zeichen");
        QTest::addColumn<bool>("imTextfeld");
        QTest::addColumn<int>("eintrag");
        // Entries 3 and 7 share "x" and the lower index wins. Capital "X" belongs to entry 5, so
        // case matters. -1 stands for no press.
        QTest::newRow("x presses the first of two") << "x" << false << 3;
        QTest::newRow("X is another shortcut") << "X" << false << 5;
        QTest::newRow("no entry for q") << "q" << false << -1;
        QTest::newRow("x into a text field is text") << "x" << true << -1;
    }
    void typedShortcutPressesItsEntry() {
        QFETCH(QString, zeichen);
        QFETCH(bool, imTextfeld);
        QFETCH(int, eintrag);
        Tfrm_watcher* w = frm_watcher;
        frm_log->protokoll().setRunLog();
        auto& eintraege = frm_main->reservekanaele;
        // Starts from an empty list so that the index in the list is the number the test expects.
        eintraege.clear();
        for (int i = 0; i < 120; ++i)
            eintraege.push_back(std::make_unique<TReservekanal>());
        for (int i : {3, 5, 7}) {
            eintraege[size_t(i)]->EFunktion = 1;
            eintraege[size_t(i)]->EName = QString("E%1").arg(i);
        }
        eintraege[3]->EShortcut = "x";
        eintraege[5]->EShortcut = "X";
        eintraege[7]->EShortcut = "x";
        auto* feld = new QLineEdit(w);
        w->layout()->addWidget(feld);
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Out of test state, the fire key on: a press fires its entry, which the info panel names.
        frm_empfang->statusTest = false;
        QTest::mouseClick(w->iFireOff, Qt::LeftButton);
        QVERIFY(w->iFireOn->isVisibleTo(w));
        // Emptied after the fire key, so that a name found later can come from the typed key
        // alone.
        w->lInfoName->clear();
        QWidget* ziel = imTextfeld ? static_cast<QWidget*>(feld) : w->grid_ShowAnsicht;
        ziel->setFocus();
        QTest::keyClicks(ziel, zeichen);
        // The panel counts from 1 while the list counts from 0: entry 3 reads "4) E3".
        QCOMPARE(w->lInfoName->text(), eintrag < 0 ? QString() : QString("%1) E%2").arg(eintrag + 1).arg(eintrag));
        QCOMPARE(feld->text(), imTextfeld ? zeichen : QString());
        // The field belongs to the console's layout; deleting it takes it out again.
        delete feld;
    }

    void actionsOnTheConsole() {
        Tfrm_watcher* w = frm_watcher;
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
        QVERIFY(NetworkSocket->isVisible());
        NetworkSocket->hide();
        // The opened window may have taken the focus, and the next shortcut has to reach the
        // console.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w, Qt::Key_2, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(frm_log->isVisible());
        QCOMPARE(w->aArmed->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
    }

    void sendTypePictures() {
        Tfrm_watcher* w = frm_watcher;
        w->show();
        // Set the opposite way to what the click should leave behind, so that the last checks see
        // a real change.
        w->keinTimeout = true;
        w->anzeige.iSendeArtWechselnAnz = true;
        w->anzeige.pWarnung = true;
        frm_main->senden_extern = true;
        w->iSendeartWechseln1->show();
        // Following another sender, the pictures change nothing.
        QTest::mouseClick(w->iSendeartWechseln1, Qt::LeftButton);
        QVERIFY(!w->senden);
        frm_main->senden_extern = false;
        w->iSendeArtWechselnAnz->show();
        w->pWarnung->show();
        // The click switches sending on, lifts the timeout suspension and clears the warning with
        // its picture.
        QTest::mouseClick(w->iSendeArtWechselnAnz, Qt::LeftButton);
        QVERIFY(w->senden);
        QVERIFY(!w->keinTimeout);
        QVERIFY(w->iSendeArtWechselnAnz->isHidden());
        QVERIFY(w->pWarnung->isHidden());
    }

    void runControls() {
        Tfrm_watcher* w = frm_watcher;
        showTabelle(3);
        w->show();
        // The pictures are looked up by name. In the names _aktiv is the enabled look, _klick the
        // disabled one and _OnClick the pressed one.
        const auto bild = [w](const char* name) { return w->findChild<QLabel*>(name); };
        QVERIFY(bild("iShowStart_aktiv")->isVisible());
        QVERIFY(bild("iShowPause_klick")->isVisible()); // disabled
        QVERIFY(bild("iShowStop_klick")->isVisible());
        QTest::mousePress(bild("iShowStart_aktiv"), Qt::LeftButton);
        QVERIFY(bild("iShowStart_OnClick")->isVisible());
        // The release goes to the pressed picture, as this is the one now under the mouse. It
        // starts the show.
        QTest::mouseRelease(bild("iShowStart_OnClick"), Qt::LeftButton);
        QVERIFY(w->show_laeuft);
        QVERIFY(bild("iShowStart_OnClick")->isHidden());
        QVERIFY(bild("iShowStart_klick")->isVisible());
        QVERIFY(bild("iShowPause_aktiv")->isVisible());
        // A disabled picture does nothing.
        QTest::mouseClick(bild("iShowStart_klick"), Qt::LeftButton);
        QVERIFY(w->show_laeuft);
        // The right button shows no pressed look; its release pauses all the same.
        QTest::mousePress(bild("iShowPause_aktiv"), Qt::RightButton);
        QVERIFY(bild("iShowPause_OnClick")->isHidden());
        QTest::mouseRelease(bild("iShowPause_aktiv"), Qt::RightButton);
        QVERIFY(!w->show_laeuft);
        QVERIFY(bild("iShowPause_weiter_aktiv")->isVisible());
        // The same place now offers to continue; clicking it resumes the show and brings the pause
        // picture back.
        QTest::mouseClick(bild("iShowPause_weiter_aktiv"), Qt::LeftButton);
        QVERIFY(w->show_laeuft);
        QVERIFY(bild("iShowPause_aktiv")->isVisible());
        // Stopping also sets isStoppKlicked and makes the start picture available again.
        QTest::mouseClick(bild("iShowStop_aktiv"), Qt::LeftButton);
        QVERIFY(!w->show_laeuft);
        QVERIFY(w->isStoppKlicked);
        QVERIFY(bild("iShowStart_aktiv")->isVisible());
    }

    void statePictureOpensThePinPad() {
        Tfrm_watcher* w = frm_watcher;
        w->show();
        QString modal;
        // Registered before the click, so that it is in place when the dialog opens.
        whenModal([&](QDialog* d) { modal = d->objectName(); });
        QTest::mouseClick(w->iStatus, Qt::LeftButton);
        QCOMPARE(modal, "frm_passworteingabe");
    }

    void navigation_data() {
        QTest::addColumn<QString>("bild");
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<int>("taste");
        QTest::newRow("logo, left") << "img_tarvo_logo" << "frm_main" << int(Qt::LeftButton);
        QTest::newRow("receiver, right") << "img_tarvo_logo_receiver" << "frm_empfang" << int(Qt::RightButton);
        QTest::newRow("group modes") << "img_tarvo_modus_gruppen" << "frm_modus_gruppen" << int(Qt::LeftButton);
        QTest::newRow("send options, modal") << "img_tarvo_sendeoptionen" << "frm_senden_optionen" << int(Qt::LeftButton);
        QTest::newRow("reserve: nothing") << "img_tarvo_logo_reserve" << "" << int(Qt::LeftButton);
    }
    void navigation() {
        QFETCH(QString, bild);
        QFETCH(QString, fenster);
        QFETCH(int, taste);
        Tfrm_watcher* w = frm_watcher;
        w->show();
        auto* b = w->findChild<QLabel*>(bild);
        QVERIFY(b);
        // Each picture has a pressed twin whose name differs just in the prefix: img_tarvo_logo
        // has img_klick_tarvo_logo.
        const QString zwillingName = QString(bild).replace("img_", "img_klick_");
        auto* zwilling = w->findChild<QLabel*>(zwillingName);
        QVERIFY(zwilling);
        QTest::mousePress(b, Qt::MouseButton(taste));
        // The left button alone shows the twin, yet a release of the right button opens the window
        // too.
        QCOMPARE(zwilling->isVisible(), taste == Qt::LeftButton);
        QString modal;
        whenModal([&](QDialog* d) { modal = d->objectName(); });
        QTest::mouseRelease(b, Qt::MouseButton(taste));
        QVERIFY(zwilling->isHidden());
        // The send options open as a modal dialog, caught by the hook above. The other windows are
        // looked for among the top-level widgets, and an empty name expects nothing beyond the
        // hidden twin.
        if (fenster == "frm_senden_optionen") {
            QCOMPARE(modal, fenster);
        } else if (!fenster.isEmpty()) {
            bool sichtbar = false;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->objectName() == fenster)
                    sichtbar = t->isVisible();
            QVERIFY(sichtbar);
        }
    }

    void fireKeyRepairedWithTheBattery() {
        Tfrm_watcher* w = frm_watcher;
        // The fire key's pictures come with the reserve page; stand-ins where it has none yet.
        QHash<QString, QWidget*> bild;
        for (const char* name : {"iFireOff", "iFireOn", "iSaveOff", "iSaveOn"}) {
            QWidget* b = w->findChild<QWidget*>(name);
            if (!b) {
                b = new QLabel(w);
                b->setObjectName(name);
            }
            bild[name] = b;
        }
        // The pictures are set after showing, so that the preparation cannot undo this state:
        // iFireOff and iSaveOff showing together.
        w->show();
        bild["iFireOff"]->show();
        bild["iSaveOff"]->show();
        bild["iFireOn"]->hide();
        bild["iSaveOn"]->hide();
        // The interval changes from 1000 to 300000 ms with the first tick, so waiting for it means
        // waiting for that tick.
        QTRY_COMPARE(w->timerBatterie.interval(), 300000);
        QVERIFY(bild["iFireOff"]->isVisible());
        // iFireOff decides: it stays, and the save pictures are swapped to match it.
        QVERIFY(bild["iSaveOn"]->isVisible());
        QVERIFY(bild["iFireOn"]->isHidden());
        QVERIFY(bild["iSaveOff"]->isHidden());
    }

    void batteryPictures_data() {
        QTest::addColumn<QByteArray>("prozent");
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("bild");
        // Charging takes precedence over the band: 30 % while charging shows iBatterie_laden. At 0
        // % no picture is shown.
        QTest::newRow("50 %: band 3") << QByteArray("50\n") << QByteArray("Discharging\n") << "iBatterie_41_60";
        QTest::newRow("charging") << QByteArray("30\n") << QByteArray("Charging\n") << "iBatterie_laden";
        QTest::newRow("empty: none") << QByteArray("0\n") << QByteArray("Discharging\n") << "";
    }
    void batteryPictures() {
        QFETCH(QByteArray, prozent);
        QFETCH(QByteArray, status);
        QFETCH(QString, bild);
        // Copies the layout in which Linux reports power supplies: a folder per battery with one
        // short text file per value.
        windows.folder().write("ps/BAT0/type", "Battery\n");
        windows.folder().write("ps/BAT0/capacity", prozent);
        windows.folder().write("ps/BAT0/status", status);
        // Must be set before the first tick, which reads the files.
        PowerStatus::setRoot(windows.folder().file("ps"));
        Tfrm_watcher* w = frm_watcher;
        w->show();
        // The first tick comes after a second, the next ones every five minutes.
        QTRY_COMPARE(w->timerBatterie.interval(), 300000);
        // Taken back before the checks, because a failing one returns from the test at once.
        PowerStatus::setRoot({});
        // Goes through all the pictures, so a second one left visible would be noticed too.
        for (QLabel* b : w->iBatterie)
            QCOMPARE(b->isVisible(), b->objectName() == bild);
    }

private:
    // A show of n cues one second apart (box 1, channels 1..n), each burning 3 s.
    static void showTabelle(int n) {
        ShowTable& t = frm_main->showTable;
        t.setRowCount(n + 2);
        for (int r = 1; r <= n; ++r) {
            t.setCell(0, r, QString::number(r));
            t.setCell(1, r, QStringLiteral("1/%1").arg(r));
            t.setCell(2, r, MsInZeit(r * 1000));
            // Column 7 is the burning time, written with a decimal comma; runningRowsAreColoured
            // depends on these 3 seconds.
            t.setCell(7, r, QStringLiteral("3,00"));
        }
    }
    // Started by init and stopped by cleanup for every test; it also provides the folder for the
    // test files.
    ProgramWindows windows;
};

QTEST_MAIN(TestWatcherGui)
#include "tst_watcher_gui.moc"
