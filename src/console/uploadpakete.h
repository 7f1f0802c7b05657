#pragma once
#include "app/showtable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The transmitter's own show memory as it travels to the transmitter: a name packet of nine
// bytes, then record packets of eight 9-byte records, the last one holding fewer than eight
// and filled with "b". Widget-free; the transmit window builds with it and the upload sends it.
namespace UploadPakete {

inline constexpr int kRecordBytes = 9;
inline constexpr int kRecordsPerPaket = 8;
inline constexpr int kPaketBytes = kRecordBytes * kRecordsPerPaket;
inline constexpr int kMaxRecordPakets = 2048;
// The last packet must hold fewer than eight records, so a full table takes one less.
inline constexpr int kMaxRecords = kMaxRecordPakets * kRecordsPerPaket - 1;
inline constexpr char kFill = 'b';

using BoxTabelle = std::array<std::array<qint32, 4>, 256>;

// What the packets are built from besides the grid.
struct Quelle {
    int generation = 2;       // 1: calc_pakets_tx, 2: calc_pakets_pq7
    bool stundenform = false; // the show table's hours form
    QString showname;         // edit_showname
    double time_transmit = 0; // the transmit lead, seconds
    const BoxTabelle* boxes = nullptr;
    // The ignition time text of the last row of the main show table: the pause record's time,
    // also when the grid holds only some boxes' rows.
    QString letzteZeit;
    bool pause = false;
};

struct Ergebnis {
    QList<QByteArray> pakets; // [0] the name packet; paket_count = pakets.size()
    int skipped = 0;          // rows not sent: no box/channel, system address 0, a bad box
    int records = 0;          // records built, the pause record included
    // Set when the records do not fit the transmitter's table; nothing must be sent then.
    bool zuViele = false;
};

// Packet 0: "`" and the name in Windows-1252, blanks as "_", filled with "_" to eight bytes.
QByteArray namensPaket(const QString& showname);
// The record time in hundredths of a second: ms div 10 less the rounded lead, at least 0.
int zeitwert(int ms, double time_transmit);
// The option byte of a row: its option number, 0 for "3", an empty cell or no number.
int optionswert(const QString& option);
// Generation 2: option + 4 x (letter - "a") for one group letter "a".."z" + 128 for sequence "1".
int erweiterteOption(const QString& option, const QString& gruppe, const QString& sequenz);
// A channel of a box/channel cell: the number after "/", up to a "(" with its blanks removed.
std::optional<int> kanalAusZelle(const QString& boxKanal);

// One 9-byte record with its checksum. `t` in hundredths of a second.
QByteArray record(int generation, bool stundenform, int t, int systemadresse, int funkbox, int kanal,
                  int option);

// calc_pakets_tx (generation 1) and calc_pakets_pq7 (generation 2) by the generation of `q`.
Ergebnis bauen(const ShowTable& grid, const Quelle& q);

} // namespace UploadPakete
