#pragma once
#include <QDialog>

// The preview of a device list before it is opened. The window exists from the start; its controls come with its own work.
class Tfrm_open_devicelist : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_open_devicelist(QWidget* parent = nullptr);
};

extern Tfrm_open_devicelist* frm_open_devicelist;
