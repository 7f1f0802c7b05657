#pragma once
#include <QApplication>
#include <functional>

// The application object. Every exception that a handler lets through is caught here, in
// one place, and passed to the unhandled-exception handler in force: an exception never
// crosses the event loop.
class QuarnelApplication : public QApplication {
    Q_OBJECT
public:
    QuarnelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // SIGTERM and SIGINT end the session even with a modal dialog open: no dialog is shown
    // from then on, the open ones are closed (their callers get the answer of a cancel), and
    // `endSession` runs from the event loop, where it saves what must not be lost.
    void closeOnTerminationSignal(std::function<void()> endSession);
};
