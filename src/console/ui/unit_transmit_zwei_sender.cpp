#include "console/ui/unit_transmit_zwei_sender.h"

TfrmTransmit_zwei_Sender* frmTransmit_zwei_Sender = nullptr;

TfrmTransmit_zwei_Sender::TfrmTransmit_zwei_Sender(QWidget* parent) : QDialog(parent) {
    setObjectName("frmTransmit_zwei_Sender");
    setWindowTitle("frmTransmit_zwei_Sender");
}
