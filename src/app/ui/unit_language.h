#pragma once
#include <QDialog>

class BitBtn;
class QComboBox;

// The language choice: a list of the language files found at start, OK loads the chosen one.
class Tfrm_language : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_language(QWidget* parent = nullptr);

    void find_languagefiles();
    void btn_okClick();
    void btn_cancelClick();

    QComboBox* language_drop = nullptr;
    BitBtn* btn_ok = nullptr;
    BitBtn* btn_cancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Enter acts as OK and Escape as Cancel, whichever control has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool FormKeyDown(int key);
};

extern Tfrm_language* frm_language;
