#include "console/timecodeversatz.h"

#include "app/zeittexte.h"

int TimecodeVersatz::ms() const {
    // An edit that reads no number counts as 0, as while the operator is typing.
    return stunden.trimmed().toInt() * 3600000 + minuten.trimmed().toInt() * 60000
           + sekunden.trimmed().toInt() * 1000 + hundertstel.trimmed().toInt() * 10;
}

int TimecodeVersatz::verschieben(int tc) const {
    return vorzeichen == QStringLiteral("+") ? tc + ms() : tc - ms();
}

QString VerschobeneZeitText(int ms) {
    return ms < 0 ? QStringLiteral("-") + MsInLaufzeit(-ms) : MsInLaufzeit(ms);
}
