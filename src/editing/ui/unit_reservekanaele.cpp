#include "editing/ui/unit_reservekanaele.h"

#include "app/ui/unit_main.h"

Tfrm_reservekanaele* frm_reservekanaele = nullptr;

Tfrm_reservekanaele::Tfrm_reservekanaele(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_reservekanaele");
    setWindowTitle("frm_reservekanaele");
}

void Tfrm_reservekanaele::RK_Bild_setzen(int index) {
    if (frm_main)
        frm_main->RK_Bild_setzen(index);
}

int Tfrm_reservekanaele::getReservekanalIndex() const {
    return -1;
}

void Tfrm_reservekanaele::ReservekanalGeaendert(int index) {
    if (!frm_main || index < 0 || index >= int(frm_main->reservekanaele.size()))
        return;
    frm_main->show_changed = true;
    frm_main->reservekanaele[size_t(index)]->EGeaendert = true;
}
