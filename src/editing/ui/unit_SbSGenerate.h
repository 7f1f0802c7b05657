#pragma once
#include <QDialog>

// The step-by-step marking of sequences. The window exists from the start; its controls come with its own work.
class Tfrm_SbSGenerate : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SbSGenerate(QWidget* parent = nullptr);
};

extern Tfrm_SbSGenerate* frm_SbSGenerate;
