#include "editing/ui/unit_button_auswahl.h"

Tfrm_button_auswahl* frm_button_auswahl = nullptr;

Tfrm_button_auswahl::Tfrm_button_auswahl(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_button_auswahl");
    setWindowTitle("frm_button_auswahl");
}
