#pragma once
#include <QDialog>

// The transmitters heard on the radio link. The window exists from the start; its controls come with its own work.
class Tfrm_sender : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_sender(QWidget* parent = nullptr);
};

extern Tfrm_sender* frm_sender;
