/*
 * Clicks and keys drive the program's windows while a simulated transmitter on a serial port
 * collects what they send. Before each test a program folder, the simulator, the settings and the
 * windows are built in that order, because each step uses the one before. A test usually opens the
 * receiver window, places devices in its list, prepares dialog answers, acts, and then compares
 * frames, messages and state flags. Handlers for modal dialogs and queued answers must be in place
 * before the click that needs them.
 */
#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/befehlssatz.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_geraete_aufschluesellung.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_modus_gruppen.h"
#include "radio/ui/unit_passworteingabe.h"
#include "radio/ui/unit_senden_optionen.h"
#include "radio/ui/unit_sicherheitsgruppe_off_abfrage.h"
#include "platform/ui/bitbtn.h"
#include "support/modaldialog.h"
#include "support/recordingcomport.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

// 18 * 65536 + 52 * 256 + 86 = 1193046. The tests give the same number as text to the device they
// place in the list.
constexpr int kIdB = 1193046; // 18 52 86, safety group B
const QString kPin = QStringLiteral("4711");

QByteArray frame(int code, std::initializer_list<int> data) { return TransmitterSimulator::frame(85, code, data); }

// Answer of a receiver of group B in test state: box 5, type 1.
QByteArray antwort() { return TransmitterSimulator::bytes({0, 105, 1, 77, 3, 4, 0, 0, 12, 1, 66, 0, 5, 7, 9}); }

// Clicks near the top left corner, since Qt would otherwise take the centre of the widget, which
// can lie beside the box and text of a wide check box.
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
void bildKlick(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// Types the digits on the pad's keys and presses OK.
void pinTippen(Tfrm_passworteingabe* pad, const QString& pin) {
    // The keys are found by object name, "b4" for the digit 4. The result is not checked for null,
    // so pin may hold only characters that have a key.
    for (const QChar c : pin)
        klick(pad->findChild<QPushButton*>("b" + QString(c)));
    klick(pad->bOK);
}

} // namespace

class TestModus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void padKeys();
    void armedSwitch_data();
    void armedSwitch();
    void testSwitchRestartsPolling_data();
    void testSwitchRestartsPolling();
    void failedWriteKeepsArmed();
    void ctrlAAsksOnceThenThePin_data();
    void ctrlAAsksOnceThenThePin();
    void unreadablePinRefusesArming();
    void groupArmedThenOhmRequestRefused();
    void allTestAsksOnce();
    void offDialog_data();
    void offDialog();
    void sleepBookkeepingOnlyAfterFramesLeft();
    void groupListsAtShowing();
    void wakeupArmedAndCancelled();
    void starReset();
    void receiverTestAfterModeChangeShowsRealState();

private:
    // Cleared in the reverse order of construction: the windows use the simulator's port and the
    // files in the folder.
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<WindowSet> windows;
    void oeffnen();
    // Polling every 5 minutes, chosen as the operator does.
    void pollingEinschalten() {
        // A key press makes the combo box emit activated() as for a user; setting the index in
        // code would not. Down moves one entry on from the present one.
        QComboBox* cb = frm_empfang->cbAktualisierungsDauer;
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_Down);
    }
    TGeraet& device(int n, const QString& id, char gruppe);
    // Copies of one frame received, each at least `gap` ms after the one before.
    // `seit`: the simulator's clock just before the action that sends the copies.
    void expectFrames(const QByteArray& f, int copies, int gap, qint64 seit);
};

void TestModus::init() {
    Screen::setPrimarySize({1920, 1080});
    dir = std::make_unique<TempProgramFolder>();
    // An empty device list, so that opening the receiver window shows no message of its own.
    {
        // The inner block closes the file, so its content is on disk before a window reads it.
        QFile liste(dir->file("Geräte.rgl"));
        QVERIFY(liste.open(QIODevice::WriteOnly));
        liste.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Geräte/>\n");
    }
    // Has to exist before the settings are written, because its port path goes into them as port
    // "1", the number that receiver_port gets below.
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    sim->addReceiver(kIdB, antwort());
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", sim->portPath());
    ini.writeInteger("ReceiverPort", "receiverport", 1);
    // Written before the windows are built, as the main window takes the PIN over from the
    // settings while starting.
    QVERIFY(SettingsFile::writeReceiverPasswort(kPin));
    windows = std::make_unique<WindowSet>();
    QVERIFY(SprachdateiLaden("english"));
    QCOMPARE(frm_main->receiverPasswort, kPin); // read back from the settings file
    frm_main->receiver_port = 1;
    // Switches recording on. Without it the later search for the PIN in the log would look through
    // a log that records next to nothing.
    frm_log->protokoll().setRunLog();
    // Messages from building the windows must not count in the tests, which compare the whole list
    // of shown texts.
    Dialogs::clearShown();
}

void TestModus::cleanup() {
    windows.reset();
    sim.reset();
    dir.reset();
}

// Shows the receiver window and waits until the transmitter's information has been read. The bytes
// received up to then are thrown away, so a test compares its own frames alone.
void TestModus::oeffnen() {
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    sim->clearReceived();
}

// Fills the slot that belongs to number n directly, without any radio traffic. The returned
// reference points into the window's own list, so a test can watch through it what the window
// changes later. Call it before the group window is shown, because its lists are filled at
// showing.
TGeraet& TestModus::device(int n, const QString& id, char gruppe) {
    const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = frm_empfang->geraeteliste.geraet(s.i, s.j);
    g.FId = id;
    g.FGeraete_Nummer = n;
    g.FSicherheitsgruppe = gruppe;
    g.FAktiv = true;
    g.FAktivTat = true;
    return g;
}

void TestModus::expectFrames(const QByteArray& f, int copies, int gap, qint64 seit) {
    // Compares all received bytes, so a foreign frame in between fails as well as a missing copy.
    QTRY_COMPARE(sim->received(), f.repeated(copies));
    // Copy i leaves at least i gaps after the action. Counted from the action: the simulator's
    // reader on a busy machine may take a copy late, never early, so a missing wait shows.
    const QList<TransmitterSimulator::Arrival> a = sim->arrivals();
    for (int i = 1; i < copies; ++i) {
        // Arrivals are kept per byte, so copy i starts at i * f.size(). For a six-byte frame and a
        // gap of 30, copy 3 is looked up at index 18 and must come at least 90 ms after the
        // action. The first copy has no wait to check.
        const qint64 nachAktion = a.at(i * f.size()).atMs - seit;
        QVERIFY2(nachAktion >= i * gap, qPrintable(QString("copy %1 after %2 ms").arg(i).arg(nachAktion)));
    }
}

void TestModus::padKeys() {
    Tfrm_passworteingabe* pad = frm_passworteingabe;
    frm_empfang->statusTest = false;
    QString sterne, nachBack, prompt;
    bool okNachBack = true, okAmAnfang = true;
    // exec() below blocks until the pad closes, so the handler is set up first. It just stores
    // what it sees: a failing QVERIFY in here would leave the lambda before Cancel is clicked, and
    // the pad would stay open.
    whenModal([&](QDialog*) {
        okAmAnfang = pad->bOK->isEnabled();
        for (int i = 0; i < 5; ++i)
            klick(pad->b7);
        sterne = pad->lbPasswort->text();
        // Four steps back empty the entry, because the fifth 7 was never taken in.
        for (int i = 0; i < 4; ++i)
            klick(pad->bBack);
        nachBack = pad->lbPasswort->text();
        okNachBack = pad->bOK->isEnabled();
        klick(pad->bCancel);
    });
    pad->isPasswortAendern = false;
    // The label serves for both prompt and stars: this text has to return once the last digit is
    // deleted.
    pad->lbPasswort->setText("Prompt");
    pad->exec();
    QVERIFY(!okAmAnfang);
    QCOMPARE(sterne, QString("****")); // the fifth digit is ignored, no digit is shown
    QCOMPARE(nachBack, QString("Prompt"));
    QVERIFY(!okNachBack);
    // Cancel leaves neither a confirmation nor digits behind for the caller.
    QVERIFY(!pad->isOK);
    QVERIFY(pad->passwort.isEmpty());
}

void TestModus::armedSwitch_data() {
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("nurPC");
    QTest::addColumn<bool>("abbrechen");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<int>("frames");
    QTest::newRow("right PIN") << kPin << false << false << true << 4;
    QTest::newRow("wrong PIN") << "1234" << false << false << false << 0;
    QTest::newRow("cancel") << kPin << false << true << false << 0;
    // Armed without a frame: with this box ticked the program switches itself and leaves the
    // receivers as they are.
    QTest::newRow("only this PC") << kPin << true << false << true << 0;
}

void TestModus::armedSwitch() {
    QFETCH(QString, pin);
    QFETCH(bool, nurPC);
    QFETCH(bool, abbrechen);
    QFETCH(bool, armed);
    QFETCH(int, frames);
    oeffnen();
    // Polling has to run first, or the check that arming stops it would prove nothing.
    pollingEinschalten();
    QVERIFY(frm_empfang->aktualisierungsTimer->isActive());
    bool testGewaehlt = false, keypadVersteckt = false, padOffen = false;
    whenModal([&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        // Read before the click on the armed picture, because that click changes the choice and
        // brings up the keypad.
        testGewaehlt = pad->isTest;
        keypadVersteckt = !pad->pEingabe->isVisible();
        bildKlick(pad->iArmed);
        if (nurPC)
            klick(pad->cbNurPC);
        for (const QChar c : pin)
            klick(pad->findChild<QPushButton*>("b" + QString(c)));
        if (abbrechen)
            klick(pad->bCancel);
        else
            klick(pad->bOK);
        // Taken right after the last click, while the handler still runs. After a wrong PIN the
        // pad is expected to be open at this point.
        padOffen = pad->isVisible();
    });
    // Taken before the click, since the whole dialog runs inside it and frames can leave before
    // the click returns.
    const qint64 seit = TransmitterSimulator::steadyMs();
    bildKlick(frm_empfang->iStatus);
    QVERIFY(testGewaehlt && keypadVersteckt); // in test state the pad opens on test
    QCOMPARE(padOffen, pin != kPin && !abbrechen); // a wrong PIN keeps the pad open
    QCOMPARE(frm_empfang->isArmed, armed);
    QCOMPARE(frm_empfang->statusTest, !armed);
    if (frames)
        expectFrames(frame(36, {15}), frames, 26, seit);
    QTest::qWait(150); // nothing more may follow
    // Catches a fifth copy, and in the rows with 0 frames any byte at all.
    QCOMPARE(sim->received().size(), frames * frame(36, {15}).size());
    if (pin != kPin)
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("falsches_passwort")});
    // Polling goes on exactly when the switch did not happen; arming just this PC stops it too.
    QCOMPARE(frm_empfang->aktualisierungsTimer->isActive(), !armed);
    if (armed) {
        QCOMPARE(frm_empfang->cbAktualisierungsDauer->currentText(), QString("-"));
        QCOMPARE(frm_empfang->lTimerZustand->text(), QString("Aus"));
        QCOMPARE(frm_empfang->lStatusLog->text(), SprachtextHolen("Armed_Mode"));
        QVERIFY(!frm_empfang->sbGeraetAktualisieren->isEnabled());
    }
    // The digits are wiped from the pad in every row, also after Cancel or a wrong PIN.
    QVERIFY(frm_passworteingabe->passwort.isEmpty());
    // The digits never reach a log.
    QVERIFY(frm_log->protokoll().lines().filter(kPin).isEmpty());
}

void TestModus::testSwitchRestartsPolling_data() {
    QTest::addColumn<bool>("abbrechen");
    QTest::newRow("OK") << false;
    // Expects the same as OK: once test is chosen, Cancel also leads to test state. Neither row
    // types a PIN.
    QTest::newRow("cancel with test chosen") << true;
}

void TestModus::testSwitchRestartsPolling() {
    QFETCH(bool, abbrechen);
    oeffnen();
    pollingEinschalten();
    // The armed state is set by hand instead of through the pad, so no arming frames mix with the
    // test frames compared below.
    frm_empfang->aktualisierungsTimer->stop();
    frm_empfang->statusTest = false;
    frm_empfang->isArmed = true;
    whenModal([&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        bildKlick(pad->iTest);
        klick(abbrechen ? pad->bCancel : pad->bOK);
    });
    const qint64 seit = TransmitterSimulator::steadyMs();
    bildKlick(frm_empfang->iStatus);
    expectFrames(frame(38, {15}), 4, 26, seit);
    QVERIFY(frm_empfang->statusTest && !frm_empfang->isArmed);
    // The interval chosen at the start is still selected, so polling resumes with it.
    QVERIFY(frm_empfang->aktualisierungsTimer->isActive());
    QCOMPARE(frm_empfang->lTimerZustand->text(), QString("Ein"));
    QCOMPARE(frm_empfang->lStatusLog->text(), SprachtextHolen("Test_Mode"));
}

void TestModus::failedWriteKeepsArmed() {
    auto fake = std::make_unique<RecordingComPort>();
    // The window takes over ownership in the next step; this plain pointer is kept to steer the
    // fake afterwards.
    RecordingComPort* port = fake.get();
    frm_empfang->setComPort(std::move(fake));
    // The window's working pointer is set along with the owned port, so that both mean the same
    // object.
    frm_empfang->ApdComPort = port;
    port->openFake();
    port->failWrite = true;
    // No transmitter answers on the fake port, so the flag that opening normally waits for is set
    // by hand.
    frm_empfang->modeminformationenGelesen = true;
    frm_empfang->statusTest = false;
    frm_empfang->isArmed = true;
    whenModal([&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        bildKlick(pad->iTest);
        klick(pad->bOK);
    });
    frm_empfang->Status_Aendern();
    // The state follows what was really sent. If the test frames could not leave, the receivers
    // may still be armed, and the program must go on showing that.
    QVERIFY(frm_empfang->isArmed && !frm_empfang->statusTest);
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QVERIFY(Dialogs::shownTexts().first().startsWith(SprachtextHolen("modus_nicht_gesendet")));
}

void TestModus::ctrlAAsksOnceThenThePin_data() {
    QTest::addColumn<QString>("fenster");
    QTest::addColumn<bool>("ja");
    QTest::addColumn<QString>("pin");
    QTest::addColumn<int>("frames");
    // Four windows with three cases each give twelve rows, which shows that the shortcut behaves
    // alike wherever it is pressed.
    for (const char* f : {"frm_empfang", "frm_modus_gruppen", "frm_geraete_aufschluesellung", "frm_senden_optionen"}) {
        QTest::addRow("%s: right PIN", f) << f << true << kPin << 4;
        QTest::addRow("%s: No", f) << f << false << kPin << 0;
        QTest::addRow("%s: wrong PIN", f) << f << true << "0000" << 0;
    }
}

void TestModus::ctrlAAsksOnceThenThePin() {
    QFETCH(QString, fenster);
    QFETCH(bool, ja);
    QFETCH(QString, pin);
    QFETCH(int, frames);
    oeffnen();
    // The casts give the branches one common type. A name not listed here falls through to the
    // last window.
    QWidget* w = fenster == "frm_empfang"         ? static_cast<QWidget*>(frm_empfang)
                 : fenster == "frm_modus_gruppen" ? static_cast<QWidget*>(frm_modus_gruppen)
                 : fenster == "frm_senden_optionen" ? static_cast<QWidget*>(frm_senden_optionen)
                                                    : static_cast<QWidget*>(frm_geraete_aufschluesellung);
    w->show();
    // Qt delivers a shortcut only in the active window, so the key press has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(w));
    sim->clearReceived(); // the send options ask the transmitter when shown
    // The question comes up during the key press, so its answer is queued beforehand.
    Dialogs::queueAnswer(ja ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    bool padGezeigt = false, nurPin = false;
    whenModal([&](QDialog* d) {
        // Null if the dialog is not the PIN pad; nothing is typed then.
        auto* pad = qobject_cast<Tfrm_passworteingabe*>(d);
        padGezeigt = pad;
        if (!pad)
            return;
        // On this path the pad offers neither the mode picture nor the choice for this PC alone;
        // the keypad is there from the start.
        nurPin = !pad->iArmed->isVisible() && !pad->cbNurPC->isVisible() && pad->pEingabe->isVisible();
        pinTippen(pad, pin);
    });
    const qint64 seit = TransmitterSimulator::steadyMs();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(padGezeigt, ja);
    QCOMPARE(nurPin, ja);
    // The full list in order: one question, and after a wrong PIN the refusal.
    QStringList fragen{SprachtextHolen("bSicherheitGroupArmedAll_frage")};
    if (pin != kPin && ja)
        fragen.append(SprachtextHolen("falsches_passwort"));
    QCOMPARE(Dialogs::shownTexts(), fragen); // asked once, no offer of the receiver test
    if (frames)
        expectFrames(frame(36, {15}), frames, 26, seit);
    QTest::qWait(100);
    QCOMPARE(sim->received().size(), frames * frame(36, {15}).size());
    QVERIFY(!frm_empfang->isArmed); // arming all receivers does not arm this PC's firing
    // Set once the frames have left, not by the question or by a wrong PIN. It notes that
    // receivers may be armed although this PC is not.
    QCOMPARE(frm_empfang->empfaengerScharfMoeglich, frames > 0);
}

void TestModus::unreadablePinRefusesArming() {
    // A sealed PIN that can no longer be opened: no PIN at all, never a default.
    frm_main->receiverPasswort.clear();
    // The state after a settings file whose PIN cannot be opened: empty text plus this flag, which
    // lets the program tell it from a PIN that was typed wrongly.
    frm_main->receiverPasswortUnlesbar = true;
    oeffnen();
    // Opening the window may have shown messages of its own; the comparison below wants just the
    // refusal.
    Dialogs::clearShown();
    whenModal([&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        bildKlick(pad->iArmed);
        // Even the PIN that is right in the other tests is refused here.
        pinTippen(pad, kPin);
    });
    bildKlick(frm_empfang->iStatus);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("pin_unlesbar")});
    QVERIFY(!frm_empfang->isArmed);
    // Ctrl+A asks its question, then refuses without a pad.
    Dialogs::clearShown();
    // The shortcut goes to the active window, so the receiver window is brought back to the front
    // after the pad.
    frm_empfang->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frm_empfang));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    bool padGezeigt = false;
    whenModal([&](QDialog* d) { padGezeigt = qobject_cast<Tfrm_passworteingabe*>(d); });
    QTest::keyClick(frm_empfang, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!padGezeigt);
    QCOMPARE(Dialogs::shownTexts(),
             (QStringList{SprachtextHolen("bSicherheitGroupArmedAll_frage"), SprachtextHolen("pin_unlesbar")}));
    QTest::qWait(100);
    // Covers both attempts, by picture and by shortcut: not one byte was sent.
    QVERIFY(sim->received().isEmpty());
}

void TestModus::groupArmedThenOhmRequestRefused() {
    oeffnen();
    device(3, "1193046", 'B');
    frm_modus_gruppen->show();
    // "ALL" and the one group that occurs among the devices.
    QCOMPARE(frm_modus_gruppen->cbSicherheitGroup->count(), 2);
    frm_modus_gruppen->cbSicherheitGroup->setCurrentText("B");
    // Answers are used up in the order they are queued, so these two calls must not change places.
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // the question
    Dialogs::queueAnswer(Dialogs::Answer::No);  // the offer of the receiver test
    whenModal([&](QDialog* d) { pinTippen(static_cast<Tfrm_passworteingabe*>(d), kPin); });
    const qint64 seit = TransmitterSimulator::steadyMs();
    klick(frm_modus_gruppen->bSicherheitGroupArmed);
    // Written out byte by byte as a check on the frame layout: 66 is the letter B, and the last
    // byte is the sum 49 + 2 + 66 + 2 = 119.
    expectFrames(TransmitterSimulator::bytes({85, 49, 2, 66, 2, 119}), 4, 30, seit);
    QCOMPARE(Dialogs::shownTexts(),
             (QStringList{SprachtextHolen("bSicherheitGroupArmed_frage"),
                          SprachtextHolen("modus_geandert_test_all_noetig_1") + "\n\r" +
                              SprachtextHolen("modus_geandert_test_all_noetig_2")}));
    QVERIFY(!frm_empfang->isArmed);
    // This PC is still not armed, yet the resistance request is refused because a group of
    // receivers is. The reason is left in abbruchGrund.
    QVERIFY(!frm_empfang->Befehl_senden(*Befehlssatz::OhmAnfragen("1193046", 1), 0));
    QCOMPARE(frm_empfang->abbruchGrund, SprachtextHolen("kein_OhmTest"));
}

void TestModus::allTestAsksOnce() {
    oeffnen();
    // Set by hand so that the last check can show the flag falling once all receivers were sent to
    // test.
    frm_empfang->empfaengerScharfMoeglich = true;
    frm_modus_gruppen->show();
    QCOMPARE(frm_modus_gruppen->cbSicherheitGroup->currentText(), QString("ALL"));
    // One answer for the question. No handler for a pad is set up, as going to test asks for no
    // PIN.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    const qint64 seit = TransmitterSimulator::steadyMs();
    klick(frm_modus_gruppen->bSicherheitGroupTest);
    expectFrames(frame(38, {15}), 4, 26, seit);
    QCOMPARE(Dialogs::shownTexts().size(), 2); // the question once, then the offer
    QCOMPARE(Dialogs::shownTexts().first(), SprachtextHolen("bSicherheitGroupTest_frage"));
    QVERIFY(!frm_empfang->empfaengerScharfMoeglich);
}

void TestModus::offDialog_data() {
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<bool>("zustimmen");
    QTest::addColumn<QByteArray>("frames");
    // All receivers have a frame of their own with code 32. A single group uses code 49 with its
    // letter and a state: 4 for off here, 2 for armed and 3 for sleep in other tests.
    QTest::newRow("ALL off") << "ALL" << true << frame(32, {15}).repeated(4);
    QTest::newRow("B off") << "B" << true << frame(49, {66, 4}).repeated(4);
    QTest::newRow("cancelled") << "B" << false << QByteArray();
}

void TestModus::offDialog() {
    QFETCH(QString, gruppe);
    QFETCH(bool, zustimmen);
    QFETCH(QByteArray, frames);
    oeffnen();
    device(3, "1193046", 'B');
    frm_modus_gruppen->show();
    frm_modus_gruppen->cbSicherheitGroup->setCurrentText(gruppe);
    bool zuBeginnGesperrt = false, nachZustimmungFrei = false;
    whenModal([&](QDialog*) {
        TfrmSicherheitsgruppeOffAbfrage* d = frmSicherheitsgruppeOffAbfrage;
        // The dialog opens on the refusing choice with the off button locked, so switching off
        // takes a deliberate change first.
        zuBeginnGesperrt = !d->bGeraeteAusschalten->isEnabled() && d->rbZustimmung2->isChecked();
        klick(d->rbZustimmung1);
        nachZustimmungFrei = d->bGeraeteAusschalten->isEnabled();
        klick(zustimmen ? d->bGeraeteAusschalten : d->bAusschaltenAbbrechen);
    });
    klick(frm_modus_gruppen->bSicherheitGroupOff);
    QVERIFY(zuBeginnGesperrt && nachZustimmungFrei);
    if (!frames.isEmpty())
        QTRY_COMPARE(sim->received(), frames);
    QTest::qWait(100);
    // In the cancelled row frames is empty, so this also proves that nothing was sent.
    QCOMPARE(sim->received(), frames);
    // The offer of the receiver test comes in every case.
    QCOMPARE(Dialogs::shownTexts().last(), SprachtextHolen("modus_geandert_test_all_noetig_1") + "\n\r" +
                                               SprachtextHolen("modus_geandert_test_all_noetig_2"));
}

void TestModus::sleepBookkeepingOnlyAfterFramesLeft() {
    oeffnen();
    TGeraet& b = device(3, "1193046", 'B');
    // A device of another group, which must stay awake while B is put to sleep.
    TGeraet& c = device(4, "7", 'C');
    frm_modus_gruppen->show();
    frm_modus_gruppen->cbSicherheitGroup->setCurrentText("B");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    const qint64 seit = TransmitterSimulator::steadyMs();
    klick(frm_modus_gruppen->bSicherheitGroupSleep);
    expectFrames(frame(49, {66, 3}), 4, 30, seit);
    QVERIFY(b.FSleep && b.FZustand == 3 && !c.FSleep);
    QCOMPARE(frm_modus_gruppen->sgSicherheitGroup->item(0, 6)->text(), QString("Sleep"));
    // The first dialog is the question itself, and it is shown as a warning.
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Warning);

    // A failed write: nothing counts as asleep, and the failure is named.
    auto fake = std::make_unique<RecordingComPort>();
    RecordingComPort* port = fake.get();
    // From here on the window writes to the failing port and the simulator gets nothing more.
    frm_empfang->setComPort(std::move(fake));
    frm_empfang->ApdComPort = port;
    port->openFake();
    port->failWrite = true;
    // Group C is still awake, so a wrong booking would be visible on it; B is asleep already.
    frm_modus_gruppen->cbSicherheitGroup->setCurrentText("C");
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    klick(frm_modus_gruppen->bSicherheitGroupSleep);
    QVERIFY(!c.FSleep && c.FZustand != 3);
    QVERIFY(Dialogs::shownTexts().last().startsWith(SprachtextHolen("modus_nicht_gesendet")));
}

void TestModus::groupListsAtShowing() {
    oeffnen();
    device(3, "1193046", 'B').FZustand = 2;
    // The slot is found through 4 and the number then changed to 3, so two slots carry the same
    // number.
    device(4, "7", 'B').FGeraete_Nummer = 3; // one number twice: both listed
    device(5, "9", 'A');
    frm_main->showTable.setRowCount(4);
    // The letter in the seventh column is the firing group by which the lower list is filtered
    // further down.
    frm_main->showTable.setRow(1, {"1", "1/1", "00:01,00", "", "", "", "c", "", "eins"});
    frm_main->showTable.setRow(2, {"2", "1/2", "00:02,00", "", "", "", "a", "", "zwei"});
    frm_modus_gruppen->show();
    QCOMPARE(frm_modus_gruppen->sgSicherheitGroup->rowCount(), 3);
    QCOMPARE(frm_modus_gruppen->lAnzahlSicherheitsgruppen->text(), "3 " + SprachtextHolen("AnzahlGeraete"));
    QCOMPARE(frm_modus_gruppen->cbZuendGroup->count(), 1);
    frm_modus_gruppen->cbSicherheitGroup->setCurrentText("B");
    QCOMPARE(frm_modus_gruppen->sgSicherheitGroup->rowCount(), 2);
    // The id in column 5 tells the two entries with number 3 apart. A list keyed by number would
    // show just one of them.
    QCOMPARE(frm_modus_gruppen->sgSicherheitGroup->item(0, 5)->text(), QString("1193046"));
    QCOMPARE(frm_modus_gruppen->sgSicherheitGroup->item(1, 5)->text(), QString("7"));
    frm_modus_gruppen->cbZuendGroup->setCurrentText("c");
    QCOMPARE(frm_modus_gruppen->sgZuendGroup->rowCount(), 1);
    QCOMPARE(frm_modus_gruppen->lAnzahlZuendungen->text(), "1 " + SprachtextHolen("AnzahlZuendungen"));
}

void TestModus::wakeupArmedAndCancelled() {
    oeffnen();
    TGeraet& b = device(3, "1193046", 'B');
    b.FSleep = true;
    // Out of test state the wake-up sends frames with code 36, as the expected bytes below show.
    frm_empfang->statusTest = false;
    frm_modus_gruppen->show();
    klick(frm_modus_gruppen->sbWakeup);
    QVERIFY(!frm_modus_gruppen->bClose->isEnabled());
    QCOMPARE(frm_modus_gruppen->sbWakeup->text(), SprachtextHolen("btn_cancel"));
    // Waits until the run is well under way, so that Cancel really interrupts it and does not come
    // before the first step.
    QTRY_VERIFY_WITH_TIMEOUT(frm_modus_gruppen->pbWakeup->value() >= 5, 5000);
    // The same button now cancels, as its caption has changed.
    klick(frm_modus_gruppen->sbWakeup);
    // Some frames have left by now. The count must stand still for the next 700 ms, or the timer
    // would still be sending.
    const int gesendet = int(sim->received().size());
    QTest::qWait(700);
    QCOMPARE(sim->received().size(), gesendet);
    // An interrupted wake-up may have missed receivers, so the device goes on counting as asleep.
    QVERIFY(b.FSleep);
    QVERIFY(frm_modus_gruppen->bClose->isEnabled());
    QCOMPARE(frm_modus_gruppen->pbWakeup->value(), 0);

    sim->clearReceived();
    Dialogs::clearShown();
    klick(frm_modus_gruppen->sbWakeup);
    QByteArray erwartet;
    // Twenty steps, s = 0 to 19, with four copies each make 80 frames. Step 2, for example, fills
    // frames 8 to 11, and the order must match exactly.
    for (int s = 0; s < 20; ++s)
        erwartet += frame(36, {s}).repeated(4);
    QTRY_COMPARE_WITH_TIMEOUT(sim->received(), erwartet, 20000);
    // The last frame can arrive before the window has finished the run, so the bookkeeping is
    // checked after the timer has stopped.
    QTRY_VERIFY(!frm_modus_gruppen->tWakeup->isActive());
    QVERIFY(!b.FSleep);
    QCOMPARE(Dialogs::shownTexts().size(), 1); // the offer of the receiver test
}

void TestModus::starReset() {
    oeffnen();
    frm_modus_gruppen->show();
    const qint64 seit = TransmitterSimulator::steadyMs();
    klick(frm_modus_gruppen->btn_StarReset);
    expectFrames(frame(26, {1}), 4, 26, seit);
    // The reset asks no question and reports nothing.
    QVERIFY(Dialogs::shown().empty());
}

void TestModus::receiverTestAfterModeChangeShowsRealState() {
    oeffnen();
    device(3, "1193046", 'B');
    frm_modus_gruppen->show();
    frm_modus_gruppen->cbSicherheitGroup->setCurrentText("B");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // Used for the offer that follows the arming. With Yes the receiver test starts by itself.
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // run the receiver test
    whenModal([&](QDialog* d) { pinTippen(static_cast<Tfrm_passworteingabe*>(d), kPin); });
    klick(frm_modus_gruppen->bSicherheitGroupArmed);
    // Proves that the receiver was really asked before its state is looked at.
    QTRY_VERIFY_WITH_TIMEOUT(sim->requestsFor(kIdB, 1) > 0, 5000);
    const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(3);
    // The slot is read afresh at each try. The answer arrives while the macro runs the event loop,
    // and the state must become 2, the value the arming frame carried.
    QTRY_COMPARE_WITH_TIMEOUT(frm_empfang->geraeteliste.geraet(s.i, s.j).FZustand, 2, 5000);
}

QTEST_MAIN(TestModus)
#include "tst_modus_gui.moc"
