#pragma once
#include <QComboBox>
#include <functional>

class BildFeld;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// An editable list of show-table row numbers: it is refilled each time it opens.
class ZeilenListe : public QComboBox {
    Q_OBJECT
public:
    explicit ZeilenListe(const char* name, QWidget* parent);
    void showPopup() override;
};

// The fields of one reserve entry as both reserve editors (the manager and the template
// editor) show them: the general panel and the three function panels at one place, at most
// one of them visible. Each component carries its name.
class ReserveFelder {
public:
    virtual ~ReserveFelder() = default;

    QWidget* pAllgemein = nullptr;
    QLabel* lName = nullptr;
    QLineEdit* eName = nullptr;
    QLabel* lBeschreibung = nullptr;
    QLineEdit* eBeschreibung = nullptr;
    QLabel* lBilder = nullptr;
    BildFeld* imageOn = nullptr;
    BildFeld* imageOff = nullptr;
    BildFeld* iIcon = nullptr;
    QLabel* lShortcut = nullptr;
    QLineEdit* eShortcut = nullptr;
    QComboBox* cbShortcut = nullptr;
    QLabel* lFunktion = nullptr;
    QComboBox* cbFunktion = nullptr;

    QWidget* pBoxKanal = nullptr;
    QLabel* lBox = nullptr;
    QComboBox* cbBox = nullptr;
    QLabel* lKanal = nullptr;
    QComboBox* cbKanal = nullptr;

    QWidget* pSequenz = nullptr;
    QLabel* lStartzeile = nullptr;
    ZeilenListe* eStartzeile = nullptr;
    QLabel* lEndzeile = nullptr;
    ZeilenListe* eEndzeile = nullptr;
    QLineEdit* eStartzeit = nullptr;
    QLineEdit* eEndzeit = nullptr;
    QLabel* lDauer = nullptr;
    QLineEdit* eDauer = nullptr;

    QWidget* pGruppeAktivierenDeaktivieren = nullptr;
    QRadioButton* rbGruppeDevice = nullptr;
    QRadioButton* rbGruppeIgnition = nullptr;
    QComboBox* cbGruppeBez = nullptr;

    // The path the pickers returned last; empty after a cancelled pick.
    QString gewaehlteFarbe;
    QString gewaehltesIcon;

protected:
    // Creates the panels inside `fenster`; returns the widget that holds them all.
    QWidget* felderAufbauen(QWidget* fenster);
    void panelsVerbergen();
    // The function panel of function 0..4 (none for 0).
    void funktionspanelZeigen(int funktion);
    // The five function texts into cbFunktion.
    void funktionenFuellen();
    void gruppeBezeichnungFuellen(const QString& art);
    // The show table's column 2 text of a cue row; empty for a row that is no cue.
    static QString zeitDerZeile(int row);
    // A new sequence starts on the first cue ("1" and its time), or on "0" with no time when
    // the show has no cue. Returns the row.
    int sequenzVorbelegen();
    // A row field's row into its time field and the duration into eDauer (an error box when
    // it exceeds `laengsteDauerMs`). False when the field holds no number.
    bool zeileUebernehmen(bool start, int laengsteDauerMs, int* row);
    void DauerZeigen(int laengsteDauerMs);
    // Runs the picker for `feld` (button pictures or icons); the chosen path, loaded into the
    // field, or empty when nothing was chosen.
    QString bildWaehlen(BildFeld* feld);
    // Reports a mouse click into a line edit (the on-screen keyboard opens on it).
    static void beiKlick(QLineEdit* feld, std::function<void()> handler);
};
