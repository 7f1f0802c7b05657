// Timecode following of the run engine: an external timecode module leads the show. The
// display timer reads the module's time, the following timer keeps the own clock and the
// music on it and jumps when they drift apart, the loss timer carries the show on when the
// timecode falls silent, and the pause timer pauses it after a long silence.
#include "console/runengine.h"

#include "app/zeittexte.h"
#include "platform/audioplayer.h"
#include "platform/clock.h"

#include <cstdlib>

namespace {
// The console runs this far from the timecode before its clock is based on it afresh.
constexpr int kNeuBasieren = 200;
// The music is started afresh beyond this difference.
constexpr int kMusikNeu = 250;
// Beyond the following timer's interval plus this the show jumps to the timecode.
constexpr int kSprungZusatz = 150;
// Silence up to this long is no loss yet.
constexpr int kStille = 180;
// The wait between the two synchronisation frames sent past the last row.
constexpr int kSyncAbstand = 70;

void starten(QTimer& timer) {
    if (!timer.isActive())
        timer.start();
}
} // namespace

int RunEngine::timecodeVerschieben(int tc) {
    const ::Sendeoptionen::Versatz versatz = timecodeEingang().versatz;
    sendeoptionen.lShowzeit = ::Sendeoptionen::Showzeit(tc, versatz);
    return tc + ::Sendeoptionen::VersatzMs(versatz);
}

void RunEngine::timerTimecode_ZeitZeigenTimer() {
    const TBefehl b = timecodeEingang().rahmen;
    // The frame carries hundredths; without a frame the bytes read -1 and the time is negative.
    const int tc = (b.getDaten(1) * 65536 + b.getDaten(2) * 256 + b.getDaten(3)) * 10;
    wird_TCM_empfangen = tc != letzteGueltigeTCM;
    if (tc < 0)
        return;
    sendeoptionen.lTarvoZeit = MsInLaufzeit(tc);
    timecodeVerschoben = timecodeVerschieben(tc);
    anzeige.lTCM_Zeit = isStoppKlicked ? "STOPP (" + sendeoptionen.lTarvoZeit + ")" : sendeoptionen.lTarvoZeit;
    letzteGueltigeTCM = tc;
    starten(timerTimecodeZeit_Aus);
    TimecodeAnzeigen();
}

// Armed by a display tick: the display stops 400 ms later unless timecode bytes keep coming.
void RunEngine::timerTimecodeZeit_AusTimer() {
    timerTimecode_ZeitZeigen.stop();
    timerTimecodeZeit_Aus.stop();
}

void RunEngine::timerTimecodeTimer() {
    const TimecodeEingang ein = timecodeEingang();
    if (!ein.empfangen) {
        ModusAnpassen(2, 0);
        return;
    }
    if (sendeoptionen.timecodeSyncEin) {
        const int diff = zeit - timecodeVerschoben;
        MusikVersatz = -50;
        if (timecodeVerschoben < 0)
            zeit_anpassen = 1;
        if (show_laeuft && (std::abs(diff) < kNeuBasieren || !wird_TCM_empfangen))
            return;

        starten(show_timer_count);
        if (zeit_anpassen == 1) {
            startSysZeit = Clock::nowMs();
            startZeit = timecodeVerschoben;
            verschiebungZeit = 0;
        } else if (zeit_anpassen == 2) {
            zeit = timecodeVerschoben;
            fnMusikZuZeitpunktStarten(timecodeVerschoben);
        }
        anzeige.lTCM = true;

        if (!show_laeuft) {
            // Start and pause once, so the receivers stand where the timecode is, then run.
            ModusAnpassen(3, zeit);
            ModusAnpassen(2, zeit);
            ModusAnpassen(3, zeit);
        } else if (zeit < 0) {
            fnMusikStoppen();
        } else if (std::abs(diff) > kMusikNeu || !(musikVorhanden() && musik()->isPlaying())) {
            fnMusikZuZeitpunktStarten(zeit - MusikVersatz);
        }

        const int schwelle = timerTimecode.interval() + kSprungZusatz;
        if (diff > schwelle || diff < -schwelle) {
            zeit = timecodeVerschoben;
            naechsteZuendungSuchen();
            senden_row = akt_row;
            ModusAnpassen(3, zeit);
            if (zeit < dauer) {
                fnMusikZuZeitpunktStarten(zeit - MusikVersatz);
            } else {
                zeit_anpassen = 1;
                fnMusikStoppen();
                startZeit = 0;
                verschiebungZeit = zeit;
            }
            if (diff < -schwelle && akt_row == 0)
                akt_row = 1;
        } else if (zeit > 0 && zeit < kSprungZusatz) {
            zeit = timecodeVerschoben;
            naechsteZuendungSuchen();
            senden_row = akt_row;
        }

        if (showzeitSenden && zeitVon(grid_Show.rowCount() - 2) < zeit)
            synchronisationNachLetzterZeile();
        AnzeigeAktualisieren();
    }
    starten(timerTimecode_Timeout);
}

// Past the last row the timecode may run on: other consoles keep following the show time.
void RunEngine::synchronisationNachLetzterZeile() {
    const auto showzeit = [this] { return int(Clock::nowMs() - startSysZeit) + startZeit; };
    senden_(Synchronisationsbefehl(true, senden_vorlaufzeit, 0, showzeit()), kSyncAbstand);
    senden_(Synchronisationsbefehl(false, senden_vorlaufzeit, 0, showzeit()), 0);
}

void RunEngine::nachTimecodeVerlustBinden(const TimecodeEingang& ein) {
    // The last shifted timecode, from the module's time as the send options show it.
    const int versatz = ::Sendeoptionen::VersatzMs(ein.versatz);
    verschiebungZeit = VorzeichenzeitInMs(sendeoptionen.lTarvoZeit).value_or(0) + versatz;
    if (musikVorhanden() && zeit < musik()->lengthMs()) {
        zeit_anpassen = 2;
        dauer = double(musik()->lengthMs());
    } else {
        zeit_anpassen = 1;
    }
}

void RunEngine::timerTimecode_TimeoutTimer() {
    if (!show_laeuft)
        return;
    if (!sendeoptionen.timecodeSyncEin) {
        timerTimecode_Timeout.stop();
        return;
    }
    const TimecodeEingang ein = timecodeEingang();
    const qint64 jetzt = Clock::nowMs();
    if (jetzt - ein.letzterTimecode <= kStille)
        return;
    if (ein.cbSekunden) {
        if (timerTimecode.isActive())
            nachTimecodeVerlustBinden(ein);
        timerTimecode.stop();
        // Within the carry-on time the clock moves on by this timer's steps; after it the
        // clock runs freely until the pause timer pauses the show.
        if (jetzt - std::abs(ein.letzterTimecode) <= qint64(ein.timeoutSekunden) * 1000) {
            verschiebungZeit += timerTimecode_Timeout.interval();
            ModusAnpassen(3, 0);
        }
        startZeit = 0;
    } else {
        timerTimecode_Timeout.stop();
        timerTimecode.stop();
        nachTimecodeVerlustBinden(ein);
        ModusAnpassen(3, 0);
        startZeit = 0;
    }
}

void RunEngine::timerTimecode_PauseTimer() {
    if (timecodeEingang().cbSekunden && show_laeuft) {
        ModusAnpassen(2, 0);
        timerTimecode_Timeout.stop();
        verschiebungZeit = VorzeichenzeitInMs(anzeige.lbl_time_selbst).value_or(0);
    }
    timerTimecode_Pause.stop();
}
