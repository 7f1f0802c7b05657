#pragma once
#include <QDialog>

// Options of the flame-effect boxes. The window exists from the start; its controls come with its own work.
class Tfrm_brenner_optionen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_brenner_optionen(QWidget* parent = nullptr);
};

extern Tfrm_brenner_optionen* frm_brenner_optionen;
