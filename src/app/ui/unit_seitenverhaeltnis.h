#pragma once
#include <QDialog>

// The scaling rule of the tool windows. The window exists from the start; its controls come with its own work.
class Tfrm_seitenverhaeltnis : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_seitenverhaeltnis(QWidget* parent = nullptr);
};

extern Tfrm_seitenverhaeltnis* frm_seitenverhaeltnis;
