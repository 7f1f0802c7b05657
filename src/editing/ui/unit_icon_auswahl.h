/*
 * Picks one of twenty icons; the shared picker base does the work, given each icon's cell and
 * result target.
 */
#pragma once
#include "editing/ui/bildfeld.h"

// The icon picker: icons 1 to 20.
class Tfrm_icon_auswahl : public BildAuswahl {
    Q_OBJECT
public:
    explicit Tfrm_icon_auswahl(QWidget* parent = nullptr);

protected:
    QPoint platz(int nummer) const override;
    void ergebnisSetzen(const QString& pfad) override;
};

extern Tfrm_icon_auswahl* frm_icon_auswahl;
