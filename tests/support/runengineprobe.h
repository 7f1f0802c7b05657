#pragma once
#include "console/runengine.h"
#include "support/recordingcomport.h"
#include "platform/clock.h"
#include "radio/diagnosticlog.h"
#include "support/linkprobe.h"
#include "support/recordingcomport.h"

#include <QList>
#include <QStringList>
#include <chrono>
#include <memory>

// The run engine with a recording send function: every frame it hands to the send path is
// noted with its wait and the show time and tick count of that moment. With `ueberFunk` the
// frame then goes on through the real link (a pseudo-terminal test); `sendenScheitert` makes
// every send fail. Without a link of its own it gets a LinkProbe on a recording port, so
// isArmed and the other link fields are there to set.
class RunEngineProbe : public RunEngine {
public:
    struct Gesendet {
        QString frame; // decimal, as the logs show it
        int wartezeit = 0;
        int zeit = 0;      // the engine's show time when it was sent
        qint64 tick = 0;   // the monotonic clock when it was sent
        qint64 steadyUs = 0; // the same moment on the steady clock, in microseconds
        qint64 geschriebenUs = 0; // on the steady clock when the send path returned
    };

    explicit RunEngineProbe(Funkverbindung* funk = nullptr) {
        if (!funk) {
            m_eigeneLink = std::make_unique<LinkProbe>(std::make_unique<RecordingComPort>());
            funk = m_eigeneLink.get();
        }
        link = funk;
        setFunkverbindung(funk);
        diag.setRunLog();
        setDiagnoseLog(&diag);
    }

    Funkverbindung* link = nullptr;
    DiagnosticLog diag;
    QList<Gesendet> gesendet;
    bool ueberFunk = false;
    bool sendenScheitert = false;
    int anzeigen = 0;
    // What the timecode following reads: the port's last frame and the send options.
    TimecodeEingang tc;
    // Sets the timecode frame to `ms` (the module counts hundredths) heard at the clock's now.
    void timecodeHoeren(int ms) {
        const int h = ms / 10;
        tc.rahmen.FDaten = {0, h / 65536, h / 256 % 256, h % 256, 0};
        tc.rahmen.FLaenge = 5;
        tc.empfangen = true;
        tc.letzterTimecode = Clock::nowMs();
    }

    // "frame /wait" for every frame sent, in order.
    QStringList frames() const {
        QStringList out;
        for (const Gesendet& g : gesendet)
            out.append(QStringLiteral("%1 /%2").arg(g.frame).arg(g.wartezeit));
        return out;
    }
    // The show time of a moment: the clock is set there (the own clock's base applied).
    qint64 tickBeiShowzeit(int t) const { return startSysZeit + (t - startZeit - verschiebungZeit); }

    using RunEngine::istScharf;

    static qint64 steadyUs() {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }

protected:
    bool BefehlSenden(const TBefehl& befehl, int wartezeit) override {
        gesendet.append({befehl.toString(), wartezeit, zeit, Clock::nowMs(), steadyUs(), 0});
        const bool ok = !sendenScheitert && (!ueberFunk || RunEngine::BefehlSenden(befehl, wartezeit));
        gesendet.last().geschriebenUs = steadyUs();
        return ok;
    }
    void AnzeigeAktualisieren() override { ++anzeigen; }
    TimecodeEingang timecodeEingang() const override { return tc; }

private:
    std::unique_ptr<LinkProbe> m_eigeneLink;
};

// The radio link of a receiver window that hands heard frames to a console, as the program's
// receiver window does, while recording them as LinkProbe does.
class ConsoleLinkProbe : public LinkProbe {
public:
    using LinkProbe::LinkProbe;
    RunEngine* konsole = nullptr;

protected:
    bool KonsoleFolgtFremdsender() const override { return konsole && konsole->KonsoleFolgtFremdsender(); }
    void KonsoleModusAnpassen(int modus, int zeit) override {
        LinkProbe::KonsoleModusAnpassen(modus, zeit);
        if (konsole)
            konsole->KonsoleModusAnpassen(modus);
    }
    void FremdeShowzeitFolgen(int code, const FremdeShowzeit& z) override {
        LinkProbe::FremdeShowzeitFolgen(code, z);
        if (konsole)
            konsole->FremdeShowzeitFolgen(code, z);
    }
};
