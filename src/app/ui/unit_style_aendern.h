#pragma once
#include <QDialog>

class BitBtn;
class QLabel;
class QListWidget;

// The choice of the user-interface style, applied at once and stored for the next start.
class Tfrm_style_aendern : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_style_aendern(QWidget* parent = nullptr);

    void bUebernehmenClick();
    void bAbbrechenClick();

    QLabel* lStyleWaehlen = nullptr;
    QListWidget* styleList = nullptr;
    BitBtn* bUebernehmen = nullptr;
    BitBtn* bAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_style_aendern* frm_style_aendern;
