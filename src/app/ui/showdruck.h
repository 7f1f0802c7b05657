#pragma once
#include "app/brenner.h"
#include "app/showtable.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// The printed show: the table as boxed cells, one table row per line, a header line on every
// page. Widget-free: one routine paints it on any paged device (a printer, a PDF writer).

using SpaltenAnteile = std::array<double, ShowTable::kColumns>;

// Column widths as fractions of the printable width: the widest text of each column over the
// caption row and every cue row (measured by `breite` in screen pixels, with the width of two
// "X" for the room before and after the text, at least 20), divided
// by 570, or by 0.6 x the grid's client width when that is 950 pixels or less. When together
// they would pass the right margin they are scaled down to fit.
SpaltenAnteile DruckSpaltenAnteile(const ShowTable& table, const std::function<int(const QString&)>& breite,
                                   int clientBreite);

// What one printout needs besides the table.
struct DruckDaten {
    QString showname;
    QString datumZeit;                      // date and time of the header
    QString seitenText;                     // the page label
    std::function<QString(const QString&)> optionText; // the text of an option value
    std::vector<TBrennerBox> brennerBoxen;
    SpaltenAnteile anteile{};
    QColor markierung = QColor(0, 120, 215); // the sequence bars
};

// The print text of every cell: captions unchanged (none in the sequence column), a repeated
// box/channel with " (n)", the option's letter. Rows 0 .. rowCount - 2.
std::vector<QStringList> DruckTexte(const ShowTable& table, const DruckDaten& daten);

// The sequence bar of a cue row: 1 when the row is flagged, + 2 when the row above is, + 4
// when the row below is; and the part of the cell the bar fills for that code (lower half,
// all of it, upper half, or nothing), 5 pixels inside its left and right edges.
int SequenzCode(const ShowTable& table, int row);
QRect SequenzBalken(const QRectF& zelle, int code);

// The vertical figures of a page, in device pixels, from the printable page height and the
// height of the table font's "X".
struct DruckMasse {
    double th = 0;          // height of "X"
    double kopfOben = 0;    // top of the header line
    double ersteZeile = 0;  // top of the first table line on a page
    double zeilenhoehe = 0; // height of a line
    double umbruch = 0;     // a page is full once the next line would start below this
};
DruckMasse DruckMasseBerechnen(int seitenhoehe, double th);

// The page (from 1) and top of every printed row, in order.
struct DruckPlatz {
    int seite = 1;
    double oben = 0;
};
std::vector<DruckPlatz> DruckZeilenVerteilen(int zeilen, const DruckMasse& masse);

// Paints the whole table on `device` through `painter`, which is active on it; starts a new
// page where one is full. Returns the number of pages.
int ShowDrucken(QPagedPaintDevice& device, QPainter& painter, const ShowTable& table, const DruckDaten& daten);
