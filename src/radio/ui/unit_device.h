#pragma once
#include <QDialog>
#include <optional>

class BitBtn;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// Adding a receiver to the device list by hand, or changing one: its identity, box, safety
// group and whether it is active. The receiver window's `newDevice` chooses the mode and
// which of the two buttons it shows.
class Tfrm_device : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_device(QWidget* parent = nullptr);

    QLabel* lbl_device_id = nullptr;
    QLineEdit* device_id = nullptr;
    QLabel* lbl_device_box = nullptr;
    QComboBox* device_box = nullptr;
    QLabel* lbl_device_sicherheitsgruppe = nullptr;
    QComboBox* device_sicherheitsgruppe = nullptr;
    QCheckBox* cb_device_aktiv = nullptr;
    QLabel* lbl_device_position = nullptr;
    BitBtn* button_device_anlegen = nullptr;
    BitBtn* button_device_aendern = nullptr;
    BitBtn* button_device_cancel = nullptr;
    // The dialog ended by creating or changing a device.
    bool geraetAnlegen = false;

    void FormShow();
    void button_device_anlegenClick();
    void button_device_aendernClick();
    void button_device_cancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    // The typed identity as plain decimal text, none (and the operator told) when it is no
    // identity or one that another device has.
    std::optional<QString> identitaetPruefen(const class TGeraet* ausser);

    QString m_alteId;
    QString m_alteBox;
    QString m_alteGruppe;
    bool m_altAktiv = false;
};

extern Tfrm_device* frm_device;
