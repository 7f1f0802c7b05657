#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QLineEdit;
class UpDown;

// The new-cue dialog: how many cues to append and how far apart. Callers read its offset text
// and its spinner after it closed; OK also keeps them in the main window's cue_count and
// neueZuendung_Abstand for the next time, any other way out sets the spinner to 0, so a
// caller that reads it appends nothing.
class Tfrm_newign : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_newign(QWidget* parent = nullptr);

    void FormShow();
    void edit_igntimeExit();
    void btn_okClick();
    void btn_cancelClick();
    void FormClose();

    QLineEdit* edit_igntime = nullptr;
    QLineEdit* edit_cuecount = nullptr;
    UpDown* spin_cuecount = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_cancel = nullptr;
    QLabel* lbl_offset = nullptr;
    QLabel* lbl_count = nullptr;
    bool isAnlegen = false;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int abstand() const; // the offset edit read as a distance, the last readable one otherwise
    int m_abstand = 0;
};

extern Tfrm_newign* frm_newign;
