#pragma once
#include <QDialog>

// The picker of reserve button pictures. The window exists from the start; its controls come with its own work.
class Tfrm_button_auswahl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_button_auswahl(QWidget* parent = nullptr);
};

extern Tfrm_button_auswahl* frm_button_auswahl;
