#include "app/ui/unit_times.h"

Tfrm_times* frm_times = nullptr;

Tfrm_times::Tfrm_times(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_times");
    setWindowTitle("frm_times");
}
