#pragma once
#include "app/showtable.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

// The program's own show file in its three versions: Windows-1252 text, CR LF line ends, line
// 1 the show name, then one line per cue whose fields each end with a TAB. The version is
// given by the extension alone. Times are always stored in the minutes form; the row number
// and the distance are never stored.
enum class ShowVersion { Vlm = 1, Vlm2 = 2, Vlm3 = 3 };

// The version of a file name's extension (".vlm", ".vlm2", ".vlm3", any case); none for any
// other extension.
std::optional<ShowVersion> ShowVersionAusDateiname(const QString& fileName);
// ".vlm", ".vlm2" or ".vlm3".
QString ShowVersionEndung(ShowVersion version);

// --- cells of a cue line -----------------------------------------------------------------

// A decimal whole number as the show and companion files hold it: leading blanks, an
// optional sign, digits and nothing else, within the range of an int.
std::optional<int> GanzzahlAusText(QStringView text);

// An ignition time as a show file holds it: ":" and "," (or ".") present, and without them
// nothing but decimal digits within the range of an int. A sign is no time.
bool IgntimeValid(const QString& text);
// A valid time with its minutes padded to three digits ("5:03,20" -> "005:03,20").
QString IgntimeAufbereiten(const QString& text);
// Whether a minutes-form time text lies beyond 99 minutes; blanks count as "0", a "." may
// stand for the ",".
bool ZeitUeber99Minuten(const QString& text);

// A loaded box/channel text normalised ("012/07" -> "12/7", "3/12 (Z)" kept with its note),
// or an empty text and the remedy key of what is wrong with it.
struct BoxKanalAufbereitet {
    QString text;
    QString loesung; // empty when the text is good
};
BoxKanalAufbereitet BoxKanal_aufbereiten(const QString& text);

// The show name field's text for a name read from line 1: at most 8 characters, and the
// file's own name in place of the placeholder "new_show".
QString ShownameAusDatei(const QString& name, const QString& fileName);

// --- reading -------------------------------------------------------------------------------

// One import error found while reading: the table row in file order, the offending text, the
// remedy key, the line it came from as read, and the language key of the error text when
// there is no offending value to show.
struct ShowImportfehler {
    int zeile = -1;
    QString text;
    QString loesung;
    QString datenzeile;
    QString textSchluessel{};
};

// What a show file holds, read into a fresh table: row 0 empty (the captions are the
// window's), rows 1 .. rowCount - 2 the cues in file order, the spare row last.
struct ShowDateiInhalt {
    QString showname; // line 1 as read
    ShowTable tabelle;
    std::vector<ShowImportfehler> fehler;
    bool zeitZuHoch = false; // some ignition time lies beyond 99 minutes
    int zeilen = 0;          // lines of the file, the name line included
    int lesbar = 0;          // cue lines with a readable box/channel or ignition time

    // Nothing of the file reads as a show: not even a name line, or cue lines of which none
    // holds a readable box/channel or time (random bytes, a file of another kind).
    bool keineShow() const { return zeilen == 0 || (tabelle.rowCount() > 2 && lesbar == 0); }
};

// Splits the decoded lines into cues. Empty lines are skipped. A cue whose ignition time
// cannot be read gets "000:00,00" and loads deactivated (option "1"; a pause row keeps "2").
// The last cue line of a file cut short is read as far as it goes and listed as an error;
// when it ends before its option, it loads deactivated too. `fortschritt` is told the number
// of cue lines done after each one.
ShowDateiInhalt ShowDateiZerlegen(const QStringList& lines, ShowVersion version,
                                  const std::function<void(int)>& fortschritt = {});

// Reads a whole show file; false (with the reason in `error`) when it cannot be read.
bool ShowDateiLesen(QIODevice& device, ShowVersion version, ShowDateiInhalt& inhalt, QString* error = nullptr,
                    const std::function<void(int)>& fortschritt = {});
bool ShowDateiLesen(const QString& path, ShowVersion version, ShowDateiInhalt& inhalt,
                    QString* error = nullptr, const std::function<void(int)>& fortschritt = {});

// The decoded lines of a file; false when it cannot be read.
bool ShowDateiZeilen(QIODevice& device, QStringList& lines, QString* error = nullptr);

// --- writing -------------------------------------------------------------------------------

// The bytes of a show file: the name line and rows 1 .. rowCount - 2 of `table` with the
// version's fields. The table must hold minutes-form times. A TAB, CR or LF inside a cell is
// written as a blank, so no cell can break the file.
QByteArray ShowDateiText(const ShowTable& table, const QString& showname, ShowVersion version);

// Writes `bytes` through a temporary file renamed into place: a failure keeps the old file.
bool DateiSicherSchreiben(const QString& path, const QByteArray& bytes, QString* error = nullptr);
