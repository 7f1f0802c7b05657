/*
 * Builds the feed's window, runs a network client on a thread of its own and keeps the controls in
 * step with the connection. Showing the window creates client and thread; closing or destroying it
 * takes them down. Work for the client goes out through aufClient, and its signals come back to
 * the window's thread, where they set TCPAktive. Lines to send wait in the backlog until
 * t_HostUpdate fires; TCPAktive then decides whether they go out or are dropped.
 */
#include "radio/ui/unit_NetworkSocket.h"

#include "app/language.h"
#include "app/zeittexte.h"
#include "platform/clock.h"
#include "radio/netzwerkclient.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

TNetworkSocket* NetworkSocket = nullptr;

namespace {
constexpr int kPanelHoehe = 165;
constexpr int kPanelHoeheDebug = 190;
constexpr int kWarteRunden = 5000;

// The parent goes last, after the widget's own arguments, as in QPushButton(text, parent).
template <typename W, typename... Args> W* named(QWidget* parent, const char* name, Args&&... args) {
    auto* w = new W(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

TNetworkSocket::TNetworkSocket(QWidget* parent) : QDialog(parent) {
    setObjectName("NetworkSocket");
    setWindowTitle("NetworkSocket");
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint);

    panel = named<QWidget>(this, "panel");
    panel->setFixedHeight(kPanelHoehe);
    auto* raster = new QGridLayout(panel);
    lbl_IP = named<QLabel>(panel, "lbl_IP");
    txt_IP = named<QLineEdit>(panel, "txt_IP");
    // The validator just limits the characters; btn_PortToggleClick checks the form.
    txt_IP->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), txt_IP));
    lbl_Port = named<QLabel>(panel, "lbl_Port");
    txt_Port = named<QLineEdit>(panel, "txt_Port");
    txt_Port->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txt_Port));
    lbl_UpdateInfo = named<QLabel>(panel, "lbl_UpdateInfo");
    ud_Timer = named<QSpinBox>(panel, "ud_Timer");
    // Tenths of a second: 50 stands for 5 seconds.
    ud_Timer->setRange(1, 100);
    ud_Timer->setValue(50);
    lbl_UpdateTime = named<QLabel>(panel, "lbl_UpdateTime");
    btn_PortToggle = named<QPushButton>(panel, "btn_PortToggle", QStringLiteral("Connect"));
    txt_TestMsg = named<QLineEdit>(panel, "txt_TestMsg");
    btn_SendTestMsg = named<QPushButton>(panel, "btn_SendTestMsg", QStringLiteral("Send"));
    raster->addWidget(lbl_IP, 0, 0);
    raster->addWidget(txt_IP, 0, 1, 1, 2);
    raster->addWidget(lbl_Port, 1, 0);
    raster->addWidget(txt_Port, 1, 1, 1, 2);
    raster->addWidget(lbl_UpdateInfo, 2, 0);
    raster->addWidget(ud_Timer, 2, 1);
    raster->addWidget(lbl_UpdateTime, 2, 2);
    raster->addWidget(btn_PortToggle, 3, 0, 1, 3);
    raster->addWidget(txt_TestMsg, 4, 0, 1, 2);
    raster->addWidget(btn_SendTestMsg, 4, 2);
    // The test line lies outside the panel until the debug mode makes room for it.
    txt_TestMsg->hide();
    btn_SendTestMsg->hide();

    m_Info = named<QPlainTextEdit>(this, "m_Info");
    m_Info->setReadOnly(true);
    m_Info->setMaximumBlockCount(kMemoZeilen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(panel);
    spalte->addWidget(m_Info, 1);

    a_DebugMode = new QAction(this);
    a_DebugMode->setObjectName("a_DebugMode");
    a_DebugMode->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F1));
    a_DebugMode->setShortcutContext(Qt::WindowShortcut);
    addAction(a_DebugMode);

    t_HostUpdate = new QTimer(this);
    t_HostUpdate->setObjectName("t_HostUpdate");
    // The starting interval; the first showEvent replaces it with the spin box value.
    t_HostUpdate->setInterval(1000);

    connect(btn_PortToggle, &QPushButton::clicked, this, &TNetworkSocket::btn_PortToggleClick);
    connect(btn_SendTestMsg, &QPushButton::clicked, this, &TNetworkSocket::btn_SendTestMsgClick);
    connect(a_DebugMode, &QAction::triggered, this, &TNetworkSocket::a_DebugModeExecute);
    connect(ud_Timer, &QSpinBox::valueChanged, this, &TNetworkSocket::UpdateIntervallSetzen);
    connect(t_HostUpdate, &QTimer::timeout, this, &TNetworkSocket::BacklogSenden);

    m_Info->clear();
    // Runs while the window is hidden too, so lines queued without a connection do not pile up.
    t_HostUpdate->start();
}

TNetworkSocket::~TNetworkSocket() { NetzwerkFreigeben(); }

void TNetworkSocket::showEvent(QShowEvent* event) {
    lbl_IP->setText(SprachtextHolen(QStringLiteral("lbl_IP")));
    lbl_Port->setText(SprachtextHolen(QStringLiteral("lbl_Port")));
    lbl_UpdateInfo->setText(SprachtextHolen(QStringLiteral("ud_NetworkTimer")));
    UpdateIntervallSetzen();
    SteuerelementeAnpassen();
    // Does nothing when the client already exists, so a repeated show event keeps a running
    // connection.
    NetzwerkErzeugen();
    QDialog::showEvent(event);
}

void TNetworkSocket::closeEvent(QCloseEvent* event) {
    if (TCPAktive) {
        aufClient([](NetzwerkClient& c) { c.trennen(); });
        // TCPAktive falls when the client's queued event is handled here; the round limit keeps a
        // client that never answers from holding the window open.
        for (int runde = 0; runde < kWarteRunden && TCPAktive; ++runde)
            Warten(1);
    }
    NetzwerkFreigeben();
    m_Info->clear();
    QDialog::closeEvent(event);
}

void TNetworkSocket::NetzwerkErzeugen() {
    if (Network)
        return;
    tcpThread = new QThread(this);
    tcpThread->setObjectName("tcpThread");
    // No parent, because moveToThread refuses an object that has one.
    Network = new NetzwerkClient;
    Network->moveToThread(tcpThread);
    // Signals emitted on tcpThread are queued to the window's thread, so the slots may touch
    // widgets.
    connect(Network, &NetzwerkClient::verbunden, this, &TNetworkSocket::NetworkConnected);
    connect(Network, &NetzwerkClient::getrennt, this, &TNetworkSocket::NetworkDisconnected);
    connect(Network, &NetzwerkClient::status, this, &TNetworkSocket::NetworkStatus);
    connect(Network, &NetzwerkClient::fehler, this, &TNetworkSocket::NetworkFehler);
    connect(Network, &NetzwerkClient::zeile, this,
            [this](const QString& text) { WriteInfo(QStringLiteral("SERVER"), text); });
    tcpThread->start();
}

void TNetworkSocket::NetzwerkFreigeben() {
    if (!Network)
        return;
    // Signals still queued from the client must not reach the window after this.
    Network->disconnect(this);
    // Blocks until abbauen has run on the client's thread, so that thread must still be running
    // and must not be the caller's.
    QMetaObject::invokeMethod(Network, [n = Network] { n->abbauen(); }, Qt::BlockingQueuedConnection);
    tcpThread->quit();
    // Client and thread may be deleted only after the thread has ended.
    tcpThread->wait();
    delete Network;
    delete tcpThread;
    // The null pointers make a second call return at once and let the next showEvent build a new
    // pair.
    Network = nullptr;
    tcpThread = nullptr;
    TCPAktive = false;
}

template <typename F> void TNetworkSocket::aufClient(F&& arbeit) {
    // The job runs later on another thread, so callers capture copies of their values, not the
    // window. Without a client it is dropped.
    if (Network)
        QMetaObject::invokeMethod(Network, [n = Network, arbeit = std::forward<F>(arbeit)] { arbeit(*n); },
                                  Qt::QueuedConnection);
}

void TNetworkSocket::WriteInfo(const QString& sprecher, const QString& text) {
    QMetaObject::invokeMethod(
        this,
        [this, sprecher, text] {
            const QString zeit = Clock::localTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            // One arg call with three texts fills the places in a single pass, so a "%1" inside a
            // server line stays as it is.
            QString zeile = QStringLiteral("[%1] - %2: %3").arg(sprecher, zeit, text);
            zeile.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_Info->appendPlainText(zeile);
        },
        Qt::QueuedConnection);
}

void TNetworkSocket::SetHost(const QString& host, int p) {
    m_host = host;
    m_port = quint16(p);
}

void TNetworkSocket::UpdateIntervallSetzen() {
    // Position 37 gives 3700 ms and "3,7sec".
    const int position = ud_Timer->value();
    t_HostUpdate->setInterval(position * 100);
    lbl_UpdateTime->setText(QStringLiteral("%1,%2sec").arg(position / 10).arg(position % 10));
}

void TNetworkSocket::SteuerelementeAnpassen() {
    btn_SendTestMsg->setEnabled(TCPAktive);
    txt_IP->setEnabled(!TCPAktive);
    txt_Port->setEnabled(!TCPAktive);
    btn_PortToggle->setText(TCPAktive ? QStringLiteral("Disconnect") : QStringLiteral("Connect"));
    // btn_PortToggleClick locks the button, so the events that end an attempt must come through
    // here to release it.
    btn_PortToggle->setEnabled(true);
}

void TNetworkSocket::btn_PortToggleClick() {
    btn_PortToggle->setEnabled(false);
    txt_IP->setEnabled(false);
    txt_Port->setEnabled(false);
    if (TCPAktive) {
        // The disconnected event applies the control states.
        aufClient([](NetzwerkClient& c) { c.trennen(); });
        return;
    }
    ip = txt_IP->text();
    bool zahl = false;
    port = txt_Port->text().toInt(&zahl);
    // Empty or overlong digits fail to convert and end as port 0, which the range test refuses.
    if (!zahl)
        port = 0;
    // Three dots give four parts and pass; two dots give three and lead to IP ERROR.
    const bool adresseGut = ip.split(u'.').size() == 4;
    // A port above 65535 would wrap to another port.
    const bool portGut = port >= 1 && port <= 65535;
    if (adresseGut && portGut && Network) {
        SetHost(ip, port);
        aufClient([host = m_host, p = m_port](NetzwerkClient& c) { c.verbinden(host, p); });
        // The controls stay locked until the connected or the error event arrives.
        return;
    }
    if (!adresseGut)
        WriteInfo(QStringLiteral("CLIENT"), QStringLiteral("IP ERROR"));
    if (!portGut)
        WriteInfo(QStringLiteral("CLIENT"), QStringLiteral("PORT ERROR"));
    SteuerelementeAnpassen();
}

void TNetworkSocket::NetworkConnected() {
    TCPAktive = true;
    SteuerelementeAnpassen();
}

void TNetworkSocket::NetworkDisconnected() {
    TCPAktive = false;
    SteuerelementeAnpassen();
}

void TNetworkSocket::NetworkStatus(const QString& text) {
    // Drops the last character: "abc." becomes "ABC".
    WriteInfo(QStringLiteral("CLIENT"), text.left(text.size() - 1).toUpper());
}

void TNetworkSocket::NetworkFehler(const QString& meldung) {
    WriteInfo(QStringLiteral("CLIENT"), QStringLiteral("ERROR: \r\n") + meldung);
    // An error counts as the end of the connection, so the next timer run drops waiting lines.
    TCPAktive = false;
    SteuerelementeAnpassen();
}

// Goes through the backlog, so the text leaves with the next timer run, not at once.
void TNetworkSocket::btn_SendTestMsgClick() { AddBacklog(txt_TestMsg->text()); }

void TNetworkSocket::a_DebugModeExecute() {
    // The panel's fixed height is the mode's only memory: 190 means the test line is shown, so no
    // other code may change that height.
    const bool zeigen = panel->maximumHeight() != kPanelHoeheDebug;
    panel->setFixedHeight(zeigen ? kPanelHoeheDebug : kPanelHoehe);
    txt_TestMsg->setVisible(zeigen);
    btn_SendTestMsg->setVisible(zeigen);
}

void TNetworkSocket::BacklogSenden() {
    // TCPAktive is read once for the whole run, and the queued jobs keep the lines in order.
    backlog.BacklogSenden(TCPAktive, [this](const QByteArray& zeile) {
        aufClient([zeile](NetzwerkClient& c) { c.schreiben(zeile); });
    });
}
