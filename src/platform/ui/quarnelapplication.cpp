/*
 * Keeps exceptions out of the event loop and turns termination signals into an orderly end of the
 * session. The signal handler only writes a byte to a socket pair; a notifier on the other end
 * wakes the event loop, where dialogs are closed and `endSession` is queued.
 */
#include "platform/ui/quarnelapplication.h"

#include "platform/dialogs.h"
#include "platform/exceptionhandler.h"

#include <QDialog>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcApplication, "quarnel.application")

namespace {
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    // A signal handler may call only a few system functions; write is one of them, Qt's are not.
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

void QuarnelApplication::closeOnTerminationSignal(std::function<void()> endSession) {
    // A second call changes nothing, and without a socket pair the signals keep their present
    // handling.
    if (signalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, endSession] {
        char c = 0;
        // Left unread, the byte would make the notifier fire again.
        [[maybe_unused]] auto n = ::read(signalPipe[0], &c, 1);
        qCInfo(lcApplication) << "termination signal: the session ends";
        Dialogs::endSession();
        for (QWidget* window : topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
                dialog->reject();
        }
        // Not from inside the loop of a dialog just closed: its caller returns first.
        QTimer::singleShot(0, this, endSession);
    });
    // Installed last, so that a signal finds the socket and its reader in place.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
