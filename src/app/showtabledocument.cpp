/*
 * Edits a table of timed cues and keeps its derived data in step: order, row numbers, distances,
 * ignition times and the record of which rows use which box and channel. Times and distances live
 * in the cells as text, so the methods parse them to milliseconds, calculate in 64 bits and write
 * text back. A command typically changes rows inside a bulk guard, then sorts or renumbers,
 * recalculates distances where neighbours changed, and recounts the bookings, because these name
 * cues by row number. The selected row is shared state that the commands start from, and it is
 * cleared or carried along when rows move.
 */
#include "app/showtabledocument.h"
#include "app/showfile.h"
#include "platform/dialogs.h"

#include <QHash>
#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>

namespace {

// A decimal whole number of at most nine digits, blanks around it allowed; anything else is
// no number. The show file and the editors write plain digits, so nothing more is read.
std::optional<int> ganzzahl(QStringView text) {
    text = text.trimmed();
    // Nine digits give at most 999999999, so the sum built up below cannot overflow an int.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Sums and differences of times are formed in 64 bits and narrowed here, so an extreme value stops
// at the int limit instead of wrapping round to the other sign.
int begrenzt(qint64 ms) {
    return int(std::clamp<qint64>(ms, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

// --- BoxKanalListen ---------------------------------------------------------------------

const QList<int>& BoxKanalListen::operator[](int index) const {
    // The result is a reference, so the fallback has to outlive the call. Its single 0 lets
    // callers read item 0 without testing the index first.
    static const QList<int> unbooked{0};
    return index >= 0 && index < size() ? m_lists[size_t(index)] : unbooked;
}

void BoxKanalListen::create(int boxes) {
    // Each list starts with its count, so item 0 exists from here on and the bookkeeping methods
    // read and change it unchecked. A negative box count gives no lists.
    m_lists.assign(size_t(std::max(boxes, 0)) * kEntriesPerBox, QList<int>{0});
}

// --- box/channel texts ------------------------------------------------------------------

// The "/" is searched from the second character on, so a text starting with "/" has no box.
int ShowTableDocument::boxNummer(const QString& boxKanal) {
    const int slash = boxKanal.indexOf(u'/', 1);
    if (slash < 0)
        return -1;
    // "3/12" gives 3. Text before the slash that is not a plain number gives -1, the same as no
    // slash at all.
    return ganzzahl(QStringView(boxKanal).left(slash)).value_or(-1);
}

// The channel ends at the first blank or "(" after it: a loaded text may carry a note.
int ShowTableDocument::kanalNummer(const QString& boxKanal) {
    const int slash = boxKanal.indexOf(u'/', 1);
    if (slash < 0)
        return -1;
    QStringView rest = QStringView(boxKanal).mid(slash + 1);
    // Blanks directly after the slash are skipped first; otherwise the scan for the end would stop
    // at once and "3/ 7" would have no channel.
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.mid(1);
    qsizetype end = 0;
    while (end < rest.size() && rest[end] != u' ' && rest[end] != u'(')
        ++end;
    // For "3/12 (Bombe)" the scan stops at the blank after two characters, and "12" is read as 12.
    return ganzzahl(rest.left(end)).value_or(-1);
}

QString ShowTableDocument::getBoxNr(const QString& boxKanal) const {
    const int slash = boxKanal.indexOf(u'/');
    return slash < 0 ? QString() : boxKanal.left(slash);
}

QString ShowTableDocument::getKanalNr(const QString& boxKanal) const {
    const int slash = boxKanal.indexOf(u'/');
    // Two characters are enough for channels up to 70, and the blank is dropped for a single
    // digit: "3/5 (x)" gives "5 " and then "5". Without a slash the position is -1, so the first
    // two characters of the text are taken.
    return boxKanal.mid(slash + 1, 2).remove(u' ');
}

bool ShowTableDocument::insideBookings(int box, int kanal) const {
    // Channel 0 is refused because its list holds the total of the box, not a booking.
    return box >= 0 && box < box_kanal.boxCount() && kanal >= 1 && kanal <= kMaxKanal;
}

// --- helpers ----------------------------------------------------------------------------

int ShowTableDocument::abstandInMs(const QString& text) const {
    // The colon decides how a distance is read: "00:00:00,00" goes through the time reader, "
    // 0,00" through the seconds reader.
    return text.contains(u':') ? timeTextToMs(text) : secondsTextToMs(text);
}

QString ShowTableDocument::nullAbstand() const {
    return minutesFormActive() ? kNullAbstandMinuten : kNullAbstandStunden;
}

void ShowTableDocument::renumber(int fromRow) {
    // The caption row and the spare row stay outside the range, whatever row the caller names.
    // Only numbers that differ are written.
    for (int r = std::max(fromRow, 1); r <= showTable.rowCount() - 2; ++r) {
        const QString nr = QString::number(r);
        if (showTable.cell(colNr, r) != nr)
            showTable.setCell(colNr, r, nr);
    }
}

// --- table operations -------------------------------------------------------------------

void ShowTableDocument::saveshowchanged() {
    show_changed = true;
    enableSaveMenu();
}

// Ordered by ignition time, then box, then channel; rows with equal keys keep their order, and
// a row without a box/channel counts as box -1, channel -1. Sorting stops at the first row
// from row 2 on without a time; the rows from there on stay where they are. The selected row
// goes with its cue, so the next edit lands on the cue the operator chose.
void ShowTableDocument::sort_tbl() {
    ShowTable::Bulk bulk(showTable);
    const int last = showTable.rowCount() - 2;
    // Row 1 takes part even without a time. With no cue or a single one, end stays 2 and n is 1,
    // so the sort below is skipped.
    int end = 2;
    while (end <= last && !showTable.cell(colZeit, end).isEmpty())
        ++end;
    const int n = end - 1; // rows 1 .. end - 1
    if (n >= 2) {
        struct Key {
            int zeit, box, kanal;
        };
        // The keys are read from the cell texts once, so the comparisons work on numbers and do
        // not parse the same cells again and again.
        std::vector<Key> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QString& bk = showTable.cell(colBoxKanal, i + 1);
            keys[size_t(i)] = {zeit(i + 1), boxNummer(bk), kanalNummer(bk)};
        }
        const auto less = [](const Key& a, const Key& b) {
            if (a.zeit != b.zeit)
                return a.zeit < b.zeit;
            if (a.box != b.box)
                return a.box < b.box;
            return a.kanal < b.kanal;
        };
        // Rows already in order skip the permutation and the zeilenUmsortiert hook, so the hook
        // runs only when rows really moved.
        bool sorted = true;
        for (int i = 1; i < n && sorted; ++i)
            sorted = !less(keys[size_t(i)], keys[size_t(i - 1)]);
        if (!sorted) {
            std::vector<int> order(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i)
                order[size_t(i)] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
            showTable.permuteRows(1, order);
            // neueZeile is the inverse of order, counted in table rows. With order {2, 0, 1}, old
            // row 3 goes to row 1, row 1 to row 2 and row 2 to row 3. Rows outside the sorted part
            // map to themselves.
            std::vector<int> neueZeile(static_cast<size_t>(showTable.rowCount()));
            std::iota(neueZeile.begin(), neueZeile.end(), 0);
            for (int i = 0; i < n; ++i)
                neueZeile[size_t(order[size_t(i)] + 1)] = i + 1;
            // A selection of -1 or one below the sorted part is left as it is.
            if (tbl_selected_row >= 1 && tbl_selected_row <= n)
                tbl_selected_row = neueZeile[size_t(tbl_selected_row)];
            zeilenUmsortiert(neueZeile);
        }
    }
    // These steps run even when the order was right, because callers also come here after
    // inserting or removing rows, which leaves numbers and bookings out of date.
    renumber(1);
    saveshowchanged();
    rebuildBookkeeping();
}

void ShowTableDocument::recalcDistance() {
    const int last = showTable.rowCount() - 2;
    if (last < 1)
        return;
    ShowTable::Bulk bulk(showTable);
    // A cue's distance is the time to the row after it: times 0, 1500 and 4000 give 1500 and 2500,
    // and the last cue gets the null text. The later time is carried into the next round, so each
    // time is parsed once.
    int next = zeit(1);
    for (int k = 1; k < last; ++k) {
        const int cur = next;
        next = zeit(k + 1);
        showTable.setCell(colAbstand, k, msToDistanceText(begrenzt(qint64(next) - cur)));
    }
    showTable.setCell(colAbstand, last, nullAbstand());
}

void ShowTableDocument::recalcTime() {
    if (tbl_selected_row < 1)
        return;
    ShowTable::Bulk bulk(showTable);
    // The selected cue keeps its time and the later ones follow from the distances. Each round
    // reads the time the previous one wrote: 1000 with distances 500 and 250 gives 1500, then
    // 1750. The bound keeps k + 1 on a cue row, so the spare row gets no time.
    for (int k = tbl_selected_row; k <= showTable.rowCount() - 3; ++k) {
        const qint64 t = qint64(zeit(k)) + abstandInMs(showTable.cell(colAbstand, k));
        showTable.setCell(colZeit, k + 1, msToTimeText(begrenzt(t)));
    }
}

bool ShowTableDocument::tbl_ign_insert(int row, int offsetMs, int count) {
    // Row 0 is allowed and means before the first cue, since the new rows go in after `row`.
    if (showTable.rowCount() < 2 || row < 0 || row > lastCueRow())
        return false;
    const int last = lastCueRow();
    // The limit is tested before the table is touched, so a refusal leaves it unchanged. The end
    // is measured from the last cue even for an insert further up: 10 rows of 500 ms with the last
    // cue at 60000 give 65000.
    const qint64 ende = (last >= 1 ? qint64(zeit(last)) : 0) + qint64(offsetMs) * count;
    if ((minutesFormActive() && ende > kMaxMinutenformMs) || ende > std::numeric_limits<int>::max()) {
        Dialogs::information(languageText("msg_igntime_insert_to_long_error"));
        return false;
    }
    {
        ShowTable::Bulk bulk(showTable);
        if (count > 0) {
            showTable.insertRows(row + 1, count);
            for (int k = 0; k < count; ++k) {
                const int r = row + k + 1;
                // Each new time builds on the row above, which may be one written a round earlier.
                // Row 0 holds captions, so a chain from there starts at 0: an offset of 500 gives
                // 500, 1000, 1500.
                const qint64 t = (row + k == 0 ? 0 : qint64(zeit(row + k))) + offsetMs;
                // The nine cells stand in column order. The distance is only a placeholder in
                // either time form, as recalcDistance below rewrites it for every cue row.
                showTable.setRow(r, {QString::number(r), QString(), msToTimeText(begrenzt(t)),
                                     kNullAbstandMinuten, QString(), QStringLiteral("0"), QString(),
                                     kNullEffektzeit, QString()});
            }
            showTable.setCell(colNr, showTable.rowCount() - 1, languageText("tblcaption_row0"));
        }
        tbl_selected_row = -1;
        // New times can pass those of later cues, so the rows are sorted first. Distances depend
        // on the neighbour below and would be wrong if calculated before that.
        sort_tbl();
        recalcDistance();
    }
    repaintShowTable();
    setShowLabel(ShowLabel::lBis, "/ " + QString::number(showTable.rowCount() - 2));
    return true;
}

bool ShowTableDocument::tbl_ign_append(int offsetMs, int count) {
    return tbl_ign_insert(lastCueRow(), offsetMs, count);
}

void ShowTableDocument::MoveRow(int source, int target) {
    if (source < 0 || source >= showTable.rowCount())
        return;
    // The source row keeps its cells. The number cell is copied along with the rest, and neither
    // bookings nor distances are updated here.
    showTable.setRow(target, showTable.row(source));
}

int ShowTableDocument::AnzahlCuesErmitteln() {
    int cues = 0;
    int deaktiviert = 0;
    for (int r = 1; r <= showTable.rowCount() - 2; ++r) {
        const QString& option = showTable.cell(colOption, r);
        // Option "2", which pause rows carry, is left out of the cue count even though the row has
        // a box text. A row with option "1" and a box counts both as a cue and as deactivated.
        if (!showTable.cell(colBoxKanal, r).isEmpty() && option != u"2")
            ++cues;
        if (option == u"1")
            ++deaktiviert;
    }
    anzDeaktiviert = deaktiviert;
    return cues;
}

void ShowTableDocument::showPfad_anzeigen(const QString& fileName) {
    setShowLabel(ShowLabel::WindowCaption, fileName + "     -     " + defaultTitel);
}

void ShowTableDocument::removePfad_anzeigen() {
    setShowLabel(ShowLabel::WindowCaption, defaultTitel);
}

// --- pause rows -------------------------------------------------------------------------

bool ShowTableDocument::isPauseMoeglich(int gapMs) {
    // A gap of exactly 400 ms is enough.
    if (gapMs >= kMinPausenAbstandMs)
        return true;
    Dialogs::information(languageText("pause_abstand_zu_gering"));
    return false;
}

// A pause row before `row` (which moves down with everything below it).
void ShowTableDocument::pauseEinfuegen(int row, int zeitMs, int abstandMs) {
    {
        ShowTable::Bulk bulk(showTable);
        showTable.insertRow(row);
        showTable.setRow(row,
                         {QString(), kPausenBoxKanal, msToTimeText(zeitMs), msToDistanceText(abstandMs),
                          QString(), QStringLiteral("2"), QString(), kNullEffektzeit, languageText("pause")});
        // The new row was written without a number, and the rows below have moved down by one, so
        // numbering restarts here. There is no sort, so the caller has to choose a row that fits
        // the pause's time.
        renumber(row);
    }
    saveshowchanged();
    rebuildBookkeeping();
}

void ShowTableDocument::pop_pause_anlegenClick() {
    const int s = tbl_selected_row;
    if (s < 1 || s > showTable.rowCount() - 2)
        return;
    const int t = zeit(s);
    if (!isPauseMoeglich(begrenzt(qint64(zeit(s + 1)) - t)))
        return;
    // The old distance is read before it is overwritten, because it is split between cue and
    // pause. A cue at 2000 with distance 1000 keeps 100, and the pause at 2100 gets 900.
    const int alt = abstandInMs(showTable.cell(colAbstand, s));
    showTable.setCell(colAbstand, s, msToDistanceText(100));
    pauseEinfuegen(s + 1, begrenzt(qint64(t) + 100), begrenzt(qint64(alt) - 100));
}

void ShowTableDocument::pop_pause_danachClick() {
    const int s = tbl_selected_row;
    const int last = showTable.rowCount() - 2;
    if (s < 1 || s > last)
        return;
    const int t = zeit(s);
    // Cues fired at the same time stay together: the pause goes after the last of them. For times
    // 1000, 1000, 3000 with row 1 selected, p is 3, row 2 gets distance 400, and the pause stands
    // at 1400 with distance 1600.
    int p = s + 1;
    while (p <= last && zeit(p) == t)
        ++p;
    // After the last group p is the spare row: its empty time gives a negative gap.
    if (!isPauseMoeglich(begrenzt(qint64(zeit(p)) - t)))
        return;
    const int alt = abstandInMs(showTable.cell(colAbstand, p - 1));
    showTable.setCell(colAbstand, p - 1, msToDistanceText(kMinPausenAbstandMs));
    pauseEinfuegen(p, begrenzt(qint64(t) + kMinPausenAbstandMs), begrenzt(qint64(alt) - kMinPausenAbstandMs));
    verwendeteBoxenAusgeben();
}

// A group that starts at row 1 has no cue before it: its gap is measured from time 0.
void ShowTableDocument::pop_pause_davorClick() {
    const int s = tbl_selected_row;
    if (s < 1 || s > showTable.rowCount() - 2)
        return;
    const int t = zeit(s);
    int e = s - 1;
    while (e >= 1 && zeit(e) == t)
        --e;
    const int frueher = e >= 1 ? zeit(e) : 0;
    if (!isPauseMoeglich(begrenzt(qint64(t) - frueher)))
        return;
    const int p = e + 1;
    // The cue before the group gives up 400 ms of its distance to the pause. With cues at 1000 and
    // 3000, the first drops from 2000 to 1600 and the pause stands at 2600. A pause in row 1 has
    // no such cue to shorten.
    if (p >= 2) {
        const int alt = abstandInMs(showTable.cell(colAbstand, p - 1));
        showTable.setCell(colAbstand, p - 1, msToDistanceText(begrenzt(qint64(alt) - kMinPausenAbstandMs)));
    }
    pauseEinfuegen(p, begrenzt(qint64(t) - kMinPausenAbstandMs), kMinPausenAbstandMs);
    verwendeteBoxenAusgeben();
}

bool ShowTableDocument::oeffnenPausePruefen() {
    const int last = showTable.rowCount() - 2;
    // The times are indexed by row number, so entry 0 is unused. They are parsed once because the
    // scans below visit the neighbours of each pause repeatedly.
    std::vector<int> zeiten(size_t(std::max(last + 1, 1)), 0);
    for (int r = 1; r <= last; ++r)
        zeiten[size_t(r)] = zeit(r);
    const QString grenze = QStringLiteral(" 400 ms");
    bool ok = true;
    for (int r = 1; r <= last; ++r) {
        if (showTable.cell(colBoxKanal, r) != kPausenBoxKanal)
            continue;
        const int t = zeiten[size_t(r)];
        qint64 davor = t; // a pause in the first cue row: from time 0
        if (r > 1) {
            // Rows at the pause's own time are passed over to find the previous different time. If
            // they reach back to row 1, the gap comes out as 0 and the pause is reported.
            int e = r - 1;
            while (e > 1 && zeiten[size_t(e)] == t)
                --e;
            davor = qint64(t) - zeiten[size_t(e)];
        }
        if (davor < kMinPausenAbstandMs) {
            reportImportError(r, languageText("pause_abstand_fehler_davor") + grenze, "pause_abstand_davor");
            ok = false;
        }
        bool zuNah = true; // a pause in the last cue row has no later cue
        // The same search runs downwards; later rows that all share the pause's time also give a
        // gap of 0. One pause can be reported for both sides, and the loop goes on to check the
        // remaining ones.
        if (r < last) {
            int e = r + 1;
            while (e < last && zeiten[size_t(e)] == t)
                ++e;
            zuNah = qint64(zeiten[size_t(e)]) - t < kMinPausenAbstandMs;
        }
        if (zuNah) {
            reportImportError(r, languageText("pause_abstand_fehler_danach") + grenze,
                              "pause_abstand_danach");
            ok = false;
        }
    }
    return ok;
}

// --- row commands -----------------------------------------------------------------------

void ShowTableDocument::cueZeilenEntfernen(int first, int count) {
    {
        ShowTable::Bulk bulk(showTable);
        // After each removal the next row to delete has moved up to the same index, so `first`
        // does not advance.
        for (int k = 0; k < count; ++k)
            showTable.removeRow(first);
        showTable.setCell(colNr, showTable.rowCount() - 1, languageText("tblcaption_row0"));
    }
    // The rows below moved up: every booking is counted afresh from the table.
    rebuildBookkeeping();
    refreshReceiverOverview();
}

bool ShowTableDocument::pop_del_ignClick() {
    const int s = tbl_selected_row;
    if (s < 1 || s > showTable.rowCount() - 2)
        return false;
    if (Dialogs::question(languageText("msg_deleteignition"), Dialogs::Buttons::YesNo) !=
        Dialogs::Answer::Yes) {
        tbl_selected_row = -1;
        repaintShowTable();
        return false;
    }
    cueZeilenEntfernen(s, 1);
    // Cleared before the sort, which would otherwise carry the selection along with whichever cue
    // moved up into the gap.
    tbl_selected_row = -1;
    // The sort also renumbers the rows and marks the show as changed, which cueZeilenEntfernen
    // leaves to its callers.
    sort_tbl();
    recalcDistance();
    repaintShowTable();
    verwendeteBoxenAusgeben();
    return true;
}

bool ShowTableDocument::istSequenzZeile(int row) const {
    // Caption and spare row answer false, which is what ends the upward search in sequenzUmZeile
    // at row 1.
    return row >= 1 && row <= showTable.rowCount() - 2 && showTable.cell(colSequenz, row) == u"1";
}

std::optional<ShowTableDocument::Zeilenbereich> ShowTableDocument::sequenzUmZeile(int row) const {
    if (!istSequenzZeile(row))
        return std::nullopt;
    Zeilenbereich b{row, row};
    while (istSequenzZeile(b.erste - 1))
        --b.erste;
    const int last = showTable.rowCount() - 2;
    // The end moves on while its row is flagged, so it stops on the first row without the flag.
    // With rows 2 to 4 flagged and row 3 asked for, the range is 2 to 5, four rows.
    while (b.letzte < last && istSequenzZeile(b.letzte))
        ++b.letzte;
    return b;
}

bool ShowTableDocument::pop_sequenz_loeschenClick() {
    const std::optional<Zeilenbereich> b = sequenzUmZeile(tbl_selected_row);
    if (!b)
        return false;
    if (Dialogs::question(languageText("sequenz_loeschen_frage") + QString::number(b->anzahl()),
                          Dialogs::Buttons::YesNoCancel) != Dialogs::Answer::Yes) {
        // No and Cancel act alike: the table and the selection stay as they were.
        verwendeteBoxenAusgeben();
        return false;
    }
    cueZeilenEntfernen(b->erste, b->anzahl());
    // The rows keep their order: no sort, only the numbers from the gap on.
    renumber(b->erste);
    // The selected row is gone; what now stands there is another cue.
    tbl_selected_row = -1;
    // The cue above the gap has a new neighbour, so its distance has to be measured again.
    recalcDistance();
    saveshowchanged();
    repaintShowTable();
    verwendeteBoxenAusgeben();
    return true;
}

void ShowTableDocument::m_deleteAllSeqClick() {
    bool geaendert = false;
    {
        ShowTable::Bulk bulk(showTable);
        for (int r = 1; r <= showTable.rowCount() - 2; ++r) {
            // An empty flag also counts as different from "0". Inserted cues and pauses start with
            // an empty one, so the first call after an insert marks the show as changed.
            if (showTable.cell(colSequenz, r) != u"0") {
                showTable.setCell(colSequenz, r, QStringLiteral("0"));
                geaendert = true;
            }
        }
    }
    if (geaendert)
        saveshowchanged();
    repaintShowTable();
}

bool ShowTableDocument::check_IgnTime_To_High(const QString& text) const {
    return minutesFormActive() && ZeitUeber99Minuten(text);
}

// --- end row and time zero --------------------------------------------------------------

void ShowTableDocument::EndeSetzen() {
    const int last = showTable.rowCount() - 2;
    if (last < 2)
        return;
    const int t = zeit(last);
    // The number of cues sharing the last time decides the case: a single one only needs enough
    // room before it, while several need one of them, or a new row, to stand alone at the end.
    int m = 0;
    for (int r = 1; r <= last; ++r)
        m += zeit(r) == t ? 1 : 0;
    if (m == 1) {
        const int davor = zeit(last - 1);
        if (qint64(t) - davor < kEndeAbstandMs) {
            // With the cue before at 5000 and the last at 5100, the last moves to 5300. The
            // distance is then taken from the time read back out of the cell, so both texts agree.
            const int neu = begrenzt(qint64(davor) + kEndeAbstandMs);
            showTable.setCell(colZeit, last, msToTimeText(neu));
            showTable.setCell(colAbstand, last - 1, msToDistanceText(zeit(last) - davor));
        }
        return;
    }
    for (int r = last; r >= 1 && zeit(r) == t; --r) {
        // A row without a box can move without shifting the ignition of a booked cue. It goes 300
        // ms later, and the sort brings it below the rest of its group.
        if (showTable.cell(colBoxKanal, r).isEmpty()) {
            showTable.setCell(colZeit, r, msToTimeText(begrenzt(qint64(t) + kEndeAbstandMs)));
            sort_tbl();
            recalcDistance();
            return;
        }
    }
    // Every cue at the last time is booked: an end row of its own follows them.
    if (!tbl_ign_append(kEndeAbstandMs, 1))
        return;
    // The append has sorted the table, so the new row is looked for by its last time and its empty
    // box and description instead of by a remembered row number.
    const int endeZeit = zeit(lastCueRow());
    for (int r = lastCueRow(); r >= 1 && zeit(r) == endeZeit; --r) {
        if (showTable.cell(colBoxKanal, r).isEmpty() && showTable.cell(colBeschreibung, r).isEmpty()) {
            showTable.setCell(colBeschreibung, r, QStringLiteral("Ende"));
            break;
        }
    }
}

bool ShowTableDocument::gleichzeitigerNullereffektOK() {
    const int last = showTable.rowCount() - 2;
    int n = 0;
    // The count stops at the first other time, so the table has to be sorted for it to cover all
    // the cues at zero.
    while (n + 1 <= last && zeit(n + 1) == 0)
        ++n;
    if (n <= 1)
        return true;
    QHash<int, int> proBox;
    for (int r = 1; r <= n; ++r) {
        const int box = boxNummer(showTable.cell(colBoxKanal, r));
        if (box >= 0)
            ++proBox[box];
    }
    bool geaendert = false;
    const QString zehn = msToTimeText(10);
    for (int r = 1; r <= n; ++r) {
        const int box = boxNummer(showTable.cell(colBoxKanal, r));
        // Every zero-time cue of a box used more than once moves to 10 ms, the first included.
        // With "3/1", "3/2" and "4/1" at zero, both cues of box 3 move and box 4 stays. Texts
        // without a readable box are passed over.
        if (box >= 0 && proBox.value(box) > 1) {
            showTable.setCell(colZeit, r, zehn);
            geaendert = true;
        }
    }
    if (!geaendert)
        return true;
    sort_tbl();
    recalcDistance();
    Dialogs::information(languageText("fehler_nullerzeit"));
    return false;
}

// --- bookkeeping ------------------------------------------------------------------------

void ShowTableDocument::Box_Kanal_anlegen() {
    box_kanal.create(std::clamp(configuredBoxCount(), 0, kMaxBoxen));
}

void ShowTableDocument::Box_Kanal_reseten() {
    Box_Kanal_anlegen();
    // This count also sets anzDeaktiviert, which the label shows next to anzahlCH. The lists are
    // fresh and hold no bookings yet, hence 0 boxes in use.
    anzahlCH = AnzahlCuesErmitteln();
    verwendeteBoxenAnzeigen(0);
}

void ShowTableDocument::add_box_kanal(const QString& boxKanal, int row) {
    const int box = boxNummer(boxKanal);
    const int kanal = kanalNummer(boxKanal);
    // list() computes its index without a check, so the range has to be tested first. Box 3,
    // channel 12 is entry 3 * 71 + 12 = 225.
    if (!insideBookings(box, kanal))
        return;
    QList<int>& liste = box_kanal.list(box, kanal);
    ++liste[0];
    liste.append(row);
    ++box_kanal.list(box, 0)[0];
    refreshReceiverOverview();
}

void ShowTableDocument::delete_box_kanal(const QString& boxKanal, int row) {
    const int box = boxNummer(boxKanal);
    const int kanal = kanalNummer(boxKanal);
    if (!boxKanal.isEmpty() && insideBookings(box, kanal)) {
        QList<int>& liste = box_kanal.list(box, kanal);
        if (liste[0] > 0) {
            --liste[0];
            int& gesamt = box_kanal.list(box, 0)[0];
            gesamt = std::max(gesamt - 1, 0);
            // The booking leaves its list, so items 1 .. count are always the booked rows.
            const qsizetype at = liste.indexOf(row, 1);
            if (at > 0)
                liste.remove(at);
        }
        refreshReceiverOverview();
    }
    // This runs even for a row without a booking, because the rows below move up either way. The
    // row's own entry has to be gone by now: a booking of the next row takes the same number here
    // and could be mistaken for it.
    reorganize_box_kanal(row);
    verwendeteBoxenAusgeben();
}

void ShowTableDocument::empty_box_kanal() {
    for (QList<int>& liste : box_kanal.m_lists) {
        liste.resize(1);
        liste[0] = 0;
    }
}

int ShowTableDocument::findRow_box_kanal(int box, int kanal, int row) const {
    if (!insideBookings(box, kanal))
        return -1;
    const qsizetype at = box_kanal.at(box, kanal).indexOf(row, 1);
    // The result is a position in the list, so it starts at 1.
    return at > 0 ? int(at) : -1;
}

// The row below the deleted one takes its number: every booking of a later row moves up.
void ShowTableDocument::reorganize_box_kanal(int deletedRow) {
    for (int box = 0; box < box_kanal.boxCount(); ++box) {
        // Channel 0 is left out as it holds no row numbers. Deleting row 4 turns {2, 3, 6} into
        // {2, 3, 5}: the count stays and only the later row moves.
        for (int kanal = 1; kanal <= kMaxKanal; ++kanal) {
            QList<int>& liste = box_kanal.list(box, kanal);
            for (qsizetype i = 1; i < liste.size(); ++i) {
                if (liste[i] > deletedRow)
                    --liste[i];
            }
        }
    }
}

// Counted afresh, so a second call after loading never counts a row twice.
void ShowTableDocument::reinit_channelarray() {
    for (auto& box : channels)
        box.fill(0);
    for (int r = 1; r <= showTable.rowCount() - 2; ++r) {
        const QString& bk = showTable.cell(colBoxKanal, r);
        const int box = boxNummer(bk);
        const int kanal = kanalNummer(bk);
        // Pause rows drop out here, as their "1/82" names a channel above 70.
        if (box >= 0 && box < kMaxBoxen && kanal >= 1 && kanal <= kMaxKanal)
            ++channels[size_t(box)][size_t(kanal)];
    }
}

void ShowTableDocument::rebuildBookkeeping() {
    for (auto& box : channels)
        box.fill(0);
    const int boxen = std::clamp(configuredBoxCount(), 0, kMaxBoxen);
    // New lists are made only when the configured number of boxes has changed; otherwise the
    // existing ones are emptied and filled again.
    if (box_kanal.boxCount() != boxen)
        box_kanal.create(boxen);
    else
        empty_box_kanal();
    for (int r = 1; r <= showTable.rowCount() - 2; ++r) {
        const QString& bk = showTable.cell(colBoxKanal, r);
        if (bk.isEmpty())
            continue;
        const int box = boxNummer(bk);
        const int kanal = kanalNummer(bk);
        if (box < 0 || box >= kMaxBoxen || kanal < 1 || kanal > kMaxKanal)
            continue;
        ++channels[size_t(box)][size_t(kanal)];
        // `channels` covers all 256 possible boxes, box_kanal only the configured ones. A cue on a
        // box beyond these is counted in the first and left out of the second.
        if (box < boxen) {
            QList<int>& liste = box_kanal.list(box, kanal);
            ++liste[0];
            liste.append(r);
            ++box_kanal.list(box, 0)[0];
        }
    }
}

int ShowTableDocument::benutzteBoxen() const {
    int u = 0;
    for (int box = 0; box < box_kanal.boxCount(); ++box)
        u += box_kanal.at(box, 0)[0] != 0 ? 1 : 0;
    return u;
}

void ShowTableDocument::verwendeteBoxenAnzeigen(int benutzt) {
    setShowLabel(ShowLabel::lbVerwendeteBoxen,
                 languageText("lbVerwendeteBoxen") + ": " + QString::number(benutzt) +
                     "    CH: " + QString::number(anzahlCH) + "    " + languageText("tblcontent_option1") +
                     ": " + QString::number(anzDeaktiviert));
}

void ShowTableDocument::verwendeteBoxenAusgeben() {
    // The count comes first because the label text reads anzahlCH and anzDeaktiviert, and both are
    // set by this line.
    anzahlCH = AnzahlCuesErmitteln();
    verwendeteBoxenAnzeigen(benutzteBoxen());
}

QList<int> ShowTableDocument::kanalListe_ermitteln(const QString& text, int lowest, int highest) {
    QList<int> result;
    qsizetype start = 0;
    // A number is taken once a comma ends it; text after the last comma is not read. "3,12,99,"
    // with limits 1 and 70 gives 3 and 12. Entries that are no number or out of range are skipped,
    // and duplicates are kept.
    for (qsizetype komma = text.indexOf(u','); komma >= 0; komma = text.indexOf(u',', start)) {
        const std::optional<int> zahl = ganzzahl(QStringView(text).mid(start, komma - start));
        if (zahl && *zahl >= lowest && *zahl <= highest)
            result.append(*zahl);
        start = komma + 1;
    }
    return result;
}
