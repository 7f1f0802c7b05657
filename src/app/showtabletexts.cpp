/*
 * Converts the time texts of a show table between a minutes form and an hours form, and fills in
 * its captions from the language texts. Each menu command returns at once if its form is already
 * active; otherwise both go through one shared switch, which converts a copy, sets the active
 * form, saves it and last replaces the caller's table. A row that does not convert ends the switch
 * before anything has changed. The active form is shared state outside the table, read through
 * MinutenformAktiv().
 */
#include "app/showtabletexts.h"

#include "app/language.h"
#include "app/settingsfile.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZeitform, "quarnel.timeform")

namespace {
constexpr int kZeitSpalte = 2;
constexpr int kAbstandSpalte = 3;
const QString kLineBreak = QStringLiteral("\n\r");

bool zeitformWechseln(ShowTable& table, bool zuStunden) {
    Zeitformumrechnung u = ZeitformUmrechnen(table, zuStunden);
    if (!u.tabelle) {
        Dialogs::error(SprachtextHolen("msg_zeitformat_fehler") + QString::number(u.fehlerZeile));
        return false;
    }
    // Has to come before the save, because Zeitformat_speichern() writes whatever
    // MinutenformAktiv() returns at that moment.
    setMinutenformAktiv(!zuStunden);
    // A failed save is logged but does not stop the switch: the table still changes and the caller
    // gets true.
    if (!Zeitformat_speichern())
        qCWarning(lcZeitform) << "the time form could not be written to the settings file";
    table = std::move(*u.tabelle);
    return true;
}
} // namespace

void TabellenUeberschriftenSetzen(ShowTable& table) {
    for (int c = 0; c < table.colCount(); ++c)
        table.setCell(c, 0, SprachtextHolen(QStringLiteral("tblcaption_col") + QString::number(c)));
    table.setCell(0, table.rowCount() - 1, SprachtextHolen("tblcaption_row0"));
}

Zeitformumrechnung ZeitformUmrechnen(const ShowTable& table, bool zuStunden) {
    ShowTable copy = table;
    // Skips the caption row and the empty last row: of 5 rows, 1 to 3 are converted; with 2 or
    // fewer the body does not run.
    for (int row = 1; row <= table.rowCount() - 2; ++row) {
        const QString& zeit = table.cell(kZeitSpalte, row);
        const QString& abstand = table.cell(kAbstandSpalte, row);
        // Starting from the old texts lets an empty cell count as converted, so a missing value
        // below means a failed conversion.
        std::optional<QString> neueZeit = zeit;
        std::optional<QString> neuerAbstand = abstand;
        if (!zeit.isEmpty())
            neueZeit = zuStunden ? MinutenzeitInStundenzeit(zeit) : StundenzeitInMinutenzeit(zeit);
        if (!abstand.isEmpty())
            neuerAbstand = zuStunden ? SekundentextInStundenzeit(abstand) : StundenzeitInSekundentext(abstand);
        if (!neueZeit || !neuerAbstand)
            return {std::nullopt, row};
        copy.setCell(kZeitSpalte, row, *neueZeit);
        copy.setCell(kAbstandSpalte, row, *neuerAbstand);
    }
    return {std::move(copy), -1};
}

bool Zeitformat_speichern() { return SettingsFile::writeTimeForm(MinutenformAktiv()); }

bool menu_setup_format_HHClick(ShowTable& table, bool stumm) {
    if (!MinutenformAktiv())
        return false;
    if (!stumm) {
        const QString text = SprachtextHolen("format_24h_achtung") + kLineBreak +
                             SprachtextHolen("format_24h_text") + kLineBreak +
                             QStringLiteral("PQ7-48Z:  \t4.6.0") + kLineBreak +
                             QStringLiteral("HQ7-26Z/48Z:\t4.3.75") + kLineBreak + QStringLiteral("Q7 Ignaro:\t1.56");
        if (Dialogs::message(Dialogs::Kind::Warning, text, Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok)
            return false;
    }
    return zeitformWechseln(table, true);
}

bool menu_setup_format_MMClick(ShowTable& table) {
    if (MinutenformAktiv())
        return false;
    return zeitformWechseln(table, false);
}

void Showlaenger_pruefen(const ShowTable& table) {
    if (!MinutenformAktiv() || table.rowCount() < 3)
        return;
    // Reads the last cue row alone, so the check relies on the latest cue standing last.
    if (ZeitInMs(table.cell(kZeitSpalte, table.rowCount() - 2)) > kMinutenformMaxMs)
        Dialogs::warning(SprachtextHolen("showzeit_zu_lange"));
}
