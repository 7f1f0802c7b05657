#pragma once
#include "editing/importfilter.h"
#include "editing/xlsimport.h"

#include <QDialog>
#include <array>
#include <vector>

class BitBtn;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableView;
class QWidget;
class UpDown;
class XlsGridModel;

// The spreadsheet import: the first worksheet of the file named by frm_main->xlsName in a
// grid, the header row chosen, the spreadsheet columns assigned to the show's fields (by hand
// or through a column filter), and the show text written beside the spreadsheet and loaded.
class Tfrm_xls_import : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_xls_import(QWidget* parent = nullptr);

    // Reads the spreadsheet, then shows the window modally. An unreadable file is reported
    // and the window does not open.
    int exec() override;
    void done(int r) override;

    bool ExcelEinlesen();
    void OdsEinlesen();
    void sgImportClick(int row);
    void udZeilenAuswahlClick(bool hoch);
    void bOKClick();
    void SpaltenFuellen(QComboBox* combo);
    int SpalteSuchen(const QString& text) const;
    void labelBoxKanalAnpassen();
    void warnungSteigzeit();
    void formatAuswahlAnzeigen();
    void bImportClick();
    void bNoImportClick();
    void spalteGeaendert(int feld); // a column combo's change

    // Column filters.
    void FilterlisteLaden();
    bool FilterlisteSpeichern();
    void FilterAuswahlFuellen();
    void cbFilterClick();
    void cbFilterChange();
    void WarnungenAusblenden();
    void FilterFehlerPruefen();
    void bFilterNeuClick();
    void bFilterSpeichernClick();
    void bFilterLoeschenClick();
    // "Filterliste.xml" in the working folder.
    static QString FilterDatei();

    QString dateiname;
    int startZeile = 1;
    bool filterFehler = false;
    std::vector<TFilter> filterArray;
    bool importiert = false; // the last showing loaded a show

    // The cells: one row per non-empty spreadsheet row; after OK, row 0 is the header row.
    QVector<QStringList> zellen;
    bool kopfzeileFest = false;

    QTableView* sgImport = nullptr;
    QWidget* pZeilenAuswahl = nullptr;
    QLabel* lZeilenAuswahlErklaerung = nullptr;
    UpDown* udZeilenAuswahl = nullptr;
    QLineEdit* eStartzeile = nullptr;
    BitBtn* bOK = nullptr;
    QWidget* pAuswahl = nullptr;
    QWidget* pAuswahlZusatz = nullptr;
    QWidget* pFilter = nullptr;
    QLabel* lFilter = nullptr;
    QComboBox* cbFilter = nullptr;
    BitBtn* bFilterNeu = nullptr;
    BitBtn* bFilterSpeichern = nullptr;
    BitBtn* bFilterLoeschen = nullptr;
    BitBtn* bImport = nullptr;
    BitBtn* bNoImport = nullptr;
    QLabel* lWarnung = nullptr;
    QLabel* lFormat = nullptr;
    QComboBox* cbFormat = nullptr;
    QProgressBar* pb_Status = nullptr;
    QLabel* lBoxCh = nullptr;
    QLabel* lKanal = nullptr;

    // The 18 column combos and their marks, in the order of XlsFeld.
    std::array<QComboBox*, kXlsFelder> spaltenCombos{};
    std::array<QLabel*, kXlsFelder> marken{};
    QComboBox* combo(XlsFeld f) const { return spaltenCombos[size_t(f)]; }

private:
    void zellenAnzeigen();
    bool filterGeladen = false;
    XlsGridModel* m_model = nullptr;
};

extern Tfrm_xls_import* frm_xls_import;
