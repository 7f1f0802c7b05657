#pragma once
#include <QDialog>

class BitBtn;
class QComboBox;
class QLabel;
class QPushButton;

// Asks which special device a box is, when a cue first becomes a flame-effect cue. The
// answer is the main window's brennerart_dialog_return: "Q7 Ignaro", "Zezezororire WQ7" or
// "CO2 Gustar", empty when cancelled.
class Tfrm_brennerart_dialog : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_brennerart_dialog(QWidget* parent = nullptr);

    void FormShow();
    void bOKClick();
    void bAbbruchClick();

    QLabel* lbBrennerartWaehlen = nullptr;
    QComboBox* cbBrennerart = nullptr;
    QPushButton* bOK = nullptr;
    BitBtn* bAbbruch = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void lageMerken();
};

extern Tfrm_brennerart_dialog* frm_brennerart_dialog;
