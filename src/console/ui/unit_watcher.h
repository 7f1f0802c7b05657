#pragma once
#include "console/runengine.h"

#include <QDialog>

class QLabel;

// The show-run console. The run itself (clock, modes, sender, console table) is the
// inherited RunEngine; this window shows it and turns clicks into its calls.
class Tfrm_watcher : public QDialog, public RunEngine {
    Q_OBJECT
public:
    explicit Tfrm_watcher(QWidget* parent = nullptr);

    // In force once all windows exist: the exception is logged, nothing is shown, the
    // program goes on.
    static void AllgemeinerExceptionHandler(const QString& message);

    // Redraws the reserve buttons of the console's page. Built with the console's reserve page.
    void draw_grid();

    // The active, awake receivers of a safety group ("ALL": of every group) activated or
    // deactivated in the receiver window's device list, and their cells redrawn.
    void GeraeteAktivieren(const QString& gruppe, bool aktivieren);

    // The safe look after the switch to test: iSaveOn and iFireOff, isAktiv and kanaele_scharf
    // cleared. Built with the console's reserve page.
    void KonsoleSicherSchalten();

    int watcherReserveIndex = 0;
    bool seiteNeu = false;

    // What the receiver window uses of the console; the console's own work builds iniGUI.
    void iniGUI();
    bool schliessen_ohne_abfrage = false; // the next close asks nothing
    QLabel* lUhr = nullptr;
    QLabel* iStatus = nullptr;

protected:
    DiagnosticLog* diagnoseLog() const override;
    AudioPlayer* musik() const override;
    void FremdeShowSchuetzen() override;
};

extern Tfrm_watcher* frm_watcher;
