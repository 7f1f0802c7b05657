#pragma once
#include "radio/statusmeldung.h"

#include <QDialog>

class NetzwerkClient;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QThread;
class QTimer;
class QWidget;

// The network status feed: a TCP client that reports each receiver-test answer as a short
// record line to a host, on a timer, and shows the lines the host sends. The client and its
// reader thread exist from the window's showing until it closes. Host and port are not stored.
class TNetworkSocket : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMemoZeilen = 1000;

    explicit TNetworkSocket(QWidget* parent = nullptr);
    ~TNetworkSocket() override;

    QLabel* lbl_IP = nullptr;
    QLabel* lbl_Port = nullptr;
    QLabel* lbl_UpdateInfo = nullptr;
    QLineEdit* txt_IP = nullptr;
    QLineEdit* txt_Port = nullptr;
    QSpinBox* ud_Timer = nullptr;
    QLabel* lbl_UpdateTime = nullptr;
    QPushButton* btn_PortToggle = nullptr;
    QPlainTextEdit* m_Info = nullptr;
    QTimer* t_HostUpdate = nullptr;
    QWidget* panel = nullptr;
    QLineEdit* txt_TestMsg = nullptr;
    QPushButton* btn_SendTestMsg = nullptr;
    QAction* a_DebugMode = nullptr;

    QString ip;
    int port = 0;
    StatusBacklog backlog;
    // Between the client's connected and disconnected events; the receive path reads it.
    bool TCPAktive = false;
    NetzwerkClient* Network = nullptr;
    QThread* tcpThread = nullptr;

    void AddBacklog(const QString& zeile) { backlog.AddBacklog(zeile); }
    // Queues the memo line to the GUI thread; may be called from any thread.
    void WriteInfo(const QString& sprecher, const QString& text);
    void SetHost(const QString& host, int port);

    void btn_PortToggleClick();
    void btn_SendTestMsgClick();
    void a_DebugModeExecute();
    void UpdateIntervallSetzen();
    void SteuerelementeAnpassen();
    void BacklogSenden();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void NetzwerkErzeugen();
    void NetzwerkFreigeben();
    void NetworkConnected();
    void NetworkDisconnected();
    void NetworkStatus(const QString& text);
    void NetworkFehler(const QString& meldung);
    // The client's work runs on its thread.
    template <typename F>
    void aufClient(F&& arbeit);

    QString m_host;
    quint16 m_port = 0;
};

extern TNetworkSocket* NetworkSocket;
