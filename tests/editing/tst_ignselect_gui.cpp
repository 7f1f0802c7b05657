/*
 * Works the channel selector, its box tabs and the new-cue dialog with simulated mouse and key
 * events, against a main window set up with eight boxes. A test fills the cue table, opens the
 * selector on a row, and then checks the table, the booking counts, the selected row or painted
 * pixels. The row's "box/channel" text sets where the selector stands, and a pick writes such a
 * text back into column 1. Which row gets it depends on frm_main's tbl_selected_row, shared by
 * both windows, so some tests set it directly to aim the next action.
 */
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "app/ui/updown.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "editing/ui/boxtabbar.h"
#include "editing/ui/unit_ignselect.h"
#include "editing/ui/unit_newign.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/styles.h"
#include "support/cuetablegui.h"
#include "support/tempprogramfolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {
// The centre of channel n's cell in the selector's field.
QPoint zelle(int n) {
    // Ten cells of 60 pixels to a row, counted from the bottom left: channel 1 gives r 6, c 0 and
    // the point (30, 390); channel 70 gives r 0, c 9 and (570, 30).
    const int r = 6 - (n - 1) / 10;
    const int c = (n - 1) % 10;
    return {c * 60 + 30, r * 60 + 30};
}

void doppelklick(int n) {
    // The position carries only the channel; the box is whichever tab is current, so the tab must
    // be set before this call.
    QTest::mouseDClick(frm_ignselect->ch_select, Qt::LeftButton, {}, zelle(n));
}

QColor farbe(int n) {
    // Below the number, inside the cell.
    return frm_ignselect->ch_select->grab().toImage().pixelColor(zelle(n) + QPoint(20, 20));
}

const QColor kWeiss(Qt::white), kGruen(0, 128, 0), kRot(255, 0, 0), kOrange(255, 128, 0);
} // namespace

class TestIgnselectGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensOnTheRowsBoxAndEscapeCloses();
    void doubleClickAssignsAndMovesOn();
    void doubleClickRefusedOrOutside();
    void space_data();
    void space();
    void downAsksForNewCues_data();
    void downAsksForNewCues();
    void popupOfBookedRows();
    void fieldColours();
    void tabColours();
    void boxNumberEdit();
    void newCueDialogReadsItsOffset();

private:
    // The selector open (not modal) on the selected row `row`.
    void oeffnen(int row);
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

void TestIgnselectGui::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_windows = std::make_unique<WindowSet>();
    frm_main->resize(1200, 700);
    frm_main->show();
    QApplication::setActiveWindow(frm_main);
    // A failed check in init makes Qt Test skip the test function, so no test runs on an inactive
    // window, where focus and key events would go astray.
    QVERIFY(QTest::qWaitForWindowActive(frm_main));
    frm_main->boxes_count = 8;
    // The second value differs for each box, from 100 for box 0 to 107 for box 7. In tbl_box, box
    // b sits in row b + 1, as the cells set below show.
    for (int b = 0; b < 8; ++b)
        frm_main->boxes[size_t(b)] = {50, 100 + b, 70, 0};
    frm_main->boxeinstellungen_anzeigen();
    frm_main->tbl_box.setCell(3, 5, "5");          // box 4
    frm_main->tbl_box.setCell(3, 6, "CO2 Gustar"); // box 5
    frm_main->tbl_box.setCell(3, 7, "20");         // box 6
    // Distance at which a pick on the last row appends the next cue; doubleClickAssignsAndMovesOn
    // counts on it.
    frm_main->new_cue_offset = 500;
    Dialogs::clearShown();
}

void TestIgnselectGui::cleanup() {
    // Reverse of the order in init, so the windows are gone before their folder is.
    m_windows.reset();
    m_dir.reset();
}

void TestIgnselectGui::oeffnen(int row) {
    frm_main->tbl_selected_row = row;
    // "3/5" gives box 3 and channel 5; a blank cell gives -1 for both. The show must be filled
    // first, since the cell is read here.
    const QString bk = frm_main->showTable.cell(1, row);
    frm_ignselect->box_now = bk.isEmpty() ? -1 : BoxNrAusBoxKanal(bk);
    frm_ignselect->ch_now = bk.isEmpty() ? -1 : KanalNrAusBoxKanal(bk);
    // show() instead of a modal call, so the test goes on and can send its events directly.
    frm_ignselect->show();
    QApplication::setActiveWindow(frm_ignselect);
    QVERIFY(QTest::qWaitForWindowActive(frm_ignselect));
}

void TestIgnselectGui::opensOnTheRowsBoxAndEscapeCloses() {
    CueTableGui::fillShow({"3/5", "2/6"});
    int tab = -1;
    int kanal = -1;
    // Must be registered before the right click, which opens the selector modally and returns only
    // after Escape has closed it.
    CueTableGui::whenModal([&](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_ignselect));
        tab = frm_ignselect->box_select->currentIndex();
        kanal = frm_ignselect->ch_now;
        QTest::keyClick(frm_ignselect->ch_select, Qt::Key_Escape);
    });
    CueTableGui::click(1, 1, Qt::RightButton);
    QCOMPARE(tab, 3);
    QCOMPARE(kanal, 5);
    QCOMPARE(frm_ignselect->box_select->count(), 8);
    QVERIFY(!frm_ignselect->isVisible());
    QVERIFY(frm_main->isVisible());
}

void TestIgnselectGui::doubleClickAssignsAndMovesOn() {
    CueTableGui::fillShow({"3/5", "", "3/5"});
    oeffnen(1);
    // A tab other than the row's own box 3, so the pick has to move the booking from one box to
    // another.
    frm_ignselect->box_select->setCurrentIndex(2);
    doppelklick(7);
    QCOMPARE(CueTableGui::column(1), (QStringList{"2/7", "", "3/5"}));
    // 3/5 was booked by rows 1 and 3; moving row 1 to 2/7 leaves one booking there and adds one
    // here.
    QCOMPARE(frm_main->channels[3][5], 1);
    QCOMPARE(frm_main->channels[2][7], 1);
    QCOMPARE(frm_main->last_box_kanal, QString("2/7"));
    QCOMPARE(frm_main->tbl_selected_row, 2);
    // The selection moved to row 2, whose cell is blank, hence -1.
    QCOMPARE(frm_ignselect->box_now, -1);
    // The row without a box/channel, then the last one, which appends a cue 500 ms on.
    doppelklick(8);
    QCOMPARE(frm_main->tbl_selected_row, 3);
    // Row 3 brings 3/5 into box_now and ch_now, yet the next pick writes 2/9: the current tab
    // decides the box, not box_now.
    QCOMPARE(frm_ignselect->box_now, 3);
    QCOMPARE(frm_ignselect->ch_now, 5);
    doppelklick(9);
    QCOMPARE(CueTableGui::column(1), (QStringList{"2/7", "2/8", "2/9", ""}));
    // The last cue stood at 3000 ms; the offset of 500 gives 3500.
    QCOMPARE(CueTableGui::column(2).last(), MsInZeit(3500));
    QCOMPARE(frm_main->tbl_selected_row, 4);
    // Row 3 held the last booking of 3/5 and now holds 2/9.
    QCOMPARE(frm_main->channels[3][5], 0);
}

void TestIgnselectGui::doubleClickRefusedOrOutside() {
    CueTableGui::fillShow({"3/5", "1/82", "3/6"});
    oeffnen(1);
    frm_ignselect->box_select->setCurrentIndex(6); // 20 channels
    // Channel 21 has a place in the field but lies past the box's 20 channels, so neither the cell
    // nor the selection changes.
    doppelklick(21);
    QCOMPARE(CueTableGui::column(1).first(), QString("3/5"));
    QCOMPARE(frm_main->tbl_selected_row, 1);
    // Below the field: nothing.
    QTest::mouseDClick(frm_ignselect->ch_select, Qt::LeftButton, {}, QPoint(30, 425));
    QCOMPARE(CueTableGui::column(1).first(), QString("3/5"));
    // A pause row gets no channel.
    frm_main->tbl_selected_row = 2;
    // Channel 3 exists in box 6, so it is the row that refuses, for the double click and the space
    // key alike.
    doppelklick(3);
    QTest::keyClick(frm_ignselect->ch_select, Qt::Key_Space);
    QCOMPARE(CueTableGui::column(1), (QStringList{"3/5", "1/82", "3/6"}));
    QCOMPARE(frm_main->tbl_selected_row, 2);
}

void TestIgnselectGui::space_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QStringList>("belegt");
    QTest::addColumn<QString>("erwartet"); // the first row's box/channel afterwards
    QTest::newRow("lowest free") << 3 << QStringList{"3/1", "3/3"} << "3/2";
    // With all five channels booked, space finds nothing: the cell stays blank and the selection
    // stays put.
    QTest::newRow("full 5-channel box")
        << 4 << QStringList{"4/1", "4/2", "4/3", "4/4", "4/5"} << "";
    QStringList co2;
    for (int n = 1; n <= 13; ++n)
        co2 << "5/" + QString::number(n);
    // Channels 1 to 13 are taken, and the next one handed out is 16.
    QTest::newRow("co2 jet skips 14 and 15") << 5 << co2 << "5/16";
}

void TestIgnselectGui::space() {
    QFETCH(int, box);
    QFETCH(QStringList, belegt);
    QFETCH(QString, erwartet);
    // The blank row comes first and is the one to fill; the rows after it only book channels.
    CueTableGui::fillShow(QStringList{""} + belegt);
    oeffnen(1);
    frm_ignselect->box_select->setCurrentIndex(box);
    QTest::keyClick(frm_ignselect->ch_select, Qt::Key_Space);
    QCOMPARE(CueTableGui::table().cell(1, 1), erwartet);
    // A successful pick moves on to row 2; a failed one stays on row 1.
    QCOMPARE(frm_main->tbl_selected_row, erwartet.isEmpty() ? 1 : 2);
}

void TestIgnselectGui::downAsksForNewCues_data() {
    QTest::addColumn<bool>("ok");
    QTest::newRow("cancelled") << false;
    QTest::newRow("confirmed") << true;
}

void TestIgnselectGui::downAsksForNewCues() {
    QFETCH(bool, ok);
    CueTableGui::fillShow({"3/1", "3/2"});
    frm_main->cue_count = 1;
    frm_main->neueZuendung_Abstand = 1000;
    oeffnen(1);
    // Row 2 still follows, so this press only moves the selection. The next one, on the last cue,
    // brings up the dialog.
    QTest::keyClick(frm_ignselect->ch_select, Qt::Key_Down);
    QCOMPARE(frm_main->tbl_selected_row, 2);
    QCOMPARE(frm_ignselect->ch_now, 2);
    bool gezeigt = false;
    // Registered just before the second Down, whose key event returns only when the dialog has
    // closed.
    CueTableGui::whenModal([&](QDialog* d) {
        gezeigt = d == frm_newign;
        if (!ok) {
            QTest::mouseClick(frm_newign->btn_cancel, Qt::LeftButton);
            return;
        }
        // Selecting everything makes the typed digit replace the preset count instead of extending
        // it.
        frm_newign->edit_cuecount->selectAll();
        QTest::keyClicks(frm_newign->edit_cuecount, "3");
        frm_newign->edit_igntime->setFocus();
        frm_newign->edit_igntime->selectAll();
        // Seconds with a decimal comma: 0,25 is stored as 250 ms.
        QTest::keyClicks(frm_newign->edit_igntime, "0,25");
        QTest::mouseClick(frm_newign->btn_ok, Qt::LeftButton);
    });
    QTest::keyClick(frm_ignselect->ch_select, Qt::Key_Down);
    QVERIFY(gezeigt);
    if (ok) {
        // The last cue is at 2000 ms, so three new ones 250 ms apart give 2250, 2500 and 2750.
        // mid(2) skips the two existing cues.
        QCOMPARE(CueTableGui::column(2).mid(2),
                 (QStringList{MsInZeit(2250), MsInZeit(2500), MsInZeit(2750)}));
        QCOMPARE(frm_main->cue_count, 3);
        QCOMPARE(frm_main->neueZuendung_Abstand, 250);
    } else {
        // Four rows: the captions, two cues and the blank last row, so nothing was added.
        QCOMPARE(CueTableGui::table().rowCount(), 4);
        QCOMPARE(frm_newign->spin_cuecount->position(), 0);
    }
    // Minus 2 steps over the blank last row to the last cue: row 2 after cancelling, row 5 after
    // three new cues.
    QCOMPARE(frm_main->tbl_selected_row, CueTableGui::table().rowCount() - 2);
    QTest::keyClick(frm_ignselect->ch_select, Qt::Key_Up);
    QCOMPARE(frm_main->tbl_selected_row, CueTableGui::table().rowCount() - 3);
}

void TestIgnselectGui::popupOfBookedRows() {
    CueTableGui::fillShow({"3/4", "3/9", "3/4", "3/4"});
    // Column comes before row in setCell. Row 4 gets its own caption, while row 3 keeps c3 from
    // the fill.
    CueTableGui::table().setCell(8, 4, "Bombe");
    oeffnen(1);
    frm_ignselect->box_select->setCurrentIndex(3);
    // The first booking moves away; the popup lists the rows that still book channel 4.
    doppelklick(1);
    // Row 2 books 3/9, so the popup's rows 3 and 4 are not the selected one, and the later jump to
    // 4 is a real change.
    frm_main->tbl_selected_row = 2;
    // A press is enough to bring up the menu; its visibility is then polled, as it may appear a
    // little later.
    QTest::mousePress(frm_ignselect->ch_select, Qt::RightButton, {}, zelle(4));
    QMenu* pop = frm_ignselect->pop_box_info;
    QTRY_VERIFY(pop->isVisible());
    QStringList texte;
    for (QAction* a : pop->actions())
        texte << a->objectName() + " " + a->text();
    // The object name holds box, channel and row, as in 3, 4, 3. Row 1 is missing because it now
    // books 3/1.
    QCOMPARE(texte, (QStringList{"Kanal_3_4_3 3: c3", "Kanal_3_4_4 4: Bombe"}));
    pop->actions().last()->trigger();
    pop->close();
    QCOMPARE(frm_main->tbl_selected_row, 4);
}

void TestIgnselectGui::fieldColours() {
    // The last entry is for box 5 and matters only after the tab change below.
    CueTableGui::fillShow({"3/5", "3/6", "0/7", "5/20"});
    oeffnen(1);
    frm_ignselect->box_select->setCurrentIndex(3);
    QCOMPARE(farbe(5), kGruen); // the selected row's channel
    QCOMPARE(farbe(6), kRot);   // booked
    QCOMPARE(farbe(8), kWeiss);
    // Box 0 (radio number 100) books channel 7 at the same system address.
    QCOMPARE(farbe(7), kOrange);
    frm_ignselect->box_select->setCurrentIndex(5);
    QCOMPARE(farbe(20), kRot);
    // Channels 14 and 15 are left out on the box set to "CO2 Gustar": 14 has the plain button
    // colour, while the free 16 is white. The space key passes over the same two.
    QCOMPARE(farbe(14), QApplication::palette().color(QPalette::Button));
    QCOMPARE(farbe(16), kWeiss);
    // The field's own picture follows the tab.
    QCOMPARE(frm_ignselect->feld().pixelColor(zelle(20) + QPoint(20, 20)), kRot);
}

void TestIgnselectGui::tabColours() {
    CueTableGui::fillShow({"3/5", "2/6"});
    oeffnen(1);
    BoxTabBar* tabs = frm_ignselect->box_select;
    QCOMPARE(tabs->currentIndex(), 3);
    // Selection outranks booking: box 3 is booked by row 1 but gray as the current tab. Box 2 is
    // booked and green, box 1 has no booking.
    QCOMPARE(tabs->TabBackColor(3), QColor(Qt::gray));
    QCOMPARE(tabs->TabBackColor(2), kGruen);
    QCOMPARE(tabs->TabBackColor(1), QColor(192, 192, 192));
    QCOMPARE(BoxTabBar::TabTextColor(BoxTabBar::TabZustand::Selected), QColor(Qt::yellow));
    QCOMPARE(BoxTabBar::TabTextColor(BoxTabBar::TabZustand::Hot), QColor(Qt::black));
    QCOMPARE(BoxTabBar::TabTextColor(BoxTabBar::TabZustand::Normal), QColor(Qt::white));
    const auto pixel = [tabs](int tab) {
        // Two pixels in from the corner lies on the tab's background, clear of its caption.
        return tabs->grab().toImage().pixelColor(tabs->tabRect(tab).topLeft() + QPoint(2, 2));
    };
    // Under the "Windows" style an unbooked tab is painted white although TabBackColor still
    // answers 192, 192, 192. The green of a booked tab does not depend on the style.
    const bool stil = currentStyleName() != "Windows";
    QCOMPARE(pixel(2), kGruen);
    QCOMPARE(pixel(1), stil ? QColor(192, 192, 192) : kWeiss);
    // Switches the style while the selector is open, so the same tabs are checked again without
    // being rebuilt.
    QVERIFY(applyStyle("Windows"));
    QCOMPARE(pixel(2), kGruen);
    QCOMPARE(pixel(1), kWeiss);
}

void TestIgnselectGui::boxNumberEdit() {
    CueTableGui::fillShow({"3/5"});
    oeffnen(1);
    QLineEdit* reiter = frm_ignselect->reiter;
    QTest::mouseClick(reiter, Qt::LeftButton);
    // The click selects the whole number, so the 6 replaces the old one instead of following it.
    QCOMPARE(reiter->selectedText(), reiter->text());
    QTest::keyClicks(reiter, "6");
    QCOMPARE(frm_ignselect->box_select->currentIndex(), 6);
    QTest::keyClicks(reiter, "x0"); // the letter is swallowed: 60 is past the last box
    // 60 is held to the last box, 7, and the edit is rewritten to match.
    QCOMPARE(frm_ignselect->box_select->currentIndex(), 7);
    QCOMPARE(reiter->text(), QString("7"));
    reiter->clear();
    // Backspace in an empty edit falls back to box 0 and writes the number out.
    QTest::keyClick(reiter, Qt::Key_Backspace);
    QCOMPARE(reiter->text(), QString("0"));
    QCOMPARE(frm_ignselect->box_select->currentIndex(), 0);
}

void TestIgnselectGui::newCueDialogReadsItsOffset() {
    // Set before show(), because the dialog takes count, offset and position from frm_main when it
    // appears.
    frm_main->cue_count = 4;
    frm_main->neueZuendung_Abstand = 1500;
    frm_main->windowX_newign = 120;
    frm_main->windowY_newign = 80;
    frm_newign->show();
    QApplication::setActiveWindow(frm_newign);
    QVERIFY(QTest::qWaitForWindowActive(frm_newign));
    // windowX_newign holds the vertical coordinate and windowY_newign the horizontal one: 120 and
    // 80 give the point (80, 120).
    QCOMPARE(frm_newign->pos(), QPoint(80, 120));
    QCOMPARE(frm_newign->edit_cuecount->text(), QString("4"));
    QCOMPARE(frm_newign->edit_igntime->text(), MsInAbstand(1500));
    QVERIFY(!frm_newign->isAnlegen);
    // Leaving the offset puts it back in the table's form; an unreadable one keeps the last.
    frm_newign->edit_igntime->selectAll();
    QTest::keyClicks(frm_newign->edit_igntime, "2,5");
    // Moving the focus away is what makes the dialog read the offset, which is why the window had
    // to be active first.
    frm_newign->edit_cuecount->setFocus();
    QCOMPARE(frm_newign->edit_igntime->text(), MsInAbstand(2500));
    frm_newign->edit_igntime->setFocus();
    frm_newign->edit_igntime->selectAll();
    QTest::keyClicks(frm_newign->edit_igntime, "zwei");
    frm_newign->edit_cuecount->setFocus();
    QCOMPARE(frm_newign->edit_igntime->text(), MsInAbstand(2500));
    // The arrows count, OK keeps count and offset.
    QTest::mouseClick(frm_newign->spin_cuecount->upButton(), Qt::LeftButton);
    QCOMPARE(frm_newign->edit_cuecount->text(), QString("5"));
    // Moved before OK, which stores the position: 200 across goes to windowY_newign, 90 down to
    // windowX_newign.
    frm_newign->move(200, 90);
    QTest::mouseClick(frm_newign->btn_ok, Qt::LeftButton);
    QVERIFY(!frm_newign->isVisible());
    QVERIFY(frm_newign->isAnlegen);
    QCOMPARE(frm_main->cue_count, 5);
    QCOMPARE(frm_main->neueZuendung_Abstand, 2500);
    QCOMPARE(frm_main->windowX_newign, 90);
    QCOMPARE(frm_main->windowY_newign, 200);
}

QTEST_MAIN(TestIgnselectGui)
#include "tst_ignselect_gui.moc"
