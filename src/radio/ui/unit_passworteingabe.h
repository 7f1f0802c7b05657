#pragma once
#include <QDialog>

class QLabel;

// The receiver PIN pad, shown modally. The main window's PIN change sets its mode and
// prompt and reads back what was entered.
class Tfrm_passworteingabe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_passworteingabe(QWidget* parent = nullptr);

    bool isPasswortAendern = false; // change mode: pictures, panels and cbNurPC hidden
    bool isTest = false;            // off: OK accepts only the current PIN
    bool isOK = false;              // an entry was accepted with OK
    QString passwort;               // the digits entered, at most 4
    QLabel* lbPasswort = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_passworteingabe* frm_passworteingabe;
