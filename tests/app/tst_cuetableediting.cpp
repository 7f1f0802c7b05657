/*
 * Checks the rules for editing a show's cue table without any window: typed and pasted times and
 * distances, option, sequence and group changes, click decisions, row arithmetic and repetition
 * counts. The tests that change a show build an Editing object, fill a small table, call one rule,
 * and then compare cells, counters, recorded hook calls and recorded dialogs. A dialog's answer
 * must be queued before the call that asks for it. Answers and shown dialogs are shared by the
 * whole program, as are the loaded language and the minutes or hours form, so init() resets all
 * but the language before each data row.
 */
#include "app/boxconfig.h"
#include "app/cuetableediting.h"
#include "app/language.h"
#include "app/mainsettings.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "support/showtabletestdocument.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {

// The editing rules on a show of their own, with hooks that record what they were asked.
struct Editing : ShowTableTestDocument, BoxConfig, MainSettings, CueTableEditing {
    // One recorded call of Brenner_eintragen. The two cell texts are copied at the moment of the
    // call, so a test can prove that a cell was written before the expansion was asked for and not
    // after it.
    struct Expansion {
        int row;
        int mode;
        QString gruppe;     // the group cell when the expansion was asked for
        QString effektzeit; // the effect time cell then
    };
    // In call order. Tests read the modes through modes() and index single entries only after
    // checking that the expected calls are there.
    std::vector<Expansion> expansions;
    QStringList entfernt; // remove_brennerBox
    int eingetragen = 0;  // Brenner_Eingetragen
    int groessteEffektzeit = 0;
    int deaktiviertAnzeigen = 0;
    int artDialoge = 0;
    QString artWahl; // what the flame-kind dialog chooses

    // All the roles are played by this one object, so the rules read and write the same table, box
    // list and settings that the test fills and inspects directly.
    ShowTableDocument& editedDocument() override { return *this; }
    const ShowTableDocument& editedDocument() const override { return *this; }
    BoxConfig& editedBoxes() override { return *this; }
    const BoxConfig& editedBoxes() const override { return *this; }
    const MainSettings& editedSettings() const override { return *this; }
    // Records only; the table is left as it is. What a test finds in the cells afterwards
    // therefore comes from the editing rule itself and not from an expansion.
    void Brenner_eintragen(int row, int mode) override {
        expansions.push_back({row, mode, showTable.cell(colGruppe, row), showTable.cell(colEffektzeit, row)});
    }
    void remove_brennerBox(const QString& boxNr) override { entfernt << boxNr; }
    void Brenner_Eingetragen() override { ++eingetragen; }
    void GroessteEffektzeitAnzeigen() override { ++groessteEffektzeit; }
    void AnzeigeDeaktiviertAendern() override { ++deaktiviertAnzeigen; }
    // Stands in for the user's choice by putting artWahl into brennerart_dialog_return. With
    // artWahl left empty the dialog counts as closed without a kind, which the option cycle has to
    // treat differently from a choice.
    void brennerartDialogZeigen() override {
        ++artDialoge;
        brennerart_dialog_return = artWahl;
    }
    // Nothing is drawn here, and repaints are not counted, so no test depends on how often one is
    // requested.
    void repaintCueTable() override {}

    // Puts the box into the flame-box list. This is separate from boxArt(), which fills the box
    // window's table: expansion and option questions are tested with the list, locking with the
    // table, and some tests need both.
    void flammenbox(const QString& box, const QString& art) {
        TBrennerBox b;
        b.BoxNr = box;
        b.BrennerArt = art;
        brenner_kanal.push_back(b);
    }
    // Column 3 of the box window's row for box b.
    void boxArt(int box, const QString& art) {
        // Box b sits in row b + 1, so at least b + 2 rows are needed: box 7 is written to row 8 of
        // a table with 9 rows or more. The table only grows, which keeps boxes entered earlier.
        if (tbl_box.rowCount() < box + 2)
            tbl_box.setRowCount(box + 2);
        tbl_box.setCell(3, box + 1, art);
    }
    using ShowTableTestDocument::msToDistanceText;
    using ShowTableTestDocument::secondsTextToMs;
    using ShowTableTestDocument::timeTextToMs;

    // Both the document's time texts and the program's follow one form.
    void form(bool minuten) {
        // The form is held in two places, in the document and program-wide. Setting just one would
        // let the table's texts and the parser disagree. Call this before fill() when the cells
        // should appear in the new form.
        minutenform = minuten;
        setMinutenformAktiv(minuten);
    }
    // Finds a cue by its description, because a new time can sort it into another row. Row 0 is
    // the caption and the last row is the spare one, so cues occupy rows 1 to rowCount - 2; -1
    // means no cue matches.
    int rowOf(const QString& beschreibung) const {
        for (int r = 1; r <= showTable.rowCount() - 2; ++r)
            if (showTable.cell(colBeschreibung, r) == beschreibung)
                return r;
        return -1;
    }
    // The ignition-time editor opened on a row, typed into and left.
    EditorFolge zeitEingeben(int row, const QString& typed) {
        // The order matters: the row is selected first, then the editor is entered with the cell's
        // present text, and only then is the typed text committed. The commit takes no row
        // argument, so it relies on the selection and on what was noted on entering.
        tbl_selected_row = row;
        ZuendzeitEintreten(showTable.cell(colZeit, row));
        return ZuendzeitUebernehmen(typed);
    }
    // The same three steps as zeitEingeben(), for the distance column. The distance of a row is
    // the gap to the cue after it.
    EditorFolge abstandEingeben(int row, const QString& typed) {
        tbl_selected_row = row;
        AbstandEintreten(showTable.cell(colAbstand, row));
        return AbstandUebernehmen(typed);
    }
    // Cue times in ms, in table order.
    QList<int> zeiten() const {
        // Converting to milliseconds makes the expected values independent of the minutes or hours
        // form that the cells are shown in.
        QList<int> out;
        for (int r = 1; r <= showTable.rowCount() - 2; ++r)
            out << timeTextToMs(showTable.cell(colZeit, r));
        return out;
    }
    // Turns an existing row into a pause: both the channel 1/82 and option 2 are set, then the
    // bookkeeping is rebuilt, since cells were changed behind its back. Call it after fill(),
    // which lays out the rows anew.
    void pause(int row) {
        showTable.setCell(colBoxKanal, row, "1/82");
        showTable.setCell(colOption, row, "2");
        rebuildBookkeeping();
    }
    // Joins the modes in call order into one string. "2" thus says that there was exactly one
    // expansion and that it had mode 2, and an empty string that there was none.
    QString modes() const {
        QString out;
        for (const Expansion& e : expansions)
            out += QString::number(e.mode);
        return out;
    }
};

// Expected messages are looked up by key in the loaded language, so the tests do not repeat the
// wording and stay valid when it is edited.
QString text(const char* key) {
    return SprachtextHolen(QString::fromLatin1(key));
}

} // namespace

// Qt Test runs initTestCase() once, then init() before each test function and before each of its
// data rows. A function ending in _data supplies the rows for the function of the same name, which
// fetches the columns by name; a misspelt column name fails only at run time.
class TestCueTableEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void effectTimeText_data();
    void effectTimeText();
    void effectTimeCommit();
    void effectTimePasteRunsTheCommitSteps();
    void optionCycle_data();
    void optionCycle();
    void unflamingKeepsDeactivatedRows();
    void sequenceToggle_data();
    void sequenceToggle();
    void activateAllMarksTheShowChanged();
    void onlyAChangeMarksTheShowChanged();
    void groupList();
    void choosingAGroupWritesTheLetterBeforeExpanding();
    void clickActions_data();
    void clickActions();
    void rowArithmetic();
    void rowJump_data();
    void rowJump();
    void marksAreComputedOncePerChange();
    void deactivatedLabel();

    void typedIgnitionTimes_data();
    void typedIgnitionTimes();
    void laterTimeBeyond99Minutes_data();
    void laterTimeBeyond99Minutes();
    void zeroTimeChecksSimultaneousCues();
    void pauseSpacingOfANewTime_data();
    void pauseSpacingOfANewTime();
    void distanceMovesLaterCues_data();
    void distanceMovesLaterCues();
    void distanceNextToAPause_data();
    void distanceNextToAPause();
    void distanceBeyond99Minutes_data();
    void distanceBeyond99Minutes();
    void ignitionTimePaste();
    void distancePaste();

private:
    // Held as a member so that the folder stays in place for all the tests and not just for
    // initTestCase().
    std::unique_ptr<TempProgramFolder> m_dir;
};

void TestCueTableEditing::initTestCase() {
    // The folder is set up before the language is loaded. If loading fails, the remaining tests
    // are not run, since text() would have nothing to look up.
    m_dir = std::make_unique<TempProgramFolder>();
    QVERIFY(SprachdateiLaden("english"));
}

void TestCueTableEditing::init() {
    // The minutes form is the starting point. Tests that switch to the hours form change a
    // program-wide setting, which would otherwise leak into the next row.
    setMinutenformAktiv(true);
    // A failed row may leave answers queued; they must not answer the next one.
    while (Dialogs::pendingAnswers() > 0)
        Dialogs::message(Dialogs::Kind::Information, QString());
    // Cleared after the loop, because the draining goes through Dialogs::message() as well and
    // must not count among the dialogs of the coming test.
    Dialogs::clearShown();
}

// A readable text is rounded half up to three significant digits, with no more than two decimals,
// and written with two decimals behind four blanks. So 12,34 becomes 12,30, 123,45 becomes 123,00
// and 1234,5 becomes 1230,00.
void TestCueTableEditing::effectTimeText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell"); // empty: the text is not read
    QTest::newRow("2,5") << "2,5"
                         << "    2,50";
    QTest::newRow("12,34") << "12,34"
                           << "    12,30";
    QTest::newRow("123,45") << "123,45"
                            << "    123,00";
    // Rounding may carry into a further digit: 999,5 has three digits before the comma, rounds at
    // the units and gives 1000,00. The row below does the same at the tenths, from 99,95 to
    // 100,00.
    QTest::newRow("999,5") << "999,5"
                           << "    1000,00";
    QTest::newRow("99,95") << "99,95"
                           << "    100,00";
    // A point is read like a comma, and the digits before it may be missing. The digits after a
    // comma may be missing too, as "5," shows, but a comma with no digit on either side is
    // refused.
    QTest::newRow(".5") << ".5"
                        << "    0,50";
    QTest::newRow("7") << "7"
                       << "    7,00";
    QTest::newRow("5,") << "5,"
                        << "    5,00";
    QTest::newRow("0") << "0"
                       << "    0,00";
    QTest::newRow("half up") << "12,35"
                             << "    12,40";
    // Below one, the limit of two decimals decides: 0,125 already has three significant digits,
    // yet it is rounded to 0,13.
    QTest::newRow("below one") << "0,125"
                               << "    0,13";
    QTest::newRow("leading zeros") << "0012,5"
                                   << "    12,50";
    // Blanks are dropped wherever they stand. This is what lets a cell's own padded text be read
    // back unchanged, as the next row checks.
    QTest::newRow("blanks inside") << " 1 2 , 3 4 "
                                   << "    12,30";
    QTest::newRow("the cell as shown") << "    2,50"
                                       << "    2,50";
    QTest::newRow("four digits") << "1234,5"
                                 << "    1230,00";
    // Blanks alone are unreadable here. A completely empty text is handled one level up, by
    // EffektzeitUebernehmen, which reports it as a case of its own.
    QTest::newRow("blanks") << "   "
                            << "";
    QTest::newRow("comma only") << ","
                                << "";
    QTest::newRow("two commas") << "1,2,3"
                                << "";
    QTest::newRow("letters") << "abc"
                             << "";
    QTest::newRow("sign") << "-5"
                          << "";
    // Only digits, blanks and one separator are read. Forms that a general number parser might
    // take, such as 1e3 or -5, must be refused.
    QTest::newRow("exponent") << "1e3"
                              << "";
    QTest::newRow("colon") << "1:30"
                           << "";
}

void TestCueTableEditing::effectTimeText() {
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    const std::optional<QString> result = EffektzeitNormieren(typed);
    // Checked before the value is used: an empty expected cell stands for "no result", so a text
    // that is wrongly accepted fails here.
    QCOMPARE(result.has_value(), !cell.isEmpty());
    if (result)
        QCOMPARE(*result, cell);
}

void TestCueTableEditing::effectTimeCommit() {
    // Row 1 is an ordinary cue and row 2 lies on flame box 7, so one table shows the commit both
    // without and with an expansion. The calls build on each other, and the counter for the
    // largest effect time keeps running through them.
    Editing e;
    e.fill({{"3/1", 1000}, {"7/2", 2000}});
    e.flammenbox("7", "Zezezororire WQ7");
    e.last_x = 7;
    e.last_y = 1;

    // Empty: nothing written, the label still refreshed.
    QCOMPARE(e.EffektzeitUebernehmen(1, ""), Editing::Uebernahme::Leer);
    QCOMPARE(e.showTable.cell(7, 1), QString("    0,00"));
    QCOMPARE(e.groessteEffektzeit, 1);
    QVERIFY(!e.show_changed);
    QCOMPARE(e.last_x, 7);

    // Unreadable: the cell stays, the editor stays open.
    QCOMPARE(e.EffektzeitUebernehmen(1, "   "), Editing::Uebernahme::Unlesbar);
    QCOMPARE(e.showTable.cell(7, 1), QString("    0,00"));
    // After a refused text, letzteEffektzeit holds what the cell still shows, so a later paste
    // cannot bring in the unreadable input.
    QCOMPARE(e.letzteEffektzeit, QString("    0,00"));
    QCOMPARE(e.last_x, 7);
    QCOMPARE(e.groessteEffektzeit, 2);

    QCOMPARE(e.EffektzeitUebernehmen(1, "12,34"), Editing::Uebernahme::Uebernommen);
    QCOMPARE(e.showTable.cell(7, 1), QString("    12,30"));
    QCOMPARE(e.letzteEffektzeit, QString("    12,30"));
    // The committed cell stays the clicked one: the next click on it opens the editor again.
    QCOMPARE(e.last_x, 7);
    QCOMPARE(e.last_y, 1);
    QVERIFY(e.show_changed);
    // Box 3 is not in the flame-box list, so writing its effect time asks for no expansion.
    QVERIFY(e.expansions.empty());

    // A flame cue is expanded anew from the time just written, its group cleared by mode 2.
    QCOMPARE(e.EffektzeitUebernehmen(2, "2,5"), Editing::Uebernahme::Uebernommen);
    QCOMPARE(e.modes(), QString("2"));
    // The hook saw 2,50 in the cell. Had the expansion been asked for before the write, it would
    // have seen the old 0,00 and worked with that.
    QCOMPARE(e.expansions[0].effektzeit, QString("    2,50"));
    // Four commits gave four refreshes: the empty and the unreadable text count as well as the two
    // accepted ones.
    QCOMPARE(e.groessteEffektzeit, 4);
}

void TestCueTableEditing::effectTimePasteRunsTheCommitSteps() {
    Editing e;
    e.fill({{"3/1", 1000}, {"7/2", 2000}, {"9/4", 3000}});
    // Box 7 is in the flame-box list and in the box window's table, box 9 only in the latter. That
    // is enough to lock row 3, while an expansion needs the list.
    e.flammenbox("7", "Q7 Ignaro");
    e.boxArt(7, "Q7 Ignaro");
    e.boxArt(9, "Q7 Ignaro");
    // brennerIgnitions is indexed by channel, not by row: entry 2 belongs to 7/2 and entry 4 to
    // 9/4, which stands in row 3.
    e.brennerIgnitions[2].ignitions = 3;
    e.brennerIgnitions[4].ignitions = 0;

    // Nothing committed yet: nothing to paste.
    QVERIFY(e.EffektzeitEinfuegen(1));
    QCOMPARE(e.groessteEffektzeit, 0);

    e.letzteEffektzeit = "    4,20";
    QVERIFY(e.EffektzeitEinfuegen(1));
    QCOMPARE(e.showTable.cell(7, 1), QString("    4,20"));
    QVERIFY(e.expansions.empty());
    QCOMPARE(e.groessteEffektzeit, 1);
    QVERIFY(e.show_changed);

    QVERIFY(e.EffektzeitEinfuegen(2));
    QCOMPARE(e.modes(), QString("2"));
    QCOMPARE(e.expansions[0].effektzeit, QString("    4,20"));
    QCOMPARE(e.groessteEffektzeit, 2);

    // A liquid channel without ignitions keeps its time, as in the editor.
    QVERIFY(e.EffektzeitGesperrt(3));
    QVERIFY(!e.EffektzeitGesperrt(2));
    // Row 3 has ignitions set to 0 and is therefore refused with a message. The cell stays at
    // 0,00, and the refresh count stays at 2.
    QVERIFY(!e.EffektzeitEinfuegen(3));
    QCOMPARE(e.showTable.cell(7, 3), QString("    0,00"));
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("Wert_gesperrt_liquid")});
    QCOMPARE(Dialogs::shown().back().buttons, Dialogs::Buttons::Ok);
    // A refused paste leaves the label alone. This differs from the editor, where even an
    // unreadable text causes a refresh.
    QCOMPARE(e.groessteEffektzeit, 2);
}

// Without flame mode the option alternates between 0 and 1; with it the cycle is 0, 1, 3, 0.
// Leaving 1 may ask whether the box becomes a flame box, and leaving 3 on a flame box asks whether
// it stops being one. Option 2 marks a pause and is left alone.
void TestCueTableEditing::optionCycle_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("brennerEin");
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<bool>("flammenbox"); // box 7 is in the flame-box list
    QTest::addColumn<int>("answer");      // -1 none queued, else Dialogs::Answer
    QTest::addColumn<QString>("artWahl");
    QTest::addColumn<QString>("newOption");
    QTest::addColumn<QString>("newGroup");
    QTest::addColumn<QString>("expansionModes");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("removed");

    const int yes = int(Dialogs::Answer::Yes), no = int(Dialogs::Answer::No),
              cancel = int(Dialogs::Answer::Cancel);
    // clang-format off
    QTest::newRow("plain 0")         << "0" << "d" << false << "3/1" << false << -1 << "" << "1" << "d" << "" << 0 << false;
    QTest::newRow("plain 1")         << "1" << "d" << false << "3/1" << false << -1 << "" << "0" << "d" << "" << 0 << false;
    // An option that is not 0, 1, 2 or 3 counts like 0, so an empty cell or stray text becomes 1.
    QTest::newRow("plain empty")     << ""  << ""  << false << "3/1" << false << -1 << "" << "1" << ""  << "" << 0 << false;
    QTest::newRow("plain text")      << "x" << ""  << false << "3/1" << false << -1 << "" << "1" << ""  << "" << 0 << false;
    QTest::newRow("plain pause")     << "2" << ""  << false << "1/82" << false << -1 << "" << "2" << "" << "" << 0 << false;
    // A 3 met outside flame mode goes back to 0 and the group letter is kept. In flame mode the
    // same step clears the group, as the "flame 3" rows show.
    QTest::newRow("plain 3")         << "3" << "d" << false << "3/1" << false << -1 << "" << "0" << "d" << "" << 0 << false;
    QTest::newRow("plain 3, flame box kept") << "3" << "d" << false << "7/1" << true << no << "" << "0" << "d" << "" << 1 << false;
    QTest::newRow("flame 0")         << "0" << ""  << true << "3/1" << false << -1 << "" << "1" << "" << "" << 0 << false;
    // The box is already in the list, so there is no question: the option goes straight to 3 and
    // the cue is expanded with mode 1.
    QTest::newRow("flame 1, flame box")        << "1" << "" << true << "7/1" << true  << -1 << "" << "3" << "" << "1" << 0 << false;
    // Yes followed by a chosen kind expands with mode 0, while answering No still gives option 3
    // but expands with mode 1. Yes without a kind and Cancel both end at 0 without an expansion.
    QTest::newRow("flame 1, yes, kind chosen") << "1" << "" << true << "3/1" << false << yes << "Q7 Ignaro" << "3" << "" << "0" << 1 << false;
    QTest::newRow("flame 1, yes, no kind")     << "1" << "" << true << "3/1" << false << yes << "" << "0" << "" << "" << 1 << false;
    QTest::newRow("flame 1, no")               << "1" << "" << true << "3/1" << false << no << "" << "3" << "" << "1" << 1 << false;
    QTest::newRow("flame 1, cancel")           << "1" << "" << true << "3/1" << false << cancel << "" << "0" << "" << "" << 1 << false;
    // Going from 3 to 0 asks only if the box is in the flame-box list. Box 3 is not, so the option
    // and the group are reset silently.
    QTest::newRow("flame 3, plain box")        << "3" << "d" << true << "3/1" << false << -1 << "" << "0" << "" << "" << 0 << false;
    QTest::newRow("flame 3, flame box kept")   << "3" << "d" << true << "7/1" << true << no << "" << "0" << "" << "" << 1 << false;
    // Only Yes removes the box through remove_brennerBox. The cell values end the same as with No,
    // so the "removed" column is what tells the two apart.
    QTest::newRow("flame 3, flame box ends")   << "3" << "d" << true << "7/1" << true << yes << "" << "0" << "" << "" << 1 << true;
    QTest::newRow("flame pause")     << "2" << ""  << true << "1/82" << false << -1 << "" << "2" << "" << "" << 0 << false;
    QTest::newRow("flame, no box/channel, 0") << "0" << "" << true << "" << false << -1 << "" << "1" << "" << "" << 0 << false;
    // Without a box and channel there is nothing to make into a flame channel, so the cycle skips
    // both the question and option 3.
    QTest::newRow("flame, no box/channel, 1") << "1" << "" << true << "" << false << -1 << "" << "0" << "" << "" << 0 << false;
    // clang-format on
}

void TestCueTableEditing::optionCycle() {
    QFETCH(QString, option);
    QFETCH(QString, group);
    QFETCH(bool, brennerEin);
    QFETCH(QString, boxKanal);
    QFETCH(bool, flammenbox);
    QFETCH(int, answer);
    QFETCH(QString, artWahl);

    Editing e;
    // The tested cue is in row 2. Row 1 is a neighbour on box 3 that takes part in the count of
    // deactivated cues.
    e.fill({{"3/2", 500}, {boxKanal, 1000}});
    e.showTable.setCell(5, 2, option);
    e.showTable.setCell(6, 2, group);
    e.isBrennerEin = brennerEin;
    e.artWahl = artWahl;
    if (flammenbox)
        e.flammenbox("7", "Zezezororire WQ7");
    // Nothing is queued for -1, because such rows expect no question. An unexpected dialog then
    // shows up in the "questions" count.
    if (answer >= 0)
        Dialogs::queueAnswer(Dialogs::Answer(answer));

    e.OptionWeiterschalten(2);

    QTEST(e.showTable.cell(5, 2), "newOption");
    QTEST(e.showTable.cell(6, 2), "newGroup");
    QTEST(e.modes(), "expansionModes");
    // Together with the text check below this proves how many questions came and that each was the
    // one about the flame channel.
    QTEST(int(Dialogs::shown().size()), "questions");
    for (const Dialogs::Shown& s : Dialogs::shown())
        QCOMPARE(s.text, text("frage_brennerkanal"));
    QFETCH(bool, removed);
    // The hook receives the box number alone, "7", and not the cell text "7/1".
    QCOMPARE(e.entfernt, removed ? QStringList{"7"} : QStringList{});
    // A queued answer must have been used. One left over would mean that the expected question
    // never came.
    QCOMPARE(Dialogs::pendingAnswers(), 0);
    // The dialog for the kind follows a Yes only when the box is not yet a flame box. On a flame
    // box Yes means the opposite, namely ending it, and no kind is needed.
    QCOMPARE(e.artDialoge, answer == int(Dialogs::Answer::Yes) && !flammenbox ? 1 : 0);
    QVERIFY(!e.isBrennerkanal);
    // The count follows, except on a pause row, where nothing happens at all.
    QCOMPARE(e.deaktiviertAnzeigen, option == "2" ? 0 : 1);
    // Compared with a count of the "1" cells over the whole column, so anzDeaktiviert has to match
    // the table and not merely have moved up or down by one.
    QCOMPARE(e.anzDeaktiviert, option == "2" ? 0 : int(e.column(5).count("1")));
}

// Ending a flame box affects the other cues of that box as well. Box 7 has rows 1, 2 and 5; box 5
// and the pause lie between them and must stay as they are.
void TestCueTableEditing::unflamingKeepsDeactivatedRows() {
    Editing e;
    e.isBrennerEin = true;
    e.fill({{"7/1", 1000}, {"7/2", 2000}, {"5/1", 3000}, {"1/82", 4000}, {"7/3", 5000}});
    e.flammenbox("7", "Q7 Ignaro");
    e.flammenbox("5", "Q7 Ignaro");
    // Entries 1 and 2 belong to channels 1 and 2. Row 3 is channel 1 as well, but on box 5, and
    // its text carries the same [Fontaene]: only the box number protects it from being stripped.
    e.brennerIgnitions[1].description = "Fontaene";
    e.brennerIgnitions[2].description = "Wand";
    // Row 2 of box 7 is deactivated. It is the case most easily lost, since resetting the whole
    // box to 0 would activate it again.
    const QStringList options{"3", "1", "3", "2", "3"};
    const QStringList groups{"d", "e", "f", "", "g"};
    const QStringList descriptions{"[Fontaene] Auftakt [Fontaene] ", "[Wand] Mitte", "[Fontaene] Box 5",
                                   "Pause", "Ende"};
    for (int r = 1; r <= 5; ++r) {
        e.showTable.setCell(5, r, options[r - 1]);
        e.showTable.setCell(6, r, groups[r - 1]);
        e.showTable.setCell(8, r, descriptions[r - 1]);
    }
    Dialogs::queueAnswer(Dialogs::Answer::Yes);

    e.OptionWeiterschalten(1); // 3 -> 0 on a flame box: the box stops being one

    QCOMPARE(e.entfernt, QStringList{"7"});
    // The rows of box 7 with option 3 drop to 0, in rows 1 and 5, while the deactivated row 2
    // keeps its 1.
    QCOMPARE(e.column(5), (QStringList{"0", "1", "3", "2", "0"}));
    // The group is cleared for all three rows of box 7, the deactivated one included; "f" on box 5
    // remains.
    QCOMPARE(e.column(6), (QStringList{"", "", "f", "", ""}));
    // Each "[Fontaene] " is removed together with the blank after it, wherever it stands. The
    // first text therefore shrinks to "Auftakt ", whose remaining blank belonged to the
    // description.
    QCOMPARE(e.column(8), (QStringList{"Auftakt ", "Mitte", "[Fontaene] Box 5", "Pause", "Ende"}));
    QCOMPARE(e.anzDeaktiviert, 1);
    QVERIFY(e.show_changed);
}

// A sequence ties a cue to the next one, so both need a box and channel, and a pause cannot start
// one. Any flag other than 1 is switched to 1.
void TestCueTableEditing::sequenceToggle_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<QString>("nextBoxKanal");
    QTest::addColumn<QString>("newFlag");
    QTest::addColumn<QString>("message"); // language key, empty for none
    QTest::newRow("0 to 1") << 1 << "0"
                            << "3/1"
                            << "3/2"
                            << "1"
                            << "";
    QTest::newRow("1 to 0") << 1 << "1"
                            << "3/1"
                            << "3/2"
                            << "0"
                            << "";
    QTest::newRow("empty to 1") << 1 << ""
                                << "3/1"
                                << "3/2"
                                << "1"
                                << "";
    QTest::newRow("odd value to 1") << 1 << "2"
                                    << "3/1"
                                    << "3/2"
                                    << "1"
                                    << "";
    QTest::newRow("pause") << 1 << "0"
                           << "1/82"
                           << "3/2"
                           << "0"
                           << "sequenz_fehler_pause";
    QTest::newRow("no box/channel") << 1 << "0"
                                    << ""
                                    << "3/2"
                                    << "0"
                                    << "sequenz_fehler_kein_box_kanal";
    // The row itself is fine here; the refusal comes from the row after it, and it uses the same
    // message as a missing channel on the row itself.
    QTest::newRow("none on the next row") << 1 << "0"
                                          << "3/1"
                                          << ""
                                          << "0"
                                          << "sequenz_fehler_kein_box_kanal";
    // Row 2 of two has no cue after it. The call still reports success and shows no message, but
    // the flag stays 0.
    QTest::newRow("last cue row") << 2 << "0"
                                  << "3/1"
                                  << "3/2"
                                  << "0"
                                  << "";
}

void TestCueTableEditing::sequenceToggle() {
    QFETCH(int, row);
    QFETCH(QString, flag);
    QFETCH(QString, message);
    Editing e;
    QFETCH(QString, boxKanal);
    QFETCH(QString, nextBoxKanal);
    e.fill({{boxKanal, 1000}, {nextBoxKanal, 2000}});
    e.showTable.setCell(4, row, flag);

    // The result is false exactly for the rows that expect a message, so a caller need not look at
    // the dialogs.
    QCOMPARE(e.SequenzUmschalten(row), message.isEmpty());

    QTEST(e.showTable.cell(4, row), "newFlag");
    if (message.isEmpty()) {
        QVERIFY(Dialogs::shown().empty());
    } else {
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen(message)});
        QCOMPARE(Dialogs::shown()[0].kind, Dialogs::Kind::Error);
    }
}

void TestCueTableEditing::activateAllMarksTheShowChanged() {
    Editing e;
    e.fill({{"3/1", 1000}, {"3/2", 2000}, {"1/82", 3000}, {"3/3", 4000}});
    for (int r = 1; r <= 4; ++r)
        e.showTable.setCell(5, r, QStringList{"1", "0", "2", "1"}[r - 1]);
    // fill() and setCell() do not keep this count for the test, so it is set to match the two "1"
    // cells.
    e.anzDeaktiviert = 2;

    Dialogs::queueAnswer(Dialogs::Answer::No);
    e.AlleDeaktiviertenAktivieren();
    QCOMPARE(e.column(5), (QStringList{"1", "0", "2", "1"}));
    QVERIFY(!e.show_changed);
    // No leaves everything as it was: the cells, the changed mark and the count of
    // Brenner_Eingetragen calls.
    QCOMPARE(e.eingetragen, 0);

    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    e.AlleDeaktiviertenAktivieren();
    // Only "1" cells become 0. The pause in row 3 keeps its 2, since overwriting it would turn it
    // into an ordinary cue.
    QCOMPARE(e.column(5), (QStringList{"0", "0", "2", "0"}));
    QVERIFY(e.show_changed);
    QCOMPARE(e.anzDeaktiviert, 0);
    QCOMPARE(e.deaktiviertAnzeigen, 1);
    // Called once for the whole action and not once per activated cue, although two rows were
    // changed.
    QCOMPARE(e.eingetragen, 1);
    QCOMPARE(Dialogs::shownTexts(), QStringList(2, text("alle_deaktivierten_aktivieren")));
}

void TestCueTableEditing::onlyAChangeMarksTheShowChanged() {
    Editing e;
    e.fill({{"3/1", 1000}});
    // "c1" is the description that fill() gave the first row, so committing it is no change and
    // must not mark the show.
    e.BeschreibungUebernehmen(1, "c1");
    QVERIFY(!e.show_changed);
    e.BeschreibungUebernehmen(1, "Bombe");
    QVERIFY(e.show_changed);
    QCOMPARE(e.showTable.cell(8, 1), QString("Bombe"));
}

void TestCueTableEditing::groupList() {
    Editing e;
    e.fill({{"3/1", 1000}, {"7/2", 2000}, {"8/5", 3000}, {"9/5", 4000}});
    e.flammenbox("7", "Zezezororire WQ7");
    // Rows 1 to 4 stand for the four cases: an ordinary box, a gas kind with ignitions, a liquid
    // kind without and a CO2 jet without.
    e.boxArt(3, "70");
    e.boxArt(7, "Zezezororire WQ7");
    e.boxArt(8, "Q7 Ignaro");
    e.boxArt(9, "CO2 Gustar");
    e.brennerIgnitions[2].ignitions = 2;
    // Rows 3 and 4 both use channel 5, so this single zero applies to both. That one is locked and
    // the other is not comes from the box kind alone.
    e.brennerIgnitions[5].ignitions = 0;

    // The list begins with an empty entry for "no group", followed by the 26 letters. Taking it
    // from index 3 leaves out the empty entry, "a" and "b".
    QStringList all{""};
    for (char c = 'a'; c <= 'z'; ++c)
        all << QString(QChar(c));
    QCOMPARE(e.Gruppenliste(1), all);
    QCOMPARE(e.Gruppenliste(2), all.mid(3)); // a flame box offers "c".."z"

    QVERIFY(!e.GruppenlisteGesperrt(1)); // an ordinary box
    QVERIFY(!e.GruppenlisteGesperrt(2)); // a gas channel that fires
    QVERIFY(e.GruppenlisteGesperrt(3));  // a liquid channel without ignitions
    QVERIFY(!e.GruppenlisteGesperrt(4)); // the CO2 jet is never locked
    e.boxArt(7, "Zezezororire WQ7");
    // The same gas channel that was free above is now locked, so the lock follows the number of
    // ignitions as it stands at the call.
    e.brennerIgnitions[2].ignitions = 0;
    QVERIFY(e.GruppenlisteGesperrt(2));
}

void TestCueTableEditing::choosingAGroupWritesTheLetterBeforeExpanding() {
    Editing e;
    e.fill({{"3/1", 1000}, {"7/2", 2000}});
    e.flammenbox("7", "Zezezororire WQ7");
    // The old letter is set so that the record can show which one the expansion saw.
    e.showTable.setCell(6, 2, "c");

    e.GruppeWaehlen(1, "q");
    QCOMPARE(e.showTable.cell(6, 1), QString("q"));
    QVERIFY(e.expansions.empty());

    e.GruppeWaehlen(2, "k");
    QCOMPARE(e.modes(), QString("1"));
    QCOMPARE(e.expansions[0].row, 2);
    // The hook saw the new "k" and not the old "c". An expansion asked for before the write would
    // have worked with the former group.
    QCOMPARE(e.expansions[0].gruppe, QString("k"));
    QVERIFY(e.show_changed);
}

// cellAction() only decides what a click means; it does not act. "same" says that the click hit
// the cell clicked before, which is what opens an editor with the left button. The channel text is
// needed to recognise a pause.
void TestCueTableEditing::clickActions_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("boxKanal");
    QTest::addColumn<int>("action");
    // A table of 3 cues: rows 1..3, spare row 4.
    auto row = [](const char* name, int c, int r, bool right, bool same, const char* bk, CellAction a) {
        // The action is stored as an int so that the column needs no registered metatype for the
        // enumeration.
        QTest::newRow(name) << c << r << right << same << QString(bk) << int(a);
    };
    row("caption, number", 0, 0, false, false, "", CellAction::Ignore);
    row("caption, time, right", 2, 0, true, false, "", CellAction::Ignore);
    row("outside the rows", 2, -1, false, true, "", CellAction::Ignore);
    row("caption, sequence, right", 4, 0, true, false, "", CellAction::SequencePopup);
    row("caption, sequence, left", 4, 0, false, false, "", CellAction::None);
    row("caption, option, right", 5, 0, true, false, "", CellAction::ActivateAll);
    // The same caption cell gives different actions for the two buttons: the left one only counts,
    // while the right one offers to activate all.
    row("caption, option, left", 5, 0, false, false, "", CellAction::CountDeactivated);
    // In the spare row only the number column reacts. The other columns belong to no cue, so even
    // a second click opens nothing there.
    row("spare row, number", 0, 4, false, false, "", CellAction::AppendCue);
    row("spare row, number, right", 0, 4, true, false, "", CellAction::NewCuePopup);
    row("spare row, time", 2, 4, false, true, "", CellAction::None);
    row("spare row, option, right", 5, 4, true, false, "", CellAction::None);
    row("number", 0, 2, false, false, "3/1", CellAction::None);
    row("number, right", 0, 2, true, false, "3/1", CellAction::RowPopup);
    row("box/channel, right", 1, 2, true, false, "3/1", CellAction::ChannelSelector);
    row("pause box/channel, right", 1, 2, true, false, "1/82", CellAction::None);
    row("time, first click", 2, 2, false, false, "3/1", CellAction::None);
    row("time, second click", 2, 2, false, true, "3/1", CellAction::OpenIgnitionTime);
    row("time, right", 2, 2, true, false, "3/1", CellAction::PasteIgnitionTime);
    row("distance, second click", 3, 2, false, true, "3/1", CellAction::OpenDistance);
    // The last cue has no distance to edit, so its editor does not open. The right click below
    // still yields PasteDistance, and the paste itself leaves the last cue alone.
    row("distance of the last cue", 3, 3, false, true, "3/1", CellAction::None);
    row("distance, right", 3, 3, true, false, "3/1", CellAction::PasteDistance);
    row("sequence, right", 4, 2, true, false, "3/1", CellAction::ToggleSequence);
    row("sequence of the last cue", 4, 3, true, false, "3/1", CellAction::None);
    row("sequence, left", 4, 2, false, true, "3/1", CellAction::None);
    row("option, left", 5, 2, false, false, "3/1", CellAction::CountDeactivated);
    row("option, right", 5, 2, true, false, "3/1", CellAction::CycleOption);
    row("group, right", 6, 2, true, false, "3/1", CellAction::OpenGroup);
    row("group, left", 6, 2, false, true, "3/1", CellAction::None);
    row("effect time, second click", 7, 2, false, true, "3/1", CellAction::OpenEffectTime);
    row("effect time, right", 7, 2, true, false, "3/1", CellAction::PasteEffectTime);
    row("description, second click", 8, 2, false, true, "3/1", CellAction::OpenDescription);
    row("description, right", 8, 2, true, true, "3/1", CellAction::None);
}

void TestCueTableEditing::clickActions() {
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, right);
    QFETCH(bool, same);
    QFETCH(QString, boxKanal);
    // The 5 is the row count of the table described above: the caption, three cues and the spare
    // row. It is how the function recognises rows 3 and 4 as special.
    QTEST(int(cellAction(col, row, 5, right, same, boxKanal)), "action");
}

// Pure functions, with arguments in the order selection, top row, visible rows, row count. The
// caption is row 0 and -1 means that nothing is selected. With 100 rows the last cue is row 98 and
// row 99 is the spare one.
void TestCueTableEditing::rowArithmetic() {
    using namespace CueTableRows;
    // 100 rows, 10 visible.
    QCOMPARE(scrollDown(1, 10, 100), 4);
    // The top moves by three but not past rowCount - visible: 87 + 3 just reaches 90, and 88 + 3
    // is held at 90. With 6 rows and 5 visible the limit is 1.
    QCOMPARE(scrollDown(87, 10, 100), 90);
    QCOMPARE(scrollDown(88, 10, 100), 90);
    QCOMPARE(scrollDown(1, 5, 6), 1);
    // Three rows back, never above row 1, because the caption row is not part of the scrolled
    // area.
    QCOMPARE(scrollUp(10), 7);
    QCOMPARE(scrollUp(4), 1);
    QCOMPARE(scrollUp(3), 1);

    // Down from nothing selects the caption row, then row 1; at the bottom of the view the
    // top moves by three; on the last cue row the new-cue dialog comes.
    Step s = keyDown(-1, 1, 10, 100);
    QCOMPARE(s.selected, 0);
    QVERIFY(!s.neueZuendungen);
    QCOMPARE(keyDown(0, 1, 10, 100).selected, 1);
    // Rows 1 to 10 are visible. Row 11 lies below them, so the top moves from 1 to 4 and the view
    // then shows rows 4 to 13.
    s = keyDown(10, 1, 10, 100);
    QCOMPARE(s.selected, 11);
    QCOMPARE(s.top, 4);
    QVERIFY(keyDown(98, 90, 10, 100).neueZuendungen);
    // An empty table: the caption row, then the dialog.
    QCOMPARE(keyDown(-1, 1, 0, 2).selected, 0);
    QVERIFY(keyDown(0, 1, 0, 2).neueZuendungen);

    // There is no step up from the first cue or from no selection, so the result is empty and must
    // be tested before it is dereferenced.
    QVERIFY(!keyUp(1, 1));
    QVERIFY(!keyUp(-1, 1));
    QCOMPARE(keyUp(5, 1)->selected, 4);
    QCOMPARE(keyUp(5, 1)->top, 1);
    // Scrolling starts as soon as the selection reaches the top row, not only when it passes it:
    // 11 goes to 10, which is the top, so the top moves to 7.
    QCOMPARE(keyUp(11, 10)->top, 7);
    QCOMPARE(keyUp(4, 4)->top, 1);
}

// For 20 visible rows. The row is limited to the last cue, rowCount - 2, and the top to rowCount -
// 20 but at least 1. "corrected" says that the typed number was replaced and the field needs the
// new text.
void TestCueTableEditing::rowJump_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("row"); // -1: nothing happens
    QTest::addColumn<int>("top");
    QTest::addColumn<bool>("corrected");
    QTest::newRow("a cue") << "50" << 122 << 50 << 50 << false;
    // Row 115 cannot be the top one, because only the rows up to 121 exist; the top stays at 122 -
    // 20 = 102.
    QTest::newRow("near the end") << "115" << 122 << 115 << 102 << false;
    // 9999 is cut to 120, the last cue of 122 rows, and reported as corrected.
    QTest::newRow("beyond the end") << "9999" << 122 << 120 << 102 << true;
    QTest::newRow("zero") << "0" << 122 << 0 << 1 << false;
    // Two rows are just the caption and the spare row, so the limit is 0 and the caption gets
    // selected.
    QTest::newRow("empty table") << "5" << 2 << 0 << 1 << true;
    QTest::newRow("small table") << "3" << 6 << 3 << 1 << false;
    QTest::newRow("empty field") << "" << 122 << -1 << 0 << false;
    // Eleven digits do not fit a 32-bit int. The text is ignored like an empty field instead of
    // being limited like 9999.
    QTest::newRow("too long") << "12345678901" << 122 << -1 << 0 << false;
}

void TestCueTableEditing::rowJump() {
    QFETCH(QString, typed);
    QFETCH(int, rowCount);
    QFETCH(int, row);
    const std::optional<CueTableRows::Jump> jump = CueTableRows::rowJump(typed, 20, rowCount);
    QCOMPARE(jump.has_value(), row >= 0);
    // For an ignored text there is no jump to look into, and the "top" given in those rows is not
    // compared.
    if (!jump)
        return;
    QCOMPARE(jump->row, row);
    QTEST(jump->top, "top");
    QTEST(jump->textCorrected, "corrected");
}

void TestCueTableEditing::marksAreComputedOncePerChange() {
    Editing e;
    // Each cue gets the running number of its box/channel text from the top: 7/3 in rows 2, 5 and
    // 9 counts 1, 2, 3. The whole text is compared, so "7/3 (x)" is counted on its own; caption,
    // spare row and empty cells give 0.
    e.fill({{"5/1", 0},
            {"7/3", 1000},
            {"5/2", 2000},
            {"", 2500},
            {"7/3", 3000},
            {"5/1", 4000},
            {"7/3 (x)", 5000},
            {"1/82", 5500},
            {"7/3", 6000}});
    CueTableMarks marks;
    QList<int> counts;
    // Three passes over all rows stand for repeated painting. The results must agree, and the
    // single rebuild checked below proves that the later passes used the stored values.
    for (int pass = 0; pass < 3; ++pass) {
        counts.clear();
        for (int r = 0; r < e.showTable.rowCount(); ++r)
            counts << marks.wiederholung(e.showTable, r);
    }
    QCOMPARE(counts, (QList<int>{0, 1, 1, 1, 0, 2, 2, 1, 1, 3, 0}));
    QCOMPARE(marks.zeitMs(e.showTable, 3), 2000);
    // The caption row has no time of its own, yet asking for it must be possible; it goes through
    // the same conversion as the cues.
    QCOMPARE(marks.zeitMs(e.showTable, 0), ZeitInMs(e.showTable.cell(2, 0)));
    QCOMPARE(marks.rebuilds(), 1);

    e.showTable.setCell(1, 2, "5/1");
    // An edited cell leaves the row count unchanged, so the marks have to be told. Row 2 now holds
    // 5/1 too, which makes row 6 the third one after rows 1 and 2.
    marks.invalidate();
    QCOMPARE(marks.wiederholung(e.showTable, 6), 3);
    QCOMPARE(marks.rebuilds(), 2);
    // A table that grew is counted anew even before it is told.
    e.showTable.insertRow(1);
    // No invalidate() precedes this call. The insertion pushed the former row 6 down to row 7,
    // where it must still count as the third 5/1.
    QCOMPARE(marks.wiederholung(e.showTable, 7), 3);
    QCOMPARE(marks.rebuilds(), 3);
}

void TestCueTableEditing::deactivatedLabel() {
    const QString label = "Used boxes: 3    CH: 12    deactivated: 4";
    // Only the number behind the given word is replaced, whatever its length; the 3 and the 12 of
    // the other counts stay. A label without that word comes back unchanged.
    QCOMPARE(DeaktiviertAnzeige(label, "deactivated", 0),
             QString("Used boxes: 3    CH: 12    deactivated: 0"));
    QCOMPARE(DeaktiviertAnzeige(label, "deactivated", 17),
             QString("Used boxes: 3    CH: 12    deactivated: 17"));
    QCOMPARE(DeaktiviertAnzeige("no count here", "deactivated", 2), QString("no count here"));
}

// --- ignition time and distance ----------------------------------------------------------------

void TestCueTableEditing::typedIgnitionTimes_data() {
    QTest::addColumn<bool>("minuten");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");   // the edited cue's time afterwards; empty: the old one back
    QTest::addColumn<QString>("letzte"); // letzteZuendung, always minutes form

    QTest::newRow("m: full") << true << "001:02,03"
                             << "001:02,03"
                             << "001:02,03";
    // In minutes form one digit after the comma is tenths, so "5" becomes 50 hundredths. The hours
    // form reads it as hundredths, and 5,5 there gives 05,05.
    QTest::newRow("m: short, tenths") << true << "1:05,5"
                                      << "001:05,50"
                                      << "001:05,50";
    QTest::newRow("m: seconds with comma") << true << "2,5"
                                           << "000:02,50"
                                           << "000:02,50";
    // Seconds beyond 59 are carried into the minutes only when no comma follows: 0:75 becomes
    // 001:15,00, while 1:75,00 and 75,5 further down are refused.
    QTest::newRow("m: seconds beyond 59 without comma") << true << "0:75"
                                                        << "001:15,00"
                                                        << "001:15,00";
    QTest::newRow("m: plain seconds") << true << "75"
                                      << "001:15,00"
                                      << "001:15,00";
    // An accepted text equal to the old time still sets letzteZuendung, but the editor is not told
    // to hide.
    QTest::newRow("m: unchanged") << true << "0:02,00"
                                  << "000:02,00"
                                  << "000:02,00";
    QTest::newRow("m: empty") << true << ""
                              << ""
                              << "";
    QTest::newRow("m: two colons") << true << "1::05"
                                   << ""
                                   << "";
    QTest::newRow("m: capped seconds") << true << "1:75,00"
                                       << ""
                                       << "";
    QTest::newRow("m: capped seconds, no minutes") << true << "75,5"
                                                   << ""
                                                   << "";
    QTest::newRow("m: three seconds digits") << true << "1:234"
                                             << ""
                                             << "";
    QTest::newRow("m: hours text") << true << "1:02:03,45"
                                   << ""
                                   << "";
    QTest::newRow("m: three decimals") << true << "1:05,123"
                                       << ""
                                       << "";
    QTest::newRow("m: letters pasted") << true << "abc"
                                       << ""
                                       << "";
    QTest::newRow("m: comma only") << true << ",5"
                                   << ""
                                   << "";
    QTest::newRow("m: trailing comma") << true << "1:05,"
                                       << ""
                                       << "";
    QTest::newRow("m: blank inside") << true << "1: 05"
                                     << ""
                                     << "";
    QTest::newRow("h: full") << false << "01:02:03,45"
                             << "01:02:03,45"
                             << "062:03,45";
    QTest::newRow("h: minutes and seconds") << false << "1:05"
                                            << "00:01:05,00"
                                            << "001:05,00";
    QTest::newRow("h: one digit is hundredths") << false << "5,5"
                                                << "00:00:05,05"
                                                << "000:05,05";
    // Read from the right, so the first number is minutes and not hours. A minutes-form time typed
    // or pasted in hours form therefore keeps its meaning.
    QTest::newRow("h: minutes-form text reads as M:SS,hh") << false << "001:05,50"
                                                           << "00:01:05,50"
                                                           << "001:05,50";
    QTest::newRow("h: empty") << false << ""
                              << ""
                              << "";
    QTest::newRow("h: four parts") << false << "1:02:03:04"
                                   << ""
                                   << "";
    QTest::newRow("h: three digits after a colon") << false << "1:2:345"
                                                   << ""
                                                   << "";
}

void TestCueTableEditing::typedIgnitionTimes() {
    QFETCH(bool, minuten);
    QFETCH(QString, typed);
    QFETCH(QString, cell);
    QFETCH(QString, letzte);
    Editing e;
    e.form(minuten);
    // The edited cue is c2 at 2 s. The 1 s, 3 s and 10 min cues around it make some accepted times
    // change its row: 1:05 puts it third, and 62:03,45 puts it last.
    e.fill({{"3/1", 1000}, {"3/2", 2000}, {"3/3", 3000}, {"3/4", 600000}});
    const QString old = e.showTable.cell(2, 2);
    e.last_x = 2;
    e.last_y = 2;

    const Editing::EditorFolge folge = e.zeitEingeben(2, typed);
    // Looked up again after the commit, since the cue may have been sorted elsewhere.
    const int row = e.rowOf("c2");
    if (cell.isEmpty()) {
        // The old time back in cell and editor; nothing else happens.
        QCOMPARE(e.showTable.cell(2, row), old);
        QCOMPARE(folge.editorText, std::optional<QString>(old));
        QVERIFY(!folge.verbergen);
        QVERIFY(!e.show_changed);
        // A refused text must not become the time that a later paste would use.
        QVERIFY(e.letzteZuendung.isEmpty());
        QCOMPARE(e.last_x, 2);
        return;
    }
    QCOMPARE(e.showTable.cell(2, row), cell);
    QCOMPARE(e.letzteZuendung, letzte);
    // The selection and the clicked cell went with the cue.
    QCOMPARE(e.tbl_selected_row, row);
    QCOMPARE(e.last_x, 2);
    QCOMPARE(e.last_y, row);
    QVERIFY(!folge.editorText);
    // Hiding is requested only when the time really changed.
    QCOMPARE(folge.verbergen, cell != old);
    QList<int> sorted = e.zeiten();
    std::sort(sorted.begin(), sorted.end());
    // The table has to be in time order after each accepted time, and the cue numbers in column 0
    // must run from 1 again.
    QCOMPARE(e.zeiten(), sorted);
    QCOMPARE(e.column(0), (QStringList{"1", "2", "3", "4"}));
    QVERIFY(Dialogs::shown().empty());
}

void TestCueTableEditing::laterTimeBeyond99Minutes_data() {
    QTest::addColumn<bool>("minuten");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<int>("c1");     // the edited cue's time afterwards, ms

    const int yes = int(Dialogs::Answer::Yes), no = int(Dialogs::Answer::No);
    // The last cue is at 98:00; the first moves 1:59 later, which would take the show past 99.
    QTest::newRow("Yes: 99:00,00") << true << "2:00,00" << yes << 5940000;
    QTest::newRow("No: the old time") << true << "2:00,00" << no << 1000;
    // From 1 s to 61 s is a shift of 60 s, and 98:00 plus 60 s is exactly 99:00. The limit itself
    // is still allowed.
    QTest::newRow("fits exactly") << true << "1:01,00" << -1 << 61000;
    QTest::newRow("earlier: never asked") << true << "0:00,50" << -1 << 500;
    // The limit of 99 minutes belongs to the minutes form; the same move is taken without a
    // question in hours form.
    QTest::newRow("hours form") << false << "0:02:00,00" << -1 << 120000;
}

void TestCueTableEditing::laterTimeBeyond99Minutes() {
    QFETCH(bool, minuten);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(int, c1);
    Editing e;
    e.form(minuten);
    e.fill({{"3/1", 1000}, {"3/2", 2000}, {"3/3", 98 * 60000}});
    if (answer >= 0)
        Dialogs::queueAnswer(Dialogs::Answer(answer));
    e.zeitEingeben(1, typed);
    if (answer >= 0) {
        QCOMPARE(Dialogs::shownTexts(), QStringList{text("msg_igntime_to_long_error")});
        QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Warning);
        QCOMPARE(Dialogs::shown().back().buttons, Dialogs::Buttons::YesNo);
    } else {
        QVERIFY(Dialogs::shown().empty());
    }
    QCOMPARE(e.timeTextToMs(e.showTable.cell(2, e.rowOf("c1"))), c1);
    // Whatever the answer, letzteZuendung matches the time the cue ended up with: the limit after
    // Yes, the old time after No.
    QCOMPARE(e.letzteZuendung, ShowTableTestDocument::minutenzeit(c1));
}

void TestCueTableEditing::zeroTimeChecksSimultaneousCues() {
    Editing e;
    // Box 4 lies between the two cues of box 3, so the check has to go by box and not just by
    // neighbouring rows.
    e.fill({{"3/1", 0}, {"4/1", 1000}, {"3/2", 2000}});
    e.zeitEingeben(3, "0");
    // Two cues of box 3 at time 0: both move to 10 ms, with the message.
    QCOMPARE(e.column(2), (QStringList{"000:00,01", "000:00,01", "000:01,00"}));
    // This message is compared as the bare key, not through text() as elsewhere.
    QCOMPARE(Dialogs::shownTexts(), QStringList{"fehler_nullerzeit"});
}

void TestCueTableEditing::pauseSpacingOfANewTime_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leer"); // the other rows' options empty, as imported shows have them
    QTest::addColumn<bool>("taken");

    // Cues at 1 s, a pause at 5 s (row 2), 10 s and 20 s. Times have hundredths, so 390 ms is
    // the closest below the limit.
    const struct {
        const char* name;
        int row;
        const char* typed;
        bool taken;
    } cases[] = {
        {"390 ms before the pause", 4, "0:04,61", false},
        {"400 ms before the pause", 4, "0:04,60", true},
        {"390 ms after the pause", 4, "0:05,39", false},
        {"400 ms after the pause", 4, "0:05,40", true},
        {"on the pause", 4, "0:05,00", false},
        {"the cue after the pause moved closer", 3, "0:05,20", false},
        {"the cue after the pause moved, 400 ms", 3, "0:05,40", true},
        {"far from the pause", 4, "0:15,00", true},
        {"before the first cue", 3, "0:00,50", true},
    };
    for (bool leer : {false, true})
        for (const auto& c : cases)
            QTest::newRow(qPrintable(QString(c.name) + (leer ? ", empty options" : "")))
                << c.row << c.typed << leer << c.taken;
}

void TestCueTableEditing::pauseSpacingOfANewTime() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, leer);
    QFETCH(bool, taken);
    Editing e;
    e.fill({{"3/1", 1000}, {"", 5000}, {"3/2", 10000}, {"3/3", 20000}});
    e.pause(2);
    if (leer)
        for (int r : {1, 3, 4})
            e.showTable.setCell(5, r, QString());
    // Description and old time are read before the edit, because the row number may stand for
    // another cue afterwards.
    const QString beschreibung = e.showTable.cell(8, row);
    const QString old = e.showTable.cell(2, row);

    const Editing::EditorFolge folge = e.zeitEingeben(row, typed);
    const int now = e.rowOf(beschreibung);
    if (taken) {
        QVERIFY(Dialogs::shown().empty());
        QCOMPARE(e.timeTextToMs(e.showTable.cell(2, now)), ShowTableTestDocument::minutenzeitInMs(typed));
        return;
    }
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("abstand_bei_pause_zu_gering")});
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QCOMPARE(now, row);
    QCOMPARE(e.showTable.cell(2, row), old);
    QCOMPARE(folge.editorText, std::optional<QString>(old));
    // Unlike an unreadable text, which leaves letzteZuendung empty, a time refused for its spacing
    // leaves the old time there.
    QCOMPARE(e.letzteZuendung, old);
}

// A distance in row 2 is the gap between the cues at 3 s and 5 s. Changing it shifts all the later
// cues by the difference: 5 s instead of 2 s moves 5, 7 and 9 s to 8, 10 and 12 s.
void TestCueTableEditing::distanceMovesLaterCues_data() {
    QTest::addColumn<bool>("minuten");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("zeiten");
    QTest::addColumn<QString>("letzte"); // letzterAbstand, a seconds text

    const QList<int> unmoved{1000, 3000, 5000, 7000, 9000};
    QTest::newRow("m: 2 to 5 s") << true << "5,00" << QList<int>{1000, 3000, 8000, 10000, 12000}
                                 << "      5,00";
    // A shorter gap pulls the later cues forward: 0,5 is read as 0,50, so the shift is -1500 ms.
    // One digit after the comma means tenths.
    QTest::newRow("m: shorter") << true << "0,5" << QList<int>{1000, 3000, 3500, 5500, 7500} << "      0,50";
    QTest::newRow("m: unchanged, as shown") << true << "      2,00" << unmoved << "      2,00";
    QTest::newRow("m: empty") << true << "" << unmoved << "      2,00";
    QTest::newRow("m: letters") << true << "x" << unmoved << "      2,00";
    QTest::newRow("m: three decimals") << true << "2,123" << unmoved << "      2,00";
    QTest::newRow("h: 2 to 5 s") << false << "00:00:05,00" << QList<int>{1000, 3000, 8000, 10000, 12000}
                                 << "    5,00";
    QTest::newRow("h: a minute") << false << "1:00" << QList<int>{1000, 3000, 63000, 65000, 67000}
                                 << "   60,00";
    // Even an unreadable text leaves the present distance in letzterAbstand, always as seconds and
    // not in the form of the cell.
    QTest::newRow("h: empty") << false << "" << unmoved << "    2,00";
    QTest::newRow("h: four parts") << false << "1:2:3:4" << unmoved << "    2,00";
}

void TestCueTableEditing::distanceMovesLaterCues() {
    QFETCH(bool, minuten);
    QFETCH(QString, typed);
    QFETCH(QList<int>, zeiten);
    QFETCH(QString, letzte);
    Editing e;
    e.form(minuten);
    e.fill({{"3/1", 1000}, {"3/2", 3000}, {"3/3", 5000}, {"3/4", 7000}, {"3/5", 9000}});
    const QString old = e.showTable.cell(3, 2);

    const Editing::EditorFolge folge = e.abstandEingeben(2, typed);
    QCOMPARE(e.zeiten(), zeiten);
    // The other distances stay; the last cue keeps zero.
    QCOMPARE(e.showTable.cell(3, 1), e.msToDistanceText(2000));
    QCOMPARE(e.showTable.cell(3, 3), e.msToDistanceText(2000));
    QCOMPARE(e.showTable.cell(3, 5), e.msToDistanceText(0));
    QCOMPARE(e.letzterAbstand, letzte);
    QCOMPARE(e.last_x, 3);
    QCOMPARE(e.last_y, 2);
    // Index 2 is the cue right after the edited row, the first one a changed distance moves.
    const bool moved = zeiten[2] != 5000;
    QCOMPARE(folge.verbergen, moved);
    QCOMPARE(e.show_changed, moved);
    QCOMPARE(e.showTable.cell(3, 2), moved ? e.msToDistanceText(zeiten[2] - 3000) : old);
    // A text that cannot be read gets the old distance back into the editor.
    QCOMPARE(folge.editorText.has_value(), !moved && typed != old);
    QVERIFY(Dialogs::shown().empty());
}

void TestCueTableEditing::distanceNextToAPause_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leer"); // the edited row's option empty
    QTest::addColumn<bool>("taken");

    // 1 s, 2 s, a pause at 2,4 s (row 3), 3 s and 4 s.
    QTest::newRow("before the pause, 390 ms") << 2 << "0,39" << false << false;
    QTest::newRow("before the pause, 400 ms") << 2 << "0,40" << false << true;
    QTest::newRow("before the pause, longer") << 2 << "1,00" << false << true;
    QTest::newRow("before the pause, empty option, 390 ms") << 2 << "0,39" << true << false;
    // Beside a pause an empty text gets the spacing message. Away from one it is answered silently
    // by putting the old distance back.
    QTest::newRow("before the pause, unreadable") << 2 << "" << false << false;
    QTest::newRow("after the pause, 390 ms") << 3 << "0,39" << false << false;
    QTest::newRow("after the pause, 400 ms") << 3 << "0,40" << false << true;
    // Its gap before is exactly 400 ms; a longer gap after it is always room enough.
    QTest::newRow("after the pause, longer") << 3 << "2,00" << false << true;
    // Row 1 leads to an ordinary cue, so 100 ms is allowed. The pause moves along with the cues
    // behind row 1 and keeps its own gaps.
    QTest::newRow("no pause next to it") << 1 << "0,10" << false << true;
}

void TestCueTableEditing::distanceNextToAPause() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, leer);
    QFETCH(bool, taken);
    Editing e;
    e.fill({{"3/1", 1000}, {"3/2", 2000}, {"", 2400}, {"3/3", 3000}, {"3/4", 4000}});
    e.pause(3);
    if (leer)
        e.showTable.setCell(5, row, QString());
    // Whole columns are saved, because a refusal must leave the later cues unmoved as well as the
    // edited cell.
    const QStringList before = e.column(3);
    const QList<int> zeiten = e.zeiten();
    e.last_x = 3;

    const Editing::EditorFolge folge = e.abstandEingeben(row, typed);
    if (taken) {
        QVERIFY(Dialogs::shown().empty());
        QCOMPARE(e.showTable.cell(3, row), e.msToDistanceText(e.secondsTextToMs(typed)));
        return;
    }
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("abstand_bei_pause_zu_gering")});
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    // Nothing changed; the editor stays as it is.
    QCOMPARE(e.column(3), before);
    QCOMPARE(e.zeiten(), zeiten);
    // No old text is handed back and hiding is not requested, in contrast to a time refused for
    // its spacing, where the editor gets the old time.
    QVERIFY(!folge.editorText);
    QVERIFY(!folge.verbergen);
    QCOMPARE(e.last_x, 3);
    QVERIFY(e.letzterAbstand.isEmpty());
}

void TestCueTableEditing::distanceBeyond99Minutes_data() {
    QTest::addColumn<bool>("minuten");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("abstand"); // typed, or the last distance pasted (a seconds text)
    QTest::addColumn<bool>("refused");

    // 0 s, 1 s and 98:00: 61 s is the longest first distance that still fits.
    for (bool paste : {false, true}) {
        const QString via = paste ? "paste: " : "editor: ";
        QTest::newRow(qPrintable(via + "200 s")) << true << paste << "  200,00" << true;
        QTest::newRow(qPrintable(via + "61,01 s")) << true << paste << "   61,01" << true;
        QTest::newRow(qPrintable(via + "61 s fits")) << true << paste << "   61,00" << false;
        QTest::newRow(qPrintable(via + "hours form")) << false << paste << "  200,00" << false;
    }
}

void TestCueTableEditing::distanceBeyond99Minutes() {
    QFETCH(bool, minuten);
    QFETCH(bool, paste);
    QFETCH(QString, abstand);
    QFETCH(bool, refused);
    Editing e;
    e.form(minuten);
    e.fill({{"3/1", 0}, {"3/2", 1000}, {"3/3", 98 * 60000}});
    const QString old = e.showTable.cell(3, 1);
    const int d = e.secondsTextToMs(abstand);

    if (paste) {
        e.tbl_selected_row = 1;
        e.letzterAbstand = abstand;
        QCOMPARE(e.AbstandEinfuegen(), !refused);
    } else {
        // The editor expects a text in the form in use, so the seconds text is turned into an
        // hours-form text first. The paste takes the seconds text in both forms.
        e.abstandEingeben(1, minuten ? abstand : ShowTableTestDocument::stundenzeit(d));
    }
    if (!refused) {
        QVERIFY(Dialogs::shown().empty());
        // The second cue lands at d, and the third keeps its gap to it: with 61 s they are at
        // 61000 and 5940000 ms.
        QCOMPARE(e.zeiten(), (QList<int>{0, d, 98 * 60000 - 1000 + d}));
        return;
    }
    // The message ends with the longest distance that would fit, 61,00 s, and not with the refused
    // one. There is only this notice and no choice, unlike the question for a too late ignition
    // time.
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("msg_igndist_to_long_error") + " " + "    61,00"});
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Information);
    QCOMPARE(e.showTable.cell(3, 1), old);
    QCOMPARE(e.zeiten(), (QList<int>{0, 1000, 98 * 60000}));
}

void TestCueTableEditing::ignitionTimePaste() {
    Editing e;
    e.fill({{"3/1", 1000}, {"", 5000}, {"3/2", 10000}, {"3/3", 20000}});
    e.pause(2);

    // Nothing committed yet: nothing to paste.
    e.tbl_selected_row = 1;
    QVERIFY(e.ZuendungEinfuegen());
    QVERIFY(!e.show_changed);

    e.letzteZuendung = "000:15,00";
    QVERIFY(e.ZuendungEinfuegen());
    // c1 moves from 1 s to 15 s and lands between c3 and c4. The pause c2 is now in row 1, which
    // the next paste relies on.
    QCOMPARE(e.column(8), (QStringList{"c2", "c3", "c1", "c4"}));
    QCOMPARE(e.showTable.cell(2, 3), QString("000:15,00"));
    // Row 2 is now c3 at 10 s with c1 behind it at 15 s; the distances have to be computed anew
    // after sorting.
    QCOMPARE(e.showTable.cell(3, 2), e.msToDistanceText(5000));
    QVERIFY(e.show_changed);

    // Never into a pause; never 400 ms close to one.
    e.tbl_selected_row = 1;
    QVERIFY(!e.ZuendungEinfuegen());
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("pause_nicht_aendern")});
    // The record is emptied so that the next check sees only the message about the spacing.
    Dialogs::clearShown();
    // 5,20 s is 200 ms after the pause at 5 s, so c4 has to stay at 20 s.
    e.letzteZuendung = "000:05,20";
    e.tbl_selected_row = 4;
    QVERIFY(!e.ZuendungEinfuegen());
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("abstand_bei_pause_zu_gering")});
    QCOMPARE(e.showTable.cell(2, 4), QString("000:20,00"));

    // The hours form gets the time in its own form.
    e.form(false);
    // The table is filled again after the switch so that its times are written in hours form.
    // letzteZuendung stays a minutes-form text, and the paste converts 62:03,45 to 01:02:03,45.
    e.fill({{"3/1", 1000}, {"3/2", 2000}});
    e.letzteZuendung = "062:03,45";
    e.tbl_selected_row = 1;
    QVERIFY(e.ZuendungEinfuegen());
    QCOMPARE(e.column(2), (QStringList{"00:00:02,00", "01:02:03,45"}));
}

void TestCueTableEditing::distancePaste() {
    Editing e;
    e.fill({{"3/1", 1000}, {"", 5000}, {"3/2", 10000}, {"3/3", 20000}});
    e.pause(2);

    // 300 ms is below the required 400 ms beside a pause but fine elsewhere, so one value serves
    // both the refusal and the success.
    e.letzterAbstand = "      0,30";
    // Before the pause: too close; nothing changes.
    e.tbl_selected_row = 1;
    QVERIFY(!e.AbstandEinfuegen());
    QCOMPARE(Dialogs::shownTexts(), QStringList{text("abstand_bei_pause_zu_gering")});
    QCOMPARE(e.zeiten(), (QList<int>{1000, 5000, 10000, 20000}));
    // Elsewhere the later cues move; the last cue has no distance to paste into.
    e.tbl_selected_row = 3;
    QVERIFY(e.AbstandEinfuegen());
    // Only the cue behind row 3 moves, from 20000 to 10000 + 300 ms.
    QCOMPARE(e.zeiten(), (QList<int>{1000, 5000, 10000, 10300}));
    QCOMPARE(e.showTable.cell(3, 3), QString("      0,30"));
    e.tbl_selected_row = 4;
    // For the last cue the paste counts as done although nothing is written. Its distance has to
    // stay zero, as no cue follows it.
    QVERIFY(e.AbstandEinfuegen());
    QCOMPARE(e.showTable.cell(3, 4), e.msToDistanceText(0));

    // A pause already too close elsewhere (an imported show) is not touched by a paste.
    e.fill({{"3/1", 4800}, {"", 5000}, {"3/2", 10000}, {"3/3", 20000}});
    e.pause(2);
    // The message of the first refusal is still in the record and would spoil the check that this
    // paste shows none.
    Dialogs::clearShown();
    e.letzterAbstand = "      2,00";
    e.tbl_selected_row = 3;
    QVERIFY(e.AbstandEinfuegen());
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(e.zeiten(), (QList<int>{4800, 5000, 10000, 12000}));
    QCOMPARE(e.column(3).mid(0, 2), (QStringList{e.msToDistanceText(200), e.msToDistanceText(5000)}));

    // The hours form gets the distance in its own form.
    e.form(false);
    e.fill({{"3/1", 1000}, {"3/2", 2000}, {"3/3", 3000}});
    // A seconds text may exceed 59: 75,50 is written as 00:01:15,50, and both later cues move by
    // 74,5 s.
    e.letzterAbstand = "    75,50";
    e.tbl_selected_row = 1;
    QVERIFY(e.AbstandEinfuegen());
    QCOMPARE(e.showTable.cell(3, 1), QString("00:01:15,50"));
    QCOMPARE(e.zeiten(), (QList<int>{1000, 76500, 77500}));
}

// Runs the tests under a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// declared in this source and not in a header, so the generated moc file has to be included at the
// end, after the declaration.
QTEST_GUILESS_MAIN(TestCueTableEditing)
#include "tst_cuetableediting.moc"
