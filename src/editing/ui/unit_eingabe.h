#pragma once
#include <QDialog>

// The on-screen keyboard. The window exists from the start; its controls come with its own work.
class Tfrm_eingabe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_eingabe(QWidget* parent = nullptr);
};

extern Tfrm_eingabe* frm_eingabe;
