/*
 * Keeps the clock of a running show and derives from it the current table row, the music position,
 * the show end and the state of the console's controls. Clicks, timer ticks and frames heard from
 * another sender mostly end in ModusAnpassen, which sets the flags, timers and times of a mode
 * together. While a show runs, show_timer_countTimer renews zeit either from this PC's clock or,
 * with zeit_anpassen at 4, by counting on from the time last heard. The own clock needs
 * startSysZeit, startZeit and verschiebungZeit to fit each other before its first tick. What the
 * console is to show is written to anzeige and announced by AnzeigeAktualisieren.
 */
#include "console/runengine.h"

#include "app/language.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "platform/audioplayer.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "radio/busywait.h"
#include "radio/diagnosticlog.h"

#include <QtMath>
#include <cstdlib>

namespace {
// Only prepares the timer; it stays stopped until start(). Qt's default coarse type may be off by
// about 5 %, too much for the 10 ms show clock and the send grid, hence the precise type.
void einrichten(QTimer& timer, const char* name, int ms) {
    timer.setObjectName(QString::fromLatin1(name));
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(ms);
}
} // namespace

RunEngine::RunEngine() {
    // timeoutE and autosyncTime count in seconds and are multiplied by 1000 where they are
    // compared, while abstandZeit is in milliseconds. With these values a silent foreign sender is
    // replaced after 20 s if auto sync is on, before the pause after 30 s.
    m_standard.sendeZeit = 130;
    m_standard.abstandZeit = 180;
    m_standard.timeoutE = 30;
    m_standard.timeoutS = 15;
    m_standard.autosyncTime = 20;

    einrichten(show_timer_count, "show_timer_count", 10);
    einrichten(show_timer_senden, "show_timer_senden", kSendetakt);
    show_timer_senden.setSingleShot(true); // rescheduled on its grid after every tick
    einrichten(show_timer_zeit_zeigen, "show_timer_zeit_zeigen", 100);
    einrichten(show_timer_tabelle, "show_timer_tabelle", 200);
    einrichten(show_timer_timeout, "show_timer_timeout", 500);
    einrichten(timerTimecode, "timerTimecode", 200);
    einrichten(timerTimecode_Timeout, "timerTimecode_Timeout", 200);
    einrichten(timerTimecode_ZeitZeigen, "timerTimecode_ZeitZeigen", 10);
    einrichten(timerTimecodeZeit_Aus, "timerTimecodeZeit_Aus", 400);
    einrichten(timerTimecode_Pause, "timerTimecode_Pause", 10000);

    // The timer is also the context object of its connection, so a handler that captured `this` is
    // disconnected when its timer is destroyed.
    auto verbinden = [](QTimer& timer, auto handler) {
        QObject::connect(&timer, &QTimer::timeout, &timer, handler);
    };
    verbinden(show_timer_count, [this] { show_timer_countTimer(); });
    verbinden(show_timer_senden, [this] { senderTakt(); });
    verbinden(show_timer_zeit_zeigen, [this] { show_timer_zeit_zeigenTimer(); });
    verbinden(show_timer_tabelle, [this] { show_timer_tabelleTimer(); });
    verbinden(show_timer_timeout, [this] { show_timer_timeoutTimer(); });
    verbinden(timerTimecode, [this] { timerTimecodeTimer(); });
    verbinden(timerTimecode_Timeout, [this] { timerTimecode_TimeoutTimer(); });
    verbinden(timerTimecode_ZeitZeigen, [this] { timerTimecode_ZeitZeigenTimer(); });
    verbinden(timerTimecodeZeit_Aus, [this] { timerTimecodeZeit_AusTimer(); });
    verbinden(timerTimecode_Pause, [this] { timerTimecode_PauseTimer(); });

    // The sender runs from the start, idle until a show runs.
    senderStarten();
}

RunEngine::~RunEngine() = default;

void RunEngine::LogMsg(const QString& text, bool force) const {
    if (DiagnosticLog* log = diagnoseLog())
        log->LogMsg(text, force);
}

// Show time by this PC's clock: time since startSysZeit, plus the show time at which the run
// began, plus the shift. Begun at 12000 with no shift, it gives 12250 after 250 ms. Meaningful
// only once a mode has set startSysZeit.
int RunEngine::eigeneZeit() const {
    return int(Clock::nowMs() - startSysZeit) + startZeit + verschiebungZeit;
}

// Blocks in a busy loop until the clock is a multiple of n: with n = 100 and a clock of 12345 it
// returns at 12400. No timer of this thread fires meanwhile, and n must not be 0.
void RunEngine::warteAufVielfaches(int n) const {
    while (Clock::nowMs() % n != 0) {
    }
}

// --- controls --------------------------------------------------------------------------------

void RunEngine::fnStartEnabled(bool b) { anzeige.startEnabled = b; }
void RunEngine::fnPauseEnabled(bool b) { anzeige.pauseEnabled = b; }
void RunEngine::fnPauseWeiterVisible(bool b) { anzeige.pauseWeiterVisible = b; }

void RunEngine::fnStopEnabled(bool b) {
    // Following another sender's show, its operator must always be able to stop here.
    anzeige.stopEnabled = b || (show_laeuft && einstellungen().senden_extern);
}

void RunEngine::knoepfe(bool s, bool p, bool r, bool t) {
    fnStartEnabled(s);
    fnPauseEnabled(p);
    fnPauseWeiterVisible(r);
    fnStopEnabled(t);
}

void RunEngine::letztesSignalZeigen(bool sichtbar) { anzeige.letztesSignalVisible = sichtbar; }

void RunEngine::werkzeugeFreigeben(bool showAktualisieren, bool track) {
    anzeige.bShowAktualisieren = showAktualisieren;
    anzeige.bTrackLaden = track;
    anzeige.bTrackLoeschen = track;
}

// Called after the caller has set its own buttons, because a console set to follow another sender
// must end with start, pause and continue off, whatever the mode chose.
void RunEngine::sendetypText() {
    if (einstellungen().senden_extern) {
        anzeige.lbl_time = SprachtextHolen(QStringLiteral("rb_senden_art_extern"));
        knoepfe(false, false, false, false);
        if (m_funk)
            m_funk->externerEmpfang = true;
    } else {
        anzeige.lbl_time = SprachtextHolen(showzeitSenden ? QStringLiteral("rb_senden_art_showzeit")
                                                          : QStringLiteral("rb_senden_art_box_kanal"));
    }
}

bool RunEngine::musikVorhanden() const {
    const AudioPlayer* m = musik();
    return m && m->isOpen();
}

void RunEngine::musikBinden() {
    // 2 stands for an open track that still reaches the current show time, 1 for none. Either
    // value overwrites a 4, so this call also ends following another sender; whatever must still
    // know about the following has to run before it.
    zeit_anpassen = musikVorhanden() && zeit < musik()->lengthMs() ? 2 : 1;
}

// --- timers ----------------------------------------------------------------------------------

void RunEngine::senderStarten() {
    m_senderAktiv = true;
    // The grid starts at this moment and later ticks are computed from it. The timer is set
    // kSendetaktVorlauf short of the first grid point, and senderTakt waits out the rest.
    m_senderRaster = Clock::nowMs();
    m_naechsterTakt = m_senderRaster + kSendetakt;
    show_timer_senden.start(kSendetakt - kSendetaktVorlauf);
}

void RunEngine::senderStoppen() {
    m_senderAktiv = false;
    show_timer_senden.stop();
}

void RunEngine::senderTakt() {
    if (!m_senderAktiv)
        return;
    // Only a running show is worth the wait; an idle console wakes when the timer says.
    while (show_laeuft && Clock::nowMs() < m_naechsterTakt) {
    }
    show_timer_sendenTimer();
    // The tick itself may have stopped the sender, for instance through a change of mode;
    // rescheduling here would bring it back to life.
    if (!m_senderAktiv)
        return;
    // The next point of the grid still ahead: a tick that came late or took long never
    // moves the ticks after it.
    const qint64 jetzt = Clock::nowMs();
    // The integer division counts the grid steps already passed, and one more gives the next
    // point. Were kSendetakt 100, with the grid begun at 1000 and the clock at 1234, this gives
    // 1000 + (2 + 1) * 100 = 1300.
    m_naechsterTakt = m_senderRaster + ((jetzt - m_senderRaster) / kSendetakt + 1) * kSendetakt;
    const int vorlauf = show_laeuft ? kSendetaktVorlauf : 0;
    // A tick that took so long that the next point is nearer than the lead would give a negative
    // interval, so it is held at 0 and fires as soon as the event loop runs again.
    show_timer_senden.start(int(qMax<qint64>(0, m_naechsterTakt - jetzt - vorlauf)));
}

// Starts the sender's grid anew at this moment. Modes may set startSysZeit just after this call,
// since no timer can fire before control returns to the event loop.
void RunEngine::fnTimerStarten() {
    show_timer_count.start();
    senderStarten();
    show_timer_zeit_zeigen.start();
    show_timer_tabelle.start();
    show_laeuft = true;
}

// Clears show_laeuft, so a caller that needs the running show's time must take it first.
// timerTimecode_Pause is not stopped here; modes 1 and 4 do that themselves.
void RunEngine::fnTimerStoppen() {
    show_timer_count.stop();
    senderStoppen();
    show_timer_zeit_zeigen.stop();
    show_timer_tabelle.stop();
    timerTimecode.stop();
    timerTimecode_Timeout.stop();
    show_laeuft = false;
}

// Also turns pause and stop off, so callers that want these buttons on set them after this call.
// The same order holds for pWarnung.
void RunEngine::fnTimeoutReset() {
    timeout = 0;
    anzeige.iSendeartWechseln1 = false;
    anzeige.iSendeartWechseln2 = false;
    anzeige.pWarnung = false;
    show_timer_timeout.stop();
    fnPauseEnabled(false);
    fnStopEnabled(false);
}

void RunEngine::fnWatcherArmedSchalten() {
    if (!m_funk)
        return;
    // A heard synchronisation frame names no sender, so it never arms this PC: its receivers
    // may be armed, though, and another's show is kept safe from polls and ohm tests.
    if (!m_funk->empfaengerScharfMoeglich) {
        m_funk->empfaengerScharfMoeglich = true;
        LogMsg(QStringLiteral("Fremde Show gehört: Empfänger können scharf sein; dieser PC bleibt, wie er ist"));
    }
    // Unlike the log entry above, which comes once per change of the flag, this is repeated with
    // each frame heard while the status test is on.
    if (m_funk->statusTest)
        FremdeShowSchuetzen();
}

// A console with zeit_anpassen at 4 follows another sender and stays silent even when armed, so
// that two consoles do not send the same show.
bool RunEngine::darfBefehlSenden() const { return istScharf() && zeit_anpassen != 4; }

// --- run-control frames ----------------------------------------------------------------------

bool RunEngine::BefehlSenden(const TBefehl& befehl, int wartezeit) {
    if (!m_funk)
        return false;
    // Passes on a copy, so the caller's const frame is untouched and can be sent again.
    return m_funk->Befehl_senden(TBefehl(befehl), wartezeit);
}

// Sends and keeps the error display in step with the result: a failure stays visible until a later
// frame gets out. A missing radio counts as a failure too. The result does not stop the show.
bool RunEngine::senden_(const TBefehl& befehl, int wartezeit) {
    const bool gesendet = BefehlSenden(befehl, wartezeit);
    if (!gesendet) {
        // The show goes on; the operator must know at once that receivers did not hear it.
        anzeige.sendefehler = SprachtextHolen(QStringLiteral("watcher_sendefehler")) + befehl.toString();
        LogMsg("Senden fehlgeschlagen während der Show: " + befehl.toString(), true);
        AnzeigeAktualisieren();
    } else if (!anzeige.sendefehler.isEmpty()) {
        anzeige.sendefehler.clear();
        AnzeigeAktualisieren();
    }
    return gesendet;
}

// The pair is sent even if the first frame fails. If then the second succeeds, it clears the error
// the first one had set, so the display tells the outcome of the last frame.
void RunEngine::zweimalSenden(const TBefehl& befehl) {
    senden_(befehl, 30);
    senden_(befehl, 0);
}

void RunEngine::fnBefehlPauseSenden() {
    if (const auto b = TBefehl::build(22, 1, QStringLiteral("0")))
        zweimalSenden(*b);
}

void RunEngine::fnBefehlStoppSenden() {
    if (const auto b = TBefehl::build(17, 1, QStringLiteral("0")))
        zweimalSenden(*b);
}

void RunEngine::fnBefehlShowEndeSenden() {
    // Set before the permission check, so a console that may not send does not try again on every
    // 10 ms tick after the last cue. Mode 4 clears it for the next run.
    wurde250gesendet = true;
    if (!darfBefehlSenden())
        return;
    if (const auto b = TBefehl::build(17, 1, QStringLiteral("250")))
        zweimalSenden(*b);
}

// --- the mode switch -------------------------------------------------------------------------

void RunEngine::ModusAnpassen(int modus, int wert) {
    // `wert` is a show time in milliseconds for modes 5, 6 and 7; in mode 8 a 0 asks for the abort
    // frames to be sent. The other modes ignore it. The steps before the switch apply to every
    // mode, so keinTimeout holds only until the next change of mode.
    anzeige.iSendeArtWechselnAnz = false;
    anzeige.warnung_text = SprachtextHolen(QStringLiteral("timeout_warnung"));
    keinTimeout = false;
    const int zeilen = grid_Show.rowCount();

    switch (modus) {
    // Start from the top. startZeit of -300 gives the run a lead: a count tick 10 ms after the
    // start yields a show time of -290, and time 0 is reached after 300 ms.
    case 1:
        senden = true;
        sequenz = false;
        stopNichtSenden = false;
        darfSpringen = 0;
        grid_Show.topRow = 1;
        akt_row = 1;
        naechste_ignition = zeitVon(1);
        senden_row = 1;
        seqAnfangszeile = 1;
        seqEndzeile = zeilen - 1;
        musikBinden();
        knoepfe(false, true, false, true);
        letztesSignalZeigen(false);
        werkzeugeFreigeben(false, false);
        zeit = 0;
        startZeit = -300;
        verschiebungZeit = 0;
        // With timecode running the show joins at the timecode's position instead of the lead-in,
        // and the row is searched to match it.
        if (sendeoptionen.timecodeSyncEin && timerTimecodeZeit_Aus.isActive()) {
            zeit = startZeit = timecodeVerschoben;
            naechsteZuendungSuchen();
        }
        fnTimerStarten();
        timerTimecode_Pause.stop();
        verschiebungZeit = 0;
        startSysZeit = Clock::nowMs();
        letzteShowzeitGesendet = zeit - kKeepAlive;
        mussStarten = true;
        m_gestoppt = false;
        m_showEnde = false;
        break;

    // Pause. The order matters: the show time is read while show_laeuft is still true, and the
    // pause pair is decided before fnTimeoutReset stops show_timer_timeout and musikBinden
    // overwrites a 4, since the decision reads both.
    case 2:
        // The pause keeps the show time of this very moment.
        if (show_laeuft && zeit_anpassen != 4 && zeit_anpassen != 999)
            zeit = eigeneZeit();
        senden = false;
        sequenz = false;
        fnTimerStoppen();
        // A pause is always safe to send, armed or not; a console that follows another sender
        // sends it only while that sender has fallen silent.
        if (!einstellungen().senden_extern && (zeit_anpassen != 4 || show_timer_timeout.isActive()))
            fnBefehlPauseSenden();
        fnMusikPausieren();
        fnTimeoutReset();
        letztesSignalZeigen(false);
        knoepfe(false, false, true, true);
        werkzeugeFreigeben(false, true);
        sendetypText();
        musikBinden();
        if (anzeige.bSeqAbbruch)
            bSeqAbbruchClick();
        // The held time becomes the base for mode 3: paused at 12000, the show reads 12010 ten
        // milliseconds after it goes on.
        startZeit = zeit;
        verschiebungZeit = 0;
        m_gestoppt = false;
        break;

    // Continue after a pause. It relies on startZeit and verschiebungZeit as mode 2 left them and
    // only renews the clock reading; called without a pause before it, the show would jump back to
    // an older base.
    case 3:
        senden = true;
        sequenz = false;
        stopNichtSenden = false;
        darfSpringen = 0;
        knoepfe(false, true, false, true);
        letztesSignalZeigen(false);
        werkzeugeFreigeben(false, false);
        fnTimerStarten();
        startSysZeit = Clock::nowMs();
        letzteShowzeitGesendet = zeit - kKeepAlive;
        mussStarten = true;
        m_gestoppt = false;
        break;

    // Stop and reset to the first row. The stop pair is decided before musikBinden, which would
    // turn a 4 into 1 or 2 and hide that this console was following. Clearing wurde250gesendet
    // lets the next run send its end frames.
    case 4:
        senden = false;
        sequenz = false;
        fnTimerStoppen();
        timerTimecode_Pause.stop();
        // A stop is always safe to send, armed or not; not after the show end and not while
        // following another sender, whose operator stops the receivers.
        if (!einstellungen().senden_extern && zeit_anpassen != 4 && !stopNichtSenden)
            fnBefehlStoppSenden();
        fnMusikStoppen();
        zeit = 0;
        startZeit = 0;
        startSysZeit = 0;
        knoepfe(true, false, false, false);
        werkzeugeFreigeben(true, true);
        sendetypText();
        letztesSignalZeigen(false);
        akt_row = 1;
        anzeige.lbl_time_selbst = QStringLiteral("00:00:00,00");
        anzeige.lbl_next_ignition = QStringLiteral("-");
        grid_Show.topRow = 1;
        grid_ShowNeuZeichnen();
        verschiebungZeit = 0;
        fnTimeoutReset();
        wurde250gesendet = false;
        musikBinden();
        if (anzeige.bSeqAbbruch)
            bSeqAbbruchClick();
        m_gestoppt = true;
        m_showEnde = false;
        break;

    // Follow another sender's show from time `wert`. An open sequence is aborted first, because
    // once zeit_anpassen is 4 darfBefehlSenden refuses and the receivers would not be told.
    // stopNichtSenden keeps a later stop from sending here.
    case 5:
        if (anzeige.bSeqAbbruch)
            bSeqAbbruchClick();
        senden = false;
        sequenz = false;
        if (m_funk)
            m_funk->externerEmpfang = true;
        stopNichtSenden = true;
        LogMsg(QStringLiteral("Neue aktuelle Zeile suchen!"));
        fnErmittleAktuelleWerteBeiExtern(wert);
        grid_Show.topRow = akt_row;
        LogMsg("Neue aktuelle Zeile: " + QString::number(akt_row));
        zeit_anpassen = 4;
        timeout = 0;
        // The follow clock adds the time since letzteSysZeit; an old value would make the first
        // tick leap by the whole gap.
        letzteSysZeit = Clock::nowMs();
        seqAnfangszeile = 1;
        seqEndzeile = zeilen - 1;
        letztesSignalZeigen(true);
        knoepfe(false, false, false, false);
        werkzeugeFreigeben(false, false);
        anzeige.lbl_time = SprachtextHolen(QStringLiteral("lbl_senden_art_extern"));
        zeit = wert;
        startZeit = wert;
        startSysZeit = Clock::nowMs();
        fnTimerStarten();
        m_gestoppt = false;
        m_showEnde = false;
        break;

    // Runs a sequence from time `wert`. The flags part it from a show: senden is off and sequenz
    // on. fnTimeoutReset turns pause and stop off, so the buttons are set after it.
    case 6:
        senden = false;
        sequenz = true;
        stopNichtSenden = false;
        zeit = wert;
        startZeit = wert;
        startSysZeit = Clock::nowMs();
        naechste_ignition = zeitVon(akt_row + 1);
        fnTimerStarten();
        fnTimeoutReset();
        zeit_anpassen = musikVorhanden() ? 2 : 1;
        if (einstellungen().senden_extern)
            knoepfe(false, true, false, true);
        anzeige.bShowAktualisieren = false;
        letztesSignalZeigen(false);
        anzeige.bTrackLaden = anzeige.bTrackLoeschen = false;
        m_gestoppt = false;
        break;

    // Start from the selected row, with the same 300 ms lead before `wert`: for a row at 20000 the
    // clock begins at 19700. An open sequence must be ended before the timers start, as mode 8
    // stops them all.
    case 7:
        senden = true;
        sequenz = false;
        stopNichtSenden = false;
        darfSpringen = 0;
        grid_Show.topRow = grid_Show.selectedRow;
        akt_row = grid_Show.selectedRow;
        naechste_ignition = zeitVon(akt_row + 1);
        senden_row = akt_row;
        seqAnfangszeile = 1;
        seqEndzeile = zeilen - 1;
        zeit_anpassen = musikVorhanden() ? 2 : 1;
        knoepfe(false, true, false, true);
        werkzeugeFreigeben(false, false);
        letztesSignalZeigen(false);
        if (anzeige.bSeqAbbruch)
            bSeqAbbruchClick();
        fnMusikStoppen();
        zeit = wert - 300;
        startZeit = wert - 300;
        // fnTimerStarten takes the sender's grid from the current clock, so waiting just before it
        // puts the send ticks on multiples of kSendetakt.
        warteAufVielfaches(kSendetakt);
        fnTimerStarten();
        startSysZeit = Clock::nowMs();
        letzteShowzeitGesendet = -300;
        mussStarten = true;
        m_gestoppt = false;
        m_showEnde = false;
        break;

    // End of a sequence, also called from within modes 2, 4, 5 and 7. Clearing bSeqAbbruch keeps
    // those modes from aborting the same sequence twice. The show time is left as it is, so mode 2
    // can still store it afterwards.
    case 8:
        fnTimerStoppen();
        senden = false;
        sequenz = false;
        stopNichtSenden = false;
        fnMusikStoppen();
        if (darfBefehlSenden() && wert == 0)
            SeqAbbrechen();
        anzeige.bSeqAbbruch = false;
        seqAnfangszeile = 1;
        seqEndzeile = zeilen - 1;
        werkzeugeFreigeben(true, true);
        fnPauseEnabled(false);
        fnPauseWeiterVisible(true);
        break;

    // The last cue is over but the show time goes on. Only the sender stops; the count timer keeps
    // running and show_laeuft stays true, so music can play out until the count tick calls mode 4
    // at `dauer`.
    case 9:
        senden = false;
        sequenz = false;
        keinTimeout = true;
        senderStoppen();
        knoepfe(false, false, true, true);
        werkzeugeFreigeben(true, true);
        if (einstellungen().senden_extern) {
            anzeige.lbl_time = SprachtextHolen(QStringLiteral("rb_senden_art_extern"));
            knoepfe(false, false, false, false);
            if (m_funk)
                m_funk->externerEmpfang = true;
        }
        anzeige.lbl_next_ignition = QStringLiteral("00:00.0");
        m_showEnde = true;
        break;

    default: // 0 and 10: only the steps above
        break;
    }
    AnzeigeAktualisieren();
}

// Takes over sending from a sender that has fallen silent. The first wait holds up the caller for
// 300 ms. Leaving zeit_anpassen at 1 or 2 is what allows darfBefehlSenden again.
void RunEngine::fnSendeartWechseln() {
    customWait(300);
    anzeige.lbl_time = SprachtextHolen(showzeitSenden ? QStringLiteral("rb_senden_art_showzeit")
                                                      : QStringLiteral("rb_senden_art_box_kanal"));
    zeit_anpassen = musikVorhanden() ? 2 : 1;
    senden = true;
    sequenz = false;
    // This console is the sender now: its stop must reach the receivers again.
    stopNichtSenden = false;
    fnTimeoutReset();
    letztesSignalZeigen(false);
    // A row on channel 82 is passed over, and senden_row is taken only afterwards so that sending
    // begins behind it.
    if (KanalNrAusBoxKanal(grid_Show.cell(ConsoleTable::colBoxKanal, akt_row)) == 82)
        ++akt_row;
    senden_row = akt_row;
    knoepfe(false, true, false, true);
    AnzeigeAktualisieren();
}

// --- the time base ---------------------------------------------------------------------------

void RunEngine::show_timer_countTimer() {
    // A 2 set by a mode lasts only until this tick; from then on the own clock counts, with or
    // without music.
    if (zeit_anpassen != 4)
        zeit_anpassen = 1;
    const qint64 jetzt = Clock::nowMs();
    if (zeit_anpassen == 1) {
        // Music starts once zeit reaches this value and plays from zeit minus it. At -50 a tick at
        // zeit = -45 starts the track at 5 ms, so it runs 50 ms ahead of the show time; when
        // following, 10 puts it 10 ms behind.
        MusikVersatz = -50;
        zeit = int(jetzt - startSysZeit) + startZeit + verschiebungZeit;
    } else if (zeit_anpassen == 4) {
        MusikVersatz = 10;
        // Adds the time really passed, not the nominal 10 ms, so late ticks lose nothing.
        // `timeout` grows by the same step and is the silence since the last heard show time,
        // which sets it back to 0.
        const int schritt = int(jetzt - letzteSysZeit);
        timeout += schritt;
        zeit += schritt;
        letzteSysZeit = jetzt;
        if (!keinTimeout) {
            const MainSettings& e = einstellungen();
            if (timeout >= e.autosyncTime * 1000 && sendeoptionen.cbAutoSync && !e.senden_extern) {
                // The takeover resets `timeout` and pWarnung. The warning is therefore set after
                // it, and the pause check below no longer strikes in the same tick.
                fnSendeartWechseln();
                anzeige.iSendeArtWechselnAnz = true;
                anzeige.warnung_text = SprachtextHolen(QStringLiteral("warnung_auto_sync"));
                anzeige.pWarnung = true;
                AnzeigeAktualisieren();
            }
            if (timeout >= e.timeoutE * 1000 && !sendeoptionen.cbInfinity)
                ModusAnpassen(2, 0);
        }
    }

    // Also moves akt_row, so the row follows the time after a jump as well.
    naechste_ignition = naechsteZuendungSuchen();
    if (naechste_ignition < zeit) {
        ++akt_row;
        naechste_ignition = zeitVon(akt_row + 1);
    }

    // Playing music is left alone, also in the last 50 ms before show time 0.
    if (zeit >= MusikVersatz) {
        if (musikVorhanden() && !musik()->isPlaying())
            fnMusikZuZeitpunktStarten(zeit - MusikVersatz);
    } else if (zeit < 0) {
        fnMusikStoppen();
        if (zeit_anpassen != 4)
            zeit_anpassen = 1;
    }

    if (ZeitInMs(letzteZuendung) < zeit) {
        // After the last cue the show lasts until `dauer`, or without limit under timecode sync.
        // With the last cue at 60000 and `dauer` 90000, the end frames and mode 9 come just after
        // 60000 and mode 4 at 90000.
        const bool weiter = zeit < dauer || sendeoptionen.timecodeSyncEin;
        if (!wurde250gesendet) {
            fnBefehlShowEndeSenden();
            // Set before mode 4 can run, which reads it: once the show end has been handled, no
            // stop pair follows.
            stopNichtSenden = true;
        }
        if (!weiter)
            ModusAnpassen(4, 0);
        else if (!m_showEnde)
            ModusAnpassen(9, 0); // once per run
    }
}

// --- the control images ----------------------------------------------------------------------

void RunEngine::iShowStartKlick() {
    if (!showzeitSenden && timerTimecode.isActive()) {
        // With timecode active and box and channel sending, cues closer than the minimum spacing
        // need a Yes before the start. A No leaves warnung_gezeigt unset, so the next click asks
        // again.
        const int n = pruefenAbstandVonZuendungen(1);
        if (n > 0 && !warnung_gezeigt) {
            const QString text = SprachtextHolen(QStringLiteral("watcher_abstand_zuendung_1")) + " (" +
                                 QString::number(n) + ") " +
                                 SprachtextHolen(QStringLiteral("watcher_abstand_zuendung_2")) +
                                 QString::number(einstellungen().abstandZeit) + "ms " +
                                 SprachtextHolen(QStringLiteral("watcher_abstand_zuendung_3"));
            if (Dialogs::message(Dialogs::Kind::Warning, text, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
                return;
            warnung_gezeigt = true;
        }
    }
    ModusAnpassen(1, 0);
    isStoppKlicked = false;
}

void RunEngine::iShowPauseKlick() {
    letzteSysZeit = Clock::nowMs();
    if (show_laeuft)
        ModusAnpassen(2, 0);
}

void RunEngine::iShowPauseWeiterKlick() {
    fnPauseWeiterVisible(false);
    fnPauseEnabled(true);
    letzteSysZeit = Clock::nowMs();
    if (sendeoptionen.timecodeSyncEin) {
        senden_row = akt_row;
        // Under timecode sync the show may still be running here. Pausing it first clears
        // show_laeuft and stores the time, so the check below then takes mode 3 in either case.
        ModusAnpassen(2, zeit);
    }
    if (!show_laeuft)
        ModusAnpassen(3, zeit);
}

void RunEngine::iShowStopKlick() {
    // Not bound to show_laeuft: a paused show must also be stoppable and return to its first row.
    ModusAnpassen(4, 0);
    isStoppKlicked = true;
    if (sendeoptionen.timecodeSyncEin) {
        anzeige.lTCM_Zeit = "STOPP (" + sendeoptionen.lTarvoZeit + ")";
        AnzeigeAktualisieren();
    }
}

// --- the console table -----------------------------------------------------------------------

int RunEngine::zeitVon(int r) const {
    // -1 for the header and anything above it, so callers may pass a neighbouring row without
    // checking. Blanks are removed from a copy before parsing; the table keeps its text.
    if (r < 1)
        return -1;
    QString text = grid_Show.cell(ConsoleTable::colZeit, r);
    return ZeitInMs(text.remove(' '));
}

void RunEngine::fnTabelleKopieren() {
    const int zeilen = m_showTabelle ? m_showTabelle->rowCount() : 0;
    // The first row and the last one hold no cue. A show table of 12 rows gives 10 cues, and the
    // console table gets 12 rows too; a missing or empty table gives 0.
    const int cues = qMax(zeilen - 2, 0);
    // Every row is written anew: nothing of an earlier copy may stay behind.
    QStringList kopf;
    for (int c = 0; c < ConsoleTable::kColumns; ++c)
        kopf.append(grid_Show.cell(c, 0));
    grid_Show.setRowCount(1);
    grid_Show.setRowCount(cues + 2);
    for (int c = 0; c < ConsoleTable::kColumns; ++c)
        grid_Show.setCell(c, 0, kopf.at(c));
    if (cues == 0) {
        naechste_ignition = 0;
        return;
    }
    for (int i = 1; i <= cues; ++i) {
        grid_Show.setCell(ConsoleTable::colNr, i, QString::number(i));
        grid_Show.setCell(ConsoleTable::colBoxKanal, i, m_showTabelle->cell(1, i));
        grid_Show.setCell(ConsoleTable::colZeit, i, m_showTabelle->cell(2, i));
        grid_Show.setCell(ConsoleTable::colGruppe, i, m_showTabelle->cell(6, i));
        grid_Show.setCell(ConsoleTable::colBeschreibung, i, m_showTabelle->cell(8, i));
        // Trimmed first, so blanks around the number do not turn a known option into an unknown
        // one.
        const QString option = m_showTabelle->cell(5, i).trimmed();
        QString buchstabe;
        if (option == QLatin1String("1"))
            buchstabe = QStringLiteral("D");
        else if (option == QLatin1String("2"))
            buchstabe = QStringLiteral("P");
        else if (option == QLatin1String("3"))
            buchstabe = QStringLiteral("B");
        else if (!option.isEmpty() && option != QLatin1String("0"))
            LogMsg(QStringLiteral("Unbekannte Option \"%1\" in Zeile %2: wie ohne Option").arg(option).arg(i), true);
        grid_Show.setCell(ConsoleTable::colOption, i, buchstabe);
    }
    naechste_ignition = zeitVon(akt_row);
}

void RunEngine::fnGetLetzteZuendung(QString& s) const {
    // Searches upwards because the table ends with a row without a time. Without any cue time `s`
    // comes back empty.
    for (int r = grid_Show.rowCount() - 1; r >= 1; --r) {
        const QString& t = grid_Show.cell(ConsoleTable::colZeit, r);
        if (!t.isEmpty()) {
            s = t;
            return;
        }
    }
    s.clear();
}

// Halving search, so the times must rise down the table. It sets akt_row besides returning a time.
// With five cues at 1000 to 5000 in steps of 1000 and zeit 2500, it tests rows 4, 2 and 3 and
// returns 3000.
int RunEngine::naechsteZuendungSuchen() {
    if (zeit < 0) {
        akt_row = 1;
        return zeitVon(1);
    }
    const int zeilen = grid_Show.rowCount();
    int lo = 1;
    int hi = zeilen;
    int m = (lo + hi) / 2;
    while (lo <= hi) {
        m = (lo + hi) / 2;
        if (zeitVon(m) > zeit)
            hi = m - 1;
        else
            lo = m + 1;
    }
    if (m == zeilen) {
        m -= 2;
    } else if (m > 1) {
        if (zeitVon(m - 1) > zeit)
            --m;
        if (zeitVon(m) < zeit)
            --m;
    }
    akt_row = m;
    return zeitVon(m);
}

// Places akt_row for a time heard from outside. With the same five cues and t = 3500, row 3 fits
// (3000 < 3500 <= 4000), and naechste_ignition becomes 500, the time left until row 4. If the
// search finds no fit, both keep their values.
void RunEngine::fnErmittleAktuelleWerteBeiExtern(int t) {
    if (t < 0) {
        akt_row = 1;
        naechste_ignition = zeitVon(1) - t;
        return;
    }
    LogMsg("Gesuchte Zeit: " + MsInZeit(t));
    const int zeilen = grid_Show.rowCount();
    bool gefunden = false;
    int m = 0;
    if (zeilen > 2) {
        int lo = 1;
        int hi = zeilen - 2;
        for (;;) {
            m = lo + (hi - lo) / 2;
            if (lo >= hi) {
                gefunden = true;
                break;
            }
            if (m <= 1) {
                m = 1;
                break;
            }
            if (m >= zeilen - 2) {
                m = zeilen - 2;
                break;
            }
            if (zeitVon(m) < t && t <= zeitVon(m + 1)) {
                gefunden = true;
                break;
            }
            if (zeitVon(m) >= t)
                hi = m - 1;
            else
                lo = m + 1;
        }
    }
    if (gefunden) {
        akt_row = m;
        naechste_ignition = zeitVon(m + 1) - t;
    } else {
        LogMsg(QStringLiteral("Keine passende nächste Zündung zur aktuellen externen Zeit gefunden."));
    }
}

int RunEngine::pruefenAbstandVonZuendungen(int ab) const {
    if (!m_showTabelle)
        return 0;
    int n = 0;
    // The last cue is left out: with 12 rows, rows 1 to 9 are checked. A distance equal to
    // abstandZeit is allowed; at 180 only 179 and less count.
    for (int r = ab; r <= m_showTabelle->rowCount() - 3; ++r)
        if (ZeitInMs(m_showTabelle->cell(3, r)) < einstellungen().abstandZeit)
            ++n;
    return n;
}

// --- music -----------------------------------------------------------------------------------

void RunEngine::fnMusikZuZeitpunktStarten(int ms) {
    if (ms < 0 || !musikVorhanden())
        return;
    musik()->setVolume(tbShowtrackLautstaerke / 10.0);
    // Past the end of the track nothing is started. The count tick comes here again and again once
    // the music has ended, and then finds the track stopped.
    if (musik()->lengthMs() < ms)
        musik()->stop();
    else
        musik()->playFrom(ms);
}

void RunEngine::fnMusikPausieren() {
    if (musikVorhanden())
        musik()->pause();
}

void RunEngine::fnMusikStoppen() {
    if (musikVorhanden())
        musik()->stop();
}

// --- frames heard from another sender --------------------------------------------------------

bool RunEngine::KonsoleFolgtFremdsender() const {
    // Also true while no show runs here; false only for a console running its own show.
    return zeit_anpassen == 4 || einstellungen().senden_extern || !show_laeuft;
}

void RunEngine::KonsoleModusAnpassen(int modus) {
    // Two consoles hearing each other must not echo pause or stop pairs without end.
    switch (modus) {
    case 2:
        if (show_laeuft)
            ModusAnpassen(2, 0);
        break;
    case 4:
        // Checks m_gestoppt instead of show_laeuft, so a paused console still obeys a stop, while
        // a second one changes nothing and sends nothing.
        if (!m_gestoppt)
            ModusAnpassen(4, 0);
        break;
    case 9:
        if (show_laeuft && !m_showEnde)
            ModusAnpassen(9, 0);
        break;
    default:
        ModusAnpassen(modus, 0);
        break;
    }
}

void RunEngine::FremdeShowzeitFolgen(int code, const FremdeShowzeit& gehoert) {
    const int t = gehoert.zeit;
    // Compared before zeit takes the new value. Up to 1000 ms the row is left to the count tick; a
    // jump from 43500 to 45000 searches it anew.
    if (std::abs(t - zeit) > 1000)
        fnErmittleAktuelleWerteBeiExtern(t);
    if (code == 76) {
        LogMsg("Show Zeit: " + anzeige.lbl_time_selbst);
        LogMsg("Erhaltene Zeit: " + MsInZeit(t));
        const int gezeigt = StundenzeitInMs(anzeige.lbl_time_selbst);
        if (gezeigt < t)
            LogMsg("Show vorgesprungen um: " + MsInZeit(t - gezeigt));
        else
            LogMsg("Show verzögert um: " + MsInZeit(gezeigt - t));
        LogMsg(QString());
    }
    zeit = t;
    fnTimeoutReset();
    fnWatcherArmedSchalten();
    // Mode 5 is entered only with the first frame; entering it again would restart the timers and
    // the sender's grid with every time heard.
    if (zeit_anpassen != 4) {
        ModusAnpassen(5, t);
    } else if (musikVorhanden()) {
        const qint64 position = musik()->positionMs();
        // Stopping lets the next count tick start the track at the right place. At t = 20000 and a
        // position of 19800 the lag of 200 exceeds 150, so the music stops and resumes near 19990.
        if (!gehoert.springen || t - position > 150)
            fnMusikStoppen();
    }
    AnzeigeAktualisieren();
}

// --- parts built with their windows ----------------------------------------------------------

// The abort button of a reserve sequence: mode 8 ends the run and, may it send, aborts it.
void RunEngine::bSeqAbbruchClick() { ModusAnpassen(8, 0); }

// Channel 81 of box 0 tells the receivers to drop the sequence they run.
void RunEngine::SeqAbbrechen() {
    // Both frames go through senden_, so a failed abort shows up as a send error. The caller
    // checks the permission to send; this method does not.
    senden_(Zuendbefehl(14, 0, 81), 30);
    senden_(Zuendbefehl(15, 0, 81), 300);
    fnMusikStoppen();
}
// The displays, the table follow and the no-signal blink belong to the console window; an
// engine without a window has nothing to show.
void RunEngine::show_timer_zeit_zeigenTimer() {}
void RunEngine::show_timer_tabelleTimer() {}
void RunEngine::show_timer_timeoutTimer() {}
