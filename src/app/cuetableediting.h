#pragma once
#include "app/showtable.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class BoxConfig;
class ShowTableDocument;
struct MainSettings;

// --- rules of the cue table that need neither a window nor a show ---------------------------

// The effect-time editor's commit: blanks removed, "." read as ",", the number rounded once to
// three significant digits (never finer than hundredths) and written with two decimals after
// four blanks: "2,5" gives "    2,50", "12,34" "    12,30", "123,45" "    123,00". A number
// that rounds to 1000 or more keeps plain digits ("999,5" gives "    1000,00"). Empty when the
// text is no plain decimal number; a sign or an exponent is not one, since the editor's key
// filter lets neither be typed.
std::optional<QString> EffektzeitNormieren(const QString& text);

// An ignition time typed in the active form, read only when the form's reader reads every
// character of it and caps no part: minutes form [minutes ":"] seconds ["," hundredths],
// hours form [[hours ":"] minutes ":"] seconds ["," hundredths], with one or two digits after
// each ":" and ",". In the minutes form seconds above 59 are read only without a "," (as
// "0:75"), since the reader would cap them there. Empty for anything else, an empty text too.
std::optional<int> ZuendzeitLesen(const QString& text);
// A distance text of the active form: a seconds text in the minutes form, a time of the hours
// form (as ZuendzeitLesen reads it) in the hours form. Empty when it cannot be read.
std::optional<int> AbstandLesen(const QString& text);

// What a mouse press on cell (col, row) of the cue table does. Row 0 is the caption row,
// 1 .. rowCount - 2 the cue rows, rowCount - 1 the spare row; -1 outside the cells.
enum class CellAction {
    Ignore,            // nothing more happens: the show is not even marked changed
    None,              // the show is marked changed, nothing else
    AppendCue,         // left on the spare row's number
    RowPopup,          // right on a cue row's number: popup `pop`
    NewCuePopup,       // right on the spare row's number: popup `pop_newign`
    ChannelSelector,   // right on the box/channel of a cue row that is no pause row
    OpenIgnitionTime,  // second left click on the same ignition-time cell
    PasteIgnitionTime, // right on an ignition time
    OpenDistance,      // second left click on the same distance cell, not on the last cue row
    PasteDistance,     // right on a distance
    ToggleSequence,    // right on the sequence flag of a cue row that is not the last one
    CountDeactivated,  // left in the option column
    CycleOption,       // right on the option of a cue row
    OpenGroup,         // right on a group
    OpenEffectTime,    // second left click on the same effect-time cell
    PasteEffectTime,   // right on an effect time
    OpenDescription,   // second left click on the same description cell
    SequencePopup,     // right on the sequence column's caption: popup `pm_Seq`
    ActivateAll,       // right on the option column's caption
};
CellAction cellAction(int col, int row, int rowCount, bool rightButton, bool sameCell,
                      const QString& boxKanal);

// The columns whose cell the next click compares with (`last_x`, `last_y`).
inline bool merktKlickzelle(int col) {
    return col == 2 || col == 3 || col == 7 || col == 8;
}

// Rows of the table as the grid counts them: row 0 (the captions) stays fixed above the
// others, so the top row, the first scrolled row, is 1 or more; `visible` is the number of
// fully visible rows below the captions.
namespace CueTableRows {
// The wheel and the callers after appending: three rows on, or as far as the last row.
int scrollDown(int top, int visible, int rowCount);
int scrollUp(int top);

// Down and Up on the table. Down on the last cue row (or in an empty table, once the caption
// row is selected) asks for new cues instead of moving.
struct Step {
    int selected;
    int top;
    bool neueZuendungen = false;
};
Step keyDown(int selected, int top, int visible, int rowCount);
std::optional<Step> keyUp(int selected, int top); // nothing happens at row 1 and above

// The row-jump field: the row it selects (its text may be corrected) and the top row after it.
struct Jump {
    int row;
    int top;
    bool textCorrected;
};
std::optional<Jump> rowJump(const QString& text, int visible, int rowCount);
} // namespace CueTableRows

// The used-boxes label with a new count of deactivated rows: its text up to and including
// `option1Text` and the two characters after it (": "), then the count. A label without
// `option1Text` stays as it is.
QString DeaktiviertAnzeige(const QString& label, const QString& option1Text, int anzahl);

// What the painting of the table needs of the whole table, computed once per change of it
// rather than for every painted cell: for each row the number of rows from 1 to it carrying
// exactly its box/channel text, and its ignition time.
class CueTableMarks {
public:
    void invalidate() { m_valid = false; }
    // 0 for an empty box/channel and for rows outside the cue rows.
    int wiederholung(const ShowTable& table, int row);
    // -1 for an empty time and for rows outside the table.
    int zeitMs(const ShowTable& table, int row);
    // How often the marks were computed; a measure for the tests.
    int rebuilds() const { return m_rebuilds; }

private:
    void ensure(const ShowTable& table);
    bool m_valid = false;
    int m_rebuilds = 0;
    QVector<int> m_wiederholung;
    QVector<int> m_zeit;
};

// --- editing the show in place ---------------------------------------------------------------

// The rules of the cue table's in-place editing that work on the show alone: the sequence
// flag, the option cycle with and without flame effects, the effect time and its paste, the
// group list, the description and the count of deactivated rows. The main window inherits it
// (so `frm_main->letzteEffektzeit` reads as the system names it), turns mouse and keys into
// these calls and provides what they need of the rest of the program through the hooks below.
// Every cell that changes marks the show changed.
class CueTableEditing {
public:
    CueTableEditing() = default;
    virtual ~CueTableEditing() = default;
    CueTableEditing(const CueTableEditing&) = delete;
    CueTableEditing& operator=(const CueTableEditing&) = delete;

    // --- fields of the editing ------------------------------------------------------------
    // Column and row of the last clicked cell of columns 2, 3, 7 and 8; after one of their
    // editors committed, its cell at the row its cue now stands in.
    int last_x = 0;
    int last_y = 0;
    int save_effecttime = 0; // ms, the effect time when its editor got the focus
    // The last committed ignition time (minutes form), distance (a seconds text) and effect time,
    // pasted by a right click; they outlive the show.
    QString letzteZuendung;
    QString letzterAbstand;
    QString letzteEffektzeit;
    bool isBrennerkanal = false; // scratch flag of the option cycle

    // --- the rules ------------------------------------------------------------------------------
    // Writes a cell; a change marks the show changed.
    void zelleSetzen(int col, int row, const QString& text);

    // Right click on a sequence flag of a cue row above the last. False when it ended with an
    // error message: a pause row, or no box/channel on this row or the next.
    bool SequenzUmschalten(int row);
    // Right click on an option: 0 -> 1 -> 0, or with flame effects on and a box/channel
    // 0 -> 1 -> 3 -> 0 with the questions of the flame boxes. A pause row stays as it is.
    void OptionWeiterschalten(int row);
    // `anzDeaktiviert` := the rows whose option is exactly "1"; the label follows.
    void DeaktivierteZaehlen();
    // Right click on the option column's caption: after the question every deactivated cue
    // becomes a normal one.
    void AlleDeaktiviertenAktivieren();

    // A liquid flame channel whose definition fires no ignitions keeps its effect time.
    bool EffektzeitGesperrt(int row) const;
    enum class Uebernahme { Leer, Unlesbar, Uebernommen };
    // Leaving the effect-time editor with its text. Uebernommen: the cell holds the normalised
    // time and the editor is to be hidden; Unlesbar: nothing written, the editor stays open.
    Uebernahme EffektzeitUebernehmen(int row, const QString& text);
    // Right click on an effect time: `letzteEffektzeit` with the same steps as a commit. False
    // when the row's time is locked (after the message).
    bool EffektzeitEinfuegen(int row);

    // The group list of a row: locked for a liquid or gas flame channel without ignitions;
    // "c".."z" for a flame-effect box; the empty item and "a".."z" otherwise.
    bool GruppenlisteGesperrt(int row) const;
    QStringList Gruppenliste(int row) const;
    // A letter chosen from the list: the cell takes it first, then a flame cue is expanded anew.
    void GruppeWaehlen(int row, const QString& letter);

    void BeschreibungUebernehmen(int row, const QString& text);

    // --- ignition time and distance of the selected row ----------------------------------------
    int save_igntime = 0;  // ms, the ignition-time editor's value when it got the focus
    int save_igndist = 0;  // ms, the distance editor's value then
    QString alteTarvozeit; // the ignition-time cell of the edited row then

    // What the window does with its editor after a leave: the text it shows from now on (none:
    // it keeps its own), and whether it is hidden.
    struct EditorFolge {
        std::optional<QString> editorText;
        bool verbergen = false;
    };

    // A new ignition time of the selected row keeps 400 ms from every pause next to it. False
    // after the message; the cell then holds `alt` again (the window puts it into its editor).
    bool PauseBeiTarvozeitPruefen(const QString& neu, const QString& alt);
    // Entering and leaving the ignition-time editor with its text. A text that does not read as
    // a time of the active form puts the old time back into cell and editor. A later time that
    // would take the show beyond 99 minutes (minutes form) asks first: Yes gives 99:00,00, No the
    // old time. A change sorts the table; `letzteZuendung` keeps the time (minutes form).
    void ZuendzeitEintreten(const QString& text);
    EditorFolge ZuendzeitUebernehmen(const QString& text);
    // The distance editor likewise. A distance next to a pause below 400 ms is refused (the
    // editor keeps its text, nothing changes); a longer distance that would take the last cue
    // beyond 99 minutes is refused with the largest that fits; a change moves every later cue
    // by it. `letzterAbstand` keeps the distance (a seconds text).
    void AbstandEintreten(const QString& text);
    EditorFolge AbstandUebernehmen(const QString& text);
    // The right-click pastes into the selected row: `letzteZuendung` (never into a pause row;
    // the pause spacing holds) and `letzterAbstand` (the pause spacing and the 99 minutes hold
    // as in the editor; later cues move). False when they ended with a message.
    bool ZuendungEinfuegen();
    bool AbstandEinfuegen();

    // The box numbers of the flame-effect boxes, as texts.
    QStringList brennerBoxNummern() const;

    // --- what the rest of the program provides ------------------------------------------------
    virtual ShowTableDocument& editedDocument() = 0;
    virtual const ShowTableDocument& editedDocument() const = 0;
    virtual BoxConfig& editedBoxes() = 0;
    virtual const BoxConfig& editedBoxes() const = 0;
    virtual const MainSettings& editedSettings() const = 0;
    // The flame-effect cues and the largest effect time.
    virtual void Brenner_eintragen(int row, int mode) = 0;
    virtual void remove_brennerBox(const QString& boxNr) = 0;
    virtual void Brenner_Eingetragen() = 0;
    virtual void GroessteEffektzeitAnzeigen() = 0;
    // The used-boxes label shows `anzDeaktiviert`.
    virtual void AnzeigeDeaktiviertAendern() = 0;
    // The flame-kind dialog, modal; the kind chosen is in `brennerart_dialog_return`, empty
    // when none was chosen.
    virtual void brennerartDialogZeigen() = 0;
    virtual void repaintCueTable() = 0;

private:
    void zelleMerken(int col, int row);
    bool abstandNebenPause(int row) const;              // the row or the next one is a pause
    bool abstandZuLang(int alt, int neu);               // 99 minutes exceeded, with the message
    bool istBrennerBoxText(const QString& boxNr) const; // exact text of a flame box's number
    QString boxArt(int box) const;                      // column 3 of the box window's row box + 1
    int zuendungen(int kanal) const;                    // ignitions of a liquid definition, -1 none
    void brennerZeilenZuruecksetzen(const QString& boxNr);
};
