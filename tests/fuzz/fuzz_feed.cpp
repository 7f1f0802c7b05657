// Feeds random bytes, as a status host sends them, to the network feed's client over a real
// loopback connection: every line it reports is ASCII, within the line limit and without its
// line feed, however the host cuts or floods its lines.
#include "fuzzsupport.h"
#include "radio/netzwerkclient.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Sent after the input: the client reports it as a line of its own once it has read the rest.
const QString kEnde = QStringLiteral("\x01 end of input");

QTcpServer& host() {
    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost))
        Fuzz::fault("no loopback port to listen on");
    return server;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    host();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NetzwerkClient client;
    QEventLoop loop;
    bool ende = false;
    QObject::connect(&client, &NetzwerkClient::zeile, &loop, [&](const QString& zeile) {
        if (zeile.size() > NetzwerkClient::kMaxZeile)
            Fuzz::fault("a line beyond the limit");
        for (const QChar c : zeile)
            if (c.unicode() >= 128 || c == u'\n')
                Fuzz::fault("a line with a byte the host does not speak");
        if (zeile == kEnde) {
            ende = true;
            loop.quit();
        }
    });
    client.verbinden(QStringLiteral("127.0.0.1"), host().serverPort());
    if (!host().waitForNewConnection(5000))
        Fuzz::fault("the client did not connect");
    std::unique_ptr<QTcpSocket> gegenstelle(host().nextPendingConnection());
    gegenstelle->write(Fuzz::bytes(data, size) + "\n" + kEnde.toLatin1() + "\n");
    gegenstelle->flush();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!ende)
        Fuzz::fault("the client did not read to the end of the input");
    client.abbauen();
    return 0;
}
