#include "app/ui/unit_language.h"

Tfrm_language* frm_language = nullptr;

Tfrm_language::Tfrm_language(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_language");
    setWindowTitle("frm_language");
}
