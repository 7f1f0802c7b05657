#pragma once
#include "radio/unit_befehl.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class Geraeteliste;
class ShowTable;
class TGeraet;

// The console window's rules that need no widget: its scale, the colour of a running row,
// the time texts it shows and reads, the frames of its device pages and their lists.

// --- scale ---------------------------------------------------------------------------------
// The percentage the console is scaled to on a screen of breite x hoehe pixels at dpi pixels
// per inch; nachHoehe when the main window scales by the screen height ("Höhe").
int KonsolenSkalierung(int breite, int hoehe, int dpi, bool nachHoehe);

// --- the colour of a running row ---------------------------------------------------------
enum class Zeilenfarbe { Normal, Gruen, Rot, Gelb, Silber };
struct Zellfarbe {
    Zeilenfarbe grund = Zeilenfarbe::Normal;
    bool schriftSchwarz = false; // else the normal font colour
    friend bool operator==(const Zellfarbe&, const Zellfarbe&) = default;
};
// A row delta ms past its ignition time (negative: still to come) whose effect burns e ms.
// The rules go in order and a later match wins.
Zellfarbe ZellfarbeLaufend(int delta, int e);
// #RRGGBB of a coloured brush; 0 for Normal.
unsigned int ZeilenfarbeRgb(Zeilenfarbe farbe);

// --- time texts ----------------------------------------------------------------------------
// The leading number of a text ("+12,5x" gives 12.5; nothing readable gives 0).
double Value(const QString& s);
// The seconds of a time text: m:s,f (the minutes may end at a '"') or h:m:s,f; "" gives 0.
double fnvalue(const QString& s);
// The show clock: "-" before the start, "24:59:59,9" from 25 hours on.
QString ShowzeitText(int zeit);
// The time to the next ignition as mm:ss.t, "99:99.9" from 100 minutes on.
QString NaechsteZuendungText(int d);

// --- frames of the device pages ------------------------------------------------------------
// Mode by box (45): box + 100, mode. Mode 1 test, 2 armed, 3 sleep, 4 off.
std::optional<TBefehl> ModeAendernMittelsBox(int box, int mode);
// Mode by identity (46): the identity's three bytes, mode.
std::optional<TBefehl> ModeAendernMittelsId(const QString& id, int mode);
// A key of an audio receiver (56): identity, key 1 start/pause, 2 stop, 3 next, 4 previous.
std::optional<TBefehl> AudioTasteSenden(const QString& id, int taste);
// Audio receiver settings (57): identity, 1 track, 2 volume, 3 delay.
std::optional<TBefehl> AudioTrack(const QString& id, int track);
std::optional<TBefehl> AudioLautstaerke(const QString& id, int wert);
// The delay of a distance in metres travels as metres + 1000 (low byte, high byte).
std::optional<TBefehl> AudioDelay(const QString& id, int meter);
// The sound delay of a distance in ms, as the distance page shows it.
int DelayBerechnen(int meter);

// --- lists of the device pages -------------------------------------------------------------
// Every slot of the device list in slot order (1..200) that holds a device.
QVector<const TGeraet*> GefundeneGeraete(const Geraeteliste& liste);
QStringList BoxListe(const Geraeteliste& liste);
QStringList IdListe(const Geraeteliste& liste);
QStringList SicherheitsgruppenListe(const Geraeteliste& liste);
// The groups of the show's cues, except the rows with option 3; an empty option counts 0.
QStringList ZuendgruppenListe(const ShowTable& tabelle);
// The rows of the info grids (without the row number in front).
QVector<QStringList> BoxZeilen(const Geraeteliste& liste, const QString& box);
QVector<QStringList> IdZeilen(const Geraeteliste& liste, const QString& id);
QVector<QStringList> SicherheitsgruppenZeilen(const Geraeteliste& liste, const QString& wahl);
QVector<QStringList> ZuendgruppenZeilen(const ShowTable& tabelle, const QString& gruppe);

// --- how a cell of the console table is painted ----------------------------------------------
// Eigen: the grid's own drawing; Normal: the grid's colour with the console's text; Laufend:
// coloured by the row's distance from the show clock (ZellfarbeLaufend); Schwarz: a black cell.
enum class Zellart { Eigen, Normal, Laufend, Schwarz };
struct ZellLage {
    int showZeilen = 0; // row count of the show table (captions and the empty last row included)
    bool laeuft = false;
    int seqAnfangszeile = 1;
    int seqEndzeile = 0;
};
// Row `zeile` (1 and on) of the console table with the option letter `option`.
Zellart ZellartBestimmen(int zeile, const QString& option, const ZellLage& lage);
