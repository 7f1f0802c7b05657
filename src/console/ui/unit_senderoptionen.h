#pragma once
#include <QDialog>

// The transmitter settings. The window exists from the start; its controls come with its own work.
class Tfrm_senderoptionen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_senderoptionen(QWidget* parent = nullptr);
};

extern Tfrm_senderoptionen* frm_senderoptionen;
