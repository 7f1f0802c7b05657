/*
 * Data-driven Qt tests for the show table: sorting, distances and times, inserted rows, the end
 * row, pauses, cues at time zero and the box/channel bookkeeping. A test fills a fresh document
 * with cues, calls one or more commands, and compares table columns, labels and recorded dialogs
 * with expected texts. Row 0 and the last row of the table are captions, so cues occupy rows 1 to
 * rowCount() - 2. Tests that change bookings finish with expectFreshCount, which recounts the
 * table independently and compares both the channel counters and the row lists. Scripted dialogs
 * are the state shared between tests, and are cleared before each one.
 */
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "support/showtabletestdocument.h"

#include <QRegularExpression>
#include <QTest>
#include <algorithm>

using Cues = std::vector<std::pair<QString, int>>;
using Label = ShowTableDocument::ShowLabel;
// addColumn and QFETCH carry values through Qt's meta-type system, which this registers the type
// with. The alias is needed here because the comma inside the pair type would split the macro
// argument in two.
Q_DECLARE_METATYPE(Cues)

namespace {

// What the bookkeeping must hold, counted from the table with a parse of its own.
void expectFreshCount(const ShowTableTestDocument& doc) {
    // At most nine digits per number, so toInt cannot overflow. Text after the channel counts as a
    // note only if it starts with a blank or a bracket: "3/12 (Bombe)" matches, "3/x" and "-1/5"
    // do not.
    static const QRegularExpression bookable(R"(^\s*(\d{1,9})\s*/\s*(\d{1,9})(?:[ (].*)?$)");
    // 71 slots per box because channels run from 1 to 70 and are used as indexes directly; slot 0
    // stays unused here.
    std::array<std::array<int, 71>, 256> channels{};
    // The counters cover boxes 0 to 255 whatever the box count is, while the row lists exist only
    // for the document's own number of boxes. The clamp keeps the size below valid for negative or
    // oversized counts.
    const int boxes = std::clamp(doc.boxes, 0, 256);
    std::vector<QList<int>> rows(size_t(boxes) * 71);
    for (int r = 1; r <= doc.showTable.rowCount() - 2; ++r) {
        const QRegularExpressionMatch m = bookable.match(doc.showTable.cell(1, r));
        if (!m.hasMatch())
            continue;
        const int box = m.captured(1).toInt();
        const int kanal = m.captured(2).toInt();
        // A pause such as 1/82 drops out here, because channel 82 lies above 70. It is a row of
        // the table but no booking.
        if (box > 255 || kanal < 1 || kanal > 70)
            continue;
        ++channels[size_t(box)][size_t(kanal)];
        // Flat index: box 3, channel 5 is 3 * 71 + 5 = 218. A booking for a box at or beyond the
        // box count is counted above but gets no row entry.
        if (box < boxes)
            rows[size_t(box) * 71 + size_t(kanal)].append(r);
    }
    // All 256 boxes are compared, not just the booked ones, so a counter left over from a removed
    // booking is found too. A failing QCOMPARE records the failure and leaves only this helper;
    // the calling test goes on.
    for (int box = 0; box < 256; ++box)
        for (int kanal = 1; kanal <= 70; ++kanal)
            QCOMPARE(doc.channels[size_t(box)][size_t(kanal)], channels[size_t(box)][size_t(kanal)]);
    QCOMPARE(doc.box_kanal.boxCount(), boxes);
    for (int box = 0; box < boxes; ++box) {
        int total = 0;
        for (int kanal = 1; kanal <= 70; ++kanal) {
            const QList<int>& expected = rows[size_t(box) * 71 + size_t(kanal)];
            QList<int> actual = doc.box_kanal.at(box, kanal);
            // An entry holds the number of bookings first and the booked rows after it, so two
            // bookings in rows 2 and 3 read {2, 2, 3}. The count is taken off before the rows are
            // compared.
            QCOMPARE(actual.value(0), int(expected.size()));
            actual.removeFirst();
            // The order of the rows within an entry is not part of the contract, so they are
            // sorted before comparing with the ascending expected list.
            std::sort(actual.begin(), actual.end());
            QCOMPARE(actual, expected);
            total += int(expected.size());
        }
        // Channel 0 is no real channel: its entry holds a single number, the sum of the bookings
        // over channels 1 to 70 of that box.
        QCOMPARE(doc.box_kanal.at(box, 0), QList<int>{total});
    }
}

// The three helpers use the document's own formatting, so expected values can be written in
// milliseconds. They cannot reveal an error in the formatting itself; distancesInBothForms
// compares with literal texts for that.
QString sek(int ms) {
    return ShowTableTestDocument::sekundentext(ms);
}
QString minuten(int ms) {
    return ShowTableTestDocument::minutenzeit(ms);
}
QString stunden(int ms) {
    return ShowTableTestDocument::stundenzeit(ms);
}

} // namespace

// Qt Test runs each slot once per row of the _data slot with the same name plus "_data", or once
// if there is none. Column names there must match the QFETCH names exactly, since they are looked
// up as strings at run time.
class TestShowTableDocument : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Dialogs::script(); }
    // Runs before each data row as well, so a test can compare the list of shown dialogs as a
    // whole without seeing those of the row before.
    void init() { Dialogs::clearShown(); }

    void sortOrdersByTimeBoxChannel_data();
    void sortOrdersByTimeBoxChannel();
    void sortStopsAtARowWithoutTime();
    void distancesInBothForms_data();
    void distancesInBothForms();
    void timesFromDistances_data();
    void timesFromDistances();
    void insertAndAppend_data();
    void insertAndAppend();
    void insertRefusedBeyondLimit_data();
    void insertRefusedBeyondLimit();
    void endRow_data();
    void endRow();
    void pauseGap_data();
    void pauseGap();
    void pauseCommands_data();
    void pauseCommands();
    void pauseCheckAfterOpening_data();
    void pauseCheckAfterOpening();
    void cuesAtTimeZero_data();
    void cuesAtTimeZero();
    void cueCountsAndUsedBoxes();
    void boxChannelTexts_data();
    void boxChannelTexts();
    void bookkeepingFollowsTheTable();
    void deletingMovesLaterBookingsUp();
    void outOfRangeIndexesAreHarmless();
    void channelList_data();
    void channelList();
    void captionAndMoveRow();
};

// --- sorting, distances, times ---------------------------------------------------------------

void TestShowTableDocument::sortOrdersByTimeBoxChannel_data() {
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<QStringList>("order"); // descriptions after sorting

    // Row c1 has the latest time and goes last. The other two share 1000 ms, so box 4 comes before
    // box 5 although its channel 9 is higher than channel 2.
    QTest::newRow("time, then box") << Cues{{"3/1", 2000}, {"5/2", 1000}, {"4/9", 1000}}
                                    << QStringList{"c3", "c2", "c1"};
    QTest::newRow("equal keys keep their order")
        << Cues{{"2/2", 1000}, {"1/1", 500}, {"2/2", 1000}, {"2/2", 1000}}
        << QStringList{"c2", "c1", "c3", "c4"};
    // Compared as texts, "10/1" would come before "9/12", and "9/12" before "9/3". As numbers, box
    // 9 precedes box 10 and channel 3 precedes channel 12.
    QTest::newRow("numbers, not texts")
        << Cues{{"10/1", 0}, {"9/12", 0}, {"9/3", 0}} << QStringList{"c3", "c2", "c1"};
    // The three rows without a usable box, or with box 0, come before box 2 and keep their order
    // among themselves.
    QTest::newRow("empty and unreadable box/channel first")
        << Cues{{"2/1", 5000}, {"", 5000}, {"x/y", 5000}, {"0/1", 5000}}
        << QStringList{"c2", "c3", "c4", "c1"};
    QTest::newRow("note after the channel")
        << Cues{{"3/12 (Bombe)", 0}, {"3/5 (x)", 0}} << QStringList{"c2", "c1"};
    // A short input can come out in order by luck even from a sort that is not stable. Sixty rows
    // alternating between two times, all with the same box and channel, make that unlikely: the
    // even rows at 1000 ms must come first, then the odd ones, each half ascending.
    Cues many;
    QStringList manyOrder;
    for (int i = 1; i <= 60; ++i)
        many.push_back({"7/7", i % 2 ? 2000 : 1000});
    for (int i = 2; i <= 60; i += 2)
        manyOrder << "c" + QString::number(i);
    for (int i = 1; i <= 60; i += 2)
        manyOrder << "c" + QString::number(i);
    QTest::newRow("equal keys keep their order, many rows") << many << manyOrder;
    QTest::newRow("already sorted") << Cues{{"1/1", 0}, {"1/2", 10}, {"1/3", 20}}
                                    << QStringList{"c1", "c2", "c3"};
}

void TestShowTableDocument::sortOrdersByTimeBoxChannel() {
    QFETCH(Cues, cues);
    QFETCH(QStringList, order);
    ShowTableTestDocument doc;
    doc.fill(cues);
    // Overwrites the row numbers, so the comparison below can succeed only if sorting writes them
    // anew.
    for (int r = 1; r <= doc.showTable.rowCount() - 2; ++r)
        doc.showTable.setCell(0, r, "?");
    doc.sort_tbl();
    QCOMPARE(doc.column(8), order);
    QStringList numbers;
    for (int r = 1; r <= int(cues.size()); ++r)
        numbers << QString::number(r);
    QCOMPARE(doc.column(0), numbers);
    // The caption in the last row must not be drawn into the sort.
    QCOMPARE(doc.showTable.cell(0, doc.showTable.rowCount() - 1), QString("tblcaption_row0"));
    QVERIFY(doc.show_changed);
    QCOMPARE(doc.saveMenuEnabled, 1);
    expectFreshCount(doc);
}

void TestShowTableDocument::sortStopsAtARowWithoutTime() {
    ShowTableTestDocument doc;
    doc.fill({{"1/1", 3000}, {"1/2", 1000}, {"1/3", 2000}, {"1/4", 500}, {"1/5", 100}});
    // Row 4 loses its time, which ends the range to be sorted. Rows 1 to 3 are ordered as 1000,
    // 2000, 3000; rows 4 and 5 stay where they are, although 100 ms would otherwise put c5 first.
    doc.showTable.setCell(2, 4, QString());
    doc.sort_tbl();
    QCOMPARE(doc.column(8), (QStringList{"c2", "c3", "c1", "c4", "c5"}));
    QCOMPARE(doc.column(0), (QStringList{"1", "2", "3", "4", "5"}));
}

void TestShowTableDocument::distancesInBothForms_data() {
    QTest::addColumn<bool>("minutes");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QStringList>("distances");
    // A distance belongs to the row it starts from and reaches to the next one: 5000, 7340 and
    // 125160 ms, then zero for the last row. The minutes form writes 125160 ms as 125,16 seconds
    // without splitting off minutes; the hours form writes 00:02:05,16.
    const QList<int> times{0, 5000, 12340, 137500};
    QTest::newRow("minutes form") << true << times
                                  << QStringList{"      5,00", "      7,34", "  125,16", "      0,00"};
    QTest::newRow("hours form") << false << times
                                << QStringList{"00:00:05,00", "00:00:07,34", "00:02:05,16", "00:00:00,00"};
    QTest::newRow("one cue row: only the zero distance")
        << true << QList<int>{4000} << QStringList{"      0,00"};
    QTest::newRow("one cue row, hours form") << false << QList<int>{4000} << QStringList{"00:00:00,00"};
}

void TestShowTableDocument::distancesInBothForms() {
    QFETCH(bool, minutes);
    QFETCH(QList<int>, times);
    QFETCH(QStringList, distances);
    ShowTableTestDocument doc;
    doc.minutenform = minutes;
    Cues cues;
    for (int t : times)
        cues.push_back({"1/1", t});
    doc.fill(cues);
    // Stale texts in every cue row show that each distance is rewritten, including the zero in the
    // last row.
    for (int r = 1; r <= int(times.size()); ++r)
        doc.showTable.setCell(3, r, "stale");
    doc.recalcDistance();
    QCOMPARE(doc.column(3), distances);
    // Both caption rows must keep an empty distance cell; a loop running one row too far in either
    // direction would fill one.
    QCOMPARE(doc.showTable.cell(3, 0), QString());
    QCOMPARE(doc.showTable.cell(3, doc.showTable.rowCount() - 1), QString());
}

void TestShowTableDocument::timesFromDistances_data() {
    QTest::addColumn<bool>("minutes");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("distances");
    QTest::addColumn<QStringList>("times");
    // The selected row keeps its time and later rows are built up from it: 1000 + 2500 = 3500,
    // then 3500 + 12300 = 15800. "12,3" means three tenths, not three hundredths. The distance of
    // the last row leads nowhere and is not used.
    QTest::newRow("minutes form from row 2")
        << true << 2 << QStringList{"      1,00", "      2,50", "     12,3", "      0,00"}
        << QStringList{minuten(0), minuten(1000), minuten(3500), minuten(15800)};
    // The unreadable "x" stands in the last row, where it has no effect on the times.
    QTest::newRow("hours form") << false << 1 << QStringList{"00:00:01,00", "00:01:00,00", "00:00:00,50", "x"}
                                << QStringList{stunden(0), stunden(1000), stunden(61000), stunden(61500)};
    // A distance with a colon is understood in the minutes form too, here as 3000 ms. Empty
    // distances count as zero, so the remaining rows get the same time.
    QTest::newRow("minutes form, distance with a colon")
        << true << 1 << QStringList{"000:03,00", "", "", ""}
        << QStringList{minuten(0), minuten(3000), minuten(3000), minuten(3000)};
    // With no selection there is no row to start from, so the times stay as filled although the
    // distances say nine seconds.
    QTest::newRow("nothing selected") << true << -1 << QStringList{"      9,00", "      9,00", "", ""}
                                      << QStringList{minuten(0), minuten(1000), minuten(2000), minuten(3000)};
}

void TestShowTableDocument::timesFromDistances() {
    QFETCH(bool, minutes);
    QFETCH(int, selected);
    QFETCH(QStringList, distances);
    QFETCH(QStringList, times);
    ShowTableTestDocument doc;
    doc.minutenform = minutes;
    doc.fill({{"1/1", 0}, {"1/2", 1000}, {"1/3", 2000}, {"1/4", 3000}});
    for (int r = 1; r <= 4; ++r)
        doc.showTable.setCell(3, r, distances[r - 1]);
    doc.tbl_selected_row = selected;
    doc.recalcTime();
    QCOMPARE(doc.column(2), times);
}

// --- inserting and appending ------------------------------------------------------------------

void TestShowTableDocument::insertAndAppend_data() {
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<int>("after"); // -1: append
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QStringList>("boxKanal");

    QTest::newRow("append three after 10 s")
        << Cues{{"1/1", 10000}} << -1 << 500 << 3 << QList<int>{10000, 10500, 11000, 11500}
        << QStringList{"1/1", "", "", ""};
    // Without a cue to follow, the count starts from time 0, so the first new row is at one offset
    // and not at zero.
    QTest::newRow("append to an empty show")
        << Cues{} << -1 << 500 << 2 << QList<int>{500, 1000} << QStringList{"", ""};
    QTest::newRow("insert in the middle")
        << Cues{{"1/1", 1000}, {"1/2", 5000}} << 1 << 1000 << 2 << QList<int>{1000, 2000, 3000, 5000}
        << QStringList{"1/1", "", "", "1/2"};
    // New rows get 1000 + 700 = 1700 and 1000 + 1400 = 2400. The second lies beyond the cue at
    // 2000, so the rows must be sorted after inserting, or the times would run backwards.
    QTest::newRow("inserted rows sorted past the next cue")
        << Cues{{"1/1", 1000}, {"1/2", 2000}} << 1 << 700 << 2 << QList<int>{1000, 1700, 2000, 2400}
        << QStringList{"1/1", "", "1/2", ""};
    // Row 0 is a valid place to insert after: it is the caption, and the offset is then measured
    // from time 0.
    QTest::newRow("before the first cue")
        << Cues{{"1/1", 3000}} << 0 << 1000 << 1 << QList<int>{1000, 3000} << QStringList{"", "1/1"};
    // Times are shown in hundredths, so 505 ms acts as 500. The second row must be at 1000;
    // multiplying the full offset would give 1010 and show as one hundredth more.
    QTest::newRow("hundredths of the offset truncated as the text is")
        << Cues{{"1/1", 0}} << -1 << 505 << 2 << QList<int>{0, 500, 1000} << QStringList{"1/1", "", ""};
}

void TestShowTableDocument::insertAndAppend() {
    QFETCH(Cues, cues);
    QFETCH(int, after);
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(QList<int>, times);
    QFETCH(QStringList, boxKanal);
    ShowTableTestDocument doc;
    doc.fill(cues);
    // A selection is set so that the check further down can show that it is dropped. After rows
    // have moved, the old row number could point to another cue.
    doc.tbl_selected_row = 1;
    QVERIFY(after < 0 ? doc.tbl_ign_append(offset, count) : doc.tbl_ign_insert(after, offset, count));

    QStringList timeTexts, numbers, distances;
    for (int i = 0; i < times.size(); ++i) {
        timeTexts << minuten(times[i]);
        numbers << QString::number(i + 1);
        // The last row has no successor and gets distance zero, as recalcDistance leaves it.
        distances << sek(i + 1 < times.size() ? times[i + 1] - times[i] : 0);
    }
    QCOMPARE(doc.column(2), timeTexts);
    QCOMPARE(doc.column(1), boxKanal);
    QCOMPARE(doc.column(0), numbers);
    QCOMPARE(doc.column(3), distances);
    // Each cue in the data has a box and channel, so rows with an empty cell are the inserted
    // ones. Only these are checked for the default contents.
    for (int r = 1; r <= int(times.size()); ++r) {
        if (!doc.showTable.cell(1, r).isEmpty())
            continue;
        QCOMPARE(doc.showTable.cell(5, r), QString("0"));
        QCOMPARE(doc.showTable.cell(7, r), QString("    0,00"));
        QCOMPARE(doc.showTable.cell(8, r), QString());
    }
    QCOMPARE(doc.showTable.cell(0, doc.showTable.rowCount() - 1), QString("tblcaption_row0"));
    QCOMPARE(doc.label(Label::lBis), "/ " + QString::number(times.size()));
    QCOMPARE(doc.tbl_selected_row, -1);
    QVERIFY(doc.show_changed);
    // However many rows are added, the whole command must cause exactly one repaint.
    QCOMPARE(doc.repaints, 1);
    QVERIFY(Dialogs::shown().empty());
    expectFreshCount(doc);
}

void TestShowTableDocument::insertRefusedBeyondLimit_data() {
    QTest::addColumn<bool>("minutes");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("refused");
    // 99 minutes are 5,940,000 ms. 5,880,000 + 2 * 30,000 hits the limit exactly and is accepted;
    // a third row would be at 5,970,000 and is refused. The hours form is not bound by this limit.
    QTest::newRow("up to 99 minutes") << true << 5880000 << 30000 << 2 << false;
    QTest::newRow("beyond 99 minutes") << true << 5880000 << 30000 << 3 << true;
    QTest::newRow("beyond 99 minutes in the hours form") << false << 5880000 << 30000 << 3 << false;
    // 1,000,000 x 4295 wraps to 32,704 in 32 bits.
    QTest::newRow("offset x count beyond 32 bits") << true << 0 << 1000000 << 4295 << true;
    // The product 4,295,000,000 exceeds the largest 32-bit int, 2,147,483,647, so even the form
    // without the 99-minute limit has to refuse it.
    QTest::newRow("beyond the time range in the hours form") << false << 0 << 1000000 << 4295 << true;
}

void TestShowTableDocument::insertRefusedBeyondLimit() {
    QFETCH(bool, minutes);
    QFETCH(int, last);
    QFETCH(int, offset);
    QFETCH(int, count);
    QFETCH(bool, refused);
    ShowTableTestDocument doc;
    doc.minutenform = minutes;
    doc.fill({{"1/1", 0}, {"1/2", last}});
    // A copy taken before the call, so that a refusal can be shown to leave every row as it was,
    // captions included. The whole request is refused, not just the rows beyond the limit.
    const ShowTable before = doc.showTable;
    QCOMPARE(doc.tbl_ign_append(offset, count), !refused);
    if (refused) {
        QCOMPARE(Dialogs::shownTexts(), QStringList{"msg_igntime_insert_to_long_error"});
        QCOMPARE(doc.showTable.rowCount(), before.rowCount());
        for (int r = 0; r < before.rowCount(); ++r)
            QCOMPARE(doc.showTable.row(r), before.row(r));
        QVERIFY(!doc.show_changed);
    } else {
        // Two captions and the two filled cues make four rows before the added ones, so the last
        // added cue is in row 2 + count.
        QCOMPARE(doc.showTable.rowCount(), 4 + count);
        QCOMPARE(doc.showTable.cell(2, 2 + count),
                 doc.minutenform ? minuten(last + offset * count) : stunden(last + offset * count));
    }
}

// --- the end row -------------------------------------------------------------------------------

void TestShowTableDocument::endRow_data() {
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<Cues>("expected");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("no cue") << Cues{} << Cues{} << QStringList{} << QStringList{};
    QTest::newRow("one cue") << Cues{{"1/1", 100}} << Cues{{"1/1", 100}} << QStringList{"c1"}
                             << QStringList{};
    // The last cue must be at least 300 ms after the one before it. With a gap of only 100 ms it
    // is moved to 10000 + 300 = 10300, and no row is added.
    QTest::newRow("last cue too close: moved")
        << Cues{{"1/1", 10000}, {"1/2", 10100}} << Cues{{"1/1", 10000}, {"1/2", 10300}}
        << QStringList{"c1", "c2"} << QStringList{};
    QTest::newRow("last cue far enough")
        << Cues{{"1/1", 10000}, {"1/2", 10300}} << Cues{{"1/1", 10000}, {"1/2", 10300}}
        << QStringList{"c1", "c2"} << QStringList{};
    // Both cues at the latest time are booked, so neither may be moved away from the other. A new
    // row without box and channel, described "Ende", is appended at 10300 instead.
    QTest::newRow("two booked at the end: end row appended")
        << Cues{{"1/1", 5000}, {"1/2", 10000}, {"1/3", 10000}}
        << Cues{{"1/1", 5000}, {"1/2", 10000}, {"1/3", 10000}, {"", 10300}}
        << QStringList{"c1", "c2", "c3", "Ende"} << QStringList{};
    // Several cues share the latest time, but one of them has no booking. That one can serve as
    // the end and is moved by 300 ms, so no extra row is needed.
    QTest::newRow("an empty cue at the end moves")
        << Cues{{"1/1", 5000}, {"1/2", 10000}, {"", 10000}}
        << Cues{{"1/1", 5000}, {"1/2", 10000}, {"", 10300}} << QStringList{"c1", "c2", "c3"} << QStringList{};
    QTest::newRow("all cues at one time, all booked: end row appended")
        << Cues{{"1/1", 10000}, {"1/2", 10000}} << Cues{{"1/1", 10000}, {"1/2", 10000}, {"", 10300}}
        << QStringList{"c1", "c2", "Ende"} << QStringList{};
    // The end row would be at 5,940,300 ms, past 99 minutes. It goes through the same limit as
    // inserted rows, with the same message, and the table stays as it was.
    QTest::newRow("end row refused beyond 99 minutes")
        << Cues{{"1/1", 5940000}, {"1/2", 5940000}} << Cues{{"1/1", 5940000}, {"1/2", 5940000}}
        << QStringList{"c1", "c2"} << QStringList{"msg_igntime_insert_to_long_error"};
}

void TestShowTableDocument::endRow() {
    QFETCH(Cues, cues);
    QFETCH(Cues, expected);
    QFETCH(QStringList, descriptions);
    QFETCH(QStringList, messages);
    ShowTableTestDocument doc;
    doc.fill(cues);
    doc.EndeSetzen();
    QStringList boxKanal, times, distances;
    for (size_t i = 0; i < expected.size(); ++i) {
        boxKanal << expected[i].first;
        times << minuten(expected[i].second);
        distances << sek(i + 1 < expected.size() ? expected[i + 1].second - expected[i].second : 0);
    }
    QCOMPARE(doc.column(1), boxKanal);
    QCOMPARE(doc.column(2), times);
    QCOMPARE(doc.column(3), distances);
    QCOMPARE(doc.column(8), descriptions);
    QCOMPARE(Dialogs::shownTexts(), messages);
    expectFreshCount(doc);
}

// --- pauses ------------------------------------------------------------------------------------

void TestShowTableDocument::pauseGap_data() {
    QTest::addColumn<int>("gap");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("399 ms") << 399 << false;
    QTest::newRow("400 ms") << 400 << true;
    QTest::newRow("negative") << -5000 << false;
}

void TestShowTableDocument::pauseGap() {
    QFETCH(int, gap);
    QFETCH(bool, allowed);
    ShowTableTestDocument doc;
    // The message text is looked up by key. Giving it a text of its own here shows that the lookup
    // is used; tests that set none see the key itself.
    doc.texte["pause_abstand_zu_gering"] = "Abstand zu gering";
    QCOMPARE(doc.isPauseMoeglich(gap), allowed);
    QCOMPARE(Dialogs::shownTexts(), allowed ? QStringList{} : QStringList{"Abstand zu gering"});
    if (!allowed)
        QCOMPARE(Dialogs::shown().front().buttons, Dialogs::Buttons::Ok);
}

void TestShowTableDocument::pauseCommands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("pauseRow"); // 0: refused
    QTest::addColumn<int>("pauseTime");
    QTest::addColumn<QStringList>("distances"); // after the command

    // The whole group at 5000 is skipped, although its first row is selected. The pause follows in
    // row 4 at 5000 + 400 = 5400, which leaves 600 ms to the next cue.
    QTest::newRow("after a group of three")
        << "danach" << Cues{{"1/1", 5000}, {"1/2", 5000}, {"1/3", 5000}, {"1/4", 6000}} << 1 << 4 << 5400
        << QStringList{sek(0), sek(0), sek(400), sek(600), sek(0)};
    // No later cue exists to leave a gap to, so the pause is refused with the same message as for
    // a gap that is too small.
    QTest::newRow("after the last group")
        << "danach" << Cues{{"1/1", 5000}, {"1/2", 5000}} << 1 << 0 << 0 << QStringList{sek(0), sek(0)};
    // The table holds hundredths, so 5399 reads back as 5390 and the distance shown is 390 ms,
    // still below the required 400.
    QTest::newRow("after, gap 399") << "danach" << Cues{{"1/1", 5000}, {"1/2", 5399}} << 1 << 0 << 0
                                    << QStringList{sek(390), sek(0)};
    // The selected row 3 belongs to the group that starts in row 2. The pause takes over row 2 at
    // 2000 - 400 = 1600, 600 ms after the cue before it.
    QTest::newRow("before a group") << "davor" << Cues{{"1/1", 1000}, {"1/2", 2000}, {"1/3", 2000}} << 3 << 2
                                    << 1600 << QStringList{sek(600), sek(400), sek(0), sek(0)};
    // With no cue in front, the gap is measured from time 0: 1000 ms is enough, and the pause
    // becomes row 1 at 600. In the next case a group at 300 ms leaves too little room.
    QTest::newRow("before a group at row 1: from time 0")
        << "davor" << Cues{{"1/1", 1000}, {"1/2", 1000}, {"1/3", 3000}} << 2 << 1 << 600
        << QStringList{sek(400), sek(0), sek(2000), sek(0)};
    QTest::newRow("before a group at row 1, too early")
        << "davor" << Cues{{"1/1", 300}, {"1/2", 3000}} << 1 << 0 << 0 << QStringList{sek(2700), sek(0)};
    // This command puts the pause 100 ms after the selected cue, not 400 as the other two do.
    QTest::newRow("new pause after a cue") << "anlegen" << Cues{{"1/1", 1000}, {"1/2", 2000}} << 1 << 2
                                           << 1100 << QStringList{sek(100), sek(900), sek(0)};
    QTest::newRow("new pause after the last cue")
        << "anlegen" << Cues{{"1/1", 1000}, {"1/2", 2000}} << 2 << 0 << 0 << QStringList{sek(1000), sek(0)};
    // A pause time of -1 marks the case where nothing happens and no message appears, unlike a
    // refusal, which has pause row 0 and a time of 0.
    QTest::newRow("nothing selected")
        << "anlegen" << Cues{{"1/1", 1000}, {"1/2", 2000}} << -1 << 0 << -1 << QStringList{sek(1000), sek(0)};
}

void TestShowTableDocument::pauseCommands() {
    QFETCH(QString, command);
    QFETCH(Cues, cues);
    QFETCH(int, selected);
    QFETCH(int, pauseRow);
    QFETCH(int, pauseTime);
    QFETCH(QStringList, distances);
    ShowTableTestDocument doc;
    doc.texte["pause"] = "Pause";
    doc.fill(cues);
    doc.showTable.setCell(2, 0, minuten(60000)); // a caption that reads as a time is no cue
    const ShowTable before = doc.showTable;
    doc.tbl_selected_row = selected;
    if (command == "danach")
        doc.pop_pause_danachClick();
    else if (command == "davor")
        doc.pop_pause_davorClick();
    else
        doc.pop_pause_anlegenClick();

    QCOMPARE(doc.column(3), distances);
    if (pauseRow == 0 || pauseTime < 0) {
        QCOMPARE(Dialogs::shownTexts(),
                 pauseTime < 0 ? QStringList{} : QStringList{"pause_abstand_zu_gering"});
        QCOMPARE(doc.showTable.rowCount(), before.rowCount());
        QVERIFY(!doc.show_changed);
        return;
    }
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(doc.showTable.rowCount(), before.rowCount() + 1);
    QCOMPARE(doc.showTable.row(0), before.row(0));
    // The whole pause row is fixed here: box and channel 1/82, "2" in column 5 and the description
    // from the text table. Its distance already reaches to the cue behind it.
    QCOMPARE(doc.showTable.row(pauseRow),
             (QStringList{QString::number(pauseRow), "1/82", minuten(pauseTime), distances[pauseRow - 1], "",
                          "2", "", "    0,00", "Pause"}));
    // Every row that was there is still there, in its order, numbered anew.
    QStringList others = doc.column(8);
    // Without the pause, the descriptions must read c1, c2 and so on, which shows that no cue was
    // lost, doubled or swapped.
    others.removeAt(pauseRow - 1);
    QStringList descriptions;
    for (size_t i = 1; i <= cues.size(); ++i)
        descriptions << "c" + QString::number(i);
    QCOMPARE(others, descriptions);
    for (int r = 1; r <= doc.showTable.rowCount() - 2; ++r)
        QCOMPARE(doc.showTable.cell(0, r), QString::number(r));
    QCOMPARE(doc.showTable.row(doc.showTable.rowCount() - 1), before.row(before.rowCount() - 1));
    QVERIFY(doc.show_changed);
    expectFreshCount(doc);
}

void TestShowTableDocument::pauseCheckAfterOpening_data() {
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<QStringList>("errors"); // row: remedy key
    // Errors are listed as row number and remedy key. Here the pause is exactly 400 ms from both
    // neighbours, which is just enough.
    QTest::newRow("pause 400 ms between groups")
        << Cues{{"1/1", 1000}, {"1/2", 1000}, {"1/82", 1400}, {"1/3", 1800}} << QStringList{};
    QTest::newRow("too close before")
        << Cues{{"1/1", 1000}, {"1/82", 1399}, {"1/3", 2000}} << QStringList{"2: pause_abstand_davor"};
    // The cue 2/1 has the same time as the pause and is passed over. The next later cue is at
    // 1300, only 300 ms away, so the gap behind the pause is too small.
    QTest::newRow("too close after, across a group")
        << Cues{{"1/1", 0}, {"1/82", 1000}, {"2/1", 1000}, {"1/3", 1300}}
        << QStringList{"2: pause_abstand_danach"};
    QTest::newRow("first row measured from 0")
        << Cues{{"1/82", 300}, {"1/3", 2000}} << QStringList{"1: pause_abstand_davor"};
    // Nothing follows the last row, so the distance behind it can never be met, even with 2000 ms
    // in front.
    QTest::newRow("last row always reported")
        << Cues{{"1/1", 0}, {"1/82", 2000}} << QStringList{"2: pause_abstand_danach"};
    // The first pause is at time 0 and has no gap in front; the second is 1100 - 1000 = 100 ms
    // after its predecessor. One error does not end the check.
    QTest::newRow("two pauses") << Cues{{"1/82", 0}, {"1/1", 1000}, {"1/82", 1100}, {"1/2", 3000}}
                                << QStringList{"1: pause_abstand_davor", "3: pause_abstand_davor"};
}

void TestShowTableDocument::pauseCheckAfterOpening() {
    QFETCH(Cues, cues);
    QFETCH(QStringList, errors);
    ShowTableTestDocument doc;
    doc.texte["pause_abstand_fehler_davor"] = "Abstand davor";
    doc.texte["pause_abstand_fehler_danach"] = "Abstand danach";
    doc.fill(cues);
    QCOMPARE(doc.oeffnenPausePruefen(), errors.isEmpty());
    QStringList reported;
    for (const auto& e : doc.importfehler) {
        reported << QString::number(e.row) + ": " + e.remedyKey;
        // The message is the looked-up text with the required distance appended.
        QCOMPARE(e.text, e.remedyKey == "pause_abstand_davor" ? QString("Abstand davor 400 ms")
                                                              : QString("Abstand danach 400 ms"));
    }
    QCOMPARE(reported, errors);
}

// --- time zero, counts -------------------------------------------------------------------------

void TestShowTableDocument::cuesAtTimeZero_data() {
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<Cues>("expected");
    QTest::addColumn<bool>("ok");
    // Three cues of box 4 share time 0 and are all moved to 10 ms. Box 5 has one cue there and
    // stays, so it is now first in the table. The result is false and a message is shown, although
    // the table has been corrected.
    QTest::newRow("three of box 4, one of box 5")
        << Cues{{"4/1", 0}, {"5/1", 0}, {"4/2", 0}, {"4/3", 0}, {"6/1", 500}}
        << Cues{{"5/1", 0}, {"4/1", 10}, {"4/2", 10}, {"4/3", 10}, {"6/1", 500}} << false;
    // Two rows without a box at time 0 are no conflict. The expected order has them in front only
    // because the test sorts the table beforehand.
    QTest::newRow("different boxes") << Cues{{"4/1", 0}, {"5/1", 0}, {"", 0}, {"", 0}}
                                     << Cues{{"", 0}, {"", 0}, {"4/1", 0}, {"5/1", 0}} << true;
    QTest::newRow("one row at zero") << Cues{{"4/1", 0}, {"4/2", 100}} << Cues{{"4/1", 0}, {"4/2", 100}}
                                     << true;
    QTest::newRow("same box, not at zero")
        << Cues{{"4/1", 10}, {"4/2", 10}} << Cues{{"4/1", 10}, {"4/2", 10}} << true;
}

void TestShowTableDocument::cuesAtTimeZero() {
    QFETCH(Cues, cues);
    QFETCH(Cues, expected);
    QFETCH(bool, ok);
    ShowTableTestDocument doc;
    doc.fill(cues);
    if (ok) // sorted input for the rows that stay
        doc.sort_tbl();
    QCOMPARE(doc.gleichzeitigerNullereffektOK(), ok);
    QStringList boxKanal, times;
    for (const auto& [bk, t] : expected) {
        boxKanal << bk;
        times << minuten(t);
    }
    QCOMPARE(doc.column(1), boxKanal);
    QCOMPARE(doc.column(2), times);
    QCOMPARE(Dialogs::shownTexts(), ok ? QStringList{} : QStringList{"fehler_nullerzeit"});
    // The first row now reaches from 0 to 10 ms, so the distances must have been recalculated
    // after the move.
    if (!ok)
        QCOMPARE(doc.showTable.cell(3, 1), sek(10));
}

void TestShowTableDocument::cueCountsAndUsedBoxes() {
    ShowTableTestDocument doc;
    doc.texte["lbVerwendeteBoxen"] = "Boxen";
    doc.texte["tblcontent_option1"] = "deaktiviert";
    doc.fill({{"1/1", 0}, {"1/2", 100}, {"1/82", 500}, {"", 900}, {"2/5", 1000}});
    // Column 5 decides what counts as deactivated: "1" in rows 2 and 5 gives two. The pause in row
    // 3 carries "2" and is not among them.
    doc.showTable.setCell(5, 2, "1");
    doc.showTable.setCell(5, 3, "2");
    doc.showTable.setCell(5, 5, "1");
    // Five rows, but the pause and the row without a booking are no cues, which leaves three.
    // Deactivated cues are still counted.
    QCOMPARE(doc.AnzahlCuesErmitteln(), 3);
    QCOMPARE(doc.anzDeaktiviert, 2);

    doc.verwendeteBoxenAusgeben();
    QCOMPARE(doc.anzahlCH, 3);
    QCOMPARE(doc.label(Label::lbVerwendeteBoxen), QString("Boxen: 2    CH: 3    deaktiviert: 2"));

    doc.Box_Kanal_reseten();
    // Resetting the lists empties only the box part of the label. The other two numbers do not
    // come from the lists and stay.
    QCOMPARE(doc.label(Label::lbVerwendeteBoxen), QString("Boxen: 0    CH: 3    deaktiviert: 2"));
    QCOMPARE(doc.box_kanal.at(1, 0), QList<int>{0});
    QCOMPARE(doc.box_kanal.boxCount(), 100);
}

// --- bookkeeping -------------------------------------------------------------------------------

void TestShowTableDocument::boxChannelTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("kanal");
    QTest::addColumn<bool>("inCounters"); // channels
    QTest::addColumn<bool>("inLists");    // box_kanal, 10 boxes
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("kanalText");
    QTest::newRow("plain") << "3/12" << 3 << 12 << true << true << "3"
                           << "12";
    QTest::newRow("with a note") << "3/12 (Bombe)" << 3 << 12 << true << true << "3"
                                 << "12";
    QTest::newRow("blank before the channel") << "3/ 5" << 3 << 5 << true << true << "3"
                                              << "5";
    QTest::newRow("empty") << "" << -1 << -1 << false << false << ""
                           << "";
    // Without a box the channel number is rejected as well, although the text function still
    // returns "5". With an unreadable box, as in "a/5", the channel is read on its own.
    QTest::newRow("no box") << "/5" << -1 << -1 << false << false << ""
                            << "5";
    QTest::newRow("box not a number") << "a/5" << -1 << 5 << false << false << "a"
                                      << "5";
    QTest::newRow("channel not a number") << "3/x" << 3 << -1 << false << false << "3"
                                          << "x";
    // Box and channel are read as 1 and 82, but the booking range ends at 70. Reading a number and
    // booking it are separate decisions.
    QTest::newRow("pause") << "1/82" << 1 << 82 << false << false << "1"
                           << "82";
    QTest::newRow("channel 0") << "5/0" << 5 << 0 << false << false << "5"
                               << "0";
    QTest::newRow("channel 71") << "5/71" << 5 << 71 << false << false << "5"
                                << "71";
    // The counters reach up to box 255, the lists only to the ten boxes set in the test, so this
    // text is counted without getting a row entry.
    QTest::newRow("box 255, beyond the box count") << "255/70" << 255 << 70 << true << false << "255"
                                                   << "70";
    QTest::newRow("box 256") << "256/1" << 256 << 1 << false << false << "256"
                             << "1";
    // The number does not fit into an int and is reported as -1, like text that is no number,
    // while the text function returns it unchanged.
    QTest::newRow("huge box") << "99999999999/1" << -1 << 1 << false << false << "99999999999"
                              << "1";
    QTest::newRow("negative box") << "-1/5" << -1 << 5 << false << false << "-1"
                                  << "5";
}

void TestShowTableDocument::boxChannelTexts() {
    QFETCH(QString, text);
    QFETCH(int, box);
    QFETCH(int, kanal);
    QFETCH(bool, inCounters);
    QFETCH(bool, inLists);
    QFETCH(QString, boxText);
    QFETCH(QString, kanalText);
    QCOMPARE(ShowTableDocument::boxNummer(text), box);
    QCOMPARE(ShowTableDocument::kanalNummer(text), kanal);

    ShowTableTestDocument doc;
    doc.boxes = 10;
    QCOMPARE(doc.getBoxNr(text), boxText);
    QCOMPARE(doc.getKanalNr(text), kanalText);
    doc.fill({{"1/1", 0}, {text, 100}});
    // The valid cue in row 1 must keep its entry, one booking in row 1, whatever text stands in
    // row 2.
    QCOMPARE(doc.box_kanal.at(1, 1), (QList<int>{1, 1}));
    if (inCounters)
        QCOMPARE(doc.channels[size_t(box)][size_t(kanal)], 1);
    if (inLists)
        QCOMPARE(doc.box_kanal.at(box, kanal), (QList<int>{1, 2}));
    expectFreshCount(doc);

    // Starts again with empty lists, so the single booking below can be added and removed on its
    // own. Had the earlier one remained, the last check would find one booking instead of none.
    doc.Box_Kanal_anlegen();
    doc.add_box_kanal(text, 2);
    doc.reinit_channelarray();
    // The result is the position inside the entry. Position 0 is the count, so the first booked
    // row is found at 1.
    QCOMPARE(doc.findRow_box_kanal(box, kanal, 2), inLists ? 1 : -1);
    doc.delete_box_kanal(text, 2);
    QCOMPARE(doc.box_kanal.at(box, kanal).value(0), 0);
}

// Every edit path ends with the bookkeeping equal to a count from the table.
void TestShowTableDocument::bookkeepingFollowsTheTable() {
    ShowTableTestDocument doc;
    doc.boxes = 10;
    // With ten boxes, "12/3" is counted but has no list until the box count is raised at the end.
    // After sorting, the rows are: empty, x/1, 1/1, 3/5 (Bombe), 12/3, 3/5.
    doc.fill({{"3/5", 3000}, {"1/1", 1000}, {"3/5 (Bombe)", 2000}, {"12/3", 2500}, {"x/1", 500}, {"", 100}});
    expectFreshCount(doc);

    doc.sort_tbl();
    expectFreshCount(doc);

    // adding: the channel selector's way, with the counter raised by the caller
    const int added = 1;
    QCOMPARE(doc.showTable.cell(1, added), QString());
    doc.showTable.setCell(1, added, "2/7");
    // add_box_kanal updates only the lists. Without this line the counter for box 2, channel 7
    // would be one short of the table.
    ++doc.channels[2][7];
    doc.add_box_kanal("2/7", added);
    QCOMPARE(doc.receiverRefreshes, 1);
    expectFreshCount(doc);

    // deleting: counter, booking, then the row itself
    const int deleted = 3;
    const QString text = doc.showTable.cell(1, deleted);
    QCOMPARE(text, QString("1/1"));
    --doc.channels[1][1];
    // The booking must go while its row number is still valid. The call already moves later
    // bookings up by one, so the row has to be removed right after it for lists and table to
    // agree.
    doc.delete_box_kanal(text, deleted);
    doc.showTable.removeRow(deleted);
    expectFreshCount(doc);

    // Row 1 is at 100 ms, so the new rows get 350, 600 and 850. The cue at 500 ends up between
    // them, which forces later bookings to new row numbers.
    QVERIFY(doc.tbl_ign_insert(1, 250, 3));
    expectFreshCount(doc);

    const int rows = doc.showTable.rowCount();
    // column() starts with row 1 at index 0, hence the + 1. The cue at 2000 has its successor at
    // 2500, which leaves enough room for a pause at 2400.
    doc.tbl_selected_row = int(doc.column(2).indexOf(minuten(2000))) + 1;
    doc.pop_pause_danachClick();
    QCOMPARE(doc.showTable.rowCount(), rows + 1);
    expectFreshCount(doc);

    // a loaded show: books row by row, then sorts and counts the channels
    doc.channels = {};
    doc.Box_Kanal_reseten();
    for (int r = 1; r <= doc.showTable.rowCount() - 2; ++r)
        doc.add_box_kanal(doc.showTable.cell(1, r), r);
    doc.sort_tbl();
    doc.reinit_channelarray();
    // The second call must not add to the first: counting has to start from zero each time, or
    // every counter would double.
    doc.reinit_channelarray();
    expectFreshCount(doc);

    // the box count changed since the lists were made
    doc.boxes = 20;
    // Sorting must also rebuild the lists for the new number of boxes. Box 12 then has an entry
    // for the booking that until now was only counted.
    doc.sort_tbl();
    expectFreshCount(doc);
    QCOMPARE(doc.box_kanal.at(12, 3), (QList<int>{1, int(doc.column(1).indexOf("12/3")) + 1}));
}

void TestShowTableDocument::deletingMovesLaterBookingsUp() {
    ShowTableTestDocument doc;
    doc.fill({{"1/1", 0}, {"2/2", 100}, {"3/3", 200}, {"3/3", 300}});
    // Only the booking is deleted and the table keeps its row. Rows 3 and 4 are entered as 2 and 3
    // from now on, giving {2, 2, 3}; row 1, in front of the deleted one, is unaffected.
    doc.delete_box_kanal("2/2", 2);
    QCOMPARE(doc.box_kanal.at(3, 3), (QList<int>{2, 2, 3}));
    QCOMPARE(doc.box_kanal.at(2, 2), QList<int>{0});
    QCOMPARE(doc.box_kanal.at(2, 0), QList<int>{0});
    QCOMPARE(doc.box_kanal.at(1, 1), (QList<int>{1, 1}));
    QCOMPARE(doc.findRow_box_kanal(3, 3, 3), 2);
    QCOMPARE(doc.findRow_box_kanal(3, 3, 4), -1);
    // Two boxes remain in the lists, while the channel count still says four because the table has
    // not lost a row. The captions are bare keys since no texts were set.
    QCOMPARE(doc.label(Label::lbVerwendeteBoxen),
             QString("lbVerwendeteBoxen: 2    CH: 4    tblcontent_option1: 0"));
}

void TestShowTableDocument::outOfRangeIndexesAreHarmless() {
    ShowTableTestDocument doc;
    doc.boxes = 5000; // more than there can be: the lists stop at box 255
    doc.Box_Kanal_anlegen();
    QCOMPARE(doc.box_kanal.boxCount(), 256);
    doc.boxes = -3;
    doc.Box_Kanal_anlegen();
    QCOMPARE(doc.box_kanal.boxCount(), 0);
    // With no boxes there is no list to write to, so the booking is dropped, and reading it gives
    // a count of zero like any other index out of range.
    doc.add_box_kanal("0/1", 1);
    QCOMPARE(doc.box_kanal.at(0, 1), QList<int>{0});
    doc.boxes = 4;
    doc.Box_Kanal_anlegen();
    // Four boxes have indexes 0 to 283, so 4 * 71 = 284 is the first one past the end.
    for (int index : {-1, 4 * 71, 1 << 30})
        QCOMPARE(doc.box_kanal[index], QList<int>{0});
    QCOMPARE(doc.box_kanal.at(-1, 1), QList<int>{0});
    QCOMPARE(doc.box_kanal.at(1, 71), QList<int>{0});
    QCOMPARE(doc.box_kanal.at(1, -1), QList<int>{0});
    // Box 9 does not exist with four boxes, and channel 0 holds the box total, not rows, so
    // neither can yield a position.
    QCOMPARE(doc.findRow_box_kanal(9, 1, 1), -1);
    QCOMPARE(doc.findRow_box_kanal(1, 0, 1), -1);
    // Both ways of access must agree on the layout of 71 entries per box; expectFreshCount relies
    // on the same layout.
    QCOMPARE(doc.box_kanal[3 * 71 + 2], doc.box_kanal.at(3, 2));

    // row indexes outside the table: no cell is read or written there
    doc.fill({{"1/1", 0}});
    // The table has three rows here, so a selected row 7 is outside it. The commands that use the
    // selection must do nothing and show no message.
    doc.tbl_selected_row = 7;
    doc.recalcTime();
    doc.pop_pause_anlegenClick();
    doc.pop_pause_davorClick();
    doc.pop_pause_danachClick();
    QVERIFY(!doc.tbl_ign_insert(5, 100, 1));
    // In the test data for inserting, -1 stands for appending, but the insert method itself takes
    // it as no row and returns false.
    QVERIFY(!doc.tbl_ign_insert(-1, 100, 1));
    doc.MoveRow(9, 1);
    doc.MoveRow(1, 9);
    doc.delete_box_kanal("1/1", 99);
    QCOMPARE(doc.showTable.rowCount(), 3);
    QCOMPARE(doc.showTable.cell(1, 1), QString("1/1"));
    QCOMPARE(doc.showTable.cell(1, 99), QString());
    QVERIFY(Dialogs::shown().empty());
}

void TestShowTableDocument::channelList_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::addColumn<QList<int>>("numbers");
    // Both limits belong to the range: 3 is below 5 and left out, while 12 equals the upper limit
    // and is kept.
    QTest::newRow("within 5..12") << "3,7,12," << 5 << 12 << QList<int>{7, 12};
    // A comma ends a number, so the 9 without one is not taken. Entries that are empty or no
    // number, as in the next case, are passed over without ending the list.
    QTest::newRow("only numbers followed by a comma") << "3,9" << 0 << 99 << QList<int>{3};
    QTest::newRow("no number skipped") << "4,x,,6," << 0 << 99 << QList<int>{4, 6};
    QTest::newRow("empty") << "" << 0 << 99 << QList<int>{};
}

void TestShowTableDocument::channelList() {
    QFETCH(QString, text);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(QList<int>, numbers);
    QCOMPARE(ShowTableDocument::kanalListe_ermitteln(text, lowest, highest), numbers);
}

void TestShowTableDocument::captionAndMoveRow() {
    ShowTableTestDocument doc;
    doc.defaultTitel = "QuarnelComposer";
    doc.showPfad_anzeigen("/shows/a.vlm3");
    QCOMPARE(doc.label(Label::WindowCaption), QString("/shows/a.vlm3     -     QuarnelComposer"));
    doc.removePfad_anzeigen();
    QCOMPARE(doc.label(Label::WindowCaption), QString("QuarnelComposer"));

    doc.fill({{"1/1", 0}, {"1/2", 100}});
    // Source first, then target. Despite the name, the row is copied: row 2 is overwritten
    // completely, its number cell included, and row 1 keeps its contents.
    doc.MoveRow(1, 2);
    QCOMPARE(doc.showTable.row(2), doc.showTable.row(1));
    QCOMPARE(doc.showTable.cell(1, 1), QString("1/1"));
}

// Runs with a QCoreApplication and so without a display, which is why messages go to the scripted
// dialogs. The moc file has to be included below because the Q_OBJECT class is declared in a
// source file, not a header.
QTEST_GUILESS_MAIN(TestShowTableDocument)
#include "tst_showtabledocument.moc"
