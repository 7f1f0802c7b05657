#pragma once
#include "app/boxconfig.h"

#include <QDialog>

class BitBtn;
class QCheckBox;
class QLabel;
class QListWidget;

// Asks which box settings a show without a box file of its own is to use: the default or
// one of the box files in its folder, optionally taken over as the show's own.
class Tfrm_box_import : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_box_import(QWidget* parent = nullptr);

    // Shows the entries (the default's text first) modally; the choice, empty when cancelled.
    BoxDateiWahl waehlen(const QStringList& entries);

    void FormShow();
    void bUebernehmenClick();
    void bAbbrechenClick();

    QLabel* lDefaultBoxWaehlen = nullptr;
    QListWidget* boxListe = nullptr;
    QCheckBox* cbAuswahlUebernehmen = nullptr;
    BitBtn* bUebernehmen = nullptr;
    BitBtn* bAbbrechen = nullptr;
    QString gewaehlteDatei;

protected:
    void showEvent(QShowEvent* event) override;
};

extern Tfrm_box_import* frm_box_import;
