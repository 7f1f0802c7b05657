#include "platform/ui/quarnelapplication.h"

#include "platform/exceptionhandler.h"

#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char c = 1;
    [[maybe_unused]] auto n = ::write(signalPipe[1], &c, 1);
}
} // namespace

QuarnelApplication::QuarnelApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QuarnelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        UnhandledException::handle(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        UnhandledException::handle(QStringLiteral("unknown exception"));
    }
    return false;
}

void QuarnelApplication::closeOnTerminationSignal(std::function<QWidget*()> mainWindow) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [mainWindow] {
        char c = 0;
        [[maybe_unused]] auto n = ::read(signalPipe[0], &c, 1);
        if (QWidget* window = mainWindow())
            window->close();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
