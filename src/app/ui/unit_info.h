#pragma once
#include <QDialog>

class BitBtn;
class QLabel;

// The about window: picture, product name, the version of this build, its date, the maker's
// lines and an OK button. Borderless, centred over the main window.
class Tfrm_info : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_info(QWidget* parent = nullptr);

    // The date of this release, shown beside "Datum".
    static QString buildDatum();

    QLabel* img_info = nullptr;
    QLabel* lbl_info_produkt = nullptr;
    QLabel* lbl_info_version = nullptr;
    QLabel* lbl_info_versionsnummer = nullptr;
    QLabel* lbl_info_datum = nullptr;
    QLabel* lbl_info_datumswert = nullptr;
    QLabel* lbl_info_firma = nullptr;
    QLabel* lbl_info_strasse = nullptr;
    QLabel* lbl_info_ort = nullptr;
    QLabel* lbl_info_land = nullptr;
    QLabel* lbl_info_web = nullptr;
    QLabel* lbl_info_telefon = nullptr;
    QLabel* lbl_info_mobil = nullptr;
    QLabel* lbl_info_email = nullptr;
    BitBtn* btn_ok = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_info* frm_info;
