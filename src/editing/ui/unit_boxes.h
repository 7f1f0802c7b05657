#pragma once
#include <QDialog>

// The box table with channel counts and device kinds. The window exists from the start; its controls come with its own work.
class Tfrm_boxes : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_boxes(QWidget* parent = nullptr);
};

extern Tfrm_boxes* frm_boxes;
