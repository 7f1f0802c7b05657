#include "editing/ui/unit_SbSGenerate.h"

Tfrm_SbSGenerate* frm_SbSGenerate = nullptr;

Tfrm_SbSGenerate::Tfrm_SbSGenerate(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_SbSGenerate");
    setWindowTitle("frm_SbSGenerate");
}
