#pragma once
#include <QDialog>

class BitBtn;
class QTableWidget;

// The preview of a device list read from a file: its occupied slots, to take over or discard.
// The answer goes to the receiver window's `geraeteliste_uebernommen`.
class Tfrm_open_devicelist : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_open_devicelist(QWidget* parent = nullptr);

    QTableWidget* grid_vorschau = nullptr;
    BitBtn* bDevicelistUebernehmen = nullptr;
    BitBtn* bDevicelistVerwerfen = nullptr;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_open_devicelist* frm_open_devicelist;
