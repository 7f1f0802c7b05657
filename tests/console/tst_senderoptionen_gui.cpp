#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "console/ui/unit_senderoptionen.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "support/recordingcomport.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

using Sim = TransmitterSimulator;
const QByteArray kAnfrage = Sim::bytes({200, 1, 0, 201});

void klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

void tippen(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

} // namespace

// The transmitter settings window against the simulated transmitter on its own port.
class TestSenderoptionen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answerIsShown();
    void placeIsKept();
    void settingsSent_data();
    void settingsSent();
    void keyIsFollowedByRequest();
    void rtsOnlyAroundSettings();
    void radioPortOpenLeavesItAlone();
    void portThatDoesNotOpen();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<Sim> sim;
    std::unique_ptr<WindowSet> windows;
    Tfrm_senderoptionen* w = nullptr;
    // Opens the window and waits for the transmitter's first answer.
    void oeffnen();
};

void TestSenderoptionen::init() {
    Screen::setPrimarySize({1920, 1080});
    dir = std::make_unique<TempProgramFolder>();
    sim = std::make_unique<Sim>();
    QVERIFY(sim->isValid());
    sim->setInformation(Sim::bytes({0, 50, 7, 5, 3}));
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", sim->portPath());
    ini.writeInteger("window_position", "windowX_senderoptionen", 120);
    ini.writeInteger("window_position", "windowY_senderoptionen", 300);
    windows = std::make_unique<WindowSet>();
    QVERIFY(SprachdateiLaden("english"));
    Dialogs::script();
    frm_main->receiver_port = 1;
    frm_log->protokoll().setRunLog();
    w = frm_senderoptionen;
}

void TestSenderoptionen::cleanup() {
    w = nullptr;
    windows.reset();
    sim.reset();
    dir.reset();
}

void TestSenderoptionen::oeffnen() {
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->lStatusLog->text(), QString("Offen"));
    QTRY_COMPARE(w->eSys->text(), QString("50"));
    QCOMPARE(sim->received(), kAnfrage);
    sim->clearReceived();
}

// The answer 0 50 7 5 3 to the request on opening: address, key, frequency and power + 1;
// the first answer hides the send buttons, typing shows one, sending hides it again.
void TestSenderoptionen::answerIsShown() {
    oeffnen();
    QCOMPARE(w->eSecKey->text(), QString("7"));
    QCOMPARE(w->eFreg->text(), QString("5"));
    QCOMPARE(w->ePower->text(), QString("4"));
    QCOMPARE(sim->informationRequests(), 1);
    for (BitBtn* b : {w->bSecKey, w->bFreg, w->bPower})
        QVERIFY(b->isHidden());
    QCOMPARE(w->bSchließen->text(), SprachtextHolen("bSchließen"));

    tippen(w->eFreg, "9");
    QVERIFY(w->bFreg->isVisible());
    QVERIFY(w->bPower->isHidden());
    klick(w->bFreg);
    QVERIFY(w->bFreg->isHidden());
    QTRY_COMPARE(sim->received(), Sim::bytes({200, 3, 9, 212}));
    QVERIFY(Dialogs::shownTexts().isEmpty());

    klick(w->bSchließen);
    QVERIFY(!w->isVisible());
    QVERIFY(!w->ApdComPort->isOpen());
}

// The stored place: windowX is the top edge, windowY the left; closing stores the place.
void TestSenderoptionen::placeIsKept() {
    QCOMPARE(w->pos(), QPoint(300, 120));
    oeffnen();
    w->move(410, 95);
    klick(w->bSchließen);
    QCOMPARE(frm_main->windowX_senderoptionen, 95);
    QCOMPARE(frm_main->windowY_senderoptionen, 410);
}

void TestSenderoptionen::settingsSent_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("frequency 5") << "eFreg"
                                 << "5" << Sim::bytes({200, 3, 5, 208});
    QTest::newRow("power 11") << "ePower"
                              << "11" << Sim::bytes({200, 4, 10, 214});
    QTest::newRow("power 1") << "ePower"
                             << "1" << Sim::bytes({200, 4, 0, 204});
    // A frequency of 300 would travel as its low byte 44: refused.
    QTest::newRow("frequency 300") << "eFreg"
                                   << "300" << QByteArray();
    QTest::newRow("power 0") << "ePower"
                             << "0" << QByteArray();
    QTest::newRow("key 256") << "eSecKey"
                             << "256" << QByteArray();
    QTest::newRow("no number") << "eFreg"
                               << "x1" << QByteArray();
}

void TestSenderoptionen::settingsSent() {
    QFETCH(QString, feld);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    oeffnen();
    auto* edit = w->findChild<QLineEdit*>(feld);
    QVERIFY(edit);
    BitBtn* knopf = edit == w->eFreg ? w->bFreg : edit == w->ePower ? w->bPower : w->bSecKey;
    tippen(edit, text);
    klick(knopf);
    QVERIFY(knopf->isHidden());
    if (bytes.isEmpty()) {
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_sendereinstellung_ungueltig")});
        // Nothing left: the next good setting is the first bytes the transmitter hears.
        tippen(w->eFreg, "3");
        klick(w->bFreg);
        QTRY_COMPARE(sim->received(), Sim::bytes({200, 3, 3, 206}));
        return;
    }
    QTRY_COMPARE(sim->received(), bytes);
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// A new key 60 goes out as 200 2 60 6 (the sum wraps), and at least 100 ms later the
// information is asked for again; its answer is shown.
void TestSenderoptionen::keyIsFollowedByRequest() {
    oeffnen();
    sim->setInformation(Sim::bytes({1, 44, 60, 5, 3}));
    tippen(w->eSecKey, "60");
    const qint64 geklickt = Sim::steadyUs();
    klick(w->bSecKey);
    QTRY_COMPARE(sim->received(), Sim::bytes({200, 2, 60, 6}) + kAnfrage);
    // The request follows a busy wait of 100 ms that begins once the key has left: it cannot
    // be read earlier than 100 ms after the click, however late the simulator reads.
    const auto a = sim->arrivals();
    QVERIFY2(a.at(4).atUs - geklickt >= 100'000, qPrintable(QString::number(a.at(4).atUs - geklickt)));
    QTRY_COMPARE(w->eSys->text(), QString("300"));
    QCOMPARE(w->eSecKey->text(), QString("60"));
    // Not the first answer: the buttons stay as they are.
    QVERIFY(w->bSecKey->isHidden());
    // The key goes to no log.
    for (const QStringList* log : {&frm_log_file->protokoll().lines(), &frm_log->protokoll().lines()})
        for (const QString& line : *log)
            QVERIFY2(!line.contains(QRegularExpression("\\b60\\b")), qPrintable(line));
}

// The request goes out with RTS low; a setting is keyed with RTS over its write and drain.
void TestSenderoptionen::rtsOnlyAroundSettings() {
    auto* port = new RecordingComPort;
    w->setComPort(std::unique_ptr<ComPort>(port));
    w->show();
    QCOMPARE(w->lStatusLog->text(), QString("Offen"));
    tippen(w->eFreg, "5");
    klick(w->bFreg);
    const qsizetype anfrage = port->calls.indexOf("write 200 1 0 201");
    QVERIFY(anfrage > 0);
    QVERIFY(!port->calls.mid(0, anfrage).contains("rts 1"));
    QCOMPARE(port->calls.mid(anfrage),
             (QStringList{"write 200 1 0 201", "drain", "rts 1", "write 200 3 5 208", "drain", "rts 0"}));
    QCOMPARE(port->settings().baudRate, 38400);
}

void TestSenderoptionen::radioPortOpenLeavesItAlone() {
    frm_empfang->ApdComPort->setComNumber(1);
    QVERIFY(frm_empfang->ApdComPort->open());
    w->show();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("receiver_schließen")});
    QTRY_VERIFY(!w->isVisible());
    QVERIFY(frm_empfang->ApdComPort->isOpen());
    QVERIFY(!w->ApdComPort->isOpen());
    QCOMPARE(sim->received(), QByteArray());
}

void TestSenderoptionen::portThatDoesNotOpen() {
    frm_main->receiver_port = 7; // no device recorded for it
    w->show();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("connection_error")});
    QCOMPARE(w->lStatusLog->text(), SprachtextHolen("connection_error"));
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(w->ApdComPort->comNumber(), 0);
    QCOMPARE(sim->received(), QByteArray());
}

QTEST_MAIN(TestSenderoptionen)
#include "tst_senderoptionen_gui.moc"
