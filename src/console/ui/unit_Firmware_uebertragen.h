#pragma once
#include <QDialog>
#include <QString>

class BitBtn;
class QAction;
class QMenu;
class QPlainTextEdit;

// Loads a firmware file into a device on a serial port: the port and the file are chosen
// here, downloaded firmware is sorted into the firmware folder first, and the load itself is
// left to the loader program set up in the settings (FirmwareLoader). The operator confirms
// the file's name, size and SHA-256 before it goes to a device.
class Tfrm_firmware_uebertragen : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_firmware_uebertragen(QWidget* parent = nullptr);

    void FormShow();
    void bPortWaehlenClick();
    void bDateiWaehlenClick();
    void m_DLFolderClick();
    void bUebertragenClick();
    void bAbbrechenClick();

    // The folder firmware files are sorted into and chosen from, beside the program.
    static QString firmwareOrdner();
    // The user's downloads folder.
    static QString downloadOrdner();

    QString dateiPfad;
    int comportNr = 0;

    BitBtn* bPortWaehlen = nullptr;
    BitBtn* bDateiWaehlen = nullptr;
    BitBtn* bUebertragen = nullptr;
    BitBtn* bAbbrechen = nullptr;
    QPlainTextEdit* mHilfe = nullptr;
    QMenu* pm_menu = nullptr;
    QAction* m_DLFolder = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_firmware_uebertragen* frm_firmware_uebertragen;
