#pragma once
#include <QDialog>

// The import of a box configuration. The window exists from the start; its controls come with its own work.
class Tfrm_box_import : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_box_import(QWidget* parent = nullptr);
};

extern Tfrm_box_import* frm_box_import;
