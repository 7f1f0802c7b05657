/*
 * Carries the operator's work on the cue table: it parses typed times, decides what a click or key
 * does, and commits or pastes values into cues. A time edit reads the text, refuses or restores it
 * when it does not fit, writes through zelleSetzen, then recomputes and repaints. Changing an
 * ignition time sorts the table and derives the distances; changing a distance derives the times.
 * ZuendzeitEintreten and AbstandEintreten have to run before the matching Uebernehmen method,
 * because they store the old value to compare with and fall back to.
 */
#include "app/cuetableediting.h"

#include "app/boxconfig.h"
#include "app/language.h"
#include "app/mainsettings.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {
using Doc = ShowTableDocument;

const QString& kPause = ShowTableDocument::kPausenBoxKanal;

// An empty text passes, so callers test for it themselves where it matters.
bool nurZiffern(QStringView text) {
    for (QChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

qint64 zehnHoch(int n) {
    qint64 v = 1;
    while (n-- > 0)
        v *= 10;
    return v;
}

// Row 0 holds the captions and the last row is the spare one for a new cue, so a table of 10 rows
// has its cues in rows 1 to 8.
bool istCueZeile(int row, int rowCount) {
    return row >= 1 && row <= rowCount - 2;
}
} // namespace

// --- the effect-time text --------------------------------------------------------------------

std::optional<QString> EffektzeitNormieren(const QString& text) {
    // Blanks go and a point becomes a comma, so "1.5" and "    1,5" read alike.
    QString t = text;
    t.remove(' ');
    t.replace('.', ',');
    const qsizetype komma = t.indexOf(',');
    if (t.count(',') > 1)
        return std::nullopt;
    QString ganz = komma < 0 ? t : t.left(komma);
    const QString bruch = komma < 0 ? QString() : t.mid(komma + 1);
    // Checked before the zeros go, so "0" is a time while "," and an empty text are none. A sign
    // fails the digit test.
    if ((ganz.isEmpty() && bruch.isEmpty()) || !nurZiffern(ganz) || !nurZiffern(bruch))
        return std::nullopt;
    // Leading zeros are not significant: "007,5" has one whole digit, not three.
    while (ganz.startsWith('0'))
        ganz.remove(0, 1);
    // Beyond this the value no longer fits the hundredths below; no effect time comes near.
    if (ganz.size() > 15)
        return std::nullopt;

    // One rounding, half up, at the third significant digit or at the hundredths, whichever
    // comes first: the digits kept after the comma (negative: whole digits dropped).
    const int behalten = qMin<int>(2, 3 - int(ganz.size()));
    qint64 hundertstel = 0;
    if (behalten >= 0) {
        // "12,345" keeps one digit after the comma: 12 becomes 123, the next digit 4 rounds down,
        // and 123 * 10 hundredths are 12,30. "0,999" keeps two: 99 rounds up to 100, and the carry
        // gives 1,00.
        qint64 n = ganz.isEmpty() ? 0 : ganz.toLongLong();
        for (int i = 0; i < behalten; ++i)
            n = n * 10 + (i < bruch.size() ? bruch.at(i).unicode() - '0' : 0);
        if (behalten < bruch.size() && bruch.at(behalten) >= '5')
            ++n;
        hundertstel = n * zehnHoch(2 - behalten);
    } else {
        // Four or more whole digits: "1235" drops one, 123 rounds up to 124, and 124 * 10 * 100
        // hundredths are 1240,00. Digits after the comma no longer matter.
        const int weg = -behalten;
        qint64 n = ganz.left(ganz.size() - weg).toLongLong();
        if (ganz.at(ganz.size() - weg) >= '5')
            ++n;
        hundertstel = n * zehnHoch(weg) * 100;
    }
    return QStringLiteral("    ") + QString::number(hundertstel / 100) + ',' +
           QString::number(hundertstel % 100).rightJustified(2, '0');
}

// --- time and distance texts ------------------------------------------------------------------

std::optional<int> ZuendzeitLesen(const QString& text) {
    // Nine digits at most per part, so no sum below leaves a 64-bit number.
    static const QRegularExpression minuten(QStringLiteral("^(?:(\\d{1,9}):)?(\\d{1,9})(?:,(\\d{1,2}))?$"));
    static const QRegularExpression stunden(
        QStringLiteral("^(\\d{1,9})(?::(\\d{1,2}))?(?::(\\d{1,2}))?(?:,(\\d{1,2}))?$"));
    qint64 ms = 0;
    if (MinutenformAktiv()) {
        const QRegularExpressionMatch m = minuten.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        const bool doppelpunkt = m.capturedLength(1) > 0;
        const bool komma = m.capturedLength(3) > 0;
        const qint64 sekunden = m.captured(2).toLongLong();
        // After a colon the seconds have at most two digits. Without one they may run on, so "90"
        // is 90 s, but with a comma they end at 59 and "90,5" is refused.
        if ((doppelpunkt && m.capturedLength(2) > 2) || (komma && sekunden > 59))
            return std::nullopt;
        qint64 hundertstel = m.captured(3).toLongLong();
        if (m.capturedLength(3) == 1)
            hundertstel *= 10; // one digit after the comma is tenths
        // "1:05,5" gives 60000 + 5000 + 50 * 10 = 65500 ms.
        ms = m.captured(1).toLongLong() * 60000 + sekunden * 1000 + hundertstel * 10;
    } else {
        const QRegularExpressionMatch m = stunden.match(text);
        if (!m.hasMatch())
            return std::nullopt;
        // The last part before the comma is the seconds, the one before it the minutes.
        QList<qint64> teile{m.captured(1).toLongLong()};
        for (int i : {2, 3})
            if (m.capturedLength(i) > 0)
                teile.append(m.captured(i).toLongLong());
        static const qint64 faktor[] = {1000, 60000, 3600000};
        // Counted from the back, so "5:30" is 5 minutes and 30 seconds. "1:02:03,5" gives 3000 +
        // 120000 + 3600000, and the 5 adds 50 below: 3723050 ms.
        for (qsizetype i = 0; i < teile.size(); ++i)
            ms += teile[teile.size() - 1 - i] * faktor[i];
        // The hours form reads the digits after the comma as hundredths, also a single one.
        ms += m.captured(4).toLongLong() * 10;
    }
    // An int of milliseconds ends at about 596 hours; a longer time counts as unreadable.
    if (ms > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(ms);
}

// In the hours form a distance is written like a time. In the minutes form it is plain seconds, so
// a text with a colon is refused.
std::optional<int> AbstandLesen(const QString& text) {
    if (!MinutenformAktiv())
        return ZuendzeitLesen(text);
    // Seconds texts are right-aligned by leading blanks.
    static const QRegularExpression sekunden(QStringLiteral("^ *\\d{1,9}(?:,\\d{1,2})?$"));
    if (!sekunden.match(text).hasMatch())
        return std::nullopt;
    return SekundentextInMs(text);
}

// --- what a click does -------------------------------------------------------------------------

CellAction cellAction(int col, int row, int rowCount, bool rightButton, bool sameCell,
                      const QString& boxKanal) {
    // The caption row reacts in the sequence and option columns alone. A left click there goes on
    // to the switch, where column 5 still counts the deactivated cues.
    if (row < 1) {
        if (col != 4 && col != 5)
            return CellAction::Ignore;
        if (row == 0 && rightButton)
            return col == 4 ? CellAction::SequencePopup : CellAction::ActivateAll;
    }
    const bool cue = istCueZeile(row, rowCount);
    const bool spare = row == rowCount - 1;
    switch (col) {
    case 0:
        if (spare)
            return rightButton ? CellAction::NewCuePopup : CellAction::AppendCue;
        return cue && rightButton ? CellAction::RowPopup : CellAction::None;
    case 1:
        // A pause has no channel to choose.
        return cue && rightButton && boxKanal != kPause ? CellAction::ChannelSelector : CellAction::None;
    case 2:
        if (!cue)
            return CellAction::None;
        if (rightButton)
            return CellAction::PasteIgnitionTime;
        // Editors open on a second click: sameCell says that the clicked cell was already the
        // current one.
        return sameCell ? CellAction::OpenIgnitionTime : CellAction::None;
    case 3:
        if (!cue)
            return CellAction::None;
        if (rightButton)
            return CellAction::PasteDistance;
        // The last cue has no cue after it, so its distance has no editor.
        return sameCell && row != rowCount - 2 ? CellAction::OpenDistance : CellAction::None;
    case 4:
        // A sequence links a cue with the one below, so the last cue is left out.
        return rightButton && row >= 1 && row < rowCount - 2 ? CellAction::ToggleSequence : CellAction::None;
    case 5:
        if (!rightButton)
            return CellAction::CountDeactivated;
        return cue ? CellAction::CycleOption : CellAction::None;
    case 6:
        return cue && rightButton ? CellAction::OpenGroup : CellAction::None;
    case 7:
        if (!cue)
            return CellAction::None;
        if (rightButton)
            return CellAction::PasteEffectTime;
        return sameCell ? CellAction::OpenEffectTime : CellAction::None;
    case 8:
        return cue && !rightButton && sameCell ? CellAction::OpenDescription : CellAction::None;
    default:
        return CellAction::None;
    }
}

// --- rows of the grid --------------------------------------------------------------------------

namespace CueTableRows {

// Moves three rows at a time and ends with the table's last row at the bottom: with 50 rows and 20
// visible, top 26 goes to 29, 29 to 30, and 30 stays. A table shorter than the window would give a
// value below 1, which becomes 1.
int scrollDown(int top, int visible, int rowCount) {
    const int next = top + visible + 3 <= rowCount ? top + 3 : rowCount - visible;
    return qMax(next, 1);
}

int scrollUp(int top) {
    return top >= 4 ? top - 3 : 1;
}

Step keyDown(int selected, int top, int visible, int rowCount) {
    // On the last cue nothing moves, and the third member of the step is set to report it.
    if (selected >= rowCount - 2)
        return {selected, top, true};
    Step step{selected + 1, top};
    // The window follows by three rows once the selection leaves it: top 1 with 20 visible rows
    // shows 1 to 20, and row 21 brings top 4.
    if (step.selected >= top + visible)
        step.top = top + 3;
    return step;
}

std::optional<Step> keyUp(int selected, int top) {
    if (selected <= 1)
        return std::nullopt;
    Step step{selected - 1, top};
    // Scrolls as soon as the new row is the top one, before it would leave the window: top 9 and
    // row 9 give top 6. For rows 1 to 3 the top is 1.
    if (top >= step.selected)
        step.top = step.selected >= 4 ? top - 3 : 1;
    return step;
}

std::optional<Jump> rowJump(const QString& text, int visible, int rowCount) {
    // Nine digits fit an int, so the conversion below cannot overflow.
    if (text.isEmpty() || !nurZiffern(text) || text.size() > 9)
        return std::nullopt;
    Jump jump{text.toInt(), 0, false};
    // A number past the last cue leads to the last cue, and textCorrected tells the caller that
    // the typed number was replaced.
    if (jump.row > rowCount - 2) {
        jump.row = rowCount - 2;
        jump.textCorrected = true;
    }
    // The wanted row becomes the top one unless the table would end above the foot of the window:
    // with 50 rows and 20 visible, row 12 gives top 12 and row 48 gives top 30.
    jump.top = qMax(1, jump.row > rowCount - visible ? rowCount - visible : jump.row);
    return jump;
}

} // namespace CueTableRows

QString DeaktiviertAnzeige(const QString& label, const QString& option1Text, int anzahl) {
    const qsizetype at = label.indexOf(option1Text);
    if (at < 0)
        return label;
    // Keeps the label up to two characters past the option text and replaces the rest: the label
    // "aus: 3" with the option text "aus" and 12 gives "aus: 12".
    return label.left(at + option1Text.size() + 2) + QString::number(anzahl);
}

// --- marks of the painting -------------------------------------------------------------------

void CueTableMarks::ensure(const ShowTable& table) {
    // Both marks are built in one pass over the table and reused until m_valid is cleared or the
    // row count differs. A text changed in place leaves the row count alone, so it needs m_valid
    // cleared to be noticed.
    if (m_valid && m_zeit.size() == table.rowCount())
        return;
    const int rows = table.rowCount();
    m_wiederholung.fill(0, rows);
    m_zeit.fill(-1, rows);
    QHash<QString, int> gesehen;
    for (int r = 0; r < rows; ++r) {
        m_zeit[r] = ZeitInMs(table.cell(Doc::colZeit, r));
        const QString& boxKanal = table.cell(Doc::colBoxKanal, r);
        // A running count per box/channel text: one used in rows 2 and 7 gets 1 and 2, so a value
        // above 1 marks a repeat. Empty texts and rows that are no cues stay at 0.
        if (istCueZeile(r, rows) && !boxKanal.isEmpty())
            m_wiederholung[r] = ++gesehen[boxKanal];
    }
    m_valid = true;
    ++m_rebuilds;
}

int CueTableMarks::wiederholung(const ShowTable& table, int row) {
    ensure(table);
    return row >= 0 && row < m_wiederholung.size() ? m_wiederholung[row] : 0;
}

int CueTableMarks::zeitMs(const ShowTable& table, int row) {
    ensure(table);
    return row >= 0 && row < m_zeit.size() ? m_zeit[row] : -1;
}

// --- editing -------------------------------------------------------------------------------------

void CueTableEditing::zelleSetzen(int col, int row, const QString& text) {
    ShowTableDocument& doc = editedDocument();
    // An equal text stops here, so saveshowchanged is called for real changes only.
    if (row < 0 || row >= doc.showTable.rowCount() || doc.showTable.cell(col, row) == text)
        return;
    doc.showTable.setCell(col, row, text);
    doc.saveshowchanged();
}

QStringList CueTableEditing::brennerBoxNummern() const {
    QStringList out;
    for (const TBrennerBox& b : editedBoxes().brenner_kanal)
        out.append(b.BoxNr);
    return out;
}

bool CueTableEditing::istBrennerBoxText(const QString& boxNr) const {
    for (const TBrennerBox& b : editedBoxes().brenner_kanal)
        if (b.BoxNr == boxNr)
            return true;
    return false;
}

QString CueTableEditing::boxArt(int box) const {
    // Box -1 would address row 0 and return a caption as the device text.
    return box < 0 ? QString() : editedBoxes().tbl_box.cell(3, box + 1);
}

int CueTableEditing::zuendungen(int kanal) const {
    // Gives -1 and not 0, because 0 locks the effect time and the group list; a channel without a
    // definition must not look like one without ignitions.
    if (kanal < 1 || kanal > 70)
        return -1;
    return editedBoxes().brennerIgnitions[size_t(kanal)].ignitions;
}

bool CueTableEditing::SequenzUmschalten(int row) {
    ShowTable& t = editedDocument().showTable;
    // Nothing to link counts as success; false means that an error has been shown.
    if (row < 1 || row >= t.rowCount() - 2)
        return true;
    if (t.cell(Doc::colBoxKanal, row) == kPause) {
        Dialogs::error(SprachtextHolen("sequenz_fehler_pause"));
        return false;
    }
    // The link joins this cue and the next, so both need a channel.
    if (t.cell(Doc::colBoxKanal, row).isEmpty() || t.cell(Doc::colBoxKanal, row + 1).isEmpty()) {
        Dialogs::error(SprachtextHolen("sequenz_fehler_kein_box_kanal"));
        return false;
    }
    // A flag that is not exactly 1 links nothing, so it becomes 1: counting 1 - v would turn
    // an odd value such as 2 into -1 and back, and the row could never be linked.
    zelleSetzen(Doc::colSequenz, row, ZahlOderNull(t.cell(Doc::colSequenz, row)) == 1 ? "0" : "1");
    return true;
}

void CueTableEditing::OptionWeiterschalten(int row) {
    ShowTableDocument& doc = editedDocument();
    BoxConfig& boxen = editedBoxes();
    const QString option = doc.showTable.cell(Doc::colOption, row);
    // Option 2 marks a pause and is not stepped. Other cues go 0, 1 and back, or 0, 1, 3 and back
    // when flame effects are on and the row has a channel.
    if (option == QLatin1String("2"))
        return;
    int v = ZahlOderNull(option) + 1;
    const QString boxKanal = doc.showTable.cell(Doc::colBoxKanal, row);
    const QString boxNr = doc.getBoxNr(boxKanal);

    if (editedSettings().isBrennerEin && !boxKanal.isEmpty()) {
        // A flame cue steps from 3 back to 0 and loses its group, which stood for an opening time.
        if (v > 3) {
            v = 0;
            zelleSetzen(Doc::colGruppe, row, QString());
        } else if (v == 2) {
            // Pauses have the 2, so a deactivated cue goes on to 3.
            v = 3;
        }
        zelleSetzen(Doc::colOption, row, QString::number(v));
        if (v == 3) {
            // Repainted first, so the table can show the 3 while a question is open.
            repaintCueTable();
            isBrennerkanal = istBrennerBoxText(boxNr);
            if (isBrennerkanal) {
                // The box is already listed, so expanding this row is enough. Mode 0 below
                // registers the box and expands its other cues too.
                Brenner_eintragen(row, 1);
            } else {
                switch (
                    Dialogs::question(SprachtextHolen("frage_brennerkanal"), Dialogs::Buttons::YesNoCancel)) {
                case Dialogs::Answer::Yes:
                    // Closing the dialog by other means than its buttons chooses nothing.
                    boxen.brennerart_dialog_return.clear();
                    brennerartDialogZeigen();
                    if (!boxen.brennerart_dialog_return.isEmpty())
                        Brenner_eintragen(row, 0);
                    else
                        zelleSetzen(Doc::colOption, row, "0");
                    break;
                case Dialogs::Answer::No:
                    zelleSetzen(Doc::colOption, row, "3");
                    // Just this cue becomes a flame cue; its box stays unlisted.
                    Brenner_eintragen(row, 1);
                    break;
                default:
                    zelleSetzen(Doc::colOption, row, "0");
                    break;
                }
            }
            // The flag holds for the duration of the expansion alone.
            isBrennerkanal = false;
        }
    } else {
        if (v > 1)
            v = 0;
        zelleSetzen(Doc::colOption, row, QString::number(v));
    }

    // Asked when the step itself led to 0. A cancelled question above writes 0 into the cell but
    // leaves v at 3, so it brings no second question.
    if (v == 0 && istBrennerBoxText(boxNr) &&
        Dialogs::question(SprachtextHolen("frage_brennerkanal"), Dialogs::Buttons::YesNo) ==
            Dialogs::Answer::Yes) {
        // The box leaves the list first; the reset finds its cues by box number and does not need
        // the list.
        remove_brennerBox(boxNr);
        brennerZeilenZuruecksetzen(boxNr);
        repaintCueTable();
    }
    DeaktivierteZaehlen();
}

// The box stops being a flame box: its cues lose the option, the group and the flame prefix
// of their description. A deactivated cue stays deactivated.
void CueTableEditing::brennerZeilenZuruecksetzen(const QString& boxNr) {
    const ShowTableDocument& doc = editedDocument();
    const BoxConfig& boxen = editedBoxes();
    const ShowTable& t = doc.showTable;
    for (int r = 1; r <= t.rowCount() - 2; ++r) {
        const QString boxKanal = t.cell(Doc::colBoxKanal, r);
        if (boxKanal.contains(kPause) || doc.getBoxNr(boxKanal) != boxNr)
            continue;
        if (t.cell(Doc::colOption, r) != QLatin1String("1"))
            zelleSetzen(Doc::colOption, r, "0");
        // Deactivated cues lose their group as well; their option is what they keep.
        zelleSetzen(Doc::colGruppe, r, QString());
        // The tag depends on the channel, so it is built for each row. A channel outside 1 to 70
        // has no definition and so no tag to take out.
        const int kanal = KanalNrAusBoxKanal(boxKanal);
        if (kanal >= 1 && kanal <= 70) {
            QString beschreibung = t.cell(Doc::colBeschreibung, r);
            beschreibung.remove('[' + boxen.brennerIgnitions[size_t(kanal)].description +
                                QStringLiteral("] "));
            zelleSetzen(Doc::colBeschreibung, r, beschreibung);
        }
    }
}

// Counts from the cells instead of adjusting the previous number, so the result does not depend on
// which edit came before.
void CueTableEditing::DeaktivierteZaehlen() {
    ShowTableDocument& doc = editedDocument();
    int n = 0;
    for (int r = 1; r < doc.showTable.rowCount(); ++r)
        if (doc.showTable.cell(Doc::colOption, r) == QLatin1String("1"))
            ++n;
    doc.anzDeaktiviert = n;
    AnzeigeDeaktiviertAendern();
    repaintCueTable();
}

void CueTableEditing::AlleDeaktiviertenAktivieren() {
    if (Dialogs::question(SprachtextHolen("alle_deaktivierten_aktivieren"), Dialogs::Buttons::YesNo) !=
        Dialogs::Answer::Yes)
        return;
    ShowTableDocument& doc = editedDocument();
    for (int r = 1; r <= doc.showTable.rowCount() - 2; ++r)
        if (doc.showTable.cell(Doc::colOption, r) == QLatin1String("1"))
            zelleSetzen(Doc::colOption, r, "0");
    doc.anzDeaktiviert = 0;
    AnzeigeDeaktiviertAendern();
    // Has to follow the loop: BrennerEintraege passes over rows that still hold option 1, so flame
    // cues would not be expanded and flagged 3 again.
    Brenner_Eingetragen();
    repaintCueTable();
}

// A committed editor leaves its cell as the clicked one: the operator sees the cue still
// selected, so the next click on that cell opens the editor again.
void CueTableEditing::zelleMerken(int col, int row) {
    last_x = col;
    last_y = row;
}

bool CueTableEditing::EffektzeitGesperrt(int row) const {
    const QString boxKanal = editedDocument().showTable.cell(Doc::colBoxKanal, row);
    // A liquid channel without ignitions takes its base time as effect time, so a typed value
    // could not stand. A channel outside 1 to 70 reads as -1 ignitions and does not lock.
    return boxArt(BoxNrAusBoxKanal(boxKanal)) == BoxKind::liquidText() &&
           zuendungen(KanalNrAusBoxKanal(boxKanal)) == 0;
}

CueTableEditing::Uebernahme CueTableEditing::EffektzeitUebernehmen(int row, const QString& text) {
    Uebernahme ergebnis = Uebernahme::Leer;
    if (!text.isEmpty()) {
        const ShowTable& t = editedDocument().showTable;
        if (const std::optional<QString> zeit = EffektzeitNormieren(text)) {
            zelleSetzen(Doc::colEffektzeit, row, *zeit);
            // Mode 2 empties the group so that the new time chooses it. On a flame box the cell
            // may then hold the group's time instead of the typed one.
            if (IstBrennerBox(t.cell(Doc::colBoxKanal, row), brennerBoxNummern()))
                Brenner_eintragen(row, 2);
            repaintCueTable();
            zelleMerken(Doc::colEffektzeit, row);
            ergebnis = Uebernahme::Uebernommen;
        } else {
            ergebnis = Uebernahme::Unlesbar;
        }
        // Read back from the cell after the expansion, so a later paste repeats what the table
        // shows. After an unreadable text this is the unchanged old time.
        letzteEffektzeit = t.cell(Doc::colEffektzeit, row);
    }
    GroessteEffektzeitAnzeigen();
    return ergebnis;
}

bool CueTableEditing::EffektzeitEinfuegen(int row) {
    // An empty memory is no failure; false is kept for the locked cell, after its message.
    if (letzteEffektzeit.isEmpty())
        return true;
    if (EffektzeitGesperrt(row)) {
        Dialogs::message(Dialogs::Kind::Confirmation, SprachtextHolen("Wert_gesperrt_liquid"),
                         Dialogs::Buttons::Ok);
        return false;
    }
    // The text was read from a cell, so it goes in without being normalised again.
    zelleSetzen(Doc::colEffektzeit, row, letzteEffektzeit);
    if (IstBrennerBox(editedDocument().showTable.cell(Doc::colBoxKanal, row), brennerBoxNummern()))
        Brenner_eintragen(row, 2);
    repaintCueTable();
    GroessteEffektzeitAnzeigen();
    return true;
}

bool CueTableEditing::GruppenlisteGesperrt(int row) const {
    const QString boxKanal = editedDocument().showTable.cell(Doc::colBoxKanal, row);
    const QString art = boxArt(BoxNrAusBoxKanal(boxKanal));
    // The ignition count comes from brennerIgnitions for both devices; a CO2 box does not lock.
    return zuendungen(KanalNrAusBoxKanal(boxKanal)) == 0 &&
           (art == BoxKind::gasText() || art == BoxKind::liquidText());
}

QStringList CueTableEditing::Gruppenliste(int row) const {
    const bool brenner =
        IstBrennerBox(editedDocument().showTable.cell(Doc::colBoxKanal, row), brennerBoxNummern());
    QStringList items;
    // An ordinary cue may go without a group, hence the blank entry before "a" to "z". A flame cue
    // gets no blank and starts at "c", which leaves 24 letters.
    if (!brenner)
        items.append(QString());
    for (char c = brenner ? 'c' : 'a'; c <= 'z'; ++c)
        items.append(QString(QChar(c)));
    return items;
}

void CueTableEditing::GruppeWaehlen(int row, const QString& letter) {
    zelleSetzen(Doc::colGruppe, row, letter);
    // Mode 1 keeps the chosen letter and derives the time from it; mode 2 would empty it again.
    if (IstBrennerBox(editedDocument().showTable.cell(Doc::colBoxKanal, row), brennerBoxNummern()))
        Brenner_eintragen(row, 1);
    repaintCueTable();
}

void CueTableEditing::BeschreibungUebernehmen(int row, const QString& text) {
    zelleSetzen(Doc::colBeschreibung, row, text);
    zelleMerken(Doc::colBeschreibung, row);
}

// --- ignition time and distance --------------------------------------------------------------------

namespace {
// The option of a cue row as a number; an empty option (imported shows) reads as "0", and rows
// outside the cue rows are no pauses.
int optionZahl(const ShowTable& t, int row) {
    return istCueZeile(row, t.rowCount()) ? ZahlOderNull(t.cell(Doc::colOption, row)) : 0;
}

constexpr int kPausenOption = 2;

// Whether a time of the minutes form stays within 99 minutes; always in the hours form.
bool imBereich(qint64 ms) {
    // A sum of times can exceed an int. Capped first, it stays too long instead of wrapping to a
    // negative time.
    return ZeitImBereich(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
}

// The value kept for pasting is in the minutes form whichever form is active, so it can be copied
// in one form and pasted in the other. A text that does not convert is kept as it is.
QString alsMinutenzeit(const QString& zeit) {
    return MinutenformAktiv() ? zeit : StundenzeitInMinutenzeit(zeit).value_or(zeit);
}
QString alsSekundentext(const QString& abstand) {
    return MinutenformAktiv() ? abstand : StundenzeitInSekundentext(abstand).value_or(abstand);
}
} // namespace

// The table is seen as it will be: the edited row left out, so the rows around the new time
// are its neighbours to be.
bool CueTableEditing::PauseBeiTarvozeitPruefen(const QString& neu, const QString& alt) {
    const ShowTableDocument& doc = editedDocument();
    const ShowTable& tb = doc.showTable;
    const int s = doc.tbl_selected_row;
    if (!istCueZeile(s, tb.rowCount()))
        return true;
    const int t = ZeitInMs(neu);
    // An unchanged time passes, even close to a pause.
    if (ZeitInMs(tb.cell(Doc::colZeit, s)) == t)
        return true;

    std::vector<int> zeilen;
    for (int r = 1; r <= tb.rowCount() - 2; ++r)
        if (r != s)
            zeilen.push_back(r);
    const int n = int(zeilen.size());
    // Positions outside the list count as no pause, so i - 2 and i + 1 need no check at the ends.
    auto option = [&](int i) { return i >= 0 && i < n ? optionZahl(tb, zeilen[size_t(i)]) : 0; };
    auto zeit = [&](int i) { return qint64(ZeitInMs(tb.cell(Doc::colZeit, zeilen[size_t(i)]))); };

    bool zuNah = false;
    for (int i = 0; i < n && !zuNah; ++i) {
        // In the table sorted by time, the first row that gets past this test is the one that
        // would follow the new time.
        if (zeit(i) < t)
            continue;
        // Without a pause in this row, the two before it or the one after it, the time is accepted
        // whatever the gaps are.
        if (option(i) != kPausenOption && option(i - 1) != kPausenOption && option(i - 2) != kPausenOption &&
            option(i + 1) != kPausenOption)
            return true;
        // A pause at 20 s and a new time of 19,5 s leave 500 ms, which is held against the
        // minimum. When this row is no pause, the gap to the row before is measured.
        if (option(i) == kPausenOption) {
            const qint64 davor = zeit(i) - t;
            zuNah = davor >= 0 && davor < ShowTableDocument::kMinPausenAbstandMs;
        } else if (i >= 1) {
            const qint64 danach = t - zeit(i - 1);
            zuNah = danach >= 0 && danach < ShowTableDocument::kMinPausenAbstandMs;
        }
    }
    if (!zuNah)
        return true;
    Dialogs::error(SprachtextHolen("abstand_bei_pause_zu_gering"));
    // The cell gets its old text here, so after false the caller has just the editor text left to
    // reset.
    zelleSetzen(Doc::colZeit, s, alt);
    return false;
}

// Stores the state before editing: save_igntime decides whether the time has changed, and
// alteTarvozeit is the text put back after a refusal.
void CueTableEditing::ZuendzeitEintreten(const QString& text) {
    const ShowTableDocument& doc = editedDocument();
    save_igntime = ZeitInMs(text);
    alteTarvozeit = doc.showTable.cell(Doc::colZeit, doc.tbl_selected_row);
}

CueTableEditing::EditorFolge CueTableEditing::ZuendzeitUebernehmen(const QString& text) {
    ShowTableDocument& doc = editedDocument();
    const int s = doc.tbl_selected_row;
    EditorFolge folge;
    if (!istCueZeile(s, doc.showTable.rowCount()))
        return folge;
    // A typo must not become a time: a cue read as 000:00,00 would fire at the show's start.
    if (!ZuendzeitLesen(text)) {
        zelleSetzen(Doc::colZeit, s, alteTarvozeit);
        folge.editorText = alteTarvozeit;
        return folge;
    }
    QString eingabe = text;
    if (!PauseBeiTarvozeitPruefen(text, alteTarvozeit)) {
        // From here on the old text takes the place of the typed one.
        eingabe = alteTarvozeit;
        folge.editorText = alteTarvozeit;
    }

    int t = ZeitInMs(eingabe);
    QString zeit = doc.showTable.cell(Doc::colZeit, s);
    if (t != save_igntime) {
        // A later time is checked as if the last cue moved by the same shift: with the last cue at
        // 98:30, moving this one from 1:00 to 2:00 gives 99:30. The sum is made in 64 bits.
        const qint64 ende =
            qint64(ZeitInMs(doc.showTable.cell(Doc::colZeit, doc.lastCueRow()))) + t - save_igntime;
        if (t > save_igntime && !imBereich(ende)) {
            // Yes takes the largest time of the minutes form, any other answer keeps the old time.
            t = Dialogs::message(Dialogs::Kind::Warning, SprachtextHolen("msg_igntime_to_long_error"),
                                 Dialogs::Buttons::YesNo) == Dialogs::Answer::Yes
                    ? kMinutenformMaxMs
                    : save_igntime;
        }
        zeit = MsInZeit(t);
        zelleSetzen(Doc::colZeit, s, zeit);
        folge.verbergen = true;
        // Distances are gaps between neighbouring rows, so the order has to be settled before they
        // are computed.
        doc.sort_tbl();
        doc.recalcDistance();
        repaintCueTable();
    }
    // Takes the local text and not the cell, because row s may hold another cue after the sort.
    letzteZuendung = alsMinutenzeit(zeit);
    if (ZeitInMs(eingabe) == 0)
        doc.gleichzeitigerNullereffektOK();
    // The sorts took the selection along with the cue.
    zelleMerken(Doc::colZeit, doc.tbl_selected_row);
    return folge;
}

bool CueTableEditing::abstandNebenPause(int row) const {
    const ShowTable& tb = editedDocument().showTable;
    return optionZahl(tb, row) == kPausenOption || optionZahl(tb, row + 1) == kPausenOption;
}

bool CueTableEditing::abstandZuLang(int alt, int neu) {
    const ShowTableDocument& doc = editedDocument();
    const int letzte = ZeitInMs(doc.showTable.cell(Doc::colZeit, doc.lastCueRow()));
    // A longer distance moves the cues after it, the last one by neu - alt, so the last cue
    // decides. A shorter distance cannot leave the range.
    if (neu <= alt || imBereich(qint64(letzte) + neu - alt))
        return false;
    // The old distance plus the room left after the last cue: 5 s with 10 s of room makes 15 s the
    // largest distance possible.
    const qint64 groesste = qint64(kMinutenformMaxMs) - letzte + alt;
    Dialogs::information(SprachtextHolen("msg_igndist_to_long_error") + ' ' +
                         MsInAbstand(int(std::clamp<qint64>(groesste, 0, std::numeric_limits<int>::max()))));
    return true;
}

void CueTableEditing::AbstandEintreten(const QString& text) {
    // An unreadable text is stored as 0, and that is what AbstandUebernehmen then falls back to.
    save_igndist = AbstandLesen(text).value_or(0);
}

CueTableEditing::EditorFolge CueTableEditing::AbstandUebernehmen(const QString& text) {
    ShowTableDocument& doc = editedDocument();
    const int s = doc.tbl_selected_row;
    EditorFolge folge;
    if (!istCueZeile(s, doc.showTable.rowCount()))
        return folge;
    const std::optional<int> d = AbstandLesen(text);
    // The distance is the gap before the pause in the next row, or after the pause in this one.
    if (abstandNebenPause(s) && d.value_or(0) < ShowTableDocument::kMinPausenAbstandMs) {
        // An unreadable text counts as 0 beside a pause and is refused as well; the cell keeps its
        // distance.
        Dialogs::error(SprachtextHolen("abstand_bei_pause_zu_gering"));
        return folge;
    }
    if (!d) {
        // Away from a pause, an unreadable text brings back the distance stored on entering.
        const QString alt = MsInAbstand(save_igndist);
        zelleSetzen(Doc::colAbstand, s, alt);
        folge.editorText = alt;
    } else if (*d != save_igndist) {
        // When the distance is too long the operator has been told, and the old one is written
        // again.
        const int neu = abstandZuLang(save_igndist, *d) ? save_igndist : *d;
        zelleSetzen(Doc::colAbstand, s, MsInAbstand(neu));
        folge.verbergen = true;
        // The reverse of an ignition-time edit: here the distance is given and the times are
        // derived from it.
        doc.recalcTime();
        repaintCueTable();
    }
    zelleMerken(Doc::colAbstand, s);
    letzterAbstand = alsSekundentext(doc.showTable.cell(Doc::colAbstand, s));
    return folge;
}

bool CueTableEditing::ZuendungEinfuegen() {
    ShowTableDocument& doc = editedDocument();
    const int s = doc.tbl_selected_row;
    // True covers both a finished paste and nothing to paste; false follows a refusal.
    if (letzteZuendung.isEmpty() || !istCueZeile(s, doc.showTable.rowCount()))
        return true;
    if (optionZahl(doc.showTable, s) == kPausenOption) {
        Dialogs::error(SprachtextHolen("pause_nicht_aendern"));
        return false;
    }
    // Turns the stored minutes form into the active one; a text that does not convert is not
    // pasted.
    const std::optional<QString> zeit = MinutenformAktiv() ? std::optional<QString>(letzteZuendung)
                                                           : MinutenzeitInStundenzeit(letzteZuendung);
    if (!zeit)
        return true;
    // The cell still holds its old time, so putting that back on a refusal changes nothing.
    if (!PauseBeiTarvozeitPruefen(*zeit, doc.showTable.cell(Doc::colZeit, s)))
        return false;
    zelleSetzen(Doc::colZeit, s, *zeit);
    doc.sort_tbl();
    doc.recalcDistance();
    repaintCueTable();
    return true;
}

bool CueTableEditing::AbstandEinfuegen() {
    ShowTableDocument& doc = editedDocument();
    const int s = doc.tbl_selected_row;
    // The last cue has no next cue to keep a distance to: its distance stays zero.
    if (letzterAbstand.isEmpty() || !istCueZeile(s, doc.showTable.rowCount()) || s == doc.lastCueRow())
        return true;
    const std::optional<QString> abstand = MinutenformAktiv() ? std::optional<QString>(letzterAbstand)
                                                              : SekundentextInStundenzeit(letzterAbstand);
    if (!abstand)
        return true;
    const std::optional<int> neu = AbstandLesen(*abstand);
    const std::optional<int> alt = AbstandLesen(doc.showTable.cell(Doc::colAbstand, s));
    // The refusals come before the cell is written, since recalcTime would carry a wrong distance
    // into the times.
    if (neu && alt && abstandZuLang(*alt, *neu))
        return false;
    // Only this row's distance changes, so only the pause it borders can come too close.
    if (neu && abstandNebenPause(s) && *neu < ShowTableDocument::kMinPausenAbstandMs) {
        Dialogs::error(SprachtextHolen("abstand_bei_pause_zu_gering"));
        return false;
    }
    zelleSetzen(Doc::colAbstand, s, *abstand);
    doc.recalcTime();
    repaintCueTable();
    return true;
}
