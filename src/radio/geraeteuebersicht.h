#pragma once
#include "radio/geraeteliste.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>

class BoxKanalListen;
class ShowTable;
struct ProgrammierEinstellungen;

// What the device grid and the channel grids show, without widgets: the overview texts and the
// state colours they set, the sort, the device counts, the cell colours, the channel texts.

// The nine overviews of cbUebersichtAnzeige, in the selector's order.
enum class Uebersicht {
    Ueberblick,
    Name,
    Batterie,
    Reichweite,
    Prog_Error,
    Status,
    Sicherheitsgruppe,
    Kanaele,
    Velmora,
};
inline constexpr std::array<const char*, 9> UebersichtSchluessel = {
    "rb_empfang_uebersicht", "rb_empfang_name",   "rb_empfang_batterie",
    "rb_empfang_reichweite", "rb_empfang_prog_error", "rb_empfang_status",
    "rb_empfang_sicherheitsgruppe", "rb_empfang_kanaele", "rb_empfang_velmora"};

// The sort selector's keys, criterion 0..7.
inline constexpr std::array<const char*, 8> SortierSchluessel = {
    "Receiver_Geraetenummer", "Receiver_Boxnummer", "Receiver_Batterie",   "Receiver_Cue",
    "Receiver_Geraetename",   "Receiver_Typ",       "Receiver_AnzahlFehler", "Receiver_Sicherheitsgruppe"};

// What the overviews read from outside the device list.
struct UebersichtUmfeld {
    bool statusTest = false;
    Sprachtext sprachtext;
    // The show uses this box (any channel); only asked for boxes 0..255.
    std::function<bool(int box)> boxInShow;
    // The used-boxes window lists "Box <box>".
    std::function<bool(int box)> boxVerwendet;
};

// Line 1 of a view cell in the overview, setting the device's state colours as the overview does.
QString UebersichtZeile(Uebersicht u, TGeraet& g, const UebersichtUmfeld& umfeld);

// Fills every view cell of an existing device with its three lines (an empty slot's with " - "),
// then refreshes the number cells' numbers.
void UebersichtFuellen(Geraeteliste& liste, Uebersicht u, const UebersichtUmfeld& umfeld);
// The number before the first colon, padded to three; 200 and more leave the text unchanged.
QString NummerZelleAktualisieren(const QString& text, int nummer);

// Whether the overview must be redrawn after a frame with this command code.
bool RepaintGewollt(int code);

// Sorts slots 1..198 by criterion 0..7: selection by swapping, ties by device number, existing
// devices packed to the front. Slots 199 and 200 keep their records.
void SortDevices(Geraeteliste& liste, int kriterium);

// The device counts under the grid and in the breakdown window.
struct Geraetezahlen {
    int gesamt = 0;
    int aktiv = 0;
    int inaktiv = 0;
    int unbestimmt = 0;
    int test = 0;
    int armed = 0;
    int sleep = 0;
    int fehler = 0;
    int batterie = 999; // the lowest reported battery of the active, determined devices
    int aktiveAntworten() const { return test + sleep + armed; }
    int verwendet() const { return aktiveAntworten() + unbestimmt; }
    QString batterieText() const;
};
Geraetezahlen ZusammenfassungErmitteln(const Geraeteliste& liste);

// Colours of the grids; the painting maps them to RGB.
enum class Gitterfarbe {
    Unveraendert,
    Grau,
    Silber,
    Weiss,
    Gruen,
    Orangerot,
    Rot,
    Gelb,
    Blau,
    Hellorange,
    Schwarz,
    Schaltflaeche, // the system's button face
};

// The colour of a device's status or expected-colour code (1 to 9); `mitT` chooses green over
// orange-red for code 4.
Gitterfarbe StatusGitterfarbe(int code, bool mitT);

// How one cell of grid_devices is painted: its fill, the stripe down its left border and the
// stripe down its right border (Unveraendert: none).
struct GeraeteZellenFarben {
    Gitterfarbe fuellung = Gitterfarbe::Unveraendert;
    Gitterfarbe links = Gitterfarbe::Unveraendert;
    Gitterfarbe rechts = Gitterfarbe::Unveraendert;
};
// `aktPos` is the slot shown in the details panel.
GeraeteZellenFarben GeraeteZellenFarbe(const Geraeteliste& liste, int spalte, int zeile, Uebersicht u,
                                       const TPosition& aktPos, const std::function<bool(int box)>& boxVerwendet);

// The text of one channel's ohm value.
QString OhmText(int v);
// The 20 x 7 texts of the channel grid of a device, [column][row].
using KanalGitter = std::array<std::array<QString, 7>, 20>;
KanalGitter KanalGitterTexte(const TGeraet& g);
// The range symbols of the ten range values and the per cent they give; "???" and -1 when the
// first value is 999 (not measured).
std::pair<QString, int> Reichweitensymbole(const TGeraet& g);

// The channel number of a number cell ("  7: " gives 7), -1 when there is none.
int KanalNummer(const QString& nummerZelle);
// The colour of a channel cell from the value text and whether the show uses the channel.
Gitterfarbe KanalZellenFarbe(bool wertZelle, const QString& wert, bool verwendet);
// Whether the show uses box `box`, channel `kanal`: boxes outside 0..255 are never used.
bool KanalVerwendet(const std::function<int(int box, int kanal)>& anzahl, int box, int kanal);

// The show rows that fire box `box`, channel `kanal`, in booking order; none for a box
// outside 0..255.
QList<int> KanalZeilen(const BoxKanalListen& listen, int box, int kanal);

// The labels of the receiver details: cue (empty when the type shows none), show and overload.
QString CueText(const TGeraet& g, const QString& cueText);
QString ShowText(const TGeraet& g);
QString OlText(const TGeraet& g);

// Whether the receiver's reported stored-show checksum matches the show: the box's entry of
// boxPruefsummen, else the entry recomputed from the rows the radio programming sends.
bool ShowPruefsummePruefen(const ShowTable& table, int box, const QString& gemeldet,
                           const ProgrammierEinstellungen& e);
