#pragma once
#include "radio/befehlssatz.h"
#include "radio/funkverbindung.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTimer;

// The receiver window: the radio link, the device list and its controls. The link itself
// (send path, receive path, transmitter commands) is the inherited Funkverbindung; this
// window shows what it does and locks its controls while frames go out.
class Tfrm_empfang : public QDialog, public Befehlssatz, public Funkverbindung {
    Q_OBJECT
public:
    explicit Tfrm_empfang(QWidget* parent = nullptr);
    ~Tfrm_empfang() override;

    // Busy wait between radio frames, without processing window messages.
    static void customWait(int ms);
    static void MyExceptionHandler(const QString& message);
    // Shows the run console, not modally, with its status reset.
    void WatcherOeffnen();

    // The controls that GUI_sperren locks; the window's layout places them.
    QTableView* grid_devices = nullptr;
    QPushButton* sbGeraetAktualisieren = nullptr;
    QComboBox* cbUebersichtAnzeige = nullptr;
    QComboBox* cbSortierKriterium = nullptr;
    QCheckBox* cbMitOhm = nullptr;
    QCheckBox* cbMitInaktiven = nullptr;
    QLabel* iStatus = nullptr;
    QPushButton* bDeviceList = nullptr;
    QPushButton* sbTestsignal = nullptr;
    QWidget* panel_details = nullptr;
    QWidget* pNavigation = nullptr;
    QPushButton* bGeraeteAufschluesellung = nullptr;
    // Shown or hidden by the lock while a full poll runs.
    QPushButton* sbTest_Box_all = nullptr;
    QPushButton* sbAbbruch = nullptr;
    QProgressBar* pbFortschritt = nullptr;
    QCheckBox* cbMitMessen = nullptr;
    // Shown while frames go out and while bytes arrive.
    QLabel* iDatenSenden = nullptr;
    QLabel* iDatenEmpfangen = nullptr;
    QLabel* lStatusLog = nullptr;

    // Releases the lock 600 ms after a frame went out.
    QTimer* timerGUI = nullptr;
    // Hides iDatenEmpfangen about a second after bytes arrived.
    QTimer* empfang_timer = nullptr;

    void timerGUITimer();
    void empfang_timerTimer();

protected:
    // The port numbers live in the main window's settings.
    int receiverPort() const override;
    void setReceiverPort(int nummer) override;
    int uploadPort() const override;
    bool KonsoleFolgtFremdsender() const override;
    DiagnosticLog* diagnoseLog() const override;
    EventLog* ereignisLog() const override;
    void StatusLogAnzeigen(const QString& text) override;
    void FensterTitelSetzen(const QString& titel) override;
    void SteuerelementeSperren(bool gesperrt, int ms) override;
    void FormularUebersetzen() override;
    void DatenEmpfangenAnzeigen() override;
    void DatenSendenVerbergen() override;
    bool FensterSichtbar() const override;
    void AnwendungsfehlerSchliessen() override;
    void ShowUebertragenSchliessen() override;

private:
    QList<QWidget*> gesperrteSteuerelemente() const;
};

extern Tfrm_empfang* frm_empfang;
