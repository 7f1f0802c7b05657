#pragma once
#include <QDialog>

// The transmit, ignition and flame times. The window exists from the start; its controls come with its own work.
class Tfrm_times : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_times(QWidget* parent = nullptr);
};

extern Tfrm_times* frm_times;
