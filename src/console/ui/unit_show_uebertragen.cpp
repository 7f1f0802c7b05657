#include "console/ui/unit_show_uebertragen.h"

Tfrm_show_uebertragen* frm_show_uebertragen = nullptr;

Tfrm_show_uebertragen::Tfrm_show_uebertragen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_show_uebertragen");
    setWindowTitle("frm_show_uebertragen");
}
