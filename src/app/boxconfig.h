#pragma once
#include "app/boxtable.h"
#include "app/brenner.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class DiagnosticLog;

// Channel counts and special-device kinds of a box, and their texts in the box grid.
namespace BoxKind {
constexpr int Liquid = 71; // liquid flame device "Q7 Ignaro"
constexpr int Gas = 72;    // gas flame projector "Zezezororire WQ7"
constexpr int Co2 = 73;    // CO2 jet "CO2 Gustar"

QString liquidText();
QString gasText();
QString co2Text();

// The grid text of a kind: the device text for 71, 72 and 73, else the decimal number.
QString text(int kind);
// The device texts give 71, 72, 73 (exact comparison), any other text its integer value, a
// text that is no integer -1.
int fromText(const QString& text);
// 5, 20, 30 and 70 channels, or one of the three devices.
bool isValid(int kind);
} // namespace BoxKind

// Opening times are held in whole hundredths of a second, so effect times built from them
// are exact. "0,40" is 40.
QString HundertstelText(int hundredths);

// The operator's answer to the box-file choice: the chosen list entry (empty when cancelled)
// and whether it becomes the show's own box file.
struct BoxDateiWahl {
    QString gewaehlteDatei;
    bool auswahlUebernehmen = false;
};

// What the box configuration needs of the main window and the other windows. Each has a
// harmless default, so the configuration works on its own in tests.
struct BoxConfigHooks {
    std::function<QString(const QString&)> SprachtextHolen = [](const QString&) { return QString(); };
    // The main window's start state: a missing box file then silently means "default.box".
    std::function<bool()> programmStart = [] { return false; };
    // Shows the message and ends the program. The default only shows it.
    std::function<void(const QString&)> ProgrammAbbrechen;
    // The box-file choice dialog: `entries` holds the default entry's text first, then the
    // names of the box files found in the show's folder. Unset: a file dialog in that folder
    // and a question whether to take the file over.
    std::function<BoxDateiWahl(const QStringList& entries, const QString& folder)> boxDateiAuswahl;
    // Applies the refilled grid to the show (the flame-effect cues' part of loading).
    std::function<void()> Brenner_Eingetragen = [] {};
    // The diagnostic log for clamped values and refused files; none when null.
    DiagnosticLog* log = nullptr;
};

// Result of reading "Brenner.xml": on failure `meldung` is the text to end the program with.
struct BrennerXmlErgebnis {
    bool ok = false;
    QString meldung;
};

// The show's box configuration as the main window holds it: the box table, the device-box
// file it comes from, the flame-box list and the flame-effect definitions. The main window
// inherits it, so every window reads the fields through frm_main.
class BoxConfig {
public:
    BoxConfig();
    virtual ~BoxConfig();
    BoxConfig(const BoxConfig&) = delete;
    BoxConfig& operator=(const BoxConfig&) = delete;

    static constexpr int kBoxTableSize = 256;
    static constexpr int kDefaultBoxCount = 198; // highest box number of a file without count
    static constexpr int kSystemAddress = 50;
    static constexpr int kRadioNumberBase = 100; // radio box number = 100 + box number

    // Fills `boxes`, `boxes_count` and `box_filename` from the box file of the show file S,
    // choosing a substitute when that file is missing.
    void BoxDateiLaden(const QString& S);
    // Writes the box file of the show file S from column 3 of `tbl_box`. False (after telling
    // the operator) when it could not be written; the old file then stays as it was.
    bool BoxDateiSpeichern(const QString& S);
    // A show's box settings: the box file, the grid, then the flame boxes and their cues.
    void BoxeinstellungenLaden(const QString& S);
    // The box window's grid from `boxes` and the flame-box list.
    void boxeinstellungen_anzeigen();
    // The kind of box b from column 3 of its grid row: 5, 20, 30, 70, 71, 72, 73; -1 when the
    // text is no number.
    int GeraetetypErmitteln(int b) const;
    // Reads "Brenner.xml" beside the program into the four definition fields. A missing or
    // unusable file leaves them as they were and returns the message to end the program with.
    BrennerXmlErgebnis BrennerXmlLaden();

    // The box file of a show file: its extension replaced by ".box"; "default.box" beside
    // the program for an empty name.
    static QString boxDateiName(const QString& S);

    // Per box number: [0] system address, [1] radio box number, [2] channel count or device
    // kind, [3] unused; all 0 for a box that is not in use.
    std::array<std::array<qint32, 4>, kBoxTableSize> boxes{};
    int boxes_count = 0;
    QString box_filename;

    // The box window's grid; the window shows this model, and everything that reads a box's
    // kind reads column 3 here.
    BoxTable tbl_box;

    // Flame-effect boxes with their options, at most one per box number, in order.
    std::vector<TBrennerBox> brenner_kanal;
    // The device text chosen last; a new flame box takes its kind from here.
    QString brennerart_dialog_return;

    // Flame-effect definitions, indexed by channel number 1..70 (index 0 unused).
    std::array<TBrenner, 71> brennerIgnitions{};
    std::array<TGustar, 71> gustarIgnitions{};
    // Opening-time groups "a".."w" -> opening time in hundredths of a second.
    QMap<QString, int> oeffnungszeiten_singleIgnition;
    QMap<QString, int> oeffnungszeiten_gustar;

    BoxConfigHooks boxHooks;
};
