// Feeds random bytes to the spreadsheet reader (".xls" or ".xlsx", told by the content) and
// what it reads to the import's conversion, with the columns assigned in turn, and the show
// text that makes to the reader of that text.
#include "app/lumaticshow.h"
#include "editing/xlsimport.h"
#include "fuzzsupport.h"
#include "platform/spreadsheetreader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    Fuzz::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SpreadsheetReader::Result r =
        SpreadsheetReader::read(Fuzz::file(QStringLiteral("show.xlsx"), Fuzz::bytes(data, size)));
    if (!r.ok || r.rows.isEmpty())
        return 0;
    const qsizetype breite = r.rows.first().size();
    if (r.rows.size() > SpreadsheetReader::kMaxRows || breite > SpreadsheetReader::kMaxColumns)
        Fuzz::fault("a workbook read beyond the limits");
    for (const QStringList& row : r.rows)
        if (row.size() != breite)
            Fuzz::fault("a workbook read into rows of different widths");

    XlsSpalten spalten{};
    for (int f = 0; f < kXlsFelder; ++f)
        spalten[size_t(f)] = breite == 0 ? -1 : int(f % breite);
    ZeitformatErkennen(r.rows, spalten[xfIgnitionTime1]);
    if (!SteigzeitPruefen(r.rows, spalten[xfIgnitionTime1], spalten[xfSteigzeit1]))
        return 0;
    XlsBoxen boxen;
    boxen.anzahl = 100;
    boxen.art = [](int box) {
        if (box < 0 || box >= 100)
            Fuzz::fault("the import asked for a box outside the box table");
        return 20;
    };
    const XlsUmwandlung u = XlsUmwandeln(r.rows, spalten, QStringLiteral("1"), boxen);
    for (const XlsBrennerBox& b : u.brennerBoxen)
        if (b.box < 0 || b.box >= boxen.anzahl)
            Fuzz::fault("the import made a flame box outside the box table");
    LumaticInhalt inhalt;
    LumaticShowZerlegen(u.zeilen, QStringLiteral("show.shw"), true, inhalt);
    Fuzz::done();
    return 0;
}
