#pragma once
#include <QDialog>

// The show upload into two transmitters. The window exists from the start; its controls come with its own work.
class TfrmTransmit_zwei_Sender : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTransmit_zwei_Sender(QWidget* parent = nullptr);
};

extern TfrmTransmit_zwei_Sender* frmTransmit_zwei_Sender;
