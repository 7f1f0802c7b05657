/*
 * Decides whether a cue row can take a box and channel, and writes the assignment. zuweisen()
 * checks a given channel while schnellZuweisen() lets freierKanal() find one; both then go through
 * eintragen(), which does no checks of its own and handles the change to or from a flame box.
 * weiter() is a separate step that yields the row to select next.
 */
#include "editing/kanalauswahl.h"

#include "app/boxconfig.h"
#include "app/brennereintraege.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"
#include "radio/diagnosticlog.h"

#include <algorithm>

namespace {
using Doc = ShowTableDocument;
constexpr int kZelle = 60;
} // namespace

bool kanalErlaubt(const BoxTable& tbl_box, int box, int kanal, DiagnosticLog* log) {
    // Boxes count from 0 but their grid rows start at 1, so box 0 is read from row 1.
    const QString text = tbl_box.cell(3, box + 1);
    const int kind = BoxKind::fromText(text);
    switch (kind) {
    case BoxKind::Gas:
        return !((kanal >= 17 && kanal <= 20) || kanal == 30 || (kanal >= 56 && kanal <= 70));
    case BoxKind::Liquid:
        return !(kanal >= 67 && kanal <= 70);
    case BoxKind::Co2:
        return !(kanal == 14 || kanal == 15 || kanal == 29 || kanal == 30);
    // For these kinds the number is itself the channel count: kind 20 admits channel 20 and
    // refuses 21. The lower bound is left to the callers.
    case 5:
    case 20:
    case 30:
        return kanal <= kind;
    case -1:
        if (log)
            log->LogMsg(text + QStringLiteral(" noch nicht behandelt in: Tfrm_ignselect.kanalErlaubt"), true);
        return true;
    default:
        return true;
    }
}

std::optional<int> KanalImFeld(int x, int y) {
    // Negative positions must be refused before the division, which rounds towards zero: -5 / 60
    // is 0 and would count as the first column.
    if (x < 0 || y < 0 || x >= 10 * kZelle || y >= 7 * kZelle)
        return std::nullopt;
    // Rows count upwards from the bottom: x 130, y 200 is column 2 in the fourth row from the top,
    // so (6 - 3) * 10 + 2 + 1 = 33.
    return (6 - y / kZelle) * 10 + x / kZelle + 1;
}

bool Kanalauswahl::istBrennerBox(int box) const {
    const QString nr = QString::number(box);
    return std::any_of(m_boxen.brenner_kanal.begin(), m_boxen.brenner_kanal.end(),
                       [&nr](const TBrennerBox& b) { return b.BoxNr == nr; });
}

void Kanalauswahl::eintragen(int row, int box, int kanal) {
    ShowTable& t = m_doc.showTable;
    // The old box must be read before the cell is overwritten below. It also reveals a deactivated
    // flame cue, whose option is "1" and not "3".
    const QString alt = t.cell(Doc::colBoxKanal, row);
    const bool warBrenner =
        t.cell(Doc::colOption, row) == QLatin1String("3") || (!alt.isEmpty() && istBrennerBox(BoxNrAusBoxKanal(alt)));
    m_letzter = QString::number(box) + '/' + QString::number(kanal);
    t.setCell(Doc::colBoxKanal, row, m_letzter);
    const bool deaktiviert = t.cell(Doc::colOption, row) == QLatin1String("1");
    if (warBrenner) {
        // The row is an ordinary cue again until its new box says otherwise.
        if (!deaktiviert)
            t.setCell(Doc::colOption, row, QStringLiteral("0"));
        t.setCell(Doc::colGruppe, row, QString());
        QString beschreibung = t.cell(Doc::colBeschreibung, row);
        // Strips a leading tag and one blank after it: "[A] Gold" becomes "Gold". A description
        // with "[" but no "]" is kept whole.
        const qsizetype zu = beschreibung.indexOf(QLatin1Char(']'));
        if (beschreibung.startsWith(QLatin1Char('[')) && zu > 0) {
            beschreibung.remove(0, zu + 1);
            if (beschreibung.startsWith(QLatin1Char(' ')))
                beschreibung.remove(0, 1);
            t.setCell(Doc::colBeschreibung, row, beschreibung);
        }
    }
    if (istBrennerBox(box)) {
        // Repeated for a row that comes from an ordinary box, since that one skipped the block
        // above. The new box and channel are already in the row when it is expanded.
        t.setCell(Doc::colGruppe, row, QString());
        BrennerEintraege(m_doc, m_boxen).Brenner_eintragen(row, 1);
        if (!deaktiviert)
            t.setCell(Doc::colOption, row, QStringLiteral("3"));
    }
    m_doc.rebuildBookkeeping();
    m_doc.saveshowchanged();
}

bool Kanalauswahl::zuweisen(int row, int box, int kanal) {
    // Boxes run from 0 to kMaxBoxen - 1, channels from 1 to kMaxKanal inclusive.
    if (row < 1 || row > m_doc.lastCueRow() || box < 0 || box >= Doc::kMaxBoxen || kanal < 1 ||
        kanal > Doc::kMaxKanal)
        return false;
    if (m_doc.showTable.cell(Doc::colBoxKanal, row).contains(Doc::kPausenBoxKanal))
        return false;
    if (!kanalErlaubt(m_boxen.tbl_box, box, kanal, m_log))
        return false;
    eintragen(row, box, kanal);
    return true;
}

std::optional<int> Kanalauswahl::freierKanal(int box) const {
    if (box < 0 || box >= Doc::kMaxBoxen || istBrennerBox(box))
        return std::nullopt;
    // Counting upwards makes the first hit the lowest channel; a booking value of 0 means free.
    for (int n = 1; n <= Doc::kMaxKanal; ++n)
        if (m_doc.box_kanal.at(box, n).value(0) == 0 && kanalErlaubt(m_boxen.tbl_box, box, n, m_log))
            return n;
    return std::nullopt;
}

bool Kanalauswahl::schnellZuweisen(int row, int box) {
    if (row < 1 || row > m_doc.lastCueRow() ||
        m_doc.showTable.cell(Doc::colBoxKanal, row).contains(Doc::kPausenBoxKanal))
        return false;
    // The box range and the channel's permission are already checked by freierKanal().
    const std::optional<int> n = freierKanal(box);
    if (!n)
        return false;
    eintragen(row, box, *n);
    return true;
}

int Kanalauswahl::weiter(int row, int offsetMs, bool* angehaengt) {
    // Cleared first, so the flag is also valid on the paths that append nothing. If appending
    // fails, the selection stays on `row`.
    if (angehaengt)
        *angehaengt = false;
    if (row < m_doc.lastCueRow())
        return row + 1;
    if (!m_doc.tbl_ign_append(offsetMs, 1))
        return row;
    if (angehaengt)
        *angehaengt = true;
    return m_doc.lastCueRow();
}
