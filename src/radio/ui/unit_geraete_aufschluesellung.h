#pragma once
#include <QDialog>

// The breakdown of the devices by kind. The window exists from the start; its controls come with its own work.
class Tfrm_geraete_aufschluesellung : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_geraete_aufschluesellung(QWidget* parent = nullptr);
};

extern Tfrm_geraete_aufschluesellung* frm_geraete_aufschluesellung;
