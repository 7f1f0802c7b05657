/*
 * Declares the dialog that lays out one group of fields per chosen box and turns them into cues of
 * the main window's show. The box fields are built at run time and kept in lists that belong
 * together by index, while the fixed controls are made once in the constructor.
 */
#pragma once
#include "editing/sequenzgenerator.h"

#include <QDialog>
#include <QList>

class BitBtn;
class CellLineEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

// The sequence generator: several boxes fired channel after channel, inserted after the
// selected cue as one sequence. The rules are SequenzErzeugen and SequenzEinfuegen; the
// window holds the box area the operator fills.
class Tfrm_sequenz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_sequenz(QWidget* parent = nullptr);

    void AktuelleShowzeileAnzeigen();
    void rbBoxenVonBisClick();
    void rbBoxenKonkretClick();
    void bBoxenAnlegenClick();
    void BoxenVonBisErmitteln();
    void BoxenKonkretErmitteln();
    // Must run before bSequenzEinfuegenClick has any boxes to pass on.
    void SequenzArbeitsflaecheAnlegen(const std::vector<int>& boxen);
    void bSequenzEinfuegenClick();
    void bRuecksetzenClick();
    void bSequenzSchließenClick();
    void eSequenzAnzahlZuendungenKeyUp();

    // Index i of the first four lists means the same box, in the order of the choice. The widgets
    // belong to pSequenz, so these pointers are valid only as long as that panel.
    std::vector<int> boxenNummern;
    QList<QLabel*> boxenTexte;
    QList<QLineEdit*> boxenStartkanal;
    QList<QCheckBox*> boxenAusgewaehlt;
    // One entry fewer than the others: entry i is the pause between box i and box i + 1.
    QList<QLineEdit*> boxenAbstaende;
    // In milliseconds; set from the selected cue's time on each showing.
    int aktuelleSequenzlaenge = 0;
    int pSequenzTop = 0, pSequenzLeft = 0, pSequenzHeight = 0, pSequenzWidth = 0;
    int sequenzPanelHeight = 0;

    QTableWidget* sgLetzteZuendung = nullptr;
    QRadioButton* rbBoxenVonBis = nullptr;
    CellLineEdit* eBoxenVon = nullptr;
    CellLineEdit* eBoxenBis = nullptr;
    QCheckBox* cbBoxenGerade = nullptr;
    QCheckBox* cbBoxenUngerade = nullptr;
    QRadioButton* rbBoxenKonkret = nullptr;
    CellLineEdit* eBoxenKonkret = nullptr;
    QLabel* lTrennzeichen = nullptr;
    QLabel* lTrennzeichen_Beispiel = nullptr;
    QPushButton* bBoxenAnlegen = nullptr;
    QWidget* pSequenzAußen = nullptr;
    // Deleted and made anew whenever the box area is discarded, so do not keep this pointer
    // elsewhere.
    QWidget* pSequenz = nullptr;
    QLabel* lSequenzAnzahlZuendungen = nullptr;
    CellLineEdit* eSequenzAnzahlZuendungen = nullptr;
    QLabel* lSequenzAbstandZuendungen = nullptr;
    CellLineEdit* eSequenzAbstandZuendungen = nullptr;
    QLabel* lAbstand = nullptr;
    CellLineEdit* eAbstand = nullptr;
    QPushButton* bSequenzEinfuegen = nullptr;
    QPushButton* bRuecksetzen = nullptr;
    QPushButton* bSequenzSchließen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void arbeitsflaecheVerwerfen();
    void fehlerZeigen(const SequenzFehler& fehler);
    // Heights for one row of boxes, the base from which larger areas are computed.
    int m_aussenHoehe = 0;
    int m_fensterHoehe = 0;
};

extern Tfrm_sequenz* frm_sequenz;
