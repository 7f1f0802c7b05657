#pragma once
#include "radio/gruppenmodi.h"
#include "radio/modusschaltung.h"
#include "radio/ui/shortcutaktionen.h"

#include <QDialog>

class BitBtn;
class QAction;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

// Modes of the safety and ignition groups, the wake-up and the star reset. Every frame goes
// out four times; arming, whether of all receivers or of one group, needs the receiver PIN
// after its question.
class Tfrm_modus_gruppen : public QDialog, public Gruppenmodi, public ShortcutAktionen {
    Q_OBJECT
public:
    explicit Tfrm_modus_gruppen(QWidget* parent = nullptr);

    bool erstes_Oeffnen = true;

    QWidget* pSicherheitGroup = nullptr;
    QLabel* lSicherheitGroupTitel = nullptr;
    QComboBox* cbSicherheitGroup = nullptr;
    QLabel* lAnzahlSicherheitsgruppen = nullptr;
    QTableWidget* sgSicherheitGroup = nullptr;
    BitBtn* bSicherheitGroupArmed = nullptr;
    BitBtn* bSicherheitGroupTest = nullptr;
    BitBtn* bSicherheitGroupSleep = nullptr;
    BitBtn* bSicherheitGroupAktivieren = nullptr;
    BitBtn* bSicherheitGroupDeaktivieren = nullptr;
    BitBtn* bSicherheitGroupOff = nullptr;

    QWidget* pZuendGroup = nullptr;
    QLabel* lZuendGroupTitel = nullptr;
    QComboBox* cbZuendGroup = nullptr;
    QLabel* lAnzahlZuendungen = nullptr;
    QTableWidget* sgZuendGroup = nullptr;
    BitBtn* bZuendGroupAktivieren = nullptr;
    BitBtn* bZuendGroupDeaktivieren = nullptr;

    QPushButton* sbWakeup = nullptr;
    QProgressBar* pbWakeup = nullptr;
    QTimer* tWakeup = nullptr; // lives the whole run, shown or not
    QPushButton* btn_StarReset = nullptr;
    BitBtn* bClose = nullptr;


    // --- operations other windows call -------------------------------------------------
    void SicherheitsgruppeFuellen();
    void ZuendgruppeFuellen();
    void SicherheitGroupArmedAll(bool testall, const QString& fragetext);
    void SicherheitGroupTestAll(bool testall, const QString& fragetext);
    void SicherheitGroupSleepAll(bool testall, const QString& fragetext);
    void SicherheitGroupAktivierenAll(bool testall);
    void SicherheitGroupDeaktivierenAll(bool testall);
    void Wakeup();
    void ModusGeaendert();
    void buttonsEnable(bool zustand);

    // --- the buttons ---------------------------------------------------------------------
    void bSicherheitGroupArmedClick();
    void bSicherheitGroupTestClick();
    void bSicherheitGroupSleepClick();
    void bSicherheitGroupOffClick();
    void bSicherheitGroupAktivierenClick();
    void bSicherheitGroupDeaktivierenClick();
    void bZuendGroupAktivierenClick();
    void bZuendGroupDeaktivierenClick();
    void btn_StarResetClick();
    void bCloseClick();
    void tWakeupTimer();

    // The lists of the chosen groups.
    void SicherheitsListeAufbauen();
    void ZuendListeAufbauen();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fragen(const QString& key) const;
    // Sends and names a failure; the number of copies that left.
    Sendeergebnis senden(const std::optional<TBefehl>& befehl, int wartezeit);
    // Every listed safety group with `code` (39 or 40); false when a frame did not leave.
    bool alleGruppenSenden(bool aktivieren);
    void WakeupBeenden();
};

extern Tfrm_modus_gruppen* frm_modus_gruppen;
