#include "editing/ui/unit_importfehler_log.h"

TfrmImportfehlerLog* frmImportfehlerLog = nullptr;

TfrmImportfehlerLog::TfrmImportfehlerLog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImportfehlerLog");
    setWindowTitle("frmImportfehlerLog");
}
