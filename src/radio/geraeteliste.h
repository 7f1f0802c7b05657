#pragma once
#include "radio/unit_geraet.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// A cell or a slot of the device grid. What the two numbers mean depends on who hands it
// out; (999, 999) means "none".
struct TPosition {
    int i = 999;
    int j = 999;
    friend bool operator==(const TPosition&, const TPosition&) = default;
};

// The device list of the receiver window: 200 slots `devices`[a][b], a = 0..9, b = 0..19, each
// always holding a record (an empty slot's record has the identity "0"), and the texts of the
// grid that shows them, 20 columns by 20 rows: slot (a, b) is the number cell (2a, b) and the
// view cell (2a + 1, b). Slot numbers run 1..10 in line 19 up to 191..200 in line 0; every loop
// over the list goes in that order (b from 19 down, a from 0 up).
class Geraeteliste {
public:
    static constexpr int kSpalten = 10;     // first index a
    static constexpr int kZeilen = 20;      // second index b, also the grid's rows
    static constexpr int kGitterSpalten = 20;
    static constexpr int kPlaetze = 200;

    Geraeteliste();

    std::array<std::array<std::unique_ptr<TGeraet>, kZeilen>, kSpalten> devices;
    // Grid row y, device column x is shown from entry (19 - y) * 10 + x, which names the slot
    // as i = second index, j = first index.
    std::array<TPosition, kPlaetze> anzeigeReihenfolge;

    TGeraet& geraet(int a, int b) { return *devices[a][b]; }
    const TGeraet& geraet(int a, int b) const { return *devices[a][b]; }

    // Number 1..200 of slot (a, b), and the slot (i = a, j = b) of a number.
    static int Nummer(int a, int b) { return 10 * (19 - b) + a + 1; }
    static TPosition Geraet_Platz_durch_TarvoId(int n);

    // The slot of the first record with this identity in slot order as (a, b - 1), so callers
    // use devices[i][j + 1]; (999, 999) when there is none or id is "no_id".
    TPosition Geraet_Position(const QString& id) const;
    static bool PositionGefunden(const TPosition& p) { return !(p.i == 999 && p.j == 999); }
    // The record of an identity, or none.
    TGeraet* GeraetZuId(const QString& id);

    // Gives every slot a record of its own copied from geraete (slot order, index n - 1).
    void ZwischenDevicesToDevices(const std::vector<TGeraet>& geraete);

    // The display order as the identity.
    void ReihenfolgeArrayErzeugen();
    // The record shown in device column x (0..9) of grid row y.
    TGeraet& AktuellesGeraetErmitteln(int x, int y);
    const TGeraet& AktuellesGeraetErmitteln(int x, int y) const;

    // The texts of the grid's cells.
    QString zelle(int spalte, int zeile) const { return m_zellen[spalte][zeile]; }
    void setZelle(int spalte, int zeile, const QString& text) { m_zellen[spalte][zeile] = text; }
    // The labels before any drawing: " - " in view cells, the padded slot number, ":", a line
    // break and "  ?" in number cells.
    void Geraetenummern_eintragen();
    // The letter of the record's state in its number cell: every occurrence of the cell's last
    // character becomes it.
    void FunktionAnzeigen(int a, int b);
    static QChar Funktionsbuchstabe(int zustand);

    // The top row that keeps `zeile` visible in a grid showing `sichtbar` rows from `oben`.
    static int uebersicht_scrollen(int zeile, int oben, int sichtbar, int zeilen);

private:
    std::array<std::array<QString, kZeilen>, kGitterSpalten> m_zellen;
};
