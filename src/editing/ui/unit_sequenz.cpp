#include "editing/ui/unit_sequenz.h"

Tfrm_sequenz* frm_sequenz = nullptr;

Tfrm_sequenz::Tfrm_sequenz(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_sequenz");
    setWindowTitle("frm_sequenz");
}
