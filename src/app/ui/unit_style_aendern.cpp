#include "app/ui/unit_style_aendern.h"

Tfrm_style_aendern* frm_style_aendern = nullptr;

Tfrm_style_aendern::Tfrm_style_aendern(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_style_aendern");
    setWindowTitle("frm_style_aendern");
}
