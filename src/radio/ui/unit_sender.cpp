/*
 * Makes an empty dialog that carries just its name and title.
 */
#include "radio/ui/unit_sender.h"

Tfrm_sender* frm_sender = nullptr;

Tfrm_sender::Tfrm_sender(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_sender");
    setWindowTitle("frm_sender");
}
