#pragma once
#include <QDialog>

// The boxes the show uses. The window exists from the start; its controls come with its own work.
class TfrmVerwendeteBoxen : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVerwendeteBoxen(QWidget* parent = nullptr);
};

extern TfrmVerwendeteBoxen* frmVerwendeteBoxen;
