#include "app/cuetableediting.h"

#include "app/boxconfig.h"
#include "app/language.h"
#include "app/mainsettings.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"

#include <QHash>

namespace {
using Doc = ShowTableDocument;

const QString& kPause = ShowTableDocument::kPausenBoxKanal;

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

bool istCueZeile(int row, int rowCount) {
    return row >= 1 && row <= rowCount - 2;
}
} // namespace

// --- the effect-time text --------------------------------------------------------------------

std::optional<QString> EffektzeitNormieren(const QString& text) {
    QString t = text;
    t.remove(' ');
    t.replace('.', ',');
    const qsizetype komma = t.indexOf(',');
    if (t.count(',') > 1)
        return std::nullopt;
    QString ganz = komma < 0 ? t : t.left(komma);
    const QString bruch = komma < 0 ? QString() : t.mid(komma + 1);
    if ((ganz.isEmpty() && bruch.isEmpty()) || !nurZiffern(ganz) || !nurZiffern(bruch))
        return std::nullopt;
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
        qint64 n = ganz.isEmpty() ? 0 : ganz.toLongLong();
        for (int i = 0; i < behalten; ++i)
            n = n * 10 + (i < bruch.size() ? bruch.at(i).unicode() - '0' : 0);
        if (behalten < bruch.size() && bruch.at(behalten) >= '5')
            ++n;
        hundertstel = n * zehnHoch(2 - behalten);
    } else {
        const int weg = -behalten;
        qint64 n = ganz.left(ganz.size() - weg).toLongLong();
        if (ganz.at(ganz.size() - weg) >= '5')
            ++n;
        hundertstel = n * zehnHoch(weg) * 100;
    }
    return QStringLiteral("    ") + QString::number(hundertstel / 100) + ',' +
           QString::number(hundertstel % 100).rightJustified(2, '0');
}

// --- what a click does -------------------------------------------------------------------------

CellAction cellAction(int col, int row, int rowCount, bool rightButton, bool sameCell,
                      const QString& boxKanal) {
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
        return cue && rightButton && boxKanal != kPause ? CellAction::ChannelSelector : CellAction::None;
    case 2:
        if (!cue)
            return CellAction::None;
        if (rightButton)
            return CellAction::PasteIgnitionTime;
        return sameCell ? CellAction::OpenIgnitionTime : CellAction::None;
    case 3:
        if (!cue)
            return CellAction::None;
        if (rightButton)
            return CellAction::PasteDistance;
        return sameCell && row != rowCount - 2 ? CellAction::OpenDistance : CellAction::None;
    case 4:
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

int scrollDown(int top, int visible, int rowCount) {
    const int next = top + visible + 3 <= rowCount ? top + 3 : rowCount - visible;
    return qMax(next, 1);
}

int scrollUp(int top) {
    return top >= 4 ? top - 3 : 1;
}

Step keyDown(int selected, int top, int visible, int rowCount) {
    if (selected >= rowCount - 2)
        return {selected, top, true};
    Step step{selected + 1, top};
    if (step.selected >= top + visible)
        step.top = top + 3;
    return step;
}

std::optional<Step> keyUp(int selected, int top) {
    if (selected <= 1)
        return std::nullopt;
    Step step{selected - 1, top};
    if (top >= step.selected)
        step.top = step.selected >= 4 ? top - 3 : 1;
    return step;
}

std::optional<Jump> rowJump(const QString& text, int visible, int rowCount) {
    if (text.isEmpty() || !nurZiffern(text) || text.size() > 9)
        return std::nullopt;
    Jump jump{text.toInt(), 0, false};
    if (jump.row > rowCount - 2) {
        jump.row = rowCount - 2;
        jump.textCorrected = true;
    }
    jump.top = qMax(1, jump.row > rowCount - visible ? rowCount - visible : jump.row);
    return jump;
}

} // namespace CueTableRows

QString DeaktiviertAnzeige(const QString& label, const QString& option1Text, int anzahl) {
    const qsizetype at = label.indexOf(option1Text);
    if (at < 0)
        return label;
    return label.left(at + option1Text.size() + 2) + QString::number(anzahl);
}

// --- marks of the painting -------------------------------------------------------------------

void CueTableMarks::ensure(const ShowTable& table) {
    if (m_valid && m_zeit.size() == table.rowCount())
        return;
    const int rows = table.rowCount();
    m_wiederholung.fill(0, rows);
    m_zeit.fill(-1, rows);
    QHash<QString, int> gesehen;
    for (int r = 0; r < rows; ++r) {
        m_zeit[r] = ZeitInMs(table.cell(Doc::colZeit, r));
        const QString& boxKanal = table.cell(Doc::colBoxKanal, r);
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
    return box < 0 ? QString() : editedBoxes().tbl_box.cell(3, box + 1);
}

int CueTableEditing::zuendungen(int kanal) const {
    if (kanal < 1 || kanal > 70)
        return -1;
    return editedBoxes().brennerIgnitions[size_t(kanal)].ignitions;
}

bool CueTableEditing::SequenzUmschalten(int row) {
    ShowTable& t = editedDocument().showTable;
    if (row < 1 || row >= t.rowCount() - 2)
        return true;
    if (t.cell(Doc::colBoxKanal, row) == kPause) {
        Dialogs::error(SprachtextHolen("sequenz_fehler_pause"));
        return false;
    }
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
    if (option == QLatin1String("2"))
        return;
    int v = ZahlOderNull(option) + 1;
    const QString boxKanal = doc.showTable.cell(Doc::colBoxKanal, row);
    const QString boxNr = doc.getBoxNr(boxKanal);

    if (editedSettings().isBrennerEin && !boxKanal.isEmpty()) {
        if (v > 3) {
            v = 0;
            zelleSetzen(Doc::colGruppe, row, QString());
        } else if (v == 2) {
            v = 3;
        }
        zelleSetzen(Doc::colOption, row, QString::number(v));
        if (v == 3) {
            repaintCueTable();
            isBrennerkanal = istBrennerBoxText(boxNr);
            if (isBrennerkanal) {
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
                    Brenner_eintragen(row, 1);
                    break;
                default:
                    zelleSetzen(Doc::colOption, row, "0");
                    break;
                }
            }
            isBrennerkanal = false;
        }
    } else {
        if (v > 1)
            v = 0;
        zelleSetzen(Doc::colOption, row, QString::number(v));
    }

    if (v == 0 && istBrennerBoxText(boxNr) &&
        Dialogs::question(SprachtextHolen("frage_brennerkanal"), Dialogs::Buttons::YesNo) ==
            Dialogs::Answer::Yes) {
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
        zelleSetzen(Doc::colGruppe, r, QString());
        const int kanal = KanalNrAusBoxKanal(boxKanal);
        if (kanal >= 1 && kanal <= 70) {
            QString beschreibung = t.cell(Doc::colBeschreibung, r);
            beschreibung.remove('[' + boxen.brennerIgnitions[size_t(kanal)].description +
                                QStringLiteral("] "));
            zelleSetzen(Doc::colBeschreibung, r, beschreibung);
        }
    }
}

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
    Brenner_Eingetragen();
    repaintCueTable();
}

bool CueTableEditing::EffektzeitGesperrt(int row) const {
    const QString boxKanal = editedDocument().showTable.cell(Doc::colBoxKanal, row);
    return boxArt(BoxNrAusBoxKanal(boxKanal)) == BoxKind::liquidText() &&
           zuendungen(KanalNrAusBoxKanal(boxKanal)) == 0;
}

CueTableEditing::Uebernahme CueTableEditing::EffektzeitUebernehmen(int row, const QString& text) {
    Uebernahme ergebnis = Uebernahme::Leer;
    if (!text.isEmpty()) {
        const ShowTable& t = editedDocument().showTable;
        if (const std::optional<QString> zeit = EffektzeitNormieren(text)) {
            zelleSetzen(Doc::colEffektzeit, row, *zeit);
            if (IstBrennerBox(t.cell(Doc::colBoxKanal, row), brennerBoxNummern()))
                Brenner_eintragen(row, 2);
            repaintCueTable();
            last_x = 0;
            last_y = 0;
            ergebnis = Uebernahme::Uebernommen;
        } else {
            ergebnis = Uebernahme::Unlesbar;
        }
        letzteEffektzeit = t.cell(Doc::colEffektzeit, row);
    }
    GroessteEffektzeitAnzeigen();
    return ergebnis;
}

bool CueTableEditing::EffektzeitEinfuegen(int row) {
    if (letzteEffektzeit.isEmpty())
        return true;
    if (EffektzeitGesperrt(row)) {
        Dialogs::message(Dialogs::Kind::Confirmation, SprachtextHolen("Wert_gesperrt_liquid"),
                         Dialogs::Buttons::Ok);
        return false;
    }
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
    return zuendungen(KanalNrAusBoxKanal(boxKanal)) == 0 &&
           (art == BoxKind::gasText() || art == BoxKind::liquidText());
}

QStringList CueTableEditing::Gruppenliste(int row) const {
    const bool brenner =
        IstBrennerBox(editedDocument().showTable.cell(Doc::colBoxKanal, row), brennerBoxNummern());
    QStringList items;
    if (!brenner)
        items.append(QString());
    for (char c = brenner ? 'c' : 'a'; c <= 'z'; ++c)
        items.append(QString(QChar(c)));
    return items;
}

void CueTableEditing::GruppeWaehlen(int row, const QString& letter) {
    zelleSetzen(Doc::colGruppe, row, letter);
    if (IstBrennerBox(editedDocument().showTable.cell(Doc::colBoxKanal, row), brennerBoxNummern()))
        Brenner_eintragen(row, 1);
    repaintCueTable();
}

void CueTableEditing::BeschreibungUebernehmen(int row, const QString& text) {
    zelleSetzen(Doc::colBeschreibung, row, text);
    last_x = 0;
    last_y = 0;
}
