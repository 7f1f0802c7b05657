#pragma once
#include "radio/unit_geraet.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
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

    // A record for an empty slot: identity "0", state 1.
    static std::unique_ptr<TGeraet> leererPlatz();
    // Every slot empty, its view cell "-".
    void GeraetelisteLeeren();
    // Removes the device of slot (a, b): the devices after it move down one slot each, up to
    // the first empty slot, which becomes one of its own with the view cell "-".
    void GeraetLoeschen(int a, int b);
    // The first empty slot in slot order (i = a, j = b), none when all 200 are taken.
    std::optional<TPosition> ersterFreierPlatz() const;
    // The first empty slot from number n on, in slot order.
    std::optional<TPosition> freierPlatzAb(int n) const;
    // The device in the highest occupied slot, none when the list is empty.
    const TGeraet* hoechstesGeraet() const;
    // Whether an occupied slot other than `ausser` holds this identity, compared as numbers
    // ("0123" is "123"); a record whose identity is no number compares by its text.
    bool IdVorhanden(const QString& id, const TGeraet* ausser = nullptr) const;
    // The value of an identity that the operator typed: a decimal 1..16777215 (blanks
    // removed); none for anything else, as "0" marks an empty slot.
    static std::optional<int> IdentitaetPruefen(const QString& text);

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
    // The number cell of an occupied slot shows its device's number in place of the slot's
    // (after a sort or a deletion moved devices between slots).
    void Geraetenummer_aktualisieren();

    // The top row that keeps `zeile` visible in a grid showing `sichtbar` rows from `oben`.
    static int uebersicht_scrollen(int zeile, int oben, int sichtbar, int zeilen);

private:
    std::array<std::array<QString, kZeilen>, kGitterSpalten> m_zellen;
};
