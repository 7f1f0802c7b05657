#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

// The options of the flame boxes that carry cues (angles, small and large flame), with each
// box's number of cues, total effect time and estimated gas consumption at one of three
// levels. Closing writes the show's companion file, which keeps the options.
class Tfrm_brenner_optionen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_brenner_optionen(QWidget* parent = nullptr);

    void FormShow();
    void lbBrennerKanaeleClick();
    // Leaving one of the four option edits: its value into the selected box's options.
    void optionVerlassen(QLineEdit* edit);
    void stufeClick(int gas_verbrauch);
    void bCloseClick();
    void FormClose();

    QListWidget* lbBrennerKanaele = nullptr;
    QLineEdit* eVonWinkel = nullptr;
    QLineEdit* eBis = nullptr;
    QLineEdit* eKleineFlamme = nullptr;
    QLineEdit* eGrosseFlamme = nullptr;
    QLineEdit* eBrennerArt = nullptr;
    QLineEdit* eAnzZuendungen = nullptr;
    QLineEdit* eEffektzeitGes = nullptr;
    QLineEdit* eVerbrauch = nullptr;
    QWidget* pVerbrauch = nullptr;
    QRadioButton* rbLOW = nullptr;
    QRadioButton* rbMID = nullptr;
    QRadioButton* rbHIGH = nullptr;
    BitBtn* bClose = nullptr;
    QLabel* lBis = nullptr;
    QLabel* lbEndwinkel = nullptr;
    QLabel* lbKleineFlamme = nullptr;
    QLabel* lbGrosseFlamme = nullptr;
    QLabel* lbBrennerArt = nullptr;
    QLabel* lblAnzZuendungen = nullptr;
    QLabel* lblEffektzeitGes = nullptr;
    QLabel* lblVerbrauch = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TBrennerBox* gewaehlteBox() const;
    double summe = 0; // total effect time of the box shown last, in seconds
};

extern Tfrm_brenner_optionen* frm_brenner_optionen;
