// The 30 ms sender of the run engine: synchronisation frames in the show-time send type, fire
// pairs in the box/channel type.
#include "console/runengine.h"

#include "app/zeittexte.h"
#include "platform/clock.h"
#include "radio/diagnosticlog.h"

#include <cstdlib>

QString RunEngine::ZeitZerlegen(int t) {
    const int hi = t / 65536;
    const int mid = (t - hi * 65536) / 256;
    const int lo = t % 256;
    return QStringLiteral("%1 %2 %3").arg(hi).arg(mid).arg(lo);
}

TBefehl RunEngine::Synchronisationsbefehl(bool minutenform, int vorlaufzeit, int springen, int T) {
    const int code = minutenform ? 16 : 76;
    // T / 10 truncates toward zero, as the receivers expect.
    const int v = minutenform ? std::abs(vorlaufzeit * 1000 + T) + 75 : std::abs(vorlaufzeit * 100 + T / 10) + 8;
    return *TBefehl::build(code, 4, QString::number(vorlaufzeit * 8 + springen) + ' ' + ZeitZerlegen(v));
}

TBefehl RunEngine::Zuendbefehl(int k, int box, int kanal) {
    return *TBefehl::build(10, 3, QStringLiteral("%1 %2 %3").arg(k).arg((box + 100) % 256).arg(kanal + 102));
}

int RunEngine::sendeZeitWirksam() const {
    return showzeitSenden ? kShowzeitSendezeit : m_einstellungen->sendeZeit;
}

void RunEngine::show_timer_sendenTimer() {
    // Rows are decided on the show time of this very tick, not the time base's last step.
    if (show_laeuft && (zeit_anpassen == 1 || zeit_anpassen == 2))
        zeit = eigeneZeit();
    const int sendeZeit = sendeZeitWirksam();

    // Not armed: nothing goes out, and rows that fall due are passed over, so that arming in
    // the middle of a show does not fire what fell due before.
    if (!istScharf()) {
        if (zeitVon(senden_row) < sendeZeit + zeit + kBoxKanalVorlauf)
            ++senden_row;
        return;
    }
    if (!senden)
        return;
    if (zeitVon(grid_Show.rowCount() - 2) < zeit)
        return;
    if (sendeoptionen.timecodeSyncEin && zeit == 0 && ZeitInMs(sendeoptionen.lShowzeit) != 0)
        return;
    if (std::abs(zeit - timecodeVerschoben) > 200 && wird_TCM_empfangen && sendeoptionen.timecodeSyncEin) {
        // The clock is based on the timecode afresh rather than shifted on top of it.
        startZeit = timecodeVerschoben;
        startSysZeit = Clock::nowMs();
        verschiebungZeit = 0;
        return;
    }
    if (showzeitSenden)
        sendenShowzeit();
    else
        sendenBoxKanal();
}

void RunEngine::sendenShowzeit() {
    const int sendeZeit = sendeZeitWirksam();
    int d = zeit - letzteShowzeitGesendet;
    if (d < 0) {
        letzteShowzeitGesendet = zeit;
        d = 0;
    }
    if (zeitVon(senden_row) >= sendeZeit + zeit + kShowzeitVorlauf && d < kKeepAlive && !mussStarten)
        return;

    const QString option = grid_Show.cell(ConsoleTable::colOption, senden_row);
    if (option == QLatin1String("D")) {
        ++senden_row;
        grid_ShowNeuZeichnen();
        return;
    }
    if (option == QLatin1String("P")) {
        if (zeitVon(senden_row - 1) > zeit)
            return;
        ModusAnpassen(2, 0);
        // On resume the show goes on just after the pause row.
        const int delta = zeitVon(senden_row) + 10 - zeit;
        zeit += delta;
        startZeit = zeit;
        startSysZeit += delta;
        ++senden_row;
        grid_ShowNeuZeichnen();
        return;
    }

    if (!mussStarten) {
        if (zeit - letzteShowzeitGesendet < kKeepAlive) {
            // One frame for the rows of a cluster.
            const int faellig = senden_row;
            const QString faelligText = grid_Show.cell(ConsoleTable::colZeit, faellig);
            for (;;) {
                ++senden_row;
                if (senden_row > grid_Show.rowCount())
                    break;
                if (grid_Show.cell(ConsoleTable::colOption, senden_row) == QLatin1String("P"))
                    break;
                const bool wiederholung = grid_Show.cell(ConsoleTable::colZeit, senden_row) == faelligText ||
                                          zeitVon(senden_row) - zeitVon(senden_row - 1) < kClusterAbstand;
                if (!wiederholung)
                    break;
            }
        } else if (zeitVon(senden_row) < sendeZeit + zeit) {
            ++senden_row; // a row the show passed without it falling due
            return;
        }
    }

    letzteShowzeitGesendet = zeit;
    mussStarten = false;
    const bool vorDemStart = zeit < -30000;
    const bool timecodeNegativ =
        zeit > 0 && sendeoptionen.timecodeSyncEin && sendeoptionen.lShowzeit.contains(QLatin1Char('-'));
    if (!vorDemStart && !timecodeNegativ) {
        // Built on a 10 ms boundary with the show time of that moment.
        warteAufVielfaches(10);
        const TBefehl befehl =
            Synchronisationsbefehl(MinutenformAktiv(), senden_vorlaufzeit, darfSpringen, eigeneZeit());
        darfSpringen = 4;
        senden_(befehl, 0);
    }
    grid_ShowNeuZeichnen();
}

void RunEngine::sendenBoxKanal() {
    const QString boxKanal = grid_Show.cell(ConsoleTable::colBoxKanal, senden_row);
    if (boxKanal.isEmpty()) {
        ++senden_row;
        return;
    }
    const int t = zeitVon(senden_row);
    if (t >= sendeZeitWirksam() + zeit + kBoxKanalVorlauf)
        return;
    const QString option = grid_Show.cell(ConsoleTable::colOption, senden_row);
    if (option == QLatin1String("D")) {
        LogMsg(boxKanal + " : Nicht gesendet");
    } else {
        if (sendeoptionen.timecodeSyncEin && t - zeit < -150) {
            ++senden_row;
            return;
        }
        if (zeit > 0 && sendeoptionen.timecodeSyncEin && sendeoptionen.lShowzeit.contains(QLatin1Char('-')))
            return;
        const int box = BoxNrAusBoxKanal(boxKanal);
        const int kanal = KanalNrAusBoxKanal(boxKanal);
        if (box < 0 || kanal < 0) {
            // A cell that names no box and channel must not fire whatever its bytes would say.
            LogMsg(boxKanal + " : Nicht gesendet (Box/Kanal nicht lesbar)", true);
        } else {
            // The gap counts from the moment the first frame has left, so that the second
            // never follows it closer than 30 ms, whatever held up the first.
            senden_(Zuendbefehl(14, box, kanal), 0);
            const qint64 gesendet = Clock::nowUs();
            while (Clock::nowUs() - gesendet <= kSendetakt * 1000) {
            }
            senden_(Zuendbefehl(15, box, kanal), 0);
        }
        if (option == QLatin1String("P"))
            ModusAnpassen(2, 0);
    }
    ++senden_row;
    grid_ShowNeuZeichnen();
}
