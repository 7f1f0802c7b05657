/*
 * Replaces the receiver window by overriding the link's hooks. Hooks that report or command
 * something append one line to `calls`, so a test can check their order and arguments; hooks that
 * only ask for a state return a public field and leave no entry. A receiver-test answer goes
 * further and changes the record in `geraete` that belongs to akt_id.
 */
#pragma once
#include "radio/diagnosticlog.h"
#include "radio/eventlog.h"
#include "radio/funkverbindung.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

// The radio link with the receiver window's side recorded: every hook call is noted in
// `calls` ("status TEXT", "titel TEXT", "sperren 1 600", "Request_Empfaengertest_Einzeln
// 170 2 15 ...", "modus 9", "folgen 16 5050 1", ...), the diagnostic log records from the
// start, devices are looked up in `geraete`, and a receiver-test answer is applied to the
// awaited device's record byte by byte, so a test sees what reached the device list.
class LinkProbe : public Funkverbindung {
public:
    // The logs are handed over in the body because the base class is constructed before diag and
    // events exist.
    explicit LinkProbe(std::unique_ptr<ComPort> port = nullptr) : Funkverbindung(std::move(port)) {
        diag.setRunLog();
        setProtokolle(&diag, &events);
    }

    DiagnosticLog diag;
    EventLog events;
    QStringList calls;
    // Filled by the test, keyed by the identity text the link passes to GeraetZuId.
    QMap<QString, TGeraet> geraete;
    bool sichtbar = false;
    bool folgtFremdsender = false;
    int upload = 0;
    // Runs inside a frame's handling when set (to test a handler that fails).
    std::function<void(const TBefehl&)> beimTestergebnis;

    using Funkverbindung::receiverPort;
    using Funkverbindung::setReceiverPort;

    // Matches keep the order of the calls. A trailing space in the prefix matters: "Reichweite"
    // also finds the "Reichweitentest" entries, "Reichweite " does not.
    QStringList callsStartingWith(const QString& prefix) const {
        QStringList found;
        for (const QString& c : calls)
            if (c.startsWith(prefix))
                found.append(c);
        return found;
    }

protected:
    int uploadPort() const override { return upload; }
    void StatusLogAnzeigen(const QString& text) override { calls.append("status " + text); }
    void FensterTitelSetzen(const QString& titel) override { calls.append("titel " + titel); }
    void SteuerelementeSperren(bool gesperrt, int ms) override {
        calls.append(QStringLiteral("sperren %1 %2").arg(int(gesperrt)).arg(ms));
    }
    bool FensterSichtbar() const override { return sichtbar; }
    // The answer is false whatever the title, so the link is told that no window was closed.
    bool FensterSchliessen(const QString& titel) override {
        calls.append("schliessen " + titel);
        return false;
    }
    // The pointer leads into the map itself, so what is written through it shows up in `geraete`.
    // An unknown identity gives nullptr and adds no record.
    TGeraet* GeraetZuId(const QString& id) override {
        auto it = geraete.find(id);
        return it == geraete.end() ? nullptr : &it.value();
    }
    // The call is noted before beimTestergebnis runs, so a handler that throws leaves its entry in
    // `calls` but the device record unchanged.
    void Request_Empfaengertest_Einzeln(const TBefehl& f) override {
        calls.append("Request_Empfaengertest_Einzeln " + f.toString());
        if (beimTestergebnis)
            beimTestergebnis(f);
        TGeraet* g = GeraetZuId(akt_id);
        // Byte 10 is the highest one read below, hence at least 11 data bytes. A shorter answer
        // changes nothing, not even the status.
        if (!g || f.FLaenge < 11)
            return;
        g->FKurzcodes = f.getDaten(0);
        g->FBox = f.getDaten(1);
        g->FTyp = f.getDaten(2);
        g->FBatterie = f.getDaten(3);
        g->FPruefsumme_Low = f.getDaten(4);
        g->FPruefsumme_High = f.getDaten(5);
        g->FErrorCodes = f.getDaten(7);
        g->FSicherheitsgruppe = f.getDaten(10);
        g->setStatus(4, 0, 1);
    }
    void Request_Reichweitentest_Einzeln(const TBefehl& f) override {
        calls.append("Reichweite " + f.toString());
    }
    void Reichweitentest_Einzeln(const TBefehl& f) override { calls.append("Reichweitentest " + f.toString()); }
    void OhmAntwort_Einzeln(const TBefehl& f) override { calls.append("Ohm " + f.toString()); }
    void Renumbering_All(const TBefehl& f) override { calls.append("Renumbering_All " + f.toString()); }
    // Only the command code is kept here, not the whole frame as in the hooks above.
    void AnzeigeNachBefehl(const TBefehl& f, bool ohmInArbeit) override {
        calls.append(QStringLiteral("anzeige %1 %2").arg(f.FCommandCode).arg(int(ohmInArbeit)));
    }
    void SenderoptionenAnzeigen(const Steuerresponse&) override {
        calls.append(QStringLiteral("senderoptionen"));
    }
    bool KonsoleFolgtFremdsender() const override { return folgtFremdsender; }
    void KonsoleModusAnpassen(int modus, int zeit) override {
        calls.append(QStringLiteral("modus %1 %2").arg(modus).arg(zeit));
    }
    // "folgen 16 5050 1" stands for code 16, zeit 5050 and springen true.
    void FremdeShowzeitFolgen(int code, const FremdeShowzeit& z) override {
        calls.append(QStringLiteral("folgen %1 %2 %3").arg(code).arg(z.zeit).arg(int(z.springen)));
    }
    void KonsoleSchliessen() override { calls.append(QStringLiteral("konsole schliessen")); }
    void ShowUebertragenSchliessen() override { calls.append(QStringLiteral("upload schliessen")); }
    void TestModeAnzeigen() override { calls.append(QStringLiteral("testmode")); }
    void ArmedModeAnzeigen() override { calls.append(QStringLiteral("armedmode")); }
};
