/*
 * Declares a dialog whose widgets, flags and lock methods are public, so code outside the class
 * can read and set them directly, while the click and edit handlers stay private. Transmitter
 * values come in through SenderwerteZeigen, and the timecode offset goes out through versatz(),
 * which returns it by value. One window object is shared through the global pointer declared at
 * the end.
 */
#pragma once
#include "radio/sendeoptionen.h"

#include <QDialog>

class BitBtn;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
// A forward declaration is enough here because SenderwerteZeigen takes the struct by reference;
// code that calls it or reads the fields needs the full definition from unit_geraet.h.
struct Steuerresponse;

// The send options: send times and kind, no-signal time-outs, timecode following and its
// offset, track warning and the child lock (behind the receiver PIN), and the transmitter's
// radio settings.
class Tfrm_senden_optionen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_senden_optionen(QWidget* parent = nullptr);

    bool aenderungGemacht = false;
    bool timecodeSyncEin = false;
    QString numWert;

    QLineEdit* eVorlaufzeit = nullptr;
    QLineEdit* eSendezeit = nullptr;
    QLineEdit* eAbstand = nullptr;
    QRadioButton* rb_senden_art_box_kanal = nullptr;
    QRadioButton* rb_senden_art_showzeit = nullptr;
    QRadioButton* rb_senden_art_extern = nullptr;
    QLineEdit* eTimeoutE = nullptr;
    QLineEdit* eTimeoutS = nullptr;
    QCheckBox* cbInfinity = nullptr;
    QCheckBox* cbAutoSync = nullptr;
    QLineEdit* eAutoSync = nullptr;
    QCheckBox* cbSekunden = nullptr;
    QLineEdit* eTimecodeTimeoutZeit = nullptr;
    // Despite the rb_ prefix, this and the next member are check boxes, so each toggles on its own
    // and neither excludes the other as radio buttons would.
    QCheckBox* rb_track_warnung_an = nullptr;
    QCheckBox* rb_kindersicherung_an = nullptr;
    QLineEdit* eVorzeichen = nullptr;
    QLineEdit* eStunden = nullptr;
    QLineEdit* eMinuten = nullptr;
    QLineEdit* eSekunden = nullptr;
    QLineEdit* eMSekunden = nullptr;
    QLabel* lTarvoZeit = nullptr;
    QLabel* lShowzeit = nullptr;
    QPushButton* bTimecodePort = nullptr;
    BitBtn* bTimecodeEin = nullptr;
    BitBtn* bTimecodeAus = nullptr;
    QLineEdit* eSys = nullptr;
    QLineEdit* eSecKey = nullptr;
    QLineEdit* eFreg = nullptr;
    QLineEdit* ePower = nullptr;
    BitBtn* bSecKey = nullptr;
    BitBtn* bFreg = nullptr;
    BitBtn* bPower = nullptr;
    BitBtn* bPortAendern = nullptr;
    BitBtn* bPasswortAendern = nullptr;
    BitBtn* bOk = nullptr;
    BitBtn* bSchliessen = nullptr; // objectName "bSchließen"
    BitBtn* bSendezeiten_Standardherstellung = nullptr;

    void EingabenSpeichern();
    void Kindersicherung_Sendeoptionen_sperren();
    void Kindersicherung_Sendeoptionen_freigeben();
    // The transmitter's values of its last answer; their send buttons hidden.
    void SenderwerteZeigen(const Steuerresponse& info);
    // The timecode offset as the four edits and the sign read now.
    Sendeoptionen::Versatz versatz() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Sees events only of objects on which this dialog was installed as filter; returning true
    // stops an event before it reaches its widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sendeartGewaehlt(QRadioButton* art);
    void timeoutEVerlassen();
    void timeoutKorrekturen();
    void kindersicherungKlick();
    void versatzGeaendert();
    void bTimecodePortClick();
    void bTimecodeEinClick();
    void bTimecodeAusClick();
    void bPortAendernClick();
    // This list and the two field lists below come back by value, but their elements are plain
    // pointers to the dialog's widgets, so a caller must not delete them.
    QList<QWidget*> sperrbareSteuerelemente() const;
    QGroupBox* zeiten = nullptr;
    QGroupBox* arten = nullptr;
    QGroupBox* sender = nullptr;
    QList<QLineEdit*> zahlenfelder() const;
    QList<QLineEdit*> versatzfelder() const;
};

extern Tfrm_senden_optionen* frm_senden_optionen;
