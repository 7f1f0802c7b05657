#pragma once
#include <QDialog>

// The loading window shown while a show opens. The window exists from the start; its controls come with its own work.
class TfrmLadeForm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLadeForm(QWidget* parent = nullptr);
};

extern TfrmLadeForm* frmLadeForm;
