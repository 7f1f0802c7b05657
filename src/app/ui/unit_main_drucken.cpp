// Printing the show table.
#include "app/ui/unit_main.h"

#include "app/language.h"
#include "app/ui/showdruck.h"
#include "platform/dialogs.h"
#include "platform/ui/druckdialog.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QTableView>

// Gathers what the printout needs into one DruckDaten, lets the user set up the printer in the
// dialog, and then has ShowDrucken draw the show table once per copy. Cancelling the dialog ends
// the handler before a painter is opened. A single ok flag carries a failure from begin, newPage,
// or end to the one error message at the bottom.
void Tfrm_main::file_printshow_click() {
    DruckDaten daten;
    // The widths follow the texts as the grid shows them, measured before the dialog.
    const QFontMetrics grid(tbl_main->font());
    daten.anteile = DruckSpaltenAnteile(
        showTable, [&grid](const QString& text) { return grid.horizontalAdvance(text); }, tbl_main->viewport()->width());

    QPrinter printer(QPrinter::HighResolution);
    daten.showname = edit_showname->text();
    printer.setDocName("Tarvo QuarnelComposer - Show: '" + daten.showname + "'");
    if (!DruckDialog::exec(printer, this))
        return;

    const QLocale locale;
    const QDateTime jetzt = QDateTime::currentDateTime();
    daten.datumZeit = locale.toString(jetzt.date(), QLocale::ShortFormat) + u' ' +
                      locale.toString(jetzt.time(), QLocale::LongFormat);
    daten.seitenText = SprachtextHolen("print_page");
    daten.optionText = [](const QString& v) { return SprachtextHolen("tblcontent_option" + v); };
    daten.brennerBoxen = brenner_kanal;
    daten.markierung = palette().color(QPalette::Highlight);

    // A printer that makes no copies of its own gets each copy printed in turn.
    const int kopien = printer.supportsMultipleCopies() ? 1 : qMax(printer.copyCount(), 1);
    QPainter painter;
    bool ok = painter.begin(&printer);
    for (int k = 0; ok && k < kopien; ++k) {
        // The new page only separates copies: with 3 copies it comes before the second and the
        // third.
        if (k > 0)
            ok = printer.newPage();
        if (ok)
            ShowDrucken(printer, painter, showTable, daten);
    }
    // end() is called here and not left to the destructor, because its result counts and the
    // printer state is read after it.
    if (painter.isActive() && !painter.end())
        ok = false;
    if (!ok || printer.printerState() == QPrinter::Error)
        Dialogs::error(SprachtextHolen("msg_print_error") + "\n\r" + printer.printerName() + printer.outputFileName());
}
