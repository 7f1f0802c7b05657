#pragma once
#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The step-by-step marking: groups the cues into sequences by a time step and, on OK, writes
// the marks into the show table's sequence column. Closes as soon as it loses the focus.
class Tfrm_SbSGenerate : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SbSGenerate(QWidget* parent = nullptr);

    void txt_TimeStepChange();
    void t_recalcTimer();
    void btn_OKClick();
    void btn_CancelClick();

    QString iniPath;
    int seqTime = 0; // ms
    std::vector<QString> sequenzeTable;

    QLabel* lbl_TimeStep = nullptr;
    QLineEdit* txt_TimeStep = nullptr;
    QLabel* lbl_NumSeqText = nullptr;
    QLabel* lbl_NumSeq = nullptr;
    QLabel* lbl_NumOverText = nullptr;
    QLabel* lbl_NumOver = nullptr;
    QLabel* lbl_SeqInfo = nullptr;
    QPushButton* btn_OK = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QTimer* t_recalc = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tfrm_SbSGenerate* frm_SbSGenerate;
