#include "app/ui/unit_seitenverhaeltnis.h"

Tfrm_seitenverhaeltnis* frm_seitenverhaeltnis = nullptr;

Tfrm_seitenverhaeltnis::Tfrm_seitenverhaeltnis(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_seitenverhaeltnis");
    setWindowTitle("frm_seitenverhaeltnis");
}
