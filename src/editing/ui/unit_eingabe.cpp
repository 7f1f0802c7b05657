#include "editing/ui/unit_eingabe.h"

Tfrm_eingabe* frm_eingabe = nullptr;

Tfrm_eingabe::Tfrm_eingabe(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_eingabe");
    setWindowTitle("frm_eingabe");
}
