#pragma once
#include <QDialog>

// The show table filtered by box. The window exists from the start; its controls come with its own work.
class Tfrm_BoxFilter : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_BoxFilter(QWidget* parent = nullptr);
};

extern Tfrm_BoxFilter* frm_BoxFilter;
