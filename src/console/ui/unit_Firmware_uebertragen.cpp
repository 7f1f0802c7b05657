#include "console/ui/unit_Firmware_uebertragen.h"

Tfrm_firmware_uebertragen* frm_firmware_uebertragen = nullptr;

Tfrm_firmware_uebertragen::Tfrm_firmware_uebertragen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_firmware_uebertragen");
    setWindowTitle("frm_firmware_uebertragen");
}
