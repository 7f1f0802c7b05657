#include "editing/ui/unit_icon_auswahl.h"

#include "editing/ui/unit_reservekanaele.h"
#include "editing/ui/unit_standardreservekanal.h"

Tfrm_icon_auswahl* frm_icon_auswahl = nullptr;

Tfrm_icon_auswahl::Tfrm_icon_auswahl(QWidget* parent)
    : BildAuswahl("frm_icon_auswahl", "icon", 20, {55, 55}, "bIconAbbruch", parent) {
    bild(1)->setObjectName("IIcon1");
    for (int n = 2; n <= 20; ++n)
        bild(n)->setObjectName("iIcon" + QString::number(n));
    aufbauen(6, 3, 2, 2);
    setFixedSize(531, 326);
}

// Rows 1 to 3: icons 1-3 and 11-13, 4-6 and 14-16, 7-9 and 17-19; row 4: icon 10 at the left,
// icon 20 at the right, the cancel button between them.
QPoint Tfrm_icon_auswahl::platz(int n) const {
    if (n == 10)
        return {0, 3};
    if (n == 20)
        return {5, 3};
    const int k = n < 10 ? n - 1 : n - 11;
    return {k % 3 + (n < 10 ? 0 : 3), k / 3};
}

void Tfrm_icon_auswahl::ergebnisSetzen(const QString& pfad) {
    if (frm_reservekanaele)
        frm_reservekanaele->gewaehltesIcon = pfad;
    if (frm_standardreservekanal)
        frm_standardreservekanal->gewaehltesIcon = pfad;
}
