#pragma once
#include <QDialog>

class BitBtn;
class QGroupBox;
class QRadioButton;

// The transmitter system generation: 1 or 2.
class Tfrm_systemsetup : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_systemsetup(QWidget* parent = nullptr);

    // The Setup menu entry: preselects the generation in use, shows the dialog modally and,
    // after OK, repaints the show table, whose colours follow the generation. Cancel changes
    // nothing.
    static void setup_system_click();

    void btn_okClick();
    void btn_cancelClick();
    // 2 when radio_pq7 is chosen and radio_tx is not, else 1.
    int gewaehlteGeneration() const;

    QGroupBox* box_selectgen = nullptr;
    QRadioButton* radio_tx = nullptr;
    QRadioButton* radio_pq7 = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_cancel = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_systemsetup* frm_systemsetup;
