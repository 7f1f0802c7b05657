#pragma once
#include <QDialog>

// Modes of the safety and ignition groups. The window exists from the start; its controls come with its own work.
class Tfrm_modus_gruppen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_modus_gruppen(QWidget* parent = nullptr);
};

extern Tfrm_modus_gruppen* frm_modus_gruppen;
