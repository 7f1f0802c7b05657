#pragma once
#include "console/funkprogrammierung.h"

#include <QDialog>
#include <QSet>

class BitBtn;
class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;

// The radio programming of the receivers' stored show: all boxes of the show or some of them,
// one timed run at a time, the window on top of all others while it lasts.
class Tfrm_show_uebertragen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_show_uebertragen(QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void bUebertragenClick();
    void rbAlleBoxenClick();
    void rbAusgewaehlteBoxenClick();
    void cbPauseClick();
    void aLogFileExecute();
    // The blocking single pass for a list of boxes (the receiver window's device popup).
    void ShowUebertragen(const QStringList& boxen);
    // Ends a pending programming of every listed box.
    void senden_schliessen();

    // The boxes that have a device in the receiver window's device list.
    QSet<QString> BoxenMitGeraet() const;
    // What the programming sends as the window stands (time form, lead, name, pause line);
    // the receivers' stored-show check recomputes with the same.
    ProgrammierEinstellungen einstellungen() const;

    Funkprogrammierung programmierung;

    QRadioButton* rbAlleBoxen = nullptr;
    QRadioButton* rbAusgewaehlteBoxen = nullptr;
    QListWidget* lbAlle = nullptr;
    BitBtn* bUebertragen = nullptr;
    BitBtn* bAbbrechen = nullptr;
    QCheckBox* cbPause = nullptr;
    QProgressBar* pbSendenFortschritt = nullptr;
    QPlainTextEdit* mText = nullptr;
    QLabel* lbl_Info = nullptr;
    QAction* aLogFile = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void laufBeendet();
    void punktSchritt();
    // While a run lasts the window stays open; the operator may ask to abort it.
    bool schliessenVerweigert();
    void fensterSperren(bool gesperrt);

    QString m_titel;
    int m_punkte = 0;
    QTimer m_punktTimer;
};

extern Tfrm_show_uebertragen* frm_show_uebertragen;
