#pragma once
#include <QDialog>

// The receiver PIN pad. The window exists from the start; its controls come with its own work.
class Tfrm_passworteingabe : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_passworteingabe(QWidget* parent = nullptr);
};

extern Tfrm_passworteingabe* frm_passworteingabe;
