#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>
#include <vector>

// The spreadsheet import's conversion, widget-free: the grid of cell texts (row 0 the chosen
// header row, then the data rows) and the columns assigned to the 18 show fields become the
// lines of an older-format show text, with the rows that did not convert cleanly.

// The 18 column choices, in the order of the import window's combos.
enum XlsFeld {
    xfBoxCh1,
    xfBoxCh2,
    xfIgnitionTime1,
    xfSteigzeit1,
    xfEffect1,
    xfEffektbez1,
    xfEffektbez2,
    xfEffektbez3,
    xfDesc1,
    xfDesc2,
    xfDesc3,
    xfStueck,
    xfGruppe,
    xfOption,
    xfSequenz,
    xfBereich,
    xfWinkel,
    xfPosition,
    kXlsFelder
};
// The grid column of each choice, -1 for none ("-").
using XlsSpalten = std::array<int, kXlsFelder>;

// The grid column whose header equals the text; -1 when none (also for "-").
int SpalteSuchen(const QVector<QStringList>& grid, const QString& text);

// A time cell as the import reads it: "." as ",", blanks removed, "00:" put in front until it
// has hours, minutes and seconds, one digit after the "," read as tenths. None when it is
// not such a time.
std::optional<int> XlsZeitInMs(const QString& cell);

// Whether every row whose time and rise-time cells are both filled has its time at or after
// its rise time (a cell that does not read counts 0 for both). True without both columns.
bool SteigzeitPruefen(const QVector<QStringList>& grid, int zeitSpalte, int steigzeitSpalte);

// The format of the time column as the window shows it: "HH:MM:SS,MS", "MMM:SS,MS", "SS,MS"
// or "MS"; empty when no time column is chosen.
QString ZeitformatErkennen(const QVector<QStringList>& grid, int zeitSpalte);

// One row that did not convert cleanly.
struct XlsImportfehler {
    int gridZeile = 0;
    QString fehlerKey;  // language key of the error text
    QString loesungKey; // language key of the remedy
    QString schluessel; // box/channel "_" ignition time, as the row will stand in the table
};

// A box that the import makes a flame-effect box: its number and the device text.
struct XlsBrennerBox {
    int box = 0;
    QString art;
};

struct XlsUmwandlung {
    QStringList zeilen; // the show text: two empty lines, the header, one line per cue
    std::vector<XlsImportfehler> fehler;
    std::vector<XlsBrennerBox> brennerBoxen; // each box once, in the order first named
};

// What the conversion needs of the show's boxes: the kind a box holds now, and how many
// boxes the box table has (boxes 0 .. anzahl - 1).
struct XlsBoxen {
    std::function<int(int box)> art;
    int anzahl = 0;
};

// Converts every data row (grid rows 1 ..); a row whose time cell is empty is left out when a
// time column is chosen. `deaktiviert` is the option text that deactivates a cue.
XlsUmwandlung XlsUmwandeln(const QVector<QStringList>& grid, const XlsSpalten& spalten, const QString& deaktiviert,
                           const XlsBoxen& boxen);
