#include "radio/ui/unit_geraete_aufschluesellung.h"

Tfrm_geraete_aufschluesellung* frm_geraete_aufschluesellung = nullptr;

Tfrm_geraete_aufschluesellung::Tfrm_geraete_aufschluesellung(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_geraete_aufschluesellung");
    setWindowTitle("frm_geraete_aufschluesellung");
}
