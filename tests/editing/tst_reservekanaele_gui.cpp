/*
 * Drives the reserve-channel manager with mouse and key events and checks that each edit arrives
 * in the entries held by the main window, in the list lines and in the state of the save button.
 * Every test starts with newly started program windows and ends by stopping them. Modal dialogs
 * block the click that opens them, so a test registers a whenModal callback or queues a dialog
 * answer first and clicks afterwards. The small helpers turn a page and line, a list text or a
 * menu name into such clicks.
 */
#include "console/ui/unit_watcher.h"
#include "support/scripteddialogs.h"
#include "editing/ui/bildfeld.h"
#include "editing/ui/unit_button_auswahl.h"
#include "editing/ui/unit_eingabe.h"
#include "editing/ui/unit_icon_auswahl.h"
#include "editing/ui/unit_reservekanaele.h"
#include "editing/ui/unit_standardreservekanal.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "support/cuetablegui.h"
#include "support/mainwindowgui.h"
#include "support/programwindows.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace CueTableGui;

namespace {

// Looked up on each call, so no window pointer is carried from one test to the next.
Tfrm_reservekanaele* rk() { return frm_reservekanaele; }
TReservekanal& entry(int index) { return *frm_main->reservekanaele[size_t(index)]; }

// A left click on line `line` of page `page` (the page's tab first).
void clickLine(int page, int line) {
    QTabWidget* tabs = rk()->pcReservekanaele;
    if (tabs->currentIndex() != page)
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
    QListWidget* list = rk()->listen[page];
    // An item outside the visible part has a rectangle outside the viewport and the click would
    // miss it, so the list is scrolled first.
    list->scrollToItem(list->item(line));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
}

// The list line with this text, chosen with the mouse.
void choose(QComboBox* box, const QString& text) {
    // An editable list opens on its arrow.
    QTest::mouseClick(box, Qt::LeftButton, {}, box->isEditable() ? QPoint(box->width() - 8, box->height() / 2) : QPoint());
    QAbstractItemView* view = box->view();
    // A failed check leaves just this helper. The failure is recorded, but the calling test goes
    // on with its next line.
    QTRY_VERIFY(view->isVisible());
    const int row = box->findText(text);
    QVERIFY2(row >= 0, qPrintable(text));
    // The arrow keys to the line, then Return (a click right after the list opened counts as
    // the click that opened it).
    int at = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
    // Without a current line the arrow keys have no known start, so Home sets one.
    if (at < 0) {
        QTest::keyClick(view, Qt::Key_Home);
        at = 0;
    }
    // With the current line at 2 and the wanted one at 5 this presses Down three times, and the
    // second loop then does nothing. One key press has to move exactly one line for the count to
    // hold.
    for (; at < row; ++at)
        QTest::keyClick(view, Qt::Key_Down);
    for (; at > row; --at)
        QTest::keyClick(view, Qt::Key_Up);
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
}

// The popup entry `name` after a right click on line `line` of the current page.
void popup(int line, const char* name) {
    QListWidget* list = rk()->listen[rk()->pcReservekanaele->currentIndex()];
    // The line has to be in view already, since nothing scrolls here; the tests call clickLine on
    // it first. The menu must open without blocking, because the click on its entry is sent after
    // this call returns.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(line)).center());
    QTRY_VERIFY(rk()->pmListeMenue->isVisible());
    QAction* a = rk()->pmListeMenue->findChild<QAction*>(name);
    // A disabled entry would swallow the click without a sign, so it is reported here.
    QVERIFY(a && a->isEnabled());
    QTest::mouseClick(rk()->pmListeMenue, Qt::LeftButton, {}, rk()->pmListeMenue->actionGeometry(a).center());
    QTRY_VERIFY(!rk()->pmListeMenue->isVisible());
}

// Types `keys` (key object names) on the on-screen keyboard that a click on `field` opens.
void keyboardInto(QWidget* field, const QStringList& keys) {
    // Registered before the click on the field, because that click returns only when the keyboard
    // dialog has closed. The closing bEingeben is pressed here, so callers name just the keys to
    // type.
    whenModal([keys](QDialog*) {
        for (const QString& k : keys)
            QTest::mouseClick(frm_eingabe->findChild<QPushButton*>(k), Qt::LeftButton);
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    QTest::mouseClick(field, Qt::LeftButton);
}

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

// The slots share one ProgramWindows object, and init and cleanup start and stop it around each of
// them.
class TestReservekanaeleGui : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_program.start();
        setMinutenformAktiv(true);
        // These two values are what boxAndChannel relies on: boxes 0 to 20 in the list and 30
        // channels for box 3.
        frm_main->max_boxes_count = 20;
        frm_main->boxes[3][2] = 30;
        frm_main->show();
        activate();
        // Done last, so that starting and showing the windows cannot leave the flag set. Several
        // tests read it to tell whether their own action changed the show.
        frm_main->show_changed = false;
    }
    // Runs after a failed test too, so its windows do not reach the next one.
    void cleanup() { m_program.stop(); }

    void opensOnTheConsolesEntry();
    void groupPageLinesAndPartners();
    void zAsSafetyGroup_data();
    void zAsSafetyGroup();
    void shortcuts();
    void copyPasteDelete();
    void sequenceRowsAndDuration();
    void boxAndChannel();
    void picturesFromThePickers();
    void resetFromTheTemplate();
    void resetModeLeftWithoutTakingOver();
    void saveAndClose();

private:
    ProgramWindows m_program;
};

void TestReservekanaeleGui::opensOnTheConsolesEntry() {
    // The console's index picks the page and line the manager opens on: 45 / 20 is page 2, and the
    // remainder 5 is the line.
    frm_watcher->watcherReserveIndex = 45;
    frm_main->menu_setup_reservekanaele_verwalten->trigger();
    QVERIFY(rk()->isVisible());
    QVERIFY(!rk()->isModal());
    QCOMPARE(rk()->pcReservekanaele->currentIndex(), 2);
    QCOMPARE(rk()->getReservekanalIndex(), 45);
    QCOMPARE(rk()->eName->text(), QString("R 46"));
    QCOMPARE(rk()->listen[2]->item(5)->text(), QString("46: R 46: Reserve"));
    QCOMPARE(rk()->listen[0]->item(0)->text(), QString(" 1: R 1: Reserve"));
    QCOMPARE(rk()->listen[4]->item(3)->text(), QString("Gr.2: Gr. 2: -"));
    QCOMPARE(rk()->pos(), QPoint(0, 0));
    // Opening alone is no change, so there is nothing to save yet.
    QVERIFY(!rk()->bSpeichern->isVisible());
    QCOMPARE(rk()->cbFunktion->count(), 5);
    QVERIFY(rk()->pBoxKanal->isVisible());
}

void TestReservekanaeleGui::groupPageLinesAndPartners() {
    rk()->show();
    clickLine(4, 2); // entry 82: group 2, deactivate
    QCOMPARE(rk()->getReservekanalIndex(), 82);
    // On the group page the function is fixed by the line, so the list holds a single text and is
    // disabled.
    QCOMPARE(items(rk()->cbFunktion), QStringList(SprachtextHolen("funktion_deact_gruppe")));
    QVERIFY(!rk()->cbFunktion->isEnabled());
    QCOMPARE(entry(82).EFunktion, 4);
    QVERIFY(rk()->pGruppeAktivierenDeaktivieren->isVisible());
    QVERIFY(rk()->rbGruppeDevice->isChecked());

    choose(rk()->cbGruppeBez, "C");
    QCOMPARE(entry(82).EDeactGruppe, QString("C"));
    // The two entries of a group work as a pair: a letter chosen for the deactivating entry 82 is
    // copied to the activating entry 83, which keeps its own function 3 and is marked as changed.
    QCOMPARE(entry(83).EFunktion, 3);
    QCOMPARE(entry(83).EDeactGruppe, QString("C"));
    QVERIFY(entry(83).EGeaendert);
    QVERIFY(frm_main->show_changed);
    QVERIFY(rk()->bSpeichern->isVisible());

    // The kind of group decides the case of the letter. Going to ignition turns "C" into "c" in
    // both partners, and going back to device restores "C".
    QTest::mouseClick(rk()->rbGruppeIgnition, Qt::LeftButton);
    QCOMPARE(entry(82).EArtGruppe, QString("Ign"));
    QCOMPARE(entry(82).EDeactGruppe, QString("c"));
    QCOMPARE(entry(83).EArtGruppe, QString("Ign"));
    QCOMPARE(entry(83).EDeactGruppe, QString("c"));
    QCOMPARE(rk()->cbGruppeBez->currentText(), QString("c"));
    QCOMPARE(rk()->cbGruppeBez->itemText(27), QString("all"));
    QTest::mouseClick(rk()->rbGruppeDevice, Qt::LeftButton);
    QCOMPARE(entry(83).EDeactGruppe, QString("C"));

    clickLine(4, 3); // the partner shows what it got
    QCOMPARE(rk()->cbGruppeBez->currentText(), QString("C"));
    QCOMPARE(items(rk()->cbFunktion), QStringList(SprachtextHolen("funktion_act_gruppe")));
}

void TestReservekanaeleGui::zAsSafetyGroup_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestReservekanaeleGui::zAsSafetyGroup() {
    QFETCH(bool, yes);
    rk()->show();
    clickLine(0, 4);
    choose(rk()->cbFunktion, SprachtextHolen("funktion_act_gruppe"));
    QCOMPARE(entry(4).EFunktion, 3);
    QCOMPARE(entry(4).EArtGruppe, QString("Dev"));
    // The question appears while the letter is being chosen, so the answer has to be waiting
    // before that.
    Dialogs::queueAnswer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    choose(rk()->cbGruppeBez, "Z");
    QCOMPARE(Dialogs::shownTexts(), QStringList(SprachtextHolen("Z_als_Sicherheitsgruppe")));
    // No puts the group back to "-" and leaves the description alone. Yes keeps "Z" and replaces
    // the description as well.
    QCOMPARE(entry(4).EDeactGruppe, QString(yes ? "Z" : "-"));
    QCOMPARE(entry(4).EBeschreibung, yes ? SprachtextHolen("Funksignal_aktivieren") : QString("Reserve"));
    QCOMPARE(rk()->eBeschreibung->text(), entry(4).EBeschreibung);
}

void TestReservekanaeleGui::shortcuts() {
    rk()->show();
    clickLine(0, 0);
    choose(rk()->cbShortcut, "a");
    QCOMPARE(entry(0).EShortcut, QString("a"));
    clickLine(0, 1);
    // A shortcut belongs to one entry at a time, so the "a" given to entry 0 is no longer offered
    // to entry 1.
    QVERIFY(rk()->cbShortcut->findText("a") < 0);
    QCOMPARE(rk()->cbShortcut->count(), 62);

    // Typing on the computer keyboard stores nothing.
    rk()->eShortcut->setFocus();
    QTest::keyClick(rk()->eShortcut, Qt::Key_X);
    QCOMPARE(entry(1).EShortcut, QString("-"));

    // The keyboard is put into upper case beforehand, so the following "a" shows that opening it
    // from this field switches it to lower case.
    frm_eingabe->fnSchreibeGroßbuchstaben();
    keyboardInto(rk()->eShortcut, {"bA"}); // the field asks for lower case
    // The typed "a" clashes with entry 0. The message ends with that entry's name, and both field
    // and entry stay at "-".
    QCOMPARE(Dialogs::shownTexts(), QStringList(SprachtextHolen("shortcut_doppelt") + " R 1"));
    QCOMPARE(rk()->eShortcut->text(), QString("-"));
    QCOMPARE(entry(1).EShortcut, QString("-"));
    // Emptied so that the next check sees only messages from the second attempt.
    Dialogs::clearShown();
    // The size key changes to upper case first. "A" and "a" count as different shortcuts, so this
    // one is accepted without a message.
    keyboardInto(rk()->eShortcut, {"bGroesse", "bA"});
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(entry(1).EShortcut, QString("A"));

    // The name is "R 2": two backspaces remove the digit and the space, and X makes it "RX".
    keyboardInto(rk()->eName, {"bBackBuchstaben", "bBackBuchstaben", "bX"});
    QCOMPARE(entry(1).EName, QString("RX"));
    QCOMPARE(rk()->listen[0]->item(1)->text(), QString(" 2: RX: Reserve"));
    rk()->eBeschreibung->setFocus();
    // The cursor goes to the end, so the typed character is appended to "Reserve".
    rk()->eBeschreibung->end(false);
    QTest::keyClicks(rk()->eBeschreibung, "!");
    QCOMPARE(entry(1).EBeschreibung, QString("Reserve!"));
    QCOMPARE(rk()->listen[0]->item(1)->text(), QString(" 2: RX: Reserve!"));
    QVERIFY(entry(1).EGeaendert);
}

void TestReservekanaeleGui::copyPasteDelete() {
    // Set before the window is shown and the line clicked, so the form reads these values when it
    // loads entry 0.
    entry(0).EShortcut = "a";
    entry(0).EBox = 3;
    entry(0).EKanal = 9;
    rk()->show();
    clickLine(0, 0);
    popup(0, "pmKopieren");
    clickLine(0, 2);
    popup(2, "pmEinfuegen");
    // The name is copied with the entry, but the number in front of the list line belongs to the
    // position. The line therefore reads 3 with the name R 1.
    QCOMPARE(entry(2).EName, QString("R 1"));
    QCOMPARE(entry(2).EKanal, 9);
    QCOMPARE(entry(2).EShortcut, QString("-")); // entry 1 keeps its "a"
    QCOMPARE(rk()->listen[0]->item(2)->text(), QString(" 3: R 1: Reserve"));
    QCOMPARE(rk()->cbKanal->currentText(), QString("9"));
    QCOMPARE(rk()->getReservekanalIndex(), 2);
    QVERIFY(!rk()->pmKopieren->isEnabled());

    // A page with no selected line: paste stays enabled and does nothing.
    QTest::mouseClick(rk()->pcReservekanaele->tabBar(), Qt::LeftButton, {},
                      rk()->pcReservekanaele->tabBar()->tabRect(1).center());
    QVERIFY(rk()->pmEinfuegen->isEnabled());
    // Changing the page by its tab selects no line, which gives index -1. Paste must check for
    // that, and the first entry of the page keeps its name.
    QCOMPARE(rk()->getReservekanalIndex(), -1);
    rk()->pmEinfuegen->trigger();
    QCOMPARE(entry(20).EName, QString("R 21"));

    clickLine(4, 0);
    popup(0, "pmLoeschen");
    // Deleting empties the entry but keeps its line: the group number in front stays, while the
    // name becomes "-" and the function 0.
    QCOMPARE(entry(80).EName, QString("-"));
    QCOMPARE(entry(80).EFunktion, 0);
    QCOMPARE(rk()->listen[4]->item(0)->text(), QString("Gr.1: -: -"));
    QCOMPARE(rk()->eName->text(), QString("-"));
    QVERIFY(!rk()->pmEinfuegen->isEnabled());
    QVERIFY(frm_main->show_changed);
}

void TestReservekanaeleGui::sequenceRowsAndDuration() {
    fillShow({"1/1", "1/2", "1/3"});
    // The times read minutes:seconds,hundredths. Row 1 is at 10 s, row 2 at 610 s and row 3 at
    // 609,99 s, so row 3 lies before row 2. The pair puts the length limit to the test on both
    // sides.
    table().setCell(2, 1, "000:10,00");
    table().setCell(2, 2, "010:10,00");
    table().setCell(2, 3, "010:09,99");
    rk()->show();
    clickLine(0, 6);
    choose(rk()->cbFunktion, SprachtextHolen("funktion_sequenz"));
    QVERIFY(rk()->pSequenz->isVisible());
    QCOMPARE(entry(6).ESeqStartzeit, QString("000:10,00"));
    // From row 1 to row 2 are 610 - 10 = 600 s, which is refused. Row 3 gives 599,99 s and is
    // accepted.
    choose(rk()->eEndzeile, "2");
    QCOMPARE(Dialogs::shownTexts(), QStringList(SprachtextHolen("reservekanal_zu_lange")));
    QCOMPARE(rk()->eDauer->text(), QString("###,##"));
    // The marks for an unusable duration are stored in the entry too, not just shown.
    QCOMPARE(entry(6).ESeqDauer, QString("###,##"));
    choose(rk()->eEndzeile, "3");
    QCOMPARE(rk()->eDauer->text().trimmed(), QString("599,99"));
    QCOMPARE(entry(6).ESeqEndzeile, 3);
    QCOMPARE(entry(6).ESeqEndzeit, QString("010:09,99"));
    // The whole text is selected so that typing replaces it. The "x" is dropped and the "3"
    // remains, which makes start and end the same row and the duration 0,00.
    rk()->eStartzeile->lineEdit()->selectAll();
    QTest::keyClicks(rk()->eStartzeile->lineEdit(), "x3");
    QCOMPARE(rk()->eStartzeile->currentText(), QString("3"));
    QCOMPARE(rk()->eDauer->text().trimmed(), QString("0,00"));
    // This empties the start row. The duration shows marks again, while the entry keeps the last
    // valid start row 3.
    QTest::keyClick(rk()->eStartzeile->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(rk()->eDauer->text(), QString("###"));
    QCOMPARE(entry(6).ESeqStartzeile, 3);
}

void TestReservekanaeleGui::boxAndChannel() {
    rk()->show();
    clickLine(0, 9);
    QCOMPARE(rk()->cbBox->count(), 21); // 0 .. max_boxes_count
    choose(rk()->cbBox, "3");
    QCOMPARE(entry(9).EBox, 3);
    // The channel list follows the chosen box: 30 for box 3 as set in init, and 70 again for box 0
    // further down.
    QCOMPARE(rk()->cbKanal->count(), 30);
    choose(rk()->cbKanal, "17");
    QCOMPARE(entry(9).EKanal, 17);
    choose(rk()->cbBox, "0");
    QCOMPARE(rk()->cbKanal->count(), 70);
}

void TestReservekanaeleGui::picturesFromThePickers() {
    rk()->show();
    clickLine(0, 0);
    // Comparing the dialog first makes sure that the click on the picture opened the colour picker
    // and no other window.
    whenModal([](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_button_auswahl));
        QTest::mouseClick(frm_button_auswahl->findChild<QLabel*>("iFarbe5"), Qt::LeftButton);
    });
    QTest::mouseClick(rk()->imageOn, Qt::LeftButton);
    // The path is stored with a backslash. The pixmap check after it shows that the file was found
    // and loaded from that path.
    QCOMPARE(entry(0).EImageOn, QString("img\\Button5.png"));
    QVERIFY(!rk()->imageOn->pixmap().isNull());
    // The pick passes through this field of the template editor, which still holds Button5 when
    // the picker is opened again for imageOff. The cancelled picks after this have to leave
    // Button2 in place.
    QCOMPARE(frm_standardreservekanal->gewaehlteFarbe, QString("img\\Button5.png"));

    // Closed by its frame: no picture is taken, not even the earlier pick.
    whenModal([](QDialog* d) { d->close(); });
    QTest::mouseClick(rk()->imageOff, Qt::LeftButton);
    QCOMPARE(entry(0).EImageOff, QString("img\\Button2.png"));
    whenModal([](QDialog*) { QTest::mouseClick(frm_button_auswahl->findChild<QPushButton*>("bFarbeAbbruch"), Qt::LeftButton); });
    QTest::mouseClick(rk()->imageOff, Qt::LeftButton);
    QCOMPARE(entry(0).EImageOff, QString("img\\Button2.png"));

    whenModal([](QDialog*) { QTest::mouseClick(frm_icon_auswahl->findChild<QLabel*>("IIcon1"), Qt::LeftButton); });
    QTest::mouseClick(rk()->iIcon, Qt::LeftButton);
    QCOMPARE(entry(0).EIcon, QString("img\\icon1.png"));
    rk()->close();

    // The template editor takes a pick of its own.
    whenModal([](QDialog*) {
        whenModal([](QDialog*) { QTest::mouseClick(frm_icon_auswahl->findChild<QLabel*>("iIcon13"), Qt::LeftButton); });
        QTest::mouseClick(frm_standardreservekanal->iIcon, Qt::LeftButton);
        QTest::mouseClick(frm_standardreservekanal->bUebernehmen, Qt::LeftButton);
    });
    // Two dialogs are nested here: the outer callback runs inside the template editor and
    // registers the inner one before its own click opens the icon picker.
    frm_main->menu_setup_reservekanaele_standard->trigger();
    QCOMPARE(frm_main->standardReservekanal.EIcon, QString("img\\icon13.png"));
}

void TestReservekanaeleGui::resetFromTheTemplate() {
    entry(5).EShortcut = "q";
    entry(5).EAnzAbschuss = 2;
    // Set to a value other than 1, so the callback can show that the reset mode changes it.
    frm_main->standardReservekanal.EFunktion = 2;
    rk()->show();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // Starts as false, so the check after the click also fails if the callback never runs.
    bool forced = false;
    whenModal([&](QDialog*) {
        // While the dialog is open in reset mode the template itself is already set to function 1
        // and box 1, not just the controls that show it.
        forced = frm_standardreservekanal->cbFunktion->currentIndex() == 1 &&
                 frm_main->standardReservekanal.EFunktion == 1 && frm_main->standardReservekanal.EBox == 1;
        choose(frm_standardreservekanal->cbBox, "3");
        QTest::mouseClick(frm_standardreservekanal->bUebernehmen, Qt::LeftButton);
    });
    QTest::mouseClick(rk()->bReservekanaeleStandard, Qt::LeftButton);
    QVERIFY(forced);
    QCOMPARE(Dialogs::shownTexts(), QStringList(SprachtextHolen("rk_standard_herstellen")));
    // The first 70 entries take the chosen box and count through its channels, so entry 0 gets
    // channel 1 and entry 69 gets channel 70. The ten entries after them are left with function 0.
    for (int i = 0; i < 70; ++i) {
        QCOMPARE(entry(i).EFunktion, 1);
        QCOMPARE(entry(i).EBox, 3);
        QCOMPARE(entry(i).EKanal, i + 1);
    }
    for (int i = 70; i < 80; ++i)
        QCOMPARE(entry(i).EFunktion, 0);
    // The reset clears the shortcut, but EAnzAbschuss keeps the 2 set at the start.
    QCOMPARE(entry(5).EShortcut, QString("-"));
    QCOMPARE(entry(5).EAnzAbschuss, 2);
    // After taking over, the forced function stays in the template. Leaving without taking over
    // brings the old one back, as the next test checks.
    QCOMPARE(frm_main->standardReservekanal.EFunktion, 1);
    QVERIFY(frm_watcher->seiteNeu);
    QVERIFY(frm_main->show_changed);
    QVERIFY(rk()->bSpeichern->isVisible());
    QCOMPARE(rk()->getReservekanalIndex(), 0);
    QVERIFY(frm_log_file->protokoll().lines().last().endsWith("Standard bei Reservekanälen hergestellt."));
}

void TestReservekanaeleGui::resetModeLeftWithoutTakingOver() {
    // A reference to the live template, so the comparisons after the dialog see what was restored.
    // Two fields are changed beforehand to tell a full restore from one of the function alone.
    TReservekanal& t = frm_main->standardReservekanal;
    t.EFunktion = 2;
    t.ESeqStartzeile = 4;
    entry(3).EName = "Mine";
    rk()->show();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    whenModal([](QDialog* d) { d->close(); });
    QTest::mouseClick(rk()->bReservekanaeleStandard, Qt::LeftButton);
    QCOMPARE(t.EFunktion, 2);
    QCOMPARE(t.ESeqStartzeile, 4);
    QCOMPARE(entry(3).EName, QString("Mine"));
    QVERIFY(!frm_main->show_changed);

    // No callback is registered this time, because No has to end the action before the template
    // editor opens.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    QTest::mouseClick(rk()->bReservekanaeleStandard, Qt::LeftButton);
    QCOMPARE(entry(3).EName, QString("Mine"));
}

void TestReservekanaeleGui::saveAndClose() {
    const QString show = m_program.folder().file("Finale.vlm3");
    fillShow({"1/1"});
    // The show needs a file name first, since Finale.info is written beside it.
    QVERIFY(frm_main->save_show(show));
    rk()->show();
    clickLine(0, 0);
    choose(rk()->cbShortcut, "k");
    QVERIFY(rk()->bSpeichern->isVisible());
    QTest::mouseClick(rk()->bSpeichern, Qt::LeftButton);
    QVERIFY(!rk()->bSpeichern->isVisible());
    QVERIFY(m_program.folder().read("Finale.info").contains("<Shortcut>k</Shortcut>") ||
            m_program.folder().read("Finale.info").contains(">k<"));
    // Saving the show from the main window writes the companion file as well, which answers
    // the manager's pending save.
    choose(rk()->cbShortcut, "m");
    QVERIFY(rk()->bSpeichern->isVisible());
    // The menu is used with the mouse, so the main window has to be on screen before the entry is
    // chosen.
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // overwrite the show's file
    MainWindowGui::chooseMenuEntry(frm_main->menu_file_caption, frm_main->menu_file_save);
    // Polled instead of checked once, because the save may finish after the menu click has
    // returned.
    QTRY_VERIFY(!rk()->bSpeichern->isVisible());
    QVERIFY(m_program.folder().read("Finale.info").contains(">m<"));

    frm_log->show(); // the diagnostic log records once it has been opened
    rk()->show();
    // Left-over text is planted so that the emptied field after closing proves the form was
    // cleared.
    rk()->eDauer->setText("000,00");
    // The entry is changed behind the form's back and marked by hand. Closing therefore has to
    // redraw the console from the entries, not from the controls.
    frm_main->reservekanaele[0]->EName = "Neu gezeichnet";
    frm_main->reservekanaele[0]->EGeaendert = true;
    QTest::mouseClick(rk()->bReservekanaeleSchließen, Qt::LeftButton);
    QVERIFY(!rk()->isVisible());
    QVERIFY(rk()->eDauer->text().isEmpty());
    QVERIFY(rk()->eShortcut->text().isEmpty());
    // The console's reserve page is redrawn.
    QCOMPARE(frm_watcher->lbName[0]->text(), QString("Neu gezeichnet"));
}

// Widgets need a full application object, which this main creates, so a display platform has to be
// available when the test runs.
QTEST_MAIN(TestReservekanaeleGui)
#include "tst_reservekanaele_gui.moc"
