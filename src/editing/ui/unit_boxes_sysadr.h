#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QLineEdit;
class QTableWidget;

// Gives a box of the box window another system address, on first-generation systems, guarded
// by an access code that follows from the address.
class Tfrm_boxes_sysadr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_boxes_sysadr(QWidget* parent = nullptr);

    // The box window's row of the chosen box, shown in tbl_oldbox.
    void zeileZeigen(const QStringList& cells);
    void FormShow();
    void btn_okClick();
    void btn_cancelClick();
    void FormClose();

    QTableWidget* tbl_oldbox = nullptr;
    QLineEdit* edit_sysadr = nullptr;
    QLineEdit* edit_sysadr_password = nullptr;
    QLabel* lbl_sysadr_password = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tfrm_boxes_sysadr* frm_boxes_sysadr;
