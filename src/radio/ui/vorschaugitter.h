#pragma once
#include <QStringList>

class QTableWidget;
class QWidget;

// The six-column device preview `grid_vorschau` that the list preview and the renumbering
// show: number, identity, name, type, box, active. Its header is the caption row.
namespace Vorschaugitter {

QTableWidget* anlegen(QWidget* parent);
// Captions from the language table; widths 10, 20, 20, 20, 10 and 15 per cent of the grid.
void koepfeSetzen(QTableWidget* gitter);
void zeilenSetzen(QTableWidget* gitter, const QList<QStringList>& zeilen);

} // namespace Vorschaugitter
