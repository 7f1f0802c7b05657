/*
 * Checks the commands that act on rows of the show table: deleting one cue, deleting a flagged
 * sequence, clearing the sequence flags and judging whether an ignition time is too high. Each
 * test fills a fresh document, sets the selection or flags, queues the answer where a question is
 * expected, and then calls the click handler directly. Afterwards it compares the table with the
 * channel bookings, the selection and the changed flag, which have to stay in step. The dialogs
 * are scripted, and their list of shown questions is shared by the tests, so it is emptied before
 * each run.
 */
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "support/showtabletestdocument.h"

#include <QTest>

namespace {

// Ten cues one second apart on box 3, channels 1 to 10, described c1 .. c10.
void zehnCues(ShowTableTestDocument& doc) {
    std::vector<std::pair<QString, int>> cues;
    // The times are evenly spaced and channel equals row number, so after a deletion the
    // descriptions, gaps and bookings reveal exactly which rows went.
    for (int i = 1; i <= 10; ++i)
        cues.push_back({"3/" + QString::number(i), i * 1000});
    doc.fill(cues);
}

QStringList nummern(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QString::number(i);
    return out;
}

// The bookings name exactly the rows that use each channel.
void bookedAsTheTable(const ShowTableTestDocument& doc) {
    // Unused channels are checked too, so a booking left behind by a deleted row is noticed.
    for (int kanal = 1; kanal <= 10; ++kanal) {
        QList<int> rows;
        // Row 0 is the heading and the last row is the spare one, so with ten cues and 12 rows the
        // loop covers 1 to 10.
        for (int r = 1; r <= doc.showTable.rowCount() - 2; ++r)
            if (doc.showTable.cell(1, r) == "3/" + QString::number(kanal))
                rows << r;
        QCOMPARE(doc.channels[3][size_t(kanal)], int(rows.size()));
        // An entry is the use count followed by the row numbers: {1, 4} for a channel used in row
        // 4 alone, {0} for an unused one.
        QCOMPARE(doc.box_kanal.at(3, kanal), QList<int>{int(rows.size())} + rows);
    }
}

} // namespace

class TestRowCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Dialogs::script(); }
    // Runs before each data row as well, so the counts of shown questions start from zero.
    void init() { Dialogs::clearShown(); }

    void deleteOneCue_data();
    void deleteOneCue();
    void deletingTheOnlyCue();
    void sequenceAroundARow_data();
    void sequenceAroundARow();
    void deleteSequence_data();
    void deleteSequence();
    void deleteAllSequenceFlags();
    void ignitionTimeTooHigh_data();
    void ignitionTimeTooHigh();
};

void TestRowCommands::deleteOneCue_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestRowCommands::deleteOneCue() {
    QFETCH(bool, yes);
    ShowTableTestDocument doc;
    doc.fill({{"3/1", 1000}, {"3/2", 2000}, {"1/82", 2500}, {"3/3", 3000}});
    doc.showTable.setCell(5, 3, "2");
    doc.tbl_selected_row = 2;
    doc.show_changed = false;
    // Queued before the click, because the handler asks its question while it runs.
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);

    QCOMPARE(doc.pop_del_ignClick(), yes);
    QCOMPARE(Dialogs::shownTexts(), QStringList{"msg_deleteignition"});
    QCOMPARE(Dialogs::shown().back().buttons, Dialogs::Buttons::YesNo);
    // The selection is dropped even after No, unlike in the sequence command, which keeps it
    // unless the answer is Yes.
    QCOMPARE(doc.tbl_selected_row, -1);
    QCOMPARE(doc.show_changed, yes);
    if (!yes) {
        QCOMPARE(doc.column(8), (QStringList{"c1", "c2", "c3", "c4"}));
        return;
    }
    QCOMPARE(doc.column(8), (QStringList{"c1", "c3", "c4"}));
    QCOMPARE(doc.column(0), nummern(3));
    // Column 3 holds the gap to the following cue. Without the cue at 2000 ms the times are 1000,
    // 2500 and 3000, so the first gap grows to 1,50, the next stays 0,50 and the last cue has
    // 0,00.
    QCOMPARE(doc.column(3), (QStringList{"      1,50", "      0,50", "      0,00"}));
    QCOMPARE(doc.showTable.cell(0, 4), QString("tblcaption_row0"));
    // The last cue's booking moved up with it; the pause was never booked.
    QCOMPARE(doc.channels[3][2], 0);
    QCOMPARE(doc.box_kanal.at(3, 2), QList<int>{0});
    QCOMPARE(doc.box_kanal.at(3, 3), (QList<int>{1, 3}));
    // Entry 0 of a box counts its channels in use: here 1 and 3 remain.
    QCOMPARE(doc.box_kanal.at(3, 0), QList<int>{2});
    QVERIFY(doc.label(ShowTableDocument::ShowLabel::lbVerwendeteBoxen).contains("CH: 2"));
}

void TestRowCommands::deletingTheOnlyCue() {
    ShowTableTestDocument doc;
    doc.fill({{"3/1", 1000}});
    doc.tbl_selected_row = 1;
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QVERIFY(doc.pop_del_ignClick());
    // Only the heading and the spare row are left, and the spare row moves up to row 1 with its
    // caption.
    QCOMPARE(doc.showTable.rowCount(), 2);
    QCOMPARE(doc.showTable.row(1), (QStringList{"tblcaption_row0", "", "", "", "", "", "", "", ""}));
    QCOMPARE(doc.channels[3][1], 0);

    // With nothing selected nothing is asked.
    QVERIFY(!doc.pop_del_ignClick());
    QCOMPARE(Dialogs::shown().size(), size_t(1));
}

// A sequence is a run of rows flagged "1" plus the one row after it: flags on 4, 5 and 6 give 4 to
// 7. That closing row belongs to the range but can't be used to find it.
void TestRowCommands::sequenceAroundARow_data() {
    QTest::addColumn<QStringList>("flags"); // rows 1 .. 10
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("erste"); // 0: no sequence
    QTest::addColumn<int>("letzte");

    const QStringList mitte{"0", "0", "0", "1", "1", "1", "0", "0", "0", "0"};
    QTest::newRow("inside") << mitte << 5 << 4 << 7;
    QTest::newRow("first flagged row") << mitte << 4 << 4 << 7;
    QTest::newRow("the row after is no start") << mitte << 7 << 0 << 0;
    QTest::newRow("from row 1") << QStringList{"1", "1", "0", "", "", "", "", "", "", ""} << 2 << 1 << 3;
    QTest::newRow("up to the last cue")
        << QStringList{"", "", "", "", "", "", "", "1", "1", "0"} << 8 << 8 << 10;
    // No row follows the last cue, so the range stops at 10 instead of taking in the spare row.
    QTest::newRow("the last cue flagged")
        << QStringList{"", "", "", "", "", "", "", "", "1", "1"} << 9 << 9 << 10;
    // The flag is compared as exact text: " 1" in row 4 doesn't count, so row 4 merely closes the
    // sequence begun in row 3.
    QTest::newRow("only exactly 1") << QStringList{"", "", "1", " 1", "", "", "", "", "", ""} << 3 << 3 << 4;
}

void TestRowCommands::sequenceAroundARow() {
    QFETCH(QStringList, flags);
    QFETCH(int, row);
    QFETCH(int, erste);
    QFETCH(int, letzte);
    ShowTableTestDocument doc;
    zehnCues(doc);
    for (int r = 1; r <= 10; ++r)
        doc.showTable.setCell(4, r, flags[r - 1]);
    const std::optional<ShowTableDocument::Zeilenbereich> b = doc.sequenzUmZeile(row);
    QCOMPARE(b.has_value(), erste > 0);
    // Both functions must agree on whether the row lies in a sequence.
    QCOMPARE(doc.istSequenzZeile(row), erste > 0);
    if (b) {
        QCOMPARE(b->erste, erste);
        QCOMPARE(b->letzte, letzte);
    }
}

void TestRowCommands::deleteSequence_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(Dialogs::Answer::Yes);
    QTest::newRow("No") << int(Dialogs::Answer::No);
    QTest::newRow("Cancel") << int(Dialogs::Answer::Cancel);
}

void TestRowCommands::deleteSequence() {
    QFETCH(int, answer);
    ShowTableTestDocument doc;
    zehnCues(doc);
    // Three flags, but four rows go on Yes, since row 7 closes the sequence.
    for (int r : {4, 5, 6})
        doc.showTable.setCell(4, r, "1");
    doc.tbl_selected_row = 5;
    doc.show_changed = false;
    // Drops the label texts left by filling, so the text checked below has to come from the click.
    doc.labels.clear();
    Dialogs::queueAnswer(Dialogs::Answer(answer));

    const bool yes = answer == int(Dialogs::Answer::Yes);
    QCOMPARE(doc.pop_sequenz_loeschenClick(), yes);
    QCOMPARE(Dialogs::shownTexts(), QStringList{"sequenz_loeschen_frage4"});
    QCOMPARE(Dialogs::shown().back().buttons, Dialogs::Buttons::YesNoCancel);
    // The used-boxes label is brought up to date either way.
    QVERIFY(doc.label(ShowTableDocument::ShowLabel::lbVerwendeteBoxen).contains(yes ? "CH: 6" : "CH: 10"));
    if (!yes) {
        QCOMPARE(doc.showTable.rowCount(), 12);
        QCOMPARE(doc.tbl_selected_row, 5);
        QVERIFY(!doc.show_changed);
        return;
    }
    QCOMPARE(doc.column(8), (QStringList{"c1", "c2", "c3", "c8", "c9", "c10"}));
    QCOMPARE(doc.column(0), nummern(6));
    QCOMPARE(doc.showTable.cell(0, 7), QString("tblcaption_row0"));
    // Cue 3 at 3 s is now followed by cue 8 at 8 s, hence 5,00.
    QCOMPARE(doc.showTable.cell(3, 3), QString("      5,00"));
    QCOMPARE(doc.tbl_selected_row, -1);
    QVERIFY(doc.show_changed);
    for (int kanal : {4, 5, 6, 7})
        QCOMPARE(doc.box_kanal.at(3, kanal), QList<int>{0});
    bookedAsTheTable(doc);

    // A row without the flag offers nothing to delete.
    doc.tbl_selected_row = 2;
    QVERIFY(!doc.pop_sequenz_loeschenClick());
    QCOMPARE(Dialogs::shown().size(), size_t(1));
}

void TestRowCommands::deleteAllSequenceFlags() {
    ShowTableTestDocument doc;
    zehnCues(doc);
    doc.showTable.setCell(4, 2, "1");
    doc.showTable.setCell(4, 3, "");
    doc.show_changed = false;
    doc.m_deleteAllSeqClick();
    // Empty cells become "0" as well, so all ten cue rows read alike.
    QCOMPARE(doc.column(4), QStringList(10, "0"));
    QVERIFY(doc.show_changed);
    QVERIFY(Dialogs::shown().empty());
    // The spare row stays empty.
    QCOMPARE(doc.showTable.cell(4, 11), QString());

    // With every flag already "0" the second call alters nothing and must not mark the show as
    // changed.
    doc.show_changed = false;
    doc.m_deleteAllSeqClick();
    QVERIFY(!doc.show_changed);
}

// The limit in the minutes form is 99:00,00 itself, which is still accepted; one hundredth more is
// too high.
void TestRowCommands::ignitionTimeTooHigh_data() {
    QTest::addColumn<bool>("minuten");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("high");

    QTest::newRow("99:00,00") << true << "099:00,00" << false;
    QTest::newRow("99:00,01") << true << "099:00,01" << true;
    QTest::newRow("point") << true << "099:00.01" << true;
    QTest::newRow("blank as 0") << true << " 99:00,01" << true;
    // Carrying 75 seconds over would give 99:15 and exceed the limit; the expected false shows
    // that the seconds are capped instead.
    QTest::newRow("seconds capped") << true << "098:75,00" << false;
    QTest::newRow("100 minutes") << true << "100:00,00" << true;
    // The same text that is too high in minutes passes here, as the limit doesn't apply to the
    // hours form.
    QTest::newRow("hours form") << false << "100:00,00" << false;
}

void TestRowCommands::ignitionTimeTooHigh() {
    QFETCH(bool, minuten);
    QFETCH(QString, text);
    QFETCH(bool, high);
    ShowTableTestDocument doc;
    doc.minutenform = minuten;
    QCOMPARE(doc.check_IgnTime_To_High(text), high);
}

// No GUI application is created, which suffices because the questions are answered by script and
// no real message box opens.
QTEST_GUILESS_MAIN(TestRowCommands)
#include "tst_rowcommands.moc"
