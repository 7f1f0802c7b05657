#pragma once
#include <QDialog>

// The reserve channel manager.
class Tfrm_reservekanaele : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_reservekanaele(QWidget* parent = nullptr);

    // Sets the three pictures of reserve entry `index` of the main window's show. Works on the
    // main window's data only, so start-up calls it before this window exists.
    static void RK_Bild_setzen(int index);

    // The entry of the selected line of the current page; -1 when that page has no selected line.
    int getReservekanalIndex() const;
    // Records a change of entry `index`: the show is changed and the entry's button redrawn.
    void ReservekanalGeaendert(int index);
};

extern Tfrm_reservekanaele* frm_reservekanaele;
