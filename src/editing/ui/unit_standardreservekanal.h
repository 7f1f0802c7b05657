#pragma once
#include <QDialog>

// The editor of the standard reserve channel. The window exists from the start; its controls come with its own work.
class Tfrm_standardreservekanal : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_standardreservekanal(QWidget* parent = nullptr);
};

extern Tfrm_standardreservekanal* frm_standardreservekanal;
