#pragma once
#include <QDialog>

// The picker of reserve icons. The window exists from the start; its controls come with its own work.
class Tfrm_icon_auswahl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_icon_auswahl(QWidget* parent = nullptr);
};

extern Tfrm_icon_auswahl* frm_icon_auswahl;
