#include "editing/ui/unit_ignselect.h"

Tfrm_ignselect* frm_ignselect = nullptr;

Tfrm_ignselect::Tfrm_ignselect(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_ignselect");
    setWindowTitle("frm_ignselect");
}
