#pragma once
#include <QDialog>

// The radio programming of the receivers' stored show. The window exists from the start; its controls come with its own work.
class Tfrm_show_uebertragen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_show_uebertragen(QWidget* parent = nullptr);
};

extern Tfrm_show_uebertragen* frm_show_uebertragen;
