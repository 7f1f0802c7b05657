#include "app/ui/unit_lade_form.h"

TfrmLadeForm* frmLadeForm = nullptr;

TfrmLadeForm::TfrmLadeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("frmLadeForm");
    setWindowTitle("frmLadeForm");
}
