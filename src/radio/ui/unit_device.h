#pragma once
#include <QDialog>

// Adding or changing one receiver of the device list. The window exists from the start; its controls come with its own work.
class Tfrm_device : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_device(QWidget* parent = nullptr);
};

extern Tfrm_device* frm_device;
