/*
 * Derives from BildAuswahl and overrides where a picture sits and which windows receive the chosen
 * path.
 */
#pragma once
#include "editing/ui/bildfeld.h"

// The button picture picker: pictures 1 to 18.
class Tfrm_button_auswahl : public BildAuswahl {
    Q_OBJECT
public:
    explicit Tfrm_button_auswahl(QWidget* parent = nullptr);

protected:
    QPoint platz(int nummer) const override;
    void ergebnisSetzen(const QString& pfad) override;
};

extern Tfrm_button_auswahl* frm_button_auswahl;
