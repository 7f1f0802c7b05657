#include "console/ui/unit_TransmitterClone.h"

Tfrm_TransmitterClone* frm_TransmitterClone = nullptr;

Tfrm_TransmitterClone::Tfrm_TransmitterClone(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_TransmitterClone");
    setWindowTitle("frm_TransmitterClone");
}
