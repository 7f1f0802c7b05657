#include "console/ui/unit_senderoptionen.h"

Tfrm_senderoptionen* frm_senderoptionen = nullptr;

Tfrm_senderoptionen::Tfrm_senderoptionen(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_senderoptionen");
    setWindowTitle("frm_senderoptionen");
}
