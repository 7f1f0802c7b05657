#include "app/ui/unit_systemsetup.h"

Tfrm_systemsetup* frm_systemsetup = nullptr;

Tfrm_systemsetup::Tfrm_systemsetup(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_systemsetup");
    setWindowTitle("frm_systemsetup");
}
