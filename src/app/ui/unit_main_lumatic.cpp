// The show text of the older Lumatic product: its export with the playlist and its import.
#include "app/ui/unit_main.h"

#include "app/language.h"
#include "app/lumaticshow.h"
#include "app/showtabletexts.h"
#include "app/ui/unit_exportselect.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_xls_import.h"
#include "platform/dialogs.h"
#include "platform/safepath.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

namespace {
const QString kZeilenumbruch = QStringLiteral("\n\r");
const QString kShowFilter = QStringLiteral("Lumatic Showfile (*.shw)");
const QString kPlaylistFilter = QStringLiteral("Lumatic Playlist (*.lst)");
const QString kXlsFilter = QStringLiteral("MS-Excel (*.xls *.xlsx)");
const QString kImportFilter = QStringLiteral("Lumatic Showfile (*.shw *.SHW *.shw2 *.SHW2)");

QString ohneOrdner(const QString& path) {
    return QFileInfo(path).fileName();
}

// The file name with its extension replaced.
QString mitEndung(const QString& fileName, const QString& endung) {
    // Only the part after the last dot is replaced, so "shows/Finale.v2.shw" with ".lst" becomes
    // "shows/Finale.v2.lst". A name without a folder gets "./" in front.
    const QFileInfo info(fileName);
    return info.path() + "/" + info.completeBaseName() + endung;
}

// Writes one file of the export after the overwrite question; false when the export ends.
bool exportDateiSchreiben(const QString& file, const QByteArray& bytes, const char* ueberschreibenFrage) {
    // The question comes up only for a file that already exists. Any answer but Yes ends the
    // export with the abort message, and the old file stays as it is.
    if (QFileInfo::exists(file) &&
        Dialogs::question(SprachtextHolen(QString::fromLatin1(ueberschreibenFrage))) != Dialogs::Answer::Yes) {
        Dialogs::information(SprachtextHolen("msg_abortsave"));
        return false;
    }
    QString error;
    if (!DateiSicherSchreiben(file, bytes, &error)) {
        Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + file + ": " + error);
        return false;
    }
    return true;
}
} // namespace

// --- export -----------------------------------------------------------------------------------

void Tfrm_main::export_show_click() {
    if (system_generation == 1) {
        Dialogs::information(SprachtextHolen("msg_export_not_possible"));
        return;
    }
    // The dialog takes the current mode as its starting choice and leaves the operator's choice in
    // the same field, so it is read again only after exec(). The value 1 means that a playlist is
    // wanted as well.
    frm_exportselect->mode = show_exportmode;
    frm_exportselect->exec();
    if (!frm_exportselect->result)
        return;
    const bool playlist = frm_exportselect->mode == 1;
    // The suggestion is the name of the loaded file without folder and last extension. A show
    // without a file name takes the text of the name field instead.
    QString vorschlag = QFileInfo(show_filename).completeBaseName();
    if (vorschlag.isEmpty())
        vorschlag = edit_showname->text();
    QString file = Dialogs::saveFileName(QString(), DateidialogOrdner(), playlist ? kPlaylistFilter : kShowFilter,
                                         vorschlag);
    if (file.isEmpty()) {
        Dialogs::information(SprachtextHolen("msg_abortsave"));
        return;
    }
    // An extension typed by the operator is left alone here. save_show_shw replaces it anyway, so
    // "Finale.txt" ends up as "Finale.shw", and the overwrite question is asked there for the
    // names really written.
    if (QFileInfo(file).suffix().isEmpty())
        file += playlist ? QStringLiteral(".lst") : QStringLiteral(".shw");
    save_show_shw(file, playlist);
}

// The show file is written first, then the info file, and last the playlist, whose text is built
// from the path of the show file. The first step that fails or is declined ends the export with
// false, and files written before it stay on disk.
bool Tfrm_main::save_show_shw(const QString& fileName, bool playlist) {
    const QString shw = mitEndung(fileName, QStringLiteral(".shw"));
    if (!exportDateiSchreiben(shw, LumaticShowText(showTable, edit_showname->text()), "msg_overwrite_shw"))
        return false;
    if (!save_infoFile())
        return false;
    if (!playlist)
        return true;
    return exportDateiSchreiben(mitEndung(fileName, QStringLiteral(".lst")), LumaticPlaylistText(shw),
                                "msg_overwrite_lst");
}

// --- import -----------------------------------------------------------------------------------

void Tfrm_main::import_show_click() {
    if (show_changed && Dialogs::question(SprachtextHolen("msg_discardshow")) != Dialogs::Answer::Yes)
        return;
    const QString file = Dialogs::openFileName(QString(), DateidialogOrdner(), kImportFilter);
    // A file of another kind is not read, and nothing changes.
    if (file.isEmpty() || !IstLumaticDatei(file)) {
        Dialogs::information(SprachtextHolen("msg_abortopen"));
        return;
    }
    LumaticInhalt inhalt;
    if (!LumaticDateiEinlesen(file, inhalt))
        return;
    // The error count and display are emptied before the show is taken over, because
    // LumaticShowUebernehmen already reports the import errors of the new file. Emptying them
    // later would lose those.
    fehlerCount = 0;
    fnFehleranzeigeLeeren();
    LumaticShowUebernehmen(file, inhalt);

    show_changed = false;
    dateinameGeladen = ohneOrdner(file).remove(QStringLiteral(".shw"), Qt::CaseSensitive);
    gleichzeitigerNullereffektOK();
    EndeSetzen();
    // This check can add further import errors, so it has to run before the step that decides
    // whether the error display is needed.
    KanaeleErlaubtPruefen();
    GroessteEffektzeitAnzeigen();
    fnPruefenObFehleranzeigeNoetig();
    EreignisProtokoll("Show importieren: " + ohneOrdner(file));
    EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
}

// Reads and takes over a show without any dialog about unsaved changes. Unlike import_show_click
// it does not empty the error list, run the end checks or write to the log.
bool Tfrm_main::open_show_shw(const QString& fileName) {
    LumaticInhalt inhalt;
    if (!LumaticDateiEinlesen(fileName, inhalt))
        return false;
    LumaticShowUebernehmen(fileName, inhalt);
    return true;
}

// The whole file is read and checked first: a file that is refused changes nothing.
bool Tfrm_main::LumaticDateiEinlesen(const QString& fileName, LumaticInhalt& inhalt) {
    QFile file(fileName);
    QStringList lines;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !ShowDateiZeilen(file, lines, &error)) {
        // The reader's own message has priority. When it left none, as after a failed open, the
        // text of the file object is shown.
        if (error.isEmpty())
            error = file.errorString();
    } else {
        switch (LumaticShowZerlegen(lines, fileName, system_generation == 2, inhalt)) {
        case LumaticLesefehler::Keiner:
            // Loading is announced only once the file has been accepted, and ladenBeenden in
            // LumaticShowUebernehmen ends it. A true result therefore has to be followed by that
            // call.
            ladenVorbereiten(int(lines.size()));
            return true;
        case LumaticLesefehler::KeinKopf:
            error = SprachtextHolen("msg_lumatic_kein_kopf");
            break;
        case LumaticLesefehler::KeineLesbareZeile:
            error = SprachtextHolen("msg_lumatic_keine_zeile");
            break;
        }
    }
    Dialogs::error(SprachtextHolen("msg_erroropen") + kZeilenumbruch + fileName + ": " + error);
    return false;
}

// Expects content that LumaticDateiEinlesen has accepted, since nothing here can refuse the show
// any more. The old show is cleared, the new table put in its place, and everything derived from
// the table is then built anew.
void Tfrm_main::LumaticShowUebernehmen(const QString& fileName, LumaticInhalt& inhalt) {
    const QString ordner = QFileInfo(fileName).absolutePath();
    mp3File.clear();
    geladenerPfad = ordner + "/";
    if (system_generation == 1)
        Dialogs::information(SprachtextHolen("msg_generation_information"));
    brenner_kanal.clear();
    Box_Kanal_reseten();

    // The table is built in the minutes form; the hours form comes back afterwards.
    const bool stundenform = !MinutenformAktiv();
    if (stundenform) {
        setMinutenformAktiv(true);
        zeitformMarkenSetzen();
    }
    // Music only from inside the show's folder; an empty line names none.
    QString musik = inhalt.musikZeile;
    // One pass is not enough for longer runs: four backslashes become two in the first pass and
    // one in the second.
    while (musik.contains(QStringLiteral("\\\\")))
        musik.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    mp3File = resolveInside(ordner, musik);

    clear_tbl_main();
    show_filename = fileName;
    open_infoFile();
    showTable = inhalt.tabelle;
    for (const ShowImportfehler& f : inhalt.fehler) {
        // zeileMerken holds the data line of the error being reported. It is emptied after the
        // loop so that later reports, such as those of KanaeleErlaubtPruefen, do not find the last
        // line of this list in it.
        zeileMerken = f.datenzeile;
        ImportfehlerInTabelle(f.zeile, f.text, f.loesung);
    }
    zeileMerken.clear();
    edit_showname->setText(inhalt.showname);
    // Sorting comes before the steps below, so that they work on the rows in their final order.
    sort_tbl();
    recalcDistance();
    reinit_channelarray();
    TabellenUeberschriftenSetzen(showTable);
    showPfad_anzeigen(fileName);
    BoxeinstellungenDerShowLaden(fileName);
    boxeinstellungen_anzeigen();
    if (system_generation == 2)
        LumaticZeilenMarkieren(showTable);
    LumaticBoxenUebernehmen(showTable);
    isImportiert = true;
    ladenBeenden();

    // A show of nothing but its end row is an empty show.
    if (lastCueRow() == 1 && showTable.cell(colBeschreibung, 1) == u"Ende") {
        // The row was still counted when the bookkeeping, the channel array and the list of used
        // boxes were built, so all three are made again without it.
        showTable.removeRow(1);
        rebuildBookkeeping();
        reinit_channelarray();
        verwendeteBoxenAusgeben();
    }
    tbl_selected_row = lastCueRow() > 0 ? lastCueRow() : -1;

    // menu_setup_format_HHClick passes show_laden on to the conversion, so the flag must be set
    // while it runs. The former value is put back afterwards, because the caller may itself be in
    // the middle of loading.
    const bool laden = show_laden;
    show_laden = true;
    // A show that was opened in the hours form returns to it. Otherwise the minutes form stays,
    // unless the last cue lies beyond kMinutenformMaxMs; then the operator is told and the hours
    // form is switched on.
    if (stundenform) {
        menu_setup_format_HHClick();
    } else if (lastCueRow() > 0 && ZeitInMs(showTable.cell(colZeit, lastCueRow())) > kMinutenformMaxMs) {
        Dialogs::information(SprachtextHolen("import_lange_show"));
        menu_setup_format_HHClick();
    }
    show_laden = laden;
    tbl_main->viewport()->update();
}

// Every cue whose channel its box does not allow becomes an import error.
void Tfrm_main::KanaeleErlaubtPruefen() {
    // Row 0 and the last row of the table are left out: with five rows, rows 1 to 3 are checked.
    for (int r = 1; r <= showTable.rowCount() - 2; ++r) {
        const QString boxKanal = showTable.cell(colBoxKanal, r);
        if (!kanalErlaubt(boxKanal))
            ImportfehlerInTabelle(showTable.cell(colNr, r),
                                  boxKanal + " - " + SprachtextHolen("kanal_erlaubt_fehler"),
                                  SprachtextHolen("kanal_erlaubt_loesung"));
    }
}

// --- spreadsheet import -------------------------------------------------------------------------

void Tfrm_main::import_xls_click() {
    if (show_changed && Dialogs::question(SprachtextHolen("msg_discardshow")) != Dialogs::Answer::Yes)
        return;
    const QString file = Dialogs::openFileName(QString(), DateidialogOrdner(), kXlsFilter);
    if (file.isEmpty()) {
        Dialogs::information(SprachtextHolen("msg_import_xls_abort"));
        return;
    }
    // Name and folder are set before the dialog opens, and they keep the new values even when
    // nothing is imported there.
    xlsName = file;
    geladenerPfad = QFileInfo(file).absolutePath() + "/";
    frm_xls_import->exec();
    // In the hours form the conversion runs once more over the table as the dialog left it. This
    // and the checks below also happen when the dialog brought in no show.
    if (!MinutenformAktiv())
        menu_setup_format_HHClick();
    gleichzeitigerNullereffektOK();
    EndeSetzen();
    GroessteEffektzeitAnzeigen();
    // Only a show that came in is logged as imported.
    if (!frm_xls_import->importiert)
        return;
    EreignisProtokoll("Show von Excel importiert: " + ohneOrdner(file));
    EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
}
