/*
 * Receives text lines over TCP: socket bytes collect in a buffer, are split at line feeds and
 * leave as signals, while socket state changes leave as status texts. The socket is made by the
 * first connect, reused by later ones and destroyed by abbauen, after which a new connect builds
 * another. The buffer and the discard flag belong to one connection, so both are reset whenever
 * the socket is restarted or dropped.
 */
#include "radio/netzwerkclient.h"

#include <QTcpSocket>

NetzwerkClient::NetzwerkClient() = default;
NetzwerkClient::~NetzwerkClient() = default;

void NetzwerkClient::verbinden(const QString& host, quint16 port) {
    // Creating the socket here, not in the constructor, ties it to the thread that runs this call.
    // The signals are connected just once per socket; connecting again on reuse would deliver each
    // line event twice.
    if (!m_socket) {
        m_socket = std::make_unique<QTcpSocket>();
        connect(m_socket.get(), &QTcpSocket::readyRead, this, &NetzwerkClient::lesen);
        connect(m_socket.get(), &QTcpSocket::stateChanged, this, &NetzwerkClient::zustandGeaendert);
        connect(m_socket.get(), &QTcpSocket::disconnected, this, &NetzwerkClient::getrennt);
    }
    m_host = host;
    // Ends a connection that is still open before the buffer is cleared, so half a line from the
    // old host cannot join the first line of the new one.
    m_socket->abort();
    m_puffer.clear();
    m_verwerfen = false;
    m_socket->connectToHost(host, port);
    // Blocks the calling thread until the connection stands, fails or times out.
    if (!m_socket->waitForConnected(kConnectTimeoutMs)) {
        const QString meldung = m_socket->error() == QAbstractSocket::SocketTimeoutError
                                    ? QStringLiteral("Connect timed out.")
                                    : m_socket->errorString();
        m_socket->abort();
        emit fehler(meldung);
        return;
    }
    emit verbunden();
}

void NetzwerkClient::trennen() {
    if (m_socket)
        m_socket->disconnectFromHost();
}

void NetzwerkClient::schreiben(const QByteArray& bytes) {
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(bytes);
}

void NetzwerkClient::abbauen() {
    if (m_socket) {
        // The signals are cut first, because abort() on an open socket would otherwise still
        // report a status and getrennt during the teardown.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_socket.reset();
    m_puffer.clear();
    m_verwerfen = false;
}

void NetzwerkClient::lesen() {
    m_puffer += m_socket->readAll();
    for (;;) {
        const qsizetype ende = m_puffer.indexOf('\n');
        if (ende < 0) {
            // A line longer than the limit is shown cut; the rest up to its end is dropped.
            if (m_puffer.size() > kMaxZeile + 1) {
                // Only the first piece of an overlong line is shown; later pieces arrive with the
                // flag set and are dropped. The 1 added to the limit leaves room for a carriage
                // return after 4096 characters.
                if (!m_verwerfen)
                    melden(m_puffer);
                m_verwerfen = true;
                m_puffer.clear();
            }
            return;
        }
        const QByteArray z = m_puffer.left(ende);
        m_puffer.remove(0, ende + 1);
        // These bytes are the tail of a line already shown cut. Its line feed ends the discarding,
        // and the next line counts again.
        if (m_verwerfen)
            m_verwerfen = false;
        else
            melden(z);
    }
}

void NetzwerkClient::melden(QByteArray z) {
    if (z.endsWith('\r'))
        z.chop(1);
    z.truncate(kMaxZeile);
    // The host speaks ASCII; any other byte shows as "?".
    QString text;
    text.reserve(z.size());
    // char may be signed, so without the cast bytes from 128 up would be negative and pass the
    // test.
    for (const char c : z)
        text.append(quint8(c) < 128 ? QChar(c) : QChar(u'?'));
    emit zeile(text);
}

void NetzwerkClient::zustandGeaendert() {
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
        emit status(QStringLiteral("Resolving hostname %1.").arg(m_host));
        break;
    case QAbstractSocket::ConnectingState:
        emit status(QStringLiteral("Connecting to %1.").arg(m_host));
        break;
    case QAbstractSocket::ConnectedState:
        emit status(QStringLiteral("Connected."));
        break;
    case QAbstractSocket::ClosingState:
        emit status(QStringLiteral("Disconnecting."));
        break;
    case QAbstractSocket::UnconnectedState:
        emit status(QStringLiteral("Disconnected."));
        break;
    default:
        break;
    }
}
