#include "editing/ui/unit_newign.h"

Tfrm_newign* frm_newign = nullptr;

Tfrm_newign::Tfrm_newign(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_newign");
    setWindowTitle("frm_newign");
}
