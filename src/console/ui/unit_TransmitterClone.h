#pragma once
#include <QDialog>

// The transmitter clone. The window exists from the start; its controls come with its own work.
class Tfrm_TransmitterClone : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_TransmitterClone(QWidget* parent = nullptr);
};

extern Tfrm_TransmitterClone* frm_TransmitterClone;
