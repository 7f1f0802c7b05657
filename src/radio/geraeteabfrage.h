#pragma once
#include "radio/geraeteliste.h"
#include "radio/unit_befehl.h"

#include <QList>
#include <QString>
#include <optional>

class Funkverbindung;

// What the poller shows and asks of the receiver window. Every call has a default that does
// nothing (check boxes off, no timer running), so a window fills in what it has.
class AbfrageAnzeige {
public:
    virtual ~AbfrageAnzeige() = default;

    // The check boxes cbMitOhm, cbMitInaktiven and cbMitMessen.
    virtual bool mitOhm() const { return false; }
    virtual bool mitInaktiven() const { return false; }
    virtual bool mitMessen() const { return false; }
    // The poll's progress bar pbFortschritt and the single device's pbFortschrittGeraet.
    virtual void fortschrittSetzen(int /*position*/) {}
    virtual void fortschrittSchritt(int /*schritt*/) {}
    virtual void fortschrittZeigen(bool /*sichtbar*/) {}
    virtual void geraetFortschrittSetzen(int /*position*/) {}
    virtual void geraetFortschrittSchritt(int /*schritt*/) {}
    virtual void geraetFortschrittZeigen(bool /*sichtbar*/) {}
    // The sending animation iDatenSenden.
    virtual void datenSendenZeigen(bool /*sichtbar*/) {}
    // grid_devices repainted, scrolled to show a grid row; grid_boxen repainted.
    virtual void gitterNeuZeichnen() {}
    virtual void zeileZeigen(int /*zeile*/) {}
    virtual void kanalGitterNeuZeichnen() {}
    // The queue's timer sendenTimer (its handler is Geraeteabfrage::BefehlSendenEvent).
    virtual void sendenTimerStarten(int /*ms*/) {}
    virtual void sendenTimerStoppen() {}
    // The periodic poll's timer: running, and restarted so it counts from now.
    virtual bool aktualisierungsTimerLaeuft() const { return false; }
    virtual void aktualisierungsTimerNeuStarten() {}
    // sbGeraetAktualisieren enabled, cbMitMessen shown.
    virtual void geraetAktualisierenFreigeben(bool /*frei*/) {}
    virtual void mitMessenZeigen(bool /*sichtbar*/) {}
    // The details panel: shown, refilled, and the identity in its field details_id.
    virtual bool detailsSichtbar() const { return false; }
    virtual void Geraet_Detailinformationen() {}
    virtual QString detailsId() const { return {}; }
    // sbAktiv set to "device_deaktivieren" and released.
    virtual void aktivSchalterZuruecksetzen() {}
    // eReichweite and lbl_details_reichweite_prozent.
    virtual void reichweiteAnzeigen(const QString& /*symbole*/, int /*prozent*/) {}
    // The device counts under the grid.
    virtual void ZusammenfassungErmitteln() {}
    // The device at the grid's selection, or none; the window brought to the front.
    virtual TGeraet* ausgewaehltesGeraet() { return nullptr; }
    virtual void fensterNachVorn() {}
};

// The questioning of the receivers and the reading of their answers. A receiver never speaks
// unasked and its answer carries no identity, so every answer belongs to the device whose
// request went out last (`akt_id` of the link): one device per queue tick, and a fixed wait
// after every frame, during which the answers arrive; they are read once the tick returns.
class Geraeteabfrage {
public:
    // Queue ticks: one frame every 500 ms, or six (test and five ohm blocks) every 3000 ms.
    static constexpr int kTaktEinzeln = 500;
    static constexpr int kTaktMitOhm = 3000;
    static constexpr int kWarten = 400;
    static constexpr std::array<int, 5> kOhmBloecke = {1, 15, 29, 43, 57};

    Geraeteabfrage(Funkverbindung& link, Geraeteliste& liste, AbfrageAnzeige& anzeige);

    QList<TBefehl> sendeListe;
    int aktualisierungsAuswahl = 1; // 1..4: with ohm values (2, 4), with inactive devices (3, 4)
    int countdownStep = 0;
    // The ohm answers of the device being measured: channels reported deactivated, with a
    // value, the highest channel index seen, and whose they are.
    int countDeactOhm = -1;
    int countActOhm = -1;
    int lastOhmPos = 99;
    QString ohmGeraet;

    // A full poll of the list ("Test: Box all").
    void Test_Box_all();
    // One tick of the queue.
    void BefehlSendenEvent();
    // "Stop": the running poll abandoned.
    void sbAbbruchClick();
    // The periodic poll's tick: a poll in test state when none is running.
    void aktualisierungsEvent();
    // The requests of one device queued and their answers expected.
    void GeraeteAktualisieren(const QString& id, bool mitOhm);
    void AllesAktualisieren(const QString& id);

    // The device of the details panel asked at once, not through the queue: its occupancy
    // measured first when cbMitMessen is ticked, then the test request and the ohm blocks.
    void sbGeraetAktualisierenClick();
    void Geraet_Aktualisieren(bool mitOhm);

    // The answer handlers, for the frame being dispatched.
    TPosition Request_Empfaengertest_Einzeln(const TBefehl& befehl);
    void OhmAntwort_Einzeln(const TBefehl& befehl);
    // Another sender's range request heard (85 6), and a range answer (170 7).
    TPosition Reichweitentest_Einzeln(const TBefehl& befehl);
    TPosition Request_Reichweitentest_Einzeln(const TBefehl& befehl);
    // The symbols of range slots 0 .. n - 1 and the share of good ones shown.
    void ReichweiteInterpretieren(const TPosition& p, int n);

    // The identity of data bytes 1 to 3, "no_id" when the frame has fewer.
    static QString Geraet_berechne_Id(const TBefehl& befehl);
    // The state of a device by its short codes: off, sleep, armed, else test.
    static int ZustandAusKurzcodes(int kurzcodes);
    // The bar's step per tick for a queue of this length (halves round to even).
    static int Schrittweite(int frames, bool mitOhm);
    // The periodic poll's interval in ms for a selector entry; none for "-".
    static std::optional<int> IntervallAusText(const QString& text, const QString& sekunde,
                                               const QString& minute);
    // The symbol of a range slot, and the share in per cent of the good ones in a text.
    static QString Reichweitesymbol(int wert);
    static int ReichweiteProzent(const QString& symbole);

private:
    void belegungMessen(bool geraet, const TBefehl& befehl);
    void senden(const TBefehl& befehl, int wartezeit);
    void bytesAnwenden(TGeraet& g, const TBefehl& befehl, const TPosition& p);
    void reichweiteAnwenden(const TBefehl& befehl, TPosition& p);

    Funkverbindung& m_link;
    Geraeteliste& m_liste;
    AbfrageAnzeige& m_anzeige;
};
