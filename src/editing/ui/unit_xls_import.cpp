#include "editing/ui/unit_xls_import.h"

Tfrm_xls_import* frm_xls_import = nullptr;

Tfrm_xls_import::Tfrm_xls_import(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_xls_import");
    setWindowTitle("frm_xls_import");
}
