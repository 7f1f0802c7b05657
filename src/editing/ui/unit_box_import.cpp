#include "editing/ui/unit_box_import.h"

Tfrm_box_import* frm_box_import = nullptr;

Tfrm_box_import::Tfrm_box_import(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_box_import");
    setWindowTitle("frm_box_import");
}
