/*
 * Runs the import window in two stages over one shared cell table, zellen. exec() reads the file
 * and lets the user pick the header row; bOKClick() cuts the rows above it, fills the column
 * combos from it and loads the column filters, so code that needs header texts has to run after
 * it. The user or a filter then sets the combos, and filterFehler blocks import and saving while a
 * combo is still marked. bImportClick() turns the combo texts into column numbers, has the rows
 * converted, writes the show text and has the main window load it. Closing goes through done(),
 * which writes the filters back.
 */
#include "editing/ui/unit_xls_import.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/ui/updown.h"
#include "editing/ui/unit_importfehler_log.h"
#include "platform/ansitext.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/spreadsheetreader.h"
#include "platform/ui/zellentext.h"
#include "platform/ui/bitbtn.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_xls_import* frm_xls_import = nullptr;

namespace {
const QString kZeilenumbruch = QStringLiteral("\n\r");
const QString kKeineSpalte = QStringLiteral("-");

// Object names of one field's combo and of its red mark. The combo's name also forms the key of
// its hint, so renaming one here changes which hint text is looked up.
struct ComboTeile {
    const char* combo;
    const char* marke;
};
// In the order of XlsFeld. The marks of the effect-name and description combos carry each
// other's names, as the window was designed.
constexpr std::array<ComboTeile, kXlsFelder> kCombos{{{"cbBoxCh1", "lBoxCh1"},
                                                      {"cbBoxCh2", "lBoxCh2"},
                                                      {"cbIgnitionTime1", "lIgnitionTime1"},
                                                      {"cbSteigzeit1", "lSteigzeit1"},
                                                      {"cbEffect1", "lEffect1"},
                                                      {"cbEffektbez1", "lDesc1"},
                                                      {"cbEffektbez2", "lDesc2"},
                                                      {"cbEffektbez3", "lDesc3"},
                                                      {"cbDesc1", "lEffektbez1"},
                                                      {"cbDesc2", "lEffektbez2"},
                                                      {"cbDesc3", "lEffektbez3"},
                                                      {"cbStueck", "lStueck1"},
                                                      {"cbGruppe", "lGruppe1"},
                                                      {"cbOption", "lOption1"},
                                                      {"cbSequenz", "lSequenz1"},
                                                      {"cbBereich", "lBereich1"},
                                                      {"cbWinkel", "lWinkel1"},
                                                      {"cbPosition", "lPosition1"}}};

} // namespace

// The spreadsheet's cells in the grid: every row while the header row is chosen (that row on
// yellow), the header row as the grid's fixed row afterwards.
class XlsGridModel : public QAbstractTableModel {
public:
    explicit XlsGridModel(Tfrm_xls_import* window) : QAbstractTableModel(window), m_w(window) {}

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid())
            return 0;
        // A fixed header row is no longer counted as data. The lower bound of 0 matters for an
        // empty table, where the subtraction would give -1.
        return qMax(int(m_w->zellen.size()) - (m_w->kopfzeileFest ? 1 : 0), 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        // The first row sets the width. Shorter rows show empty cells, because data() reads them
        // with value(), and cells beyond this width are not displayed.
        return parent.isValid() || m_w->zellen.isEmpty() ? 0 : int(m_w->zellen.first().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        // Once the header is fixed, grid row 0 shows zellen[1], so each row is read one further
        // down.
        const int row = index.row() + (m_w->kopfzeileFest ? 1 : 0);
        // startZeile counts from 1 and model rows from 0: startZeile 3 puts row index 2 on yellow.
        const bool gewaehlt = !m_w->kopfzeileFest && index.row() == m_w->startZeile - 1;
        switch (role) {
        case Qt::DisplayRole:
            return m_w->zellen.value(row).value(index.column());
        case Qt::BackgroundRole:
            if (gewaehlt)
                return QColor(Qt::yellow);
            return frm_main ? frm_main->farbeBestimmen(Qt::white, Qt::black) : QColor(Qt::white);
        case Qt::ForegroundRole:
            if (gewaehlt)
                return QColor(Qt::black);
            return frm_main ? frm_main->farbeBestimmen(Qt::black, Qt::white) : QColor(Qt::black);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // The fixed header row supplies the column captions. Otherwise sections are numbered from
        // 1, so that during the header choice the number beside a row equals its startZeile value.
        if (orientation == Qt::Horizontal && m_w->kopfzeileFest)
            return m_w->zellen.value(0).value(section);
        return section + 1;
    }
    // For changes to zellen or kopfzeileFest: both alter the row or column count, which the view
    // takes over only through a model reset.
    void neu() {
        beginResetModel();
        endResetModel();
    }
    // For a moved yellow row only: the size is unchanged, so a repaint is enough and the view
    // keeps its scroll position. An empty model has no valid corner indexes, hence the test.
    void neuGemalt() {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    Tfrm_xls_import* m_w;
};

// While the header row is chosen the grid writes its cells as the program's grids do; once it
// is fixed, the table's own drawing.
class XlsGridZellen : public ZellenText {
public:
    explicit XlsGridZellen(Tfrm_xls_import* window) : ZellenText(window), m_w(window) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Names the base of ZellenText directly, which skips the drawing of ZellenText itself.
        if (m_w->kopfzeileFest)
            QStyledItemDelegate::paint(painter, option, index);
        else
            ZellenText::paint(painter, option, index);
    }

private:
    Tfrm_xls_import* m_w;
};

Tfrm_xls_import::Tfrm_xls_import(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_xls_import");
    m_model = new XlsGridModel(this);

    sgImport = new QTableView(this);
    sgImport->setObjectName("sgImport");
    sgImport->setModel(m_model);
    sgImport->setItemDelegate(new XlsGridZellen(this));
    sgImport->setSelectionMode(QAbstractItemView::NoSelection);
    sgImport->setEditTriggers(QAbstractItemView::NoEditTriggers);

    pZeilenAuswahl = new QWidget(this);
    pZeilenAuswahl->setObjectName("pZeilenAuswahl");
    lZeilenAuswahlErklaerung = new QLabel(pZeilenAuswahl);
    lZeilenAuswahlErklaerung->setObjectName("lZeilenAuswahlErklaerung");
    lZeilenAuswahlErklaerung->setWordWrap(true);
    eStartzeile = new QLineEdit(pZeilenAuswahl);
    eStartzeile->setObjectName("eStartzeile");
    eStartzeile->setReadOnly(true);
    eStartzeile->setMaximumWidth(60);
    udZeilenAuswahl = new UpDown(pZeilenAuswahl);
    udZeilenAuswahl->setObjectName("udZeilenAuswahl");
    bOK = new BitBtn(pZeilenAuswahl);
    bOK->setObjectName("bOK");
    auto* zeilen = new QHBoxLayout(pZeilenAuswahl);
    zeilen->addWidget(lZeilenAuswahlErklaerung, 1);
    zeilen->addWidget(eStartzeile);
    zeilen->addWidget(udZeilenAuswahl);
    zeilen->addWidget(bOK);

    pAuswahl = new QWidget(this);
    pAuswahl->setObjectName("pAuswahl");
    pAuswahlZusatz = new QWidget(this);
    pAuswahlZusatz->setObjectName("pAuswahlZusatz");
    auto* haupt = new QGridLayout(pAuswahl);
    auto* zusatz = new QGridLayout(pAuswahlZusatz);
    QFont fett = font();
    fett.setBold(true);
    for (int f = 0; f < kXlsFelder; ++f) {
        // Relies on the order of XlsFeld: the fields up to xfDesc3 belong to the main panel, the
        // rest to the additional one.
        QWidget* panel = f <= xfDesc3 ? pAuswahl : pAuswahlZusatz;
        auto* c = new QComboBox(panel);
        c->setObjectName(QString::fromLatin1(kCombos[size_t(f)].combo));
        c->setMinimumWidth(160);
        auto* m = new QLabel(QStringLiteral("X"), panel);
        m->setObjectName(QString::fromLatin1(kCombos[size_t(f)].marke));
        m->setFont(fett);
        m->setStyleSheet(QStringLiteral("color: red"));
        m->hide();
        spaltenCombos[size_t(f)] = c;
        marken[size_t(f)] = m;
        // activated fires for a choice by the user, not for setCurrentIndex(). A filter that sets
        // the combos therefore does not run spalteGeaendert() and does not clear the marks it has
        // just shown.
        connect(c, &QComboBox::activated, this, [this, f] { spalteGeaendert(f); });
    }
    // Captions: one per row of combos.
    auto caption = [](QWidget* parent, const char* name) {
        auto* l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lBoxCh = caption(pAuswahl, "lBoxCh");
    lKanal = caption(pAuswahl, "lKanal");
    QLabel* lIgnitionTime = caption(pAuswahl, "lIgnitionTime");
    QLabel* lSteigzeit = caption(pAuswahl, "lSteigzeit");
    QLabel* lEffect = caption(pAuswahl, "lEffect");
    QLabel* lEffektbez = caption(pAuswahl, "lEffektbez");
    QLabel* lDesc = caption(pAuswahl, "lDesc");
    lIgnitionTime->setText(SprachtextHolen("tblcaption_col2"));
    lEffect->setText(SprachtextHolen("tblcaption_col7"));
    int row = 0;
    // Lays out one grid row: the caption in column 0, then combo and mark in turn. Three fields
    // thus take columns 1 to 6. The row counter is shared between calls, so it has to go back to 0
    // before the second panel is filled.
    auto zeile = [&](QGridLayout* g, QLabel* label, std::initializer_list<XlsFeld> felder) {
        g->addWidget(label, row, 0);
        int col = 1;
        for (XlsFeld f : felder) {
            g->addWidget(combo(f), row, col++);
            g->addWidget(marken[size_t(f)], row, col++);
        }
        ++row;
    };
    zeile(haupt, lBoxCh, {xfBoxCh1});
    zeile(haupt, lKanal, {xfBoxCh2});
    zeile(haupt, lIgnitionTime, {xfIgnitionTime1});
    zeile(haupt, lSteigzeit, {xfSteigzeit1});
    zeile(haupt, lEffect, {xfEffect1});
    zeile(haupt, lEffektbez, {xfEffektbez1, xfEffektbez2, xfEffektbez3});
    zeile(haupt, lDesc, {xfDesc1, xfDesc2, xfDesc3});
    row = 0;
    for (auto [f, name] : {std::pair{xfStueck, "lStueck"}, {xfGruppe, "lGruppe"}, {xfOption, "lOption"},
                           {xfSequenz, "lSequenz"}, {xfBereich, "lBereich"}, {xfWinkel, "lWinkel"},
                           {xfPosition, "lPosition"}})
        zeile(zusatz, caption(pAuswahlZusatz, name), {f});
    // By now row is the index after the last filled one; stretching that empty row keeps the
    // combos together at the top.
    zusatz->setRowStretch(row, 1);

    pFilter = new QWidget(this);
    pFilter->setObjectName("pFilter");
    lFilter = caption(pFilter, "lFilter");
    cbFilter = new QComboBox(pFilter);
    cbFilter->setObjectName("cbFilter");
    cbFilter->setMinimumWidth(200);
    bFilterNeu = new BitBtn(pFilter);
    bFilterNeu->setObjectName("bFilterNeu");
    bFilterSpeichern = new BitBtn(pFilter);
    bFilterSpeichern->setObjectName("bFilterSpeichern");
    bFilterLoeschen = new BitBtn(pFilter);
    bFilterLoeschen->setObjectName("bFilterLoeschen");
    auto* filter = new QHBoxLayout(pFilter);
    filter->addWidget(lFilter);
    filter->addWidget(cbFilter);
    filter->addWidget(bFilterNeu);
    filter->addWidget(bFilterSpeichern);
    filter->addWidget(bFilterLoeschen);
    filter->addStretch();

    lWarnung = new QLabel(this);
    lWarnung->setObjectName("lWarnung");
    lWarnung->setFont(fett);
    lFormat = new QLabel(this);
    lFormat->setObjectName("lFormat");
    cbFormat = new QComboBox(this);
    cbFormat->setObjectName("cbFormat");
    cbFormat->addItems({"HH:MM:SS,MS", "MMM:SS,MS", "SS,MS", "MS"});
    cbFormat->setEnabled(false); // shows what was found; nothing reads a choice
    pb_Status = new QProgressBar(this);
    pb_Status->setObjectName("pb_Status");
    pb_Status->hide();
    bImport = new BitBtn(this);
    bImport->setObjectName("bImport");
    bNoImport = new BitBtn(this);
    bNoImport->setObjectName("bNoImport");

    auto* unten = new QHBoxLayout;
    unten->addWidget(lWarnung);
    unten->addStretch();
    unten->addWidget(lFormat);
    unten->addWidget(cbFormat);
    unten->addWidget(pb_Status);
    unten->addWidget(bImport);
    unten->addWidget(bNoImport);
    auto* auswahl = new QHBoxLayout;
    auswahl->addWidget(pAuswahl);
    auswahl->addWidget(pAuswahlZusatz);
    auswahl->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgImport, 1);
    layout->addWidget(pZeilenAuswahl);
    layout->addLayout(auswahl);
    layout->addWidget(pFilter);
    layout->addLayout(unten);
    resize(1200, 820);

    // Clicks choose the header row only in the first stage. Later the rows above the header are
    // gone, and a click would change startZeile without any meaning.
    connect(sgImport, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!kopfzeileFest)
            sgImportClick(i.row());
    });
    connect(udZeilenAuswahl, &UpDown::upClicked, this, [this] { udZeilenAuswahlClick(true); });
    connect(udZeilenAuswahl, &UpDown::downClicked, this, [this] { udZeilenAuswahlClick(false); });
    connect(bOK, &QPushButton::clicked, this, &Tfrm_xls_import::bOKClick);
    connect(bImport, &QPushButton::clicked, this, &Tfrm_xls_import::bImportClick);
    connect(bNoImport, &QPushButton::clicked, this, &Tfrm_xls_import::bNoImportClick);
    // cbFilterClick() sets the combos without their activated signal, so the labels that depend on
    // them are brought up to date by cbFilterChange() afterwards.
    connect(cbFilter, &QComboBox::activated, this, [this] {
        cbFilterClick();
        cbFilterChange();
    });
    connect(bFilterNeu, &QPushButton::clicked, this, &Tfrm_xls_import::bFilterNeuClick);
    connect(bFilterSpeichern, &QPushButton::clicked, this, &Tfrm_xls_import::bFilterSpeichernClick);
    connect(bFilterLoeschen, &QPushButton::clicked, this, &Tfrm_xls_import::bFilterLoeschenClick);

    // Captions and hints (FormCreate).
    FormularUebersetzen(this);
    setWindowTitle(SprachtextHolen("ExcelImport"));
    bImport->setText(SprachtextHolen("buttonImport"));
    bNoImport->setText(SprachtextHolen("buttonNoImport"));
    // The hints stay up for 10 s: they explain what each column is for.
    for (QComboBox* c : spaltenCombos) {
        // The key is "hint" plus the combo's object name, for example "hintcbBoxCh1".
        c->setToolTip(SprachtextHolen("hint" + c->objectName()));
        c->setToolTipDuration(10000);
    }
}

// --- opening -------------------------------------------------------------------------------------

int Tfrm_xls_import::exec() {
    // The window object is reused, so every showing starts from the first stage. With
    // filterGeladen false, cancelling before OK leaves the filter file and the stored filter name
    // alone. The emptied combos have index -1, which the label methods below treat as no column.
    importiert = false;
    filterGeladen = false;
    kopfzeileFest = false;
    for (QComboBox* c : spaltenCombos)
        c->clear();
    const QString name = frm_main ? frm_main->xlsName : QString();
    if (QFileInfo(name).suffix() == u"ods")
        OdsEinlesen();
    else if (!ExcelEinlesen())
        return QDialog::Rejected;
    startZeile = 1;
    eStartzeile->setText(QStringLiteral("1"));
    // The position runs against the row number, so that up leads to the row above: with 10 rows,
    // row 1 stands at position 9, the maximum, and row 10 at 0.
    udZeilenAuswahl->setRange(0, qMax(int(zellen.size()) - 1, 0));
    udZeilenAuswahl->setPosition(int(zellen.size()) - startZeile);
    pAuswahl->hide();
    pAuswahlZusatz->hide();
    pFilter->hide();
    bImport->hide();
    pZeilenAuswahl->show();
    lWarnung->hide();
    pb_Status->hide();
    // Has to follow both the new cells and the reset of kopfzeileFest, as the model's row count
    // depends on the two.
    m_model->neu();
    labelBoxKanalAnpassen();
    formatAuswahlAnzeigen();
    return QDialog::exec();
}

// Returns false after reporting a file that can't be read; zellen then keeps its former content,
// and exec() ends without opening the window.
bool Tfrm_xls_import::ExcelEinlesen() {
    dateiname = frm_main ? frm_main->xlsName : QString();
    const SpreadsheetReader::Result r = SpreadsheetReader::read(dateiname);
    if (!r.ok) {
        Dialogs::error(QStringLiteral("kein excel installiert") + kZeilenumbruch + dateiname + ": " + r.error);
        return false;
    }
    // Rows without any text are left out.
    zellen.clear();
    for (const QStringList& row : r.rows)
        for (const QString& cell : row)
            if (!cell.isEmpty()) {
                // The row is kept whole, with its empty cells, so that columns stay aligned. The
                // break leaves the cell loop at the first text; without it the row would be added
                // once per filled cell.
                zellen.append(row);
                break;
            }
    return true;
}

// ".ods" files are not read; the grid stays empty.
void Tfrm_xls_import::OdsEinlesen() {
    dateiname = frm_main ? frm_main->xlsName : QString();
    zellen.clear();
}

// Brings the three displays of startZeile in line: the edit field, the up-down position and the
// yellow row. Call it after each change of startZeile in the first stage.
void Tfrm_xls_import::zellenAnzeigen() {
    eStartzeile->setText(QString::number(startZeile));
    udZeilenAuswahl->setPosition(int(zellen.size()) - startZeile);
    m_model->neuGemalt();
}

void Tfrm_xls_import::sgImportClick(int row) {
    startZeile = row + 1;
    zellenAnzeigen();
}

void Tfrm_xls_import::udZeilenAuswahlClick(bool hoch) {
    // Up means one row higher in the grid, so the number falls. The result stays between 1 and the
    // row count, and at 1 for an empty table.
    startZeile = qBound(1, startZeile + (hoch ? -1 : 1), qMax(int(zellen.size()), 1));
    zellenAnzeigen();
}

// Ends the first stage. The order counts: the cells are cut before the combos are filled from the
// header, the combos are filled before a filter looks for its columns in them, and the filter list
// is loaded before it is shown and searched.
void Tfrm_xls_import::bOKClick() {
    pAuswahl->show();
    pAuswahlZusatz->show();
    pFilter->show();
    bImport->show();
    pZeilenAuswahl->hide();
    startZeile = qBound(1, eStartzeile->text().toInt(), qMax(int(zellen.size()), 1));
    // Drops everything above the header: with startZeile 3 two rows go, and the former third row
    // becomes zellen[0]. The header stays in the table, because the conversion expects it as row
    // 0.
    zellen.remove(0, qMin(startZeile - 1, int(zellen.size())));
    kopfzeileFest = true;
    m_model->neu();
    for (QComboBox* c : spaltenCombos)
        SpaltenFuellen(c);
    FilterlisteLaden();
    FilterAuswahlFuellen();
    WarnungenAusblenden();
    // The filter used last, when it is still in the list.
    const int gespeichert = frm_main ? FilterSuchen(filterArray, frm_main->import_filter) : -1;
    if (gespeichert >= 0) {
        cbFilter->setCurrentIndex(gespeichert);
        cbFilterClick();
    }
    warnungSteigzeit();
    labelBoxKanalAnpassen();
    formatAuswahlAnzeigen();
}

// Offers "-" for no column, followed by the header texts in sheet order. Index 0 is therefore the
// unassigned state, and header column 0 is entry 1.
void Tfrm_xls_import::SpaltenFuellen(QComboBox* c) {
    c->clear();
    c->addItem(kKeineSpalte);
    if (!zellen.isEmpty())
        c->addItems(zellen.first());
    c->setCurrentIndex(0);
}

int Tfrm_xls_import::SpalteSuchen(const QString& text) const {
    // The leading :: reaches the free function of the same name, which the member would otherwise
    // hide.
    return ::SpalteSuchen(zellen, text);
}

// Runs when the user picks a column. The new choice settles this combo's mark; the import is
// released once no other mark is left. The labels are then refreshed only for the fields they
// depend on.
void Tfrm_xls_import::spalteGeaendert(int feld) {
    marken[size_t(feld)]->hide();
    FilterFehlerPruefen();
    switch (feld) {
    case xfBoxCh2:
        labelBoxKanalAnpassen();
        warnungSteigzeit();
        break;
    case xfIgnitionTime1:
        formatAuswahlAnzeigen();
        break;
    case xfSteigzeit1:
        warnungSteigzeit();
        break;
    default:
        break;
    }
}

void Tfrm_xls_import::labelBoxKanalAnpassen() {
    // Without a channel column the box column has to hold both parts, as in "3/12", so its caption
    // changes with this choice. An index below 0 occurs when the combo is empty or a filter's
    // column was not found.
    const bool ohneKanal = combo(xfBoxCh2)->currentText() == kKeineSpalte || combo(xfBoxCh2)->currentIndex() < 0;
    lKanal->setVisible(!ohneKanal);
    lBoxCh->setText(SprachtextHolen(ohneKanal ? "tblcaption_col1" : "lBox"));
}

// The warning stands as long as a rise time column is assigned; it does not depend on the values
// in that column.
void Tfrm_xls_import::warnungSteigzeit() {
    const QComboBox* c = combo(xfSteigzeit1);
    lWarnung->setVisible(c->currentIndex() >= 0 && c->currentText() != kKeineSpalte);
}

void Tfrm_xls_import::formatAuswahlAnzeigen() {
    const QString text = combo(xfIgnitionTime1)->currentText();
    // No format is shown for "-", for an empty selection or for a column whose header text is
    // blank.
    const bool zeigen = text != kKeineSpalte && !QString(text).remove(u' ').isEmpty();
    lFormat->setVisible(zeigen);
    cbFormat->setVisible(zeigen);
    if (zeigen)
        cbFormat->setCurrentText(ZeitformatErkennen(zellen, SpalteSuchen(text)));
}

// --- the import -------------------------------------------------------------------------------------

void Tfrm_xls_import::bImportClick() {
    Tfrm_main* main = frm_main;
    pb_Status->setRange(0, 2 * int(zellen.size()) + 8);
    pb_Status->setValue(0);
    pb_Status->show();
    const auto schritt = [this] { pb_Status->setValue(pb_Status->value() + 1); };

    // Row 0 is the header, so an import needs at least two rows. An empty table ends here as well.
    if (zellen.size() < 2) {
        Dialogs::information(SprachtextHolen("msg_import_xls_abort"));
        done(QDialog::Rejected);
        return;
    }
    if (filterFehler) {
        Dialogs::information(SprachtextHolen("msg_import_xls_filterfehler_importieren"));
        pb_Status->hide();
        return;
    }
    schritt();
    XlsSpalten spalten{};
    for (int f = 0; f < kXlsFelder; ++f) {
        QComboBox* c = spaltenCombos[size_t(f)];
        // Columns are found by header text, not by combo index. "-" and an empty selection give
        // -1; when two headers have the same text, the leftmost column is taken.
        spalten[size_t(f)] = c->currentIndex() < 0 ? -1 : SpalteSuchen(c->currentText());
    }
    if (!SteigzeitPruefen(zellen, spalten[xfIgnitionTime1], spalten[xfSteigzeit1])) {
        Dialogs::information(SprachtextHolen("msg_import_xls_filterfehler_importieren_IgnitionTime"));
        pb_Status->hide();
        return;
    }
    schritt();
    XlsBoxen boxen;
    // The conversion asks for a box's present type through this callback. It is called only for
    // numbers below both boxes_count and the table size, which XlsUmwandeln() checks first.
    boxen.art = [main](int box) { return main->boxes[size_t(box)][2]; };
    boxen.anzahl = main->boxes_count;
    const XlsUmwandlung u = XlsUmwandeln(zellen, spalten, SprachtextHolen("Import_Option_Deaktiviert"), boxen);
    pb_Status->setValue(pb_Status->value() + int(zellen.size()));

    // An existing show text beside the spreadsheet may be a real show.
    const QFileInfo info(dateiname);
    // Only the last suffix is replaced: "gala.v2.xlsx" gives "gala.v2.shw" in the same folder.
    const QString ziel = info.path() + "/" + info.completeBaseName() + ".shw";
    if (QFileInfo::exists(ziel) && Dialogs::question(SprachtextHolen("msg_overwrite_shw")) != Dialogs::Answer::Yes) {
        Dialogs::information(SprachtextHolen("msg_import_xls_abort"));
        done(QDialog::Rejected);
        return;
    }
    QString error;
    if (!AnsiText::writeLines(ziel, u.zeilen, &error)) {
        Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + ziel + ": " + error);
        done(QDialog::Rejected);
        return;
    }
    schritt();

    main->fnFehleranzeigeLeeren();
    main->empty_box_kanal();
    ImportfehlerListe& liste = frmImportfehlerLog->liste;
    for (const XlsImportfehler& e : u.fehler) {
        // The source row is put into zeileMerken before the entry is made and cleared after the
        // loop, so that later entries do not carry it.
        main->zeileMerken = zellen.value(e.gridZeile).join(u'\n');
        main->ImportfehlerInTabelle(e.gridZeile, SprachtextHolen(e.fehlerKey), e.loesungKey);
        // The key goes into the entry just added, which is expected directly above the list's last
        // row.
        liste.setCell(5, liste.rowCount() - 2, e.schluessel);
    }
    main->zeileMerken.clear();
    hide();
    pb_Status->hide();
    // If loading fails, importiert stays false and the flame boxes are left unchanged, although
    // the show text is already on disk.
    if (!main->open_show_shw(ziel)) {
        done(QDialog::Rejected);
        return;
    }
    importiert = true;
    // The flame boxes go in after the show's box settings were loaded, which would undo them.
    for (const XlsBrennerBox& b : u.brennerBoxen) {
        main->boxes[size_t(b.box)][2] = BoxKind::fromText(b.art);
        // The table row is the box number plus one: box 0 stands in row 1.
        main->tbl_box.setCell(3, b.box + 1, b.art);
        main->brennerart_dialog_return = b.art;
        main->add_brennerBox(QString::number(b.box) + "/0");
    }
    if (!u.fehler.empty()) {
        // Runs after loading, since it needs the filled show table to match the entries by their
        // keys.
        liste.UpdateErrorLines(main->showTable);
        frmImportfehlerLog->show();
    }
    if (!u.brennerBoxen.empty())
        Dialogs::information(SprachtextHolen("msg_boxeinstellungen_angepasst"));
    done(QDialog::Accepted);
    main->show();
    if (main->eVon)
        main->eVon->setFocus();
}

void Tfrm_xls_import::bNoImportClick() {
    // Closes first, so the notice appears after the window has gone and the filters have been
    // stored.
    done(QDialog::Rejected);
    Dialogs::information(SprachtextHolen("msg_import_xls_abort"));
}

// Every way out passes here, including Esc and the window's close button, because
// QDialog::reject() calls done(). Changes to the filters are therefore kept even when the import
// is cancelled.
void Tfrm_xls_import::done(int r) {
    // The filters are written only once they were read: closing before that keeps the file.
    if (filterGeladen) {
        FilterlisteSpeichern();
        IniFile(settingsFilePath()).writeString("ImportFilter", "FilterName", cbFilter->currentText());
        // Keeps a further done() from writing again until the list has been loaded anew.
        filterGeladen = false;
    }
    QDialog::done(r);
}

// --- column filters ---------------------------------------------------------------------------------

QString Tfrm_xls_import::FilterDatei() {
    return QDir::current().filePath(QStringLiteral("Filterliste.xml"));
}

void Tfrm_xls_import::FilterlisteLaden() {
    Filterliste l = ::FilterlisteLaden(FilterDatei(), SprachtextHolen("filterlist_leer"));
    if (!l.gelesen)
        Dialogs::information(SprachtextHolen("msg_filterliste_not_found"));
    filterArray = std::move(l.filter);
    // From here on done() writes filterArray back to the file.
    filterGeladen = true;
}

bool Tfrm_xls_import::FilterlisteSpeichern() {
    QString error;
    if (::FilterlisteSpeichern(FilterDatei(), filterArray, &error))
        return true;
    Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + FilterDatei() + ": " + error);
    return false;
}

// Combo index and filterArray index have to agree, as the click methods use one for the other.
// Refilling leaves no filter selected, so a caller that wants one sets the index afterwards.
void Tfrm_xls_import::FilterAuswahlFuellen() {
    cbFilter->clear();
    for (const TFilter& f : filterArray)
        cbFilter->addItem(f.name);
    cbFilter->setCurrentIndex(-1);
}

// Clears the marks of the previous filter before applying the chosen one. Each field whose column
// is missing from this spreadsheet gets an empty combo and a mark, and filterFehler then holds
// back import and saving.
void Tfrm_xls_import::cbFilterClick() {
    const int i = cbFilter->currentIndex();
    WarnungenAusblenden();
    if (i < 0 || i >= int(filterArray.size()))
        return;
    // Every combo lists "-" and the same header texts.
    QStringList eintraege;
    // One combo's entries can stand for all, and the indexes returned by FilterAnwenden() are then
    // valid in each combo.
    for (int e = 0; e < combo(xfBoxCh1)->count(); ++e)
        eintraege << combo(xfBoxCh1)->itemText(e);
    const std::array<int, kXlsFelder> wahl = FilterAnwenden(filterArray[size_t(i)], eintraege);
    for (int k = 0; k < kXlsFelder; ++k) {
        spaltenCombos[size_t(k)]->setCurrentIndex(wahl[size_t(k)]);
        if (wahl[size_t(k)] < 0) {
            marken[size_t(k)]->show();
            filterFehler = true;
        }
    }
}

void Tfrm_xls_import::cbFilterChange() {
    labelBoxKanalAnpassen();
    warnungSteigzeit();
    formatAuswahlAnzeigen();
}

void Tfrm_xls_import::WarnungenAusblenden() {
    for (QLabel* m : marken)
        m->hide();
    filterFehler = false;
}

void Tfrm_xls_import::FilterFehlerPruefen() {
    if (!filterFehler)
        return;
    for (QLabel* m : marken)
        if (!m->isHidden())
            return;
    filterFehler = false;
}

// Cancelling or an empty name changes nothing. Otherwise the new filter is added at the end with
// all combos on "-"; the columns chosen afterwards enter it only through bFilterSpeichernClick().
void Tfrm_xls_import::bFilterNeuClick() {
    bool ok = false;
    const QString name = Dialogs::inputText(QStringLiteral("Filter-Name"), SprachtextHolen("get_filtername"), false, &ok);
    if (!ok || name.isEmpty())
        return;
    filterArray.push_back(TFilter::leer(name));
    WarnungenAusblenden();
    for (QComboBox* c : spaltenCombos)
        c->setCurrentIndex(0);
    FilterAuswahlFuellen();
    // The refill cleared the selection; the new filter is the last entry because it was appended.
    cbFilter->setCurrentIndex(cbFilter->count() - 1);
    labelBoxKanalAnpassen();
    warnungSteigzeit();
    formatAuswahlAnzeigen();
}

// Stores the present column texts in the selected filter, or in a new one after asking for its
// name. This changes filterArray only; the file is written in done().
void Tfrm_xls_import::bFilterSpeichernClick() {
    if (filterFehler) {
        Dialogs::information(SprachtextHolen("msg_import_xls_filterfehler_speichern"));
        return;
    }
    int index = cbFilter->currentIndex();
    QString name = cbFilter->currentText();
    if (index < 0 || name.isEmpty()) {
        bool ok = false;
        name = Dialogs::inputText(QStringLiteral("Filter-Name"), QStringLiteral("Geben Sie den Filtername ein."), false, &ok);
        if (!ok || name.isEmpty())
            return;
        filterArray.push_back(TFilter());
        index = int(filterArray.size()) - 1;
    }
    // Taken after the possible push_back(), which may move the elements and would leave an earlier
    // reference dangling.
    TFilter& f = filterArray[size_t(index)];
    f.name = name;
    for (int k = 0; k < kXlsFelder; ++k)
        f.spalten[size_t(k)] = spaltenCombos[size_t(k)]->currentText();
    FilterAuswahlFuellen();
    // The index was noted before the refill, which resets the selection to none.
    cbFilter->setCurrentIndex(index);
}

// Removes the filter from filterArray; the file follows in done(). The list is refilled after
// either answer, leaving no filter selected, while the column combos keep their choice.
void Tfrm_xls_import::bFilterLoeschenClick() {
    const int index = cbFilter->currentIndex();
    if (index < 0 || cbFilter->currentText().isEmpty())
        return;
    if (Dialogs::question(SprachtextHolen("frage_filter_loeschen")) == Dialogs::Answer::Yes)
        filterArray.erase(filterArray.begin() + index);
    FilterAuswahlFuellen();
    labelBoxKanalAnpassen();
    warnungSteigzeit();
}
