#include "editing/ui/unit_boxes.h"

Tfrm_boxes* frm_boxes = nullptr;

Tfrm_boxes::Tfrm_boxes(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_boxes");
    setWindowTitle("frm_boxes");
}
