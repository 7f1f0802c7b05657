#include "radio/ui/unit_open_devicelist.h"

Tfrm_open_devicelist* frm_open_devicelist = nullptr;

Tfrm_open_devicelist::Tfrm_open_devicelist(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_open_devicelist");
    setWindowTitle("frm_open_devicelist");
}
