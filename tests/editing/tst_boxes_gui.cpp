/*
 * Drives the box window with synthetic mouse, key and wheel events and checks what reaches
 * frm_main, its box grid and the files on disk. Each test starts with the four boxes of kind 70
 * that init() puts into frm_main; oeffnen() then shows the window and checks its starting state.
 * The helpers count rows like the box grid, with the captions as row 0, so row 3 is box 2. Modal
 * windows block the call that opens them, so whenModal() is given the steps for the dialog before
 * the click or menu action that opens it.
 */
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/settingsfile.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "editing/boxfenster.h"
#include "editing/ui/unit_box_import.h"
#include "editing/ui/unit_boxes.h"
#include "editing/ui/unit_boxes_sysadr.h"
#include "platform/dialogs.h"
#include "support/scripteddialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "support/brennerfixture.h"
#include "support/modaldialog.h"
#include "support/tempprogramfolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

namespace {
QTableView* grid() {
    return frm_boxes->tbl_box;
}
// The caption row is counted here but is no row of the model, hence row - 1: row 3 is model row 2,
// which is box 2.
QPoint mitte(int col, int row) {
    return grid()->visualRect(grid()->model()->index(row - 1, col)).center();
}
void klick(int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(grid()->viewport(), button, {}, mitte(col, row));
}
QString art(int box) {
    return frm_main->tbl_box.cell(3, box + 1);
}
void rad(int schritte) {
    const QPoint at = mitte(3, 2);
    // One wheel notch is 120 units and a negative vertical delta turns towards the user, so rad(1)
    // asks for one row down.
    QWheelEvent e(at, grid()->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * schritte), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid()->viewport(), &e);
}
// Picks list item `item` of the open chooser with the mouse.
void waehlen(int item) {
    QAbstractItemView* list = frm_boxes->kanalAnzahl->view();
    // The popup may appear a moment after the click, so the list must be visible before an item's
    // position is used. A failure here leaves only this helper, not the calling test.
    QTRY_VERIFY(list->isVisible());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(item, 0)).center());
}
} // namespace

// Qt Test finds the private slots by name: init() and cleanup() run around each test and each data
// row, and systemAddress_data() supplies the rows of systemAddress(). A helper such as oeffnen()
// stays outside that section, or it would run as a test.
class TestBoxesGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void chooser();
    void chooserKeysAndWheel();
    void rightClickRepeatsTheLastKind();
    void selectedRowIsDrawn();
    void defaultBoxButtons();
    void systemAddress_data();
    void systemAddress();
    void noAddressDialogInGeneration2();
    void applyingTheWindowToTheShow();
    void boxFileChoice();
    void windowPlace();

private:
    void oeffnen();
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

void TestBoxesGui::init() {
    Screen::setPrimarySize({1920, 1080});
    // The folder and its Brenner.xml exist before the windows are created. cleanup() goes the
    // other way, so the windows are destroyed while their folder is still there.
    m_dir = std::make_unique<TempProgramFolder>();
    m_dir->write("Brenner.xml", brennerFixtureXml());
    m_windows = std::make_unique<WindowSet>();
    frm_main->boxes_count = 4;
    for (int b = 0; b < 4; ++b)
        frm_main->boxes[size_t(b)] = {50, 100 + b, 70, 0};
    frm_main->system_generation = 1;
    Dialogs::clearShown();
}

void TestBoxesGui::cleanup() {
    m_windows.reset();
    m_dir.reset();
}

void TestBoxesGui::oeffnen() {
    frm_boxes->show();
    QApplication::setActiveWindow(frm_boxes);
    QVERIFY(QTest::qWaitForWindowActive(frm_boxes));
    // The current cell starts at the top left, but that does not count as a selected row and must
    // not open the chooser.
    QCOMPARE(frm_boxes->tbl_selected_row, -1);
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(0, 0));
    QVERIFY(!frm_boxes->kanalAnzahl->isVisible());
}

void TestBoxesGui::chooser() {
    oeffnen();
    QCOMPARE(grid()->model()->rowCount(), 4);
    QCOMPARE(grid()->model()->headerData(3, Qt::Horizontal).toString(), SprachtextHolen("tblcaption_boxes3"));
    klick(3, 3);
    QComboBox* c = frm_boxes->kanalAnzahl;
    QVERIFY(c->isVisible());
    QCOMPARE(c->geometry(), grid()->visualRect(grid()->model()->index(2, 3)));
    QCOMPARE(c->currentText(), QString("70"));
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    QCOMPARE(items, (QStringList{"5", "20", "30", "70", "Zezezororire WQ7", "Q7 Ignaro", "CO2 Gustar"}));
    waehlen(5);
    QTRY_VERIFY(!c->isVisible());
    QCOMPARE(art(2), QString("Q7 Ignaro"));
    QCOMPARE(frm_boxes->lastType, QString("Q7 Ignaro"));
    // Another column closes the chooser without a choice.
    klick(3, 2);
    QVERIFY(c->isVisible());
    klick(0, 2);
    QVERIFY(!c->isVisible());
    QCOMPARE(art(1), QString("70"));
}

void TestBoxesGui::chooserKeysAndWheel() {
    oeffnen();
    QComboBox* c = frm_boxes->kanalAnzahl;
    // A typed item is taken when the chooser is left with Tab, which moves on to the next cell.
    klick(3, 2);
    QVERIFY(c->isVisible());
    // The popup would take the keys, so it is closed first. Selecting the whole text makes the
    // typed 20 replace the 70 already there.
    c->hidePopup();
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), "20");
    QTest::keyClick(c->lineEdit(), Qt::Key_Tab);
    QVERIFY(!c->isVisible());
    QCOMPARE(art(1), QString("20"));
    // Column 3 is the last one, so Tab from box 1 wraps to column 0 of box 2.
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(2, 0));
    QVERIFY(grid()->hasFocus());
    // A text that is no item changes nothing.
    klick(3, 2);
    c->hidePopup();
    c->lineEdit()->selectAll();
    QTest::keyClicks(c->lineEdit(), "99");
    QTest::keyClick(c->lineEdit(), Qt::Key_Tab);
    QCOMPARE(art(1), QString("20"));
    QCOMPARE(frm_boxes->lastType, QString("20"));
    // The wheel moves through column 3 without opening the chooser.
    klick(2, 2);
    grid()->setCurrentIndex(grid()->model()->index(1, 3));
    QVERIFY(c->isVisible());
    c->hidePopup();
    // setCurrentIndex() reports a change only when the cell differs, so the current cell goes back
    // to column 0 before the next jump to column 3.
    klick(0, 1);
    grid()->setCurrentIndex(grid()->model()->index(0, 3));
    c->hidePopup();
    klick(0, 1);
    // scrollrad lets one arrival in column 3 pass without opening the chooser, and that arrival
    // clears it. Here it is set by hand.
    frm_boxes->scrollrad = true;
    grid()->setCurrentIndex(grid()->model()->index(0, 3));
    QVERIFY(!c->isVisible());
    QVERIFY(!frm_boxes->scrollrad);
    rad(1);
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(1, 3));
    QVERIFY(!c->isVisible());
    rad(1);
    QCOMPARE(grid()->currentIndex(), grid()->model()->index(2, 3));
    QVERIFY(!c->isVisible());
    QVERIFY(!frm_boxes->scrollrad);
}

void TestBoxesGui::rightClickRepeatsTheLastKind() {
    oeffnen();
    klick(3, 3, Qt::RightButton);
    QCOMPARE(art(2), QString("70")); // nothing chosen yet
    klick(3, 4);
    waehlen(6);
    QTRY_COMPARE(art(3), QString("CO2 Gustar"));
    klick(3, 1, Qt::RightButton);
    QCOMPARE(art(0), QString("70")); // never box 0
    klick(3, 2, Qt::RightButton);
    QCOMPARE(art(1), QString("CO2 Gustar"));
    // Outside column 3 a right click copies no kind, yet it still selects the row.
    klick(2, 3, Qt::RightButton);
    QCOMPARE(art(2), QString("70"));
    QCOMPARE(frm_boxes->tbl_selected_row, 3);
}

void TestBoxesGui::selectedRowIsDrawn() {
    oeffnen();
    klick(0, 3);
    QCOMPARE(frm_boxes->tbl_selected_row, 3);
    const QImage bild = grid()->viewport()->grab().toImage();
    // The click went to column 0 but column 1 is sampled, which shows that the colour covers the
    // row and not just the current cell. The point lies 3 pixels inside the corner, clear of the
    // cell border.
    const QRect gewaehlt = grid()->visualRect(grid()->model()->index(2, 1));
    const QRect andere = grid()->visualRect(grid()->model()->index(1, 1));
    QCOMPARE(bild.pixelColor(gewaehlt.bottomRight() - QPoint(3, 3)), Tfrm_boxes::auswahlFarbe());
    QVERIFY(bild.pixelColor(andere.bottomRight() - QPoint(3, 3)) != Tfrm_boxes::auswahlFarbe());
}

void TestBoxesGui::defaultBoxButtons() {
    oeffnen();
    klick(3, 2);
    waehlen(4);
    QTRY_COMPARE(art(1), QString("Zezezororire WQ7"));
    QTest::mouseClick(frm_boxes->btn_standard_speichern, Qt::LeftButton);
    // Box 1 is stored as the number 72, not by its name. count holds the highest box number, so
    // boxes 0 to 3 give "3".
    const IniFile ini(m_dir->file("default.box"));
    QCOMPARE(ini.readString("Box_List", "box_1_kanalanz", QString()), QString("72"));
    QCOMPARE(ini.readString("Box_Count", "count", QString()), QString("3"));
    QCOMPARE(ini.readString("Box_Count", "brenner", QString()), QString("1"));

    // Box 2 is changed after the save, so restoring must bring back its 70 while box 1 keeps the
    // saved kind.
    klick(3, 3);
    waehlen(0);
    QTRY_COMPARE(art(2), QString("5"));
    QTest::mouseClick(frm_boxes->btn_standard_herstellen, Qt::LeftButton);
    QCOMPARE(art(1), QString("Zezezororire WQ7"));
    QCOMPARE(art(2), QString("70"));
    QCOMPARE(grid()->model()->rowCount(), 4);
}

void TestBoxesGui::systemAddress_data() {
    QTest::addColumn<QString>("adresse");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("danach"); // box 2's address afterwards
    QTest::addColumn<bool>("offen");
    // A code belongs to one address: the code for 8 is a readable number but does not fit 7. A
    // wrong code closes the dialog and leaves the address at 50; a blank address keeps it open.
    const Zugangscode z;
    QTest::newRow("accepted") << "7" << QString::number(z.fuer(7)) << "" << "7" << false;
    QTest::newRow("letters in the code") << "7" << "12ab" << "msg_box_wrongpass" << "50" << false;
    QTest::newRow("wrong code") << "7" << QString::number(z.fuer(8)) << "msg_box_wrongpass" << "50" << false;
    QTest::newRow("blank address") << "" << QString::number(z.fuer(7)) << "msg_box_adresse_ungueltig" << "50" << true;
}

void TestBoxesGui::systemAddress() {
    QFETCH(QString, adresse);
    QFETCH(QString, code);
    QFETCH(QString, meldung);
    QFETCH(QString, danach);
    QFETCH(bool, offen);
    oeffnen();
    QStringList gezeigt;
    bool nochOffen = false;
    // The click below does not return until the dialog closes, so the steps are handed over first.
    // What the dialog showed is kept in outer variables, because a failed check inside the lambda
    // leaves only the lambda.
    whenModal([&](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_boxes_sysadr));
        Tfrm_boxes_sysadr* s = frm_boxes_sysadr;
        gezeigt << s->tbl_oldbox->item(0, 0)->text() << s->tbl_oldbox->item(0, 2)->text() << s->edit_sysadr->text();
        QCOMPARE(s->focusWidget(), static_cast<QWidget*>(s->edit_sysadr));
        s->edit_sysadr->clear();
        QTest::keyClicks(s->edit_sysadr, adresse);
        QTest::keyClicks(s->edit_sysadr_password, code);
        QTest::keyClick(s->edit_sysadr_password, Qt::Key_Return);
        nochOffen = s->isVisible();
    });
    klick(1, 3);
    QCOMPARE(gezeigt, (QStringList{"2", "102", "50"}));
    QCOMPARE(nochOffen, offen);
    QCOMPARE(frm_main->tbl_box.cell(1, 3), danach);
    QCOMPARE(Dialogs::shownTexts(), meldung.isEmpty() ? QStringList() : QStringList{SprachtextHolen(meldung)});
    // The code is never kept.
    QVERIFY(frm_boxes_sysadr->edit_sysadr_password->text().isEmpty());
}

void TestBoxesGui::noAddressDialogInGeneration2() {
    frm_main->system_generation = 2;
    oeffnen();
    klick(1, 3);
    QVERIFY(!frm_boxes_sysadr->isVisible());
    QCOMPARE(frm_boxes->tbl_selected_row, 3);
}

void TestBoxesGui::applyingTheWindowToTheShow() {
    frm_main->show();
    frm_main->show_filename = m_dir->file("show.vlm3");
    ShowTable& t = frm_main->showTable;
    t.setRowCount(4);
    // Cue 1 is on box 2, which changes its kind; cue 2 on box 1 is there to show that other cues
    // stay as they are.
    t.setRow(1, {"1", "2/3", "000:01,00", "", "0", "0", "c", "    0,55", "Flamme"});
    t.setRow(2, {"2", "1/4", "000:02,00", "", "0", "0", "e", "    0,00", "Bombe"});
    frm_main->rebuildBookkeeping();
    whenModal([](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_boxes));
        klick(3, 3);
        waehlen(4);
        QTRY_COMPARE(art(2), QString("Zezezororire WQ7"));
        QTest::mouseClick(frm_boxes->btn_ok, Qt::LeftButton);
    });
    frm_main->menu_setup_boxes->trigger();
    QCOMPARE(frm_main->boxes[2][2], 72);
    QCOMPARE(frm_main->brenner_kanal.size(), size_t(1));
    // The gas cue takes its group from its effect time; the ordinary cue keeps its letter.
    QCOMPARE(t.row(1).mid(5, 3), (QStringList{"3", "f", "    0,60"}));
    QCOMPARE(t.row(2).mid(5, 3), (QStringList{"0", "e", "    0,00"}));
    const IniFile ini(m_dir->file("show.box"));
    QCOMPARE(ini.readString("Box_List", "box_2_kanalanz", QString()), QString("72"));
}

void TestBoxesGui::boxFileChoice() {
    // count=2 is the highest box number, so three boxes are loaded. Kind 5 differs from the 70 set
    // in init(), which proves that this file was read.
    m_dir->write("shows/andere.box", "[Box_Count]\r\ncount=2\r\n[Box_List]\r\nbox_1_kanalanz=5\r\n");
    bool gezeigt = false;
    whenModal([&gezeigt](QDialog* d) {
        gezeigt = d == frm_box_import;
        QListWidget* liste = frm_box_import->boxListe;
        QCOMPARE(liste->count(), 2);
        QCOMPARE(liste->currentRow(), 0);
        QCOMPARE(liste->item(0)->text(), SprachtextHolen("default_box_einstellungen"));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(1)).center());
        QTest::mouseClick(frm_box_import->cbAuswahlUebernehmen, Qt::LeftButton);
        QTest::mouseClick(frm_box_import->bUebernehmen, Qt::LeftButton);
    });
    frm_main->programmStart = false;
    // No neu.box lies beside neu.vlm3, so the choice is offered. The chosen settings are then
    // saved under the show's own name.
    frm_main->BoxDateiLaden(m_dir->file("shows/neu.vlm3"));
    QVERIFY(gezeigt);
    QCOMPARE(frm_main->box_filename, m_dir->file("shows/neu.box"));
    QCOMPARE(frm_main->boxes_count, 3);
    QCOMPARE(frm_main->boxes[1][2], 5);
    QVERIFY(QFileInfo::exists(m_dir->file("shows/neu.box")));
}

void TestBoxesGui::windowPlace() {
    frm_main->windowX_boxes = 100; // the top
    frm_main->windowY_boxes = 50;  // the left
    oeffnen();
    // The names run against the axes: windowX_boxes = 100 becomes y and windowY_boxes = 50 becomes
    // x. After move(70, 30) they hold 30 and 70.
    QCOMPARE(frm_boxes->pos(), QPoint(50, 100));
    frm_boxes->move(70, 30);
    QTest::mouseClick(frm_boxes->btn_ok, Qt::LeftButton);
    QVERIFY(!frm_boxes->isVisible());
    QCOMPARE(frm_main->windowX_boxes, 30);
    QCOMPARE(frm_main->windowY_boxes, 70);
    // A place the screen does not reach opens at the corner.
    frm_main->windowX_boxes = 5000;
    oeffnen();
    QCOMPARE(frm_boxes->pos(), QPoint(0, 0));
}

QTEST_MAIN(TestBoxesGui)
#include "tst_boxes_gui.moc"
