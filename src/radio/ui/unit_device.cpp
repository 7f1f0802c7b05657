#include "radio/ui/unit_device.h"

Tfrm_device* frm_device = nullptr;

Tfrm_device::Tfrm_device(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_device");
    setWindowTitle("frm_device");
}
