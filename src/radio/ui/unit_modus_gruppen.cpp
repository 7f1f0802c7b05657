#include "radio/ui/unit_modus_gruppen.h"

Tfrm_modus_gruppen* frm_modus_gruppen = nullptr;

Tfrm_modus_gruppen::Tfrm_modus_gruppen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_modus_gruppen");
    setWindowTitle("frm_modus_gruppen");
}
