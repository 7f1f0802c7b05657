// The console table's cells: coloured by their distance from the show clock while a show runs.
#include "console/ui/unit_watcher.h"

#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/konsolenregeln.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// Lets the standard delegate draw first and the console paint over it, so a cell the console
// declines keeps its normal look. The row goes up by one because the view leaves out the table's
// header row.
class KonsolenZellen : public QStyledItemDelegate {
public:
    KonsolenZellen(Tfrm_watcher* konsole, QObject* parent) : QStyledItemDelegate(parent), m_konsole(konsole) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(p, option, index);
        m_konsole->grid_ShowDrawCell(p, option.rect, index.column(), index.row() + 1);
    }

private:
    Tfrm_watcher* m_konsole;
};

} // namespace

void Tfrm_watcher::zellenZeichnerSetzen() {
    // The view does not take ownership of a delegate; being its parent is what deletes this one
    // with it.
    grid_ShowAnsicht->setItemDelegate(new KonsolenZellen(this, grid_ShowAnsicht));
}

// ZellartBestimmen decides from the row, its option cell and the running range: leave the cell,
// paint it black, or colour it by time.
void Tfrm_watcher::grid_ShowDrawCell(QPainter* p, const QRect& zelle, int spalte, int zeile) {
    if (!frm_main)
        return;
    const ShowTable& show = frm_main->showTable;
    const ZellLage lage{show.rowCount(), show_laeuft, seqAnfangszeile, seqEndzeile};
    const Zellart art = ZellartBestimmen(zeile, grid_Show.cell(ConsoleTable::colOption, zeile), lage);
    if (art == Zellart::Eigen)
        return;
    QColor grund = grid_ShowAnsicht->palette().color(QPalette::Base);
    QColor schrift = frm_main->farbeBestimmen(Qt::black, Qt::white);
    if (art == Zellart::Schwarz) {
        grund = Qt::black;
    } else if (art == Zellart::Laufend) {
        // An unreadable time keeps the one read before.
        if (const int t = ZeitInMs(show.cell(2, zeile)); t >= 0)
            m_zellZeit = t;
        // The effect length is likewise kept from the cell before if its text can't be read.
        if (const auto e = SekundentextInMs(show.cell(7, zeile)))
            m_zellEffekt = *e;
        // The difference is positive once the clock has passed the cue: at 12000 a cue of 10000
        // gives 2000.
        const Zellfarbe f = ZellfarbeLaufend(zeit - m_zellZeit, m_zellEffekt);
        grund = f.grund == Zeilenfarbe::Normal ? frm_main->farbeBestimmen(Qt::white, Qt::black)
                                               : QColor(QRgb(ZeilenfarbeRgb(f.grund)));
        if (f.schriftSchwarz)
            schrift = Qt::black;
    }
    // The painter is shared with the cells drawn after this one, so the changed pen must not
    // remain.
    p->save();
    p->fillRect(zelle, grund);
    p->setPen(schrift);
    p->drawText(zelle.adjusted(2, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, grid_Show.cell(spalte, zeile));
    p->restore();
}

void Tfrm_watcher::TimecodeZeileWaehlen(int t) {
    // From the first cue on, the first whose time is not before t; past the last cue the last.
    const int letzte = qMax(grid_Show.rowCount() - 2, 1);
    int zeile = 1;
    while (zeile < letzte && zeitVon(zeile) < t)
        ++zeile;
    grid_Show.selectedRow = zeile;
    if (auto* m = grid_ShowAnsicht->model(); zeile - 1 < m->rowCount())
        grid_ShowAnsicht->scrollTo(m->index(zeile - 1, 0));
}
