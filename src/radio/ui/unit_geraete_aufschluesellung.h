#pragma once
#include <QDialog>

class BitBtn;
class QLabel;

// The breakdown of the devices by state, shown from the receiver window; the device summary
// fills its counts. Its actions are the receiver window's, with the same shortcuts.
class Tfrm_geraete_aufschluesellung : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_geraete_aufschluesellung(QWidget* parent = nullptr);

    QWidget* pGeraeteZahlen1 = nullptr;
    QWidget* pGeraeteZahlen2 = nullptr;
    QLabel* tGZ_Getestet = nullptr;
    QLabel* tGZ_Armed = nullptr;
    QLabel* tGZ_Sleep = nullptr;
    QLabel* tGZ_Test = nullptr;
    QLabel* tGZ_Unbestimmt = nullptr;
    QLabel* tGZ_Gesamt = nullptr;
    QLabel* tGZ_Verwendet = nullptr;
    BitBtn* bOK = nullptr;
};

extern Tfrm_geraete_aufschluesellung* frm_geraete_aufschluesellung;
