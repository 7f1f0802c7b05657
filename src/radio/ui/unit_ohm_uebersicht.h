#pragma once
#include <QDialog>

// The channel grid and ohm overview of a receiver. The window exists from the start; its controls come with its own work.
class Tfrm_ohm_uebersicht : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ohm_uebersicht(QWidget* parent = nullptr);
};

extern Tfrm_ohm_uebersicht* frm_ohm_uebersicht;
