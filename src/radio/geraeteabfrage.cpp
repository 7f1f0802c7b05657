/*
 * Polls the receivers over the radio link and writes what they answer into the device records and
 * the display. A full poll fills sendeListe and the link's erwarteteBefehle together, and
 * BefehlSendenEvent then works the queue off device by device; a single device is questioned
 * directly, without the queue. Answers are matched to a device through m_link.akt_id and not
 * through their own bytes, so that field must name the right device before a request leaves. The
 * flag testBoxAll spans a full poll and must be cleared before the window's lock can be released.
 */
#include "radio/geraeteabfrage.h"

#include "app/language.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "radio/befehlssatz.h"
#include "radio/busywait.h"
#include "radio/funkverbindung.h"
#include "radio/unit_geraet.h"

#include <cmath>

namespace {
// Nearest integer, a half to the even neighbour.
int rundenGerade(double x) {
    return int(std::nearbyint(x));
}

QString uhrzeit() {
    return Clock::localTime().toString(QStringLiteral("hh:mm:ss"));
}

// Requests and waits of a device that is asleep or turned out deactivated change nothing of
// its state.
bool zustandFolgt(const TGeraet& g) {
    return !g.FSleep && g.FAktivTat;
}
} // namespace

Geraeteabfrage::Geraeteabfrage(Funkverbindung& link, Geraeteliste& liste, AbfrageAnzeige& anzeige)
    : m_link(link), m_liste(liste), m_anzeige(anzeige) {}

// The link marks a frame as sent, so it gets a copy and the caller's frame stays unmarked and can
// be sent again, as Geraet_Aktualisieren does. The result is not passed on: a refused or failed
// frame does not stop the sequence it belongs to.
void Geraeteabfrage::senden(const TBefehl& befehl, int wartezeit) {
    m_link.Befehl_senden(TBefehl(befehl), wartezeit);
}

// --- the full poll --------------------------------------------------------------------------

void Geraeteabfrage::Test_Box_all() {
    // A frame's short lock may still hold; the cycle's own lock replaces it, so that "Stop"
    // and the bar show.
    m_link.GUI_sperren(false, -1);
    // The flag comes after the release, because a release during a full poll has no effect, and
    // before the new lock. That lock gets 0 ms, so no timer ends it; it lasts until the poll ends,
    // is stopped or finds nothing to send.
    m_link.testBoxAll = true;
    m_link.GUI_sperren(true, 0);
    sendeListe.clear();
    m_anzeige.fortschrittSetzen(0);
    countdownStep = 0;

    const bool ohm = m_anzeige.mitOhm();
    const bool inaktive = m_anzeige.mitInaktiven();
    // Selection: 1 active devices, status only; 2 active devices with ohm values; 3 inactive ones
    // too, status only; 4 inactive ones too, with ohm values. Even numbers therefore mean six
    // frames per device, odd numbers one.
    aktualisierungsAuswahl = ohm ? (inaktive ? 4 : 2) : (inaktive ? 3 : 1);

    // Each cycle expects only its own answers: an answer must never tick off a block that an
    // earlier cycle left open.
    m_link.erwarteteBefehle.clear();
    for (int b = Geraeteliste::kZeilen - 1; b >= 0; --b)
        for (int a = 0; a < Geraeteliste::kSpalten; ++a) {
            TGeraet& g = m_liste.geraet(a, b);
            if (!g.Exists())
                continue;
            if (zustandFolgt(g)) {
                g.FZustand = 0;
                g.setStatus(3, 3, 0);
            }
            m_link.akt_id = g.FId;
            // The identity opens the block and the expected answers appended by
            // GeraeteAktualisieren follow it, so this line has to stay ahead of the switch.
            m_link.erwarteteBefehle.append(g.FId);
            switch (aktualisierungsAuswahl) {
            case 1:
            case 2:
                if (g.FAktiv)
                    GeraeteAktualisieren(g.FId, aktualisierungsAuswahl == 2);
                break;
            case 3:
                GeraeteAktualisieren(g.FId, false);
                break;
            default:
                AllesAktualisieren(g.FId);
                break;
            }
            // This is the time of queueing; it does not show that the device has answered.
            g.FLetzteAktualisierung = uhrzeit();
        }
    m_anzeige.gitterNeuZeichnen();

    if (sendeListe.isEmpty()) {
        Dialogs::error(SprachtextHolen(QStringLiteral("geraete_liste_leer")));
        // The flag is cleared first, otherwise the link would ignore the release and the controls
        // would stay locked.
        m_link.testBoxAll = false;
        m_link.GUI_sperren(false, -1);
        return;
    }
    // Six is the status request plus one ohm request per entry of kOhmBloecke. The same number
    // sits in the batch size of BefehlSendenEvent and the divisor in Schrittweite, and they have
    // to change together.
    const bool sechs = aktualisierungsAuswahl == 2 || aktualisierungsAuswahl == 4;
    countdownStep = Schrittweite(int(sendeListe.size()), sechs);
    m_link.anzBefehle = sechs ? 6 : 1;

    // The measurement runs to its end before the send timer starts, so no queued request goes out
    // while the receivers are measuring.
    belegungMessen(false, Befehlssatz::BelegungstestAlle());

    m_anzeige.sendenTimerStarten(sechs ? kTaktMitOhm : kTaktEinzeln);
    if (m_anzeige.detailsSichtbar())
        m_anzeige.Geraet_Detailinformationen();
    if (!m_link.statusTest)
        m_anzeige.geraetAktualisierenFreigeben(false);
    m_anzeige.gitterNeuZeichnen();
}

// The occupancy measurement: the command, then seven seconds for the receivers to measure,
// their answers not read.
void Geraeteabfrage::belegungMessen(bool geraet, const TBefehl& befehl) {
    const auto setzen = [&](int p) {
        geraet ? m_anzeige.geraetFortschrittSetzen(p) : m_anzeige.fortschrittSetzen(p);
    };
    const auto schritt = [&](int s) {
        geraet ? m_anzeige.geraetFortschrittSchritt(s) : m_anzeige.fortschrittSchritt(s);
    };
    if (geraet) {
        m_anzeige.geraetFortschrittZeigen(true);
        setzen(0);
    } else {
        m_anzeige.fortschrittZeigen(true);
    }
    // One step here and six in the loop bring the bar to 7 * 14 = 98; setzen(100) fills the rest.
    // The first of the seven seconds is the wait of the send itself.
    schritt(14);
    senden(befehl, 1000);
    m_anzeige.datenSendenZeigen(false);
    for (int k = 0; k < 6; ++k) {
        schritt(14);
        customWait(1000);
    }
    if (geraet) {
        setzen(100);
        setzen(0);
        m_anzeige.geraetFortschrittZeigen(false);
        m_anzeige.datenSendenZeigen(true);
    } else {
        // Unlike the single device's bar, this one stays visible, since the poll that follows
        // counts on it again from 0. The short wait lets the full bar be seen before it is reset.
        m_anzeige.datenSendenZeigen(true);
        setzen(100);
        customWait(100);
        setzen(0);
    }
}

// Queues the requests of one device and notes the beginnings of their answers in the same order.
// An identity that gives no request adds nothing to either list. The texts are compared number by
// number with the start of a frame; for an ohm answer the fourth number is the first channel of
// the block, so the blocks can be told apart.
void Geraeteabfrage::GeraeteAktualisieren(const QString& id, bool mitOhm) {
    const std::optional<TBefehl> test = Befehlssatz::GeraetAnfragen(id);
    if (!test)
        return;
    sendeListe.append(*test);
    m_link.erwarteteBefehle.append(QStringLiteral("170 2 15"));
    if (!mitOhm)
        return;
    for (const int f : kOhmBloecke) {
        sendeListe.append(*Befehlssatz::OhmAnfragen(id, f));
        m_link.erwarteteBefehle.append(QStringLiteral("170 9 15 ") + QString::number(f));
    }
}

void Geraeteabfrage::AllesAktualisieren(const QString& id) {
    GeraeteAktualisieren(id, true);
}

// One timer tick questions one device. With 12 queued frames and ohm values, the first tick sends
// frames 0 to 5 and the second the other six, each moving the bar by 50; the second tick also ends
// the poll.
void Geraeteabfrage::BefehlSendenEvent() {
    if (!sendeListe.isEmpty()) {
        // The awaited device is set before its frames go out, because the answer handlers look the
        // device up by this field.
        m_link.akt_id = Geraet_berechne_Id(sendeListe.first());
        const TPosition p = m_liste.Geraet_Position(m_link.akt_id);
        if (Geraeteliste::PositionGefunden(p)) {
            // The position found is one row short of the index that geraet() takes, hence the j +
            // 1 wherever a position is turned into a device.
            m_anzeige.zeileZeigen(p.j + 1);
            TGeraet& g = m_liste.geraet(p.i, p.j + 1);
            if (zustandFolgt(g)) {
                g.FZustand = 5;
                g.setStatus(8, 8, 1);
            }
        }
        m_anzeige.gitterNeuZeichnen();
        const qsizetype anzahl =
            qMin<qsizetype>(aktualisierungsAuswahl == 1 || aktualisierungsAuswahl == 3 ? 1 : 6, sendeListe.size());
        for (qsizetype k = 0; k < anzahl; ++k)
            senden(sendeListe.at(k), kWarten);
        sendeListe.remove(0, anzahl);
        m_anzeige.fortschrittSchritt(countdownStep);
    }
    // Tested again after sending, so the tick that sends the last batch also closes the poll. The
    // flag again goes before the release.
    if (sendeListe.isEmpty()) {
        m_anzeige.sendenTimerStoppen();
        m_anzeige.geraetAktualisierenFreigeben(m_link.statusTest);
        m_link.testBoxAll = false;
        m_link.GUI_sperren(false, -1);
        m_anzeige.ZusammenfassungErmitteln();
    }
}

// Stops a full poll between devices or before the first one. The expected answers are left in
// place, so replies to frames already sent can still be ticked off; the next full poll clears
// them.
void Geraeteabfrage::sbAbbruchClick() {
    m_anzeige.sendenTimerStoppen();
    sendeListe.clear();
    m_anzeige.geraetAktualisierenFreigeben(m_link.statusTest);
    m_anzeige.mitMessenZeigen(m_link.statusTest);
    m_link.testBoxAll = false;
    m_link.GUI_sperren(false, -1);
}

void Geraeteabfrage::aktualisierungsEvent() {
    // A tick that finds a poll running leaves it alone: a new one would throw away its queue,
    // and with silent receivers a long cycle would start again for ever.
    // Nor does it question receivers that another sender's show may have armed.
    if (m_link.statusTest && !m_link.empfaengerScharfMoeglich && !m_link.testBoxAll)
        Test_Box_all();
}

// --- the single device ----------------------------------------------------------------------

void Geraeteabfrage::sbGeraetAktualisierenClick() {
    // With 0 ms the lock has no timer, and the locks of the single frames change nothing while it
    // holds. The controls therefore stay locked through the whole sequence, up to the release
    // below.
    m_link.GUI_sperren(true, 0);
    if (m_anzeige.mitMessen()) {
        if (const std::optional<TBefehl> belegung = Befehlssatz::Belegungstest(m_anzeige.detailsId()))
            belegungMessen(true, *belegung);
    }
    Geraet_Aktualisieren(true);
    m_link.GUI_sperren(false, -1);
    if (TGeraet* g = m_anzeige.ausgewaehltesGeraet())
        g->FLetzteAktualisierung = uhrzeit();
    m_anzeige.gitterNeuZeichnen();
    if (m_anzeige.detailsSichtbar())
        m_anzeige.Geraet_Detailinformationen();
    m_anzeige.fensterNachVorn();
}

// Sends straight away and blocks for the wait after each frame. It bypasses sendeListe and adds
// nothing to erwarteteBefehle; akt_id alone links the answers to the device.
void Geraeteabfrage::Geraet_Aktualisieren(bool mitOhm) {
    m_link.akt_id = m_anzeige.detailsId();
    if (TGeraet* g = m_liste.GeraetZuId(m_link.akt_id); g && zustandFolgt(*g)) {
        g->FZustand = 5;
        g->setStatus(8, 8, 0);
    }
    if (const std::optional<TBefehl> test = Befehlssatz::GeraetAnfragen(m_link.akt_id)) {
        // The same status request goes out twice, the first time followed by a wait of just 26 ms.
        senden(*test, 26);
        senden(*test, kWarten);
        if (mitOhm) {
            m_anzeige.geraetFortschrittSchritt(16);
            for (const int f : kOhmBloecke) {
                senden(*Befehlssatz::OhmAnfragen(m_link.akt_id, f), kWarten);
                m_anzeige.geraetFortschrittSchritt(16);
            }
        }
    }
    m_anzeige.kanalGitterNeuZeichnen();
    // Sets the bar to full whatever the steps added up to, also when the identity gave no request.
    m_anzeige.geraetFortschrittSetzen(100);
}

// --- answers --------------------------------------------------------------------------------

TPosition Geraeteabfrage::Request_Empfaengertest_Einzeln(const TBefehl& befehl) {
    const TPosition p = m_liste.Geraet_Position(m_link.akt_id);
    if (Geraeteliste::PositionGefunden(p)) {
        TGeraet& g = m_liste.geraet(p.i, p.j + 1);
        // A receiver that the ohm values showed as deactivated keeps its record unchanged here;
        // OhmAntwort_Einzeln is what sets this flag again. A device merely switched to inactive
        // that does answer is made active again.
        if (g.FAktivTat) {
            if (!g.FAktiv) {
                m_anzeige.aktivSchalterZuruecksetzen();
                g.FAktiv = true;
                g.FSleep = false;
                g.FAktivTat = true;
            }
            bytesAnwenden(g, befehl, p);
            g.setStatus(4, 0, 1);
        }
    }
    // Restarting makes the interval count from the latest answer, even one whose device is not in
    // the list. A timer that is not running is left off.
    if (m_anzeige.aktualisierungsTimerLaeuft())
        m_anzeige.aktualisierungsTimerNeuStarten();
    return p;
}

// Applies the status bytes in ascending order, n counting from 1. The order matters: the box
// number must be stored before the type byte builds the name, and the type before bytes 12 to 15,
// whose meaning depends on it. A short frame updates just the fields it reaches, and bytes after
// the 15th are ignored.
void Geraeteabfrage::bytesAnwenden(TGeraet& g, const TBefehl& befehl, const TPosition& p) {
    const int anzahl = qMin(int(befehl.FDaten.size()), 15);
    const auto byte = [&](int n) { return befehl.FDaten.at(n - 1); };
    for (int n = 1; n <= anzahl; ++n) {
        const int v = byte(n);
        switch (n) {
        case 1:
            g.FKurzcodes = v;
            g.FZustand = ZustandAusKurzcodes(v);
            m_liste.FunktionAnzeigen(p.i, p.j + 1);
            break;
        case 2:
            g.FBox = v;
            // A generated name with an outdated box number falls back to the placeholder, which
            // the type byte then replaces. If the name holds "Box: 5" and the real number is now
            // 7, it becomes "Gerät-" and then "Box: 7" with the type. A name containing neither
            // text is left alone.
            if (!g.FName.contains(QStringLiteral("Gerät-")) && g.FName.contains(QStringLiteral("Box: ")) &&
                !g.FName.contains(QStringLiteral("Box: ") + QString::number(g.getBoxReal())))
                g.FName = QStringLiteral("Gerät-");
            break;
        case 3:
            g.FTyp = v;
            if (g.FName.contains(QStringLiteral("Gerät-")))
                g.FName = QStringLiteral("Box: ") + QString::number(g.getBoxReal()) + u' ' + g.ausgabe_Typ();
            break;
        case 4:
            g.FBatterie = v;
            break;
        case 5:
            g.FPruefsumme_Low = v;
            break;
        case 6:
            g.FPruefsumme_High = v;
            break;
        case 7:
            g.FTiefentladung = v;
            break;
        case 8:
            g.FErrorCodes = v;
            break;
        case 9:
            g.FZeilenanzahl = v;
            break;
        case 10:
            g.FAnzahlSequenzen = v;
            break;
        case 11:
            g.FSicherheitsgruppe = v;
            break;
        default:
            // Here n is 12 to 15, so n - 12 indexes the four-entry tables below from 0 to 3. A
            // null entry marks a byte that is not stored, and types without a case ignore these
            // bytes.
            switch (g.FTyp) {
            case 1:
            case 2:
            case 18: {
                int* felder[] = {&g.FOI_CH, &g.FBelegte_CH, &g.FVelmora_CH, &g.FVelmora_gesamt_CH};
                *felder[n - 12] = v;
                break;
            }
            case 4:
                if (n == 12)
                    g.FBrenner_Anzahl = v;
                break;
            case 10:
                if (n == 12)
                    g.FUsedFlames = v;
                else if (n == 13)
                    g.FChannel = v;
                break;
            case 13: {
                int* felder[] = {&g.FVolume, &g.FAnzahlTracks, &g.FDelay_Low, &g.FDelay_High};
                *felder[n - 12] = v;
                break;
            }
            case 14: {
                int* felder[] = {&g.FDruckInBar, &g.FDruckMaximal, &g.FAbbruchStatus, nullptr};
                if (felder[n - 12])
                    *felder[n - 12] = v;
                break;
            }
            case 19:
                if (n == 12)
                    g.FPositionMin = v;
                else if (n == 13)
                    g.FPositionMax = v;
                else if (n == 14)
                    g.FIsInvert = v == 1;
                else
                    g.FPressure = v;
                break;
            default:
                break;
            }
            break;
        }
    }
}

void Geraeteabfrage::OhmAntwort_Einzeln(const TBefehl& befehl) {
    const TPosition p = m_liste.Geraet_Position(m_link.akt_id);
    if (!Geraeteliste::PositionGefunden(p) || befehl.FDaten.isEmpty())
        return;
    TGeraet& g = m_liste.geraet(p.i, p.j + 1);
    // The first data byte is the block's first channel, counted from 1; the values follow it.
    const int f = befehl.FDaten.at(0);
    g.FOhmAktuell = true;
    g.setStatus(4, 0, 1);
    // The counts belong to one device: a measurement left short must not carry over into the
    // next device's, where it could mark that receiver deactivated.
    if (ohmGeraet != g.FId) {
        ohmGeraet = g.FId;
        countDeactOhm = countActOhm = lastOhmPos = 0;
    }
    for (int k = 2; k <= int(befehl.FDaten.size()); ++k) {
        // k counts data bytes from 1 and the first value is byte 2. For f = 1 and k = 2 this gives
        // index 0; for f = 17 and k = 3 it gives 17, the 18th channel.
        const int c = f + k - 3;
        if (c < 0 || c >= int(g.FBoxen.size()))
            continue; // a channel the receiver cannot have
        const int v = befehl.FDaten.at(k - 1);
        g.FBoxen[c] = v;
        // Channel 0 after a position beyond 14 means a new measurement has begun, so the counts
        // start over instead of adding up across measurements.
        if (c == 0 && lastOhmPos > 14)
            countDeactOhm = countActOhm = lastOhmPos = 0;
        // Values before the furthest position reached are stored but not counted, so a repeated
        // earlier block does not inflate the counts. The value 214 counts towards deactivated, any
        // other towards active.
        if (c >= lastOhmPos) {
            lastOhmPos = c;
            if (v == 214)
                ++countDeactOhm;
            else
                ++countActOhm;
        }
    }
    // From 70 such channels on the receiver is taken as deactivated. Clearing FAktivTat makes
    // zustandFolgt false, so later polls leave its state alone and status answers are not applied.
    // The way back is the branch below, which needs 70 channels with other values while the state
    // is still 6.
    if (countDeactOhm >= 70) {
        g.FZustand = 6;
        g.setStatus(9, 0, 2);
        g.FAktivTat = false;
        m_liste.FunktionAnzeigen(p.i, p.j + 1);
    } else if (g.FZustand == 6 && countActOhm >= 70) {
        g.FZustand = 0;
        g.setStatus(3, 3, 0);
        g.FAktivTat = true;
        m_liste.FunktionAnzeigen(p.i, p.j + 1);
    }
}

// Handles a heard range test request and makes its device the awaited one, so the answer that
// follows is credited to it.
TPosition Geraeteabfrage::Reichweitentest_Einzeln(const TBefehl& befehl) {
    if (m_anzeige.aktualisierungsTimerLaeuft())
        m_anzeige.aktualisierungsTimerNeuStarten();
    m_link.akt_id = Geraet_berechne_Id(befehl);
    TPosition p = m_liste.Geraet_Position(m_link.akt_id);
    TGeraet* g = Geraeteliste::PositionGefunden(p) ? &m_liste.geraet(p.i, p.j + 1) : nullptr;
    if (g)
        g->setStatus(6, 0, 2);
    // Counter 1 begins a new test and resets all slots to 46, not yet measured. A gap of more than
    // 2 leads reichweiteAnwenden into its marking branch, so the request's own bytes are not read
    // as slot values. With 4 as the last counter and 8 now, slot index 3 is set to 0.
    m_link.aktuellerReichweiteCounter = befehl.getDaten(3);
    if (m_link.aktuellerReichweiteCounter == 1) {
        m_link.letzterReichweiteCounter = 1;
        if (g)
            g->FReichweite.fill(46);
    }
    // Requests were missed: the current slot is marked so at once.
    if (m_link.aktuellerReichweiteCounter - m_link.letzterReichweiteCounter > 2)
        reichweiteAnwenden(befehl, p);
    return p;
}

TPosition Geraeteabfrage::Request_Reichweitentest_Einzeln(const TBefehl& befehl) {
    TPosition p = m_liste.Geraet_Position(m_link.akt_id);
    // An answer always carries all ten slots; a shorter one is not a range answer.
    if (befehl.FDaten.size() < 10)
        return p;
    reichweiteAnwenden(befehl, p);
    return p;
}

// Two requests belong to one slot, so counter 5 covers slots 0 and 1, and counter 20 all ten.
// Higher counters are turned away, which keeps the slot index in range. The position is looked up
// afresh and handed back through p.
void Geraeteabfrage::reichweiteAnwenden(const TBefehl& befehl, TPosition& p) {
    const int aktuell = m_link.aktuellerReichweiteCounter;
    p = m_liste.Geraet_Position(m_link.akt_id);
    if (aktuell > 20 || !Geraeteliste::PositionGefunden(p))
        return;
    TGeraet& g = m_liste.geraet(p.i, p.j + 1);
    const int n = aktuell / 2;
    const int d = aktuell - m_link.letzterReichweiteCounter;
    if (d >= 0 && d <= 2) {
        for (int k = 0; k < n; ++k) {
            const int v = befehl.getDaten(k);
            const int r = g.FReichweite[k];
            // A slot marked as missed that later gets a value is stored 3 higher: 1 becomes 4, 2
            // becomes 5. Values from 4 up, except 46, are then kept, so the slot goes on showing
            // that it was missed at first.
            if (r == 0 && v != 0)
                g.FReichweite[k] = v + 3;
            else if (r < 4 || r == 46)
                g.FReichweite[k] = v;
        }
    } else if (n >= 1) {
        g.FReichweite[n - 1] = 0;
    }
    ReichweiteInterpretieren(p, n);
}

// Shows the first n slots as symbols and derives the percentage from that same text, so the two
// cannot disagree. Unmeasured slots add no character.
void Geraeteabfrage::ReichweiteInterpretieren(const TPosition& p, int n) {
    if (!Geraeteliste::PositionGefunden(p))
        return;
    TGeraet& g = m_liste.geraet(p.i, p.j + 1);
    QString symbole;
    for (int k = 0; k < qMin(n, int(g.FReichweite.size())); ++k)
        symbole += Reichweitesymbol(g.FReichweite[k]);
    g.FReichweiteProzent = ReichweiteProzent(symbole);
    m_anzeige.reichweiteAnzeigen(symbole, g.FReichweiteProzent);
}

// --- helpers --------------------------------------------------------------------------------

QString Geraeteabfrage::Geraet_berechne_Id(const TBefehl& befehl) {
    // Too few bytes for an identity give a text instead of an error; callers then look it up and
    // test the position as for an unknown device.
    if (befehl.FDaten.size() < 3)
        return QStringLiteral("no_id");
    return TGeraet::Id_berechnen(befehl.getDaten(0), befehl.getDaten(1), befehl.getDaten(2));
}

// The bits are tested by rank, and the highest one set decides: 0x62 gives 4, 0x22 gives 3, 0x02
// gives 2. With none of the three set the state is 1.
int Geraeteabfrage::ZustandAusKurzcodes(int kurzcodes) {
    if (kurzcodes & 0x40)
        return 4;
    if (kurzcodes & 0x20)
        return 3;
    if (kurzcodes & 0x02)
        return 2;
    return 1;
}

// The bar's step per device in percent. 18 frames with ohm values are 3 devices and give 33, so
// the bar ends at 99. Rounding can also give 0, as for 200 devices, where 0.5 goes to the even 0;
// the check on geraete prevents a division by zero when fewer than 4 frames round to no device.
int Geraeteabfrage::Schrittweite(int frames, bool mitOhm) {
    if (frames <= 0)
        return 0;
    const int geraete = mitOhm ? rundenGerade(frames / 6.0) : frames;
    return geraete > 0 ? rundenGerade(100.0 / geraete) : 0;
}

// Turns an interval text into milliseconds. With "s" and "min" as units, "30 s" gives 30000 and "5
// min" gives 300000; a number without a unit counts as minutes. "-", fractions, other text, zero
// and negative numbers give no interval.
std::optional<int> Geraeteabfrage::IntervallAusText(const QString& text, const QString& sekunde,
                                                    const QString& minute) {
    if (text == QLatin1String("-"))
        return std::nullopt;
    bool ok = false;
    int wert = 0;
    if (!sekunde.isEmpty() && text.contains(sekunde)) {
        wert = QString(text).remove(sekunde).remove(u' ').toInt(&ok) * 1000;
    } else {
        QString zahl = text;
        if (!minute.isEmpty())
            zahl.remove(minute);
        wert = zahl.remove(u' ').toInt(&ok) * 60000;
    }
    if (!ok || wert <= 0)
        return std::nullopt;
    return wert;
}

// Values 4 to 6 are 1 to 3 for a slot that was missed at first. Each value yields one character at
// most, which ReichweiteProzent relies on when it counts characters as slots.
QString Geraeteabfrage::Reichweitesymbol(int wert) {
    switch (wert) {
    case 0:
        return QStringLiteral("X");
    case 1:
        return QStringLiteral("O");
    case 2:
        return QStringLiteral("Ö");
    case 3:
    case 6:
        return QStringLiteral("?");
    case 4:
        return QString(QChar(4));
    case 5:
        return QString(QChar(0x26AB));
    default:
        return {}; // 46: not yet measured
    }
}

// Each good slot is worth 10 percent of the full ten, not of those measured so far: five good
// slots halfway through a test give 50. Values 1, 2 and 5 count as good; 0, 3, 4 and 6 do not.
int Geraeteabfrage::ReichweiteProzent(const QString& symbole) {
    int gut = 0;
    for (const QChar c : symbole)
        if (c == u'O' || c == u'Ö' || c == QChar(0x26AB))
            ++gut;
    return 10 * gut;
}
