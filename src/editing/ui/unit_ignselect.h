#pragma once
#include <QDialog>

// The channel selector with its coloured box tabs. The window exists from the start; its controls come with its own work.
class Tfrm_ignselect : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ignselect(QWidget* parent = nullptr);
};

extern Tfrm_ignselect* frm_ignselect;
