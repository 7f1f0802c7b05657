#pragma once
#include <QString>

class BoxTable;

// Rules of the box window's grid (column 1 system address, column 2 radio box number).

// The lowest radio box number from 100 to 100 + `max_boxes_count` that no grid row uses with
// address A; 0 for address 0, -1 when none is free. Cells that hold no whole number are not
// compared.
int find_next_free_rfcode(const BoxTable& tbl_box, int A, int max_boxes_count);
// Whether a grid row other than `selectedRow` has address A and radio box number C.
bool rfcode_used(const BoxTable& tbl_box, int A, int C, int selectedRow);

// The access code that allows another system address: the address times `faktor`, less
// `versatz`. Both come from the settings ("Systemadresse": "faktor", "versatz"); neither they
// nor a typed code are ever logged or shown.
struct Zugangscode {
    static constexpr qint64 kFaktor = 173;
    static constexpr qint64 kVersatz = 29;
    qint64 faktor = kFaktor;
    qint64 versatz = kVersatz;
    qint64 fuer(int adresse) const { return adresse * faktor - versatz; }
};

// The address dialog's OK, its checks in order. `code` and `adresse` are the two edits' texts,
// `radioNr` the box's radio box number.
enum class SysadrErgebnis {
    Uebernehmen,     // the address goes into the grid
    FalscherCode,    // "msg_box_wrongpass"
    AdresseUngueltig, // a blank or non-numeric address: the dialog stays open
    KeineNummerFrei, // "msg_maxbox"
    NummerBelegt,    // "msg_sysbox_auto"
};
SysadrErgebnis SystemadressePruefen(const BoxTable& tbl_box, int selectedRow, const QString& adresse,
                                    const QString& code, int radioNr, int max_boxes_count,
                                    const Zugangscode& zugang);
