#pragma once
#include "app/showtable.h"

#include <QString>
#include <optional>

// Texts of the show table that depend on the language and on the time form.

// Row 0 gets "tblcaption_col" and the column number for every column, the first cell of the
// last row (the empty row for appending) "tblcaption_row0".
void TabellenUeberschriftenSetzen(ShowTable& table);

// The cue rows converted to the other time form: ignition times (column 2) and distances
// (column 3) of rows 1 .. rowCount - 2; effect times stay seconds texts. Nothing is changed
// in `table`: the result is a converted copy, or the first row whose time did not convert.
struct Zeitformumrechnung {
    std::optional<ShowTable> tabelle;
    int fehlerZeile = -1;
};
Zeitformumrechnung ZeitformUmrechnen(const ShowTable& table, bool zuStunden);

// Writes "Zeitformate" "hh" and "mmm" of the active time form into the settings file.
bool Zeitformat_speichern();

// The main window's two menu commands of the time form. Each acts only while the other form
// is active. Switching to the hours form first asks (OK/Cancel) unless `stumm` (the program
// is starting or a show is being loaded). The cells, the active form and the settings change
// only when every row converted; otherwise an error names the row and everything stays.
// True when the form changed; the main window then sets its check marks from
// MinutenformAktiv().
bool menu_setup_format_HHClick(ShowTable& table, bool stumm);
bool menu_setup_format_MMClick(ShowTable& table);

// In the minutes form, warns with "showzeit_zu_lange" when the last cue starts after
// 99 minutes.
void Showlaenger_pruefen(const ShowTable& table);
