/*
 * Lists the cues of one box beside the show table and jumps from a listed cue back to its row in
 * the main table. On showing, the box of the main window's selected row is preselected, and a
 * later choice in the combo box rebuilds the list through ZeilenAnzeigen. The rows come ready-made
 * from BoxFilterZeilen, and a hidden sixth column carries each row's mark to the delegate that
 * paints the time. The show data is read from frm_main on every refill, and that work is skipped
 * while frm_main is null.
 */
#include "editing/ui/unit_BoxFilter.h"

#include "app/language.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "editing/schrittsequenzen.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

Tfrm_BoxFilter* frm_BoxFilter = nullptr;

namespace {

// The column of tbl_Lines that holds the mark text. It is hidden from view, but the delegate can
// still read its data through the model.
constexpr int kMarkeSpalte = 5;

// The box list opens with the keys of every box in the table.
class BoxListe : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onDropDown;
    void showPopup() override {
        if (onDropDown)
            onDropDown();
        QComboBox::showPopup();
    }
};

// A marked line's time is drawn as "! " and the time, red on white.
class MarkenZeichner : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the time cell of a row with a mark text is painted here; the others take the normal
        // path.
        if (index.column() != 2 || index.sibling(index.row(), kMarkeSpalte).data().toString().isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The white fill also replaces the selection colour in this cell. Saving and restoring
        // keeps the red pen and the font from reaching cells painted later.
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setPen(Qt::red);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          QStringLiteral("! ") + index.data().toString());
        painter->restore();
    }
};

} // namespace

Tfrm_BoxFilter::Tfrm_BoxFilter(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_BoxFilter");
    setWindowTitle("frm_BoxFilter");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto* liste = new BoxListe(this);
    liste->onDropDown = [this] { cb_BoxDropDown(); };
    cb_Box = liste;
    cb_Box->setObjectName("cb_Box");
    cb_Box->setFixedWidth(81);
    tbl_Lines = new QTableWidget(1, 6, this);
    tbl_Lines->setObjectName("tbl_Lines");
    tbl_Lines->horizontalHeader()->hide();
    tbl_Lines->verticalHeader()->hide();
    tbl_Lines->verticalHeader()->setDefaultSectionSize(24);
    tbl_Lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbl_Lines->setSelectionMode(QAbstractItemView::SingleSelection);
    tbl_Lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_Lines->setItemDelegate(new MarkenZeichner(tbl_Lines));
    QFont schrift = tbl_Lines->font();
    schrift.setPixelSize(15);
    schrift.setBold(true);
    tbl_Lines->setFont(schrift);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cb_Box, 0, Qt::AlignLeft);
    layout->addWidget(tbl_Lines, 1);
    setMinimumSize(296, 300);
    setMaximumWidth(605);
    resize(589, 450);

    // The signal activated comes from a choice by the user, not from setCurrentIndex, so showEvent
    // has to call ZeilenAnzeigen itself.
    connect(cb_Box, &QComboBox::activated, this, [this] { cb_BoxSelect(); });
    connect(tbl_Lines, &QTableWidget::cellDoubleClicked, this, [this](int line, int) { tbl_LinesDblClick(line); });
}

void Tfrm_BoxFilter::schluesselHinzufuegen(const QString& key) {
    if (cb_Box->findText(key) >= 0)
        return;
    // The list keeps itself sorted.
    int at = 0;
    // Keys are compared as text without regard to case, so "10" would go ahead of "9".
    while (at < cb_Box->count() && QString::compare(cb_Box->itemText(at), key, Qt::CaseInsensitive) < 0)
        ++at;
    cb_Box->insertItem(at, key);
}

void Tfrm_BoxFilter::showEvent(QShowEvent* event) {
    setWindowTitle(SprachtextHolen("frm_BoxFilter"));
    cb_Box->setCurrentIndex(-1);
    if (frm_main) {
        const QString& bk = frm_main->showTable.cell(ShowTableDocument::colBoxKanal, frm_main->tbl_selected_row);
        if (!bk.isEmpty()) {
            // The key has to be in the list before it can be selected, since the other keys are
            // added only when the list opens.
            schluesselHinzufuegen(BoxSchluessel(bk));
            cb_Box->setCurrentIndex(cb_Box->findText(BoxSchluessel(bk)));
        }
    }
    spaltenbreiten();
    ZeilenAnzeigen();
    QDialog::showEvent(event);
}

void Tfrm_BoxFilter::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    spaltenbreiten();
}

void Tfrm_BoxFilter::spaltenbreiten() {
    const int widths[] = {70, 70, 100, 50};
    for (int c = 0; c < 4; ++c)
        tbl_Lines->setColumnWidth(c, widths[c]);
    // The first four columns take 290 pixels and 25 more stay free: a table 565 pixels wide leaves
    // 250 for the description, and a narrow one still gets 20.
    tbl_Lines->setColumnWidth(4, std::max(tbl_Lines->width() - 315, 20));
    tbl_Lines->setColumnHidden(kMarkeSpalte, true);
}

void Tfrm_BoxFilter::cb_BoxDropDown() {
    if (!frm_main)
        return;
    const ShowTable& t = frm_main->showTable;
    // Row 0 is left out. Keys are only added here, so opening the list again keeps the earlier
    // ones.
    for (int r = 1; r <= t.rowCount() - 1; ++r)
        if (!t.cell(ShowTableDocument::colBoxKanal, r).isEmpty())
            schluesselHinzufuegen(BoxSchluessel(t.cell(ShowTableDocument::colBoxKanal, r)));
}

void Tfrm_BoxFilter::cb_BoxSelect() {
    tbl_Lines->clearContents();
    tbl_Lines->setRowCount(1);
    ZeilenAnzeigen();
}

void Tfrm_BoxFilter::ZeilenAnzeigen() {
    if (!frm_main)
        return;
    const auto geraetetyp = [](int box) {
        bool ok = false;
        // Box n is looked up in row n + 1 of the box table. A type that is not a number, such as
        // "CO2 Gustar", counts as 71.
        const int art = frm_main->tbl_box.cell(3, box + 1).toInt(&ok);
        return ok ? art : 71;
    };
    const std::vector<BoxFilterZeile> zeilen =
        BoxFilterZeilen(frm_main->showTable, cb_Box->currentIndex() < 0 ? QString() : cb_Box->currentText(), geraetetyp);
    tbl_Lines->clearContents();
    // An empty result still leaves one row, which then has no items.
    tbl_Lines->setRowCount(std::max(int(zeilen.size()), 1));
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const BoxFilterZeile& z = zeilen[size_t(i)];
        // This is the column order; the delegate relies on the time at 2 and the mark at 5.
        const QString cells[] = {z.nr, z.boxKanal, z.zeit, z.effektzeit, z.beschreibung, z.marke};
        for (int c = 0; c < 6; ++c)
            tbl_Lines->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

void Tfrm_BoxFilter::tbl_LinesDblClick(int line) {
    if (!frm_main)
        return;
    const QTableWidgetItem* nr = tbl_Lines->item(line, 0);
    bool ok = false;
    int row = nr ? nr->text().toInt(&ok) : 0;
    // An empty row or a text that is not a number selects row 1.
    if (!ok)
        row = 1;
    frm_main->tbl_selected_row = row;
    frm_main->eVon->setText(QString::number(row));
    if (CueTableView* view = frm_main->cueTableView()) {
        // Keeps up to seven rows above the chosen one: row 20 puts row 13 at the top, row 5 puts
        // row 1 there.
        view->setTopRow(std::max(row - 7, 1));
        view->viewport()->update();
    }
}
