#pragma once
#include "editing/reservekanal.h"
#include "editing/ui/reservefelder.h"

#include <QDialog>

class QPushButton;

// The editor of the template entry from which default reserve entries are made. Every change
// goes into the template at once. In reset mode (the manager's reset) it forces function 1 and
// box 1; left without the take-over button, the template is put back as it was.
class Tfrm_standardreservekanal : public QDialog, public ReserveFelder {
    Q_OBJECT
public:
    explicit Tfrm_standardreservekanal(QWidget* parent = nullptr);

    void cbFunktionChange(int line);
    void cbBoxChange(int line);
    void StartzeileUebernehmen();
    void EndzeileUebernehmen();
    void DauerBerechnen();
    void rbGruppeDeviceMouseDown();
    void rbGruppeIgnitionMouseDown();
    void cbGruppeBezChange(int line);
    void bUebernehmenClick();

    bool standardHerstellen = false;
    bool standardUebernehmen = false;

    QPushButton* bUebernehmen = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TReservekanal& vorlage() const;
    void zeileNehmen(bool start);
    void gruppenArt(const QString& art);
    void bildNehmen(BildFeld* feld);
    TReservekanal m_vorlageVorher; // reset mode: the template as it was when the window opened
};

extern Tfrm_standardreservekanal* frm_standardreservekanal;
