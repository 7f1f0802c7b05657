#pragma once
#include <QString>

class BoxConfig;
class ShowTable;

// The spacing of cues on one receiver box: two channels of an ordinary box in the same block
// of ten need 10 ms between them; the liquid flame device must finish an effect and move its
// head, the gas flame projector finish an effect and wait its gap, before the next one starts.
struct Abstandskonflikt {
    int zeile = 0;          // the earlier row that is too close, or the checked row itself
    int mindestabstand = 0; // ms the conflict needed; 0 without one
};

// Row R against the cues of the 10 seconds before it, newest first; the first conflict wins.
// The gaps after an effect, `time_liquid` and `time_brenner`, are in seconds. A row whose time
// or effect time does not read is in no conflict, and the scan goes past it.
Abstandskonflikt CheckValidity(const ShowTable& table, const BoxConfig& boxen, double time_liquid,
                               double time_brenner, int R);

// The cue row with the largest effect time (the first of equal ones), -1 when no cue has one.
int GroessteEffektzeitZeile(const ShowTable& table);
