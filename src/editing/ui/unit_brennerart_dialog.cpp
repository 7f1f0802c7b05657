#include "editing/ui/unit_brennerart_dialog.h"

Tfrm_brennerart_dialog* frm_brennerart_dialog = nullptr;

Tfrm_brennerart_dialog::Tfrm_brennerart_dialog(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_brennerart_dialog");
    setWindowTitle("frm_brennerart_dialog");
}
