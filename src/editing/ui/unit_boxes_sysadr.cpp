#include "editing/ui/unit_boxes_sysadr.h"

Tfrm_boxes_sysadr* frm_boxes_sysadr = nullptr;

Tfrm_boxes_sysadr::Tfrm_boxes_sysadr(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_boxes_sysadr");
    setWindowTitle("frm_boxes_sysadr");
}
