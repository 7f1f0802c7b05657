#pragma once
#include <QDialog>

// The about window. The window exists from the start; its controls come with its own work.
class Tfrm_info : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_info(QWidget* parent = nullptr);
};

extern Tfrm_info* frm_info;
