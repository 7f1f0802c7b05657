#pragma once
#include "editing/reservekanal.h"
#include "editing/ui/reservefelder.h"

#include <QDialog>
#include <QList>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;

// The reserve channel manager: the 120 reserve entries of the show on six pages, edited in
// place, copied, pasted, deleted, reset from the template, loaded from another show's
// companion file and saved.
class Tfrm_reservekanaele : public QDialog, public ReserveFelder {
    Q_OBJECT
public:
    explicit Tfrm_reservekanaele(QWidget* parent = nullptr);

    // Sets the three pictures of reserve entry `index` of the main window's show. Works on the
    // main window's data only, so start-up calls it before this window exists.
    static void RK_Bild_setzen(int index);

    // The entry of the selected line of the current page; -1 when that page has no selected line.
    int getReservekanalIndex() const;
    // Records a change of entry `index`: the show is changed and the entry's button redrawn.
    void ReservekanalGeaendert(int index);

    void KanaeleAnzeigen();
    void ListenFuellen();
    void ListenLeeren();
    void AnzeigeLeeren();
    void ReservekanalListeClick();
    void NameBeschreibungUebernehmen();
    void eNameClick();
    void eBeschreibungClick();
    void eShortcutClick();
    void cbShortcutChange(int line);
    void cbFunktionChange(int line);
    void cbBoxChange(int line);
    void cbKanalChange(int line);
    void StartzeileUebernehmen();
    void EndzeileUebernehmen();
    void DauerBerechnen();
    void rbGruppeDeviceMouseDown();
    void rbGruppeIgnitionMouseDown();
    void cbGruppeBezChange(int line);
    void GruppeZPruefen();
    void pmKopierenClick();
    void pmEinfuegenClick();
    void pmLoeschenClick();
    void pcReservekanaeleChange();
    void bReservekanaeleStandardClick();
    void bLadenClick();
    void bSpeichernClick();
    void bReservekanaeleSchließenClick();

    QTabWidget* pcReservekanaele = nullptr;
    QList<QListWidget*> listen; // the lists of the six pages, in page order
    QMenu* pmListeMenue = nullptr;
    QAction* pmKopieren = nullptr;
    QAction* pmEinfuegen = nullptr;
    QAction* pmLoeschen = nullptr;
    QPushButton* bReservekanaeleStandard = nullptr;
    QPushButton* bLaden = nullptr;
    QPushButton* bSpeichern = nullptr;
    QPushButton* bReservekanaeleSchließen = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int seite() const;
    bool aufGruppenseite() const;
    TReservekanal* eintrag() const; // the selected entry, null for none
    void eintragZeigen(const TReservekanal& e, bool gruppenseite);
    void kanaeleFuellen(int box);
    void textfeldPerTastatur(QLineEdit* feld);
    void zeileNehmen(bool start);
    void gruppenArt(const QString& art);
    void bildNehmen(BildFeld* feld);
    void zeileWaehlen(int seite, int zeile);

    // The copied entry; every showing starts with none.
    TReservekanal m_kopie;
    int m_kopieIndex = -1;
    bool m_kopiert = false;
};

extern Tfrm_reservekanaele* frm_reservekanaele;
