#include "radio/ui/unit_passworteingabe.h"

Tfrm_passworteingabe* frm_passworteingabe = nullptr;

Tfrm_passworteingabe::Tfrm_passworteingabe(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_passworteingabe");
    setWindowTitle("frm_passworteingabe");
}
