/*
 * Folds the folders of all power supplies into one reading: mains is connected when any mains
 * entry is online, and the first battery listed is the one reported. The battery flag is derived
 * last, from the charge and the charging state.
 */
#include "platform/powerstatus.h"

#include <QDir>
#include <QFile>

namespace {
QString& rootFolder() {
    static QString root;
    return root;
}

QString readValue(const QString& folder, const char* name) {
    QFile f(folder + "/" + name);
    // A missing file gives an empty text, which matches no type and is no number.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}
} // namespace

namespace PowerStatus {

void setRoot(const QString& root) { rootFolder() = root; }

PowerReading read() {
    PowerReading r;
    const QString root = rootFolder().isEmpty() ? QStringLiteral("/sys/class/power_supply") : rootFolder();
    QDir dir(root);
    if (!dir.exists())
        return r;
    r.queryOk = true;
    bool sawMains = false;
    bool mainsOnline = false;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = root + "/" + name;
        const QString type = readValue(folder, "type");
        if (type == "Mains") {
            sawMains = true;
            mainsOnline = mainsOnline || readValue(folder, "online") == "1";
        } else if (type == "Battery" && !r.hasBattery) {
            r.hasBattery = true;
            bool ok = false;
            const int capacity = readValue(folder, "capacity").toInt(&ok);
            r.percent = ok && capacity >= 0 && capacity <= 100 ? capacity : -1;
            const QString status = readValue(folder, "status");
            r.charging = status == "Charging";
        }
    }
    // Without a mains entry the state is inferred: a PC with no battery must be on mains, one with
    // a battery only while it charges.
    r.acOnline = sawMains ? mainsOnline : !r.hasBattery || r.charging;
    if (!r.hasBattery) {
        r.batteryFlag = 128;
    } else if (r.percent < 0) {
        r.batteryFlag = 255;
    } else {
        // The test for 5 must precede the one for 33. 80 gives 1, 50 gives 0, 20 gives 2 and 3
        // gives 4; 80 while charging gives 9.
        r.batteryFlag = r.percent > 66 ? 1 : r.percent < 5 ? 4 : r.percent < 33 ? 2 : 0;
        if (r.charging)
            r.batteryFlag |= 8;
    }
    return r;
}

} // namespace PowerStatus
