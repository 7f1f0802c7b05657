#pragma once
#include <QDialog>

// The firmware transfer. The window exists from the start; its controls come with its own work.
class Tfrm_firmware_uebertragen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_firmware_uebertragen(QWidget* parent = nullptr);
};

extern Tfrm_firmware_uebertragen* frm_firmware_uebertragen;
