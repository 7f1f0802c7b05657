#pragma once
#include "editing/xlsimport.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The spreadsheet import's column filters: a named choice of header texts for the 18 column
// combos, kept in "Filterliste.xml" (root "Filterliste", "Filteranzahl"/"Anzahl", then
// "Filter-1", "Filter-2", ... with one child element per field).
struct TFilter {
    QString name;
    // The header text of each combo's column in the combos' order (XlsFeld), "-" for none.
    std::array<QString, kXlsFelder> spalten;

    // A filter whose every column is "-".
    static TFilter leer(const QString& name);
};

// The element names of a filter's fields in the file, `name` first.
const QStringList& FilterFeldnamen();

struct Filterliste {
    std::vector<TFilter> filter;
    bool gelesen = false; // false: no file or not usable; `filter` then holds the placeholder
    QString fehler;       // why it was not usable
};

// Reads the filter file. A missing file, one that is not well-formed, or one whose "Anzahl"
// is missing or no number gives the single placeholder filter of `platzhalter` with "-" in
// every column. An "Anzahl" above the filters present reads those present.
Filterliste FilterlisteLaden(const QString& path, const QString& platzhalter);

// The file's bytes (UTF-8, indented), and writing them in place of the old file.
QByteArray FilterlisteText(const std::vector<TFilter>& filter);
bool FilterlisteSpeichern(const QString& path, const std::vector<TFilter>& filter, QString* error = nullptr);

// The index of the first filter with that name, -1 when none.
int FilterSuchen(const std::vector<TFilter>& filter, const QString& name);

// For each combo the entry of its list that the filter's field names; -1 (a warning mark)
// when the list has no such entry.
std::array<int, kXlsFelder> FilterAnwenden(const TFilter& filter, const QStringList& eintraege);
