#pragma once
#include <QDialog>

// The renumbering of receivers. The window exists from the start; its controls come with its own work.
class TfrmRenumberDevices : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRenumberDevices(QWidget* parent = nullptr);
};

extern TfrmRenumberDevices* frmRenumberDevices;
