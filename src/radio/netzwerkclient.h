#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QTcpSocket;

// The network status feed's TCP client. It lives on a reader thread of its own: every call
// below runs there (the window invokes them queued), and everything it reports reaches the
// window through its signals, queued to the GUI thread.
class NetzwerkClient : public QObject {
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 1000;
    // A host that never ends a line is cut here, so it cannot fill memory.
    static constexpr int kMaxZeile = 4096;

    NetzwerkClient();
    ~NetzwerkClient() override;

    // Connects within kConnectTimeoutMs; a failure is reported by `fehler`.
    void verbinden(const QString& host, quint16 port);
    void trennen();
    void schreiben(const QByteArray& bytes);
    // Drops the socket; called on the reader thread before it stops.
    void abbauen();

signals:
    void verbunden();
    void getrennt();
    // Connect failure or time-out: the message.
    void fehler(const QString& meldung);
    // The state as a status text ending in ".", such as "Connected.".
    void status(const QString& text);
    // One line from the host, without its line end.
    void zeile(const QString& text);

private:
    void lesen();
    void melden(QByteArray zeile);
    void zustandGeaendert();

    std::unique_ptr<QTcpSocket> m_socket;
    QString m_host;
    QByteArray m_puffer;     // received, not yet a whole line
    bool m_verwerfen = false; // inside the rest of a cut line
};
