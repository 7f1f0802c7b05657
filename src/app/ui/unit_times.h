#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QLineEdit;
class UpDown;

// The timing constants: transmit time, ignition delay, liquid and flame-device times (seconds,
// in steps of a hundredth between 0 and 1) and the default offset of a new cue.
class Tfrm_times : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_times(QWidget* parent = nullptr);

    // The Setup menu entry: hands the main window's values in, shows the dialog modally and,
    // after OK, takes the transmit time, the ignition delay and the default offset back.
    // Cancel changes nothing.
    static void setup_times_click();

    void btn_okClick();
    void btn_cancelClick();
    // The default offset as typed, in ms. The field always holds the minutes form.
    int defaultOffsetMs() const;

    // The values being edited, seconds.
    double time_transmit = 0;
    double time_ignitiondelay = 0;
    double time_liquid = 0;
    double time_brenner = 0;

    QLabel* lbl_times_transmit = nullptr;
    QLineEdit* edit_times_transmit = nullptr;
    UpDown* ud_times_transmit = nullptr;
    QLabel* lbl_times_ignitiondelay = nullptr;
    QLineEdit* edit_times_ignitiondelay = nullptr;
    UpDown* ud_times_ignitiondelay = nullptr;
    QLabel* lbl_times_defaultoffset = nullptr;
    QLineEdit* edit_defaultoffset = nullptr;
    QLabel* lbl_times_liquid = nullptr;
    QLineEdit* edit_times_liquid = nullptr;
    UpDown* ud_times_liquid = nullptr;
    QLabel* lbl_times_brenner = nullptr;
    QLineEdit* edit_times_brenner = nullptr;
    UpDown* ud_times_brenner = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_cancel = nullptr;

    // Cancel, Escape and the close box: the four times go back to what they were when the
    // window was shown.
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter acts as OK and Escape as Cancel wherever the focus is; Up and Down step a time field.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Zeitfeld {
        double Tfrm_times::*wert;
        QLineEdit* edit;
        UpDown* ud;
        // The liquid time's down arrow stops at 0,03; its Down key goes on to 0.
        bool untergrenzePfeil;
    };
    void zeitfeldAnlegen(Zeitfeld& feld, const char* labelName, QLabel*& label, const char* editName,
                         QLineEdit*& edit, const char* udName, UpDown*& ud);
    void zeitSchreiten(const Zeitfeld& feld, int richtung, bool perPfeil);
    void zeitAnzeigen(const Zeitfeld& feld);
    bool FormKeyDown(int key);

    Zeitfeld m_felder[4]{};
    double temp_transmit = 0;
    double temp_ignitiondelay = 0;
    double temp_liquid = 0;
    double temp_brenner = 0;
};

extern Tfrm_times* frm_times;
