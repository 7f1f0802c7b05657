#pragma once
#include "app/mainsettings.h"
#include "console/consoletable.h"
#include "radio/funkverbindung.h"
#include "radio/sendeoptionen.h"
#include "radio/unit_befehl.h"

#include <QString>
#include <QTimer>

class AudioPlayer;
class DiagnosticLog;
class ShowTable;

// The run engine of the show console: the show clock, the run state and its one switch
// (ModusAnpassen), the run timers, the run-control frames, the 30 ms sender and the console's
// copy of the show table with its searches. It holds no widget: the console window inherits
// it, paints `anzeige` when told, and turns the operator's clicks into the calls below.
//
// Every time is read from the monotonic clock (Clock::nowMs) when it is needed and the show
// time is derived from it, never counted, so a late or skipped timer event never shifts the
// show. Tests set the clock and call the ticks themselves.
class RunEngine {
public:
    // A box/channel row falls due this much before its time beyond the send time.
    static constexpr int kBoxKanalVorlauf = 5;
    // A show-time row falls due this much before its time beyond the send time.
    static constexpr int kShowzeitVorlauf = 10;
    // The send time of the show-time type (the operator's setting is for box/channel shows).
    static constexpr int kShowzeitSendezeit = 300;
    static constexpr int kSendetakt = 30;
    // The sender's timer is aimed this much before its grid point; the tick then waits for
    // the point itself, so an event loop a little late does not make the frames late.
    static constexpr int kSendetaktVorlauf = 2;
    static constexpr int kKeepAlive = 5000;
    static constexpr int kClusterAbstand = 500;

    // What the console shows; the window paints it in AnzeigeAktualisieren.
    struct Anzeige {
        bool startEnabled = true;
        bool pauseEnabled = false;
        bool pauseWeiterVisible = false;
        bool stopEnabled = false;
        bool bShowAktualisieren = true;
        bool bTrackLaden = true;
        bool bTrackLoeschen = true;
        bool letztesSignalVisible = false;
        bool iSendeArtWechselnAnz = false;
        bool iSendeartWechseln1 = false;
        bool iSendeartWechseln2 = false;
        bool pWarnung = false;
        bool bSeqAbbruch = false;
        QString warnung_text;
        QString lbl_time;
        QString lbl_time_selbst = QStringLiteral("00:00:00,00");
        QString lbl_next_ignition = QStringLiteral("-");
        QString lTCM_Zeit;
        bool lTCM = false; // lTCM and lTCM_Zeit shown
        // The last frame that could not be sent during the run; empty once one leaves again.
        QString sendefehler;
    };

    // What the send options window holds for the console.
    struct Sendeoptionen {
        bool cbAutoSync = false;
        bool cbInfinity = false;
        bool timecodeSyncEin = false;
        QString lShowzeit;
        QString lTarvoZeit;
    };

    RunEngine();
    virtual ~RunEngine();
    RunEngine(const RunEngine&) = delete;
    RunEngine& operator=(const RunEngine&) = delete;

    // What the timecode following reads of the timecode port (the receiver window) and of the
    // send options, at the moment it reads it.
    struct TimecodeEingang {
        TBefehl rahmen;              // the newest complete timecode frame (fnGetLastTimecode)
        bool empfangen = false;      // reception has started (TimeCodeEmpfangen)
        qint64 letzterTimecode = 0;  // tick count of the last byte from the timecode port
        ::Sendeoptionen::Versatz versatz; // the operator's offset
        bool cbSekunden = false;     // on loss carry on for a while, then pause
        int timeoutSekunden = 10;    // eTimecodeTimeoutZeit
    };

    // The radio link (frames, isArmed, statusTest, externerEmpfang), the settings, the show
    // table, the music stream and the diagnostic log. The settings default to the program's
    // defaults until set.
    void setFunkverbindung(Funkverbindung* funk) { m_funk = funk; }
    void setEinstellungen(MainSettings* einstellungen) { m_einstellungen = einstellungen; }
    void setShowTabelle(const ShowTable* tabelle) { m_showTabelle = tabelle; }
    void setMusik(AudioPlayer* musik) { m_musik = musik; }
    void setDiagnoseLog(DiagnosticLog* log) { m_diagnose = log; }
    MainSettings& einstellungen() { return *m_einstellungen; }
    const MainSettings& einstellungen() const { return *m_einstellungen; }

    // --- run state ----------------------------------------------------------------------
    int zeit = 0;              // show time, ms; negative before the start
    int startZeit = 0;         // show time at startSysZeit
    qint64 startSysZeit = 0;   // tick count the own clock is based on
    int verschiebungZeit = 0;  // correction of the own clock (timecode following)
    int zeit_anpassen = 999;   // 1 own clock, 2 with music, 4 following, 5 awaiting timecode
    qint64 letzteSysZeit = 0;  // tick count of the last step while following
    int timeout = 0;           // ms since the last heard synchronisation frame
    bool keinTimeout = false;
    bool show_laeuft = false;
    bool senden = false;
    bool sequenz = false;
    int akt_row = 0;
    int senden_row = 0;
    int naechste_ignition = 0;
    QString letzteZuendung;
    double dauer = 0;          // length of the music track, ms
    bool wurde250gesendet = false;
    bool stopNichtSenden = false;
    bool formularSchliessen = false;
    int senden_vorlaufzeit = 30;
    int darfSpringen = 0;
    bool mussStarten = false;
    int letzteShowzeitGesendet = 0;
    bool showzeitSenden = false;
    int MusikVersatz = -50;
    bool warnung_gezeigt = false;
    bool isStoppKlicked = false;
    int seqAnfangszeile = 1;
    int seqEndzeile = 0;
    QString seqInfo;
    // Timecode following: the shifted timecode and whether it moves.
    int timecodeVerschoben = 0;
    int letzteGueltigeTCM = 0; // the timecode read by the previous display tick
    bool wird_TCM_empfangen = false;
    int tbShowtrackLautstaerke = 10; // 0..10

    ConsoleTable grid_Show;
    Anzeige anzeige;
    Sendeoptionen sendeoptionen;

    // --- run timers (precise) -----------------------------------------------------------
    QTimer show_timer_count;       // 10 ms time base
    QTimer show_timer_senden;      // 30 ms sender, on a fixed grid
    QTimer show_timer_zeit_zeigen; // 100 ms displays
    QTimer show_timer_tabelle;     // 200 ms table follow
    QTimer show_timer_timeout;     // 500 ms blink of the switch image
    QTimer timerTimecode;
    QTimer timerTimecode_Timeout;
    QTimer timerTimecode_ZeitZeigen;
    QTimer timerTimecodeZeit_Aus;
    QTimer timerTimecode_Pause;

    // --- the run ------------------------------------------------------------------------
    void ModusAnpassen(int modus, int wert);
    void fnTimerStarten();
    void fnTimerStoppen();
    void fnStartEnabled(bool b);
    void fnPauseEnabled(bool b);
    void fnPauseWeiterVisible(bool b);
    void fnStopEnabled(bool b);
    void fnTimeoutReset();
    void fnWatcherArmedSchalten();
    bool darfBefehlSenden() const;
    void fnSendeartWechseln();
    void fnBefehlPauseSenden();
    void fnBefehlStoppSenden();
    void fnBefehlShowEndeSenden();

    // The 10 ms time base and the 30 ms sender. The sender timer is enabled while
    // senderAktiv() (it is rescheduled on its grid after every tick).
    bool senderAktiv() const { return m_senderAktiv; }
    // The tick count the sender's 30 ms grid counts from (set when the run timers start).
    qint64 senderRaster() const { return m_senderRaster; }
    void show_timer_countTimer();
    void show_timer_sendenTimer();
    // "hi mid lo" of a 24-bit number.
    static QString ZeitZerlegen(int t);
    // The synchronisation frame for show time T (code 16 in the minutes form, else 76).
    static TBefehl Synchronisationsbefehl(bool minutenform, int vorlaufzeit, int springen, int T);
    static TBefehl Zuendbefehl(int k, int box, int kanal);

    // The actions of the four control images (mouse up).
    void iShowStartKlick();
    void iShowPauseKlick();
    void iShowPauseWeiterKlick();
    void iShowStopKlick();

    // --- the console table ----------------------------------------------------------------
    void fnTabelleKopieren();
    void fnGetLetzteZuendung(QString& s) const;
    int naechsteZuendungSuchen();
    void fnErmittleAktuelleWerteBeiExtern(int t);
    int pruefenAbstandVonZuendungen(int ab) const;
    // The time of console row r; -1 for an empty cell or a row outside the table.
    int zeitVon(int r) const;

    // --- music --------------------------------------------------------------------------
    void fnMusikZuZeitpunktStarten(int ms);
    void fnMusikPausieren();
    void fnMusikStoppen();
    bool musikVorhanden() const;

    // --- timecode following ----------------------------------------------------------------
    // The timecode tc (ms) shifted by the operator's offset; lShowzeit shows the result.
    int timecodeVerschieben(int tc);

    // --- frames heard from another sender (the receive path calls these) -----------------
    // The console follows a heard show time when it follows already, is set to the external
    // type, or runs no show of its own.
    bool KonsoleFolgtFremdsender() const;
    // A heard stop (4), show end (9) or pause (2); each takes effect only as a change.
    void KonsoleModusAnpassen(int modus);
    void FremdeShowzeitFolgen(int code, const FremdeShowzeit& gehoert);

    // --- built with the windows they belong to -------------------------------------------
    virtual void bSeqAbbruchClick();
    virtual void SeqAbbrechen();
    virtual void show_timer_zeit_zeigenTimer();
    virtual void show_timer_tabelleTimer();
    virtual void show_timer_timeoutTimer();
    virtual void timerTimecodeTimer();
    virtual void timerTimecode_TimeoutTimer();
    virtual void timerTimecode_ZeitZeigenTimer();
    virtual void timerTimecodeZeit_AusTimer();
    virtual void timerTimecode_PauseTimer();

protected:
    // The one way a frame leaves: the receiver window's send path. False when not sent.
    virtual bool BefehlSenden(const TBefehl& befehl, int wartezeit);
    virtual TimecodeEingang timecodeEingang() const { return {}; }
    // The timecode texts changed (lTarvoZeit and lShowzeit of the send options, lTCM_Zeit).
    virtual void TimecodeAnzeigen() {}
    // `anzeige` changed; the console paints it.
    virtual void AnzeigeAktualisieren() {}
    virtual void grid_ShowNeuZeichnen() {}
    // The receiver window keeps another sender's show safe: no polls, no ohm tests.
    virtual void FremdeShowSchuetzen() {}

    virtual DiagnosticLog* diagnoseLog() const { return m_diagnose; }
    // The show's music stream (the receiver window's fMainStream); none without a track.
    virtual AudioPlayer* musik() const { return m_musik; }
    void LogMsg(const QString& text, bool force = false) const;
    bool istScharf() const { return m_funk && m_funk->isArmed; }

private:
    void sendetypText();
    void musikBinden();
    // After a timecode loss the clock goes on from the last shifted timecode, with the music
    // when the track reaches that far.
    void nachTimecodeVerlustBinden(const TimecodeEingang& ein);
    void synchronisationNachLetzterZeile();
    void letztesSignalZeigen(bool sichtbar);
    void werkzeugeFreigeben(bool showAktualisieren, bool track);
    void knoepfe(bool s, bool p, bool r, bool t);
    void zweimalSenden(const TBefehl& befehl);
    bool senden_(const TBefehl& befehl, int wartezeit);
    // Own clock: the show time of now.
    int eigeneZeit() const;
    int sendeZeitWirksam() const;
    void senderStarten();
    void senderStoppen();
    void senderTakt();
    void sendenShowzeit();
    void sendenBoxKanal();
    void warteAufVielfaches(int n) const;

    Funkverbindung* m_funk = nullptr;
    MainSettings m_standard;
    MainSettings* m_einstellungen = &m_standard;
    const ShowTable* m_showTabelle = nullptr;
    AudioPlayer* m_musik = nullptr;
    DiagnosticLog* m_diagnose = nullptr;
    qint64 m_senderRaster = 0; // tick count the sender's 30 ms grid starts at
    qint64 m_naechsterTakt = 0; // the grid point the sender's timer is aimed at
    bool m_senderAktiv = false;
    bool m_gestoppt = true;    // stopped (not merely paused)
    bool m_showEnde = false;   // mode 9 entered in this run
};
