#pragma once
#include <QDialog>

// The information about the receiver window. The window exists from the start; its controls come with its own work.
class TfrmEmpfangInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpfangInfo(QWidget* parent = nullptr);
};

extern TfrmEmpfangInfo* frmEmpfangInfo;
