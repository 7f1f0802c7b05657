#pragma once
#include <QDialog>

// The manual firing dialog. The window exists from the start; its controls come with its own work.
class Tfrm_abschuss : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_abschuss(QWidget* parent = nullptr);
};

extern Tfrm_abschuss* frm_abschuss;
