#pragma once
#include <QDialog>

// The transmitter system generation. The window exists from the start; its controls come with its own work.
class Tfrm_systemsetup : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_systemsetup(QWidget* parent = nullptr);
};

extern Tfrm_systemsetup* frm_systemsetup;
