/*
 * Turns a cue on a flame box into a group letter and an effect time, and keeps the flame-box list
 * and the grid in step while boxes gain or lose a flame device. A cue goes through
 * Brenner_ermittle_Eintrag, which picks the expansion by the box's device; an empty group is
 * chosen from the effect time, a filled one decides the time. Brenner_Eingetragen registers the
 * boxes from the grid first and expands their cues afterwards. Show-table writes pass through
 * setzen, which records whether anything changed.
 */
#include "app/brennereintraege.h"

#include "app/boxconfig.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"
#include "platform/inifile.h"

#include <algorithm>

namespace {
using Doc = ShowTableDocument;
constexpr int kLiquidHoechstMs = 7000;

const QString kVorsatz = QStringLiteral("    ");

// With these three letters a cue gets the zero effect time instead of an opening time.
bool ohneFlamme(const QString& gruppe) {
    return gruppe == QLatin1String("x") || gruppe == QLatin1String("y") || gruppe == QLatin1String("z");
}

// An opening time in milliseconds; none for a letter the table does not hold.
std::optional<int> oeffnungMs(const QMap<QString, int>& gruppen, const QString& letter) {
    const auto it = gruppen.constFind(letter);
    if (it == gruppen.constEnd())
        return std::nullopt;
    // Hundredths to milliseconds: 40 gives 400.
    return *it * 10;
}

// An effect time that does not read counts as none, which gives a new cue its default group.
int effektzeitMs(const QString& text) {
    return SekundentextInMs(text).value_or(0);
}

bool istPause(const QString& boxKanal) {
    return boxKanal.contains(Doc::kPausenBoxKanal);
}
} // namespace

QString EffektzeitVorbereiten(int ms) {
    ms = qMax(ms, 0);
    // Hundredths are truncated, as every time text of the table is.
    return QStringLiteral("%1,%2").arg(ms / 1000).arg(ms % 1000 / 10, 2, 10, QLatin1Char('0'));
}

std::optional<QString> GruppeSuchen(double ms, const QMap<QString, int>& gruppen) {
    for (char c = 'a'; c <= 'w'; ++c) {
        const QString letter(QLatin1Char{c});
        const std::optional<int> lo = oeffnungMs(gruppen, letter);
        // The last letter has no next one and is compared with itself, so its half step is 0 and
        // it reaches to its own time less 1 ms.
        const std::optional<int> hi = oeffnungMs(gruppen, QString(QLatin1Char(c == 'w' ? c : char(c + 1))));
        // A gap in the table ends the search, even when later letters are present.
        if (!lo || !hi)
            return std::nullopt;
        // The steps are whole hundredths, so half a step is a whole number of milliseconds.
        const int half = *hi > *lo ? (*hi - *lo) / 2 : 0;
        // With 400 ms for this letter and 500 ms for the next, half is 50: 449 ms still belongs
        // here, 450 ms goes on to the next letter.
        if (ms <= *lo + half - 1)
            return letter;
    }
    return std::nullopt;
}

void BrennerEintraege::setzen(int col, int row, const QString& text) {
    // Rewriting the same text is no change, so geaendert stays false when a pass over the cues
    // alters nothing.
    if (m_doc.showTable.cell(col, row) == text)
        return;
    m_doc.showTable.setCell(col, row, text);
    m_geaendert = true;
}

bool BrennerEintraege::istBrennerBox(int box) const {
    const QString nr = QString::number(box);
    return std::any_of(m_boxen.brenner_kanal.begin(), m_boxen.brenner_kanal.end(),
                       [&nr](const TBrennerBox& b) { return b.BoxNr == nr; });
}

// One pass over the list gives a lookup by number, so loops over the cues need no list search per
// row. It is a snapshot and has to be taken after boxes are registered.
std::vector<bool> BrennerEintraege::brennerBoxen() const {
    std::vector<bool> out(size_t(BoxConfig::kBoxTableSize), false);
    for (const TBrennerBox& b : m_boxen.brenner_kanal) {
        bool ok = false;
        const int nr = b.BoxNr.toInt(&ok);
        // The plain decimal form is required, to agree with the text comparison in istBrennerBox:
        // "07" reads as 7 but is not "7".
        if (ok && nr >= 0 && nr < BoxConfig::kBoxTableSize && b.BoxNr == QString::number(nr))
            out[size_t(nr)] = true;
    }
    return out;
}

// The device must stand in brennerart_dialog_return before the call. It goes into the record and
// the grid; the boxes array is not touched here.
void BrennerEintraege::add_brennerBox(const QString& boxKanal) {
    const int box = BoxNrAusBoxKanal(boxKanal);
    if (box < 0 || istBrennerBox(box))
        return;
    TBrennerBox b;
    b.BoxNr = QString::number(box);
    b.BrennerArt = m_boxen.brennerart_dialog_return;
    m_boxen.brenner_kanal.push_back(b);
    m_boxen.tbl_box.setCell(3, box + 1, m_boxen.brennerart_dialog_return);
}

void BrennerEintraege::remove_brennerBox(const QString& boxNr) {
    auto& liste = m_boxen.brenner_kanal;
    const auto it =
        std::find_if(liste.begin(), liste.end(), [&boxNr](const TBrennerBox& b) { return b.BoxNr == boxNr; });
    // An unlisted number changes nothing, not even the grid, so Brenner_Eingetragen can call this
    // without asking first.
    if (it == liste.end())
        return;
    bool ok = false;
    const int box = boxNr.toInt(&ok);
    if (ok && box >= 0 && box < BoxConfig::kBoxTableSize) {
        m_boxen.boxes[size_t(box)][2] = 70;
        m_boxen.tbl_box.setCell(3, box + 1, QStringLiteral("70"));
    }
    liste.erase(it);
}

void BrennerEintraege::Brenner_eintragen(int row, int mode) {
    ShowTable& t = m_doc.showTable;
    switch (mode) {
    case 0: {
        // Registering comes before the snapshot, so the new box's cues are part of this pass.
        add_brennerBox(t.cell(Doc::colBoxKanal, row));
        const std::vector<bool> brenner = brennerBoxen();
        for (int r = 1; r < t.rowCount(); ++r) {
            const QString boxKanal = t.cell(Doc::colBoxKanal, r);
            const int box = BoxNrAusBoxKanal(boxKanal);
            if (box < 0 || box >= BoxConfig::kBoxTableSize || !brenner[size_t(box)] || istPause(boxKanal))
                continue;
            Brenner_ermittle_Eintrag(r);
            // A deactivated cue stays deactivated.
            if (t.cell(Doc::colOption, r) != QLatin1String("1"))
                setzen(Doc::colOption, r, QStringLiteral("3"));
        }
        break;
    }
    case 1:
        Brenner_ermittle_Eintrag(row);
        break;
    case 2:
        // Without this test a pause row would lose its group, since the expansion's own pause
        // check comes after the emptying.
        if (istPause(t.cell(Doc::colBoxKanal, row)))
            break;
        // An empty group makes the expansion choose a new one from the effect time in the row.
        setzen(Doc::colGruppe, row, QString());
        Brenner_ermittle_Eintrag(row);
        break;
    default:
        break;
    }
}

void BrennerEintraege::Brenner_ermittle_Eintrag(int row) {
    const QString boxKanal = m_doc.showTable.cell(Doc::colBoxKanal, row);
    if (istPause(boxKanal))
        return;
    const QString nr = QString::number(BoxNrAusBoxKanal(boxKanal));
    const int kanal = KanalNrAusBoxKanal(boxKanal);
    const auto it = std::find_if(m_boxen.brenner_kanal.begin(), m_boxen.brenner_kanal.end(),
                                 [&nr](const TBrennerBox& b) { return b.BoxNr == nr; });
    // A box that is not in the list is expanded as a gas device, so a single flame cue works
    // without a registered box.
    const QString art = it == m_boxen.brenner_kanal.end() ? BoxKind::gasText() : it->BrennerArt;
    const bool imBereich = kanal >= 1 && kanal <= 70;
    if (art == BoxKind::gasText()) {
        Brenner_Eintrag_Brenner(row, kanal);
    } else if (art == BoxKind::liquidText()) {
        // Channels 67 to 70 and those outside 1 to 70 get the zero time; the group in the row is
        // not touched.
        if (!imBereich || kanal >= 67)
            setzen(Doc::colEffektzeit, row, Doc::kNullEffektzeit);
        else
            Brenner_Eintrag_Liquid(row, kanal);
    } else if (art == BoxKind::co2Text()) {
        if (!imBereich || kanal == 14 || kanal == 15 || kanal == 29 || kanal == 30 || kanal >= 65)
            setzen(Doc::colEffektzeit, row, Doc::kNullEffektzeit);
        else
            Brenner_Eintrag_Gustar(row, kanal);
    }
}

// The gas flame projector opens for one group's time; the channel does not matter.
void BrennerEintraege::Brenner_Eintrag_Brenner(int row, int) {
    const ShowTable& t = m_doc.showTable;
    const QMap<QString, int>& G = m_boxen.oeffnungszeiten_singleIgnition;
    QString gruppe = t.cell(Doc::colGruppe, row);
    if (gruppe.isEmpty()) {
        const int E = effektzeitMs(t.cell(Doc::colEffektzeit, row));
        // Without a time "b" is the default; a time past the last group's reach gives "w".
        if (E == 0)
            gruppe = QStringLiteral("b");
        else
            gruppe = GruppeSuchen(E, G).value_or(QStringLiteral("w"));
    }
    if (ohneFlamme(gruppe)) {
        // The letter stays in the row here, unlike in zuendungenEintragen, which empties it.
        setzen(Doc::colEffektzeit, row, Doc::kNullEffektzeit);
        return;
    }
    // A letter without an opening time leaves the row as it was.
    const auto it = G.constFind(gruppe);
    if (it == G.constEnd())
        return;
    setzen(Doc::colGruppe, row, gruppe);
    // The group's time replaces the typed one: 0,43 between groups of 0,40 and 0,50 becomes 0,40.
    setzen(Doc::colEffektzeit, row, kVorsatz + HundertstelText(*it));
}

void BrennerEintraege::Brenner_Eintrag_Liquid(int row, int kanal) {
    zuendungenEintragen(row, kanal, true);
}

void BrennerEintraege::Brenner_Eintrag_Gustar(int row, int kanal) {
    zuendungenEintragen(row, kanal, false);
}

// Both devices fire a channel's number of ignitions, each for the group's opening time, after
// the channel's base time. The liquid device's search keeps the whole effect to 7000 ms.
void BrennerEintraege::zuendungenEintragen(int row, int kanal, bool liquid) {
    if (kanal < 1 || kanal > 70)
        return;
    const ShowTable& t = m_doc.showTable;
    const QMap<QString, int>& G = liquid ? m_boxen.oeffnungszeiten_singleIgnition : m_boxen.oeffnungszeiten_gustar;
    const int n = liquid ? m_boxen.brennerIgnitions[size_t(kanal)].ignitions
                         : m_boxen.gustarIgnitions[size_t(kanal)].ignitions;
    const int base = liquid ? m_boxen.brennerIgnitions[size_t(kanal)].time : m_boxen.gustarIgnitions[size_t(kanal)].time;
    // The whole effect: 3 ignitions of 400 ms each and a base time of 200 ms give 3 * 400 + 200 =
    // 1400 ms.
    const auto gesamt = [&](const QString& letter) -> std::optional<int> {
        const std::optional<int> o = oeffnungMs(G, letter);
        return o ? std::optional<int>(*o * n + base) : std::nullopt;
    };

    QString gruppe = t.cell(Doc::colGruppe, row);
    std::optional<QString> effektzeit;
    if (gruppe.isEmpty()) {
        int E = effektzeitMs(t.cell(Doc::colEffektzeit, row));
        if (E == 0 || n == 0) {
            // Without ignitions there is nothing to divide the time by, so no search takes place.
            if (n == 0) {
                gruppe = QStringLiteral("a");
                // A typed time on a channel without ignitions gives its base time as it is.
                if (E != 0)
                    effektzeit = kVorsatz + IniFile::floatToText(base / 1000.0);
            } else {
                gruppe = liquid ? QStringLiteral("d") : QStringLiteral("b");
            }
        } else {
            // The base time is no part of the openings. A typed 100 ms with a base of 200 ms
            // counts as 200, which keeps the share below from going negative.
            E = qMax(E, base);
            if (liquid)
                E = qMin(E, kLiquidHoechstMs);
            // The inverse of gesamt: (1400 - 200) / 3 gives 400 ms per ignition.
            const std::optional<QString> c = GruppeSuchen(double(E - base) / n, G);
            if (!c) {
                gruppe = QStringLiteral("w");
            } else {
                gruppe = *c;
                // The nearer group can pass the limit. With 5 ignitions, no base time and 7000 ms
                // the share is 1400; between groups of 1200 and 1500 ms the search takes 1500,
                // which makes 7500 ms, so the letter before gives 6000.
                const std::optional<int> T = gesamt(gruppe);
                // Past 7000 ms the letter before; "a" has none and stays.
                if (liquid && T && *T > kLiquidHoechstMs && gruppe != QLatin1String("a"))
                    gruppe = QString(QChar(gruppe.at(0).unicode() - 1));
            }
        }
    }
    if (ohneFlamme(gruppe)) {
        setzen(Doc::colGruppe, row, QString());
        setzen(Doc::colEffektzeit, row, Doc::kNullEffektzeit);
    } else if (!effektzeit) {
        // Whatever letter was in the row, a channel without ignitions shows "a" and its base time.
        if (n == 0)
            gruppe = QStringLiteral("a");
        const std::optional<int> T = n == 0 ? std::optional<int>(base) : gesamt(gruppe);
        // A letter without an opening time leaves the row as it was.
        if (!T)
            return;
        effektzeit = kVorsatz + EffektzeitVorbereiten(*T);
    }
    if (effektzeit) {
        setzen(Doc::colGruppe, row, gruppe);
        setzen(Doc::colEffektzeit, row, *effektzeit);
    }
    // Reached for the letters without a flame too, so those cues get their channel tag as well.
    if (liquid)
        brennerbeschreibung(row, kanal);
}

void BrennerEintraege::brennerbeschreibung(int row, int kanal) {
    if (kanal < 1 || kanal > 70)
        return;
    const QString tag = '[' + m_boxen.brennerIgnitions[size_t(kanal)].description + QStringLiteral("] ");
    QString rest = m_doc.showTable.cell(Doc::colBeschreibung, row);
    // The tag is taken out before it is put in front, so repeated expansions do not stack it: "[A]
    // Intro" stays "[A] Intro".
    rest.remove(tag);
    rest.remove(QStringLiteral("[]"));
    setzen(Doc::colBeschreibung, row, tag + rest);
}

void BrennerEintraege::Brenner_Eingetragen() {
    BoxTable& grid = m_boxen.tbl_box;
    auto& boxes = m_boxen.boxes;
    // A grid without a box clears the box table and ends here; the flame-box list and the cues are
    // not touched.
    if (grid.rowCount() <= 2 && grid.cell(0, 1).isEmpty()) {
        for (auto& e : boxes)
            e[0] = e[1] = e[2] = 0;
        m_boxen.boxes_count = 0;
        return;
    }
    ShowTable& t = m_doc.showTable;
    const int boxRows = qMin(grid.rowCount() - 1, int(BoxConfig::kBoxTableSize));
    for (int r = 1; r <= boxRows; ++r) {
        const int b = r - 1;
        // Has to be a copy: remove_brennerBox writes "70" into the cell while this text is still
        // needed.
        const QString text = grid.cell(3, r);
        const int kind = BoxKind::fromText(text);
        // Read before remove_brennerBox, which sets this entry to 70.
        const int old = boxes[size_t(b)][2];
        if (kind == BoxKind::Liquid || kind == BoxKind::Gas || kind == BoxKind::Co2) {
            // The order counts. add_brennerBox takes the device from this field and skips a listed
            // box, so the old record goes first; that removal sets the entry to 70, so the kind is
            // written last.
            m_boxen.brennerart_dialog_return = text;
            remove_brennerBox(QString::number(b));
            add_brennerBox(QString::number(b) + '/');
            boxes[size_t(b)][2] = kind;
            continue;
        }
        if (old == BoxKind::Liquid || old == BoxKind::Gas || old == BoxKind::Co2) {
            remove_brennerBox(QString::number(b));
            // Puts the chosen text, such as "30", back over the "70" of the removal.
            grid.setCell(3, r, text);
        }
        if (BoxKind::isValid(kind))
            boxes[size_t(b)][2] = kind;
        if (old != BoxKind::Liquid)
            continue;
        // The liquid tags go from this box's own cues only.
        for (int row = 1; row < t.rowCount(); ++row) {
            if (BoxNrAusBoxKanal(t.cell(Doc::colBoxKanal, row)) != b)
                continue;
            QString beschreibung = t.cell(Doc::colBeschreibung, row);
            const qsizetype auf = beschreibung.indexOf(QLatin1Char('['));
            const qsizetype zu = beschreibung.indexOf(QLatin1Char(']'));
            if (auf < 0 || zu < auf)
                continue;
            // In "[A] Intro" this is "[A]". Taking it out with its blank leaves "Intro"; the
            // second call catches a tag without a blank.
            const QString teil = beschreibung.mid(auf, zu - auf + 1);
            beschreibung.remove(teil + QLatin1Char(' '));
            beschreibung.remove(teil);
            setzen(Doc::colBeschreibung, row, beschreibung);
        }
    }

    // Every cue of a flame box once, after all boxes are registered.
    if (!m_boxen.brenner_kanal.empty()) {
        const std::vector<bool> brenner = brennerBoxen();
        for (int row = 1; row < t.rowCount(); ++row) {
            const QString boxKanal = t.cell(Doc::colBoxKanal, row);
            const int box = BoxNrAusBoxKanal(boxKanal);
            if (box < 0 || box >= BoxConfig::kBoxTableSize || !brenner[size_t(box)] || istPause(boxKanal) ||
                t.cell(Doc::colOption, row) == QLatin1String("1"))
                continue;
            // Deactivated cues were passed over above, whereas mode 0 of Brenner_eintragen expands
            // them and keeps their flag.
            Brenner_ermittle_Eintrag(row);
            setzen(Doc::colOption, row, QStringLiteral("3"));
        }
    }

    m_boxen.boxes_count = grid.rowCount() - 1;
    // Entries past the grid's last box go out of use: 11 rows hold boxes 0 to 9, so 10 to 255 are
    // cleared.
    if (grid.rowCount() <= 255)
        for (int b = qMax(m_boxen.boxes_count, 0); b < BoxConfig::kBoxTableSize; ++b)
            boxes[size_t(b)][0] = boxes[size_t(b)][1] = boxes[size_t(b)][2] = 0;
}

// Needs the flame boxes still listed, because a cue without option "3" is recognised by its box
// alone. The list itself is not changed.
void BrennerEintraege::BrennerEintraegeEntfernen() {
    ShowTable& t = m_doc.showTable;
    const std::vector<bool> brenner = brennerBoxen();
    for (int row = 1; row <= m_doc.lastCueRow(); ++row) {
        const QString boxKanal = t.cell(Doc::colBoxKanal, row);
        const QString option = t.cell(Doc::colOption, row);
        if (istPause(boxKanal) || option == QLatin1String("1"))
            continue;
        const int box = BoxNrAusBoxKanal(boxKanal);
        const bool aufBrennerBox = box >= 0 && box < BoxConfig::kBoxTableSize && brenner[size_t(box)];
        if (option != QLatin1String("3") && !aufBrennerBox)
            continue;
        setzen(Doc::colOption, row, QStringLiteral("0"));
        setzen(Doc::colGruppe, row, QString());
    }
}

void BrennerEintraege::BoxfensterUebernehmen() {
    // Both are taken before the list is cleared: the records to restore options from, and which
    // boxes were flame boxes until now.
    const std::vector<TBrennerBox> vorher = m_boxen.brenner_kanal;
    const std::vector<bool> warBrenner = brennerBoxen();
    m_boxen.brenner_kanal.clear();

    // An ignition-group letter means nothing on a flame box: cues of a box that has just
    // become one choose their group from their effect time.
    ShowTable& t = m_doc.showTable;
    for (int row = 1; row <= m_doc.lastCueRow(); ++row) {
        const QString boxKanal = t.cell(Doc::colBoxKanal, row);
        const int box = BoxNrAusBoxKanal(boxKanal);
        if (box < 0 || box >= BoxConfig::kBoxTableSize || warBrenner[size_t(box)] || istPause(boxKanal) ||
            t.cell(Doc::colOption, row) == QLatin1String("1"))
            continue;
        // Reads the grid, which already has the new choice, while the boxes array still holds the
        // old kinds. The group has to go before Brenner_Eingetragen, which would take a leftover
        // letter as the chosen one.
        const int kind = m_boxen.GeraetetypErmitteln(box);
        if (kind == BoxKind::Liquid || kind == BoxKind::Gas || kind == BoxKind::Co2)
            setzen(Doc::colGruppe, row, QString());
    }

    Brenner_Eingetragen();

    // The records are fresh ones with default options. An old record comes back when number and
    // device both match.
    for (TBrennerBox& b : m_boxen.brenner_kanal) {
        for (const TBrennerBox& alt : vorher) {
            if (alt.BoxNr == b.BoxNr && alt.BrennerArt == b.BrennerArt) {
                b = alt;
                break;
            }
        }
    }
}
