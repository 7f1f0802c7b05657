#include "radio/ui/unit_ohm_uebersicht.h"

Tfrm_ohm_uebersicht* frm_ohm_uebersicht = nullptr;

Tfrm_ohm_uebersicht::Tfrm_ohm_uebersicht(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_ohm_uebersicht");
    setWindowTitle("frm_ohm_uebersicht");
}
