// The show files and the file menu of the main window: New, Open, Save and Save as, the three
// show file versions, the companion file and the import error entries.
#include "app/ui/unit_main.h"

#include "app/infofile.h"
#include "app/language.h"
#include "app/showtabletexts.h"
#include "app/ui/unit_lade_form.h"
#include "app/zeittexte.h"
#include "editing/ui/unit_importfehler_log.h"
#include "editing/ui/unit_reservekanaele.h"
#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "radio/busywait.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>

namespace {
// A line break in the system's message texts: line feed, then carriage return.
const QString kZeilenumbruch = QStringLiteral("\n\r");
const QString kOeffnenFilter = QStringLiteral("Velmora-File (*.vlm *.vlm2 *.vlm3)");
const QString kSpeichernFilter =
    QStringLiteral("Velmora Version 3 (*.vlm3);;Velmora Version 2 (*.vlm2);;Velmora (*.vlm)");
const QString kInfoFilter = QStringLiteral("Tarvo-Infodatei (*.info)");
// The save dialog's first filter is preselected; a name typed without an extension gets its.
const QString kStandardEndung = QStringLiteral(".vlm3");
// The bars are moved at most this many times per file: each move repaints.
constexpr int kBalkenSchritte = 100;

QString ohneOrdner(const QString& path) {
    return QFileInfo(path).fileName();
}

QProgressBar* ladeformBalken() {
    return frmLadeForm ? frmLadeForm->pbLadebalken : nullptr;
}

// Sets a flag for as long as it lives; every way out of the operation clears it again.
class Schalter {
public:
    explicit Schalter(bool& flag) : m_flag(flag) { m_flag = true; }
    ~Schalter() { m_flag = false; }
    Schalter(const Schalter&) = delete;
    Schalter& operator=(const Schalter&) = delete;

private:
    bool& m_flag;
};
} // namespace

// --- file dialogs ---------------------------------------------------------------------------

// The folder of the last loaded show; before any, the user's documents folder, else the
// program's own.
QString Tfrm_main::DateidialogOrdner() const {
    if (!geladenerPfad.isEmpty())
        return geladenerPfad;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return programFolder();
}

// --- New --------------------------------------------------------------------------------------

void Tfrm_main::menu_file_newClick() {
    if (Dialogs::message(Dialogs::Kind::Warning, SprachtextHolen("msg_discardshow"),
                         Dialogs::Buttons::YesNo) != Dialogs::Answer::Yes)
        return;
    show_changed = false;
    menu_file_save->setEnabled(false);
    clear_tbl_main();
    removePfad_anzeigen();
    show_filename.clear();
    dateinameGeladen.clear();
    mp3File.clear();
    brenner_kanal.clear();
    brennerOptionenGeladen.clear();
    Box_Kanal_reseten();
    ReservekanaeleNeuAnlegen();
    BoxeinstellungenLaden(programFolderPath("default.box"));
    // The bookkeeping follows the box count of the box file just loaded.
    rebuildBookkeeping();
    tbl_main->viewport()->update();
    EreignisProtokoll("Neue Show anlegen.");
    EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
}

// --- Open -------------------------------------------------------------------------------------

void Tfrm_main::file_open_click() {
    if (show_changed && Dialogs::question(SprachtextHolen("msg_discardshow")) != Dialogs::Answer::Yes)
        return;
    Schalter laden(show_laden);
    const QString file = Dialogs::openFileName(QString(), DateidialogOrdner(), kOeffnenFilter);
    if (file.isEmpty()) {
        Dialogs::information(SprachtextHolen("msg_abortopen"));
        return;
    }
    const std::optional<ShowVersion> version = ShowVersionAusDateiname(file);
    if (!version) {
        Dialogs::error(SprachtextHolen("msg_openunknownfile") + kZeilenumbruch + file);
        return;
    }
    ShowDateiInhalt inhalt;
    if (!ShowDateiEinlesen(file, *version, inhalt))
        return;

    Box_Kanal_reseten();
    mp3File.clear();
    fehlerCount = 0;
    fnFehleranzeigeLeeren();
    ShowDateiUebernehmen(file, *version, inhalt);
    show_changed = false;
    show_laden = false;

    BoxeinstellungenDerShowLaden(file);
    if (!oeffnenPausePruefen())
        ++fehlerCount;
    gleichzeitigerNullereffektOK();
    EndeSetzen();
    KanaeleErlaubtPruefen();
    fnPruefenObFehleranzeigeNoetig();
    EreignisProtokoll("Show laden: " + ohneOrdner(file));
    EreignisProtokoll("Boxeinstellungen laden: " + ohneOrdner(box_filename));
}

void Tfrm_main::BoxeinstellungenDerShowLaden(const QString& S) {
    BoxeinstellungenLaden(S);
    BrennerOptionenUebernehmen(brenner_kanal, brennerOptionenGeladen);
    // The rows were booked against the box count of the show before; a larger count would
    // leave channels looking free that the show uses.
    rebuildBookkeeping();
    verwendeteBoxenAusgeben();
    GroessteEffektzeitAnzeigen();
}

// --- the readers ------------------------------------------------------------------------------

bool Tfrm_main::open_show_vlm(const QString& fileName) {
    return open_show(fileName, ShowVersion::Vlm);
}
bool Tfrm_main::open_show_vlm2(const QString& fileName) {
    return open_show(fileName, ShowVersion::Vlm2);
}
bool Tfrm_main::open_show_vlm3(const QString& fileName) {
    return open_show(fileName, ShowVersion::Vlm3);
}

bool Tfrm_main::open_show(const QString& fileName, ShowVersion version) {
    ShowDateiInhalt inhalt;
    if (!ShowDateiEinlesen(fileName, version, inhalt))
        return false;
    ShowDateiUebernehmen(fileName, version, inhalt);
    return true;
}

// The whole file is read into a fresh table first: a file that cannot be read changes
// nothing of the open show.
bool Tfrm_main::ShowDateiEinlesen(const QString& fileName, ShowVersion version, ShowDateiInhalt& inhalt) {
    QFile file(fileName);
    QStringList lines;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !ShowDateiZeilen(file, lines, &error)) {
        if (error.isEmpty())
            error = file.errorString();
        Dialogs::error(SprachtextHolen("msg_erroropen") + kZeilenumbruch + fileName + ": " + error);
        return false;
    }
    ladenVorbereiten(int(lines.size()));
    inhalt = ShowDateiZerlegen(lines, version, [this](int n) { ladenFortschritt(n); });
    if (inhalt.keineShow()) {
        // Loading it would leave an empty show, or cues made of nothing but replaced values.
        ladenBeenden();
        Dialogs::error(SprachtextHolen("msg_erroropen") + kZeilenumbruch + fileName + ": " +
                       SprachtextHolen("msg_erroropen_keine_zuendung"));
        return false;
    }
    return true;
}

void Tfrm_main::ShowDateiUebernehmen(const QString& fileName, ShowVersion version, ShowDateiInhalt& inhalt) {
    // The table is replaced, so the hours form needs no conversion now, only afterwards.
    const bool stundenform = !MinutenformAktiv();
    if (stundenform) {
        setMinutenformAktiv(true);
        zeitformMarkenSetzen();
    }
    clear_tbl_main();
    show_filename = fileName;
    ShownameAnzeigen(inhalt.showname);
    brenner_kanal.clear();
    open_infoFile();
    geladenerPfad = QFileInfo(fileName).absolutePath() + "/";

    showTable = inhalt.tabelle;
    // The entries name the rows in file order; the sort below takes them to their cues.
    for (const ShowImportfehler& f : inhalt.fehler) {
        zeileMerken = f.datenzeile;
        ImportfehlerInTabelle(
            f.zeile, f.textSchluessel.isEmpty() ? f.text : SprachtextHolen(f.textSchluessel), f.loesung);
    }
    // Entries added after the read (pause and channel checks) belong to no line.
    zeileMerken.clear();
    // The hours form has room for any time; only the minutes form stops at 99 minutes.
    if (inhalt.zeitZuHoch && version != ShowVersion::Vlm3 && minutesFormActive())
        Dialogs::information(SprachtextHolen("msg_igntime_to_long_load_error"));

    sort_tbl();
    reinit_channelarray();
    recalcDistance();
    TabellenUeberschriftenSetzen(showTable);
    tbl_main->viewport()->update();
    showPfad_anzeigen(fileName);
    verwendeteBoxenAusgeben();
    dateinameGeladen = ohneOrdner(fileName).remove(ShowVersionEndung(version), Qt::CaseSensitive);
    // The box window's table follows the box table (what showing and confirming it did).
    if (version != ShowVersion::Vlm)
        boxeinstellungen_anzeigen();
    verwendeteBoxenAusgeben();
    if (stundenform) {
        const bool laden = show_laden;
        show_laden = true;
        menu_setup_format_HHClick();
        show_laden = laden;
    }
    ladenBeenden();
    GroessteEffektzeitAnzeigen();

    // Version 3: a cue repeating the box, channel and time of the row before loads
    // deactivated.
    if (version == ShowVersion::Vlm3) {
        for (int r = 2; r <= showTable.rowCount() - 2; ++r) {
            const QString& bk = showTable.cell(colBoxKanal, r);
            const QString& davor = showTable.cell(colBoxKanal, r - 1);
            if (!bk.isEmpty() && BoxNrAusBoxKanal(bk) == BoxNrAusBoxKanal(davor) &&
                KanalNrAusBoxKanal(bk) == KanalNrAusBoxKanal(davor) &&
                showTable.cell(colZeit, r) == showTable.cell(colZeit, r - 1))
                showTable.setCell(colOption, r, QStringLiteral("1"));
        }
    }
}

void Tfrm_main::clear_tbl_main() {
    // An emptied table has no cue to select: an edit must not land on a cue of the next show.
    tbl_selected_row = -1;
    for (auto& box : channels)
        box.fill(0);
    showTable.setRowCount(1);
    showTable.setRowCount(2);
    edit_showname->setText(QStringLiteral("new_show"));
    showTable.setCell(colNr, 1, SprachtextHolen("tblcaption_row0"));
}

void Tfrm_main::ShownameAnzeigen(const QString& name) {
    edit_showname->setText(ShownameAusDatei(name, show_filename));
}

void Tfrm_main::open_show_check_col_boxch(const QString& text, int row) {
    add_box_kanal(text, row);
    if (text.contains(u'(')) {
        QString ohne = text;
        ohne.remove(u' ');
        showTable.setCell(colBoxKanal, showTable.rowCount() - 1, ohne.left(ohne.indexOf(u'(')));
    }
}

// --- loading progress -------------------------------------------------------------------------

void Tfrm_main::ladenVorbereiten(const QString& fileName) {
    QFile file(fileName);
    QStringList lines;
    if (file.open(QIODevice::ReadOnly))
        ShowDateiZeilen(file, lines);
    ladenVorbereiten(int(lines.size()));
}

void Tfrm_main::ladenVorbereiten(int zeilen) {
    pbLadebalken->setRange(0, qMax(zeilen - 2, 0));
    pbLadebalken->setValue(0);
    pbLadebalken->show();
    if (QProgressBar* bar = ladeformBalken()) {
        bar->setRange(0, zeilen + 10);
        bar->setValue(0);
        bar->show();
    }
}

void Tfrm_main::ladenFortschritt(int position) {
    const int schritt = qMax(pbLadebalken->maximum() / kBalkenSchritte, 1);
    if (position % schritt != 0 && position != pbLadebalken->maximum())
        return;
    pbLadebalken->setValue(qMin(position, pbLadebalken->maximum()));
    if (QProgressBar* bar = ladeformBalken())
        bar->setValue(qMin(position, bar->maximum()));
}

void Tfrm_main::ladenBeenden() {
    pbLadebalken->hide();
}

// --- the companion file -----------------------------------------------------------------------

void Tfrm_main::open_infoFile() {
    QString error;
    const QString file = InfoDateiName(show_filename);
    switch (InfoDateiLaden(show_filename, *this, *this, &error)) {
    case InfoLadeErgebnis::KeineDatei:
        EreignisProtokoll("Keine Datei für Reservekanäle. Standard wird hergestellt.");
        break;
    case InfoLadeErgebnis::Unlesbar:
        Dialogs::error(SprachtextHolen("msg_infofile_error") + kZeilenumbruch + file + ": " + error);
        break;
    case InfoLadeErgebnis::Geladen:
        EreignisProtokoll("Reservekanäle geladen: " + ohneOrdner(file));
        break;
    }
}

bool Tfrm_main::save_infoFile() {
    if (show_filename.isEmpty()) {
        // The show has no file yet: saving it writes its companion file as well.
        const QString file =
            Dialogs::saveFileName(QString(), DateidialogOrdner(), kSpeichernFilter, dateinameGeladen);
        if (file.isEmpty()) {
            Dialogs::information(SprachtextHolen("msg_abortsave"));
            return false;
        }
        return save_show(QFileInfo(file).suffix().isEmpty() ? file + kStandardEndung : file);
    }
    QString error;
    if (!InfoDateiAblegen(show_filename, &error)) {
        Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + InfoDateiName(show_filename) +
                       ": " + error);
        return false;
    }
    return true;
}

// Every write of the companion file answers the reserve manager's pending save, and pauses
// 300 ms before it writes, as the show tools always have.
bool Tfrm_main::InfoDateiAblegen(const QString& showFile, QString* error) {
    if (frm_reservekanaele && frm_reservekanaele->bSpeichern)
        frm_reservekanaele->bSpeichern->hide();
    customWait(300);
    return InfoDateiSchreiben(showFile, *this, *this, brenner_kanal, error);
}

void Tfrm_main::open_reserveFile() {
    const QString folder = geladenerPfad.isEmpty() ? programFolder() : geladenerPfad;
    const QString chosen = Dialogs::openFileName(QString(), folder, kInfoFilter);
    if (chosen.isEmpty())
        return;
    const QString file = InfoDateiName(chosen);
    QString error;
    if (!ReservekanaeleImportieren(file, *this, &error)) {
        Dialogs::error(SprachtextHolen("msg_reservefile_error") + kZeilenumbruch + file + ": " + error);
        return;
    }
    EreignisProtokoll("Reservekanäle geladen: " + ohneOrdner(file));
}

// --- saving -----------------------------------------------------------------------------------

bool Tfrm_main::menu_file_saveClick() {
    if (!isImportiert && !show_filename.isEmpty())
        return save_show(show_filename);
    return menu_file_saveasClick();
}

bool Tfrm_main::menu_file_saveasClick() {
    const QString file =
        Dialogs::saveFileName(QString(), DateidialogOrdner(), kSpeichernFilter, dateinameGeladen);
    if (file.isEmpty()) {
        Dialogs::information(SprachtextHolen("msg_abortsave"));
        return false;
    }
    return save_show(QFileInfo(file).suffix().isEmpty() ? file + kStandardEndung : file);
}

std::optional<QByteArray> Tfrm_main::ShowTextMinutenform(ShowVersion version, QString* error) const {
    // The file always holds minutes-form times; the table itself keeps the form it shows.
    if (MinutenformAktiv())
        return ShowDateiText(showTable, edit_showname->text(), version);
    const Zeitformumrechnung u = ZeitformUmrechnen(showTable, false);
    if (!u.tabelle) {
        *error = SprachtextHolen("msg_zeitformat_fehler") + QString::number(u.fehlerZeile);
        return std::nullopt;
    }
    return ShowDateiText(*u.tabelle, edit_showname->text(), version);
}

bool Tfrm_main::save_show(const QString& fileName) {
    const std::optional<ShowVersion> version = ShowVersionAusDateiname(fileName);
    if (!version) {
        Dialogs::error(SprachtextHolen("msg_errorsave"));
        return false;
    }
    return save_show_version(fileName, *version);
}

bool Tfrm_main::save_show_vlm3(const QString& fileName) {
    return save_show_version(fileName, ShowVersion::Vlm3);
}
bool Tfrm_main::save_show_vlm2(const QString& fileName) {
    return save_show_version(fileName, ShowVersion::Vlm2);
}
bool Tfrm_main::save_show_vlm(const QString& fileName) {
    return save_show_version(fileName, ShowVersion::Vlm);
}

bool Tfrm_main::save_show_version(const QString& fileName, ShowVersion version) {
    if (version == ShowVersion::Vlm2)
        Dialogs::information(SprachtextHolen("msg_oldversionfile_vlm2"));
    else if (version == ShowVersion::Vlm)
        Dialogs::information(SprachtextHolen("msg_oldversionfile_vlm"));
    if (QFileInfo::exists(fileName) &&
        Dialogs::question(SprachtextHolen("msg_overwrite")) != Dialogs::Answer::Yes) {
        Dialogs::information(SprachtextHolen("msg_abortsave"));
        return false;
    }
    show_filename = fileName;

    QString error;
    const std::optional<QByteArray> inhalt = ShowTextMinutenform(version, &error);
    if (!inhalt) {
        Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + fileName + ": " + error);
        return false;
    }
    if (!DateiSicherSchreiben(fileName, *inhalt, &error)) {
        Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + fileName + ": " + error);
        return false;
    }
    if (!InfoDateiAblegen(fileName, &error)) {
        Dialogs::error(SprachtextHolen("msg_errorsave") + kZeilenumbruch + InfoDateiName(fileName) + ": " +
                       error);
        return false;
    }
    // A show saved under another name takes its box configuration along, also over the box
    // file of a show it replaces; otherwise it would open with other boxes.
    const QString boxDatei = boxDateiName(fileName);
    if (QFileInfo(boxDatei).absoluteFilePath() != QFileInfo(box_filename).absoluteFilePath() ||
        !QFileInfo::exists(boxDatei)) {
        if (!BoxDateiSpeichern(fileName))
            return false;
        box_filename = boxDatei;
    }
    show_changed = false;
    return true;
}

// --- the import error list --------------------------------------------------------------------

void Tfrm_main::ImportfehlerInTabelle(const QString& zeile, const QString& fehler, const QString& loesung) {
    // Callers pass a remedy key or a text already looked up; a text is no key and stays.
    const QString text = SprachtextHolen(loesung);
    if (frmImportfehlerLog)
        frmImportfehlerLog->liste.eintragen(zeile == u"-1" ? ImportfehlerZeilentext(-1) : zeile, fehler,
                                            text.isEmpty() ? loesung : text, zeileMerken);
    ++fehlerCount;
}

void Tfrm_main::ImportfehlerInTabelle(int zeile, const QString& fehler, const QString& loesung) {
    ImportfehlerInTabelle(ImportfehlerZeilentext(zeile), fehler, loesung);
}

void Tfrm_main::fnFehleranzeigeLeeren() {
    if (frmImportfehlerLog)
        frmImportfehlerLog->liste.fnFehleranzeigeLeeren();
}

// A load that found errors shows them at once: the marked rows alone are easily missed.
void Tfrm_main::fnPruefenObFehleranzeigeNoetig() {
    if (!frmImportfehlerLog || frmImportfehlerLog->liste.rowCount() <= 2)
        return;
    tbl_main->viewport()->update();
    frmImportfehlerLog->show();
    frmImportfehlerLog->raise();
}
