#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QRadioButton;

// The two-step confirmation before receivers are switched off: the off button opens only
// once "agree" is chosen.
class TfrmSicherheitsgruppeOffAbfrage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSicherheitsgruppeOffAbfrage(QWidget* parent = nullptr);

    bool durchfuehren = false;
    QLabel* lText1 = nullptr;
    QLabel* lText2 = nullptr;
    QLabel* lText3 = nullptr;
    QRadioButton* rbZustimmung1 = nullptr;
    QRadioButton* rbZustimmung2 = nullptr;
    BitBtn* bGeraeteAusschalten = nullptr;
    BitBtn* bAusschaltenAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void zustimmungGeaendert();
};

extern TfrmSicherheitsgruppeOffAbfrage* frmSicherheitsgruppeOffAbfrage;
