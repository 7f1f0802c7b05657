/*
 * Runs the serial link in both directions: it writes frames and transmitter settings to the port,
 * and turns arriving bytes into frames that change devices, console and display. Input goes from
 * ApdComPortTriggerAvail through sichten and Befehle_verarbeiten into a queue that
 * Befehle_abarbeiten empties through BefehlBehandeln. Two pairs of lists must stay in step: the
 * waiting bytes with their arrival blocks, and the queued frames with their device ids. The port
 * is opened before the transmitter information is requested, and frames are dropped until that
 * information has arrived.
 */
#include "radio/funkverbindung.h"

#include "radio/modusschaltung.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/zeittexte.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "radio/busywait.h"
#include "radio/diagnosticlog.h"
#include "radio/eventlog.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <exception>

namespace {
// The message of an exception a handler built elsewhere let out.
QString ausnahmeText() {
    // Rethrows the exception being handled to learn its type, so this may be called only from
    // inside a catch block; without a current exception the bare throw ends the program.
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}


// The last byte is the sum of the three before it. The size is given explicitly because the zero
// byte would otherwise end the text early.
const QByteArray kInformationsanfrage("\xC8\x01\x00\xC9", 4); // 200 1 0 201

// A setting's value: a decimal number in its range, nothing else.
std::optional<int> einstellungswert(const QString& text, int von, int bis) {
    // One to three digits rule out signs, blanks inside and empty text, and keep the number small
    // enough that toInt cannot overflow.
    static const QRegularExpression ziffern(QStringLiteral("^[0-9]{1,3}$"));
    const QString t = text.trimmed();
    if (!ziffern.match(t).hasMatch())
        return std::nullopt;
    const int v = t.toInt();
    if (v < von || v > bis)
        return std::nullopt;
    return v;
}

// Whether the numbers of an expected entry ("170 9 15 1") begin the frame's numbers.
bool beginntMit(const QList<int>& zahlen, const QString& eintrag) {
    // The entry may be shorter than the frame: "170 9" matches a frame 170 9 15 1, while an entry
    // longer than the frame never does.
    const QStringList teile = eintrag.split(' ', Qt::SkipEmptyParts);
    if (teile.isEmpty() || teile.size() > zahlen.size())
        return false;
    for (qsizetype i = 0; i < teile.size(); ++i) {
        bool ok = false;
        const int z = teile.at(i).toInt(&ok);
        // An entry that is not a number ends the comparison, which is why a ticked-off "DEL"
        // cannot match again.
        if (!ok || z != zahlen.at(i))
            return false;
    }
    return true;
}

} // namespace

Funkverbindung::Funkverbindung(std::unique_ptr<ComPort> port) {
    // Both timers fire once per start; whoever still needs them starts them again. Each timer is
    // also the context of its connection, so the connection ends with it.
    m_stille.setSingleShot(true);
    QObject::connect(&m_stille, &QTimer::timeout, &m_stille, [this] { StilleTesten(); });
    m_anfrage.setSingleShot(true);
    QObject::connect(&m_anfrage, &QTimer::timeout, &m_anfrage, [this] { AnfrageAbgelaufen(); });
    setComPort(port ? std::move(port) : std::make_unique<SerialComPort>());
}

Funkverbindung::~Funkverbindung() = default;

void Funkverbindung::setComPort(std::unique_ptr<ComPort> port) {
    // The link owns the port through m_port; ApdComPort merely points at it and must be renewed in
    // the same step.
    m_port = std::move(port);
    ApdComPort = m_port.get();
    // The port is its own context object, so replacing it also ends these connections and an old
    // port cannot call back into the link.
    QObject::connect(ApdComPort, &ComPort::readyRead, ApdComPort, [this] { ApdComPortTriggerAvail(); });
    QObject::connect(ApdComPort, &ComPort::closedByError, ApdComPort,
                     [this](const QString& error) { PortVerloren(error); });
}

void Funkverbindung::PortVerloren(const QString& error) {
    // The reader finds a lost device: its read of the first waiting byte failed.
    diagnose(error, true);
    diagnose(QStringLiteral("Fehler 1"), true);
    diagnose("Funkport geschlossen: " + error, true);
    ereignis("Funkport geschlossen: " + error);
    // A device that is gone is told of by the port watcher; one that stays but fails is told
    // here, as a port that does not open. Not from inside the port's own signal.
    const QString pfad = ApdComPort->path();
    // Path and number are copied now because the port may have been closed or renumbered by the
    // time the deferred check runs. If the port object is destroyed before that, the check is not
    // run at all.
    const int nummer = ApdComPort->comNumber();
    QTimer::singleShot(0, ApdComPort, [pfad, nummer] {
        if (QFileInfo::exists(pfad))
            Dialogs::error(SprachtextHolen(QStringLiteral("msg_comport_error")) + " " +
                           QString::number(nummer));
    });
}

void Funkverbindung::SendefehlerMelden() {
    // This line is written on every failure; the status text and the event line below come once
    // until a write succeeds again.
    diagnose("Senden fehlgeschlagen: " + ApdComPort->errorString(), true);
    if (m_sendefehlerGemeldet)
        return;
    // Shown and logged once per stall; a frame that leaves again ends it.
    m_sendefehlerGemeldet = true;
    StatusLogAnzeigen(SprachtextHolen(QStringLiteral("senden_fehlgeschlagen")));
    ereignis("Senden fehlgeschlagen: " + ApdComPort->errorString());
}

void Funkverbindung::setProtokolle(DiagnosticLog* diagnose, EventLog* ereignisse) {
    m_diagnose = diagnose;
    m_ereignisse = ereignisse;
}

void Funkverbindung::setPortWatcher(std::unique_ptr<PortWatcher> watcher) {
    m_watcher = std::move(watcher);
    // A null watcher is allowed and simply ends the watching.
    if (!m_watcher)
        return;
    QObject::connect(m_watcher.get(), &PortWatcher::portArrived, m_watcher.get(),
                     [this](const QString& path) { GeraetAngeschlossen(path); });
    QObject::connect(m_watcher.get(), &PortWatcher::portRemoved, m_watcher.get(),
                     [this](const QString& path) { GeraetEntfernt(path); });
}

void Funkverbindung::diagnose(const QString& text, bool force) const {
    if (DiagnosticLog* log = diagnoseLog())
        log->LogMsg(text, force);
}

void Funkverbindung::ereignis(const QString& text) const {
    if (EventLog* log = ereignisLog())
        log->fnLogEintrag_Text(text, true);
}

// --- send path ----------------------------------------------------------------------------

bool Funkverbindung::VerbindungOeffnen() {
    // Whatever was open is closed first, so this also serves to reopen after a device change.
    // Waiting bytes and the silence timer belong to the former connection and go with it.
    ApdComPort->close();
    ApdComPort->setComNumber(receiverPort());
    ApdComPort->setSettings(PortSettings{});
    m_stille.stop();
    empfangsBytes.clear();
    // Until the transmitter reports again, Befehle_verarbeiten drops the frames it gets, so a
    // successful open must be followed by an information request.
    modeminformationenGelesen = false;

    const bool offen = ApdComPort->open();
    if (offen) {
        // RTS starts low because mitRtsSchreiben raises it just for the length of a write. Input
        // already waiting in the port is discarded before the first read.
        ApdComPort->setDtr(false);
        ApdComPort->setRts(false);
        ApdComPort->clearInput();
        StatusLogAnzeigen(QStringLiteral("Offen"));
    } else {
        // Number, cancel state and error text are read before the port is closed and its number
        // set to 0, as the messages below need them.
        const int versucht = ApdComPort->comNumber();
        const bool abgebrochen = ApdComPort->openCancelled();
        diagnose("Funkport nicht geöffnet: " + ApdComPort->errorString(), true);
        ApdComPort->close();
        ApdComPort->setComNumber(0);
        if (!abgebrochen)
            Dialogs::error(SprachtextHolen(QStringLiteral("msg_comport_error")) + " " +
                           QString::number(versucht));
    }
    // The port's number is compared after the attempt, whatever its outcome, and a difference is
    // stored. A failed open has set the number to 0, so the stored choice is cleared as well.
    const int nummer = ApdComPort->comNumber();
    if (nummer != receiverPort()) {
        setReceiverPort(nummer);
        IniFile ini(settingsFilePath());
        if (!ini.writeInteger(QStringLiteral("ReceiverPort"), QStringLiteral("receiverport"), nummer)) {
            diagnose("velmora.ini: " + ini.errorString(), true);
            ereignis("Funkport " + QString::number(nummer) + " nicht gespeichert: " + ini.errorString());
        }
    }
    return offen;
}

// Code 8 is refused while this PC is armed or a frame, sent or heard, has left the receivers
// possibly armed. The reason goes into abbruchGrund, which is set on refusal alone and therefore
// has meaning only right after a false result.
bool Funkverbindung::BedingungenFuerSendenOK(const TBefehl& befehl) {
    if (befehl.FCommandCode == 8 && (isArmed || empfaengerScharfMoeglich)) {
        abbruchGrund = SprachtextHolen(QStringLiteral("kein_OhmTest"));
        return false;
    }
    return true;
}

// False means that the frame was refused or could not be written; in neither case does the arming
// mark change or the wait take place.
bool Funkverbindung::Befehl_senden(TBefehl& befehl, int wartezeit) {
    if (!BedingungenFuerSendenOK(befehl)) {
        StatusLogAnzeigen(abbruchGrund);
        return false;
    }
    diagnose("Senden: " + befehl.toString());
    // A waiting time above zero also locks the controls before the write. The answer with code 2
    // releases them in BefehlBehandeln.
    if (wartezeit > 0)
        GUI_sperren(true, kSperrzeitMs);

    const bool geschrieben = mitRtsSchreiben(befehl.toBytes());
    // The caller's object is changed, even when the write failed. The test keeps the mark from
    // piling up when the same object is sent again.
    if (!befehl.FText.contains(QStringLiteral("Gesendet: ")))
        befehl.FText += QStringLiteral("Gesendet: ");
    if (!geschrieben)
        return false;
    // The mark follows a frame that has really left, and does so before the wait, so it is already
    // right when the wait ends.
    ScharfMarkeNachfuehren(befehl);
    customWait(wartezeit);
    return true;
}

// Draining is skipped when the write was not accepted; true needs both steps to succeed.
bool Funkverbindung::schreibenUndLeeren(const QByteArray& bytes) {
    return ApdComPort->write(bytes) && ApdComPort->flushAndDrain();
}

bool Funkverbindung::mitRtsSchreiben(const QByteArray& bytes) {
    // RTS stays high until the bytes are drained and falls before a failure is reported, so a
    // failed write does not leave it raised.
    ApdComPort->setRts(true);
    const bool geschrieben = schreibenUndLeeren(bytes);
    ApdComPort->setRts(false);
    if (!geschrieben)
        SendefehlerMelden();
    else
        m_sendefehlerGemeldet = false;
    return geschrieben;
}

void Funkverbindung::ScharfMarkeNachfuehren(const TBefehl& befehl) {
    // Used for frames sent here and for commands heard from another sender alike. Frames without
    // effect leave the mark as it stands.
    switch (ScharfWirkungVon(befehl)) {
    case ScharfWirkung::setzen:
        empfaengerScharfMoeglich = true;
        break;
    case ScharfWirkung::loeschen:
        empfaengerScharfMoeglich = false;
        break;
    case ScharfWirkung::keine:
        break;
    }
}

void Funkverbindung::GUI_sperren(bool sperren, int ms) {
    // A second lock is ignored and so does not extend the first one's time. A release is ignored
    // while testBoxAll is set, which keeps the controls locked between the steps of that test.
    if (sperren) {
        if (GUI_gesperrt)
            return;
        GUI_gesperrt = true;
    } else {
        if (testBoxAll)
            return;
        GUI_gesperrt = false;
    }
    SteuerelementeSperren(sperren, ms);
}

bool Funkverbindung::RequestAnfordern() {
    // A repeated request restarts the time limit. If the write fails, the request nevertheless
    // stays open until AnfrageAbgelaufen ends it.
    modemAnfrageOffen = true;
    m_anfrage.start(kAnfrageMs);
    // Old remains must go, since five of them could pass for the information now expected. The
    // arrival blocks are not touched here; ankunftAbgleichen notices the difference later.
    empfangsBytes.clear();
    m_stille.stop();
    // The request goes out without raising RTS, unlike frames and settings.
    return schreibenUndLeeren(kInformationsanfrage);
}

bool Funkverbindung::ModemInformationenLesen() {
    // True says that the request was written, not that an answer came; the answer arrives later
    // through the receive path.
    if (RequestAnfordern())
        return true;
    // A full queue is not a lost transmitter: the port stays open.
    if (ApdComPort->isOpen()) {
        SendefehlerMelden();
        return false;
    }
    // The port closed itself during the write, so the link is given up: number 0 stands for no
    // port.
    ApdComPort->close();
    ApdComPort->setComNumber(0);
    KonsoleSchliessen();
    // Last, so the reason stays in view over what closing the console reported.
    StatusLogAnzeigen(SprachtextHolen(QStringLiteral("connection_error")));
    return false;
}

std::optional<Senderbefehl> Funkverbindung::BefehlVorbereiten(const QString& F, const QString& K,
                                                              const QString& P) {
    // One setting is sent per call: the first of F, K and P that is not blank decides, and the
    // others are not even checked. With all three blank, P is tested and fails.
    int kommando = 0;
    std::optional<int> wert;
    if (!F.trimmed().isEmpty()) {
        kommando = 3;
        wert = einstellungswert(F, 0, 25);
    } else if (!K.trimmed().isEmpty()) {
        kommando = 2;
        wert = einstellungswert(K, 0, 255);
    } else {
        kommando = 4;
        // P is entered from 1 to 11 but sent from 0 to 10; ModemInfoTitel adds the 1 back for
        // display.
        wert = einstellungswert(P, 1, 11);
        if (wert)
            *wert -= 1;
    }
    if (!wert)
        return std::nullopt;
    // The fourth number is the sum of the others modulo 256. P "11" gives 200 4 10 214, and K
    // "255" gives 200 2 255 201, because 457 - 256 is 201.
    return Senderbefehl{200, kommando, *wert, (200 + kommando + *wert) % 256};
}

bool Funkverbindung::SenderbefehlSchreiben(const Senderbefehl& befehl) {
    return mitRtsSchreiben(SenderbefehlBytes(befehl));
}

QByteArray Funkverbindung::SenderbefehlBytes(const Senderbefehl& befehl) {
    QByteArray bytes;
    for (const int b : befehl)
        bytes.append(char(b & 0xFF));
    return bytes;
}

bool Funkverbindung::SendereinstellungSenden(const QString& F, const QString& K, const QString& P) {
    // The input is checked as a whole before the port is touched, so an invalid value costs a
    // message and nothing is sent.
    const std::optional<Senderbefehl> befehl = BefehlVorbereiten(F, K, P);
    if (!befehl) {
        Dialogs::error(SprachtextHolen(QStringLiteral("msg_sendereinstellung_ungueltig")));
        return false;
    }
    return SenderbefehlSchreiben(*befehl);
}

void Funkverbindung::GeraetEntfernt(const QString& path) {
    // A number of 0 means no port and is excluded before the paths are compared. The receiver and
    // upload tests are independent, so both can apply to one removal.
    if (receiverPort() > 0 && path == PortNumbers::path(receiverPort())) {
        Dialogs::error(SprachtextHolen(QStringLiteral("empfang_modem_ausgesteckt")) + " " + path);
        FensterTitelSetzen(SprachtextHolen(QStringLiteral("frm_empfang")) + "; " +
                           SprachtextHolen(QStringLiteral("kein_modem")) + ";");
        modemInfo = Steuerresponse{};
    }
    if (uploadPort() > 0 && path == PortNumbers::path(uploadPort())) {
        Dialogs::error(SprachtextHolen(QStringLiteral("empfang_transmit_ausgesteckt")) + " " + path);
        ShowUebertragenSchliessen();
    }
    GeraetewechselAbschliessen();
}

// After every device change a system error box that the change brought up is closed; the
// system language is logged on the way when it is not German.
void Funkverbindung::GeraetewechselAbschliessen() {
    QString titel = QStringLiteral("Anwendungsfehler");
    if (EventLog* log = ereignisLog())
        SystemspracheProtokollieren(titel, *log);
    FensterSchliessen(titel);
}

void Funkverbindung::GeraetAngeschlossen(const QString& /*path*/) {
    Dialogs::information(SprachtextHolen(QStringLiteral("empfang_modem_angeschlossen")));
    // With the window hidden the new device is merely announced. Opening comes before asking,
    // because it discards the input and resets the information state.
    if (FensterSichtbar()) {
        VerbindungOeffnen();
        ModemInformationenLesen();
    }
    GeraetewechselAbschliessen();
}

// --- receive path -------------------------------------------------------------------------

void Funkverbindung::ApdComPortTriggerAvail() {
    // Everything the port holds is taken at once; an empty read changes nothing, not even the
    // display.
    const QByteArray neu = ApdComPort->readAll();
    if (neu.isEmpty())
        return;
    DatenEmpfangenAnzeigen();
    m_gelesen += neu.size();
    // Outside changes to the waiting bytes must be found before the new ones are added, or the new
    // block would no longer describe the right bytes.
    ankunftAbgleichen();
    // The silence is timed from the first waiting byte; later bytes do not push it back.
    if (empfangsBytes.isEmpty())
        m_wartetSeit = Clock::nowMs();
    // The block keeps the device awaited at this moment, so a late answer can still be assigned
    // after akt_id has moved on. It is added together with its bytes to keep the totals equal.
    m_ankunft.append({neu.size(), Clock::nowMs(), akt_id});
    empfangsBytes += neu;
    // A handler that runs an event loop (a message box) may bring more bytes; they wait
    // here and are taken by the loop below once the frame at hand is done.
    if (!m_imEmpfang)
        verarbeiten();
    else
        wartendeBeobachten();
}

void Funkverbindung::ankunftAbgleichen() {
    // The block sizes must add up to the number of waiting bytes. Positions are turned into
    // devices on that basis, so a mismatch makes the old blocks useless.
    qsizetype summe = 0;
    for (const Ankunft& a : m_ankunft)
        summe += a.anzahl;
    if (summe == empfangsBytes.size())
        return;
    // The bytes were changed from outside (cleared, set by hand): they count as arrived now.
    m_ankunft.clear();
    if (!empfangsBytes.isEmpty())
        m_ankunft.append({empfangsBytes.size(), Clock::nowMs(), akt_id});
    m_wartetSeit = Clock::nowMs();
}

const Funkverbindung::Ankunft* Funkverbindung::ankunftBei(qsizetype position) const {
    // With blocks of 4 and 6 bytes, position 5 passes the first block, becomes 1 and falls into
    // the second. Null means that the position lies behind all blocks. The pointer holds only
    // until m_ankunft changes.
    for (const Ankunft& a : m_ankunft) {
        if (position < a.anzahl)
            return &a;
        position -= a.anzahl;
    }
    return nullptr;
}

void Funkverbindung::vorneEntfernen(qsizetype anzahl) {
    // Taking 5 bytes from blocks of 4 and 6 removes the first and leaves 5 in the second, which
    // keeps its time and device.
    while (anzahl > 0 && !m_ankunft.isEmpty()) {
        Ankunft& a = m_ankunft.first();
        const qsizetype n = qMin(anzahl, a.anzahl);
        a.anzahl -= n;
        anzahl -= n;
        if (a.anzahl == 0)
            m_ankunft.removeFirst();
    }
    // The silence is counted from the byte that now begins what waits: a new candidate
    // gets its own 500 ms, whatever noise came before it.
    if (!m_ankunft.isEmpty())
        m_wartetSeit = m_ankunft.first().zeit;
}

QList<Empfangseinheit> Funkverbindung::sichten(bool verwerfen, int* verworfen) {
    ankunftAbgleichen();
    const qsizetype vorher = empfangsBytes.size();
    const QList<Empfangseinheit> einheiten = verwerfen
                                                 ? RohdatenVerwerfen(empfangsBytes, modemAnfrageOffen, verworfen)
                                                 : RohdatenSichten(empfangsBytes, modemAnfrageOffen);
    // One id per unit, in the same order. They are looked up before the blocks are shortened,
    // because the unit positions count from the front of the bytes as they were before this pass.
    m_einheitIds.clear();
    for (const Empfangseinheit& e : einheiten) {
        const Ankunft* a = ankunftBei(e.position);
        m_einheitIds.append(a ? a->id : akt_id);
    }
    // The difference in size covers dropped noise as well as the units taken, so the blocks shrink
    // by exactly what left the buffer.
    vorneEntfernen(vorher - empfangsBytes.size());
    return einheiten;
}

void Funkverbindung::verarbeiten() {
    {
        // While this flag is set, a nested arrival merely stores its bytes, so frames are not
        // handled inside one another.
        m_imEmpfang = true;
        // Whatever a handler throws, the receive path must take the next bytes again.
        const auto fertig = qScopeGuard([this] { m_imEmpfang = false; });
        for (;;) {
            // The search is repeated because handlers may have let more bytes in; it ends with a
            // pass that yields no unit.
            const QList<Empfangseinheit> einheiten = sichten(false);
            if (einheiten.isEmpty())
                break;
            Befehle_verarbeiten(einheiten);
        }
    }
    wartendeBeobachten();
}

void Funkverbindung::wartendeBeobachten() {
    if (empfangsBytes.isEmpty()) {
        m_stille.stop();
        return;
    }
    // A running timer is left alone. It may fire too early for the bytes now in front, and
    // StilleTesten then starts it again for the remaining time.
    if (!m_stille.isActive()) {
        const qint64 gewartet = Clock::nowMs() - m_wartetSeit;
        // With a silence of 500 ms and 200 ms already waited, 300 remain. Overdue bytes get 1 ms,
        // so the test still runs from the event loop and not from here.
        m_stille.start(int(qBound(qint64(1), qint64(kStilleMs) - gewartet, qint64(kStilleMs))));
    }
}

void Funkverbindung::AnfrageAbgelaufen() {
    // An answer that a busy wait kept unread came in time: it is taken first.
    if (ApdComPort->bytesWaiting() > 0)
        ApdComPortTriggerAvail();
    // Reading the late bytes may just have answered the request, in which case nothing expired.
    if (!modemAnfrageOffen)
        return;
    // From here on, five matching bytes are no longer taken as the information but searched for
    // frames like all others.
    modemAnfrageOffen = false;
    diagnose(QStringLiteral("Senderinformation nicht erhalten"));
}

void Funkverbindung::StilleTesten() {
    if (empfangsBytes.isEmpty())
        return;
    // Blocks are brought up to date before the waiting time is computed, as bytes changed from
    // outside start their silence anew.
    ankunftAbgleichen();
    const qint64 gewartet = Clock::nowMs() - m_wartetSeit;
    // Bytes the port holds unread come first: a busy wait kept them from being read.
    if (m_imEmpfang || ApdComPort->bytesWaiting() > 0 || gewartet < kStilleMs) {
        // Nothing is given up yet. The remaining time is at least 1 ms, so a handler still running
        // leads to another test soon after.
        m_stille.start(int(qBound(qint64(1), qint64(kStilleMs) - gewartet, qint64(kStilleMs))));
        return;
    }
    int verworfen = 0;
    // Giving up the incomplete bytes can uncover whole frames behind a false start byte, and these
    // are handled like any others.
    const QList<Empfangseinheit> einheiten = sichten(true, &verworfen);
    if (verworfen > 0)
        diagnose(QStringLiteral("Unvollständiges Datenpaket verworfen: %1 Bytes").arg(verworfen));
    if (einheiten.isEmpty())
        return;
    // The same guard as in verarbeiten: bytes arriving during the handlers are stored and watched
    // by the silence timer.
    m_imEmpfang = true;
    const auto fertig = qScopeGuard([this] { m_imEmpfang = false; });
    Befehle_verarbeiten(einheiten);
}

void Funkverbindung::Befehle_verarbeiten(const QList<Empfangseinheit>& einheiten) {
    // Copied, since the next call of sichten overwrites the member.
    const QStringList ids = m_einheitIds;
    // Frames heard before the transmitter has reported are dropped and the information asked
    // for again, unless the information comes behind them in the same bytes.
    bool nachfordern = false;
    for (qsizetype i = 0; i < einheiten.size(); ++i) {
        const Empfangseinheit& einheit = einheiten.at(i);
        switch (einheit.art) {
        case Empfangseinheit::Art::Fehlerhaft:
            diagnose("Fehlerhaftes Datenpaket: " + bytesToText(einheit.bytes));
            break;
        case Empfangseinheit::Art::Modeminformation:
            ModeminformationUebernehmen(ModeminformationAusBytes(einheit.bytes));
            // Cancels the request that earlier frames of this batch called for. In the order
            // frame, information, frame, the first is dropped, nothing is requested and the last
            // one is kept.
            nachfordern = false;
            break;
        case Empfangseinheit::Art::Befehl: {
            if (!modeminformationenGelesen) {
                nachfordern = true;
                break;
            }
            // The answer belongs to the device awaited when its first byte arrived, also
            // when it is taken only after the poll has moved on.
            const QString id = i < ids.size() ? ids.at(i) : akt_id;
            const TBefehl befehl = BefehlAusBytes(einheit.bytes);
            // The expectation is ticked off on arrival, before the frame is handled, so a handler
            // that fails does not leave the answer outstanding.
            ErwarteteAntwortAbhaken(erwarteteBefehle, id, anzBefehle, befehl);
            // The lists are evened out first; otherwise the id added next would land beside an
            // earlier frame that had none.
            empfangsIdsAbgleichen();
            empfangeneBefehle.append(befehl);
            m_empfangsIds.append(id);
            break;
        }
        }
    }
    // Asked at most once per batch, after all its units have been seen, because a new request also
    // clears the waiting bytes.
    if (nachfordern)
        InformationNachfordern();
    // Runs even when this batch added no frame, so frames queued from elsewhere and the summary
    // are dealt with too.
    Befehle_abarbeiten();
}

// Surplus ids are cut from the end and missing ones filled in, so both lists leave here with equal
// length.
void Funkverbindung::empfangsIdsAbgleichen() {
    // Frames put into empfangeneBefehle from outside count for the device awaited now.
    while (m_empfangsIds.size() > empfangeneBefehle.size())
        m_empfangsIds.removeLast();
    while (m_empfangsIds.size() < empfangeneBefehle.size())
        m_empfangsIds.append(akt_id);
}

// Frame and id leave together. Neither list may be empty here, as removeFirst requires an element.
void Funkverbindung::ersterBefehlErledigt() {
    empfangeneBefehle.removeFirst();
    m_empfangsIds.removeFirst();
}

// May run twice for one request: five bytes that counted for now are simply overwritten by the
// real answer.
void Funkverbindung::ModeminformationUebernehmen(const Steuerresponse& info) {
    modemInfo = info;
    FensterTitelSetzen(ModemInfoTitel(info));
    SenderoptionenAnzeigen(info);
    modeminformationenGelesen = true;
}

void Funkverbindung::InformationNachfordern() {
    if (RequestAnfordern())
        return;
    // A port that is still open merely failed to send, so it is kept; a closed one loses its
    // number and is reported in a message box. The console stays untouched here, unlike in
    // ModemInformationenLesen.
    if (ApdComPort->isOpen()) {
        SendefehlerMelden();
        return;
    }
    ApdComPort->close();
    ApdComPort->setComNumber(0);
    Dialogs::error(SprachtextHolen(QStringLiteral("modem_informationen_nicht_gelesen")));
}

void Funkverbindung::Befehle_abarbeiten() {
    while (!empfangeneBefehle.isEmpty()) {
        empfangsIdsAbgleichen();
        empfangeneBefehle.first().FText = QStringLiteral("Empfangen: ");
        // Handlers work on a copy, so they stay unaffected if the queue changes while they run.
        const TBefehl befehl = empfangeneBefehle.first();
        const QString text = befehl.toString();
        // The frame is applied to the device awaited at its arrival; the device awaited now
        // stays awaited afterwards, unless the frame itself named another (a heard request).
        const QString erwartetJetzt = akt_id;
        const QString ankunftsId = m_empfangsIds.first();
        akt_id = ankunftsId;
        // If A's answer is handled while B is awaited, akt_id is A for the handlers and B again
        // afterwards. A heard request that names C leaves C in place. The guard also restores
        // after an exception.
        const auto zurueck = qScopeGuard([&] {
            if (akt_id == ankunftsId)
                akt_id = erwartetJetzt;
        });
        FormularUebersetzen();
        diagnose("Empfang: " + text);
        // The length is tested before the third data byte is read; 183 there marks the test
        // signal, which is also entered in the event log.
        if (befehl.FCommandCode == 10 && befehl.FLaenge >= 3 && befehl.getDaten(2) == 183) {
            StatusLogAnzeigen(SprachtextHolen(QStringLiteral("lStatus_testsignal")));
            ereignis(QStringLiteral("Empfangen: Testsignal"));
        } else {
            StatusLogAnzeigen(SprachtextHolen("lStatus_" + QString::number(befehl.FCommandCode)));
        }
        Behandlung behandlung;
        // The handlers of the device list and the console are built elsewhere: whatever one
        // of them lets out costs this frame alone, never the receive path.
        try {
            behandlung = BefehlBehandeln(befehl);
            if (behandlung.fehler.isEmpty()) {
                // During a test of all boxes the sending display stays up between the answers.
                if (!testBoxAll)
                    DatenSendenVerbergen();
                // Code 25 skips this general display step.
                if (befehl.FCommandCode != 25)
                    AnzeigeNachBefehl(befehl, behandlung.ohmInArbeit);
            }
        } catch (...) {
            behandlung.fehler = ausnahmeText();
        }
        // The frame leaves the queue on both ways, after its handling; a frame left in front would
        // keep the loop running forever.
        if (behandlung.fehler.isEmpty())
            ersterBefehlErledigt();
        else
            BefehlVerwerfen(behandlung.fehler, text);
    }
    // The summary is computed once, when the queue is empty, and not per frame.
    ZusammenfassungErmitteln();
}

void Funkverbindung::BefehlVerwerfen(const QString& fehler, const QString& text) {
    diagnose(fehler, true);
    // The failed frame goes, and one directly following frame with the same text goes with it. A
    // further repeat is handled on its own.
    ersterBefehlErledigt();
    if (!empfangeneBefehle.isEmpty() && empfangeneBefehle.first().toString() == text)
        ersterBefehlErledigt();
}

Funkverbindung::Behandlung Funkverbindung::BefehlBehandeln(const TBefehl& befehl) {
    // An error text in the result makes the caller discard the frame. Commands heard from another
    // sender are treated first, answers of receivers below.
    const int code = befehl.FCommandCode;
    const auto ohneIdentitaet = [&befehl] {
        return Behandlung{false, "Befehl ohne Identität: " + befehl.toString()};
    };
    if (befehl.FEinsprung == TBefehl::kKommando) {
        // A command heard from another sender moves the arming mark just as one sent here, so code
        // 8 is held back in both cases.
        ScharfMarkeNachfuehren(befehl);
        switch (code) {
        case 1: {
            const std::optional<QString> id = IdAusDaten(befehl);
            if (!id)
                return ohneIdentitaet();
            // Set after the identity was found, so a frame that is too short leaves the awaited
            // device as it was. The caller keeps this new value if it differs from the id at
            // arrival.
            akt_id = *id;
            antwortDevicesAnz.append(akt_id);
            if (TGeraet* geraet = GeraetZuId(akt_id))
                geraet->FZustand = 0;
            else
                ereignis("Geräteliste mit Sender nicht synchron: " + akt_id);
            break;
        }
        case 6:
            Reichweitentest_Einzeln(befehl);
            break;
        case 8: {
            const std::optional<QString> id = IdAusDaten(befehl);
            if (!id)
                return ohneIdentitaet();
            akt_id = *id;
            if (TGeraet* geraet = GeraetZuId(akt_id))
                geraet->setStatus(6, 0, 2);
            break;
        }
        case 16:
        case 76:
            // A text returned here means that the frame had no usable time; a synchronisation that
            // is merely not followed comes back empty and counts as handled.
            return {false, FremdeSynchronisation(befehl)};
        case 17:
            // Stop and show end take effect whoever sent them.
            KonsoleModusAnpassen(befehl.getDaten(0) == 250 ? 9 : 4, 0);
            break;
        case 22:
            if (DiagnosticLog* log = diagnoseLog())
                log->LogData(QStringLiteral("Stop"));
            KonsoleModusAnpassen(2, 0);
            break;
        case 25:
            Renumbering_All(befehl);
            break;
        case 36:
            Armed_Mode_Alle();
            break;
        case 38:
            Test_Mode_Alle();
            break;
        case 45:
        case 46:
        case 49:
            break; // another sender's mode frame: only the arming mark above
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 77:
        case 78:
            break; // another sender programming its receivers
        default:
            // An unknown code is noted but is no error, so a following identical frame is not
            // discarded with it.
            diagnose("Unbekannter CC: " + befehl.toString());
            break;
        }
        return {};
    }
    // Everything that does not start as a command is treated as an answer of the device in akt_id.
    // Codes without a case need nothing beyond the general display.
    switch (code) {
    case 2:
        // The controls are released before the answer is evaluated, unless a test of all boxes
        // holds them.
        GUI_sperren(false, -1);
        Request_Empfaengertest_Einzeln(befehl);
        if (TCPAktive())
            GeraetStatusMelden(akt_id);
        break;
    case 7:
        Request_Reichweitentest_Einzeln(befehl);
        // Taken over after the handler, which therefore still sees the previous counter.
        letzterReichweiteCounter = aktuellerReichweiteCounter;
        break;
    case 9:
        OhmAntwort_Einzeln(befehl);
        // The ohm measurement counts as still in progress unless the first data byte is 57;
        // AnzeigeNachBefehl receives this flag.
        return {befehl.getDaten(0) != 57, {}};
    default:
        break;
    }
    return {};
}

QString Funkverbindung::FremdeSynchronisation(const TBefehl& befehl) {
    // The time is worked out before the console setting is asked, so a frame without a time is an
    // error even when the console would not follow it.
    const std::optional<FremdeShowzeit> zeit = FremdeShowzeitBerechnen(befehl);
    if (!zeit)
        return "Synchronisation ohne Zeit: " + befehl.toString();
    // Our console follows another sender's clock only when it is set to; otherwise a heard
    // synchronisation must not move the show.
    if (!KonsoleFolgtFremdsender()) {
        diagnose("Synchronisation eines anderen Senders nicht gefolgt: " + befehl.toString());
        return {};
    }
    FremdeShowzeitFolgen(befehl.FCommandCode, *zeit);
    return {};
}

void Funkverbindung::Test_Mode_Alle() {
    statusTest = true;
    // A heard test command also takes away this PC's own armed state, whereas a heard arming
    // command does not grant it.
    isArmed = false;
    TestModeAnzeigen();
    StatusLogAnzeigen(SprachtextHolen(QStringLiteral("Test_Mode")));
}

void Funkverbindung::Armed_Mode_Alle() {
    // The receivers are shown armed, but this PC's firing stays shut: only arming here, with
    // the PIN, opens it. The arming mark keeps ohm requests away meanwhile.
    ArmedModeAnzeigen();
    statusTest = false;
    StatusLogAnzeigen(SprachtextHolen(QStringLiteral("Armed_Mode")));
}

bool Funkverbindung::ErwarteteAntwortAbhaken(QStringList& erwartete, const QString& id, int anzBefehle,
                                             const TBefehl& befehl) {
    // The list consists of blocks: an identity followed by anzBefehle expected answers. Without an
    // identity no block can be found.
    if (erwartete.isEmpty() || id.isEmpty())
        return false;
    const QList<int> zahlen = befehl.getBefehl();
    // The first block of the identity that still awaits this answer (a later poll appends
    // a block of its own).
    for (qsizetype p = erwartete.indexOf(id); p >= 0; p = erwartete.indexOf(id, p + 1)) {
        // The search stays inside the block, so another device's equal answer is not ticked off;
        // the second condition covers a block cut short at the end of the list.
        for (qsizetype i = p + 1; i <= p + anzBefehle && i < erwartete.size(); ++i) {
            if (beginntMit(zahlen, erwartete.at(i))) {
                // Overwritten instead of removed, as removal would shift the following blocks out
                // of their fixed length.
                erwartete[i] = QStringLiteral("DEL");
                return true;
            }
        }
    }
    return false;
}

std::optional<FremdeShowzeit> Funkverbindung::FremdeShowzeitBerechnen(const TBefehl& befehl) {
    // One byte with lead and flag and three bytes of time are needed; with fewer there is no
    // result.
    if (befehl.FDaten.size() < 4)
        return std::nullopt;
    const int d0 = befehl.getDaten(0);
    // The three bytes form one number, highest first: 0, 39, 16 gives 39 * 256 + 16 = 10000.
    int t = befehl.getDaten(1) * 65536 + befehl.getDaten(2) * 256 + befehl.getDaten(3);
    // Code 76 carries the time in steps of ten, so 100 becomes 995. Even the largest three-byte
    // value times ten fits an int.
    if (befehl.FCommandCode == 76)
        t = t * 10 - 5;
    // The first byte holds the lead in seconds from bit 3 upwards and the jump flag in bit 2. For
    // 44 the lead is 5 and the flag is set, since 44 / 4 is 11 and odd. A time of 10000 then
    // yields 10000 - 5000 + 50 = 5050; a lead longer than the time makes the result negative.
    const int vorlaufSekunden = d0 / 8;
    FremdeShowzeit zeit;
    zeit.springen = (d0 / 4) % 2 == 1;
    zeit.zeit = t - vorlaufSekunden * 1000 + 50;
    return zeit;
}

// High and low form one number: 1 and 44 show as 300. The power is held from zero, so 10 shows as
// 11, the same scale as the entry in BefehlVorbereiten.
QString Funkverbindung::ModemInfoTitel(const Steuerresponse& info) {
    return SprachtextHolen(QStringLiteral("frm_empfang")) + "; " + SprachtextHolen(QStringLiteral("lSys")) +
           ": " + QString::number(info.high * 256 + info.low) + "; " +
           SprachtextHolen(QStringLiteral("lFreg_o")) + ": " + QString::number(info.freq) + "; " +
           SprachtextHolen(QStringLiteral("lPower_o")) + ": " + QString::number(info.power + 1);
}

// The first three data bytes make up the identity. Fewer give no result, which BefehlBehandeln
// turns into an error before any device is touched.
std::optional<QString> Funkverbindung::IdAusDaten(const TBefehl& befehl) {
    if (befehl.FDaten.size() < 3)
        return std::nullopt;
    return TGeraet::Id_berechnen(befehl.getDaten(0), befehl.getDaten(1), befehl.getDaten(2));
}
