/*
 * The network window runs here between two partners: a simulated transmitter that delivers
 * receiver answers, and a local TCP server playing the host. An answer becomes a line in the
 * window's backlog, which a timer sends while the connection stands. Text from the host goes the
 * other way into the memo. The tests compare the bytes collected on the server side and the memo
 * lines, whose stamps are constant because the clock is fixed.
 */
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "platform/clock.h"
#include "radio/ui/unit_NetworkSocket.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "support/programwindows.h"
#include "support/transmittersimulator.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {
// Memo lines can be compared as whole text, since their stamp is thus 2026-01-02 03:04:05 in every
// test.
const QDateTime kJetzt(QDate(2026, 1, 2), QTime(3, 4, 5));
// A receiver-test answer: armed (short code 2), the raw box, the type row, group "C".
QByteArray testAntwort(int typ, int rohBox = 160) {
    // The type and the raw box vary, everything else stays fixed; 67 is the letter C.
    return TransmitterSimulator::frame(170, 2, {2, rohBox, typ, 77, 3, 4, 0, 0, 12, 1, 67, 0, 5, 7, 9});
}
} // namespace

class TestNetworkSocketGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captionsAndDefaults();
    void statusZeilen_data();
    void statusZeilen();
    void geraetFehltNurImLog();
    void nichtVerbundenVerworfen();
    void hostZeilen();
    void lange_Zeile_abgeschnitten();
    void verbindenFehler_data();
    void verbindenFehler();
    void intervall_data();
    void intervall();
    void debugZeigtTestzeile();
    void schliessenTrennt();

private:
    ProgramWindows fenster;
    std::unique_ptr<TransmitterSimulator> sim;
    std::unique_ptr<QTcpServer> server;
    // Belongs to the server, which deletes it along with itself, so it is not freed here. Null
    // means that no host connection was accepted since the last reset.
    QTcpSocket* peer = nullptr;
    QByteArray empfangen;
    TNetworkSocket* w() const { return NetworkSocket; }
    void eintippen(QLineEdit* feld, const QString& text);
    void verbinden(const QString& ip, int port);
    void verbindenZumServer();
    TGeraet& geraet(int n, const QString& id);
    // Leaving out empty parts makes an empty memo an empty list. Callers have to check for that
    // before they use last().
    QStringList memo() const { return w()->m_Info->toPlainText().split(u'\n', Qt::SkipEmptyParts); }
};

void TestNetworkSocketGui::init() {
    fenster.start();
    QVERIFY(SprachdateiLaden("english"));
    Clock::setLocalTimeSource([] { return kJetzt; });
    sim = std::make_unique<TransmitterSimulator>();
    QVERIFY(sim->isValid());
    QVERIFY(frm_empfang->ApdComPort->openPath(sim->portPath()));
    // Answers count once the transmitter has reported.
    QVERIFY(frm_empfang->ModemInformationenLesen());
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    frm_log->protokoll().setRunLog();
    server = std::make_unique<QTcpServer>();
    // Port 0 lets the system pick a free one, which the tests ask for through serverPort().
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    peer = nullptr;
    empfangen.clear();
    connect(server.get(), &QTcpServer::newConnection, this, [this] {
        peer = server->nextPendingConnection();
        // TCP may deliver a line in pieces, so the bytes are collected and compared as a whole.
        connect(peer, &QTcpSocket::readyRead, this, [this] { empfangen += peer->readAll(); });
    });
    w()->show();
    QVERIFY(QTest::qWaitForWindowExposed(w()));
}

void TestNetworkSocketGui::cleanup() {
    // The window goes first, while the server and the simulator it is connected to still exist.
    NetworkSocket->close();
    server.reset();
    sim.reset();
    Clock::setLocalTimeSource({});
    fenster.stop();
}

void TestNetworkSocketGui::eintippen(QLineEdit* feld, const QString& text) {
    // Types key by key because the filter for allowed characters acts on key presses; setText()
    // would get round a validator. The old content is deleted first, so nothing of it remains if
    // the first new character is refused.
    feld->setFocus();
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
}

void TestNetworkSocketGui::verbinden(const QString& ip, int port) {
    eintippen(w()->txt_IP, ip);
    eintippen(w()->txt_Port, QString::number(port));
    QTest::mouseClick(w()->btn_PortToggle, Qt::LeftButton);
}

void TestNetworkSocketGui::verbindenZumServer() {
    verbinden("127.0.0.1", server->serverPort());
    // Both ends are waited for separately: the client can be connected before the server has
    // handed out its socket.
    QTRY_VERIFY(w()->TCPAktive);
    QTRY_VERIFY(peer);
    QCOMPARE(w()->btn_PortToggle->text(), QString("Disconnect"));
    QVERIFY(w()->btn_PortToggle->isEnabled());
    // The address stays locked as long as the connection stands.
    QVERIFY(!w()->txt_IP->isEnabled());
    QVERIFY(!w()->txt_Port->isEnabled());
    QVERIFY(w()->btn_SendTestMsg->isEnabled());
}

TGeraet& TestNetworkSocketGui::geraet(int n, const QString& id) {
    const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = frm_empfang->geraeteliste.geraet(s.i, s.j);
    g.FId = id;
    g.FGeraete_Nummer = n;
    g.FAktiv = true;
    g.FAktivTat = true;
    return g;
}

void TestNetworkSocketGui::captionsAndDefaults() {
    QCOMPARE(w()->lbl_IP->text(), SprachtextHolen("lbl_IP"));
    QCOMPARE(w()->lbl_Port->text(), SprachtextHolen("lbl_Port"));
    QCOMPARE(w()->lbl_UpdateInfo->text(), SprachtextHolen("ud_NetworkTimer"));
    QCOMPARE(w()->ud_Timer->minimum(), 1);
    QCOMPARE(w()->ud_Timer->maximum(), 100);
    QCOMPARE(w()->ud_Timer->value(), 50);
    // The spin box counts tenths of a second: 50 * 100 ms = 5000 ms, shown with a comma as
    // "5,0sec".
    QCOMPARE(w()->lbl_UpdateTime->text(), QString("5,0sec"));
    QCOMPARE(w()->t_HostUpdate->interval(), 5000);
    QVERIFY(w()->t_HostUpdate->isActive());
    QCOMPARE(w()->btn_PortToggle->text(), QString("Connect"));
    QVERIFY(!w()->btn_SendTestMsg->isEnabled());
    QVERIFY(w()->m_Info->isReadOnly());
    // Only digits and "." in the address, digits in the port.
    eintippen(w()->txt_IP, "1a.2-b.3");
    // The letters and the minus are dropped one by one while the digits and dots around them stay.
    QCOMPARE(w()->txt_IP->text(), QString("1.2.3"));
    eintippen(w()->txt_Port, "50x0.");
    QCOMPARE(w()->txt_Port->text(), QString("500"));
    // Ctrl+N on the receiver window shows the feed.
    w()->hide();
    frm_empfang->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_empfang));
    QTest::keyClick(frm_empfang, Qt::Key_N, Qt::ControlModifier);
    QTRY_VERIFY(w()->isVisible());
}

// The receiver types answering in turn, and the exact bytes the host reads.
void TestNetworkSocketGui::statusZeilen_data() {
    QTest::addColumn<QList<int>>("typen");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("firing receiver") << QList<int>{1} << QByteArray("\x40\x0c\x42\r\n");
    QTest::newRow("audio receiver") << QList<int>{13} << QByteArray("\x43\r\n");
    // Type 0 differs from type 1 in the first byte alone, 3f instead of 40.
    QTest::newRow("type ERROR") << QList<int>{0} << QByteArray("\x3f\x0c\x42\r\n");
    // Type 10 must write nothing, which cannot be waited for. The audio answer after it gives a
    // line to wait for, and anything from type 10 would stand before it.
    QTest::newRow("other type, nothing") << QList<int>{10, 13} << QByteArray("\x43\r\n");
}

void TestNetworkSocketGui::statusZeilen() {
    QFETCH(QList<int>, typen);
    QFETCH(QByteArray, bytes);
    verbindenZumServer();
    w()->ud_Timer->setFocus();
    w()->ud_Timer->selectAll();
    // Shortens the sending interval from 5000 to 100 ms, so the line goes out soon.
    QTest::keyClicks(w()->ud_Timer, "1");
    QCOMPARE(w()->t_HostUpdate->interval(), 100);
    geraet(1, "1193046");
    // The answer is booked to the device with this id, so it has to match the one placed in the
    // list.
    frm_empfang->akt_id = "1193046";
    for (int typ : typen) {
        sim->inject(testAntwort(typ));
        // Each answer must have been taken in before the next is injected. The check for null
        // comes first, since the device is looked up again at every try.
        QTRY_VERIFY(!frm_empfang->geraeteliste.GeraetZuId("1193046") ||
                    frm_empfang->geraeteliste.GeraetZuId("1193046")->FTyp == typ);
    }
    QTRY_COMPARE(empfangen, bytes);
    QVERIFY(Dialogs::shown().empty());
}

void TestNetworkSocketGui::geraetFehltNurImLog() {
    verbindenZumServer();
    // No device with this id was placed in the list.
    frm_empfang->akt_id = "4242";
    sim->inject(testAntwort(1));
    QTRY_VERIFY(frm_log->protokoll().lines().join(u'\n').contains("4242"));
    QVERIFY(Dialogs::shown().empty());
    // Without a device there is no record to send, and the operator is not stopped by a dialog
    // either.
    QVERIFY(w()->backlog.zeilen().isEmpty());
}

void TestNetworkSocketGui::nichtVerbundenVerworfen() {
    // A record while not connected is not built.
    geraet(1, "7");
    frm_empfang->akt_id = "7";
    sim->inject(testAntwort(1));
    // First shows that the answer was processed. An empty backlog before that would say nothing.
    QTRY_COMPARE(frm_empfang->geraeteliste.GeraetZuId("7")->FBox, 160);
    QVERIFY(w()->backlog.zeilen().isEmpty());
    // A test line queued while not connected is dropped at the next tick.
    w()->a_DebugMode->trigger();
    w()->AddBacklog("alt");
    // A tick comes every 5000 ms by default, so the wait has to be longer than that.
    QTRY_VERIFY_WITH_TIMEOUT(w()->backlog.zeilen().isEmpty(), 7000);
    verbindenZumServer();
    eintippen(w()->txt_TestMsg, "neu");
    QTest::mouseClick(w()->btn_SendTestMsg, Qt::LeftButton);
    // An exact comparison: had "alt" survived, it would arrive in front of "neu".
    QTRY_COMPARE_WITH_TIMEOUT(empfangen, QByteArray("neu\r\n"), 7000);
}

void TestNetworkSocketGui::hostZeilen() {
    verbindenZumServer();
    peer->write("hello\r\nzwei \xe4<b>\r\n");
    QTRY_VERIFY(memo().size() >= 2 && memo().last().contains("zwei"));
    QVERIFY(memo().contains("[SERVER] - 2026-01-02 03:04:05: hello"));
    // The byte E4 is not ASCII and comes out as a question mark. The tag remains visible as typed,
    // so host text is not taken as markup.
    QCOMPARE(memo().last(), QString("[SERVER] - 2026-01-02 03:04:05: zwei ?<b>"));
    QVERIFY(memo().contains("[CLIENT] - 2026-01-02 03:04:05: CONNECTED"));
}

void TestNetworkSocketGui::lange_Zeile_abgeschnitten() {
    verbindenZumServer();
    peer->write(QByteArray(5000, 'x') + "\r\nok\r\n");
    // Once "ok" is there, the long line before it has been dealt with, and its rest did not spill
    // into the next line.
    QTRY_VERIFY(!memo().isEmpty() && memo().last().endsWith(": ok"));
    const QString praefix = "[SERVER] - 2026-01-02 03:04:05: ";
    // Of 5000 characters the first 4096 are kept and the other 904 dropped.
    QVERIFY(memo().contains(praefix + QString(4096, 'x')));
    // The memo keeps its last lines only.
    QByteArray viele;
    for (int i = 0; i < 1100; ++i)
        viele += "z" + QByteArray::number(i) + "\n";
    peer->write(viele);
    QTRY_VERIFY(memo().last().endsWith(": z1099"));
    // 1100 lines were added, so the memo is full and the oldest have gone.
    QCOMPARE(w()->m_Info->document()->blockCount(), TNetworkSocket::kMemoZeilen);
}

void TestNetworkSocketGui::verbindenFehler_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("zeile");
    QTest::newRow("three parts") << "127.0.0" << 5000 << "IP ERROR";
    QTest::newRow("port 0") << "127.0.0.1" << 0 << "PORT ERROR";
    // Beyond 65535, the highest TCP port. The field accepts the digits, so the check comes when
    // connecting.
    QTest::newRow("port 70000") << "127.0.0.1" << 70000 << "PORT ERROR";
    // -1 is not typed in; the test replaces it by a port that was just free.
    QTest::newRow("closed port") << "127.0.0.1" << -1 << "ERROR: ";
}

void TestNetworkSocketGui::verbindenFehler() {
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(QString, zeile);
    if (port < 0) {
        // Listens for a moment to learn a free port and closes at the end of the block, so that
        // the connection is refused afterwards.
        QTcpServer frei;
        QVERIFY(frei.listen(QHostAddress::LocalHost, 0));
        port = frei.serverPort();
    }
    verbinden(ip, port);
    // Compares whole lines, so the row with "ERROR: " needs a line that ends right there.
    QTRY_VERIFY(memo().contains("[CLIENT] - 2026-01-02 03:04:05: " + zeile));
    // The message follows the error on its own line.
    if (zeile == "ERROR: ")
        QTRY_VERIFY(memo().last().contains("refused"));
    QTRY_VERIFY(w()->btn_PortToggle->isEnabled());
    QVERIFY(!w()->TCPAktive);
    QCOMPARE(w()->btn_PortToggle->text(), QString("Connect"));
    QVERIFY(w()->txt_IP->isEnabled());
    QVERIFY(w()->txt_Port->isEnabled());
    // The server was not reached in any row.
    QVERIFY(!peer);
}

void TestNetworkSocketGui::intervall_data() {
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << "1" << 100 << "0,1sec";
    QTest::newRow("100") << "100" << 10000 << "10,0sec";
    // 37 * 100 = 3700 ms. This row shows the digit after the comma, which is 0 in the row above.
    QTest::newRow("37") << "37" << 3700 << "3,7sec";
}

void TestNetworkSocketGui::intervall() {
    QFETCH(QString, eingabe);
    QFETCH(int, ms);
    QFETCH(QString, text);
    w()->ud_Timer->setFocus();
    w()->ud_Timer->selectAll();
    QTest::keyClicks(w()->ud_Timer, eingabe);
    QCOMPARE(w()->t_HostUpdate->interval(), ms);
    QCOMPARE(w()->lbl_UpdateTime->text(), text);
}

void TestNetworkSocketGui::debugZeigtTestzeile() {
    QVERIFY(!w()->txt_TestMsg->isVisible());
    QTest::keyClick(w(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w()->txt_TestMsg->isVisible());
    // The panel grows from 165 to 190 to make room for the test line, and the same keys take both
    // back.
    QCOMPARE(w()->panel->maximumHeight(), 190);
    QTest::keyClick(w(), Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!w()->txt_TestMsg->isVisible());
    QCOMPARE(w()->panel->maximumHeight(), 165);
}

void TestNetworkSocketGui::schliessenTrennt() {
    verbindenZumServer();
    peer->write("hi\n");
    QTRY_VERIFY(!memo().isEmpty() && memo().last().endsWith(": hi"));
    // Stays queued, because the default tick of 5000 ms is hardly reached before the window
    // closes.
    w()->AddBacklog("bleibt");
    w()->close();
    QVERIFY(!w()->TCPAktive);
    // Closing ends the connection and empties the memo, while the backlog survives.
    QVERIFY(!w()->Network);
    QVERIFY(w()->m_Info->toPlainText().isEmpty());
    QCOMPARE(w()->backlog.zeilen(), QStringList{"bleibt"});
    // The host notices the end through the event loop, which this macro keeps running.
    QTRY_COMPARE(peer->state(), QAbstractSocket::UnconnectedState);
    // Shown again, it connects anew.
    w()->show();
    // The old socket would satisfy the wait for a peer at once, so it is forgotten before
    // connecting again.
    peer = nullptr;
    verbindenZumServer();
}

QTEST_MAIN(TestNetworkSocketGui)
#include "tst_networksocket_gui.moc"
