#pragma once
#include "console/cloneprotokoll.h"
#include "platform/comport.h"

#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class BitBtn;
class QComboBox;
class QGroupBox;
class QIODevice;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class TransmitterBoxModel;

// A transmitter's whole configuration: shown and edited here, received from one
// transmitter and sent into another over the clone protocol at 1200 baud, saved and loaded
// as a transmitter file, and its box table exchanged with device lists. Not modal; the main
// window is hidden while it is open. The configuration stays for the next opening.
class Tfrm_TransmitterClone : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_TransmitterClone(QWidget* parent = nullptr);
    ~Tfrm_TransmitterClone() override;

    // At most this many bytes leave in one write, so each drain ends well within the port's
    // deadline at 1200 baud; RTS stays raised over the whole block.
    static constexpr int kSchreibStueck = 60;

    void FormShow();
    void UpdateView();
    void LockGUI(bool lock);
    void btn_CloseClick();
    void btn_StartClick();
    void btn_ComPortClick();
    void btn_SaveSettingsClick();
    void btn_LoadSettingsClick();
    void btn_SaveRGLClick();
    void btn_LoadRGLClick();
    void btn_SettingClick(QPushButton* button);
    void txt_SettingChange(QLineEdit* field);
    void sg_BoxesSelectCell(int row);
    void sg_BoxesRowMoved(int from, int to);
    void txt_DIDChange();
    void cb_DTypesSelect(int index);
    void cp_PortTriggerAvail();
    void t_TimerTimer();

    TransmitterSetting& setting() { return proto.setting; }
    // The grid row selected (row 1 is entry 0; the last row is the empty one).
    int selectedRow() const;

    // The clone port (a serial port unless replaced).
    void setComPort(std::unique_ptr<ComPort> port);

    CloneProtokoll proto;
    std::unique_ptr<ComPort> cp_Port;
    QTimer t_Timer;
    bool IsViewUpdate = false;

    QLineEdit* txt_Frequency = nullptr;
    QLineEdit* txt_Power = nullptr;
    QLineEdit* txt_StartBox = nullptr;
    QLineEdit* txt_Framerate = nullptr;
    QLineEdit* txt_Confetti = nullptr;
    QLineEdit* txt_Countdown = nullptr;
    QPushButton* btn_PCMode = nullptr;
    QPushButton* btn_AutoMode = nullptr;
    QPushButton* btn_SEMPTE = nullptr;
    QPushButton* btn_TimeSkip = nullptr;
    QPushButton* btn_ShowSys = nullptr;
    QPushButton* btn_Clock = nullptr;
    BitBtn* btn_ComPort = nullptr;
    BitBtn* btn_Start = nullptr;
    BitBtn* btn_Close = nullptr;
    BitBtn* btn_LoadSettings = nullptr;
    BitBtn* btn_SaveSettings = nullptr;
    BitBtn* btn_LoadRGL = nullptr;
    BitBtn* btn_SaveRGL = nullptr;
    QGroupBox* gb_BRange = nullptr;
    QGroupBox* p_TXSettings = nullptr;
    QGroupBox* p_AutoMode = nullptr;
    QGroupBox* p_Box = nullptr;
    QRadioButton* rb_BRange1_99 = nullptr;
    QRadioButton* rb_BRange100_198 = nullptr;
    QTableView* sg_Boxes = nullptr;
    QLineEdit* txt_DID = nullptr;
    QComboBox* cb_DTypes = nullptr;
    QLabel* lbl_DID = nullptr;
    QLabel* lbl_DType = nullptr;
    QProgressBar* pb_Status = nullptr;
    QLabel* lbl_Status = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Schalter {
        QPushButton* button;
        int byte;
        const char* an;
        const char* aus;
    };
    struct Feld {
        QLineEdit* field;
        bool integer; // an integer setting, else a byte setting
        int index;
    };
    QList<Schalter> m_schalter;
    QList<Feld> m_felder;
    QList<QLabel*> m_labels;

    void schreiben(const QByteArray& bytes);
    // The save and open dialogs of the files: the chosen name gets the extension, a file
    // that cannot be written or read is said. laden is false when no file was read.
    void speichern(const char* titel, const QString& filter, const QString& endung,
                   const std::function<bool(QIODevice&)>& schreiber);
    bool laden(const char* titel, const QString& filter,
               const std::function<bool(QIODevice&, QString*)>& leser);
    void statusZeigen();
    void beendet(CloneProtokoll::Ende ende);
    void selectRow(int row);
    // The grid moves a row by its header; the entries follow and the header is put back.
    void headerMoved(int logical, int oldVisual, int newVisual);
    // Closes the port, ends a transfer and shows the main window again.
    void schliessen();

    TransmitterBoxModel* m_modell = nullptr;
};

extern Tfrm_TransmitterClone* frm_TransmitterClone;
