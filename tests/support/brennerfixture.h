#pragma once
// A small "Brenner.xml" whose values make the flame-effect expansions easy to follow:
// - opening times of the liquid and gas devices: "a" 0,10 s, "b" 0,20 s, ... "w" 2,30 s;
//   of the CO2 jet: "a" 0,05 s, "b" 0,10 s, ... "w" 1,15 s;
// - liquid channels (description "K" and the number, start channel n, end channel n + 4):
//   1: no ignitions, base 1500 ms; 2: 2 ignitions, base 300 ms; 3: 3 ignitions, base 1100 ms;
//   4: 1 ignition, base 6950 ms; every other channel 1 ignition, base 0;
// - CO2 channels: 1: no ignitions, base 800 ms; 2: 2 ignitions, base 100 ms; every other
//   channel 1 ignition, base 0.
#include <QByteArray>

inline QByteArray brennerFixtureXml() {
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<brenner_infos>\n";
    const auto el = [](const QByteArray& name, const QByteArray& value) {
        return "<" + name + ">" + value + "</" + name + ">";
    };
    for (int n = 1; n <= 66; ++n) {
        const QByteArray k = QByteArray::number(n);
        const int ign[] = {0, 0, 2, 3, 1};
        const int time[] = {0, 1500, 300, 1100, 6950};
        const bool special = n <= 4;
        x += "<Kanal-" + k + ">" + el("Ignitions", QByteArray::number(special ? ign[n] : 1)) +
             el("IgnitionTime", "0") + el("Description", "K" + k) + el("Direction", "L") +
             el("Time", QByteArray::number(special ? time[n] : 0)) + el("Angle", "0") + el("UsedChannel", k) +
             el("StartChannel", k) + el("EndChannel", QByteArray::number(n + 4)) + "</Kanal-" + k + ">\n";
    }
    for (int n = 1; n <= 64; ++n) {
        const QByteArray k = QByteArray::number(n);
        const QByteArray ign = n == 1 ? "0" : n == 2 ? "2" : "1";
        const QByteArray time = n == 1 ? "800" : n == 2 ? "100" : "0";
        x += "<GustarKanal-" + k + ">" + el("Ignitions", ign) + el("Direction", "D") + el("Time", time) +
             el("Angle", "0") + el("UsedChannel", k) + "</GustarKanal-" + k + ">\n";
    }
    for (int n = 1; n <= 23; ++n) {
        const QByteArray letter(1, char('a' + n - 1));
        const auto sekunden = [](int hundredths) {
            return QByteArray::number(hundredths / 100) + "," + QByteArray::number(hundredths % 100).rightJustified(2, '0');
        };
        x += "<si-" + QByteArray::number(n) + ">" + el("Effektzeit", sekunden(10 * n)) + el("Gruppe", letter) +
             "</si-" + QByteArray::number(n) + ">\n";
        x += "<gustar-" + QByteArray::number(n) + ">" + el("Effektzeit", sekunden(5 * n)) + el("Gruppe", letter) +
             "</gustar-" + QByteArray::number(n) + ">\n";
    }
    return x + "</brenner_infos>\n";
}
