#pragma once
#include <QDialog>

class BitBtn;
class QCheckBox;
class QFrame;
class QLabel;
class QWidget;

// The receiver PIN pad, shown modally: the choice between test and armed with the PIN for
// armed (the receiver window's switch), or the PIN alone (PIN change, child lock, arming
// from the group modes). The digits are never logged, stored or shown: one star per digit.
class Tfrm_passworteingabe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_passworteingabe(QWidget* parent = nullptr);

    static constexpr int kStellen = 4;

    bool isPasswortAendern = false; // PIN alone: pictures, panels and cbNurPC hidden
    bool isTest = false;            // test chosen; for PIN entry: OK accepts without comparing
    bool isOK = false;              // left with a valid OK
    QString passwort;               // the digits entered, at most 4
    QString ausgabeText;            // the prompt while no digit is typed

    // Asks for the receiver PIN alone with the usual prompt; true only for the right PIN.
    // The digits are cleared afterwards.
    bool PinAbfragen();

    QLabel* lbPasswort = nullptr;
    QWidget* pEingabe = nullptr;
    BitBtn* b0 = nullptr;
    BitBtn* b1 = nullptr;
    BitBtn* b2 = nullptr;
    BitBtn* b3 = nullptr;
    BitBtn* b4 = nullptr;
    BitBtn* b5 = nullptr;
    BitBtn* b6 = nullptr;
    BitBtn* b7 = nullptr;
    BitBtn* b8 = nullptr;
    BitBtn* b9 = nullptr;
    BitBtn* bBack = nullptr;
    BitBtn* bOK = nullptr;
    BitBtn* bCancel = nullptr;
    QFrame* pTest = nullptr;
    QFrame* pArmed = nullptr;
    QLabel* iTest = nullptr;
    QLabel* iArmed = nullptr;
    QCheckBox* cbNurPC = nullptr;

    void TestWaehlen();
    void ArmedWaehlen();
    void ZifferDruecken(int ziffer);
    void bBackClick();
    void bOKClick();
    void bCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sterneZeigen();
    // The one comparison with the receiver PIN.
    bool PinStimmt(const QString& eingabe) const;
};

extern Tfrm_passworteingabe* frm_passworteingabe;
