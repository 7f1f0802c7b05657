/*
 * Uploads a small set of packets through a real serial port object into a simulated transmitter
 * and checks how the reply bytes steer the transfer. A row's script holds the simulator's answers
 * in sending order, and once it is used up the simulator accepts. The port number is resolved
 * through the ini file, so the simulator's path has to be written there before the port is opened.
 * The upload runs in the event loop: it reports through callbacks while it works and emits a
 * signal at the end, and the outcome is checked after that signal.
 */
#include "app/language.h"
#include "console/showupload.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/uploadsimulator.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A name packet and three record packets, each recognisable by its first byte.
QList<QByteArray> pakete() {
    // The name packet has nine bytes and a record packet 72. The four packets have the indices 0
    // to 3, so the highest index, not the count, is the maximum in the progress checks.
    QList<QByteArray> p{QByteArray("`show____")};
    for (int i = 1; i <= 3; ++i)
        p.append(QByteArray(72, char(i)));
    return p;
}

} // namespace

class TestShowUploadLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void replies_data();
    void replies();
    void portThatDoesNotOpen();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<UploadSimulator> sim;
};

// The rows' texts come from the language table, so it is there before the rows are made.
void TestShowUploadLink::initTestCase() {
    dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
}

void TestShowUploadLink::init() {
    Dialogs::script();
    Dialogs::clearShown();
    // init() runs before every data row, so no row sees the script or the stored packets of the
    // one before. The folder lasts for the whole run.
    sim = std::make_unique<UploadSimulator>();
    QVERIFY(sim->isValid());
    // Port 1 becomes the simulator's device; no other number gets an entry.
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
}

void TestShowUploadLink::cleanup() {
    sim.reset();
}

void TestShowUploadLink::replies_data() {
    QTest::addColumn<QList<int>>("script");
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("gesendet");    // packets written, repeats included
    QTest::addColumn<int>("gespeichert"); // packets the transmitter accepted
    QTest::addColumn<QString>("meldung"); // the error dialog, empty for none
    QTest::addColumn<QString>("letzteZeile");

    const QString ok = SprachtextHolen("msg_transmit_ok");
    QTest::newRow("all accepted") << QList<int>{} << false << true << 4 << 4 << QString() << ok;
    QTest::newRow("b accepts") << QList<int>{'b', 'b', 'b', 'b'} << false << true << 4 << 4 << QString()
                               << ok;
    QTest::newRow("repeat then accept") << QList<int>{'c', '`'} << false << true << 5 << 4 << QString() << ok;
    // The name packet is accepted, then the first record packet is sent once and repeated ten
    // times: 4 packets + 10 repeats = 14 written.
    QTest::newRow("ten repeats then accept")
        << QList<int>{'`', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c'} << false << true << 14 << 4
        << QString() << ok;
    // Each acceptance starts the count anew.
    QTest::newRow("repeats counted per packet")
        << QList<int>{'c', 'c', 'c', 'c', 'c', 'c', '`', 'c', 'c', 'c', 'c', 'c', 'c'} << false << true << 16
        << 4 << QString() << ok;
    const QString retry = SprachtextHolen("msg_retry_timeout");
    // One name packet plus eleven sendings of the first record packet make 12. The eleventh
    // request for a repeat ends the upload instead of causing another sending.
    QTest::newRow("eleven repeats") << QList<int>{'`', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c', 'c'}
                                    << false << false << 12 << 1 << retry << retry;
    const QString timeout = SprachtextHolen("msg_timeout");
    QTest::newRow("silence") << QList<int>{'`', UploadSimulator::kSchweigen} << false << false << 2 << 1
                             << timeout << timeout;
    QTest::newRow("a in the minutes form accepts")
        << QList<int>{'a', 'a', 'a', 'a'} << false << true << 4 << 4 << QString() << ok;
    // The same byte that accepts in the minutes form ends the upload here. The simulator has
    // stored the packet by then, hence two stored packets in a failed upload.
    QTest::newRow("a in the hours form: firmware too old")
        << QList<int>{'`', 'a'} << true << false << 2 << 2 << ShowUpload::firmwareHinweis(false)
        << SprachtextHolen("msg_uebertragung_software_alt");
    // The text names the index of the packet, counted from the name packet as 0, and the reply
    // byte in hex: 'A' is 0x41.
    const QString unbekannt = SprachtextHolen("msg_antwort_unbekannt").arg(2).arg("0x41");
    QTest::newRow("unknown reply") << QList<int>{'`', '`', 'A'} << false << false << 3 << 2 << unbekannt
                                   << unbekannt;
}

void TestShowUploadLink::replies() {
    QFETCH(QList<int>, script);
    QFETCH(bool, stunden);
    QFETCH(bool, ok);
    QFETCH(int, gesendet);
    QFETCH(int, gespeichert);
    QFETCH(QString, meldung);
    QFETCH(QString, letzteZeile);

    sim->antworten(script);
    SerialComPort port;
    QVERIFY2(ShowUpload::portOeffnen(port, 1), qPrintable(port.errorString()));
    QCOMPARE(sim->simulator().baudRate(), 2400);

    ShowUpload upload;
    QStringList zeilen;
    QList<int> wiederholungen; // the repeat label's count while shown, -1 when hidden
    QList<int> fortschritt;
    ShowUpload::Anzeige anzeige;
    anzeige.zeile = [&](const QString& z) { zeilen.append(z); };
    anzeige.fortschritt = [&](int pos, int max) {
        // Inside a lambda a failing QCOMPARE leaves only the lambda. The test function runs on,
        // but the row is still marked as failed.
        QCOMPARE(max, 3);
        fortschritt.append(pos);
    };
    anzeige.wiederholung = [&](bool sichtbar, int n) { wiederholungen.append(sichtbar ? n : -1); };
    QSignalSpy beendet(&upload, &ShowUpload::beendet);
    upload.starten(&port, pakete(), stunden, anzeige);
    QVERIFY(upload.laeuft());
    // wait() counts only signals that arrive while it runs, so the upload must not finish inside
    // starten().
    QVERIFY(beendet.wait(3000));
    QVERIFY(!upload.laeuft());
    QCOMPARE(beendet.first().first().toBool(), ok);

    QCOMPARE(sim->pakete().size(), gesendet);
    const QList<QByteArray> alle = pakete();
    // What is stored is a prefix of the packets: a repeated packet appears once, and nothing
    // follows the packet that failed.
    QCOMPARE(sim->gespeichert(), alle.mid(0, gespeichert));
    QCOMPARE(Dialogs::shownTexts(), meldung.isEmpty() ? QStringList() : QStringList{meldung});
    QCOMPARE(zeilen.last(), letzteZeile);
    QCOMPARE(zeilen.first(), "Sending packet 0 / 3");
    if (ok) {
        // One report for each packet index, then the maximum once more at the end.
        QCOMPARE(fortschritt, (QList<int>{0, 1, 2, 3, 3}));
        QCOMPARE(zeilen.filter("Sending packet 3 / 3").size(), 1);
    }
    // The repeat labels end hidden; a repeat shows its count.
    QCOMPARE(wiederholungen.last(), -1);
    // A line is logged for each request, also for the eleventh one, which is no longer followed by
    // a sending.
    const int repeats = int(script.count('c'));
    if (repeats > 0)
        QVERIFY(wiederholungen.contains(1));
    QCOMPARE(zeilen.filter(SprachtextHolen("msg_tarvo_99")).size(), repeats);
    // A time-out closes the port; the other failures leave it open.
    QCOMPARE(port.isOpen(), meldung != SprachtextHolen("msg_timeout"));
}

void TestShowUploadLink::portThatDoesNotOpen() {
    SerialComPort port;
    // No device is recorded for port 7. The refusal must leave an error text, as callers show it.
    QVERIFY(!ShowUpload::portOeffnen(port, 7));
    QVERIFY(!port.errorString().isEmpty());
}

QTEST_GUILESS_MAIN(TestShowUploadLink)
#include "tst_showupload_link.moc"
