#pragma once
#include <QDialog>

// The spreadsheet import. The window exists from the start; its controls come with its own work.
class Tfrm_xls_import : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_xls_import(QWidget* parent = nullptr);
};

extern Tfrm_xls_import* frm_xls_import;
