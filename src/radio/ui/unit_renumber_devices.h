#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QTableWidget;
class TGeraet;

// The receivers heard in a renumbering run, to append to the device list or to replace it
// with. Receivers the list holds already are marked red in the last column and counted.
class TfrmRenumberDevices : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRenumberDevices(QWidget* parent = nullptr);

    QTableWidget* grid_vorschau = nullptr;
    QLabel* lNewDevices = nullptr;
    QLabel* lInformation = nullptr;
    BitBtn* bDevicesAnhaengen = nullptr;
    BitBtn* bDevicesReplace = nullptr;
    BitBtn* bAbbrechen = nullptr;
    bool device_abbruch = false; // the dialog was left without taking the receivers

    void FormShow();
    // The rows of the receivers heard so far (also while the dialog shows).
    void gitterFuellen();
    void bDevicesAnhaengenClick();
    void bDevicesReplaceClick();
    void bAbbrechenClick();
    // Whether a slot of the device list holds this identity.
    static bool IdVorhanden(const QString& id);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};

extern TfrmRenumberDevices* frmRenumberDevices;
