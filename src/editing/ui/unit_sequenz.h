#pragma once
#include <QDialog>

// The sequence generator. The window exists from the start; its controls come with its own work.
class Tfrm_sequenz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_sequenz(QWidget* parent = nullptr);
};

extern Tfrm_sequenz* frm_sequenz;
