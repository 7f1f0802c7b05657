/*
 * Shows a grid of channels coloured by the show's use of one box, and turns a press on a channel
 * into a menu of the show rows that fire it. A press reaches the event filter first, which hands
 * the point to the menu builder; the chosen entry's caption then carries the row number back to
 * the main window. The window place is kept in frm_main, read on showing and written by each
 * closing handler here. Colours follow akt_device and the row list follows geraeteNr, so both must
 * be set for the box wanted.
 */
#include "radio/ui/unit_ohm_uebersicht.h"

#include "app/language.h"
#include "app/ui/cuetableview.h"
#include "app/ui/dialogparts.h"
#include "app/ui/translate.h"
#include "app/ui/unit_main.h"
#include "radio/ui/geraetezellen.h"
#include "radio/ui/kanalgittermodell.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

Tfrm_ohm_uebersicht* frm_ohm_uebersicht = nullptr;

namespace {
constexpr int kZelle = 40;
constexpr int kStrich = 10;

// Whether the show uses box `box`, channel `kanal` (boxes outside 0..255 never).
bool kanalVerwendet(int box, int kanal) {
    return frm_main && KanalVerwendet([](int b, int k) { return frm_main->box_kanal.at(b, k).value(0); }, box, kanal);
}
} // namespace

Tfrm_ohm_uebersicht::Tfrm_ohm_uebersicht(QWidget* parent) : QDialog(parent) {
    setObjectName("frm_ohm_uebersicht");
    setWindowTitle("frm_ohm_uebersicht");
    grid_uebersicht = new QTableView(this);
    grid_uebersicht->setObjectName("grid_uebersicht");
    m_gitter = new KanalGitterModell(this);
    grid_uebersicht->setModel(m_gitter);
    // The lambda reads akt_device when the delegate calls it, not when it is built, so after a
    // change of box a repaint is enough to recolour the grid.
    grid_uebersicht->setItemDelegate(
        new KanalZellenDelegate([this](int kanal) { return kanalVerwendet(akt_device, kanal); }, kStrich, grid_uebersicht));
    grid_uebersicht->horizontalHeader()->hide();
    grid_uebersicht->verticalHeader()->hide();
    grid_uebersicht->horizontalHeader()->setDefaultSectionSize(kZelle);
    grid_uebersicht->verticalHeader()->setDefaultSectionSize(kZelle);
    grid_uebersicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_uebersicht->setSelectionMode(QAbstractItemView::NoSelection);
    // Room for 20 columns and 7 rows: 20 * 40 = 800 by 7 * 40 = 280 pixels, plus the view's frame
    // on both sides, which would otherwise cut into the cells.
    grid_uebersicht->setFixedSize(20 * kZelle + 2 * grid_uebersicht->frameWidth(),
                                  7 * kZelle + 2 * grid_uebersicht->frameWidth());
    // Mouse and wheel events arrive at the viewport, key events at the view itself, so the filter
    // has to sit on both.
    grid_uebersicht->viewport()->installEventFilter(this);
    grid_uebersicht->installEventFilter(this);
    btnClose = new QPushButton(this);
    btnClose->setObjectName("btnClose");
    pop_zeilen = new QMenu(this);
    pop_zeilen->setObjectName("pop_zeilen");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_uebersicht);
    layout->addLayout(buttonRow({btnClose}));
    connect(btnClose, &QPushButton::clicked, this, &Tfrm_ohm_uebersicht::btnCloseClick);
    FormCreate();
}

// Runs at the end of the constructor because it uses the grid and the button. The explicit texts
// come after the general translation so that they have the last word.
void Tfrm_ohm_uebersicht::FormCreate() {
    ::FormularUebersetzen(this);
    btnClose->setText(SprachtextHolen(QStringLiteral("btnClose")));
    setWindowTitle(SprachtextHolen(QStringLiteral("frm_ohm_uebersicht")));
    grid_uebersicht->clearSelection();
    grid_uebersicht->setCurrentIndex({});
}

void Tfrm_ohm_uebersicht::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance after minimising; acting
    // on it would move the window back and clear zeigeShow in the middle of its use.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_ohm_uebersicht::FormShow() {
    if (frm_main)
        restoreWindowPlace(this, frm_main->windowX_ohm_uebersicht, frm_main->windowY_ohm_uebersicht);
    // Cleared on each opening, so true afterwards means that a row was chosen this time.
    zeigeShow = false;
}

void Tfrm_ohm_uebersicht::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

void Tfrm_ohm_uebersicht::FormClose() {
    if (frm_main)
        storeWindowPlace(this, frm_main->windowX_ohm_uebersicht, frm_main->windowY_ohm_uebersicht);
}

void Tfrm_ohm_uebersicht::btnCloseClick() {
    // accept() hides the dialog without a close event, so closeEvent does not run and the place
    // has to be stored here.
    FormClose();
    accept();
}

bool Tfrm_ohm_uebersicht::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_uebersicht->viewport() && event->type() == QEvent::MouseButtonPress) {
        grid_uebersichtMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The press ends here, so the table does not move its current cell.
        return true;
    }
    if ((watched == grid_uebersicht && event->type() == QEvent::KeyRelease) ||
        (watched == grid_uebersicht->viewport() && event->type() == QEvent::Wheel))
        grid_uebersicht->viewport()->update();
    return QDialog::eventFilter(watched, event);
}

void Tfrm_ohm_uebersicht::grid_uebersichtMouseDown(const QPoint& punkt) {
    grid_uebersicht->viewport()->update();
    const QModelIndex zelle = grid_uebersicht->indexAt(punkt);
    if (!zelle.isValid())
        return;
    // Deletes the entries of the previous press, which the menu owns.
    pop_zeilen->clear();
    // Two neighbouring columns belong to one channel and the number is read from the even one: a
    // press in column 7 gives 7 - 1 = 6, one in column 6 stays at 6.
    const int spalte = zelle.column() - zelle.column() % 2;
    const int kanal = KanalNummer(m_gitter->zelle(spalte, zelle.row()));
    if (frm_main && kanal >= 0) {
        for (const int k : KanalZeilen(frm_main->box_kanal, geraeteNr, kanal)) {
            // The row number must stay in front of the first colon, because pop_zeilen_on_click
            // reads it back from there.
            const QString caption =
                QString::number(k) + QStringLiteral(": ") + frm_main->showTable.cell(ShowTableDocument::colBeschreibung, k);
            QAction* a = pop_zeilen->addAction(caption);
            a->setObjectName(QStringLiteral("Kanal_%1_%2_%3").arg(geraeteNr).arg(kanal).arg(k));
            // The caption is captured by value, since the loop variable is gone when the entry is
            // chosen.
            connect(a, &QAction::triggered, this, [this, caption] { pop_zeilen_on_click(caption); });
        }
    }
    pop_zeilen->popup(grid_uebersicht->viewport()->mapToGlobal(punkt) + QPoint(10, 10));
}

void Tfrm_ohm_uebersicht::pop_zeilen_on_click(const QString& caption) {
    // Only the part before the first colon counts, so a description with colons does no harm: "12:
    // Red: left" gives 12.
    const int k = caption.section(u':', 0, 0).toInt();
    if (frm_main) {
        frm_main->tbl_selected_row = k;
        if (CueTableView* view = frm_main->cueTableView()) {
            // Near the end the top row is held back so that the last page stays full: with 100
            // rows, 20 of them visible, row 95 gives min(95, 80) = 80.
            view->setTopRow(qMin(k, frm_main->showTable.rowCount() - view->visibleRowCount()));
            view->viewport()->update();
        }
    }
    // Set before accept(), so that the answer is ready when the dialog has finished.
    zeigeShow = true;
    FormClose();
    accept();
}
