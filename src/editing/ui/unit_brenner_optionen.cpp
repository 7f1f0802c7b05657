#include "editing/ui/unit_brenner_optionen.h"

Tfrm_brenner_optionen* frm_brenner_optionen = nullptr;

Tfrm_brenner_optionen::Tfrm_brenner_optionen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_brenner_optionen");
    setWindowTitle("frm_brenner_optionen");
}
