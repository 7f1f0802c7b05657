#pragma once
#include "console/runengine.h"

#include <QDialog>
#include <QTimer>

class QBoxLayout;
class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

// The show-run console. The run itself (clock, modes, sender, console table) is the
// inherited RunEngine; this window shows it and turns clicks into its calls.
class Tfrm_watcher : public QDialog, public RunEngine {
    Q_OBJECT
public:
    explicit Tfrm_watcher(QWidget* parent = nullptr);
    ~Tfrm_watcher() override;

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

    // Timecode following switched on at show time t: the first console row not before t is
    // selected, within the table. Built with the console table.
    void TimecodeZeileWaehlen(int t);

    int watcherReserveIndex = 0;
    bool seiteNeu = false;

    // What the receiver window uses of the console; the console's own work builds iniGUI.
    void iniGUI();
    bool schliessen_ohne_abfrage = false; // the next close asks nothing
    QLabel* lUhr = nullptr;
    QLabel* iStatus = nullptr;

    // Closing: bSchließen asks (or not, after an error stop or at the receiver window's
    // request) and stops the run; nothing else closes the console.
    void bSchliessenClick();
    void Schliessen();

    // The run displays (100 ms), the table follow and no-signal warning (200 ms), the blink
    // of the switch picture (500 ms).
    void show_timer_zeit_zeigenTimer() override;
    void show_timer_tabelleTimer() override;
    void show_timer_timeoutTimer() override;
    void timerBatterieTimer();

    // Not built yet: each says so in the diagnostic log.
    void bShowAktualisierenClick();
    void LautstaerkeSenden(int wert);
    void iLauterClick();
    void iLeiserClick();
    void isSonarelUsed();
    void isBrennerUsed();
    void isLiquidUsed();

    // Scales fonts and fixed sizes to the screen once, at creation; the percentage applied.
    void MaximizeAndScale();
    int skalierung = 100;

    QLabel* lbl_time_selbst = nullptr;
    QLabel* lbl_naechste_Zuendung = nullptr;
    QLabel* lbl_next_ignition = nullptr;
    QLabel* lbl_letztes_signal = nullptr;
    QLabel* lbl_letztesSignalAnzeige = nullptr;
    QLabel* lInfoFunktion = nullptr;
    QCheckBox* cbScrollen = nullptr;
    QFrame* pWarnung = nullptr;
    QPlainTextEdit* warnung_text = nullptr;
    QLabel* iSendeartWechseln1 = nullptr;
    QLabel* iSendeartWechseln2 = nullptr;
    QTableView* grid_ShowAnsicht = nullptr; // objectName "grid_Show"
    QPushButton* bSchliessen = nullptr;     // objectName "bSchließen"
    // The battery pictures, in the order of the values 1..7 of BatterieAnzeige.
    QList<QLabel*> iBatterie;
    QTimer timerBatterie;
    // The timecode caption and value, shown while the show follows a timecode.
    QLabel* lTCM = nullptr;
    QLabel* lTCM_Zeit = nullptr;
    void TimecodeAnzeigen() override;

protected:
    TimecodeEingang timecodeEingang() const override;
    DiagnosticLog* diagnoseLog() const override;
    AudioPlayer* musik() const override;
    void FremdeShowSchuetzen() override;
    void AnzeigeAktualisieren() override;
    void grid_ShowNeuZeichnen() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void timecodeAnzeigeAnlegen(QBoxLayout* spalte);
    int sichtbareZeilen() const;
    void spaltenbreitenSetzen();
    int m_zeilenhoehe = 30;
    void obersteZeileSetzen(int zeile);
    bool m_schliessenAngefordert = false;
};

extern Tfrm_watcher* frm_watcher;
