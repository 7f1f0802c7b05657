/*
 * Drives a real Tfrm_empfang over a recording port and checks how the window reacts to sending,
 * receiving and its timers. Befehl_senden and GUI_sperren set the lock, timerGUITimer releases it,
 * and the cases read the outcome from widget states. Bytes enter through the port's inject and
 * leave in its written buffer, so no hardware takes part. Window, folder and port pointer are
 * rebuilt by init before every case, so no lock or flag carries over.
 */
#include "app/language.h"
#include "platform/comport.h"
#include "radio/befehlssatz.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "support/manualclock.h"
#include "support/recordingcomport.h"
#include "support/tempprogramfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTimer>

class TestEmpfangGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void frameWithWaitLocksUntilTimer();
    void secondLockKeepsFirstTimer();
    void fullPollKeepsLockAndShowsStop();
    void refusalShownInStatusLabel();
    void receivedBytesShowPicture();
    void testSignalButton_data();
    void testSignalButton();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<Tfrm_empfang> w;
    // Borrowed pointer: the window owns the port once setComPort has taken it, so this is valid
    // from init until cleanup resets w.
    RecordingComPort* port = nullptr;
    QList<QWidget*> locked() const;
};

void TestEmpfangGui::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    w = std::make_unique<Tfrm_empfang>();
    auto fake = std::make_unique<RecordingComPort>();
    port = fake.get();
    w->setComPort(std::move(fake));
    port->openFake();
}

void TestEmpfangGui::cleanup() {
    // The window goes first, so its folder still exists while its destructor runs.
    w.reset();
    dir.reset();
}

QList<QWidget*> TestEmpfangGui::locked() const {
    QList<QWidget*> list;
    for (const char* name : {"grid_devices", "sbGeraetAktualisieren", "cbUebersichtAnzeige",
                             "cbSortierKriterium", "cbMitOhm", "cbMitInaktiven", "iStatus", "bDeviceList",
                             "sbTestsignal", "panel_details", "pNavigation", "bGeraeteAufschluesellung"}) {
        QWidget* c = w->findChild<QWidget*>(name);
        if (!c)
            qWarning("missing %s", name);
        // A widget that is not found is added as null, so QVERIFY(c) in the caller fails instead
        // of the widget quietly dropping out of the check.
        list.append(c);
    }
    return list;
}

void TestEmpfangGui::frameWithWaitLocksUntilTimer() {
    // A wait of 1 ms is enough to lock, yet the release timer runs for 600 ms and not for the wait
    // itself.
    QVERIFY(w->Befehl_senden(Befehlssatz::GeraeteTestSchalten(), 1));
    QVERIFY(w->GUI_gesperrt);
    for (QWidget* c : locked()) {
        QVERIFY(c);
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    }
    QVERIFY(!w->iDatenSenden->isHidden());
    QVERIFY(w->timerGUI->isActive());
    QCOMPARE(w->timerGUI->interval(), 600);
    // The window's timer releases the lock.
    QTRY_VERIFY_WITH_TIMEOUT(!w->GUI_gesperrt, 3000);
    for (QWidget* c : locked())
        QVERIFY(c->isEnabled());
    QVERIFY(w->iDatenSenden->isHidden());
    QVERIFY(!w->timerGUI->isActive());

    // Without a wait nothing locks.
    QVERIFY(w->Befehl_senden(Befehlssatz::GeraeteTestSchalten(), 0));
    QVERIFY(!w->GUI_gesperrt);
    QVERIFY(!w->timerGUI->isActive());
}

void TestEmpfangGui::secondLockKeepsFirstTimer() {
    w->GUI_sperren(true, -1); // a caller's own lock: no release timer
    QVERIFY(!w->timerGUI->isActive());
    // The lock is already held, so this send starts no timer. Otherwise a timeout would end a lock
    // that its caller still relies on.
    QVERIFY(w->Befehl_senden(Befehlssatz::GeraeteTestSchalten(), 1));
    QVERIFY(!w->timerGUI->isActive());
    QVERIFY(w->GUI_gesperrt);
    w->GUI_sperren(false, -1);
    QVERIFY(!w->GUI_gesperrt);
}

void TestEmpfangGui::fullPollKeepsLockAndShowsStop() {
    w->testBoxAll = true;
    w->GUI_sperren(true, -1);
    QVERIFY(w->sbTest_Box_all->isHidden());
    QVERIFY(!w->sbTest_Box_all->isEnabled());
    QVERIFY(!w->sbAbbruch->isHidden());
    QVERIFY(!w->pbFortschritt->isHidden());
    QVERIFY(w->cbMitMessen->isHidden());
    // Called directly in place of a timeout. While testBoxAll is set the tick leaves the lock on;
    // once it is cleared, the same call unlocks and sets the bar to 100.
    w->timerGUITimer();
    QVERIFY(w->GUI_gesperrt);
    QVERIFY(!w->grid_devices->isEnabled());
    w->testBoxAll = false;
    w->timerGUITimer();
    QVERIFY(!w->GUI_gesperrt);
    QVERIFY(!w->sbTest_Box_all->isHidden());
    QVERIFY(w->sbAbbruch->isHidden());
    QVERIFY(w->pbFortschritt->isHidden());
    QCOMPARE(w->pbFortschritt->value(), 100);
    QVERIFY(!w->cbMitMessen->isHidden());
}

void TestEmpfangGui::refusalShownInStatusLabel() {
    w->isArmed = true;
    // The refusal comes before the lock and before the port, so neither a lock nor a byte may
    // remain from it.
    QVERIFY(!w->Befehl_senden(*Befehlssatz::OhmAnfragen("5", 1), 400));
    QCOMPARE(w->lStatusLog->text(), SprachtextHolen("kein_OhmTest"));
    QVERIFY(!w->GUI_gesperrt);
    QVERIFY(port->written.isEmpty());
}

void TestEmpfangGui::receivedBytesShowPicture() {
    // Until this flag is set, a received frame is answered with an information request instead of
    // being handled.
    w->modeminformationenGelesen = true;
    port->inject(QByteArray("\x55\x26\x01\x0f\x36", 5)); // 85 38 1 15 54: all receivers to test
    QVERIFY(!w->iDatenEmpfangen->isHidden());
    QVERIFY(w->empfang_timer->isActive());
    QCOMPARE(w->lStatusLog->text(), SprachtextHolen("Test_Mode"));
    QVERIFY(w->statusTest);
    QTRY_VERIFY_WITH_TIMEOUT(w->iDatenEmpfangen->isHidden(), 3000);
}

void TestEmpfangGui::testSignalButton_data() {
    QTest::addColumn<bool>("writes");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("logged"); // "Testsignal nicht gesendet"
    // The last byte is the sum after the start byte, modulo 256: 10 + 3 + 14 + 100 + 183 = 310,
    // less 256 gives 54, hex 36. The second frame has 15 in place of 14 and so ends in hex 37.
    QTest::newRow("sent") << true
                          << QByteArray("\x55\x0a\x03\x0e\x64\xb7\x36\x55\x0a\x03\x0f\x64\xb7\x37", 14)
                          << false;
    // The second frame of the pair never goes out alone.
    QTest::newRow("port fails") << false << QByteArray("\x55\x0a\x03\x0e\x64\xb7\x36", 7) << true;
}

void TestEmpfangGui::testSignalButton() {
    QFETCH(bool, writes);
    QFETCH(QByteArray, wire);
    QFETCH(bool, logged);
    Tfrm_log diagnose;
    frm_log = &diagnose;
    // Declared after diagnose and therefore destroyed before it, also when a check returns early,
    // so frm_log never points to a dead window.
    const auto zurueck = qScopeGuard([] { frm_log = nullptr; });
    ManualClock clock; // the pair's waits pass on the clock's reads
    clock.setAutoStep(1);
    w->show();
    // Showing opens the window's own port; the test's stands in for it.
    port->openFake();
    port->calls.clear();
    port->written.clear();
    port->failWrite = !writes;
    QTest::mouseClick(w->sbTestsignal, Qt::LeftButton);
    // A failed write is still recorded as a call, so the failing row expects one entry, not zero.
    QCOMPARE(port->calls.filter("write ").size(), writes ? 2 : 1);
    if (writes)
        QCOMPARE(port->written, wire);
    QCOMPARE(diagnose.protokoll().lines().contains("Testsignal nicht gesendet"), logged);
}

QTEST_MAIN(TestEmpfangGui)
#include "tst_empfang_gui.moc"
