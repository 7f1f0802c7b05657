#include "radio/ui/unit_renumber_devices.h"

TfrmRenumberDevices* frmRenumberDevices = nullptr;

TfrmRenumberDevices::TfrmRenumberDevices(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRenumberDevices");
    setWindowTitle("frmRenumberDevices");
}
