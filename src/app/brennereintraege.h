#pragma once
#include <QMap>
#include <QString>
#include <optional>
#include <vector>

class BoxConfig;
class ShowTableDocument;
struct TBrennerBox;

// The effect time of a flame cue as the table shows it: seconds with two decimals after four
// blanks are the caller's, this is the number part ("1,5" gives "1,50", 2000 ms "2,00").
QString EffektzeitVorbereiten(int ms);

// The opening-time group whose range holds `ms`: for each letter "a".."w" in order, the first
// whose opening time plus half the step to the next letter's, less one millisecond, reaches
// `ms` (a share of an effect time need not be whole). None when no letter does (the search is
// exhausted).
std::optional<QString> GruppeSuchen(double ms, const QMap<QString, int>& gruppen);

// The flame-effect cues of a show: how a cue on a flame box is filled in from the opening-time
// groups and the channel definitions, how boxes become and stop being flame boxes, and how the
// box window's grid is applied to the show. Widget-free over the show table and the box
// configuration, so the loader, the imports and the main window share it. Redrawing is the
// caller's.
class BrennerEintraege {
public:
    BrennerEintraege(ShowTableDocument& doc, BoxConfig& boxen) : m_doc(doc), m_boxen(boxen) {}

    // Registers the box of a box/channel text as a flame box of the kind
    // `brennerart_dialog_return`, with the default options; a box already listed stays as it is.
    void add_brennerBox(const QString& boxKanal);
    // Unregisters a flame box: it becomes a 70-channel box in the box table and the grid.
    void remove_brennerBox(const QString& boxNr);

    // After a change in the table. Mode 0: the row's box has just become a flame box, and every
    // cue of every flame box is expanded and flagged "3" (a deactivated cue stays "1"). Mode 1:
    // the row is expanded. Mode 2: its group is emptied first.
    void Brenner_eintragen(int row, int mode);
    // Expands one cue by its box's kind.
    void Brenner_ermittle_Eintrag(int row);
    void Brenner_Eintrag_Brenner(int row, int kanal);
    void Brenner_Eintrag_Liquid(int row, int kanal);
    void Brenner_Eintrag_Gustar(int row, int kanal);
    // Puts the liquid channel's tag "[description] " in front of the description, once.
    void brennerbeschreibung(int row, int kanal);

    // Column 3 of the box window's grid into the box table; flame boxes registered anew with
    // the default options and their cues expanded.
    void Brenner_Eingetragen();
    // The flame cues (option "3", or any row of a listed flame box) lose option and group;
    // deactivated rows, pause rows and every other cue stay as they are.
    void BrennerEintraegeEntfernen();

    // Applying the closed box window: the flame boxes registered afresh from the grid, cues of
    // a box that has just become a flame box starting with an empty group. A box that stays a
    // flame box of the same kind keeps its options; a new kind starts with the defaults.
    void BoxfensterUebernehmen();

    // Whether cells changed since the object was made: the caller marks the show changed.
    bool geaendert() const { return m_geaendert; }

private:
    void setzen(int col, int row, const QString& text);
    bool istBrennerBox(int box) const;
    std::vector<bool> brennerBoxen() const; // by box number
    // The liquid and CO2 expansions; `liquid` adds the 7000 ms limit and the tag.
    void zuendungenEintragen(int row, int kanal, bool liquid);

    ShowTableDocument& m_doc;
    BoxConfig& m_boxen;
    bool m_geaendert = false;
};
