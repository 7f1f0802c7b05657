#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QRadioButton;

// The export mode of the older show format: the show file only, or with its playlist. The
// caller sets `mode`, shows the window modally and reads `result` and `mode`; a click on a
// choice is stored in the settings at once, for the next start.
class Tfrm_exportselect : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_exportselect(QWidget* parent = nullptr);

    void shw_exportClick();
    void btn_okClick();
    void btn_cancelClick();

    int mode = 0;        // 0 the show file only, 1 the show file and its playlist
    bool result = false; // OK was pressed

    QRadioButton* shw_export_shwONLY = nullptr;
    QLabel* shw_export_shwONLY_desc = nullptr;
    QRadioButton* shw_export_FULL = nullptr;
    QLabel* shw_export_FULL_desc = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_cancel = nullptr;

    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void beschreibungenFaerben();
};

extern Tfrm_exportselect* frm_exportselect;
