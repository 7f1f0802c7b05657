#pragma once
#include <QDialog>

// The show upload into a transmitter. The window exists from the start; its controls come with its own work.
class Tfrm_transmit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_transmit(QWidget* parent = nullptr);
};

extern Tfrm_transmit* frm_transmit;
