/*
 * Sets up the picker for eighteen button pictures and hands the chosen path to whichever of the
 * two reserve channel windows exist.
 */
#include "editing/ui/unit_button_auswahl.h"

#include "editing/ui/unit_reservekanaele.h"
#include "editing/ui/unit_standardreservekanal.h"

Tfrm_button_auswahl* frm_button_auswahl = nullptr;

Tfrm_button_auswahl::Tfrm_button_auswahl(QWidget* parent)
    : BildAuswahl("frm_button_auswahl", "Button", 18, {129, 73}, "bFarbeAbbruch", parent) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    for (int n = 1; n <= 18; ++n)
        bild(n)->setObjectName("iFarbe" + QString::number(n));
    aufbauen(3, 6, 1, 1);
    setFixedSize(448, 616);
}

// Three columns of six, top to bottom.
QPoint Tfrm_button_auswahl::platz(int n) const {
    // Pictures count from 1, the result is column and row from 0: picture 8 gives {1, 1}, picture
    // 18 gives {2, 5}.
    return {(n - 1) / 6, (n - 1) % 6};
}

void Tfrm_button_auswahl::ergebnisSetzen(const QString& pfad) {
    if (frm_reservekanaele)
        frm_reservekanaele->gewaehlteFarbe = pfad;
    if (frm_standardreservekanal)
        frm_standardreservekanal->gewaehlteFarbe = pfad;
}
