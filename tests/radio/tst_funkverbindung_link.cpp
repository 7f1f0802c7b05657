#include "app/language.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "radio/befehlssatz.h"
#include "support/linkprobe.h"
#include "support/manualclock.h"
#include "support/portlist.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    return TransmitterSimulator::bytes(values);
}
// A frame as the wire carries it, with its checksum.
QByteArray frame(int start, int code, std::initializer_list<int> data) {
    return TransmitterSimulator::frame(start, code, data);
}

// The 15 data bytes of a receiver-test answer: short codes 2 (armed), box 5, type DEV01,
// battery 87 %, stored-show checksum 0x0403, no deep discharge, error bits 0, 12 lines,
// 1 sequence, group "A", then the channel counters.
const QByteArray kTestDaten = bytes({2, 105, 1, 87, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9});

int countMessages = 0;
QtMessageHandler previousHandler = nullptr;
void countRtsMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains("cannot set") && message.contains("RTS"))
        ++countMessages;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

class TestFunkverbindungLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void informationExchange();
    void informationStartingWith85();
    void sentFrameBytesAndWait();
    void transmitterCommandOnTheWire();
    void receiverTestAnswerFillsDeviceRecord();
    void receivedStreams_data();
    void receivedStreams();
    void longFalseLengthThenSilence();
    void noiseThenFrameAcrossTheSilenceMark();
    void junkPassingTheTestIsNotTheInformation();
    void informationBehindAnotherSendersFrame();
    void lateAnswerGoesToTheDeviceAsked();
    void rtsOfPseudoTerminalLoggedOnce();
    void stalledLinkKeepsThePort();
    void failingDeviceClosesThePortAndSaysSo();
    void chosenPortOpensAndIsRecorded();
    void portThatCannotOpen();
    void watcherReportsRemovalOfRadioPort();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<LinkProbe> link;
    void openAndReadInformation();
    // Sends bytes to the program and waits until it has read them, so each chunk is one read.
    void deliver(const QByteArray& chunk);
};

void TestFunkverbindungLink::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    link = std::make_unique<LinkProbe>();
    link->setReceiverPort(1);
}

void TestFunkverbindungLink::cleanup() {
    link.reset();
    sim.reset();
    dir.reset();
    ComPort::setChooser({});
}

void TestFunkverbindungLink::openAndReadInformation() {
    QVERIFY(link->VerbindungOeffnen());
    QVERIFY(link->ModemInformationenLesen());
    QTRY_VERIFY(link->modeminformationenGelesen);
    sim->clearReceived();
    link->calls.clear();
}

void TestFunkverbindungLink::deliver(const QByteArray& chunk) {
    const qint64 before = link->gelesenGesamt();
    sim->inject(chunk);
    QTRY_COMPARE(link->gelesenGesamt(), before + chunk.size());
}

void TestFunkverbindungLink::informationExchange() {
    QVERIFY(link->VerbindungOeffnen());
    QCOMPARE(link->ApdComPort->path(), sim->portPath());
    QVERIFY(!link->modeminformationenGelesen);
    QVERIFY(link->ModemInformationenLesen());
    QTRY_VERIFY(link->modeminformationenGelesen);
    QCOMPARE(sim->received(), bytes({200, 1, 0, 201}));
    QCOMPARE(sim->informationRequests(), 1);
    QCOMPARE(link->modemInfo.high * 256 + link->modemInfo.low, 300);
    QCOMPARE(link->modemInfo.cs, 7);
    QCOMPARE(link->modemInfo.freq, 3);
    QCOMPARE(link->modemInfo.power, 5);
    QCOMPARE(link->callsStartingWith("titel").size(), 1);
    QVERIFY(link->callsStartingWith("titel").first().endsWith(SprachtextHolen("lPower_o") + ": 6"));
}

void TestFunkverbindungLink::informationStartingWith85() {
    sim->setInformation(bytes({85, 2, 9, 4, 1}));
    openAndReadInformation();
    QCOMPARE(link->modemInfo.high, 85);
    QCOMPARE(link->modemInfo.low, 2);
    QCOMPARE(link->modemInfo.freq, 4);
    QVERIFY(link->diag.lines().filter("Fehlerhaftes").isEmpty());
    // Frames flow after it.
    deliver(frame(85, 38, {15}));
    QVERIFY(link->calls.contains("testmode"));
}

void TestFunkverbindungLink::sentFrameBytesAndWait() {
    openAndReadInformation();
    TBefehl befehl = *Befehlssatz::SicherheitsgruppeAendern("1193046", "B");
    QElapsedTimer timer;
    timer.start();
    QVERIFY(link->Befehl_senden(befehl, 30));
    QVERIFY(timer.elapsed() >= 30);
    const QByteArray expected = bytes({85, 24, 4, 18, 52, 86, 66, 250});
    QTRY_COMPARE(sim->received(), expected);
    QCOMPARE(link->diag.lines().last(), QString("Senden: 85 24 4 18 52 86 66 250"));
    QCOMPARE(link->calls, QStringList({"sperren 1 600"}));
}

void TestFunkverbindungLink::transmitterCommandOnTheWire() {
    openAndReadInformation();
    QVERIFY(link->SendereinstellungSenden("", "", "11"));
    QTRY_COMPARE(sim->received(), bytes({200, 4, 10, 214}));
}

void TestFunkverbindungLink::receiverTestAnswerFillsDeviceRecord() {
    sim->addReceiver(1193046, kTestDaten);
    openAndReadInformation();
    link->geraete.insert("1193046", TGeraet("1193046"));
    link->akt_id = "1193046";
    link->erwarteteBefehle = QStringList{"1193046", "170 2 15"};
    // The answer arrives while the send path waits; it is read once the wait is over.
    QVERIFY(link->Befehl_senden(*Befehlssatz::GeraetAnfragen("1193046"), 100));
    const TGeraet& g = link->geraete["1193046"];
    QTRY_COMPARE(g.FBatterie, 87);
    QCOMPARE(g.FKurzcodes, 2);
    QCOMPARE(g.FBox, 105);
    QCOMPARE(g.getBoxReal(), 5);
    QCOMPARE(g.ausgabe_Typ(), QString("DEV01"));
    QCOMPARE(g.ausgabe_Pruefsumme(), QString("1027"));
    QCOMPARE(g.ausgabe_Sicherheitsgruppe(), QString("A"));
    QCOMPARE(g.FStatus, 4);
    QCOMPARE(link->erwarteteBefehle, QStringList({"1193046", "DEL"}));
    QVERIFY(link->diag.lines().contains("Empfang: 170 2 15 2 105 1 87 3 4 0 0 12 1 65 0 5 7 9 62"));
}

void TestFunkverbindungLink::receivedStreams_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QStringList>("received"); // the frames dispatched, in order
    QTest::addColumn<int>("bad");              // lines "Fehlerhaftes Datenpaket"

    const QByteArray test = frame(85, 38, {15});
    const QByteArray armed = frame(85, 36, {15});
    const QByteArray range = frame(170, 7, {1, 2, 3});
    QTest::newRow("split across reads")
        << QList<QByteArray>{test.left(2), test.mid(2, 2), test.mid(4)} << QStringList{"85 38 1 15 54"} << 0;
    QTest::newRow("two frames in one read")
        << QList<QByteArray>{test + armed} << QStringList{"85 38 1 15 54", "85 36 1 15 52"} << 0;
    QByteArray wrong = armed;
    wrong[4] = 53;
    QTest::newRow("bad checksum, then good")
        << QList<QByteArray>{wrong + test} << QStringList{"85 38 1 15 54"} << 1;
    QTest::newRow("stray 85 and 170 bytes")
        << QList<QByteArray>{bytes({3, 170, 5}), bytes({2, 9, 85, 1, 0}) + range}
        << QStringList{"170 7 3 1 2 3 16"} << 2;
    QTest::newRow("second frame split behind the first")
        << QList<QByteArray>{range + test.left(3), test.mid(3)}
        << QStringList{"170 7 3 1 2 3 16", "85 38 1 15 54"} << 0;
}

void TestFunkverbindungLink::receivedStreams() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, received);
    QFETCH(int, bad);
    openAndReadInformation();
    for (const QByteArray& chunk : chunks)
        deliver(chunk);
    QStringList dispatched;
    for (const QString& line : link->diag.lines())
        if (line.startsWith("Empfang: "))
            dispatched.append(line.mid(9));
    QCOMPARE(dispatched, received);
    QCOMPARE(link->diag.lines().filter("Fehlerhaftes Datenpaket: ").size(), bad);
}

void TestFunkverbindungLink::longFalseLengthThenSilence() {
    openAndReadInformation();
    // A false start byte announcing 200 data bytes swallows the frame behind it until the
    // line has been silent for 500 ms.
    deliver(bytes({170, 4, 200}) + frame(85, 38, {15}));
    QVERIFY(link->diag.lines().filter("Empfang: ").isEmpty());
    QTRY_VERIFY(link->diag.lines().contains("Empfang: 85 38 1 15 54"));
    QVERIFY(link->empfangsBytes.isEmpty());
    // What comes after the silence is read from a clean start.
    deliver(frame(85, 36, {15}));
    QVERIFY(link->diag.lines().contains("Empfang: 85 36 1 15 52"));
}

// The 500 ms of silence count from the byte that can begin a frame: noise just before a
// real frame must not cut that frame off.
void TestFunkverbindungLink::noiseThenFrameAcrossTheSilenceMark() {
    openAndReadInformation();
    ManualClock clock;
    const QByteArray test = frame(85, 38, {15});
    deliver(bytes({7, 9}));
    clock.advance(490);
    deliver(test.left(3));
    clock.advance(15);
    link->StilleTesten(); // as the silence timer does, 505 ms after the noise
    deliver(test.mid(3));
    QCOMPARE(link->diag.lines().filter("Empfang: "), QStringList({"Empfang: 85 38 1 15 54"}));
    QVERIFY(link->diag.lines().filter("verworfen").isEmpty());
    // Silence from the frame's own start gives up what then waits.
    deliver(test.left(2));
    clock.advance(500);
    link->StilleTesten();
    QVERIFY(link->empfangsBytes.isEmpty());
    QCOMPARE(link->diag.lines().filter("verworfen").size(), 1);
}

// With the request pending, five bytes that pass the information test in front of another
// sender's frame may be junk: the request stays open, and the real answer after them is the
// information.
void TestFunkverbindungLink::junkPassingTheTestIsNotTheInformation() {
    sim->setInformation({});
    QVERIFY(link->VerbindungOeffnen());
    QVERIFY(link->ModemInformationenLesen());
    deliver(bytes({7, 9, 0, 1, 2, 85, 26, 1, 1, 28}));
    QVERIFY(link->modemAnfrageOffen);
    deliver(bytes({1, 44, 60, 3, 5}));
    QVERIFY(link->modeminformationenGelesen);
    QCOMPARE(link->modemInfo.high * 256 + link->modemInfo.low, 300);
    QCOMPARE(link->modemInfo.cs, 60);
    QVERIFY(!link->modemAnfrageOffen);
    QVERIFY(link->callsStartingWith("titel").last().contains(": 300; "));
}

void TestFunkverbindungLink::informationBehindAnotherSendersFrame() {
    sim->setInformation({});
    QVERIFY(link->VerbindungOeffnen());
    QVERIFY(link->ModemInformationenLesen());
    QTRY_COMPARE(sim->informationRequests(), 1);
    deliver(frame(85, 1, {0, 4, 210}) + bytes({1, 44, 7, 3, 5}));
    QVERIFY(link->modeminformationenGelesen);
    QCOMPARE(link->modemInfo.low, 44);
    // Read, so not asked for again; the frame heard before it does not count.
    QVERIFY(link->diag.lines().filter("Empfang: ").isEmpty());
    deliver(frame(85, 38, {15}));
    QCOMPARE(sim->informationRequests(), 1);
    QVERIFY(link->calls.contains("testmode"));
}

// An answer held back by a false start byte is released by the silence after the poll has
// moved on to the next device: it still belongs to the device that was asked.
void TestFunkverbindungLink::lateAnswerGoesToTheDeviceAsked() {
    openAndReadInformation();
    ManualClock clock;
    link->geraete.insert("1193046", TGeraet("1193046"));
    link->geraete.insert("1193047", TGeraet("1193047"));
    link->erwarteteBefehle = QStringList{"1193046", "170 2 15", "1193047", "170 2 15"};
    link->akt_id = "1193046";
    deliver(bytes({170, 4, 200}) + frame(170, 2, {2, 105, 1, 87, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9}));
    link->akt_id = "1193047";
    clock.advance(500);
    link->StilleTesten();
    QCOMPARE(link->geraete["1193046"].FBatterie, 87);
    QCOMPARE(link->geraete["1193047"].FBatterie, TGeraet("1193047").FBatterie);
    QCOMPARE(link->erwarteteBefehle, QStringList({"1193046", "DEL", "1193047", "170 2 15"}));
    QCOMPARE(link->akt_id, QString("1193047"));
}

void TestFunkverbindungLink::rtsOfPseudoTerminalLoggedOnce() {
    countMessages = 0;
    previousHandler = qInstallMessageHandler(countRtsMessages);
    openAndReadInformation();
    QVERIFY(link->Befehl_senden(Befehlssatz::GeraeteTestSchalten(), 0));
    QVERIFY(link->Befehl_senden(Befehlssatz::GeraeteTestSchalten(), 0));
    qInstallMessageHandler(previousHandler);
    QCOMPARE(countMessages, 1);
    QTRY_COMPARE(sim->received().size(), 10);
}

// The transmitter stops reading until its queue is full, then reads again: the port stays
// open, the failure is shown and logged once, and the next frame leaves whole and alone.
void TestFunkverbindungLink::stalledLinkKeepsThePort() {
    openAndReadInformation();
    sim->setReading(false);
    TBefehl test = Befehlssatz::GeraeteTestSchalten();
    for (int i = 0; i < 2; ++i) {
        // What a stall leaves queued: far more than the pseudo-terminal holds.
        QVERIFY(link->ApdComPort->write(QByteArray(256 * 1024, char(7))));
        QVERIFY(!link->Befehl_senden(test, 0));
    }
    QCoreApplication::processEvents(); // the port's own error reports
    QVERIFY(link->ApdComPort->isOpen());
    QCOMPARE(link->callsStartingWith("status "),
             QStringList({"status " + SprachtextHolen("senden_fehlgeschlagen")}));
    QCOMPARE(link->events.lines().filter("Senden fehlgeschlagen: ").size(), 1);
    QCOMPARE(link->diag.lines().filter("Senden fehlgeschlagen: ").size(), 2);

    sim->setReading(true);
    TBefehl armed = Befehlssatz::GeraeteArmedSchalten();
    QVERIFY(link->Befehl_senden(test, 0));
    QVERIFY(link->Befehl_senden(armed, 0));
    const QByteArray frames = test.toBytes() + armed.toBytes();
    QTRY_VERIFY(sim->received().endsWith(frames));
    // Of the half megabyte queued, only what the pseudo-terminal had passed to the far side
    // before the discard (its 4 KB line buffer, a read under way) comes ahead of the frames;
    // nothing behind them.
    const QByteArray vorher = sim->received().chopped(frames.size());
    QVERIFY2(vorher.size() <= 8192, QByteArray::number(vorher.size()).constData());
    QCOMPARE(vorher, QByteArray(vorher.size(), char(7)));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

void TestFunkverbindungLink::failingDeviceClosesThePortAndSaysSo() {
    openAndReadInformation();
    sim->hangUp();
    QTRY_VERIFY(!link->ApdComPort->isOpen());
    // The failed read: its message, then the number of the byte it failed on.
    const QString error = link->ApdComPort->errorString();
    QVERIFY(!error.isEmpty());
    const QStringList lines = link->diag.lines();
    const qsizetype at = lines.indexOf(error);
    QVERIFY(at >= 0 && at + 1 < lines.size());
    QCOMPARE(lines.at(at + 1), QString("Fehler 1"));
    QCOMPARE(link->diag.lines().filter("Funkport geschlossen: ").size(), 1);
    QCOMPARE(link->events.lines().filter("Funkport geschlossen: ").size(), 1);
    QVERIFY(!link->Befehl_senden(Befehlssatz::GeraeteTestSchalten(), 0));
}

void TestFunkverbindungLink::chosenPortOpensAndIsRecorded() {
    IniFile(dir->file("velmora.ini")).eraseSection("ComPorts");
    const QString path = sim->portPath();
    ComPort::setChooser([path] { return path; });
    link->setReceiverPort(0);
    openAndReadInformation();
    const IniFile ini(dir->file("velmora.ini"));
    QCOMPARE(ini.readString("ComPorts", "1", ""), path);
    QCOMPARE(ini.readInteger("ReceiverPort", "receiverport", -1), 1);
    QCOMPARE(link->receiverPort(), 1);
}

void TestFunkverbindungLink::portThatCannotOpen() {
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", dir->file("no-such-tty"));
    QVERIFY(!link->VerbindungOeffnen());
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_comport_error") + " 1"}));
    QCOMPARE(link->diag.lines().size(), 1);
    QVERIFY(link->diag.lines().first().startsWith("Funkport nicht geöffnet: "));
    QCOMPARE(IniFile(dir->file("velmora.ini")).readInteger("ReceiverPort", "receiverport", -1), 0);
    // Asking the closed port for the information fails as the transmitter being gone.
    QVERIFY(!link->ModemInformationenLesen());
    QVERIFY(link->calls.contains("status " + SprachtextHolen("connection_error")));
}

void TestFunkverbindungLink::watcherReportsRemovalOfRadioPort() {
    PortList present({"/dev/ttyS0", sim->portPath()});
    link->setPortWatcher(std::make_unique<PortWatcher>(nullptr, present.source()));
    link->portWatcher()->start();
    openAndReadInformation();
    present.set({"/dev/ttyS0"});
    link->portWatcher()->check();
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({SprachtextHolen("empfang_modem_ausgesteckt") + " " + sim->portPath()}));
    QCOMPARE(link->modemInfo.high, 0);
    // Back again while the window shows: reopened and asked for the information.
    link->sichtbar = true;
    present.set({"/dev/ttyS0", sim->portPath()});
    link->portWatcher()->check();
    QTRY_VERIFY(link->modeminformationenGelesen);
    QCOMPARE(link->modemInfo.low, 44);
}

QTEST_GUILESS_MAIN(TestFunkverbindungLink)
#include "tst_funkverbindung_link.moc"
