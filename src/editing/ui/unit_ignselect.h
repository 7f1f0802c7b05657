#pragma once
#include <QDialog>

// The channel selector with its coloured box tabs. The window exists from the start; its controls come with its own work.
class Tfrm_ignselect : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ignselect(QWidget* parent = nullptr);

    // Box and channel of the selected table row, -1 when it has none.
    int box_now = -1;
    int ch_now = -1;
};

extern Tfrm_ignselect* frm_ignselect;
