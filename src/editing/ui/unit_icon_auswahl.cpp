#include "editing/ui/unit_icon_auswahl.h"

Tfrm_icon_auswahl* frm_icon_auswahl = nullptr;

Tfrm_icon_auswahl::Tfrm_icon_auswahl(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_icon_auswahl");
    setWindowTitle("frm_icon_auswahl");
}
