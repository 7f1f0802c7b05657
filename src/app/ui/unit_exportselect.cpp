#include "app/ui/unit_exportselect.h"

Tfrm_exportselect* frm_exportselect = nullptr;

Tfrm_exportselect::Tfrm_exportselect(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_exportselect");
    setWindowTitle("frm_exportselect");
}
