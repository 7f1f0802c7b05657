// A poll with ohm values of 20 receivers over a pseudo-terminal, on the real clock: for every
// queue tick, how long it holds the GUI thread beyond its prescribed waits (six frames with
// 400 ms after each), and how long after it the tick's answers are all applied.
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "support/recordingabfrageanzeige.h"
#include "support/transmittersimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kReceivers = 20;
constexpr int kErste = 100000;

// Tells whether the six entries that follow the receiver's id have all become "DEL". With the id
// at index 7, entries 8 to 13 are checked; the loop stops early at the end of the list.
bool antwortenDa(const QStringList& erwartet, const QString& id) {
    const qsizetype p = erwartet.indexOf(id);
    for (qsizetype k = p + 1; k <= p + 6 && k < erwartet.size(); ++k)
        if (erwartet.at(k) != QLatin1String("DEL"))
            return false;
    return true;
}

// Takes the values by copy because it sorts them, and needs at least one. For an even count the
// median is the upper of the two middle values: of 20 it is the eleventh smallest.
void statistik(const char* name, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    std::printf("%-44s %8.2f %8.2f %8.2f\n", name, v[v.size() / 2], sum / double(v.size()), v.back());
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    setProgramFolderOverride(dir.path());
    TransmitterSimulator sim;
    if (!sim.isValid())
        return 1;
    // The port path must be in the ini file before the connection is opened below, under the
    // number given to setReceiverPort.
    IniFile(dir.path() + "/velmora.ini").writeString("ComPorts", "1", sim.portPath());
    AbfrageProbe p;
    p.link.setReceiverPort(1);
    if (!p.link.VerbindungOeffnen() || !p.link.ModemInformationenLesen())
        return 1;
    // The modem's answer arrives through the event loop, so events are processed until it is
    // there. After 2 s the run continues without it.
    QElapsedTimer warten;
    warten.start();
    while (!p.link.modeminformationenGelesen && warten.elapsed() < 2000)
        app.processEvents();

    QByteArray ohm;
    // Seventy values, from 30 to 99, so that each position carries a different one.
    for (int k = 0; k < 70; ++k)
        ohm.append(char(30 + k));
    // Every receiver is registered on both sides: the simulator gets its answers, the probe its
    // device entry. Both use the same id, 100001 to 100020.
    for (int n = 1; n <= kReceivers; ++n) {
        const int id = kErste + n;
        sim.addReceiver(id, TransmitterSimulator::bytes({0, 100 + n, 1, 80, 0, 0, 0, 0, 0, 0, 65, 0, 5, 7, 9}));
        sim.setOhmValues(id, ohm);
        p.geraetEintragen(n, QString::number(id));
    }
    p.ohm = true;

    QElapsedTimer uhr;
    uhr.start();
    // Timed apart from the ticks because this call blocks by itself before the queue is worked
    // off.
    p.abfrage().Test_Box_all();
    const double belegung = double(uhr.nsecsElapsed()) / 1e6;

    std::vector<double> zusatz, bisAngewandt;
    int fehlend = 0;
    while (!p.abfrage().sendeListe.isEmpty()) {
        // The number of finished ticks gives the receiver now due: none finished means 100001.
        // This relies on one tick per receiver, in the order of their entry.
        const QString id = QString::number(kErste + int(zusatz.size()) + 1);
        uhr.restart();
        p.abfrage().BefehlSendenEvent();
        const double blockiert = double(uhr.nsecsElapsed()) / 1e6;
        // Takes off the six prescribed waits of 400 ms and spreads the rest over the frames. A
        // tick that blocks for 2460 ms gives 10 ms per frame.
        zusatz.push_back((blockiert - 6 * 400) / 6);
        uhr.restart();
        // The tick and the wait for its answers share 3000 ms. After 2460 ms of blocking, 540 ms
        // remain for the answers.
        while (!antwortenDa(p.link.erwarteteBefehle, id) && uhr.elapsed() < 3000 - blockiert)
            app.processEvents(QEventLoop::AllEvents, 1);
        if (!antwortenDa(p.link.erwarteteBefehle, id))
            ++fehlend;
        // A tick that ran out of time is recorded too, with the time waited until then, so it
        // raises the mean and worst figures as well as the count.
        bisAngewandt.push_back(double(uhr.nsecsElapsed()) / 1e6);
    }
    std::printf("poll with ohm values, %d receivers over a pseudo-terminal (ms)\n", kReceivers);
    std::printf("occupancy measurement: %.1f blocked, 7100 prescribed\n", belegung);
    std::printf("%-44s %8s %8s %8s\n", "per tick", "median", "mean", "worst");
    statistik("GUI blocked beyond the waits, per frame", zusatz);
    statistik("tick's answers applied, after the tick", bisAngewandt);
    std::printf("ticks whose answers were not all applied before the next: %d of %d\n", fehlend,
                int(zusatz.size()));
    return 0;
}
