#pragma once
#include <QDialog>

// The new-cue dialog. The window exists from the start; its controls come with its own work.
class Tfrm_newign : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_newign(QWidget* parent = nullptr);
};

extern Tfrm_newign* frm_newign;
