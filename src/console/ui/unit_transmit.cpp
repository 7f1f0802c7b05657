#include "console/ui/unit_transmit.h"

Tfrm_transmit* frm_transmit = nullptr;

Tfrm_transmit::Tfrm_transmit(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_transmit");
    setWindowTitle("frm_transmit");
}
