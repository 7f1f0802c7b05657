#pragma once
#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

class EventLog;

// Time texts of the show table and the small service functions every window uses. All times
// are whole milliseconds. The table shows them in the minutes form (MMM:SS,hh; distances and
// effect times as seconds texts) or the hours form (HH:MM:SS,hh; effect times stay seconds
// texts); hundredths are always truncated, never rounded. Writers given a negative time
// write the text of 0, so no field ever holds a "-".
//
// Conversions that the operator's input can make fail give an empty optional; the others
// read a part that is not a decimal whole number as 0.

// --- the active time form --------------------------------------------------------------------
// The one place that knows which form the table shows: true for the minutes form (the menu
// item menu_setup_format_MM ticked), false for the hours form. The main window's two menu
// items set it (showtabletexts.h); every conversion below that depends on the form reads it.
bool MinutenformAktiv();
void setMinutenformAktiv(bool minuten);

// The longest show the minutes form keeps: 99 minutes.
inline constexpr int kMinutenformMaxMs = 5940000;

// --- time texts ------------------------------------------------------------------------------
int ZeitInMs(const QString& text); // -1 for an empty text
int MinutenzeitInMs(const QString& text);
int StundenzeitInMs(const QString& text);
int ZahlOderNull(const QString& text);
QString MsInZeit(int ms);
QString MsInMinutenzeit(int ms);
QString MsInStundenzeit(int ms);
QString MsInLaufzeit(int ms);
QString MsInAbstand(int ms);
QString MsInSekundentext(int ms);
std::optional<int> SekundentextInMs(const QString& text);
std::optional<QString> SekundentextNormieren(const QString& text);
int LumaticZeitInMs(const QString& text); // 0 for an empty text
std::optional<int> PunktzeitInMs(const QString& text);
// The point form in minutes (05:07.25), whatever form the table shows.
QString MsInPunktzeit(int ms);
QString MsInLumaticZeit(int ms);
std::optional<int> VorzeichenzeitInMs(const QString& text);
std::optional<QString> MinutenzeitInStundenzeit(const QString& text);
std::optional<QString> StundenzeitInMinutenzeit(const QString& text);
std::optional<QString> SekundentextInStundenzeit(const QString& text);
std::optional<QString> StundenzeitInSekundentext(const QString& text);
bool ZeitImBereich(int ms);
bool ZeitUeberMaximum(const QString& line); // the second tab-separated field

// --- box/channel texts ("12/5", maybe followed by a blank and more) ----------------------
int BoxNrAusBoxKanal(const QString& text);  // -1 for an empty or unreadable text
int KanalNrAusBoxKanal(const QString& text); // -1 for an empty or unreadable text
// The box number text and the channel text of a box/channel cell; empty for an empty cell.
// The main window's getBoxNr and getKanalNr forward here.
QString getBoxNr(const QString& text);
QString getKanalNr(const QString& text);
// A box kind text of the box table as a number: "Q7 Ignaro" 71, "Zezezororire WQ7" 72,
// "CO2 Gustar" 73, a channel count as its number, anything else -1. GeraetetypErmitteln(b)
// is this of column 3, row b + 1 of the box table.
int GeraetetypAusText(const QString& kind);
// True when one of the box number texts of the flame-effect box list equals the box number
// of the box/channel text.
bool IstBrennerBox(const QString& boxKanal, const QStringList& brennerBoxNummern);

// --- numeric edit fields -----------------------------------------------------------------
QString ZahltextBereinigen(const QString& text);
QString ZeichenFiltern(const QString& text);
QString LeerzeichenDurchNull(const QString& text);
QString KommasBereinigen(const QString& text);
// The key to let through, or QChar(0) to swallow it; `lastValue` gets the edit's text.
QChar ZahltasteFiltern(QChar key, const QString& text, QString& lastValue);
// Empty when the text keeps within the digits before and after the comma, else `lastValue`
// (which the caller puts back into the edit).
QString StellenBegrenzen(const QString& text, int stellenVorKomma, int stellenNachKomma,
                         const QString& lastValue);
int ZeichenZaehlen(const QString& text, QChar c);
int TeiltextZaehlen(const QString& text, const QString& zeichen);

// --- settings, screen, files, logs --------------------------------------------------------
// Writes a Boolean ("1" or "0") into the settings file; false when it could not be written.
bool IniWertSchreiben(const QString& section, const QString& key, bool value);
bool AufloesungReicht(int width, int height); // primary screen strictly larger
bool AufloesungUnterstuetzt();
// Processes events until more than `ms` (0..65535) milliseconds have passed.
void Warten(int ms);
// Appends the names of the files in `folder` that match `mask`, in name order.
void DateienSuchen(const QString& folder, const QString& mask, QStringList& liste);
// The title of the window to close after a port device arrived ("Anwendungsfehler"), and an
// event-log line naming the system language unless it is German.
void SystemspracheProtokollieren(QString& titel, EventLog& log, const QLocale& locale = QLocale::system());

// Moves every row below `row` up by one and drops the last row, in any grid of text cells.
template <class Grid>
void GridZeileLoeschen(Grid& grid, int row) {
    const int rows = grid.rowCount();
    if (row < 0 || row >= rows)
        return;
    for (int r = row; r < rows - 1; ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            grid.setCell(c, r, grid.cell(c, r + 1));
    grid.setRowCount(rows - 1);
}
