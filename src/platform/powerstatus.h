#pragma once
#include <QString>

// The PC's power status as the battery displays need it, read from
// /sys/class/power_supply (the root can be pointed at a test folder).
struct PowerReading {
    bool queryOk = false;   // the power status could be read at all
    bool acOnline = true;   // mains power connected
    bool hasBattery = false;
    int percent = -1;       // battery charge 0..100, -1 unknown
    bool charging = false;
    // Battery flag in the form the battery texts are chosen from: 1 high, 2 low, 4 critical,
    // 8 charging (added), 128 no battery, 255 unknown.
    int batteryFlag = 255;
};

namespace PowerStatus {
PowerReading read();
void setRoot(const QString& root); // empty restores /sys/class/power_supply
} // namespace PowerStatus
