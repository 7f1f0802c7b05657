#pragma once
#include <QChar>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ShowTable;

// --- step-by-step marking of sequences -------------------------------------------------------

// The longest run a sequence may span, measured from its first cue.
inline constexpr int kSchrittLaengsteSequenzMs = 120000;

// The step field's value in ms: seconds with "," or ".", rounded; 0 when it is no number.
int SchrittzeitInMs(const QString& text);

// What a typed key does to the step field: pass (maybe as another character), or be dropped,
// maybe setting the field to a limit.
struct SchrittTaste {
    bool durch = false;
    QChar zeichen;          // the character to insert when it passes
    std::optional<QString> feld; // the field's new text when the key is dropped at a limit
};
// `key` is the typed character, QChar(8) for Backspace; `caret` the cursor position in `text`.
SchrittTaste SchrittTasteFiltern(QChar key, const QString& text, int caret);

// The marks of one marking pass: index = table row, "1" for a cue that runs on into the next,
// "0" for one that ends a sequence or stands alone; the number of sequences and how many of
// the closed ones stay within the longest run.
struct SchrittMarken {
    std::vector<QString> marken;
    int anzahl = 0;
    int innerhalb = 0;
};
// Groups the cue rows into sequences whose cues follow each other by at most `schrittMs`.
SchrittMarken SequenzenMarkieren(const ShowTable& table, int schrittMs);

// --- box filter --------------------------------------------------------------------------------

// "Box " and the box part of a box/channel cell padded to three digits ("Box 007").
QString BoxSchluessel(const QString& boxKanal);

// One listed cue of a box: the main table's number, box/channel, time, effect time and
// description, and the mark "!" of a cue too close to the one above it in another group of
// ten channels.
struct BoxFilterZeile {
    QString nr, boxKanal, zeit, effektzeit, beschreibung;
    QString marke;
};
// The cues of the box whose key is `schluessel` (a "Box 007" entry; empty: none), in table
// order, with their marks decided in one pass from top to bottom. `geraetetyp` gives a box's
// channel count or device kind (71 and above for the flame and CO2 devices).
std::vector<BoxFilterZeile> BoxFilterZeilen(const ShowTable& table, const QString& schluessel,
                                            const std::function<int(int box)>& geraetetyp);
