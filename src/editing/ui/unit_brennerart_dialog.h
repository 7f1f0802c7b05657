#pragma once
#include <QDialog>

// The choice of a flame-device kind. The window exists from the start; its controls come with its own work.
class Tfrm_brennerart_dialog : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_brennerart_dialog(QWidget* parent = nullptr);
};

extern Tfrm_brennerart_dialog* frm_brennerart_dialog;
