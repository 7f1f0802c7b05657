// The simulated field of receivers behind the transmitter simulator, heard through the real
// send and receive path over a pseudo-terminal.
#include "app/language.h"
#include "app/showtable.h"
#include "console/funkprogrammierung.h"
#include "console/runengine.h"
#include "platform/inifile.h"
#include "radio/befehlssatz.h"
#include "support/linkprobe.h"
#include "support/receiverfield.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QTest>

namespace {
// The three identities are consecutive numbers, so as three bytes they differ in the last one
// alone: 1193046 is 18 * 65536 + 52 * 256 + 86, and the next two end in 87 and 88.
constexpr int kFuenf = 1193046;  // box 5, group A
constexpr int kSechs = 1193047;  // box 6, group B
constexpr int kStumm = 1193048;  // box 7, group A
QString id(int identity) {
    return QString::number(identity);
}
ReceiverField::Receiver receiver(int identity, int type, int box, char group, int battery) {
    ReceiverField::Receiver r;
    r.identity = identity;
    r.type = type;
    r.box = box;
    r.group = group;
    r.battery = battery;
    return r;
}
} // namespace

class TestReceiverFieldLink : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void answersAsEachReceiverIs_data();
    void answersAsEachReceiverIs();
    void modesFromBroadcastGroupAndIdentityFrames();
    void storesTheShowProgrammedByRadio();
    void recordsFiringOnlyWhileArmed();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<ReceiverField> field;
    std::unique_ptr<LinkProbe> link;
    // Sends a frame through the send path and waits until the transmitter has read it all.
    void send(const TBefehl& befehl);
};

// The path of the pseudo-terminal goes into the ini file under key 1 of ComPorts before the link
// opens, because setReceiverPort(1) selects that entry. The modem information is exchanged here
// and the received bytes cleared afterwards, so a test starts with an open link and a buffer
// without start-up traffic.
void TestReceiverFieldLink::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    Dialogs::script();
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    field = std::make_unique<ReceiverField>(*sim);
    field->add(receiver(kFuenf, 1, 5, 'A', 87));
    field->add(receiver(kSechs, 4, 6, 'B', 64));
    field->add(receiver(kStumm, 1, 7, 'A', 50));
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    link = std::make_unique<LinkProbe>();
    link->setReceiverPort(1);
    QVERIFY(link->VerbindungOeffnen());
    QVERIFY(link->ModemInformationenLesen());
    QTRY_VERIFY(link->modeminformationenGelesen);
    sim->clearReceived();
}

// Takes things down in the reverse order of init: the link goes before the simulator whose port it
// has open, and the field before the simulator it was built on.
void TestReceiverFieldLink::cleanup() {
    link.reset();
    field.reset();
    sim.reset();
    dir.reset();
}

// Counts from the bytes already received, so several sends in a row need no clearing. A frame is
// FLaenge data bytes plus 4 more: with an FLaenge of 4, the wait ends at exactly 8 additional
// bytes. A failed check in here marks the test as failed but returns from send alone; the calling
// test continues.
void TestReceiverFieldLink::send(const TBefehl& befehl) {
    const qsizetype before = sim->received().size();
    TBefehl b = befehl;
    QVERIFY(link->Befehl_senden(b, 0));
    QTRY_COMPARE(sim->received().size(), before + b.FLaenge + 4);
}

// Late is expected to end like None, just 300 ms later. Silent and BadChecksum both leave the
// record untouched, and it is the count of dropped frames, 0 against 1, that tells them apart.
void TestReceiverFieldLink::answersAsEachReceiverIs_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("applied"); // the answer reached the device record
    QTest::addColumn<int>("bad");      // frames dropped as "Fehlerhaftes Datenpaket"
    QTest::newRow("answers") << int(ReceiverField::Fault::None) << true << 0;
    QTest::newRow("late") << int(ReceiverField::Fault::Late) << true << 0;
    QTest::newRow("silent") << int(ReceiverField::Fault::Silent) << false << 0;
    QTest::newRow("bad checksum") << int(ReceiverField::Fault::BadChecksum) << false << 1;
}

void TestReceiverFieldLink::answersAsEachReceiverIs() {
    QFETCH(int, fault);
    QFETCH(bool, applied);
    QFETCH(int, bad);
    field->setFault(kFuenf, ReceiverField::Fault(fault), 300);
    // The link needs a record under the identity, the current identity and the start of the
    // expected answer before the request goes out, since the answer may come in while send is
    // still waiting.
    link->geraete.insert(id(kFuenf), TGeraet(id(kFuenf)));
    link->akt_id = id(kFuenf);
    link->erwarteteBefehle = QStringList{id(kFuenf), "170 2 15"};
    // Taken before the request is sent, so the measured time covers the whole delay and cannot
    // come out shorter than the 300 ms set above.
    const qint64 asked = TransmitterSimulator::steadyMs();
    send(*Befehlssatz::GeraetAnfragen(id(kFuenf)));
    // The request is counted for the silent receiver too, which shows that a missing answer is not
    // a request that got lost.
    QTRY_COMPARE(field->testRequests(kFuenf), 1);
    const TGeraet& g = link->geraete[id(kFuenf)];
    if (applied) {
        QTRY_COMPARE(g.FBatterie, 87);
        QCOMPARE(g.getBoxReal(), 5);
        QCOMPARE(g.ausgabe_Sicherheitsgruppe(), QString("A"));
        if (ReceiverField::Fault(fault) == ReceiverField::Fault::Late)
            QVERIFY(TransmitterSimulator::steadyMs() - asked >= 300);
    }
    // The other receivers are unaffected; once the next answer is in, anything the first
    // receiver sent has arrived too.
    link->geraete.insert(id(kSechs), TGeraet(id(kSechs)));
    link->akt_id = id(kSechs);
    link->erwarteteBefehle = QStringList{id(kSechs), "170 2 15"};
    send(*Befehlssatz::GeraetAnfragen(id(kSechs)));
    QTRY_COMPARE(link->geraete[id(kSechs)].FBatterie, 64);
    QCOMPARE(link->diag.lines().filter("Fehlerhaftes Datenpaket: ").size(), bad);
    if (!applied) {
        // A freshly built TGeraet supplies the expected battery value, so the check holds whatever
        // the default is.
        QCOMPARE(g.FBatterie, TGeraet(id(kFuenf)).FBatterie);
        QVERIFY(link->diag.lines().filter("Empfang: 170 2 15 0 105").isEmpty());
    }
}

void TestReceiverFieldLink::modesFromBroadcastGroupAndIdentityFrames() {
    using Mode = ReceiverField::Mode;
    // Waits for one receiver and then reads the other two without waiting, as a single broadcast
    // frame has to switch all three.
    send(Befehlssatz::GeraeteArmedSchalten());
    QTRY_COMPARE(field->mode(kStumm), Mode::Armed);
    QCOMPARE(field->mode(kFuenf), Mode::Armed);
    QCOMPARE(field->mode(kSechs), Mode::Armed);
    QCOMPARE(quint8(field->testAnswer(kSechs).at(0)), quint8(0x02));

    // The group travels as its character code: 'A' is 65, so the data reads "65 1". Boxes 5 and 7
    // change to test mode while box 6 in group B stays armed.
    send(*TBefehl::build(49, 2, QStringLiteral("%1 1").arg(int('A')))); // group A to test
    QTRY_COMPARE(field->mode(kFuenf), Mode::Test);
    QCOMPARE(field->mode(kStumm), Mode::Test);
    QCOMPARE(field->mode(kSechs), Mode::Armed);

    send(Befehlssatz::GeraeteSleepSchalten());
    QTRY_COMPARE(field->mode(kSechs), Mode::Sleep);
    QCOMPARE(field->mode(kFuenf), Mode::Sleep);
    // The first three numbers are the identity from high to low byte. Box 7 shares group A with
    // box 5 but must stay asleep, because this frame addresses one receiver.
    send(*TBefehl::build(46, 4, QStringLiteral("18 52 86 4"))); // identity 1193046 off
    QTRY_COMPARE(field->mode(kFuenf), Mode::Off);
    QCOMPARE(field->mode(kStumm), Mode::Sleep);
    // The first byte of the test answer follows the mode: 0x02 was read from an armed receiver
    // above, 0x40 from one switched off.
    QCOMPARE(quint8(field->testAnswer(kFuenf).at(0)), quint8(0x40));
}

void TestReceiverFieldLink::storesTheShowProgrammedByRadio() {
    ShowTable table;
    const QList<QStringList> cues{{"1", "5/1", "000:01,00"}, {"2", "6/2", "000:01,50"},
                                  {"3", "5/3", "000:02,25"}, {"4", "5/4", "000:03,00", "", "0", "1"}};
    // Cues are written from row 1 on, so four cues in six rows leave row 0 and the last row
    // unfilled.
    table.setRowCount(int(cues.size()) + 2);
    for (int r = 0; r < cues.size(); ++r)
        table.setRow(r + 1, cues[r]);
    ProgrammierEinstellungen e;
    e.showname = QStringLiteral("Gala");
    e.pause = true;
    // Programs box 5 alone. Cue 2 belongs to box 6 and cue 4 is inactive, which leaves channel 3
    // at 000:02,25, or 2250 ms, as the second stored line.
    for (const Funkprogrammierung::Eintrag& eintrag : Funkprogrammierung::Befehlsliste(table, {"5"}, true, false, e))
        send(eintrag.befehl);

    // Box 5's two active cues and the pause line, each once, though each line went twice.
    const QList<ReceiverField::Line> lines = field->storedLines(kFuenf);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].channel, 1);
    QCOMPARE(lines[0].time, 1000);
    QCOMPARE(lines[1].channel, 3);
    QCOMPARE(lines[1].time, 2250);
    QCOMPARE(lines[2].channel, 82);
    // The name is stored padded with blanks to eight characters.
    QCOMPARE(field->storedName(kFuenf), QString("Gala    "));
    QCOMPARE(field->storedChecksum(kFuenf), boxPruefsummen[5] & 0xFFFF);
    QVERIFY(field->storedLines(kSechs).isEmpty());

    // The test answer reports the stored show: checksum low and high byte, line count.
    const QByteArray answer = field->testAnswer(kFuenf);
    // The bytes are cast to quint8 before they are combined because a plain char may be signed: a
    // byte of 200 would otherwise count as -56. A low byte of 52 and a high byte of 18 give 52 +
    // 256 * 18 = 4660.
    QCOMPARE(quint8(answer.at(4)) + 256 * quint8(answer.at(5)), boxPruefsummen[5] & 0xFFFF);
    QCOMPARE(int(answer.at(8)), 3);

    send(Befehlssatz::ShowVonGeraetenLoeschen());
    QTRY_VERIFY(field->storedLines(kFuenf).isEmpty());
}

// Frames 14 and 15 for the same box and channel form one pair and must give one firing, whichever
// of the two arrives. Sent before arming, the same pair leaves no trace.
void TestReceiverFieldLink::recordsFiringOnlyWhileArmed() {
    send(RunEngine::Zuendbefehl(14, 5, 3));
    send(RunEngine::Zuendbefehl(15, 5, 3));
    QVERIFY(field->firings(kFuenf).isEmpty());

    send(Befehlssatz::GeraeteArmedSchalten());
    QTRY_COMPARE(field->mode(kFuenf), ReceiverField::Mode::Armed);
    // The two clock readings enclose the four sends, so the recorded times can be checked for
    // order and range without assuming how long a send takes.
    const qint64 before = TransmitterSimulator::steadyUs();
    send(RunEngine::Zuendbefehl(14, 5, 3));
    send(RunEngine::Zuendbefehl(15, 5, 3));
    send(RunEngine::Zuendbefehl(14, 6, 3));
    send(RunEngine::Zuendbefehl(15, 5, 4)); // a pair whose first frame was lost
    const qint64 after = TransmitterSimulator::steadyUs();

    const QList<ReceiverField::Firing> fired = field->firings(kFuenf);
    // Four frames make two firings for box 5: the pair on channel 3 counts once and the lone 15 on
    // channel 4 once. The lone 14 for box 6 is the single firing checked at the end.
    QCOMPARE(fired.size(), 2);
    QCOMPARE(fired[0].channel, 3);
    QCOMPARE(fired[1].channel, 4);
    QVERIFY(fired[0].atUs >= before && fired[0].atUs <= fired[1].atUs && fired[1].atUs <= after);
    QCOMPARE(field->firings(kSechs).size(), 1);
}

// No widgets are used, but the waits need an event loop, so a core application without a GUI is
// enough.
QTEST_GUILESS_MAIN(TestReceiverFieldLink)
#include "tst_receiverfield_link.moc"
