#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "editing/reservekanal.h"
#include "radio/ui/unit_empfang.h"
#include "support/programwindows.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The console window, driven as the operator and the run timers do.
class TestWatcherGui : public QObject {
    Q_OBJECT
private slots:
    void init() {
        windows.start();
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
        QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("bSchließen")), w->bSchliessen);
    }

    void scaledOnceAtCreation() {
        // 1920 x 1080 at 96 dpi; the default settings scale by the height.
        QCOMPARE(frm_main->bildschirmSeitenverhaeltnis, QStringLiteral("Höhe"));
        QCOMPARE(frm_watcher->skalierung, 119);
        QCOMPARE(frm_watcher->geometry(), Screen::workArea());
    }

    void maximisingGivesANormalWindowOverTheWorkArea() {
        Screen::setWorkArea(QRect(0, 30, 1600, 1000));
        frm_watcher->showMaximized();
        QTRY_VERIFY(!frm_watcher->isMaximized());
        QCOMPARE(frm_watcher->geometry(), QRect(0, 30, 1600, 1000));
        Screen::setWorkArea({});
    }

    void followsTheCurrentRow() {
        Tfrm_watcher* w = frm_watcher;
        ConsoleTable& t = w->grid_Show;
        t.setRowCount(202);
        for (int r = 1; r <= 200; ++r)
            t.setCell(2, r, MsInZeit(r * 1000));
        w->show();
        w->akt_row = 150;
        w->show_timer_tabelleTimer();
        QCOMPARE(t.topRow, 150);
        w->cbScrollen->setChecked(false);
        w->akt_row = 20;
        w->show_timer_tabelleTimer();
        QCOMPARE(t.topRow, 150);
    }

    void displays() {
        Tfrm_watcher* w = frm_watcher;
        w->zeit = -1500;
        w->akt_row = 1;
        w->naechste_ignition = 305750;
        w->timeout = 2500;
        w->show_timer_zeit_zeigenTimer();
        QCOMPARE(w->lbl_time_selbst->text(), "-00:00:01,50");
        QCOMPARE(w->lbl_next_ignition->text(), "05:07.2");
        QCOMPARE(w->lbl_letztesSignalAnzeige->text(), "00:02.5");
        // Past the last cue.
        w->zeit = 90061230;
        w->akt_row = 3;
        w->naechste_ignition = 0;
        w->show_timer_zeit_zeigenTimer();
        QCOMPARE(w->lbl_time_selbst->text(), "24:59:59,9");
        QCOMPARE(w->lbl_next_ignition->text(), "--:--.--");
    }

    void sequenceCountdownEndsAtItsEndRow() {
        Tfrm_watcher* w = frm_watcher;
        w->sequenz = true;
        w->seqEndzeile = 2;
        // A "-" in the display text does not move the end row.
        w->seqInfo = "Seq-3 . ";
        w->zeit = 1500;
        w->show_timer_zeit_zeigenTimer();
        QCOMPARE(w->lInfoFunktion->text(), w->seqInfo + MsInZeit(500));
        QVERIFY(w->sequenz);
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
        w->show();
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
        QVERIFY(w->show_timer_timeout.isActive());
        w->show_timer_timeoutTimer();
        QCOMPARE(w->iSendeartWechseln2->isVisible(), !sendenExtern);
        w->show_timer_timeoutTimer();
        QVERIFY(w->iSendeartWechseln2->isHidden());
    }

    void closing() {
        Tfrm_watcher* w = frm_watcher;
        frm_main->reservekanaele.push_back(std::make_unique<TReservekanal>());
        frm_main->reservekanaele.back()->EAbgeschossen = true;
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->show_laeuft = true;
        // Escape does not close the console.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(w->isVisible());

        Dialogs::clearShown();
        Dialogs::queueAnswer(Dialogs::Answer::No);
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QVERIFY(w->isVisible());
        QVERIFY(w->show_laeuft);
        QCOMPARE(Dialogs::shown().size(), size_t(1));
        QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Warning);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("Watcher_beenden_während_Show")});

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
        frm_empfang->fehler_abbruch = true;
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(Dialogs::shown().empty());
        QVERIFY(!frm_empfang->fehler_abbruch);
        // Not stopped by an error: the operator is asked.
        w->show();
        QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("Watcher_beenden")});
        QVERIFY(w->isVisible());
    }

private:
    ProgramWindows windows;
};

QTEST_MAIN(TestWatcherGui)
#include "tst_watcher_gui.moc"
