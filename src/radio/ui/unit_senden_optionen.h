#pragma once
#include <QDialog>

// The send options and transmitter radio settings. The window exists from the start; its controls come with its own work.
class Tfrm_senden_optionen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_senden_optionen(QWidget* parent = nullptr);
};

extern Tfrm_senden_optionen* frm_senden_optionen;
