#pragma once
#include "radio/unit_befehl.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class TReservekanal;

// What a press on a console reserve button sends and records, free of the console's widgets:
// the two frames of an entry's function, whether they may leave, and the marks afterwards.
namespace ReserveAbschuss {

constexpr int kErstesWarten = 30;   // after the first frame
constexpr int kZweitesWarten = 300; // after the second
constexpr int kGruppenStart = 80;   // entries from here on are the group pages' pairs

// The six data bytes of a sequence frame as a data text: the start time (milliseconds, or
// hundredths in the hours form) in three bytes, most significant first, the duration in
// hundredths low byte first, then 0.
QString SequenzDatenAufbereiten(int startMs, int endMs, bool stundenForm);

// The group byte: 91 for "ALL", 123 for "all", else the first character's code; empty for
// no group ("-" or an empty text).
std::optional<int> GruppenByte(const QString& gruppe);

struct Rahmen {
    TBefehl erster;  // sent with kErstesWarten
    TBefehl zweiter; // sent with kZweitesWarten
};

// The two frames of the entry's function; empty for function 0 and for a group press without
// a group. A sequence's times are the show table's times of its first and last row.
std::optional<Rahmen> Befehle(const TReservekanal& eintrag, bool stundenForm, int seqStartMs = 0,
                              int seqEndMs = 0);

struct Lage {
    bool scharf = false;           // the receiver window is armed
    bool darfBefehlSenden = false; // the run engine may send (armed, not following another show)
    bool gruppenSeite = false;     // the press came from a group page
    bool gruppenScharf = false;    // the group pages' fire key is on
};

// Whether the entry's frames may be sent in this situation.
bool SendenErlaubt(const TReservekanal& eintrag, const Lage& lage);

// The pre-selection of a press with the fire key on: with the double-click setting a first
// press on an entry only selects it and a second one fires; any non-left press only selects.
// True when this press fires; `letzterReservekanal` keeps the selected entry (-1 for none).
bool Ausloesen(int index, int& letzterReservekanal, bool isDoppelklickEin, bool linkeTaste);

// The first of all entries whose shortcut is exactly `zeichen` (case counts), -1 for none.
int ShortcutEintrag(const std::vector<std::unique_ptr<TReservekanal>>& eintraege, const QString& zeichen);

// Records a firing of entry `index`: its count and fired mark, and on a group page clears the
// fired mark of its pair partner, so only the pair's last pressed button shows as fired.
void Abgefeuert(std::vector<std::unique_ptr<TReservekanal>>& eintraege, int index, bool gruppenSeite);

} // namespace ReserveAbschuss
