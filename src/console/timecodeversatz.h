#pragma once
#include <QString>

// The operator's offset between the timecode heard and the show time: four edits (hours,
// minutes, seconds, hundredths, each read as an integer) and a sign, "+" adding it.
struct TimecodeVersatz {
    QString stunden, minuten, sekunden, hundertstel;
    QString vorzeichen = QStringLiteral("+");

    int ms() const;
    // The timecode tc shifted by the offset.
    int verschieben(int tc) const;
};

// A shifted time as the send options show it: the running-time text, "-" in front when negative.
QString VerschobeneZeitText(int ms);
