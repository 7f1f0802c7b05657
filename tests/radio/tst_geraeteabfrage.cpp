/*
 * Drives the query cycle for receivers against a recording serial port and a manual clock, and
 * checks the frames written, the gaps between them and what the answers change in the device list.
 * Requests go out by calling the cycle's events directly, so no real timer is involved. Answers
 * are injected into the port and are credited to the device whose id the link is awaiting. The
 * probe object joins link, list and query, and logs the display calls as strings in calls. Written
 * frames start with 85, receiver answers with 170.
 */
#include "app/language.h"
#include "platform/clock.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "radio/befehlssatz.h"
#include "support/manualclock.h"
#include "support/recordingabfrageanzeige.h"
#include "support/recordingcomport.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QTest>

namespace {
QByteArray frame(int start, int code, const QByteArray& data) {
    return TransmitterSimulator::frame(start, code, data);
}
QByteArray bytes(std::initializer_list<int> v) {
    return TransmitterSimulator::bytes(v);
}
// A receiver-test answer's 15 data bytes with the given short codes, box byte and type row.
QByteArray testDaten(int kurz, int box, int typ, QByteArray rest = bytes({80, 3, 4, 0, 0, 12, 1, 65, 11, 12, 13, 1})) {
    return bytes({kurz, box, typ}) + rest;
}
} // namespace

// Qt Test calls init and cleanup around every test function and every data row, so each starts
// with a fresh folder, clock, port and probe. Only the members of this one object live on between
// tests, which is why init resets them.
class TestGeraeteabfrage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shortCodes_data();
    void shortCodes();
    void typeBytes_data();
    void typeBytes();
    void nameRule_data();
    void nameRule();
    void answerOfInactiveAndDeactivated();
    void barStep_data();
    void barStep();
    void interval_data();
    void interval();
    void identityOfFrame();
    void cycleWithOhm();
    void cycleOfTestRequestsOnly();
    void emptyCycle();
    void stopLeavesRestUndetermined();
    void periodicTick();
    void ohmAllDeactivatedAndBack();
    void ohmLoneFirstBlockDoesNotCarryOver();
    void ohmChannelOutsideTheReceiver();
    void rangeCounters_data();
    void rangeCounters();
    void rangeMissedAndShortAnswer();
    void singleRefresh();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<ManualClock> clock;
    std::unique_ptr<AbfrageProbe> p;
    // Not owned: the port belongs to the probe, so this pointer is good only from init until
    // cleanup destroys p.
    RecordingComPort* port = nullptr;
    QList<QPair<qint64, QString>> writes; // clock time and bytes of every write
    // The answer as heard by the receive path, for the device awaited.
    void hear(const QString& id, int code, const QByteArray& data);
    QStringList writtenFrames() const;
};

void TestGeraeteabfrage::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    Dialogs::script();
    // The list of shown dialogs outlives a single test; emptyCycle compares it as a whole and
    // needs it to start empty.
    Dialogs::clearShown();
    clock = std::make_unique<ManualClock>();
    clock->setAutoStep(1);
    auto fake = std::make_unique<RecordingComPort>();
    // The raw pointer has to be taken before the move, which leaves fake empty.
    port = fake.get();
    p = std::make_unique<AbfrageProbe>(std::move(fake));
    port->openFake();
    p->link.modeminformationenGelesen = true;
    writes.clear();
    // The port reports each call as text. Cutting the six characters of "write " leaves the bytes
    // as decimal numbers, stored with the time at which the write happened. Opening the port is
    // over by now and does not appear in the log.
    port->onCall = [this](const QString& call) {
        if (call.startsWith("write "))
            writes.append({clock->now(), call.mid(6)});
    };
}

void TestGeraeteabfrage::cleanup() {
    // The probe goes first, because it owns the port whose callback reads the clock.
    p.reset();
    clock.reset();
    dir.reset();
}

void TestGeraeteabfrage::hear(const QString& id, int code, const QByteArray& data) {
    // The id must be set before the frame arrives: an answer carries no id of its own, and the
    // receive path takes the sender from akt_id.
    p->link.akt_id = id;
    port->inject(frame(170, code, data));
}

// One entry per write call, so comparing with a list of frames also checks that each frame leaves
// in a single write.
QStringList TestGeraeteabfrage::writtenFrames() const {
    QStringList f;
    for (const auto& w : writes)
        f.append(w.second);
    return f;
}

// The order of the decisions matters: 34 is 32 + 2 and has the armed bit set too, yet it must come
// out as sleep. In these tests FZustand 0 means undetermined, 1 test, 2 armed, 3 sleep, 4 off, 5
// asked and not yet answered, 6 deactivated.
void TestGeraeteabfrage::shortCodes_data() {
    QTest::addColumn<int>("kurz");
    QTest::addColumn<int>("zustand");
    QTest::addColumn<QString>("letter");
    QTest::newRow("bits 6 and 5: off") << 96 << 4 << "R";
    QTest::newRow("bits 5 and 1: sleep") << 34 << 3 << "S";
    QTest::newRow("bit 1: armed") << 2 << 2 << "A";
    QTest::newRow("none: test") << 0 << 1 << "T";
}

void TestGeraeteabfrage::shortCodes() {
    QFETCH(int, kurz);
    QFETCH(int, zustand);
    QFETCH(QString, letter);
    p->liste().Geraetenummern_eintragen();
    p->periodisch = true;
    TGeraet& g = p->geraetEintragen(12, "1193046");
    hear("1193046", 2, testDaten(kurz, 105, 1));
    QCOMPARE(g.FZustand, zustand);
    QCOMPARE(g.FKurzcodes, kurz);
    // The first index is the column and the second the row. Device 12 sits at (2, 18), device 1 at
    // (0, 19). The state letter stands on the cell's second line.
    QCOMPARE(p->liste().zelle(2, 18), "  12:\r\n  " + letter);
    QCOMPARE(g.FStatus, 4);
    QCOMPARE(g.FAktuell, 1);
    QCOMPARE(g.FBatterie, 80);
    QCOMPARE(g.FSicherheitsgruppe, 65);
    QVERIFY(p->calls.contains("periodisch neu"));
}

// The last four answer bytes go to different fields for different types. Their values all differ,
// so two swapped fields cannot pass. For DEV13 the 13 and the 1 are the delay's low and high byte;
// for DEV05 the bytes are ignored.
void TestGeraeteabfrage::typeBytes_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QList<int>>("felder"); // the fields that bytes 12 to 15 (11 12 13 1) may fill
    // OI, Belegte, Velmora, Velmora gesamt, Brenner, Volume, Tracks, Delay low, Delay high,
    // UsedFlames, Channel, Druck, DruckMax, Abbruch, PosMin, PosMax, Invert, Pressure
    QTest::newRow("DEV01") << 1 << QList<int>{11, 12, 13, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("DEV04") << 4 << QList<int>{0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("DEV10") << 10 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("DEV13") << 13 << QList<int>{0, 0, 0, 0, 0, 11, 12, 13, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("DEV14") << 14 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 13, 0, 0, 0, 0};
    QTest::newRow("DEV19") << 19 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 12, 0, 1};
    QTest::newRow("DEV05: none") << 5 << QList<int>(18, 0);
}

void TestGeraeteabfrage::typeBytes() {
    QFETCH(int, typ);
    QFETCH(QList<int>, felder);
    TGeraet& g = p->geraetEintragen(1, "300");
    hear("300", 2, testDaten(0, 105, typ));
    // Same order as the column list in typeBytes_data; a new field must be added at the same place
    // in both and in every row.
    const QList<int> ist{g.FOI_CH,       g.FBelegte_CH,   g.FVelmora_CH,   g.FVelmora_gesamt_CH, g.FBrenner_Anzahl,
                         g.FVolume,      g.FAnzahlTracks, g.FDelay_Low,    g.FDelay_High,        g.FUsedFlames,
                         g.FChannel,     g.FDruckInBar,   g.FDruckMaximal, g.FAbbruchStatus,     g.FPositionMin,
                         g.FPositionMax, int(g.FIsInvert), g.FPressure};
    QCOMPARE(ist, felder);
    QCOMPARE(g.FTyp, typ);
}

// A name of the form "Box: n type" is kept in step with the answer, and the bare "Gerät-" is
// replaced by one. Other names belong to the operator and stay. Box byte 107 is box 7. Byte 0 is
// written as 156 here, although the box display shows " -" for it.
void TestGeraeteabfrage::nameRule_data() {
    QTest::addColumn<QString>("vorher");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("nachher");
    QTest::newRow("box changed") << "Box: 5 DEV01" << 107 << "Box: 7 DEV01";
    QTest::newRow("box kept") << "Box: 5 DEV01" << 105 << "Box: 5 DEV01";
    QTest::newRow("unnamed") << "Gerät-" << 105 << "Box: 5 DEV01";
    QTest::newRow("operator's name") << "Bühne links" << 107 << "Bühne links";
    QTest::newRow("box 156") << "Gerät-" << 0 << "Box: 156 DEV01";
}

void TestGeraeteabfrage::nameRule() {
    QFETCH(QString, vorher);
    QFETCH(int, box);
    QFETCH(QString, nachher);
    TGeraet& g = p->geraetEintragen(1, "300");
    g.FName = vorher;
    hear("300", 2, testDaten(0, box, 1));
    QCOMPARE(g.FName, nachher);
}

void TestGeraeteabfrage::answerOfInactiveAndDeactivated() {
    // An answer proves that the receiver is there, so an inactive entry is switched on, its sleep
    // flag is cleared and the state is taken from the short codes, here 2 for armed.
    TGeraet& inaktiv = p->geraetEintragen(1, "300", false);
    inaktiv.FSleep = true;
    hear("300", 2, testDaten(2, 105, 1));
    QVERIFY(inaktiv.FAktiv);
    QVERIFY(!inaktiv.FSleep);
    QCOMPARE(inaktiv.FZustand, 2);
    QVERIFY(p->calls.contains("sbAktiv"));

    // A device with FAktivTat false is skipped as a whole: neither the state nor the battery value
    // is taken from the answer. The earlier reference is still read below, so entering a second
    // device must not move the first in memory.
    TGeraet& deaktiviert = p->geraetEintragen(2, "301");
    deaktiviert.FAktivTat = false;
    deaktiviert.FZustand = 6;
    hear("301", 2, testDaten(2, 105, 1));
    QCOMPARE(deaktiviert.FZustand, 6);
    QCOMPARE(deaktiviert.FBatterie, 0);

    // An answer for no device of the list changes nothing.
    hear("302", 2, testDaten(2, 105, 1));
    hear("no_id", 2, testDaten(2, 105, 1));
    QCOMPARE(inaktiv.FBatterie, 80);
}

// The step is 100 divided by the number of devices, rounded half to even. With ohm each device has
// six frames, so 18 frames are 3 devices and give 33. Steps need not add up to 100: 3 * 33 is 99,
// and from 200 devices on the step is 0.
void TestGeraeteabfrage::barStep_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("mitOhm");
    QTest::addColumn<int>("step");
    QTest::newRow("7 devices") << 7 << false << 14;
    QTest::newRow("8 devices: 12.5 to the even 12") << 8 << false << 12;
    QTest::newRow("200 devices") << 200 << false << 0;
    QTest::newRow("3 devices with ohm") << 18 << true << 33;
    QTest::newRow("8 devices with ohm") << 48 << true << 12;
}

void TestGeraeteabfrage::barStep() {
    QFETCH(int, frames);
    QFETCH(bool, mitOhm);
    QFETCH(int, step);
    QCOMPARE(Geraeteabfrage::Schrittweite(frames, mitOhm), step);
}

// The number is multiplied by its unit, 5 * 60000 = 300000 for minutes. The unit words are passed
// in by the caller. Both "-" and a text without a number give no value, which the test shows as
// -1.
void TestGeraeteabfrage::interval_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms"); // -1: the timer stops
    QTest::newRow("-") << "-" << -1;
    QTest::newRow("5 minutes") << "5 min" << 300000;
    QTest::newRow("10 minutes") << "10 min" << 600000;
    QTest::newRow("30 seconds") << "30 sec" << 30000;
    QTest::newRow("garbage") << "x min" << -1;
}

void TestGeraeteabfrage::interval() {
    QFETCH(QString, text);
    QFETCH(int, ms);
    const std::optional<int> v = Geraeteabfrage::IntervallAusText(text, "sec", "min");
    QCOMPARE(v.value_or(-1), ms);
}

// The id is read back from the three id bytes of the request, 18 52 86. An empty command gives
// "no_id", which matches no device, so an answer heard under it is dropped.
void TestGeraeteabfrage::identityOfFrame() {
    QCOMPARE(Geraeteabfrage::Geraet_berechne_Id(*Befehlssatz::GeraetAnfragen("1193046")), QString("1193046"));
    TBefehl leer;
    QCOMPARE(Geraeteabfrage::Geraet_berechne_Id(leer), QString("no_id"));
}

// Variant 2 asks the active devices only and adds the ohm blocks. Each device takes one test
// request and five block requests, so three devices make 18 frames, sent six per tick.
void TestGeraeteabfrage::cycleWithOhm() {
    p->ohm = true;
    p->geraetEintragen(1, "1193046");
    p->geraetEintragen(5, "2");
    TGeraet& schlaeft = p->geraetEintragen(12, "3");
    schlaeft.FSleep = true;
    schlaeft.FZustand = 3;
    p->geraetEintragen(13, "4", false); // inactive: not asked in variant 2
    // The cycle must throw these away, or the answers of the new cycle would be held against old
    // expectations.
    p->link.erwarteteBefehle = {"99", "170 2 15"}; // left over from an earlier cycle

    const qint64 start = clock->now();
    p->abfrage().Test_Box_all();
    // The occupancy measurement of all receivers blocks for 7.1 s and is sent first.
    QVERIFY(clock->now() - start >= 7100);
    QVERIFY(clock->now() - start < 7200);
    // The last byte of a frame is the sum of code, length and data, without the start byte: 70 + 1
    // + 15 = 86.
    QCOMPARE(writtenFrames(), QStringList{"85 70 1 15 86"});
    QCOMPARE(p->abfrage().aktualisierungsAuswahl, 2);
    QCOMPARE(p->abfrage().sendeListe.size(), 18);
    QCOMPARE(p->abfrage().countdownStep, 33);
    QCOMPARE(p->link.anzBefehle, 6);
    QCOMPARE(p->sendenTimer, 3000);
    QVERIFY(p->link.testBoxAll);
    QVERIFY(p->link.GUI_gesperrt);
    // Start byte, answer code and length, for ohm blocks followed by the first channel. A block
    // has that channel plus 14 values, so the starts are 14 apart and the fifth block covers
    // channels 57 to 70.
    const QStringList block{"170 2 15", "170 9 15 1", "170 9 15 15", "170 9 15 29", "170 9 15 43", "170 9 15 57"};
    // Each id heads the answers expected from that device. The inactive device 4 is listed by its
    // id alone, as nothing is asked of it.
    QCOMPARE(p->link.erwarteteBefehle, QStringList{"1193046"} + block + QStringList{"2"} + block +
                                           QStringList{"3"} + block + QStringList{"4"});
    QCOMPARE(p->liste().geraet(0, 19).FZustand, 0);
    QCOMPARE(p->liste().geraet(0, 19).FStatus, 3);
    // The start of a cycle sets states back to 0, but a sleeping device keeps its 3.
    QCOMPARE(schlaeft.FZustand, 3);
    // Seven steps of 14 bring the bar to 98 while Test_Box_all blocks.
    QCOMPARE(p->calls.count("schritt 14"), 7);

    // The first tick: the device awaited, six frames with 400 ms after each.
    writes.clear();
    p->abfrage().BefehlSendenEvent();
    QCOMPARE(p->link.akt_id, QString("1193046"));
    QCOMPARE(p->liste().geraet(0, 19).FZustand, 5);
    QCOMPARE(p->liste().geraet(0, 19).FStatus, 8);
    // First the test request, 1 + 3 + 18 + 52 + 86 = 160, then one request per block, each with
    // the id and the block's first channel.
    QCOMPARE(writtenFrames(), (QStringList{"85 1 3 18 52 86 160", "85 8 4 18 52 86 1 169", "85 8 4 18 52 86 15 183",
                                           "85 8 4 18 52 86 29 197", "85 8 4 18 52 86 43 211",
                                           "85 8 4 18 52 86 57 225"}));
    for (int k = 1; k < writes.size(); ++k)
        QVERIFY(writes[k].first - writes[k - 1].first > 400);
    QVERIFY(p->calls.contains("zeile 19"));
    QCOMPARE(p->fortschritt, 33);

    p->abfrage().BefehlSendenEvent();
    QCOMPARE(p->link.akt_id, QString("2"));
    // The tick that sends the last device's frames also ends the cycle: it stops the timer,
    // releases the locks and shows the summary, without waiting for another tick.
    p->abfrage().BefehlSendenEvent();
    QCOMPARE(schlaeft.FZustand, 3); // asked, its state kept
    QVERIFY(p->abfrage().sendeListe.isEmpty());
    QCOMPARE(p->sendenTimer, 0);
    QVERIFY(!p->link.testBoxAll);
    QVERIFY(!p->link.GUI_gesperrt);
    QCOMPARE(p->calls.last(), QString("zusammenfassung"));
}

// Variant 3 includes inactive devices and leaves out the ohm blocks, so there is one frame per
// device, the timer runs at 500 ms and the bar moves by 100 / 2 = 50.
void TestGeraeteabfrage::cycleOfTestRequestsOnly() {
    p->inaktive = true;
    p->geraetEintragen(1, "10");
    p->geraetEintragen(2, "11", false);
    p->abfrage().Test_Box_all();
    QCOMPARE(p->abfrage().aktualisierungsAuswahl, 3);
    QCOMPARE(p->link.erwarteteBefehle, (QStringList{"10", "170 2 15", "11", "170 2 15"}));
    QCOMPARE(p->sendenTimer, 500);
    QCOMPARE(p->abfrage().countdownStep, 50);
    QCOMPARE(p->link.anzBefehle, 1);
    writes.clear();
    p->abfrage().BefehlSendenEvent();
    QCOMPARE(writtenFrames(), QStringList{"85 1 3 0 0 10 14"});
    QVERIFY(p->link.testBoxAll);
    p->abfrage().BefehlSendenEvent();
    QVERIFY(!p->link.testBoxAll);

    // With ohm as well this becomes variant 4, and the two devices need 2 * 6 = 12 frames.
    p->ohm = true;
    p->abfrage().Test_Box_all();
    QCOMPARE(p->abfrage().aktualisierungsAuswahl, 4);
    QCOMPARE(p->abfrage().sendeListe.size(), 12);
}

// The only device is inactive and inactive ones are not asked for. The operator gets a message,
// and since nothing was sent or locked, there is nothing to undo.
void TestGeraeteabfrage::emptyCycle() {
    p->geraetEintragen(1, "10", false);
    p->abfrage().Test_Box_all();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("geraete_liste_leer")});
    QCOMPARE(p->calls.last(), QString("neu zeichnen"));
    QVERIFY(writes.isEmpty());
    QVERIFY(!p->link.testBoxAll);
    QVERIFY(!p->link.GUI_gesperrt);
    QCOMPARE(p->sendenTimer, 0);
}

void TestGeraeteabfrage::stopLeavesRestUndetermined() {
    p->geraetEintragen(1, "10");
    TGeraet& zweites = p->geraetEintragen(2, "11");
    p->abfrage().Test_Box_all();
    // One tick asks device 1; device 2 is still queued when the operator stops. Its state stays 0,
    // because no request went out for it.
    p->abfrage().BefehlSendenEvent();
    p->abfrage().sbAbbruchClick();
    QVERIFY(p->abfrage().sendeListe.isEmpty());
    QCOMPARE(p->sendenTimer, 0);
    QCOMPARE(zweites.FZustand, 0);
    QVERIFY(!p->link.testBoxAll);
    QVERIFY(!p->link.GUI_gesperrt);
    QVERIFY(p->calls.contains("freigeben 1"));
    QVERIFY(p->calls.contains("messen zeigen 1"));
}

void TestGeraeteabfrage::periodicTick() {
    p->geraetEintragen(1, "10");
    p->geraetEintragen(2, "11");
    p->abfrage().aktualisierungsEvent();
    QVERIFY(p->link.testBoxAll);
    p->abfrage().BefehlSendenEvent();
    // A tick while the cycle runs keeps its queue.
    p->abfrage().aktualisierungsEvent();
    // One of the two devices was asked. A restarted cycle would show 2 here.
    QCOMPARE(p->abfrage().sendeListe.size(), 1);
    // Ends the running cycle, so that the silence checked next comes from statusTest and not from
    // the cycle still being busy.
    p->abfrage().BefehlSendenEvent();
    // Outside test state the periodic tick does nothing.
    p->link.statusTest = false;
    writes.clear();
    p->abfrage().aktualisierungsEvent();
    QVERIFY(writes.isEmpty());
    // Nor while another sender's show may have armed the receivers.
    p->link.statusTest = true;
    p->link.empfaengerScharfMoeglich = true;
    p->abfrage().aktualisierungsEvent();
    QVERIFY(writes.isEmpty());
}

void TestGeraeteabfrage::ohmAllDeactivatedAndBack() {
    p->liste().Geraetenummern_eintragen();
    TGeraet& g = p->geraetEintragen(1, "1193046");
    // The value 214 marks a channel as deactivated. Five blocks of 14 make 70, and only when all
    // channels of the receiver are marked does the device itself count as deactivated.
    const QByteArray aus(14, char(214));
    for (const int f : Geraeteabfrage::kOhmBloecke)
        hear("1193046", 9, QByteArray(1, char(f)) + aus);
    QCOMPARE(p->abfrage().countDeactOhm, 70);
    QCOMPARE(g.FZustand, 6);
    QCOMPARE(g.FStatus, 9);
    QVERIFY(!g.FAktivTat);
    QVERIFY(g.FOhmAktuell);
    QCOMPARE(p->liste().zelle(0, 19), QString("    1:\r\n  D"));
    // Its test answers are not applied now.
    hear("1193046", 2, testDaten(2, 105, 1));
    QCOMPARE(g.FZustand, 6);
    QCOMPARE(g.FBatterie, 0);

    // A later measurement with every channel active brings it back.
    QByteArray werte;
    // Each block carries the same values 40 to 53, so channel 1 at index 0 reads 40 and channel 70
    // at index 69 reads 53.
    for (int k = 0; k < 14; ++k)
        werte.append(char(40 + k));
    for (const int f : Geraeteabfrage::kOhmBloecke)
        hear("1193046", 9, QByteArray(1, char(f)) + werte);
    QCOMPARE(g.FZustand, 0);
    QCOMPARE(g.FStatus, 3);
    QVERIFY(g.FAktivTat);
    QCOMPARE(g.FBoxen[0], 40);
    QCOMPARE(g.FBoxen[69], 53);
}

// The counters are shared by all devices. B has 1 + 4 * 14 = 57 deactivated channels; if A's 14
// were still in the count it would reach 71, and B would pass the 70 that mark a receiver as
// deactivated.
void TestGeraeteabfrage::ohmLoneFirstBlockDoesNotCarryOver() {
    TGeraet& a = p->geraetEintragen(1, "10");
    TGeraet& b = p->geraetEintragen(2, "11");
    const QByteArray aus(14, char(214));
    hear("10", 9, QByteArray(1, char(1)) + aus); // A answers block 1 only
    // B: channels 1 to 13 measured, every other one deactivated.
    QByteArray erster(13, char(50));
    erster.append(char(214));
    hear("11", 9, QByteArray(1, char(1)) + erster);
    for (const int f : {15, 29, 43, 57})
        hear("11", 9, QByteArray(1, char(f)) + aus);
    QCOMPARE(p->abfrage().countDeactOhm, 57);
    QCOMPARE(p->abfrage().countActOhm, 13);
    QCOMPARE(b.FZustand, 0);
    QVERIFY(b.FAktivTat);
    QVERIFY(a.FAktivTat);

    // Within one device block 1 heard twice counts only its last channel again.
    hear("11", 9, QByteArray(1, char(1)) + erster);
    QCOMPARE(p->abfrage().countDeactOhm, 0 + 1);
    hear("11", 9, QByteArray(1, char(1)) + erster);
    QCOMPARE(p->abfrage().countDeactOhm, 2);
    QCOMPARE(p->abfrage().countActOhm, 13);
}

void TestGeraeteabfrage::ohmChannelOutsideTheReceiver() {
    TGeraet& g = p->geraetEintragen(1, "10");
    // Only channels 60 to 70 exist, so 11 of the 14 values are stored and counted; 71 to 73 are
    // dropped.
    hear("10", 9, QByteArray(1, char(60)) + QByteArray(14, char(214))); // channels 60..73
    QCOMPARE(g.FBoxen[69], 214);
    QCOMPARE(p->abfrage().countDeactOhm, 11);
    // The first value belongs to channel 0 and is dropped, the other 13 go to channels 1 to 13.
    // Index 13 stays 0, which shows that the values are not shifted to fill the gap.
    hear("10", 9, QByteArray(1, char(0)) + QByteArray(14, char(99))); // channel 0 does not exist
    QCOMPARE(g.FBoxen[0], 99);
    QCOMPARE(g.FBoxen[12], 99);
    QCOMPARE(g.FBoxen[13], 0);
}

// Half the counter, rounded down, is the number of slots shown: none for 1, all ten for 20. An
// answer's 0 shows as X, 1 as O, 2 as Ö and 3 as ?. O and Ö count as received, 5 + 2 of ten slots,
// which gives 70 percent.
void TestGeraeteabfrage::rangeCounters_data() {
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("symbols");
    QTest::addColumn<int>("percent");
    QTest::newRow("1") << 1 << "" << 0;
    QTest::newRow("20") << 20 << "OOÖ?XOOÖXO" << 70;
    QTest::newRow("21: nothing changes") << 21 << "-" << 0;
}

void TestGeraeteabfrage::rangeCounters() {
    QFETCH(int, counter);
    QFETCH(QString, symbols);
    QFETCH(int, percent);
    TGeraet& g = p->geraetEintragen(1, "1193046");
    // 46 marks a slot that has not been judged yet; it lies outside the values an answer brings.
    g.FReichweite.fill(46);
    p->reichweite = "-";
    // One below the new counter, so that no request counts as missed.
    p->link.letzterReichweiteCounter = counter - 1;
    // The overheard request carries the id bytes, and these name the device for the answer that
    // follows. That is why akt_id is not set by hand here.
    port->inject(frame(85, 6, bytes({18, 52, 86, counter})));
    QCOMPARE(g.FStatus, 6);
    QCOMPARE(p->link.aktuellerReichweiteCounter, counter);
    port->inject(frame(170, 7, bytes({1, 1, 2, 3, 0, 1, 1, 2, 0, 1})));
    QCOMPARE(p->reichweite, symbols);
    QCOMPARE(g.FReichweiteProzent, percent);
    // The last counter moves on even for 21, where the display and the percentage stay as they
    // were.
    QCOMPARE(p->link.letzterReichweiteCounter, counter);
}

void TestGeraeteabfrage::rangeMissedAndShortAnswer() {
    TGeraet& g = p->geraetEintragen(1, "1193046");
    p->link.letzterReichweiteCounter = 1;
    g.FReichweite.fill(46);
    g.FReichweite[0] = 1;
    // Counter 6 after 1: requests were missed, slot 2 marked missed at once.
    port->inject(frame(85, 6, bytes({18, 52, 86, 6})));
    QCOMPARE(g.FReichweite[2], 0);
    QCOMPARE(p->reichweite, QString("OX"));
    // A missed slot answered later shows the answer plus 3.
    p->link.letzterReichweiteCounter = 6;
    p->link.aktuellerReichweiteCounter = 6;
    // Slot 2 was marked missed and now brings a 2, so 2 + 3 = 5 is stored and shown with its own
    // symbol. Counter 6 shows three slots, so the zeros behind them do not appear.
    port->inject(frame(170, 7, bytes({1, 1, 2, 0, 0, 0, 0, 0, 0, 0})));
    QCOMPARE(g.FReichweite[2], 5);
    QCOMPARE(p->reichweite, QString("OO") + QChar(0x26AB));
    // An answer without all ten slots is dropped.
    g.FReichweite[0] = 46;
    port->inject(frame(170, 7, bytes({1, 1, 2})));
    QCOMPARE(g.FReichweite[0], 46);
}

// Refreshing one device first measures that receiver alone, with its id in place of the 15 used
// for all, then asks for the test answer twice and for the five ohm blocks.
void TestGeraeteabfrage::singleRefresh() {
    TGeraet& g = p->geraetEintragen(1, "1193046");
    p->messen = true;
    p->details_id = "1193046";
    p->abfrage().sbGeraetAktualisierenClick();
    QCOMPARE(writtenFrames(), (QStringList{"85 70 3 18 52 86 229", "85 1 3 18 52 86 160", "85 1 3 18 52 86 160",
                                           "85 8 4 18 52 86 1 169", "85 8 4 18 52 86 15 183", "85 8 4 18 52 86 29 197",
                                           "85 8 4 18 52 86 43 211", "85 8 4 18 52 86 57 225"}));
    // The waits between the eight writes: 7 s for the measurement, 26 ms between the two test
    // requests, 400 ms after every later frame. The clock also moves a little by itself, so each
    // gap is checked as a range.
    const QList<int> gaps{7000, 26, 400, 400, 400, 400, 400};
    for (int k = 1; k < writes.size(); ++k) {
        const qint64 gap = writes[k].first - writes[k - 1].first;
        QVERIFY2(gap > gaps[k - 1] && gap < gaps[k - 1] + 50, qPrintable(QString::number(gap)));
    }
    QCOMPARE(g.FZustand, 5);
    QCOMPARE(g.FStatus, 8);
    // The values count as outdated until the test answer sets FAktuell back to 1.
    QCOMPARE(g.FAktuell, 0);
    // The id stays set after the click returns, because answers still to come are credited through
    // it.
    QCOMPARE(p->link.akt_id, QString("1193046"));
    QVERIFY(p->link.erwarteteBefehle.isEmpty());
    QVERIFY(!p->link.GUI_gesperrt);
    // Six steps of 16 take the bar to 96.
    QCOMPARE(p->calls.filter("geraet schritt 16").size(), 6);
}

QTEST_MAIN(TestGeraeteabfrage)
#include "tst_geraeteabfrage.moc"
