// The run sender's timing. Part one runs 300-cue shows in both send types on the real clock,
// through the send path, into the simulated transmitter on a pseudo-terminal, and prints for
// every frame its arrival minus its ideal moment (its tick on the 30 ms grid; +30 ms for the
// second frame of a fire pair; the next 10 ms boundary for a synchronisation frame), in µs.
// Part two runs a simulated hour on the manual clock with late, skipped and blocked ticks
// and prints how far the show clock strayed from the time that really passed.
//
// usage: bench_runsender [cues]   (default 300)
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/programfolder.h"
#include "support/manualclock.h"
#include "support/runengineprobe.h"
#include "support/transmittersimulator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

ShowTable show(int cues, int abstandMs) {
    ShowTable t;
    t.setRowCount(cues + 2);
    for (int i = 1; i <= cues; ++i) {
        t.setCell(1, i, QStringLiteral("%1/%2").arg(1 + (i - 1) / 70).arg(1 + (i - 1) % 70));
        t.setCell(2, i, MsInZeit(i * abstandMs));
    }
    return t;
}

void warten(QCoreApplication& app, const std::function<bool()>& fertig, int maxMs) {
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < maxMs)
        app.processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct Zahlen {
    double median = 0, p99 = 0, max = 0;
};

Zahlen auswerten(std::vector<qint64> v) {
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const auto at = [&](double q) { return double(v[size_t(q * double(v.size() - 1))]); };
    return {at(0.5), at(0.99), double(v.back())};
}

// One show on the real clock through the pseudo-terminal.
void echterLauf(QCoreApplication& app, bool showzeit, int cues) {
    TransmitterSimulator sim;
    IniFile(programFolderPath(QStringLiteral("velmora.ini")))
        .writeString(QStringLiteral("ComPorts"), QStringLiteral("1"), sim.portPath());
    LinkProbe link;
    link.setReceiverPort(1);
    if (!link.VerbindungOeffnen() || !link.ModemInformationenLesen()) {
        std::printf("radio port did not open\n");
        return;
    }
    warten(app, [&] { return link.modeminformationenGelesen; }, 2000);
    sim.clearReceived();
    link.isArmed = true;

    RunEngineProbe e(&link);
    e.ueberFunk = true;
    // Box/channel rows 100 ms apart (a pair takes a tick and a half); show-time rows just
    // beyond a cluster apart, so that each one sends a frame of its own.
    const ShowTable tabelle = show(cues, showzeit ? 520 : 100);
    e.setShowTabelle(&tabelle);
    e.fnTabelleKopieren();
    e.fnGetLetzteZuendung(e.letzteZuendung);
    e.showzeitSenden = showzeit;
    e.iShowStartKlick();
    const qint64 raster = e.senderRaster();
    // The program's clock and the simulator's steady clock count from different moments.
    const qint64 versatzUs = TransmitterSimulator::steadyUs() - Clock::nowUs();
    warten(app, [&] { return !e.show_laeuft; }, cues * 600 + 10000);

    qint64 bytes = 0;
    for (const auto& g : e.gesendet)
        bytes += g.frame.count(' ') + 1;
    warten(app, [&] { return sim.received().size() >= bytes; }, 2000);
    const QList<TransmitterSimulator::Arrival> ankunft = sim.arrivals();

    std::vector<qint64> abweichung, sendeVerzug, geschrieben;
    qint64 kleinsterPaarAbstand = 1 << 30, kleinsterSendeabstand = 1 << 30;
    qint64 takt = 0, ersterDesPaars = 0, ersterGesendet = 0;
    qsizetype pos = 0;
    for (const auto& g : e.gesendet) {
        const QStringList zahlen = g.frame.split(' ');
        pos += zahlen.size();
        if (pos > ankunft.size())
            break;
        const qint64 da = ankunft.at(pos - 1).atUs;
        const int code = zahlen.at(1).toInt();
        qint64 ideal = 0;
        if (code == 10 && zahlen.at(3) == QLatin1String("14")) {
            takt = raster + (g.tick - raster) / RunEngine::kSendetakt * RunEngine::kSendetakt;
            ideal = takt;
            ersterDesPaars = da;
            ersterGesendet = g.geschriebenUs;
        } else if (code == 10) {
            ideal = takt + RunEngine::kSendetakt;
            kleinsterPaarAbstand = std::min(kleinsterPaarAbstand, da - ersterDesPaars);
            kleinsterSendeabstand = std::min(kleinsterSendeabstand, g.steadyUs - ersterGesendet);
        } else if (code == 16 || code == 76) {
            takt = raster + (g.tick - raster) / RunEngine::kSendetakt * RunEngine::kSendetakt;
            ideal = (takt + 9) / 10 * 10;
        } else {
            continue; // run-control frames have no moment of their own
        }
        abweichung.push_back(da - (ideal * 1000 + versatzUs));
        sendeVerzug.push_back(g.steadyUs - (ideal * 1000 + versatzUs));
        geschrieben.push_back(g.geschriebenUs - (ideal * 1000 + versatzUs));
    }
    const Zahlen z = auswerten(abweichung);
    const Zahlen s = auswerten(sendeVerzug);
    const Zahlen w = auswerten(geschrieben);
    std::printf("%-12s %4d cues %5zu frames   arrival - ideal µs: median %7.0f  p99 %7.0f  max %7.0f",
                showzeit ? "show time" : "box/channel", cues, abweichung.size(), z.median, z.p99, z.max);
    if (!showzeit)
        std::printf("   pair gap min %.1f ms (from the first written: %.3f ms)", double(kleinsterPaarAbstand) / 1000.0,
                    double(kleinsterSendeabstand) / 1000.0);
    std::printf("\n%-32s handed to the port - ideal µs: median %7.0f  p99 %7.0f  max %7.0f\n", "", s.median,
                s.p99, s.max);
    std::printf("%-32s written and drained - ideal µs: median %7.0f  p99 %7.0f  max %7.0f\n", "", w.median, w.p99,
                w.max);
}

// An hour of show time on the manual clock, the timers late, skipped and blocked at random.
void simulierteStunde() {
    ManualClock uhr;
    uhr.setAutoStep(1); // every read moves it on, so the sender's waits end
    RunEngineProbe e;
    e.link->isArmed = true;
    const ShowTable tabelle = show(1800, 2000);
    e.setShowTabelle(&tabelle);
    e.fnTabelleKopieren();
    e.fnGetLetzteZuendung(e.letzteZuendung);
    e.showzeitSenden = true;
    e.iShowStartKlick();
    const qint64 basis = e.startSysZeit;

    std::mt19937 zufall(22);
    std::uniform_int_distribution<int> wahl(0, 99);
    std::uniform_int_distribution<int> spaet(1, 25), ausgelassen(20, 50), blockiert(300, 1000);
    qint64 letzterSendertakt = uhr.now();
    int schritte = 0, spaete = 0, ausgelassene = 0, blockierte = 0;
    qint64 abweichung = 0;
    while (e.show_laeuft) {
        const int w = wahl(zufall);
        int schritt = 10;
        if (w < 1) {
            schritt = blockiert(zufall);
            ++blockierte;
        } else if (w < 5) {
            schritt = ausgelassen(zufall);
            ++ausgelassene;
        } else if (w < 15) {
            schritt = 10 + spaet(zufall);
            ++spaete;
        }
        uhr.advance(schritt);
        const qint64 jetzt = uhr.now(); // the time base reads exactly this first
        e.show_timer_countTimer();
        if (e.show_laeuft)
            abweichung = std::max(abweichung, qAbs(qint64(e.zeit) - (jetzt - basis - 300)));
        if (uhr.now() - letzterSendertakt >= RunEngine::kSendetakt) {
            letzterSendertakt = uhr.now();
            e.show_timer_sendenTimer();
        }
        ++schritte;
    }
    std::printf("simulated hour: %d time-base ticks (%d late, %d skipped, %d blocked), %lld sync frames, "
                "show-clock drift max %lld ms\n",
                schritte, spaete, ausgelassene, blockierte, qlonglong(e.gesendet.size()), qlonglong(abweichung));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int cues = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    QTemporaryDir dir;
    setProgramFolderOverride(dir.path());
    setMinutenformAktiv(true);
    echterLauf(app, false, cues);
    echterLauf(app, true, cues);
    simulierteStunde();
    return 0;
}
