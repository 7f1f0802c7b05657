/*
 * Exercises the radio link from raw bytes up to its hook calls, without hardware or windows.
 * RohdatenSichten cuts received bytes into units, the link handles them, and LinkProbe lets hook
 * calls, diagnostic lines and event lines be compared as text lists. Sending is read back from the
 * recording port's call list, where the order counts as much as the content. Cases that need an
 * existing connection call openLink first, while those about opening let VerbindungOeffnen do it.
 * ManualClock stands in for time where waits or silence limits matter, so these pass without real
 * delay.
 */
#include "app/language.h"
#include "platform/clock.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "radio/befehlssatz.h"
#include "radio/empfangssynchronisation.h"
#include "radio/funkverbindung.h"
#include "support/linkprobe.h"
#include "support/manualclock.h"
#include "support/recordingcomport.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    return TransmitterSimulator::bytes(values);
}
// A frame as the wire carries it, with its checksum.
QByteArray frame(int start, int code, std::initializer_list<int> data) {
    // The checksum is the sum of code, length and data modulo 256, without the start byte.
    // frame(85, 38, {15}) gives 85 38 1 15 54, because 38 + 1 + 15 = 54. A frame with n data bytes
    // is therefore n + 4 bytes long.
    return TransmitterSimulator::frame(start, code, data);
}

QString units(const QList<Empfangseinheit>& list) {
    QStringList out;
    for (const Empfangseinheit& e : list) {
        const char* art = e.art == Empfangseinheit::Art::Befehl             ? "B"
                          : e.art == Empfangseinheit::Art::Modeminformation ? "I"
                                                                            : "F";
        out.append(QString(art) + " " + bytesToText(e.bytes));
    }
    return out.join(" | ");
}

} // namespace

class TestFunkverbindung : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void synchronisation_data();
    void synchronisation();
    void silenceGivesUpFalseStartOnly();
    void waitingBytesWithoutStartAreCapped();

    void sendOrderRtsWriteDrainRtsWait();
    void sendWithoutWaitNeitherLocksNorWaits();
    void failedWriteStillDropsRts();
    void ohmRequestRefusedWhileArmed();
    void lockRules();
    void transmitterCommands_data();
    void transmitterCommands();
    void transmitterSettingRefusedWithMessage();
    void informationRequest();
    void failedInformationRequestClosesPort();

    void openRecordsChosenPort();
    void failedOpenIsShownAndLogged();
    void unrecordedPortNumberIsLogged();

    void informationIsReadWithoutSecurityKeyInCaption();
    void frameBeforeInformationAsksAgain();
    void unansweredRequestIsGivenUp();
    void dispatch_data();
    void dispatch();
    void heardSynchronisation();
    void heardArmingFramesMarkTheReceivers();
    void heardTestRequestAndOhmRequest();
    void expectedAnswersMatchedNumberByNumber();
    void badChecksumLoggedAndNeverApplied();
    void silenceDropsIncompleteFrameAfter500ms();
    void falseLengthCannotHoldAnswersWhileTrafficGoesOn();
    void throwingHandlerLeavesTheReceivePathWorking();
    void failingHandlerDropsFrameAndIdenticalSuccessor();
    void frameThatCannotBeHandled_data();
    void frameThatCannotBeHandled();
    void deviceChanges();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<LinkProbe> link;
    // Borrowed pointer: the link owns the port after init has moved it in, so it must not be used
    // once cleanup has reset link.
    RecordingComPort* port = nullptr;
    void openLink(bool informationRead = true);
};

void TestFunkverbindung::init() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
    // The port is handed over closed. Cases that start with a connection open it through openLink;
    // the others see the link's own opening calls from the first one on.
    auto fake = std::make_unique<RecordingComPort>();
    port = fake.get();
    link = std::make_unique<LinkProbe>(std::move(fake));
}

void TestFunkverbindung::cleanup() {
    // The link is destroyed while its program folder still exists.
    link.reset();
    dir.reset();
}

void TestFunkverbindung::openLink(bool informationRead) {
    port->openFake();
    // Cleared after opening, so the call lists compared later begin with the case's own first
    // action.
    port->calls.clear();
    // Decides which receive path a case sees: with true, frames are dispatched at once; with
    // false, the link still has to obtain the transmitter information first.
    link->modeminformationenGelesen = informationRead;
}

// --- synchronisation ----------------------------------------------------------------------

void TestFunkverbindung::synchronisation_data() {
    QTest::addColumn<bool>("anfrage");
    QTest::addColumn<QList<QByteArray>>("chunks");
    // One entry for each chunk, holding just the units that this chunk completed. An empty entry
    // means the bytes so far are kept and waiting.
    QTest::addColumn<QStringList>("after"); // units after each chunk
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<bool>("anfrageDanach");

    // The length byte 2 asks for 2 + 4 = 6 bytes. Three are there after the first read, so nothing
    // comes out until the second brings 66 2 119, and 49 + 2 + 66 + 2 = 119 confirms the frame.
    QTest::newRow("frame split over two reads")
        << false << QList<QByteArray>{bytes({85, 49, 2}), bytes({66, 2, 119})}
        << QStringList{"", "B 85 49 2 66 2 119"} << QByteArray() << false;
    QTest::newRow("junk before a start byte")
        << false << QList<QByteArray>{bytes({7, 9}) + frame(170, 7, {1, 2})}
        << QStringList{"B 170 7 2 1 2 12"} << QByteArray() << false;
    // All three data bytes have arrived, but without the checksum the frame can be neither
    // accepted nor rejected, so it has to wait: 9 + 3 + 1 + 2 + 3 = 18.
    QTest::newRow("frame waits for its checksum")
        << false << QList<QByteArray>{bytes({170, 9, 3, 1, 2, 3}), bytes({18})}
        << QStringList{"", "B 170 9 3 1 2 3 18"} << QByteArray() << false;
    QTest::newRow("two frames in one read")
        << false << QList<QByteArray>{frame(85, 38, {15}) + frame(85, 36, {15})}
        << QStringList{"B 85 38 1 15 54 | B 85 36 1 15 52"} << QByteArray() << false;
    QTest::newRow("bad checksum, then a good frame")
        << false << QList<QByteArray>{bytes({85, 49, 2, 66, 2, 118}) + frame(85, 38, {15})}
        << QStringList{"F 85 49 2 66 2 118 | B 85 38 1 15 54"} << QByteArray() << false;
    // 170 1 3 claims seven bytes and so takes 15 as its checksum, while 1 + 3 + 85 + 38 + 1 is
    // 128. After the failure the search goes on inside those seven bytes. Skipping all of them
    // would lose the real frame that starts at 85.
    QTest::newRow("stray 170 whose false frame covers a real one")
        << false << QList<QByteArray>{bytes({170, 1, 3}) + frame(85, 38, {15})}
        << QStringList{"F 170 1 3 85 38 1 15 | B 85 38 1 15 54"} << QByteArray() << false;
    // The 3 is dropped, but 85 4 170 reads as a frame with 170 data bytes, which needs 174 bytes.
    // The real frame behind it stays in the buffer and is not reported, because more bytes could
    // still complete the outer one.
    QTest::newRow("stray 85 inside junk")
        << false << QList<QByteArray>{bytes({3, 85, 4}) + frame(170, 7, {1, 2})} << QStringList{""}
        << bytes({85, 4}) + frame(170, 7, {1, 2}) << false;
    // With length 0 the checksum follows at once, here 99 + 0 = 99. A reader that insisted on five
    // bytes would hold this frame back until other traffic arrived.
    QTest::newRow("frame without data needs no fifth byte")
        << false << QList<QByteArray>{bytes({85, 99, 0, 99})} << QStringList{"B 85 99 0 99"} << QByteArray()
        << false;
    // An information answer is five bare bytes with neither start byte nor checksum, so an open
    // request is what lets it be recognised.
    QTest::newRow("information") << true << QList<QByteArray>{bytes({1, 44, 77, 3, 5})}
                                 << QStringList{"I 1 44 77 3 5"} << QByteArray() << false;
    // Read as a frame, 85 44 7 would wait for 11 bytes. With a request open, the five bytes are
    // tested as information first and the answer is not held up.
    QTest::newRow("information whose high byte is 85")
        << true << QList<QByteArray>{bytes({85, 44, 7, 3, 5})} << QStringList{"I 85 44 7 3 5"} << QByteArray()
        << false;
    QTest::newRow("information split before a byte 85")
        << true << QList<QByteArray>{bytes({1, 44, 85}), bytes({3, 5})} << QStringList{"", "I 1 44 85 3 5"}
        << QByteArray() << false;
    // Five passing bytes with a frame behind them count for now; the request stays open.
    QTest::newRow("information followed by a frame")
        << true << QList<QByteArray>{bytes({1, 44, 7, 3, 5}) + frame(85, 38, {15})}
        << QStringList{"I 1 44 7 3 5 | B 85 38 1 15 54"} << QByteArray() << true;
    // So junk that passes the test, in front of a frame, gives way to the real answer.
    QTest::newRow("junk passing the test before a frame, then the answer")
        << true << QList<QByteArray>{bytes({7, 9, 0, 1, 2}) + frame(85, 26, {1}), bytes({1, 44, 60, 3, 5})}
        << QStringList{"I 7 9 0 1 2 | B 85 26 1 1 28", "I 1 44 60 3 5"} << QByteArray() << false;
    // A whole frame heard before the transmitter answered is that frame; the answer is still
    // awaited, so it cannot be lost to the frame or mistaken for it.
    QTest::newRow("answer frame while information expected")
        << true << QList<QByteArray>{frame(170, 7, {1, 2})} << QStringList{"B 170 7 2 1 2 12"} << QByteArray()
        << true;
    QTest::newRow("another sender's frame before the information")
        << true << QList<QByteArray>{frame(85, 1, {0, 4, 210}) + bytes({1, 44, 7, 3, 5})}
        << QStringList{"B 85 1 3 0 4 210 218 | I 1 44 7 3 5"} << QByteArray() << false;
    // The fourth byte, 30 instead of 3, makes the test fail. The bytes hold no start byte either,
    // yet they stay in the buffer and the request stays open.
    QTest::newRow("five bytes failing the test are searched as frames; the request stays")
        << true << QList<QByteArray>{bytes({1, 44, 7, 30, 5})} << QStringList{""} << bytes({1, 44, 7, 30, 5})
        << true;
}

void TestFunkverbindung::synchronisation() {
    QFETCH(bool, anfrage);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, after);
    QFETCH(QByteArray, rest);
    QFETCH(bool, anfrageDanach);
    // Buffer and anfrage live outside the loop because RohdatenSichten changes both: it removes
    // the bytes it has used and closes the request when the information has come. The next chunk
    // continues from that state.
    QByteArray buffer;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        buffer += chunks.at(i);
        QCOMPARE(units(RohdatenSichten(buffer, anfrage)), after.at(i));
    }
    QCOMPARE(bytesToText(buffer), bytesToText(rest));
    QCOMPARE(anfrage, anfrageDanach);
}

void TestFunkverbindung::silenceGivesUpFalseStartOnly() {
    // A false start byte with a long length holds a real frame behind it until silence.
    QByteArray buffer = bytes({85, 7, 200}) + frame(170, 7, {1, 2}) + bytes({170, 9});
    bool anfrage = false;
    QCOMPARE(units(RohdatenSichten(buffer, anfrage)), QString());
    int verworfen = 0;
    // Giving up drops 85 7 200, which wanted 204 bytes, and then finds the six-byte frame behind
    // it. The trailing 170 9 can no longer be completed and goes too, so 3 + 2 = 5 bytes count as
    // discarded.
    QCOMPARE(units(RohdatenVerwerfen(buffer, anfrage, &verworfen)), QString("B 170 7 2 1 2 12"));
    QVERIFY(buffer.isEmpty());
    QCOMPARE(verworfen, 5);
}

void TestFunkverbindung::waitingBytesWithoutStartAreCapped() {
    QByteArray buffer(600, char(1));
    // Marks the oldest byte. Since the buffer holds nothing but ones afterwards, the cap must cut
    // from the front and keep the newest bytes.
    buffer[0] = 2;
    bool anfrage = false;
    QVERIFY(RohdatenSichten(buffer, anfrage).isEmpty());
    QCOMPARE(buffer.size(), kMaxWartendeBytes);
    QCOMPARE(buffer, QByteArray(kMaxWartendeBytes, char(1)));
}

// --- send path ----------------------------------------------------------------------------

void TestFunkverbindung::sendOrderRtsWriteDrainRtsWait() {
    openLink();
    ManualClock clock;
    // Each read moves the clock on by 1 ms. Without this, a wait that polls the clock would never
    // end.
    clock.setAutoStep(1);
    qint64 rtsDown = -1;
    // Notes the moment RTS drops, so the wait can be measured from there and not from the start of
    // the call.
    port->onCall = [&](const QString& call) {
        if (call == "rts 0")
            rtsDown = clock.now();
    };
    TBefehl befehl = Befehlssatz::GeraeteTestSchalten();
    QVERIFY(link->Befehl_senden(befehl, 30));
    // RTS frames the whole transmission: raised before the write and lowered after the drain.
    // Lowering it before the drain would drop it while bytes are still on their way out.
    QCOMPARE(port->calls, QStringList({"rts 1", "write 85 38 1 15 54", "drain", "rts 0"}));
    QCOMPARE(port->written, bytes({85, 38, 1, 15, 54}));
    // The wait follows RTS down and lasts more than 30 ms of the clock.
    QVERIFY(rtsDown > 0);
    QVERIFY(clock.now() - rtsDown > 30);
    QCOMPARE(link->diag.lines(), QStringList({"Senden: 85 38 1 15 54"}));
    QCOMPARE(link->calls, QStringList({"sperren 1 600"}));
    // The same frame sent again carries one "Gesendet: ".
    QVERIFY(link->Befehl_senden(befehl, 30));
    QCOMPARE(befehl.FText, QString("Gesendet: "));
    QCOMPARE(link->calls, QStringList({"sperren 1 600"})); // still locked: no second lock
}

void TestFunkverbindung::sendWithoutWaitNeitherLocksNorWaits() {
    openLink();
    ManualClock clock;
    // A wait of 0 skips the lock as well as the clock, so callers can send without the window
    // being blocked.
    QVERIFY(link->Befehl_senden(Befehlssatz::StarReset(), 0));
    QCOMPARE(clock.reads(), 0);
    QVERIFY(link->calls.isEmpty());
    QCOMPARE(port->written, bytes({85, 26, 1, 1, 28}));
}

void TestFunkverbindung::failedWriteStillDropsRts() {
    openLink();
    port->failWrite = true;
    ManualClock clock;
    QVERIFY(!link->Befehl_senden(Befehlssatz::StarReset(), 30));
    // The drain is left out because nothing was accepted, but RTS must still fall, or the line
    // would stay raised after the failure.
    QCOMPARE(port->calls, QStringList({"rts 1", "write 85 26 1 1 28", "rts 0"}));
    // No wait after a failed send: the one read of the clock is the event log's time stamp.
    QCOMPARE(clock.reads(), 1);
    QCOMPARE(link->events.lines().size(), 1);
    QVERIFY(link->diag.lines().last().startsWith("Senden fehlgeschlagen: "));
}

void TestFunkverbindung::ohmRequestRefusedWhileArmed() {
    openLink();
    link->isArmed = true;
    // The refusal happens before RTS is raised. Its text is kept in abbruchGrund as well as shown,
    // so the caller can tell a refusal from a port failure.
    QVERIFY(!link->Befehl_senden(*Befehlssatz::OhmAnfragen("1193046", 1), 400));
    QVERIFY(port->calls.isEmpty());
    QCOMPARE(link->abbruchGrund, SprachtextHolen("kein_OhmTest"));
    QCOMPARE(link->calls, QStringList({"status " + SprachtextHolen("kein_OhmTest")}));
    // Every other code goes out while armed.
    QVERIFY(link->Befehl_senden(*Befehlssatz::GeraetAnfragen("1193046"), 0));
    // The identity travels as three bytes, highest first: 18 * 65536 + 52 * 256 + 86 = 1193046.
    // The checksum is 1 + 3 + 18 + 52 + 86 = 160.
    QCOMPARE(port->written, bytes({85, 1, 3, 18, 52, 86, 160}));
}

void TestFunkverbindung::lockRules() {
    // Locking twice reaches the hook once, and a release during a full poll does not reach it at
    // all. Just the two real changes of state are recorded, so one release is enough however often
    // the lock was asked for.
    link->GUI_sperren(true, 600);
    link->GUI_sperren(true, 600);
    QCOMPARE(link->calls, QStringList({"sperren 1 600"}));
    link->testBoxAll = true;
    link->GUI_sperren(false, -1);
    QVERIFY(link->GUI_gesperrt);
    link->testBoxAll = false;
    link->GUI_sperren(false, -1);
    QVERIFY(!link->GUI_gesperrt);
    QCOMPARE(link->calls, QStringList({"sperren 1 600", "sperren 0 -1"}));
}

void TestFunkverbindung::transmitterCommands_data() {
    QTest::addColumn<QString>("freq");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("power");
    QTest::addColumn<QString>("command"); // empty: refused
    // Transmitter commands have four bytes, and here the checksum includes the leading 200, unlike
    // in radio frames: 200 + 3 + 5 = 208.
    QTest::newRow("frequency 5") << "5"
                                 << ""
                                 << ""
                                 << "200 3 5 208";
    // All three fields are filled, but one command carries one setting. The frequency is taken and
    // the other two are ignored.
    QTest::newRow("frequency wins") << "25"
                                    << "9"
                                    << "3"
                                    << "200 3 25 228";
    // The power goes out one lower than it is entered: 11 is sent as 10 and 1 as 0. Entered values
    // therefore run from 1 to 11, and the rows with 0 and 12 are refused.
    QTest::newRow("power 11") << ""
                              << ""
                              << "11"
                              << "200 4 10 214";
    QTest::newRow("power 1") << ""
                             << ""
                             << "1"
                             << "200 4 0 204";
    QTest::newRow("key 53") << ""
                            << "53"
                            << ""
                            << "200 2 53 255";
    // 200 + 2 + 54 = 256 no longer fits in a byte and becomes 0, one step past the 255 of key 53.
    // Key 255 gives 457, which leaves 201.
    QTest::newRow("key 54 wraps") << ""
                                  << "54"
                                  << ""
                                  << "200 2 54 0";
    QTest::newRow("key 255") << ""
                             << "255"
                             << ""
                             << "200 2 255 201";
    QTest::newRow("blanks around") << " 3 "
                                   << ""
                                   << ""
                                   << "200 3 3 206";
    // 25 is accepted above, so this is the first frequency beyond the upper limit. A refused value
    // gives no command at all; it is not cut down to the limit.
    QTest::newRow("frequency 26") << "26"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("key 256") << ""
                             << "256"
                             << ""
                             << "";
    QTest::newRow("power 0") << ""
                             << ""
                             << "0"
                             << "";
    QTest::newRow("power 12") << ""
                              << ""
                              << "12"
                              << "";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "";
    QTest::newRow("not a number") << "x"
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("negative") << "-1"
                              << ""
                              << ""
                              << "";
}

void TestFunkverbindung::transmitterCommands() {
    QFETCH(QString, freq);
    QFETCH(QString, key);
    QFETCH(QString, power);
    QFETCH(QString, command);
    const std::optional<Senderbefehl> befehl = Funkverbindung::BefehlVorbereiten(freq, key, power);
    // Stays empty when no command was prepared, which is how the rows express a refusal.
    QString text;
    if (befehl)
        text = QStringLiteral("%1 %2 %3 %4")
                   .arg((*befehl)[0])
                   .arg((*befehl)[1])
                   .arg((*befehl)[2])
                   .arg((*befehl)[3]);
    QCOMPARE(text, command);
}

void TestFunkverbindung::transmitterSettingRefusedWithMessage() {
    openLink();
    // 300 does not fit the key's single byte. The operator gets a message and the port is not
    // touched, not even its RTS line.
    QVERIFY(!link->SendereinstellungSenden("", "300", ""));
    QVERIFY(port->calls.isEmpty());
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_sendereinstellung_ungueltig")}));
    QVERIFY(link->SendereinstellungSenden("", "7", ""));
    QCOMPARE(port->calls, QStringList({"rts 1", "write 200 2 7 209", "drain", "rts 0"}));
    // The security key never reaches a log.
    QVERIFY(link->diag.lines().isEmpty());
}

void TestFunkverbindung::informationRequest() {
    openLink(false);
    // Left-over bytes must be gone before the request leaves. The answer has no start byte, so old
    // bytes in front of it would be taken for its beginning.
    link->empfangsBytes = bytes({1, 2});
    QVERIFY(link->ModemInformationenLesen());
    QCOMPARE(port->calls, QStringList({"write 200 1 0 201", "drain"})); // RTS stays off
    QVERIFY(link->modemAnfrageOffen);
    QVERIFY(link->empfangsBytes.isEmpty());
}

void TestFunkverbindung::failedInformationRequestClosesPort() {
    openLink(false);
    port->setComNumber(3);
    port->failWrite = true;
    // A port that is open but takes no bytes (a full queue) stays open: the stall is shown.
    QVERIFY(!link->ModemInformationenLesen());
    QVERIFY(port->isOpen());
    QCOMPARE(port->comNumber(), 3);
    QCOMPARE(link->calls, QStringList({"status " + SprachtextHolen("senden_fehlgeschlagen")}));
    // A port that is gone: closed with number 0, the transmitter reported lost.
    link->calls.clear();
    port->close();
    QVERIFY(!link->ModemInformationenLesen());
    QCOMPARE(port->comNumber(), 0);
    QCOMPARE(link->calls,
             QStringList({"konsole schliessen", "status " + SprachtextHolen("connection_error")}));
}

// --- opening ------------------------------------------------------------------------------

void TestFunkverbindung::openRecordsChosenPort() {
    // Number 1 is already taken, so the newly chosen path has to be recorded under the next
    // number, 2, without overwriting the first entry.
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", "/dev/ttyUSB0");
    ComPort::setChooser([] { return QStringLiteral("/dev/pts/77"); });
    // Number 0 means that no port is set, and this is what makes VerbindungOeffnen ask the
    // chooser.
    link->setReceiverPort(0);
    link->empfangsBytes = bytes({170, 2});
    QVERIFY(link->VerbindungOeffnen());
    // The chooser is shared by all cases. Left in place, it would answer in later ones that count
    // on a cancelled choice.
    ComPort::setChooser({});
    QCOMPARE(port->calls, QStringList({"open /dev/pts/77", "dtr 0", "rts 0", "clearInput"}));
    QCOMPARE(port->settings().baudRate, 38400);
    QCOMPARE(port->comNumber(), 2);
    QCOMPARE(link->receiverPort(), 2);
    // Opening discards what came before: the port's input, the bytes already collected and the
    // information read earlier. Otherwise remains of an old connection could be combined with new
    // bytes.
    QVERIFY(link->empfangsBytes.isEmpty());
    QVERIFY(!link->modeminformationenGelesen);
    QCOMPARE(link->calls, QStringList({"status Offen"}));
    // Read back through a second IniFile, so the check covers what was stored in the file and not
    // what the first object holds.
    const IniFile after(dir->file("velmora.ini"));
    QCOMPARE(after.readString("ComPorts", "2", ""), QString("/dev/pts/77"));
    QCOMPARE(after.readInteger("ReceiverPort", "receiverport", -1), 2);
}

// A settings file that cannot take the port number: the next start does not know that it has
// to ask, so it is said where the operator and the service look.
void TestFunkverbindung::unrecordedPortNumberIsLogged() {
    QFile::remove(dir->file("velmora.ini"));
    // A folder with the file's name makes every attempt to write the settings fail, whatever
    // rights the user running the case has.
    QVERIFY(QDir().mkpath(dir->file("velmora.ini")));
    // Number 9 has no path recorded, so opening fails first and the link then tries to store 0.
    // The first diagnostic line belongs to the failed opening, the second to the failed storing.
    link->setReceiverPort(9);
    QVERIFY(!link->VerbindungOeffnen());
    QCOMPARE(link->receiverPort(), 0);
    const QStringList diag = link->diag.lines();
    QCOMPARE(diag.size(), 2);
    // The prefix is 13 characters long, so a longer line proves that a reason follows it.
    QVERIFY2(diag.at(1).startsWith("velmora.ini: ") && diag.at(1).size() > 13, qPrintable(diag.at(1)));
    QCOMPARE(link->events.lines().size(), 1);
    QVERIFY(link->events.lines().first().contains(" - Funkport 0 nicht gespeichert: "));
}

void TestFunkverbindung::failedOpenIsShownAndLogged() {
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "4", "/dev/ttyUSB3");
    port->failOpen = true;
    link->setReceiverPort(4);
    QVERIFY(!link->VerbindungOeffnen());
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_comport_error") + " 4"}));
    QCOMPARE(link->diag.lines(), QStringList({"Funkport nicht geöffnet: refused"}));
    QCOMPARE(port->comNumber(), 0);
    // After a failed opening the number falls back to 0, in memory and in the file, so the next
    // attempt asks for a port instead of trying the same one again.
    QCOMPARE(link->receiverPort(), 0);
    QCOMPARE(IniFile(dir->file("velmora.ini")).readInteger("ReceiverPort", "receiverport", -1), 0);

    // A number without a device path fails the same way; a cancelled choice shows nothing.
    Dialogs::clearShown();
    link->setReceiverPort(9);
    QVERIFY(!link->VerbindungOeffnen());
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_comport_error") + " 9"}));
    Dialogs::clearShown();
    QVERIFY(!link->VerbindungOeffnen()); // number 0, no chooser answer
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

// --- receive path -------------------------------------------------------------------------

void TestFunkverbindung::informationIsReadWithoutSecurityKeyInCaption() {
    openLink(false);
    QVERIFY(link->ModemInformationenLesen());
    port->inject(bytes({1, 44, 77, 3, 5}));
    QVERIFY(link->modeminformationenGelesen);
    QCOMPARE(link->modemInfo.high, 1);
    QCOMPARE(link->modemInfo.low, 44);
    QCOMPARE(link->modemInfo.cs, 77);
    QCOMPARE(link->modemInfo.freq, 3);
    QCOMPARE(link->modemInfo.power, 5);
    // The caption is built from converted values: 1 * 256 + 44 = 300, the frequency 3 as received,
    // and the power 5 shown as 6, which undoes the step down made when it was sent. The third
    // byte, 77, has no place in it.
    const QString titel = SprachtextHolen("frm_empfang") + "; " + SprachtextHolen("lSys") + ": 300; " +
                          SprachtextHolen("lFreg_o") + ": 3; " + SprachtextHolen("lPower_o") + ": 6";
    QCOMPARE(link->calls, QStringList({"titel " + titel, "senderoptionen"}));
    QVERIFY(!titel.contains("77"));
    QVERIFY(link->diag.lines().isEmpty()); // nothing of the information is logged
    QVERIFY(!link->modemAnfrageOffen);
}

void TestFunkverbindung::frameBeforeInformationAsksAgain() {
    openLink(false);
    // Two complete frames arrive in one read, but without the transmitter information neither is
    // dispatched or logged as received. They cause one request between them, and the buffer is
    // emptied so that the answer starts clean.
    port->inject(frame(170, 2, {1, 2, 3}) + frame(85, 38, {15}));
    QVERIFY(link->callsStartingWith("Request_").isEmpty());
    QVERIFY(link->diag.lines().filter("Empfang: ").isEmpty());
    QCOMPARE(port->calls, QStringList({"write 200 1 0 201", "drain"}));
    QVERIFY(link->modemAnfrageOffen);
    QVERIFY(link->empfangsBytes.isEmpty());
}

void TestFunkverbindung::unansweredRequestIsGivenUp() {
    openLink(false);
    QVERIFY(link->ModemInformationenLesen());
    link->AnfrageAbgelaufen(); // as its timer does
    // The same five bytes are accepted while a request is open. After it has expired they must not
    // be taken for an answer, since nothing else about them tells information from noise.
    port->inject(bytes({1, 44, 77, 3, 5}));
    QVERIFY(!link->modeminformationenGelesen);
    QVERIFY(!link->modemAnfrageOffen);
    QCOMPARE(link->modemInfo.low, 0);
    QCOMPARE(link->diag.lines(), QStringList({"Senderinformation nicht erhalten"}));
}

void TestFunkverbindung::dispatch_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("calls");  // hook calls after the status line
    QTest::addColumn<QString>("diagnostic"); // the line after "Empfang: ", or empty
    // With code 17 the data byte selects the mode: 250 leads to mode 9, while 0 in the next row
    // leads to mode 4.
    QTest::newRow("show end") << frame(85, 17, {250}) << QStringList{"modus 9 0", "anzeige 17 0"} << "";
    QTest::newRow("stop") << frame(85, 17, {0}) << QStringList{"modus 4 0", "anzeige 17 0"} << "";
    QTest::newRow("pause") << frame(85, 22, {0}) << QStringList{"modus 2 0", "anzeige 22 0"} << "";
    QTest::newRow("radio programming ignored") << frame(85, 53, {1, 2}) << QStringList{"anzeige 53 0"} << "";
    // An unknown code is reported but still reaches the display hook, so one more diagnostic line
    // is the sole difference from the ignored code above.
    QTest::newRow("unknown code") << frame(85, 99, {5}) << QStringList{"anzeige 99 0"}
                                  << "Unbekannter CC: 85 99 1 5 105";
    QTest::newRow("all armed") << frame(85, 36, {15})
                               << QStringList{"armedmode", "status " + SprachtextHolen("Armed_Mode"),
                                              "anzeige 36 0"}
                               << "";
    QTest::newRow("all test") << frame(85, 38, {15})
                              << QStringList{"testmode", "status " + SprachtextHolen("Test_Mode"),
                                             "anzeige 38 0"}
                              << "";
    // The second number of anzeige is 1 while further blocks are expected. The first data byte
    // tells the block: 15 lies in the middle of the series, 57 in the next row is the last one and
    // gives 0.
    QTest::newRow("ohm answer in progress")
        << frame(170, 9, {15, 1, 2}) << QStringList{"Ohm 170 9 3 15 1 2 30", "anzeige 9 1"} << "";
    QTest::newRow("last ohm block") << frame(170, 9, {57, 1, 2})
                                    << QStringList{"Ohm 170 9 3 57 1 2 72", "anzeige 9 0"} << "";
    QTest::newRow("range answer") << frame(170, 7, {1, 2})
                                  << QStringList{"Reichweite 170 7 2 1 2 12", "anzeige 7 0"} << "";
    // The one row without a closing anzeige call: renumbering ends the dispatch after its own
    // hook.
    QTest::newRow("renumber shows nothing after")
        << frame(85, 25, {1, 2, 3, 4})
        << QStringList{"Renumbering_All " + BefehlAusBytes(frame(85, 25, {1, 2, 3, 4})).toString()} << "";
    QTest::newRow("heard range test")
        << frame(85, 6, {18, 52, 86})
        << QStringList{"Reichweitentest " + BefehlAusBytes(frame(85, 6, {18, 52, 86})).toString(), "anzeige 6 0"}
        << "";
    QTest::newRow("other answer code") << frame(170, 44, {1}) << QStringList{"anzeige 44 0"} << "";
}

void TestFunkverbindung::dispatch() {
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, calls);
    QFETCH(QString, diagnostic);
    openLink();
    port->inject(wire);
    const TBefehl f = BefehlAusBytes(wire);
    // Every dispatched frame first shows the status text that belongs to its code. The rows
    // therefore list just what follows it.
    QStringList expected{"status " + SprachtextHolen("lStatus_" + QString::number(f.FCommandCode))};
    expected += calls;
    QCOMPARE(link->calls, expected);
    QStringList lines{"Empfang: " + f.toString()};
    if (!diagnostic.isEmpty())
        lines.append(diagnostic);
    QCOMPARE(link->diag.lines(), lines);
    // A handled frame must leave the queue, or it would be handled again with the next read.
    QVERIFY(link->empfangeneBefehle.isEmpty());
    if (f.FCommandCode == 22)
        QCOMPARE(link->diag.dataList(), QStringList({"Stop - Count: 1"}));
    if (f.FCommandCode == 36) {
        // Heard arming shows the receivers armed but never opens this PC's firing.
        QVERIFY(!link->isArmed);
        QVERIFY(!link->statusTest);
        QVERIFY(link->empfaengerScharfMoeglich);
    }
}

void TestFunkverbindung::heardArmingFramesMarkTheReceivers() {
    openLink();
    // Unlike code 36, code 49 leaves statusTest set. The possible arming is therefore kept in a
    // flag of its own, and that flag alone is enough to block the resistance request below.
    port->inject(frame(85, 49, {66, 2}));
    QVERIFY(link->empfaengerScharfMoeglich);
    QVERIFY(!link->isArmed && link->statusTest);
    QVERIFY(link->diag.lines().filter("Unbekannter CC").isEmpty());
    QVERIFY(!link->Befehl_senden(*Befehlssatz::OhmAnfragen("1", 1), 0));
    QCOMPARE(link->abbruchGrund, SprachtextHolen("kein_OhmTest"));
    port->inject(frame(85, 38, {3})); // a wake-up step in test state
    QVERIFY(link->empfaengerScharfMoeglich);
    // Data 15 addresses all receivers, and just this ends the marking. After the step with 3 some
    // receivers may still be armed, so the mark has to stay.
    port->inject(frame(85, 38, {15}));
    QVERIFY(!link->empfaengerScharfMoeglich);
    port->inject(frame(85, 46, {1, 2, 3, 2}));
    QVERIFY(link->empfaengerScharfMoeglich);
}

void TestFunkverbindung::heardSynchronisation() {
    // Lead time 5 s, jump flag set, 10000 ms: the other sender's show is at 5050 ms.
    const QByteArray sync = frame(85, 16, {44, 0, 39, 16});
    openLink();
    port->inject(sync);
    QVERIFY(link->callsStartingWith("folgen").isEmpty());
    QVERIFY(link->diag.lines().contains(
        "Synchronisation eines anderen Senders nicht gefolgt: 85 16 4 44 0 39 16 119"));

    // Following another sender has to be switched on. Before that, the same frame left a
    // diagnostic line and moved nothing.
    link->folgtFremdsender = true;
    port->inject(sync);
    // The time is 39 * 256 + 16 = 10000 ms. Less the lead of 5000 ms, and with 50 ms added, that
    // gives 5050; the final 1 is the jump flag.
    QCOMPARE(link->callsStartingWith("folgen"), QStringList({"folgen 16 5050 1"}));
    // Code 76 carries hundredths: 1000 hundredths, no lead time.
    link->calls.clear();
    // 3 * 256 + 232 = 1000 hundredths are 10000 ms. The addition for this code is 45 ms, not 50,
    // hence 10045.
    port->inject(frame(85, 76, {0, 0, 3, 232}));
    QCOMPARE(link->callsStartingWith("folgen"), QStringList({"folgen 76 10045 0"}));

    // A synchronisation frame without its time is an error of that frame alone.
    link->calls.clear();
    port->inject(frame(85, 16, {1}) + frame(85, 38, {15}));
    QVERIFY(link->diag.lines().contains("Synchronisation ohne Zeit: 85 16 1 1 18"));
    QVERIFY(link->calls.contains("testmode"));
}

void TestFunkverbindung::heardTestRequestAndOhmRequest() {
    openLink();
    link->geraete.insert("1193046", TGeraet("1193046"));
    // A value other than 0, so that the later 0 shows that the heard request has reset the
    // device's state.
    link->geraete["1193046"].FZustand = 2;
    port->inject(frame(85, 1, {18, 52, 86}));
    QCOMPARE(link->akt_id, QString("1193046"));
    QCOMPARE(link->antwortDevicesAnz, QStringList({"1193046"}));
    QCOMPARE(link->geraete["1193046"].FZustand, 0);
    QVERIFY(link->events.lines().isEmpty());

    // 0 * 65536 + 1 * 256 + 0 = 256 is a well-formed identity that the device list lacks. That is
    // noted as an event instead of stopping the dispatch.
    port->inject(frame(85, 1, {0, 1, 0}));
    QCOMPARE(link->events.lines().size(), 1);
    QVERIFY(link->events.lines().first().endsWith("Geräteliste mit Sender nicht synchron: 256"));

    port->inject(frame(85, 8, {18, 52, 86, 15}));
    QCOMPARE(link->geraete["1193046"].FStatus, 6);
    QCOMPARE(link->akt_id, QString("1193046"));
}

void TestFunkverbindung::expectedAnswersMatchedNumberByNumber() {
    openLink();
    link->geraete.insert("1193046", TGeraet("1193046"));
    link->akt_id = "1193046";
    // Counts the answers expected from the device, not the list entries: the identity at the head
    // of the group is left out, and six patterns remain.
    link->anzBefehle = 6;
    // One group for each device: its identity, then the beginning of every answer it owes. The
    // last numbers 1, 15, 29, 43 and 57 are block starts 14 apart, matching the 14 values that
    // follow the start in a full block.
    link->erwarteteBefehle = QStringList{"1193046",     "170 2 15",    "170 9 15 1", "170 9 15 15",
                                         "170 9 15 29", "170 9 15 43", "170 9 15 57"};
    // "170 9 15 1" is a substring of this frame's text, but not its beginning number by number.
    port->inject(frame(170, 9, {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // An answer that has come is overwritten with DEL and not removed, so the positions in the
    // list hold. The entry ending in 1 must survive: as plain text, "170 9 15 15" also begins with
    // "170 9 15 1".
    QCOMPARE(link->erwarteteBefehle.mid(2, 2), QStringList({"170 9 15 1", "DEL"}));
    port->inject(frame(170, 2, {2, 105, 1, 87, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9}));
    QCOMPARE(link->erwarteteBefehle.at(0), QString("1193046"));
    QCOMPARE(link->erwarteteBefehle.at(1), QString("DEL"));

    // A later poll's block of the same device is ticked off too.
    link->erwarteteBefehle += QStringList{"1193046", "170 2 15"};
    link->anzBefehle = 1;
    port->inject(frame(170, 2, {2, 105, 1, 87, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9}));
    QCOMPARE(link->erwarteteBefehle.last(), QString("DEL"));
}

void TestFunkverbindung::badChecksumLoggedAndNeverApplied() {
    openLink();
    link->geraete.insert("1193046", TGeraet("1193046"));
    // The answer frame carries no identity of its own; akt_id names the device it belongs to. With
    // this set, a wrongly accepted frame would have a device to change.
    link->akt_id = "1193046";
    QByteArray bad = frame(170, 2, {2, 105, 1, 87, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9});
    // One more than the right checksum; the cast through quint8 keeps the addition free of char's
    // sign.
    bad[bad.size() - 1] = char(quint8(bad.back()) + 1);
    port->inject(bad + frame(85, 38, {15}));
    QVERIFY(link->callsStartingWith("Request_").isEmpty());
    QCOMPARE(link->geraete["1193046"].FBatterie, 0);
    QCOMPARE(link->diag.lines().first(), "Fehlerhaftes Datenpaket: " + bytesToText(bad));
    QVERIFY(link->calls.contains("testmode"));
}

void TestFunkverbindung::silenceDropsIncompleteFrameAfter500ms() {
    openLink();
    // The clock has to exist before the bytes arrive, because the silence is measured from their
    // arrival.
    ManualClock clock;
    // 170 5 200 claims 204 bytes and so swallows the five-byte frame behind it. Eight bytes wait
    // in all.
    port->inject(bytes({170, 5, 200}) + frame(85, 38, {15}));
    QVERIFY(link->calls.isEmpty());
    clock.advance(499);
    link->StilleTesten();
    QVERIFY(link->calls.isEmpty());
    // The limit is reached at exactly 500 ms, not after it. Just the three false bytes are
    // reported as dropped, while the frame behind them is handled normally.
    clock.advance(1);
    link->StilleTesten();
    QVERIFY(link->calls.contains("testmode"));
    QVERIFY(link->empfangsBytes.isEmpty());
    QVERIFY(link->diag.lines().contains("Unvollständiges Datenpaket verworfen: 3 Bytes"));
}

void TestFunkverbindung::falseLengthCannotHoldAnswersWhileTrafficGoesOn() {
    openLink();
    ManualClock clock;
    // A false start byte waits for 204 bytes; frames keep coming every 100 ms, so there is
    // never 500 ms of silence. It is given up once it has waited 500 ms all the same.
    port->inject(bytes({170, 5, 200}));
    for (int i = 0; i < 4; ++i) {
        clock.advance(100);
        // Every frame lands inside the false one: 3 + 4 * 5 = 23 bytes of the 204 it claims.
        port->inject(frame(85, 38, {15}));
        link->StilleTesten();
    }
    QVERIFY(link->calls.isEmpty());
    clock.advance(100);
    link->StilleTesten();
    // All four frames held back are handled, in one go. With a limit that counted from the latest
    // byte, steady traffic would postpone this again and again.
    QCOMPARE(link->calls.count("testmode"), 4);
    QVERIFY(link->empfangsBytes.isEmpty());
}

void TestFunkverbindung::throwingHandlerLeavesTheReceivePathWorking() {
    openLink();
    // Throws an int, not something derived from std::exception, so a catch for standard exceptions
    // alone would let it escape from the receive path.
    link->beimTestergebnis = [](const TBefehl&) { throw 42; };
    port->inject(frame(170, 2, {1}));
    QVERIFY(!link->diag.lines().isEmpty());
    link->beimTestergebnis = nullptr;
    port->inject(frame(85, 38, {15}));
    QVERIFY(link->calls.contains("testmode"));
}

void TestFunkverbindung::failingHandlerDropsFrameAndIdenticalSuccessor() {
    openLink();
    link->beimTestergebnis = [](const TBefehl&) { throw std::runtime_error("kaputt"); };
    const QByteArray antwort = frame(170, 2, {1});
    // Two equal answers and a different frame in one read. The hook is called once, so the second
    // answer is dropped without another attempt that would fail the same way, and the different
    // frame is still handled.
    port->inject(antwort + antwort + frame(85, 38, {15}));
    QCOMPARE(link->callsStartingWith("Request_").size(), 1);
    QVERIFY(link->diag.lines().contains("kaputt"));
    QVERIFY(link->calls.contains("testmode"));
    QVERIFY(link->empfangeneBefehle.isEmpty());
}

void TestFunkverbindung::frameThatCannotBeHandled_data() {
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("error");
    // The checksums in these rows are right, for example 1 + 2 + 18 + 52 = 73. The frames pass the
    // synchronisation and fail only when their content is used: two data bytes where an identity
    // needs three.
    QTest::newRow("test request without identity")
        << frame(85, 1, {18, 52}) << "Befehl ohne Identität: 85 1 2 18 52 73";
    QTest::newRow("ohm request without identity")
        << frame(85, 8, {18}) << "Befehl ohne Identität: 85 8 1 18 27";
    QTest::newRow("synchronisation without time")
        << frame(85, 16, {1}) << "Synchronisation ohne Zeit: 85 16 1 1 18";
}

// The frame's own fault is logged forced; it and an identical successor are dropped, what
// follows is handled.
void TestFunkverbindung::frameThatCannotBeHandled() {
    QFETCH(QByteArray, wire);
    QFETCH(QString, error);
    openLink();
    // Remembered so that the later comparison can show that the faulty frame did not change the
    // current device halfway.
    const QString akt = link->akt_id;
    port->inject(wire + wire + frame(85, 38, {15}));
    QCOMPARE(link->diag.lines().count(error), 1);
    // Three frames came in but two receive lines are expected: one for the first faulty frame and
    // one for code 38. The identical successor is dropped before its line is written.
    QCOMPARE(link->diag.lines().filter("Empfang: ").size(), 2);
    QCOMPARE(link->akt_id, akt);
    QVERIFY(link->antwortDevicesAnz.isEmpty());
    // The faulty frame ends before the display hook. The call for code 38 is legitimate and does
    // not match any of the prefixes formed here.
    QVERIFY(link->callsStartingWith("anzeige " + QString::number(quint8(wire.at(1)))).isEmpty());
    QVERIFY(link->calls.contains("testmode"));
    QVERIFY(link->empfangeneBefehle.isEmpty());
}

void TestFunkverbindung::deviceChanges() {
    IniFile ini(dir->file("velmora.ini"));
    ini.writeString("ComPorts", "1", "/dev/ttyUSB0");
    ini.writeString("ComPorts", "2", "/dev/ttyUSB1");
    // The two numbers link the device paths to their roles: number 1 is the radio port, number 2
    // the upload. Which message a removal shows depends on which of them the path belongs to.
    link->setReceiverPort(1);
    link->upload = 2;
    link->modemInfo = Steuerresponse{1, 2, 3, 4, 5};

    // A path under neither number concerns some other device, so the operator is not bothered with
    // it.
    link->GeraetEntfernt("/dev/ttyACM7");
    QVERIFY(Dialogs::shownTexts().isEmpty());
    // Every change ends by closing a system error box, the system language logged first.
    QCOMPARE(link->calls, QStringList({"schliessen Anwendungsfehler"}));
    QVERIFY(link->events.lines().back().contains(" - Nicht behandelte Sprache: "));
    link->calls.clear();

    link->GeraetEntfernt("/dev/ttyUSB0");
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({SprachtextHolen("empfang_modem_ausgesteckt") + " /dev/ttyUSB0"}));
    QCOMPARE(link->calls, QStringList({"titel " + SprachtextHolen("frm_empfang") + "; " +
                                           SprachtextHolen("kein_modem") + ";",
                                       "schliessen Anwendungsfehler"}));
    // The five fields added up to 15 before the removal. The zero shows that values of an
    // unplugged transmitter are not kept.
    QCOMPARE(link->modemInfo.high + link->modemInfo.low + link->modemInfo.cs + link->modemInfo.freq +
                 link->modemInfo.power,
             0);

    Dialogs::clearShown();
    link->GeraetEntfernt("/dev/ttyUSB1");
    QCOMPARE(Dialogs::shownTexts(),
             QStringList({SprachtextHolen("empfang_transmit_ausgesteckt") + " /dev/ttyUSB1"}));
    QVERIFY(link->calls.contains("upload schliessen"));

    // Plugged in while no window shows: only the message.
    Dialogs::clearShown();
    // The removal has left the recorded path in place, so the returning device is recognised as
    // the radio port by that path.
    link->GeraetAngeschlossen("/dev/ttyUSB0");
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("empfang_modem_angeschlossen")}));
    QVERIFY(port->calls.isEmpty());
    QCOMPARE(link->calls.back(), QString("schliessen Anwendungsfehler"));
    // With the window showing the port opens again and the information is asked for.
    link->sichtbar = true;
    link->GeraetAngeschlossen("/dev/ttyUSB0");
    // The whole start is repeated: open, lines down, input cleared, then the information request,
    // which again runs without RTS.
    QCOMPARE(port->calls, QStringList({"open /dev/ttyUSB0", "dtr 0", "rts 0", "clearInput",
                                       "write 200 1 0 201", "drain"}));
}

QTEST_GUILESS_MAIN(TestFunkverbindung)
#include "tst_funkverbindung.moc"
