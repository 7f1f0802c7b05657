#pragma once
#include "app/showtable.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The box lists of the upload and programming windows: box numbers padded with blanks in
// front, so that a list sorted by text orders them by number.
namespace BoxListen {

// One character gets four blanks in front, two characters two; other texts stay as they are.
QString eintrag(const QString& box);
// The number of a list item, -1 when it is none.
int nummer(const QString& eintrag);
// The distinct boxes of the show table's filled box/channel cells, as list items, in table order.
QStringList boxenDerShow(const ShowTable& show);
// A grid for one transmitter: an empty caption row, the show's rows whose box is one of
// `eintraege` (list items), in table order, and an empty last row.
ShowTable teilTabelle(const ShowTable& show, const QSet<QString>& eintraege);

} // namespace BoxListen
