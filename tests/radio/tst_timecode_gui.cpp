/*
 * Runs the timecode path through the real windows: bytes written to one end of a pseudo terminal
 * pass through the receiver window's port and set timers, flags and labels in the console, send
 * options and log windows. The port chooser is replaced so that no selection dialog is needed.
 * Tests call oeffnen, then senden, which waits until the history shows the bytes just written, and
 * then check the windows. Time stamps come from a manual clock.
 */
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "console/ui/unit_watcher.h"
#include "platform/comport.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_senden_optionen.h"
#include "support/manualclock.h"
#include "support/programwindows.h"
#include "support/ptypaar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>

namespace {
QByteArray bytes(std::initializer_list<int> werte) {
    QByteArray b;
    for (int w : werte)
        b.append(char(w));
    return b;
}
// Builds the history expected after the given stream: its last 40 bytes as decimal text. The cast
// to quint8 matters where char is signed, since 254 would otherwise read as -2.
QStringList letzte(const QByteArray& strom) {
    QStringList l;
    for (const char c : strom.right(40))
        l << QString::number(quint8(c));
    return l;
}
// Same reading as the console's: bytes 1 to 3 in hundredths of a second, so 0, 1, 44 is 300 and
// gives 3000 ms.
int zeitMs(const TBefehl& t) { return (t.getDaten(1) * 65536 + t.getDaten(2) * 256 + t.getDaten(3)) * 10; }
} // namespace

class TestTimecodeGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void oeffnenFragtEinmal();
    void rahmen_data();
    void rahmen();
    void stoppHaeltTimecodeTimer();
    void pauseNeuGestartet();
    void tcmStatusImLog();
    void konsoleFolgtDemModul();
    void oeffnenScheitert_data();
    void oeffnenScheitert();

private:
    ProgramWindows fenster;
    std::unique_ptr<ManualClock> uhr;
    std::unique_ptr<PtyPaar> pty;
    int gefragt = 0;
    // Has to be emptied whenever the port is opened, because opening also empties the receiver's
    // history and senden compares the two.
    QByteArray gesendet; // since the port was opened
    void oeffnen();
    // Writes each part, one batch after the other, and waits until all have been read.
    void senden(const QList<QByteArray>& teile);
};

void TestTimecodeGui::init() {
    fenster.start();
    QVERIFY(SprachdateiLaden("english"));
    uhr = std::make_unique<ManualClock>();
    pty = std::make_unique<PtyPaar>();
    QVERIFY(pty->isValid());
    gefragt = 0;
    // Counts the requests, so that oeffnenFragtEinmal can tell whether a second opening asks
    // again, and returns the simulated port's path.
    ComPort::setChooser([this] {
        ++gefragt;
        return pty->portPath();
    });
}

void TestTimecodeGui::cleanup() {
    // The chooser uses pty, so it is removed before pty is destroyed.
    ComPort::setChooser({});
    pty.reset();
    uhr.reset();
    fenster.stop();
}

void TestTimecodeGui::oeffnen() {
    const int nummer = frm_empfang->TimecodeOeffnen();
    QVERIFY(nummer > 0);
    gesendet.clear();
    QCOMPARE(frm_empfang->ComTimecode->settings().baudRate, 9600);
    QCOMPARE(frm_empfang->lStatusLog->text(), QString("Offen"));
}

void TestTimecodeGui::senden(const QList<QByteArray>& teile) {
    for (const QByteArray& teil : teile) {
        QVERIFY(pty->write(teil));
        gesendet += teil;
        // Waiting after a part keeps it from merging with the next one, which matters because the
        // running or idle verdict is made per batch.
        QTRY_COMPARE(frm_empfang->TimeCodeInfo(), letzte(gesendet));
    }
}

void TestTimecodeGui::oeffnenFragtEinmal() {
    oeffnen();
    QCOMPARE(gefragt, 1);
    const int nummer = frm_empfang->ComTimecode->comNumber();
    senden({bytes({1, 2, 3})});
    // Reopening keeps the device and starts an empty history.
    QCOMPARE(frm_empfang->TimecodeOeffnen(), nummer);
    gesendet.clear();
    QCOMPARE(gefragt, 1);
    QVERIFY(frm_empfang->TimeCodeInfo().isEmpty());
}

void TestTimecodeGui::rahmen_data() {
    QTest::addColumn<QList<QByteArray>>("teile");
    QTest::addColumn<QList<int>>("daten");
    QTest::addColumn<bool>("lebt");
    // The data returned when the history holds no valid frame; rahmen skips the time check when
    // entry 1 is -1.
    const QList<int> keiner{0, -1, -1, -1, 0};
    QTest::newRow("3000 ms") << QList<QByteArray>{bytes({85, 1, 0, 1, 44, 0, 47})} << QList<int>{1, 0, 1, 44, 0}
                             << true;
    QTest::newRow("3600000 ms") << QList<QByteArray>{bytes({85, 0, 5, 126, 64, 0, 196})}
                                << QList<int>{0, 5, 126, 64, 0} << true;
    QTest::newRow("2540 ms, 254 as data") << QList<QByteArray>{bytes({85, 0, 0, 0, 254, 0, 128})}
                                          << QList<int>{0, 0, 0, 254, 0} << true;
    QTest::newRow("corrupt newest") << QList<QByteArray>{bytes({85, 1, 0, 1, 44, 0, 47}),
                                                         bytes({85, 0, 5, 126, 64, 0, 197})}
                                    << QList<int>{1, 0, 1, 44, 0} << true;
    // No frame can be found in six bytes, yet the stream counts as running, since it holds no 254.
    QTest::newRow("6 bytes") << QList<QByteArray>{bytes({85, 1, 0, 1, 44, 0})} << keiner << true;
    QTest::newRow("254s only") << QList<QByteArray>{QByteArray(10, char(254)), QByteArray(50, char(254))} << keiner
                               << false;
    // The first write ends on the 254 and looks idle; the second completes the frame, and the
    // state after it is what the row expects.
    QTest::newRow("split over two writes")
        << QList<QByteArray>{bytes({85, 0, 0, 0, 254}), bytes({0, 128})} << QList<int>{0, 0, 0, 254, 0} << true;
    QByteArray hundert;
    // The filler values run from 0 to 49, so neither 85 nor 254 occurs in them. With the frame's 7
    // bytes the stream is 100 long, and the frame lies within the 40 bytes kept.
    for (int i = 0; i < 93; ++i)
        hundert.append(char(i % 50));
    hundert += bytes({85, 1, 0, 1, 44, 0, 47});
    QTest::newRow("100 bytes") << QList<QByteArray>{hundert.left(61), hundert.mid(61)} << QList<int>{1, 0, 1, 44, 0}
                               << true;
}

void TestTimecodeGui::rahmen() {
    QFETCH(QList<QByteArray>, teile);
    QFETCH(QList<int>, daten);
    QFETCH(bool, lebt);
    oeffnen();
    // Moves the clock on, so that the time stamped into letzterTimecode can be told from the 0
    // expected for an idle stream.
    uhr->advance(1234);
    senden(teile);
    const TBefehl t = frm_empfang->fnGetLastTimecode();
    QCOMPARE(t.FDaten, daten);
    if (daten[1] >= 0)
        QCOMPARE(zeitMs(t), (daten[1] * 65536 + daten[2] * 256 + daten[3]) * 10);
    QCOMPARE(frm_watcher->timerTimecode_ZeitZeigen.isActive(), lebt);
    QCOMPARE(frm_watcher->timerTimecode.isActive(), lebt);
    QCOMPARE(frm_watcher->wird_TCM_empfangen, lebt);
    QCOMPARE(frm_empfang->TimeCodeEmpfangen, lebt);
    QCOMPARE(frm_empfang->letzterTimecode, lebt ? uhr->now() : 0);
}

void TestTimecodeGui::stoppHaeltTimecodeTimer() {
    // After a stop the received time may still be displayed, but the timer that leads the show
    // must not start.
    frm_watcher->isStoppKlicked = true;
    oeffnen();
    senden({bytes({85, 1, 0, 1, 44, 0, 47})});
    QVERIFY(frm_watcher->timerTimecode_ZeitZeigen.isActive());
    QVERIFY(!frm_watcher->timerTimecode.isActive());
    QVERIFY(!frm_watcher->wird_TCM_empfangen);
}

void TestTimecodeGui::pauseNeuGestartet() {
    QCheckBox* cbSekunden = frm_senden_optionen->cbSekunden;
    oeffnen();
    // An idle byte starts no pause while cbSekunden is unticked.
    senden({bytes({254})});
    QVERIFY(!frm_watcher->timerTimecode_Pause.isActive());
    cbSekunden->setChecked(true);
    senden({bytes({254}), bytes({85, 1, 0, 1, 44, 0, 47})});
    QVERIFY(frm_watcher->timerTimecode_Pause.isActive());
    // More than 9 s left shows that the pause timer was started just now.
    QCOMPARE(frm_watcher->timerTimecode_Pause.remainingTime() > 9000, true);
}

void TestTimecodeGui::tcmStatusImLog() {
    frm_log->show();
    oeffnen();
    senden({bytes({1})});
    QVERIFY(!frm_log->log->toPlainText().contains(QString::fromUtf8("TCM empfängt")));
    // Clicks close to the left edge, on the indicator, since the middle of the widget may lie
    // beyond the label.
    QTest::mouseClick(frm_log->cbTCMStatus, Qt::LeftButton, {}, QPoint(4, frm_log->cbTCMStatus->height() / 2));
    QVERIFY(frm_log->cbTCMStatus->isChecked());
    // These bytes form no frame; receiving them is enough for the log entry once the box is
    // ticked.
    senden({bytes({1}), bytes({2})});
    QTRY_VERIFY(frm_log->log->toPlainText().contains(QString::fromUtf8("TCM empfängt")));
}

// Both rows must end alike: with no port chosen there is nothing to open, and with a missing
// device the opening itself fails.
void TestTimecodeGui::oeffnenScheitert_data() {
    QTest::addColumn<QString>("wahl");
    QTest::newRow("no port chosen") << QString();
    QTest::newRow("device missing") << QString("/dev/quarnel-no-such-port");
}

void TestTimecodeGui::oeffnenScheitert() {
    QFETCH(QString, wahl);
    // The choice is captured by value, because the chooser stays installed until cleanup, after
    // this function's variables are gone.
    ComPort::setChooser([wahl] { return wahl; });
    frm_watcher->show();
    QVERIFY(frm_watcher->isVisible());
    Dialogs::clearShown(); // the console's warning about the missing track
    QCOMPARE(frm_empfang->TimecodeOeffnen(), 0);
    const QString fehler = SprachtextHolen("timecode_error");
    // Makes sure the text exists, so that the comparisons below cannot match on two empty strings.
    QVERIFY(!fehler.isEmpty());
    QCOMPARE(Dialogs::shownTexts(), QStringList{fehler});
    QCOMPARE(frm_empfang->lStatusLog->text(), fehler);
    QCOMPARE(frm_empfang->ComTimecode->comNumber(), 0);
    QVERIFY(!frm_empfang->ComTimecode->isOpen());
    // The console closed without a question (only the error was shown) and took the flag.
    QVERIFY(!frm_watcher->isVisible());
    QVERIFY(!frm_empfang->fehler_abbruch);
}

// Following switched on in the send options, the module's frames through the port lead the
// console: its timers read them, show the time and start the show there.
void TestTimecodeGui::konsoleFolgtDemModul() {
    uhr->setAutoStep(1); // the console's waits on the clock end
    Tfrm_senden_optionen* o = frm_senden_optionen;
    QTest::mouseClick(o->bTimecodePort, Qt::LeftButton);
    QVERIFY(frm_empfang->ComTimecode->isOpen());
    QVERIFY(o->bTimecodeEin->isEnabled());
    // The port was opened by the button and not through oeffnen, so the record of sent bytes is
    // emptied here.
    gesendet.clear();
    o->eVorzeichen->setText("+");
    // Sets an offset of one second: the 3000 ms frame has to appear as 4000 ms in the show time
    // and in the console.
    o->eSekunden->setText("01");
    QTest::mouseClick(o->bTimecodeEin, Qt::LeftButton);
    QCOMPARE(frm_watcher->lTCM_Zeit->text(), QString("Waiting..."));
    QVERIFY(!frm_watcher->lTCM_Zeit->isHidden());
    // Switching the following on does not start the show; the console waits for a timecode first.
    QVERIFY(!frm_watcher->show_laeuft);
    senden({bytes({85, 1, 0, 1, 44, 0, 47})}); // 3000 ms
    QTRY_COMPARE(frm_watcher->lTCM_Zeit->text(), QString("00:00:03,00"));
    QCOMPARE(o->lTarvoZeit->text(), QString("00:00:03,00"));
    QCOMPARE(o->lShowzeit->text(), QString("00:00:04,00"));
    QCOMPARE(frm_watcher->timecodeVerschoben, 4000);
    // The show runs from the shifted timecode on (and, with no further frame, on its own clock).
    QTRY_VERIFY(frm_watcher->show_laeuft);
    // Not an exact comparison, because the show may have moved on by the time it is read.
    QVERIFY(frm_watcher->zeit >= 4000);
}

QTEST_MAIN(TestTimecodeGui)
#include "tst_timecode_gui.moc"
