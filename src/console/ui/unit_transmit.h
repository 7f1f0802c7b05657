#pragma once
#include "app/showtable.h"
#include "console/showupload.h"
#include "platform/comport.h"

#include <QDialog>
#include <QList>
#include <memory>

class BitBtn;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;

// The show upload into a transmitter: the whole show from the main window's transmit entries,
// or one transmitter's share from the two-transmitter window, which borrows this window's
// port and upload.
class Tfrm_transmit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_transmit(QWidget* parent = nullptr);
    ~Tfrm_transmit() override;

    // Builds the packets of `grid` (a show grid: captions, cues, an empty last row), writes the
    // upload's lines into `list` and sends them; returns at once, the upload runs on.
    void transmitUebertragen(const ShowTable& grid, QListWidget* list, bool pause);
    // Appends a line to a list and selects it, so the list shows the newest line.
    static void InfoZeileAnfuegen(const QString& text, QListWidget* list);
    // The upload port was unplugged: a running upload ends as failed, the upload windows close.
    void uploadPortEntfernt();
    bool uploadLaeuft() const { return upload.laeuft(); }
    // lbl_Info: the two info texts and the line limit (with "2x " for two transmitters).
    static QString infoText(bool zweiSender);

    void FormShow();
    void btn_transmitClick();
    void btn_selectcomportClick();
    void btn_closeClick();
    void cbPauseClick();

    // The port choice of both upload windows: true when a port was chosen (comport_nr set).
    bool portWaehlen();

    std::unique_ptr<ComPort> com_port;
    ShowUpload upload;

    QListWidget* listbox = nullptr;
    QProgressBar* pb_Status = nullptr;
    QLabel* lbl_retry = nullptr;
    QLabel* lbl_retry_count = nullptr;
    QLabel* lbl_comport_nr = nullptr;
    QLabel* lbl_Info = nullptr;
    QLabel* lbl_24HInfo = nullptr;
    QCheckBox* cbPause = nullptr;
    BitBtn* btn_transmit = nullptr;
    BitBtn* btn_close = nullptr;
    BitBtn* btn_selectcomport = nullptr;

signals:
    // An upload has begun or ended (the two-transmitter window locks its buttons meanwhile).
    void uploadZustand(bool laeuft);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void knoepfeFreigeben(bool frei);
    void uploadBeendet();
    QListWidget* m_liste = nullptr;
};

extern Tfrm_transmit* frm_transmit;
