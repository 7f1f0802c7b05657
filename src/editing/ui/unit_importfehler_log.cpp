/*
 * Shows import errors in a grid and takes the operator from an entry to its row in the show table.
 * The entries live in liste; ImportfehlerModel presents them and resets the view whenever the list
 * reports a change. List row 0 holds the captions, so a view row is always one less than its list
 * row, and the mouse handlers store list rows. A press records the cell that the double click then
 * uses. The distance button empties the list and checks the show row by row.
 */
#include "editing/ui/unit_importfehler_log.h"

#include "app/language.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "platform/ui/bitbtn.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

TfrmImportfehlerLog* frmImportfehlerLog = nullptr;

namespace {
constexpr int kRasterBreite = 1270;
constexpr int kRasterHoehe = 300;
// Widths of the first four columns; the fifth gets what is left of the grid.
constexpr int kSpaltenbreiten[4] = {25, 50, 500, 350};

// Shows the list's cells: its row 0 is the header, its rows from 1 on the view's rows.
class ImportfehlerModel : public QAbstractTableModel {
public:
    ImportfehlerModel(ImportfehlerListe& liste, QObject* parent)
        : QAbstractTableModel(parent), m_liste(liste) {
        // The list calls this after a change. A full reset makes the view read all rows and
        // captions again, at the cost of its current selection.
        m_liste.geaendert = [this] {
            beginResetModel();
            endResetModel();
        };
    }
    // The callback holds this object's address; cleared here, the list cannot call a model that is
    // gone. For the same reason copying is ruled out below.
    ~ImportfehlerModel() override { m_liste.geaendert = nullptr; }
    ImportfehlerModel(const ImportfehlerModel&) = delete;
    ImportfehlerModel& operator=(const ImportfehlerModel&) = delete;

    int rowCount(const QModelIndex& parent = {}) const override {
        // The caption row is not counted. A list with no rows at all would give -1, hence the
        // lower bound of 0.
        return parent.isValid() ? 0 : qMax(m_liste.rowCount() - 1, 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_liste.colCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        // View row 0 is list row 1.
        return m_liste.cell(index.column(), index.row() + 1);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
            section >= m_liste.colCount())
            return {};
        return m_liste.cell(section, 0);
    }

private:
    ImportfehlerListe& m_liste;
};
} // namespace

// The dialog hides its grid as it is destroyed, and the grid then asks its model for the
// captions: the grid goes first, while `liste` still exists.
TfrmImportfehlerLog::~TfrmImportfehlerLog() {
    // The model is the grid's child and goes with it; its destructor writes to liste, which as a
    // member outlives this body.
    delete sgFehleranzeige;
}

TfrmImportfehlerLog::TfrmImportfehlerLog(QWidget* parent) : QDialog(parent) {
    setObjectName("frmImportfehlerLog");
    setWindowTitle("frmImportfehlerLog");

    sgFehleranzeige = new QTableView(this);
    sgFehleranzeige->setObjectName("sgFehleranzeige");
    m_model = new ImportfehlerModel(liste, sgFehleranzeige);
    sgFehleranzeige->setModel(m_model);
    sgFehleranzeige->setFixedSize(kRasterBreite, kRasterHoehe);
    sgFehleranzeige->verticalHeader()->hide();
    // Without this the style's minimum width could widen the 25 pixel column.
    sgFehleranzeige->horizontalHeader()->setMinimumSectionSize(0);
    sgFehleranzeige->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgFehleranzeige->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgFehleranzeige->setSelectionMode(QAbstractItemView::SingleSelection);

    bSchließen = new BitBtn("bSchließen", this);
    bSchließen->setObjectName("bSchließen");
    // Keeps Enter from pressing the button while the grid has the focus; the other button is set
    // the same way.
    bSchließen->setAutoDefault(false);
    bLiquidBrenner_Abstand = new BitBtn(this);
    bLiquidBrenner_Abstand->setObjectName("bLiquidBrenner_Abstand");
    bLiquidBrenner_Abstand->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bLiquidBrenner_Abstand);
    buttons->addStretch();
    buttons->addWidget(bSchließen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sgFehleranzeige);
    layout->addLayout(buttons);

    // Converted to list rows here, so tbl_y can be used on the list directly. A press on a caption
    // is recorded as row 0.
    connect(sgFehleranzeige, &QTableView::pressed, this,
            [this](const QModelIndex& index) { sgFehleranzeigeMouseDown(index.column(), index.row() + 1); });
    connect(sgFehleranzeige->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this](int section) { sgFehleranzeigeMouseDown(section, 0); });
    connect(sgFehleranzeige, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Records the cell again, so the jump uses the one double-clicked and does not depend on
        // an earlier press.
        sgFehleranzeigeMouseDown(index.column(), index.row() + 1);
        sgFehleranzeigeDblClick();
    });
    connect(bSchließen, &QPushButton::clicked, this, &TfrmImportfehlerLog::bSchließenClick);
    connect(bLiquidBrenner_Abstand, &QPushButton::clicked, this,
            &TfrmImportfehlerLog::bLiquidBrenner_AbstandClick);
    // Held as a replaceable function that returns the conflicting row and the minimum distance.
    // The call stands in its own statement, so letzterMindestabstand is read only after the check
    // has run. frm_main is looked up at each call, not when the dialog is built.
    CheckValidity = [](int row) {
        const int andere = frm_main->CheckValidity(row);
        return std::pair<int, double>(andere, frm_main->letzterMindestabstand);
    };

    // Has to follow setModel, since widths and hiding apply to columns the grid already has.
    FormCreate();
}

void TfrmImportfehlerLog::FormCreate() {
    for (int c = 0; c < 5; ++c)
        liste.setCell(c, 0, SprachtextHolen("importfehler_COL" + QString::number(c)));
    // 1270 less 30 leaves 1240; the four fixed columns take 925, so column 4 gets 315.
    int rest = kRasterBreite - 30;
    for (int c = 0; c < 4; ++c) {
        sgFehleranzeige->setColumnWidth(c, kSpaltenbreiten[c]);
        rest -= kSpaltenbreiten[c];
    }
    sgFehleranzeige->setColumnWidth(4, rest);
    // The key of a spreadsheet entry is kept, never shown.
    sgFehleranzeige->setColumnHidden(5, true);
}

void TfrmImportfehlerLog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmImportfehlerLog::FormShow() {
    FormularUebersetzen(this);
    const QString titel = SprachtextHolen("importfehler_titel");
    // With no text for the title, the one already set stays.
    if (!titel.isEmpty())
        setWindowTitle(titel);
    // Looked up at every showing, so the captions follow a language changed since the dialog was
    // built.
    for (int c = 0; c < 5; ++c)
        liste.setCell(c, 0, SprachtextHolen("importfehler_COL" + QString::number(c)));
    // Set after FormularUebersetzen, so this two-line caption has the last word.
    bLiquidBrenner_Abstand->setText(SprachtextHolen("bLiquidBrenner_Abstand_1") + "\n" +
                                    SprachtextHolen("bLiquidBrenner_Abstand_2"));
}

// The texts are fetched at each call and so come in the current language.
void TfrmImportfehlerLog::listeLeeren() {
    liste.listeLeeren(SprachtextHolen("no_errors_found"), SprachtextHolen("no_error_solution"));
}

void TfrmImportfehlerLog::UpdateErrorLines() {
    if (frm_main)
        liste.UpdateErrorLines(frm_main->showTable);
}

void TfrmImportfehlerLog::sgFehleranzeigeMouseDown(int col, int row) {
    tbl_x = col;
    tbl_y = row;
}

void TfrmImportfehlerLog::sgFehleranzeigeDblClick() {
    // Gives no value when the entry belongs to no table row.
    const std::optional<int> zeile = liste.tabellenZeile(tbl_y);
    // Only a row the show table has: an entry without a row, or one the show no longer
    // reaches, selects nothing.
    if (!zeile || !frm_main || *zeile < 1 || *zeile > frm_main->showTable.rowCount() - 2)
        return;
    // The main window keeps its own row number beside the grid's current index, so both are set.
    // The table's model uses show rows unshifted, unlike the model in this dialog.
    frm_main->tbl_selected_row = *zeile;
    QTableView* table = frm_main->tbl_main;
    const QModelIndex index = table->model()->index(*zeile, 1);
    table->setCurrentIndex(index);
    table->scrollTo(index);
    // Closing also repaints the main table through FormClose, which makes the new selection
    // visible.
    close();
}

void TfrmImportfehlerLog::bLiquidBrenner_AbstandClick() {
    // Earlier entries go first, so the list afterwards holds the result of this check alone.
    listeLeeren();
    if (!frm_main || !CheckValidity)
        return;
    const ShowTable& t = frm_main->showTable;
    // Covers the same rows a double click can jump to: with 10 rows in the table, 1 to 8.
    for (int r = 1; r <= t.rowCount() - 2; ++r) {
        const auto [andere, mindestabstand] = CheckValidity(r);
        // The row's own number means no conflict. If row 4 yields 7 and 1500.0, an entry for row 4
        // names row 7 and ends in "1500msec.".
        if (andere == r)
            continue;
        frm_main->ImportfehlerInTabelle(r,
                                        "Box " + QString::number(BoxNrAusBoxKanal(t.cell(1, r))) + ": " +
                                            SprachtextHolen("brenner_liquid_abstand_problem_1") +
                                            QString::number(andere) +
                                            SprachtextHolen("brenner_liquid_abstand_problem_2"),
                                        SprachtextHolen("brenner_liquid_abstand_loesung") +
                                            QString::number(mindestabstand, 'f', 0) + "msec.");
    }
}

void TfrmImportfehlerLog::bSchließenClick() {
    close();
}

// Each way of closing ends here, so the main table is repainted whether or not an entry was
// chosen.
void TfrmImportfehlerLog::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfrmImportfehlerLog::FormClose() {
    if (frm_main && frm_main->tbl_main)
        frm_main->tbl_main->viewport()->update();
}
