#pragma once
#include "radio/funkverbindung.h"
#include "radio/geraeteabfrage.h"
#include "radio/geraeteliste.h"

// The radio link together with the device list it serves and the poll that questions it:
// the receive path's answers go to the poll's handlers, devices are looked up in the list.
// The receiver window inherits it and is the poll's display.
class Empfangsverbindung : public Funkverbindung {
public:
    explicit Empfangsverbindung(AbfrageAnzeige& anzeige, std::unique_ptr<ComPort> port = nullptr)
        : Funkverbindung(std::move(port)), abfrage(*this, geraeteliste, anzeige) {}

    Geraeteliste geraeteliste;
    Geraeteabfrage abfrage;

protected:
    TGeraet* GeraetZuId(const QString& id) override { return geraeteliste.GeraetZuId(id); }
    void Request_Empfaengertest_Einzeln(const TBefehl& befehl) override {
        abfrage.Request_Empfaengertest_Einzeln(befehl);
    }
    void Request_Reichweitentest_Einzeln(const TBefehl& befehl) override {
        abfrage.Request_Reichweitentest_Einzeln(befehl);
    }
    void Reichweitentest_Einzeln(const TBefehl& befehl) override { abfrage.Reichweitentest_Einzeln(befehl); }
    void OhmAntwort_Einzeln(const TBefehl& befehl) override { abfrage.OhmAntwort_Einzeln(befehl); }
};
