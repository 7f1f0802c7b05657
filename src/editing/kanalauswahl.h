#pragma once
#include <QString>
#include <optional>

class BoxConfig;
class BoxTable;
class DiagnosticLog;
class ShowTableDocument;

// Whether channel `kanal` may be used on box `box`, by the box's kind in column 3 of the box
// window's grid: the gas flame projector has no channels 17-20, 30 and 56-70, the liquid
// flame device none from 67, the CO2 jet no 14, 15, 29 and 30, a box of 5, 20 or 30 channels
// none above its count. A kind text that is neither a device nor a number is written to the
// diagnostic log (forced, when one is given) and allows every channel.
bool kanalErlaubt(const BoxTable& tbl_box, int box, int kanal, DiagnosticLog* log);

// The channel field of the selector: 7 rows of 10 cells of 60 pixels, channel 61 at the top
// left, 10 at the bottom right. None outside the field.
std::optional<int> KanalImFeld(int x, int y);

// How the channel selector assigns a box and channel to a cue row. Widget-free over the show
// table and the box configuration; the selector window turns clicks and keys into these calls.
class Kanalauswahl {
public:
    Kanalauswahl(ShowTableDocument& doc, BoxConfig& boxen, DiagnosticLog* log)
        : m_doc(doc), m_boxen(boxen), m_log(log) {}

    // The double click: channel `kanal` of box `box` for row `row`, when the box allows it.
    // A former flame cue loses its option, group and tag; on a flame box the cue is expanded
    // with an empty group and flagged "3". A deactivated row stays deactivated. Nothing happens
    // on a pause row or outside the cue rows. True when the row was assigned.
    bool zuweisen(int row, int box, int kanal);
    // Space: the lowest channel of the box that it allows and that no row books; none on a
    // flame box or when every channel is taken.
    std::optional<int> freierKanal(int box) const;
    bool schnellZuweisen(int row, int box);
    // After an assignment: the next cue row, or a new one appended `offsetMs` after the last.
    // The row to select; `angehaengt` tells whether one was appended.
    int weiter(int row, int offsetMs, bool* angehaengt = nullptr);

    // The text last entered, for the main window's `last_box_kanal`.
    const QString& letzterBoxKanal() const { return m_letzter; }

private:
    bool istBrennerBox(int box) const;
    void eintragen(int row, int box, int kanal);

    ShowTableDocument& m_doc;
    BoxConfig& m_boxen;
    DiagnosticLog* m_log;
    QString m_letzter;
};
