#pragma once
#include <QDialog>

class BitBtn;
class QPlainTextEdit;

// The waiting window of a new device list: it tells the operator how to let the transmitter
// renumber the receivers, and closes when the first receiver of the run is heard.
class TfrmEmpfangInfo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEmpfangInfo(QWidget* parent = nullptr);

    QPlainTextEdit* mInformation = nullptr;
    BitBtn* bAbbrechen = nullptr;

    void FormCreate();
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TfrmEmpfangInfo* frmEmpfangInfo;
