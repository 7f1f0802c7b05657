#pragma once
#include "app/showfile.h"
#include "app/showtable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The show text of the older Lumatic product (".shw", also read from ".SHW2") and its
// playlist (".lst"): Windows-1252, CR LF, fields ended by TAB. Line 1 the show name, line 2
// the music track, line 3 a header, then one cue per line; times in the point form
// (05:07.25), the rise time (field 5) in seconds.

// Whether a file name is one the reader takes: ".SHW" or ".SHW2" in any case.
bool IstLumaticDatei(const QString& fileName);

// --- writing -------------------------------------------------------------------------------

// The bytes of the show text of `table` (rows 1 .. rowCount - 2, times in the active form).
// Times are always written in the minutes point form, the one form the reader takes.
QByteArray LumaticShowText(const ShowTable& table, const QString& showname);
// The playlist: one line, the show text's name without folder.
QByteArray LumaticPlaylistText(const QString& showFileName);

// The header of the spreadsheet import's show text: 19 names, TAB-separated, no TAB at the end.
QString LumaticImportKopfzeile();

// --- reading -------------------------------------------------------------------------------

// What a show text holds, read into a fresh table: rows 1 .. rowCount - 2 the cues sorted by
// ignition time (equal times keep file order), the spare row last, times in the minutes
// form. Column 4 holds the raw step label in generation 2 (LumaticZeilenMarkieren turns it
// into the sequence flags once the table is sorted), else it stays empty.
struct LumaticInhalt {
    QString showname;   // at most 8 characters
    QString musikZeile; // line 2 as read
    ShowTable tabelle;
    std::vector<ShowImportfehler> fehler;
};

// Why a show text was refused: nothing of the open show may change then.
enum class LumaticLesefehler { Keiner, KeinKopf, KeineLesbareZeile };

// Reads the decoded lines. A line whose field 2 is no point-form time is left out with an
// error entry; a file without the three head lines, or whose cue lines none read, is refused.
// A file with no cue line gives an empty show.
LumaticLesefehler LumaticShowZerlegen(const QStringList& lines, const QString& fileName, bool generation2,
                                      LumaticInhalt& inhalt);

// The sequence flags from the step labels: a row whose label is followed by the same label
// in the next row is linked to it ("1"), every other row "0". "0" is no label, so rows
// without one are never linked.
void LumaticZeilenMarkieren(ShowTable& table);
// A cue that repeats the box, channel and time of the row above is deactivated (option "1").
void LumaticBoxenUebernehmen(ShowTable& table);
