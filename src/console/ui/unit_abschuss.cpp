#include "console/ui/unit_abschuss.h"

Tfrm_abschuss* frm_abschuss = nullptr;

Tfrm_abschuss::Tfrm_abschuss(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_abschuss");
    setWindowTitle("frm_abschuss");
}
