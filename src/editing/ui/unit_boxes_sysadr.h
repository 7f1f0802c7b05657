#pragma once
#include <QDialog>

// System addresses and radio box numbers of the boxes. The window exists from the start; its controls come with its own work.
class Tfrm_boxes_sysadr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_boxes_sysadr(QWidget* parent = nullptr);
};

extern Tfrm_boxes_sysadr* frm_boxes_sysadr;
