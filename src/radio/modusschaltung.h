#pragma once
#include "radio/unit_befehl.h"

#include <QString>

class Funkverbindung;

// Mode frames go out several times in a row: no receiver answers them, so repeating is the
// only guard against a frame lost on the air.
inline constexpr int kModusWiederholungen = 4;
// Waits after a mode frame: the broadcasts and the star reset, the group frames, the wake-up.
inline constexpr int kWarteBroadcastMs = 26;
inline constexpr int kWarteGruppeMs = 30;
inline constexpr int kWarteWakeupMs = 50;

// How many copies of a frame left and, when one did not, why.
struct Sendeergebnis {
    int gesendet = 0;
    QString fehler; // empty when every copy left
    bool vollstaendig() const { return fehler.isEmpty(); }
    bool keiner() const { return gesendet == 0; }
};

// Sends `befehl` kModusWiederholungen times with `wartezeit` after each; the first copy that
// is refused or not written ends the sending, since the receivers' state is unknown from there.
Sendeergebnis ModusSenden(Funkverbindung& link, const TBefehl& befehl, int wartezeit);

// What a frame does to the mark that receivers may be armed: arming frames set it (the
// broadcast 36, and 45, 46 or 49 with mode 2), the all-test broadcast (38 with 15) clears it.
enum class ScharfWirkung { keine, setzen, loeschen };
ScharfWirkung ScharfWirkungVon(const TBefehl& befehl);

// The switch of the whole system between test and armed on the link: the broadcast goes out
// four times, 26 ms apart, and the PC takes the state the receivers may be in after what left.
// Test: only when every copy left; otherwise the PC keeps its state (an armed PC stays armed).
// Armed: as soon as one copy left, or at once with `nurPC`, which sends nothing.
struct Statuswechsel {
    bool test = false;   // the state asked for
    bool gewechselt = false; // the PC now shows the state asked for
    Sendeergebnis senden;
};
Statuswechsel TestSchalten(Funkverbindung& link);
Statuswechsel ArmedSchalten(Funkverbindung& link, bool nurPC);
