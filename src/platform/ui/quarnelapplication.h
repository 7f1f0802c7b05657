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

    // SIGTERM and SIGINT close the main window through its normal close sequence, so a
    // session that ends still saves the event log and the settings.
    void closeOnTerminationSignal(std::function<QWidget*()> mainWindow);
};
