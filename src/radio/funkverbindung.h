#pragma once
#include "platform/comport.h"
#include "platform/portwatcher.h"
#include "radio/empfangssynchronisation.h"
#include "radio/unit_befehl.h"
#include "radio/unit_geraet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

class DiagnosticLog;
class EventLog;

// A transmitter command: 200, command, value, (200 + command + value) mod 256.
using Senderbefehl = std::array<int, 4>;

// The show time another sender was heard synchronising to, in ms, and its jump flag.
struct FremdeShowzeit {
    int zeit = 0;
    bool springen = false;
};

// The radio link of the receiver window: the transmitter port, the one send path for radio
// frames, the transmitter's own commands, and the receive path from the bytes on the port to
// the handler of every frame. It holds no widget: what the window, the device list and the
// console do with a frame are virtual functions that Empfangsverbindung and the receiver
// window fill in. The receiver window inherits this class, so the fields below
// are its fields (`frm_empfang->modemInfo`).
class Funkverbindung {
public:
    // Silence after which an incomplete frame is given up, counted from the arrival of the
    // byte that begins what waits.
    static constexpr int kStilleMs = 500;
    // A transmitter information request that has brought no answer by then is given up.
    static constexpr int kAnfrageMs = 3000;
    // The shortest lock of the window's controls around a frame sent with a wait.
    static constexpr int kSperrzeitMs = 600;

    // Without a port the link uses the real serial port.
    explicit Funkverbindung(std::unique_ptr<ComPort> port = nullptr);
    virtual ~Funkverbindung();
    Funkverbindung(const Funkverbindung&) = delete;
    Funkverbindung& operator=(const Funkverbindung&) = delete;

    void setComPort(std::unique_ptr<ComPort> port);
    // The logs the link writes to (when diagnoseLog()/ereignisLog() are not overridden).
    void setProtokolle(DiagnosticLog* diagnose, EventLog* ereignisse);
    // Plug and unplug notices of serial ports go to GeraetAngeschlossen/GeraetEntfernt.
    void setPortWatcher(std::unique_ptr<PortWatcher> watcher);
    PortWatcher* portWatcher() const { return m_watcher.get(); }

    // The radio port (38400 baud, 8N1, DTR off, RTS off while idle; RTS keys the transmitter).
    ComPort* ApdComPort = nullptr;

    Steuerresponse modemInfo;               // the last transmitter information read
    bool modeminformationenGelesen = false; // read since the port opened; frames flow only then
    bool GUI_gesperrt = false;              // the receiver window's controls are locked
    bool testBoxAll = false;                // a full poll runs; the lock stays while it does
    bool isArmed = false;                   // the system is armed: no ohm requests
    bool statusTest = true;                 // the system is in test state
    bool externerEmpfang = false;           // the console follows another sender's show
    // Receivers may be armed: an arming frame left or was heard, or another sender's show was
    // heard. No ohm request goes out until the all-test broadcast is sent or heard.
    bool empfaengerScharfMoeglich = false;
    QString abbruchGrund;                   // why the last send was refused

    // Receive path.
    QByteArray empfangsBytes;       // received bytes not yet taken into a frame
    bool modemAnfrageOffen = false; // a transmitter information is expected
    QList<TBefehl> empfangeneBefehle;
    QStringList erwarteteBefehle; // blocks: identity, then the beginnings of the answers expected
    int anzBefehle = 1;           // expected answers per block
    QString akt_id;               // the device whose answer is awaited or last heard asked
    QStringList antwortDevicesAnz;
    int letzterReichweiteCounter = 0;
    int aktuellerReichweiteCounter = 0;

    // --- send path ---------------------------------------------------------------------
    // (Re)opens the radio port of receiverPort(). A port that does not open is shown and
    // logged, left closed with number 0, and the number recorded; a port chosen by the
    // operator is recorded likewise (a number the settings file does not take is logged, so
    // the next start is known to ask again). The bytes waiting are cleared.
    bool VerbindungOeffnen();
    // False for an ohm request while armed or while receivers may be armed by another
    // sender's show (abbruchGrund says why).
    bool BedingungenFuerSendenOK(const TBefehl& befehl);
    // The one way a radio frame leaves: log line, lock of the window's controls (wait > 0),
    // RTS up, every byte written and drained, RTS down (also after a failed write), then the
    // busy wait. The frame is marked "Gesendet: " once. False when refused or not written.
    bool Befehl_senden(TBefehl& befehl, int wartezeit);
    // A frame built for this send alone: no one keeps its mark. A caller holding a frame it
    // cannot change passes a copy, TBefehl(befehl).
    bool Befehl_senden(TBefehl&& befehl, int wartezeit) { return Befehl_senden(befehl, wartezeit); }
    // Locks (ms > 0: released by the window's timer after ms) or releases the receiver
    // window's controls; a second lock changes nothing, a release during a full poll neither.
    void GUI_sperren(bool sperren, int ms);
    // Sets or clears empfaengerScharfMoeglich for a frame that left or was heard.
    void ScharfMarkeNachfuehren(const TBefehl& befehl);
    // The information request 200 1 0 201, RTS off. When it cannot be written the port is
    // closed with number 0, "connection_error" shown and the console closed.
    bool ModemInformationenLesen();
    // The same request without that failure handling (the send options window's).
    bool RequestAnfordern();

    // The transmitter command for the one setting given: the frequency channel when F is not
    // empty, else the security key K, else the power P (1..11, sent as P - 1). Empty when the
    // value is not a number in its range (frequency 0..25, key 0..255, power 1..11) or every
    // field is empty.
    static std::optional<Senderbefehl> BefehlVorbereiten(const QString& F, const QString& K,
                                                         const QString& P);
    // Writes a transmitter command with RTS up around it; no wait follows.
    bool SenderbefehlSchreiben(const Senderbefehl& befehl);
    // The four values as the bytes on the wire (their low bytes).
    static QByteArray SenderbefehlBytes(const Senderbefehl& befehl);
    // BefehlVorbereiten and SenderbefehlSchreiben; a bad value is refused with a message.
    bool SendereinstellungSenden(const QString& F, const QString& K, const QString& P);

    // The port closed itself on a device error: logged, and told unless the device is gone.
    void PortVerloren(const QString& error);
    // A frame or command that did not leave: the diagnostic log each time; the status label
    // and the event log once, until something leaves again.
    void SendefehlerMelden();

    // A serial device was removed or plugged in.
    void GeraetEntfernt(const QString& path);
    void GeraetAngeschlossen(const QString& path);
    void GeraetewechselAbschliessen();

    // --- receive path ------------------------------------------------------------------
    // Bytes have arrived on the radio port: read, synchronised, parsed, dispatched.
    void ApdComPortTriggerAvail();
    // Gives up an incomplete frame once it has waited kStilleMs; a real frame is whole within a
    // few milliseconds, and a false length must not hold the answers behind it.
    void StilleTesten();
    // The information request has had kAnfrageMs: what the port holds is read, then an
    // unanswered request is given up, so later bytes cannot pass for its answer.
    void AnfrageAbgelaufen();
    // Bytes read from the radio port since the link was made.
    qint64 gelesenGesamt() const { return m_gelesen; }
    void Test_Mode_Alle();
    void Armed_Mode_Alle();

    // Ticks off the expected answer of `befehl` in the block of `id`: the first of the block's
    // answers whose numbers begin the frame, number by number, becomes "DEL".
    static bool ErwarteteAntwortAbhaken(QStringList& erwartete, const QString& id, int anzBefehle,
                                        const TBefehl& befehl);
    // The show time of a heard synchronisation frame (code 16: ms, code 76: hundredths),
    // less the sender's lead time, plus 50 ms. Empty without four data bytes.
    static std::optional<FremdeShowzeit> FremdeShowzeitBerechnen(const TBefehl& befehl);
    // The receiver window's caption with the transmitter information; never the security key.
    static QString ModemInfoTitel(const Steuerresponse& info);
    // The identity text of data bytes 0 to 2; none when the frame has fewer.
    static std::optional<QString> IdAusDaten(const TBefehl& befehl);

protected:
    // --- the receiver window -----------------------------------------------------------
    virtual DiagnosticLog* diagnoseLog() const { return m_diagnose; }
    virtual EventLog* ereignisLog() const { return m_ereignisse; }
    // The radio port number (Tfrm_main.receiver_port) and the upload port (comport_nr).
    virtual int receiverPort() const { return m_receiverPort; }
    virtual void setReceiverPort(int nummer) { m_receiverPort = nummer; }
    virtual int uploadPort() const { return 0; }
    // The status label lStatusLog and the window caption.
    virtual void StatusLogAnzeigen(const QString& /*text*/) {}
    virtual void FensterTitelSetzen(const QString& /*titel*/) {}
    // Disables or enables the controls; with ms > 0 the release timer starts.
    virtual void SteuerelementeSperren(bool /*gesperrt*/, int /*ms*/) {}
    // The captions translated again (FormularUebersetzen), which also restores the caption.
    virtual void FormularUebersetzen() {}
    virtual void DatenEmpfangenAnzeigen() {}
    virtual void DatenSendenVerbergen() {}
    // The receiver window or the console is showing.
    virtual bool FensterSichtbar() const { return false; }
    // Closes the program's top-level window of that title, logging the windows it walks;
    // true when one was asked to close.
    virtual bool FensterSchliessen(const QString& /*titel*/) { return false; }

    // --- the device list and the poll (Empfangsverbindung) ------------------------------
    // The device of an identity in the device list, or none.
    virtual TGeraet* GeraetZuId(const QString& /*id*/) { return nullptr; }
    // A receiver's answers and a heard range test, applied to the device records.
    virtual void Request_Empfaengertest_Einzeln(const TBefehl& befehl) = 0;
    virtual void Request_Reichweitentest_Einzeln(const TBefehl& befehl) = 0;
    virtual void Reichweitentest_Einzeln(const TBefehl& befehl) = 0;
    virtual void OhmAntwort_Einzeln(const TBefehl& befehl) = 0;

    // --- the receiver window's and the console's reactions --------------------------------
    // Like the hooks above, a link without those windows shows and follows nothing.
    // A heard renumbering (the window collects it for its preview).
    virtual void Renumbering_All(const TBefehl& /*befehl*/) {}
    // The network status feed is connected, and a device's state line for it.
    virtual bool TCPAktive() const { return false; }
    virtual void GeraetStatusMelden(const QString& /*id*/) {}
    // Overview repaint and details panel after a frame (ohmInArbeit: not the last ohm block).
    virtual void AnzeigeNachBefehl(const TBefehl& /*befehl*/, bool /*ohmInArbeit*/) {}
    virtual void ZusammenfassungErmitteln() {}
    // The windows show a heard test or armed command; the send options window the
    // transmitter information.
    virtual void TestModeAnzeigen() {}
    virtual void ArmedModeAnzeigen() {}
    virtual void SenderoptionenAnzeigen(const Steuerresponse& /*info*/) {}
    // The console: whether it follows another sender, its mode switch, following a heard
    // show time, closing it (the transmitter is lost), and closing the show upload window.
    virtual bool KonsoleFolgtFremdsender() const { return false; }
    virtual void KonsoleModusAnpassen(int /*modus*/, int /*zeit*/) {}
    virtual void FremdeShowzeitFolgen(int /*code*/, const FremdeShowzeit& /*zeit*/) {}
    virtual void KonsoleSchliessen() {}
    virtual void ShowUebertragenSchliessen() {}

    void diagnose(const QString& text, bool force = false) const;
    void ereignis(const QString& text) const;

private:
    // The reads whose bytes wait in empfangsBytes, oldest first: how many bytes, when they
    // arrived and which device was awaited then.
    struct Ankunft {
        qsizetype anzahl = 0;
        qint64 zeit = 0;
        QString id;
    };
    void ankunftAbgleichen();
    const Ankunft* ankunftBei(qsizetype position) const;
    void vorneEntfernen(qsizetype anzahl);
    // The synchronisation over what waits (after silence: giving up what cannot complete);
    // m_einheitIds gets the awaited device at the arrival of each unit taken.
    QList<Empfangseinheit> sichten(bool verwerfen, int* verworfen = nullptr);
    void empfangsIdsAbgleichen();
    void ersterBefehlErledigt();
    void verarbeiten();
    void wartendeBeobachten();
    void Befehle_verarbeiten(const QList<Empfangseinheit>& einheiten);
    void Befehle_abarbeiten();
    // What handling one frame gave: an ohm answer still in progress, or why the frame could
    // not be handled (it is then dropped, with an identical successor).
    struct Behandlung {
        bool ohmInArbeit = false;
        QString fehler;
    };
    // Handles one frame by start byte and code.
    Behandlung BefehlBehandeln(const TBefehl& befehl);
    // A frame that could not be handled: the reason in the log, the frame and an identical
    // successor dropped.
    void BefehlVerwerfen(const QString& fehler, const QString& text);
    // RTS up around bytes written and drained; a failure is reported, a success ends the report.
    bool mitRtsSchreiben(const QByteArray& bytes);
    bool schreibenUndLeeren(const QByteArray& bytes);
    void ModeminformationUebernehmen(const Steuerresponse& info);
    void InformationNachfordern();
    // Why a heard synchronisation cannot be followed, empty when it could.
    QString FremdeSynchronisation(const TBefehl& befehl);
    void portVerbinden();

    std::unique_ptr<ComPort> m_port;
    std::unique_ptr<PortWatcher> m_watcher;
    DiagnosticLog* m_diagnose = nullptr;
    EventLog* m_ereignisse = nullptr;
    int m_receiverPort = 0;
    QTimer m_stille;
    qint64 m_wartetSeit = 0; // arrival of the byte that begins what waits in empfangsBytes
    QList<Ankunft> m_ankunft;
    QStringList m_einheitIds;  // the awaited device at the arrival of each unit last taken
    QStringList m_empfangsIds; // the awaited device at the arrival of each frame in empfangeneBefehle
    QTimer m_anfrage;          // the information request's time-out
    bool m_sendefehlerGemeldet = false;
    qint64 m_gelesen = 0;
    bool m_imEmpfang = false;
};
