#include "editing/ui/unit_standardreservekanal.h"

Tfrm_standardreservekanal* frm_standardreservekanal = nullptr;

Tfrm_standardreservekanal::Tfrm_standardreservekanal(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_standardreservekanal");
    setWindowTitle("frm_standardreservekanal");
}
