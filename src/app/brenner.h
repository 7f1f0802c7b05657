#pragma once
#include <QString>

// Options of one flame-effect box, held in the flame-box list of the show. A plain record:
// the windows read and write its properties directly.
struct TBrennerBox {
    QString BoxNr;             // box number as decimal text, the key of the list
    double KleineFlamme = 0.4; // small-flame value
    double GrosseFlamme = 0.8; // large-flame value
    int Anfangswinkel = 1;     // start angle
    int Endwinkel = 15;        // end angle
    QString BrennerArt;        // "Q7 Ignaro", "Zezezororire WQ7" or "CO2 Gustar"
};

// One channel of the liquid flame device, as "Brenner.xml" defines it.
struct TBrenner {
    int ignitions = 0;    // number of ignitions the channel fires
    int ignitionTime = 0; // kept, not used
    QString description;  // the tag put in brackets in front of a cue's description
    QString direction;    // kept, not used
    int time = 0;         // base time of the channel in milliseconds, added to the effect time
    QString usedChannel;  // kept, not used
    QString winkel;       // kept, not used
    int anfangskanal = 0; // first channel of the channel's range
    int endkanal = 0;     // last channel of that range
};

// One channel of the CO2 jet, as "Brenner.xml" defines it; only ignitions and time are used.
struct TGustar {
    int ignitions = 0;
    QString direction;
    int time = 0; // milliseconds
    QString usedChannel;
    QString winkel;
};
