#pragma once
#include <QDialog>

class QLabel;

// The show-run console.
class Tfrm_watcher : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_watcher(QWidget* parent = nullptr);

    // In force once all windows exist: the exception is logged, nothing is shown, the
    // program goes on.
    static void AllgemeinerExceptionHandler(const QString& message);

    int watcherReserveIndex = 0;
    bool seiteNeu = false;

    // What the receiver window uses of the console; the console's own work builds them.
    void iniGUI();
    void fnTimerStoppen();
    void fnMusikStoppen();
    int zeit_anpassen = 999;              // the time source; 999 before any run
    bool schliessen_ohne_abfrage = false; // the next close asks nothing
    QLabel* lUhr = nullptr;
    QLabel* iStatus = nullptr;

private:
    void nochNichtGebaut(const QString& name) const;
};

extern Tfrm_watcher* frm_watcher;
