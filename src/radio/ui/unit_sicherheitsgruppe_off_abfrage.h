#pragma once
#include <QDialog>

// The question before a safety group is switched off. The window exists from the start; its controls come with its own work.
class TfrmSicherheitsgruppeOffAbfrage : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSicherheitsgruppeOffAbfrage(QWidget* parent = nullptr);
};

extern TfrmSicherheitsgruppeOffAbfrage* frmSicherheitsgruppeOffAbfrage;
