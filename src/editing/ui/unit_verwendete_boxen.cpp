/*
 * Lists the boxes the show uses, with their count, type and consumption, and marks in red those
 * that reach the main window's limit. Each showing restores the window's place, sets the captions
 * and fills the table anew; closing hands the place back to frm_main. The window keeps no data
 * beyond the table's text and needs frm_main to be set whenever it is shown, filled or closed.
 */
#include "editing/ui/unit_verwendete_boxen.h"

#include "app/language.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "editing/brennerverbrauch.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmVerwendeteBoxen* frmVerwendeteBoxen = nullptr;

namespace {
constexpr int kSpalten = 5;
constexpr int kBreiten[kSpalten] = {40, 50, 50, 100, 85};
} // namespace

TfrmVerwendeteBoxen::TfrmVerwendeteBoxen(QWidget* parent) : QDialog(parent) {
    setObjectName("frmVerwendeteBoxen");
    setWindowTitle("frmVerwendeteBoxen");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    grid_VerwendeteBoxen = new QTableWidget(1, kSpalten, this);
    grid_VerwendeteBoxen->setObjectName("grid_VerwendeteBoxen");
    grid_VerwendeteBoxen->verticalHeader()->hide();
    grid_VerwendeteBoxen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_VerwendeteBoxen->setSelectionMode(QAbstractItemView::NoSelection);
    // The widths add up to 325, so breite ends at 329, the grid is at least 349 wide and the
    // window opens at 369.
    int breite = 4;
    for (int c = 0; c < kSpalten; ++c) {
        grid_VerwendeteBoxen->setColumnWidth(c, kBreiten[c]);
        breite += kBreiten[c];
    }
    grid_VerwendeteBoxen->setMinimumWidth(breite + 20);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_VerwendeteBoxen);
    resize(breite + 40, 400);
}

// Counts the header as a row, to match cell(), where row 0 is the header and row r is table row r
// - 1.
int TfrmVerwendeteBoxen::rowCount() const {
    return grid_VerwendeteBoxen->rowCount() + 1;
}

// A header or cell without an item reads as an empty text.
QString TfrmVerwendeteBoxen::cell(int col, int row) const {
    if (row == 0) {
        const QTableWidgetItem* h = grid_VerwendeteBoxen->horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* item = grid_VerwendeteBoxen->item(row - 1, col);
    return item ? item->text() : QString();
}

void TfrmVerwendeteBoxen::boxenErmitteln() {
    const std::vector<VerwendeteBox> boxen = ::boxenErmitteln(*frm_main, *frm_main, frm_main->gas_verbrauch);
    QTableWidget* g = grid_VerwendeteBoxen;
    g->clearContents();
    // One row more than there are boxes, so the table ends in a blank row and has one even for an
    // empty show. Three boxes give 4 table rows, and rowCount() returns 5.
    g->setRowCount(int(boxen.size()) + 1);
    for (int i = 0; i < int(boxen.size()); ++i) {
        const VerwendeteBox& v = boxen[size_t(i)];
        const QStringList texte{QString::number(i + 1), "Box " + QString::number(v.box), QString::number(v.anzahl),
                                v.typ, v.verbrauch};
        for (int c = 0; c < kSpalten; ++c)
            g->setItem(i, c, new QTableWidgetItem(texte[c]));
        // A "-" is no number and is left out before the conversion. Reaching the limit exactly
        // already counts. The items must exist by now, as the colours are set on them.
        if (v.verbrauch != QLatin1String("-") && VerbrauchWert(v.verbrauch) >= frm_main->gas_wert) {
            g->item(i, 4)->setBackground(Qt::red);
            g->item(i, 4)->setForeground(Qt::white);
        }
    }
}

void TfrmVerwendeteBoxen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmVerwendeteBoxen::FormShow() {
    restoreWindowPlace(this, frm_main->windowX_verwendete_boxen, frm_main->windowY_verwendete_boxen);
    FormularUebersetzen(this);
    // The first column, the running number, has an empty caption; the four keys fill the others in
    // column order.
    QStringList captions{QString()};
    for (const char* key : {"VerwendeteBoxen_Bezeichnung", "VerwendeteBoxen_Anzahl", "VerwendeteBoxen_Typ",
                            "VerwendeteBoxen_Verbrauch"})
        captions << SprachtextHolen(key);
    grid_VerwendeteBoxen->setHorizontalHeaderLabels(captions);
    // Set again on each showing, so widths changed by hand do not last.
    for (int c = 0; c < kSpalten; ++c)
        grid_VerwendeteBoxen->setColumnWidth(c, kBreiten[c]);
    boxenErmitteln();
}

void TfrmVerwendeteBoxen::done(int result) {
    // The place is stored before the base class hides the window.
    FormClose();
    QDialog::done(result);
}

void TfrmVerwendeteBoxen::FormClose() {
    storeWindowPlace(this, frm_main->windowX_verwendete_boxen, frm_main->windowY_verwendete_boxen);
}
