/*
 * Repeats mode frames on the radio link and keeps the link's statusTest and isArmed flags in step
 * with what was sent. TestSchalten and ArmedSchalten both go through ModusSenden and judge its
 * count and error text, with different thresholds, so a partly failed sending leans towards armed.
 * ScharfWirkungVon sends nothing and classifies a frame from its command code, length and data
 * alone.
 */
#include "radio/modusschaltung.h"

#include "radio/befehlssatz.h"
#include "radio/funkverbindung.h"

Sendeergebnis ModusSenden(Funkverbindung& link, const TBefehl& befehl, int wartezeit) {
    Sendeergebnis ergebnis;
    TBefehl wiederholt = befehl; // one frame sent again and again
    for (int i = 0; i < kModusWiederholungen; ++i) {
        // Cleared before each copy, so that a reason left by an earlier sending is not reported
        // for this one.
        link.abbruchGrund.clear();
        if (!link.Befehl_senden(wiederholt, wartezeit)) {
            ergebnis.fehler = link.abbruchGrund.isEmpty()
                                  ? (link.ApdComPort ? link.ApdComPort->errorString() : QString())
                                  : link.abbruchGrund;
            if (ergebnis.fehler.isEmpty())
                ergebnis.fehler = QStringLiteral("?");
            return ergebnis;
        }
        ++ergebnis.gesendet;
    }
    return ergebnis;
}

ScharfWirkung ScharfWirkungVon(const TBefehl& befehl) {
    if (befehl.FEinsprung != TBefehl::kKommando)
        return ScharfWirkung::keine;
    switch (befehl.FCommandCode) {
    case 36:
        return ScharfWirkung::setzen;
    case 38:
        // Code 38 with other data, such as a wake-up step in test state, must not clear the mark.
        return befehl.FLaenge == 1 && befehl.getDaten(0) == TBefehl::kAlle ? ScharfWirkung::loeschen
                                                                           : ScharfWirkung::keine;
    case 45: // mode by box: box, mode
    case 49: // mode by group: group, mode
        return befehl.FLaenge == 2 && befehl.getDaten(1) == 2 ? ScharfWirkung::setzen : ScharfWirkung::keine;
    case 46: // mode by identity: three identity bytes, mode
        return befehl.FLaenge == 4 && befehl.getDaten(3) == 2 ? ScharfWirkung::setzen : ScharfWirkung::keine;
    default:
        return ScharfWirkung::keine;
    }
}

Statuswechsel TestSchalten(Funkverbindung& link) {
    Statuswechsel w;
    w.test = true;
    w.senden = ModusSenden(link, Befehlssatz::GeraeteTestSchalten(), kWarteBroadcastMs);
    if (w.senden.vollstaendig()) {
        link.statusTest = true;
        link.isArmed = false;
        w.gewechselt = true;
    }
    return w;
}

Statuswechsel ArmedSchalten(Funkverbindung& link, bool nurPC) {
    Statuswechsel w;
    if (!nurPC)
        w.senden = ModusSenden(link, Befehlssatz::GeraeteArmedSchalten(), kWarteBroadcastMs);
    // If two of four copies left, gesendet is 2 and fehler is set, yet the PC still goes to armed,
    // since receivers may have heard them.
    if (nurPC || !w.senden.keiner()) {
        link.statusTest = false;
        link.isArmed = true;
        w.gewechselt = true;
    }
    return w;
}
