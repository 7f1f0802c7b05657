#include "radio/ui/unit_senden_optionen.h"

Tfrm_senden_optionen* frm_senden_optionen = nullptr;

Tfrm_senden_optionen::Tfrm_senden_optionen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_senden_optionen");
    setWindowTitle("frm_senden_optionen");
}
