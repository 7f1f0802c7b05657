#pragma once
#include <QDialog>

// The export mode of the older show format. The window exists from the start; its controls come with its own work.
class Tfrm_exportselect : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_exportselect(QWidget* parent = nullptr);
};

extern Tfrm_exportselect* frm_exportselect;
