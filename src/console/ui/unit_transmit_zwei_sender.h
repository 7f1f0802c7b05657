#pragma once
#include <QDialog>

class BitBtn;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The upload of a show into two transmitters: the operator divides the show's boxes into two
// lists of at most 99, and each list's rows go through the transmit window's upload, one
// transmitter after the other on the same port.
class TfrmTransmit_zwei_Sender : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxBoxen = 99;

    explicit TfrmTransmit_zwei_Sender(QWidget* parent = nullptr);

    void FormCreate();
    void FormShow();
    void bBoxAdd_1Click();
    void bBoxRemove_1Click();
    void bBoxAdd_2Click();
    void bBoxRemove_2Click();
    void cbTypChange();
    void bSelectBoxClick();
    void bUpload_1Click();
    void bUpload_2Click();
    void btn_selectcomportClick();
    void cbPauseClick();
    // Moves every box of lbBoxen whose number lies strictly between the bounds into `ziel`.
    void BoxenVerschieben(int unten, int oben, QListWidget* ziel);
    void AuswahlAnzeigen();
    static void BoxenAnzahlFaerben(QListWidget* liste, QLabel* label);

    QListWidget* lbBoxen = nullptr;
    QListWidget* lbUploadBoxen_1 = nullptr;
    QListWidget* lbUploadBoxen_2 = nullptr;
    QLabel* lUpload_1 = nullptr;
    QLabel* lUpload_2 = nullptr;
    QLabel* lBoxenAnz = nullptr;
    QLabel* lSender_1 = nullptr;
    QLabel* lSender_2 = nullptr;
    QGroupBox* gbTyp = nullptr;
    QComboBox* cbTyp = nullptr;
    QGroupBox* gbBoxBereich = nullptr;
    QLineEdit* eBoxVon = nullptr;
    QLineEdit* eBoxBis = nullptr;
    QPushButton* bSelectBox = nullptr;
    QPushButton* bBoxAdd_1 = nullptr;
    QPushButton* bBoxRemove_1 = nullptr;
    QPushButton* bBoxAdd_2 = nullptr;
    QPushButton* bBoxRemove_2 = nullptr;
    QPushButton* bUpload_1 = nullptr;
    QPushButton* bUpload_2 = nullptr;
    QListWidget* lbAusgabe = nullptr;
    QProgressBar* pb_Status = nullptr;
    QCheckBox* cbPause = nullptr;
    QLabel* lbl_Info = nullptr;
    QLabel* lbl_selected_comport = nullptr;
    QLabel* lbl_comport_nr = nullptr;
    QPushButton* btn_selectcomport = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void verschieben(QListWidget* quelle, QListWidget* ziel);
    void zaehlerAnzeigen();
    void hochladen(QListWidget* liste, int unten, int oben);
    void knoepfeFreigeben(bool frei);
};

extern TfrmTransmit_zwei_Sender* frmTransmit_zwei_Sender;
