#include "editing/ui/unit_BoxFilter.h"

Tfrm_BoxFilter* frm_BoxFilter = nullptr;

Tfrm_BoxFilter::Tfrm_BoxFilter(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_BoxFilter");
    setWindowTitle("frm_BoxFilter");
}
