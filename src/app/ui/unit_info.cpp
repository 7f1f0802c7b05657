#include "app/ui/unit_info.h"

Tfrm_info* frm_info = nullptr;

Tfrm_info::Tfrm_info(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_info");
    setWindowTitle("frm_info");
}
