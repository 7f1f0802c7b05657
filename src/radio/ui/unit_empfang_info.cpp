#include "radio/ui/unit_empfang_info.h"

TfrmEmpfangInfo* frmEmpfangInfo = nullptr;

TfrmEmpfangInfo::TfrmEmpfangInfo(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEmpfangInfo");
    setWindowTitle("frmEmpfangInfo");
}
