#include "editing/ui/unit_verwendete_boxen.h"

TfrmVerwendeteBoxen* frmVerwendeteBoxen = nullptr;

TfrmVerwendeteBoxen::TfrmVerwendeteBoxen(QWidget* parent) : QDialog(parent) {
    setObjectName("frmVerwendeteBoxen");
    setWindowTitle("frmVerwendeteBoxen");
}
