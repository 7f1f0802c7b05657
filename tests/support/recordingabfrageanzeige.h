#pragma once
#include "radio/diagnosticlog.h"
#include "radio/empfangsverbindung.h"
#include "radio/eventlog.h"

#include <QStringList>

// The poll's display with the window's side recorded: every call is noted in `calls`
// ("fortschritt 0", "schritt 14", "timer 3000", "timer stop", "freigeben 1", ...), the check
// boxes and the details panel's identity are set by the test, and the queue's timer only
// notes its interval: the test fires the ticks.
class RecordingAbfrageAnzeige : public AbfrageAnzeige {
public:
    bool ohm = false;
    bool inaktive = false;
    bool messen = false;
    QString details_id;
    bool periodisch = false; // the periodic poll's timer runs
    int sendenTimer = 0;     // interval of the running queue timer, 0 when stopped
    int fortschritt = 0;
    QString reichweite;
    QStringList calls;

    bool mitOhm() const override { return ohm; }
    bool mitInaktiven() const override { return inaktive; }
    bool mitMessen() const override { return messen; }
    void fortschrittSetzen(int p) override {
        fortschritt = p;
        calls.append(QStringLiteral("fortschritt %1").arg(p));
    }
    void fortschrittSchritt(int s) override {
        fortschritt += s;
        calls.append(QStringLiteral("schritt %1").arg(s));
    }
    void geraetFortschrittSchritt(int s) override { calls.append(QStringLiteral("geraet schritt %1").arg(s)); }
    void gitterNeuZeichnen() override { calls.append(QStringLiteral("neu zeichnen")); }
    void zeileZeigen(int zeile) override { calls.append(QStringLiteral("zeile %1").arg(zeile)); }
    void sendenTimerStarten(int ms) override {
        sendenTimer = ms;
        calls.append(QStringLiteral("timer %1").arg(ms));
    }
    void sendenTimerStoppen() override {
        sendenTimer = 0;
        calls.append(QStringLiteral("timer stop"));
    }
    bool aktualisierungsTimerLaeuft() const override { return periodisch; }
    void aktualisierungsTimerNeuStarten() override { calls.append(QStringLiteral("periodisch neu")); }
    void geraetAktualisierenFreigeben(bool frei) override {
        calls.append(QStringLiteral("freigeben %1").arg(int(frei)));
    }
    void mitMessenZeigen(bool sichtbar) override { calls.append(QStringLiteral("messen zeigen %1").arg(int(sichtbar))); }
    QString detailsId() const override { return details_id; }
    void aktivSchalterZuruecksetzen() override { calls.append(QStringLiteral("sbAktiv")); }
    void reichweiteAnzeigen(const QString& symbole, int prozent) override {
        reichweite = symbole;
        calls.append(QStringLiteral("reichweite %1 %2").arg(symbole).arg(prozent));
    }
    void ZusammenfassungErmitteln() override { calls.append(QStringLiteral("zusammenfassung")); }
};

// The link with its port number settable, as the main window's setting sets it.
class ProbeVerbindung : public Empfangsverbindung {
public:
    using Empfangsverbindung::Empfangsverbindung;
    using Funkverbindung::setReceiverPort;
};

// The link with its device list and poll, shown through the recording display; the
// diagnostic log records from the start.
class AbfrageProbe : public RecordingAbfrageAnzeige {
public:
    explicit AbfrageProbe(std::unique_ptr<ComPort> port = nullptr) : link(*this, std::move(port)) {
        diag.setRunLog();
        link.setProtokolle(&diag, &events);
    }
    DiagnosticLog diag;
    EventLog events;
    ProbeVerbindung link;
    Geraeteliste& liste() { return link.geraeteliste; }
    Geraeteabfrage& abfrage() { return link.abfrage; }

    // A device in slot number n, active and really active unless told otherwise.
    TGeraet& geraetEintragen(int n, const QString& id, bool aktiv = true) {
        const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        TGeraet& g = liste().geraet(s.i, s.j);
        g.FId = id;
        g.FGeraete_Nummer = n;
        g.FAktiv = aktiv;
        g.FAktivTat = true;
        return g;
    }
};
