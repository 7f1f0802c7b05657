#pragma once
#include <QDialog>

// The choice of the user-interface style. The window exists from the start; its controls come with its own work.
class Tfrm_style_aendern : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_style_aendern(QWidget* parent = nullptr);
};

extern Tfrm_style_aendern* frm_style_aendern;
