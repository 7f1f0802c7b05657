/*
 * Creates and fills a read-only table of six columns. anlegen makes it without rows, koepfeSetzen
 * gives it captions and widths, and zeilenSetzen replaces the contents; the two setters are
 * independent of each other.
 */
#include "radio/ui/vorschaugitter.h"

#include "app/language.h"

#include <QHeaderView>
#include <QTableWidget>
#include <cmath>

namespace Vorschaugitter {

QTableWidget* anlegen(QWidget* parent) {
    auto* gitter = new QTableWidget(0, 6, parent);
    gitter->setObjectName(QStringLiteral("grid_vorschau"));
    gitter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter->setSelectionBehavior(QAbstractItemView::SelectRows);
    gitter->verticalHeader()->hide();
    // Otherwise the last column would grow to the right edge and lose the share koepfeSetzen gives
    // it.
    gitter->horizontalHeader()->setStretchLastSection(false);
    return gitter;
}

void koepfeSetzen(QTableWidget* gitter) {
    QStringList koepfe;
    for (const char* key : {"col_vorschau_nr", "col_vorschau_id", "col_vorschau_name", "col_vorschau_type",
                            "col_vorschau_box", "col_vorschau_aktiv"})
        koepfe << SprachtextHolen(QString::fromLatin1(key));
    gitter->setHorizontalHeaderLabels(koepfe);
    static constexpr double kAnteil[] = {0.10, 0.20, 0.20, 0.20, 0.10, 0.15};
    // The width is read at the moment of the call, so the columns do not follow a later resize
    // until this runs again. A viewport of 400 gives 40, 80, 80, 80, 40 and 60, leaving 20 free.
    const int breite = gitter->viewport()->width();
    for (int c = 0; c < 6; ++c)
        gitter->setColumnWidth(c, int(std::lrint(kAnteil[c] * breite))); // a half to the even neighbour
}

void zeilenSetzen(QTableWidget* gitter, const QList<QStringList>& zeilen) {
    // Surplus rows from an earlier call are dropped here. setItem then takes ownership of each new
    // item and deletes the one it replaces; entries beyond the sixth are ignored.
    gitter->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r)
        for (int c = 0; c < zeilen[r].size() && c < 6; ++c)
            gitter->setItem(r, c, new QTableWidgetItem(zeilen[r][c]));
}

} // namespace Vorschaugitter
