/*
 * Drives the sequence generator, a modal window opened from the popup of a cue row. In it the
 * boxes are chosen, a field group is created for each of them, and the cues are then inserted
 * behind the row the popup was opened on. The steps inside the window run in a callback registered
 * before the action is triggered, as triggering does not return until the window is closed.
 * Afterwards the tests compare the cue table, the changed flag and the recorded messages.
 */
#include "app/ui/windowset.h"
#include "editing/ui/unit_sequenz.h"
#include "app/ui/celleditors.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/cuetablegui.h"
#include "support/programwindows.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace CueTableGui;

namespace {

// Uses key events instead of setting the text, so the key filters and change reactions of the
// field take part. An empty text just clears the field.
void retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Opens the generator from the popup of `row`, runs `act` in it and closes it.
void inGenerator(int row, const std::function<void()>& act) {
    click(0, row, Qt::RightButton);
    closePopup(frm_main->pop);
    frm_main->show_changed = false; // the press on the row marks it; the generator's own mark counts
    // Shows that the callback was really reached; otherwise a window that never opened would let
    // the test pass without a check.
    bool ran = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_sequenz));
        act();
        ran = true;
        QTest::mouseClick(frm_sequenz->bSequenzSchließen, Qt::LeftButton);
    });
    frm_main->pop_sequenz_anlegen->trigger();
    QVERIFY(ran);
    QVERIFY(!frm_sequenz->isVisible());
    activate();
}

} // namespace

class TestSequenzGui : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_program.start();
        setMinutenformAktiv(true);
        for (int b = 1; b <= 12; ++b)
            frm_main->boxes[size_t(b)][2] = 70;
        frm_main->resize(1200, 700);
        frm_main->show();
        activate();
        fillShow({"3/1", "3/2", "3/3"});
        // Drops messages recorded so far, since the tests compare the complete list.
        Dialogs::clearShown();
    }
    void cleanup() {
        m_program.stop();
    }

    void listOfBoxesInserted();
    void boxAreaLinesAndFilters();
    void errorsShownAndTableKept();

private:
    ProgramWindows m_program;
};

void TestSequenzGui::listOfBoxesInserted() {
    QStringList context;
    inGenerator(2, [&] {
        // Rows 1 and 2 are read column by column, which gives number, number, cue, cue, time,
        // time. The list is compared after the window has closed.
        for (int c = 0; c < 3; ++c)
            context << frm_sequenz->sgLetzteZuendung->item(1, c)->text()
                    << frm_sequenz->sgLetzteZuendung->item(2, c)->text();
        QTest::mouseClick(frm_sequenz->rbBoxenKonkret, Qt::LeftButton);
        QVERIFY(!frm_sequenz->eBoxenVon->isEnabled());
        retype(frm_sequenz->eBoxenKonkret, "1 ;x2"); // the x is swallowed
        QCOMPARE(frm_sequenz->eBoxenKonkret->text(), QString("1 ;2"));
        QTest::mouseClick(frm_sequenz->bBoxenAnlegen, Qt::LeftButton);
        QCOMPARE(frm_sequenz->boxenTexte.size(), 2);
        QCOMPARE(frm_sequenz->boxenTexte[1]->text(), QString("Box 2/"));
        QCOMPARE(frm_sequenz->boxenStartkanal[0]->text(), QString("1"));
        // The spacing fields stand between neighbouring boxes, so there is one fewer than there
        // are boxes.
        QCOMPARE(frm_sequenz->boxenAbstaende.size(), 1);
        // Box 1 starts at channel 5 while box 2 keeps the default 1, so the inserted rows show
        // which box they came from.
        retype(frm_sequenz->boxenStartkanal[0], "5");
        retype(frm_sequenz->eSequenzAnzahlZuendungen, "3");
        retype(frm_sequenz->eSequenzAbstandZuendungen, "0,5");
        QTest::mouseClick(frm_sequenz->bSequenzEinfuegen, Qt::LeftButton);
        QCOMPARE(frm_sequenz->eSequenzAbstandZuendungen->text(), QString("0,50"));
        // The context shows the last inserted row now.
        QCOMPARE(frm_sequenz->sgLetzteZuendung->item(2, 1)->text(), QString("2/3"));
    });
    QCOMPARE(context, QStringList({"1", "2", "3/1", "3/2", "000:01,00", "000:02,00"}));
    QVERIFY(Dialogs::shown().empty());
    // The boxes take turns in each step: 1/5 and 2/1, then 1/6 and 2/2, then 1/7 and 2/3. The
    // former row 3 moves behind them to row 9.
    QCOMPARE(column(1), QStringList({"3/1", "3/2", "1/5", "2/1", "1/6", "2/2", "1/7", "2/3", "3/3"}));
    // The inserted cues begin at the time of row 2 and go on by 0,50 s per step. Both boxes fire
    // together, as their spacing was left alone. The cue behind them ends up 1,50 s after the last
    // inserted one.
    QCOMPARE(column(2), QStringList({"000:01,00", "000:02,00", "000:02,00", "000:02,00", "000:02,50", "000:02,50",
                                     "000:03,00", "000:03,00", "000:04,50"}));
    // The six inserted cues fill rows 3 to 8. Five are marked as going on, and the last has "0" to
    // end the sequence.
    QCOMPARE(column(4), QStringList({"0", "0", "1", "1", "1", "1", "1", "0", "0"}));
    QCOMPARE(frm_main->tbl_selected_row, 8);
    QCOMPARE(frm_main->lBis->text(), QString("/ 9"));
    QVERIFY(frm_main->show_changed);
    QCOMPARE(frm_main->box_kanal.at(2, 3), QList<int>({1, 8}));
}

void TestSequenzGui::boxAreaLinesAndFilters() {
    inGenerator(1, [&] {
        // The area is given backwards on purpose; it still yields the twelve boxes from 1 to 12.
        retype(frm_sequenz->eBoxenVon, "12");
        retype(frm_sequenz->eBoxenBis, "1");
        QTest::mouseClick(frm_sequenz->bBoxenAnlegen, Qt::LeftButton);
        QVERIFY(frm_sequenz->pSequenzAußen->isVisible());
        // Despite its name this is the height with two lines of boxes, since twelve are on
        // display.
        const int einzeilig = frm_sequenz->height();
        QCOMPARE(frm_sequenz->boxenTexte.size(), 12);
        // Ten to a line: box 11 starts the second line.
        QCOMPARE(frm_sequenz->boxenTexte[10]->y(), frm_sequenz->sequenzPanelHeight + 5);
        QCOMPARE(frm_sequenz->boxenTexte[10]->x(), frm_sequenz->boxenTexte[0]->x());

        QTest::mouseClick(frm_sequenz->cbBoxenGerade, Qt::LeftButton);
        QTest::mouseClick(frm_sequenz->cbBoxenUngerade, Qt::LeftButton);
        // The second click took the first tick away again, so even and odd exclude each other.
        QVERIFY(!frm_sequenz->cbBoxenGerade->isChecked());
        QTest::mouseClick(frm_sequenz->bBoxenAnlegen, Qt::LeftButton);
        QCOMPARE(frm_sequenz->boxenNummern, std::vector<int>({1, 3, 5, 7, 9, 11}));
        // Six boxes fit on one line, so the window is one panel height lower than with twelve.
        QCOMPARE(frm_sequenz->height(), einzeilig - frm_sequenz->sequenzPanelHeight);

        retype(frm_sequenz->eSequenzAnzahlZuendungen, "1");
        // A single cue per box has no distance to a next one, so that field is locked until the
        // count reaches 2.
        QVERIFY(!frm_sequenz->eSequenzAbstandZuendungen->isEnabled());
        retype(frm_sequenz->eSequenzAnzahlZuendungen, "2");
        QVERIFY(frm_sequenz->eSequenzAbstandZuendungen->isEnabled());

        QTest::mouseClick(frm_sequenz->bRuecksetzen, Qt::LeftButton);
        QVERIFY(!frm_sequenz->pSequenzAußen->isVisible());
        QVERIFY(frm_sequenz->boxenNummern.empty());
        QCOMPARE(frm_sequenz->eSequenzAnzahlZuendungen->text(), QString("0"));
    });
}

void TestSequenzGui::errorsShownAndTableKept() {
    const QStringList before = column(1);
    inGenerator(3, [&] {
        retype(frm_sequenz->eBoxenVon, "1");
        retype(frm_sequenz->eBoxenBis, "");
        QTest::mouseClick(frm_sequenz->bBoxenAnlegen, Qt::LeftButton);
        retype(frm_sequenz->eBoxenBis, "2");
        QTest::mouseClick(frm_sequenz->bBoxenAnlegen, Qt::LeftButton);
        // Two cues starting at channel 70 do not fit on the second box, so the first attempt to
        // insert is refused.
        retype(frm_sequenz->boxenStartkanal[1], "70");
        retype(frm_sequenz->eSequenzAnzahlZuendungen, "2");
        QTest::mouseClick(frm_sequenz->bSequenzEinfuegen, Qt::LeftButton);
        // The start channel 70 is still in place, yet this attempt reports just the spacing. The
        // spacing is thus checked before the free channels, and the first error ends the attempt.
        retype(frm_sequenz->boxenAbstaende[0], "x");
        QTest::mouseClick(frm_sequenz->bSequenzEinfuegen, Qt::LeftButton);
    });
    // The order is that of the three failed clicks. The spacing field at index 0 is reported as
    // number 1.
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("sequenz_fehler_bis_integer"),
                                                 SprachtextHolen("zu_wenig_freie_Kanaele") + "2",
                                                 SprachtextHolen("sequenz_fehler_abstandboxen_integer") + "1"}));
    QCOMPARE(Dialogs::shown()[0].kind, Dialogs::Kind::Error);
    // Refused attempts must leave no partial insertion behind, nor mark the show as changed.
    QCOMPARE(column(1), before);
    QVERIFY(!frm_main->show_changed);
}

QTEST_MAIN(TestSequenzGui)
#include "tst_sequenz_gui.moc"
