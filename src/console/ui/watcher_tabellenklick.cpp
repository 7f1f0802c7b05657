// Presses on the console's copy of the show table: a double click fires a row's channel or
// starts the show at a row; the option column toggles "D".
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "platform/clock.h"
#include "platform/dialogs.h"

#include <QMouseEvent>
#include <QTableView>

namespace {
constexpr int kDoppelklick = 500; // ms between the two presses of a double click

// Any text other than empty or "D" is left untouched.
void optionUmschalten(ConsoleTable& t, int zeile) {
    const QString& o = t.cell(ConsoleTable::colOption, zeile);
    if (o.isEmpty())
        t.setCell(ConsoleTable::colOption, zeile, QStringLiteral("D"));
    else if (o == QLatin1String("D"))
        t.setCell(ConsoleTable::colOption, zeile, QString());
}
} // namespace

void Tfrm_watcher::grid_ShowMouseDown(QMouseEvent* event) {
    const QModelIndex zelle = grid_ShowAnsicht->indexAt(event->position().toPoint());
    // The grid shows the table from row 1 on; row 0 is its header.
    const int zeile = zelle.isValid() ? zelle.row() + 1 : -1;
    const int spalte = zelle.column();
    // Covers presses beside the cells (-1) as well as the table's last row, which holds no cue to
    // act on. Both clear the selected row.
    if (zeile <= 0 || zeile >= grid_Show.rowCount() - 1) {
        tbl_selected_row = -1;
        return;
    }
    tbl_selected_row = zeile;
    grid_Show.selectedRow = zeile;
    // The right button toggles at the first press, without waiting for a second.
    if (event->button() == Qt::RightButton && spalte == ConsoleTable::colOption) {
        optionUmschalten(grid_Show, zeile);
        grid_ShowNeuZeichnen();
    }

    const qint64 jetzt = Clock::nowMs();
    // Negative if the clock was set back in between; the press then counts as a first one.
    const qint64 abstand = jetzt - dk_zeit;
    // Both presses must hit the same cell. At 1000 and 1450 they make a pair; with the second at
    // 1501 it only starts a new one.
    if (klicked_row == QString::number(zeile) && klicked_col == QString::number(spalte) && abstand >= 0 &&
        abstand <= kDoppelklick) {
        gridDblKlick = true;
    } else {
        dk_zeit = jetzt;
        klicked_row = QString::number(zeile);
        klicked_col = QString::number(spalte);
        return;
    }

    gridDblKlick = false;
    switch (spalte) {
    case ConsoleTable::colBoxKanal:
        if (einstellungen().senden_extern || grid_Show.cell(spalte, zeile).isEmpty())
            return;
        tabellenZeileZuenden(zeile);
        break;
    case ConsoleTable::colZeit:
        if (zeit_anpassen == 4 || einstellungen().senden_extern)
            return;
        if (!tabellenStartBeiZeile(zeile))
            return;
        break;
    case ConsoleTable::colOption:
        optionUmschalten(grid_Show, zeile);
        grid_ShowNeuZeichnen();
        break;
    default:
        return;
    }
    gridDblKlick = false;
    // Forgetting the row makes the next press a first one. Otherwise a third quick press would
    // still pair with the first and act again.
    klicked_row.clear();
}

// Does nothing unless istScharf agrees, so a double click alone can't fire a channel.
void Tfrm_watcher::tabellenZeileZuenden(int zeile) {
    if (!istScharf())
        return;
    const QString zelle = grid_Show.cell(ConsoleTable::colBoxKanal, zeile);
    const int box = BoxNrAusBoxKanal(zelle), kanal = KanalNrAusBoxKanal(zelle);
    if (box < 0 || kanal < 0)
        return; // no channel to fire
    // The second frame for the channel follows only if the first was sent.
    if (BefehlSenden(Zuendbefehl(14, box, kanal), 30))
        BefehlSenden(Zuendbefehl(15, box, kanal), 300);
}

// Asks first, then checks the spacing of the ignitions, and only then changes the run. False means
// that the operator declined and nothing was started.
bool Tfrm_watcher::tabellenStartBeiZeile(int zeile) {
    const QString zeittext = grid_Show.cell(ConsoleTable::colZeit, zeile);
    if (Dialogs::question(SprachtextHolen(QStringLiteral("show_bei_zeit_starten")) + zeittext) != Dialogs::Answer::Yes)
        return false;
    if (!showzeitSenden) {
        const int n = pruefenAbstandVonZuendungen(zeile);
        // Agreeing sets the flag, so later starts skip the warning while it stays set. Declining
        // leaves it unset, and the next try warns again.
        if (n != 0 && !warnung_gezeigt) {
            const QString text = SprachtextHolen(QStringLiteral("watcher_abstand_zuendung_1")) + " (" + QString::number(n) +
                                 ") " + SprachtextHolen(QStringLiteral("watcher_abstand_zuendung_2")) +
                                 QString::number(einstellungen().abstandZeit) + "ms " +
                                 SprachtextHolen(QStringLiteral("watcher_abstand_zuendung_3"));
            if (Dialogs::message(Dialogs::Kind::Warning, text, Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
                return false;
            warnung_gezeigt = true;
        }
    }
    // The shift and the stop mark of an earlier run are cleared before ModusAnpassen gets the new
    // start time.
    verschiebungZeit = 0;
    isStoppKlicked = false;
    // The spaces are taken out of a copy for the conversion to milliseconds; the question above
    // shows the cell as it is.
    ModusAnpassen(7, ZeitInMs(QString(zeittext).remove(' ')));
    return true;
}
