#pragma once
#include <QDialog>

// The transmitter window. It is made at start with the others; nothing in the program shows it.
class Tfrm_sender : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_sender(QWidget* parent = nullptr);
};

extern Tfrm_sender* frm_sender;
