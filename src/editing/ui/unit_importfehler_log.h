#pragma once
#include <QDialog>

// The list of import errors. The window exists from the start; its controls come with its own work.
class TfrmImportfehlerLog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImportfehlerLog(QWidget* parent = nullptr);
};

extern TfrmImportfehlerLog* frmImportfehlerLog;
