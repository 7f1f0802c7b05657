/*
 * Checks how the texts of a show table are switched between a minutes form and an hours form, how
 * captions are filled in, and when a long show raises a warning. The current form is global state
 * that the commands read and change, and a successful switch also records it in an ini file in a
 * temporary program folder. Dialog answers are scripted: a test queues the answer first, runs the
 * command, then inspects which dialogs were shown. Cancelled or failed switches must leave table,
 * form and ini file as they were.
 */
#include "app/language.h"
#include "app/showtable.h"
#include "app/showtabletexts.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QFileInfo>
#include <QTest>

namespace {
// Three cue rows, a caption row and the empty last row.
ShowTable show() {
    ShowTable t;
    t.setRowCount(5);
    t.setRow(1, {"1", "1/1", "000:05,00", "      5,00", "0", "0", "", "    2,00", "a"});
    t.setRow(2, {"2", "1/2", "000:10,00", "  115,30", "0", "0", "", "    2,00", "b"});
    t.setRow(3, {"3", "1/3", "125:07,30", "", "0", "0", "", "", "c"});
    return t;
}
} // namespace

class TestShowTableTexts : public QObject {
    Q_OBJECT
private slots:
    // The form is shared by all tests, and some of them end in the hours form. Setting it on both
    // sides of each test keeps one result from leaking into the next, even after a failure.
    void init() { setMinutenformAktiv(true); }
    void cleanup() { setMinutenformAktiv(true); }
    void switchToHoursAndBack();
    void cancelKeepsEverything();
    void aRowThatFailsKeepsEverything();
    void eachCommandActsOnlyFromTheOtherForm();
    void captions();
    void showLongerThan99Minutes();
};

void TestShowTableTexts::switchToHoursAndBack() {
    TempProgramFolder dir;
    SprachdateiLaden("english");
    Dialogs::clearShown();
    ShowTable t = show();
    // The answer has to be queued before the command runs, since the command asks its question and
    // needs the reply before it returns.
    Dialogs::queueAnswer(Dialogs::Answer::Ok);
    QVERIFY(menu_setup_format_HHClick(t, false));
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Warning);
    QCOMPARE(Dialogs::shown().front().buttons, Dialogs::Buttons::OkCancel);
    QCOMPARE(Dialogs::shownTexts().front(),
             SprachtextHolen("format_24h_achtung") + "\n\r" + SprachtextHolen("format_24h_text") +
                 "\n\rPQ7-48Z:  \t4.6.0\n\rHQ7-26Z/48Z:\t4.3.75\n\rQ7 Ignaro:\t1.56");
    QVERIFY(!MinutenformAktiv());
    QCOMPARE(t.cell(2, 1), QString("00:00:05,00"));
    QCOMPARE(t.cell(3, 1), QString("00:00:05,00"));
    // The distance 115,30 is plain seconds: 115 = 1 * 60 + 55, giving 00:01:55,30.
    QCOMPARE(t.cell(3, 2), QString("00:01:55,30"));
    // 125 minutes are 2 hours and 5 minutes, so 125:07,30 becomes 02:05:07,30.
    QCOMPARE(t.cell(2, 3), QString("02:05:07,30"));
    // An empty distance stays empty instead of turning into a zero time.
    QCOMPARE(t.cell(3, 3), QString());
    QCOMPARE(t.cell(7, 1), QString("    2,00")); // effect times stay seconds texts
    const IniFile ini(dir.file("velmora.ini"));
    QCOMPARE(ini.readString("Zeitformate", "hh", ""), QString("1"));
    QCOMPARE(ini.readString("Zeitformate", "mmm", ""), QString("0"));

    // No answer is queued here: switching back to minutes is expected to succeed without one.
    QVERIFY(menu_setup_format_MMClick(t));
    QVERIFY(MinutenformAktiv());
    const ShowTable before = show();
    for (int row = 1; row <= 3; ++row)
        QCOMPARE(t.cell(2, row), before.cell(2, row));
    // Distances come back with the padding of the conversion.
    QCOMPARE(t.cell(3, 1), QString("    5,00"));
    QCOMPARE(t.cell(3, 2), QString("  115,30"));
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("Zeitformate", "mmm", ""), QString("1"));
}

void TestShowTableTexts::cancelKeepsEverything() {
    TempProgramFolder dir;
    ShowTable t = show();
    Dialogs::queueAnswer(Dialogs::Answer::Cancel);
    QVERIFY(!menu_setup_format_HHClick(t, false));
    QVERIFY(MinutenformAktiv());
    QCOMPARE(t.row(3), show().row(3));
    // Even creating the ini file would count as a change, so its absence is checked rather than a
    // value in it.
    QVERIFY(!QFileInfo::exists(dir.file("velmora.ini")));
}

void TestShowTableTexts::aRowThatFailsKeepsEverything() {
    TempProgramFolder dir;
    SprachdateiLaden("english");
    Dialogs::clearShown();
    ShowTable t = show();
    // Row 1 can be converted and row 2 cannot, so a conversion working directly in the table would
    // leave row 1 in the hours form.
    t.setCell(3, 2, "12x,00");
    const ShowTable before = t;
    QVERIFY(!menu_setup_format_HHClick(t, true));
    // The error appears even though the silent flag is set, and the number of the failing row is
    // appended to the text.
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_zeitformat_fehler") + "2"});
    QVERIFY(MinutenformAktiv());
    for (int row = 0; row < t.rowCount(); ++row)
        QCOMPARE(t.row(row), before.row(row));
    // The default comes back when the key is missing, which shows that the failed switch wrote no
    // value.
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("Zeitformate", "mmm", "untouched"), QString("untouched"));

    // Called directly, the conversion reports failure through an empty table result together with
    // the row that stopped it.
    const Zeitformumrechnung u = ZeitformUmrechnen(before, true);
    QVERIFY(!u.tabelle);
    QCOMPARE(u.fehlerZeile, 2);
}

void TestShowTableTexts::eachCommandActsOnlyFromTheOtherForm() {
    TempProgramFolder dir;
    ShowTable t = show();
    // The table is already in the minutes form, so the command has to refuse and return false.
    QVERIFY(!menu_setup_format_MMClick(t));
    QVERIFY(menu_setup_format_HHClick(t, true)); // silent while starting or loading
    QCOMPARE(Dialogs::shown().size(), size_t(0));
    const ShowTable hours = t;
    // A second switch to hours must stop before asking anything; no answer is queued, and the row
    // has to match the copy taken after the first switch.
    QVERIFY(!menu_setup_format_HHClick(t, false));
    QCOMPARE(Dialogs::shown().size(), size_t(0));
    QCOMPARE(t.row(1), hours.row(1));
}

void TestShowTableTexts::captions() {
    TempProgramFolder dir;
    SprachdateiLaden("deutsch");
    ShowTable t = show();
    TabellenUeberschriftenSetzen(t);
    QCOMPARE(t.cell(0, 0), SprachtextHolen("tblcaption_col0"));
    QCOMPARE(t.cell(8, 0), SprachtextHolen("tblcaption_col8"));
    QVERIFY(!t.cell(8, 0).isEmpty());
    // Row 4 is the last row of the five, below the three cue rows. It gets a caption in column 0
    // while column 1 stays empty.
    QCOMPARE(t.cell(0, 4), SprachtextHolen("tblcaption_row0"));
    QCOMPARE(t.cell(1, 4), QString());
}

void TestShowTableTexts::showLongerThan99Minutes() {
    TempProgramFolder dir;
    SprachdateiLaden("english");
    Dialogs::clearShown();
    ShowTable t = show();
    // Row 3 is the last cue. Exactly 99 minutes is still accepted, and 099:00,01 is the first
    // value that warns.
    t.setCell(2, 3, "099:00,00");
    Showlaenger_pruefen(t);
    QCOMPARE(Dialogs::shown().size(), size_t(0));
    t.setCell(2, 3, "099:00,01");
    Showlaenger_pruefen(t);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("showzeit_zu_lange")});
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Warning);
    // The limit applies to the minutes form. With the same table in the hours form the count stays
    // at the one dialog already shown.
    setMinutenformAktiv(false);
    Showlaenger_pruefen(t);
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    // A table without any cues must pass the check quietly, even with the minutes form active
    // again.
    ShowTable empty;
    setMinutenformAktiv(true);
    Showlaenger_pruefen(empty);
    QCOMPARE(Dialogs::shown().size(), size_t(1));
}

QTEST_GUILESS_MAIN(TestShowTableTexts)
#include "tst_showtabletexts.moc"
