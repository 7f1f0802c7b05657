/*
 * Operates the settings dialogs, the style and aspect windows, the about window and the loading
 * window, and checks what they leave in the main window and in the settings file. A test creates a
 * Program, which writes a known settings file and then builds the windows from it. Modal dialogs
 * are handled by a whenModal callback registered before the call that opens them, since that call
 * returns only after closing. Results are read back from frm_main and from a freshly opened
 * settings file; where nothing may change, the file is compared byte for byte.
 */
#include "app/language.h"
#include "app/settingsfile.h"
#include "app/ui/unit_exportselect.h"
#include "app/ui/unit_info.h"
#include "app/ui/unit_lade_form.h"
#include "app/ui/unit_main.h"
#include "app/ui/unit_seitenverhaeltnis.h"
#include "app/ui/unit_style_aendern.h"
#include "app/ui/unit_systemsetup.h"
#include "app/ui/unit_times.h"
#include "app/ui/updown.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/styletable.h"
#include "platform/ui/bitbtn.h"
#include "platform/ui/styles.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include "version.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {

// A settings file with every key the dialogs write, so a test can see each one change.
const QByteArray kSettings = "[languagefiles]\r\nactive=english\r\n"
                             "[AnwendungsStyle]\r\nanwendungsstyle=Cobalt XEMedia\r\n"
                             "[times]\r\ntransmit=0,2\r\nignitiondelay=0,3\r\noffset=5000\r\n"
                             "liquid=0,1\r\nbrenner=0,1\r\n"
                             "[system]\r\ngeneration=1\r\n"
                             "[export]\r\nmode=0\r\n"
                             "[seitenverhaeltnis]\r\nskalierung=H\xF6he\r\naufloesung=0\r\n";

// A private program folder with that settings file, and every window of the program.
class Program {
public:
    // The file must exist before WindowSet is built, because the windows take their start values
    // from it; the tests rely on 0,2 and 5000 being in frm_main straight afterwards. Messages are
    // cleared last, so those from building the windows do not count.
    Program() {
        Screen::setPrimarySize({1920, 1080});
        m_dir.write("velmora.ini", kSettings);
        m_windows = std::make_unique<WindowSet>();
        Dialogs::clearShown();
    }
    // The raw bytes are for tests in which nothing may be written. Unlike a look at single keys,
    // they also reveal a changed order, line end or additional key.
    QByteArray settingsBytes() const { return m_dir.read("velmora.ini"); }
    // Opens the file anew on each call, so the values come from disk and not from an object that
    // was loaded before the dialog ran.
    IniFile settings() const { return IniFile(settingsFilePath()); }

private:
    // Members are destroyed in reverse order: the windows first, then the folder that holds their
    // settings file.
    TempProgramFolder m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

void press(QWidget* target, Qt::Key key) {
    QTest::keyClick(target, key);
}

} // namespace

// Each test makes its own Program as a local object, so only the time form, which is global, needs
// resetting around a test.
class TestSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    void init() { setMinutenformAktiv(true); }
    void cleanup() { setMinutenformAktiv(true); }

    void timesOkWritesTheKeys_data();
    void timesOkWritesTheKeys();
    void timesCancelChangesNothing_data();
    void timesCancelChangesNothing();
    void timesOffsetReadInTheMinutesForm_data();
    void timesOffsetReadInTheMinutesForm();
    void timesStepsStayWithinTheLimits_data();
    void timesStepsStayWithinTheLimits();
    void windowPlaceRestoredOnlyWhenTheScreenHoldsIt_data();
    void windowPlaceRestoredOnlyWhenTheScreenHoldsIt();

    void systemOkWritesTheGeneration();
    void systemCancelChangesNothing();

    void exportClickWritesTheModeAtOnce();

    void styleListAndSelection_data();
    void styleListAndSelection();
    void styleAppliedAndStored();

    void aspectOkWithoutChangeAsksNothing();
    void aspectChangeAnsweredNo();
    void aspectChangeAnsweredYesClosesThroughTheSaveQuestion();
    void aspectCancelPutsTheChoiceBack();

    void windowsCarryTheirNamesAndCaptions();
    void aboutWindowShowsThisBuild();
    void loadingWindow();
};

// --- timing constants ------------------------------------------------------------------------

void TestSettingsDialogs::timesOkWritesTheKeys_data() {
    // The third row confirms the dialog from the keyboard instead of the button, which also has to
    // read in the text typed through the mask.
    QTest::addColumn<bool>("minutenform");
    QTest::addColumn<bool>("perEnter");
    QTest::newRow("minutes form, OK button") << true << false;
    QTest::newRow("hours form, OK button") << false << false;
    QTest::newRow("minutes form, Enter in the offset field") << true << true;
}

// The offset field is always in the minutes form its mask expects, whichever form the table
// shows, and OK reads it back so.
void TestSettingsDialogs::timesOkWritesTheKeys() {
    QFETCH(bool, minutenform);
    QFETCH(bool, perEnter);
    Program program;
    // Switched only after the windows are built, so the dialog has to cope with a form that
    // changed since then.
    setMinutenformAktiv(minutenform);
    QCOMPARE(frm_main->time_transmit, 0.2);
    QCOMPARE(frm_main->new_cue_offset, 5000);

    QString shownOffset, shownTransmit, shownLiquid;
    // The callback captures locals by reference. That works because setup_times_click does not
    // return until the dialog is closed, so they are still alive when it runs. The three texts are
    // read before any step changes them.
    whenModal([&](QDialog*) {
        shownOffset = frm_times->edit_defaultoffset->text();
        shownTransmit = frm_times->edit_times_transmit->text();
        shownLiquid = frm_times->edit_times_liquid->text();
        // One step is 0,01 s, by arrow as well as by key: transmit goes from 0,20 to 0,21,
        // ignitiondelay from 0,30 to 0,29, liquid from 0,10 to 0,11, and brenner in two steps from
        // 0,10 to 0,12.
        frm_times->ud_times_transmit->upButton()->click();
        frm_times->ud_times_ignitiondelay->downButton()->click();
        press(frm_times->edit_times_liquid, Qt::Key_Up);
        frm_times->ud_times_brenner->upButton()->click();
        frm_times->ud_times_brenner->upButton()->click();
        QLineEdit* offset = frm_times->edit_defaultoffset;
        if (perEnter) {
            // Typed over the whole field: the mask places the digits around ":" and ",".
            offset->setFocus();
            offset->selectAll();
            // Only the seven digits are typed; the mask turns 0023050 into 002:30,50, the same
            // text the other branch sets directly.
            QTest::keyClicks(offset, "0023050");
            press(offset, Qt::Key_Return);
        } else {
            offset->setText("002:30,50");
            frm_times->btn_ok->click();
        }
    });
    Tfrm_times::setup_times_click();

    QCOMPARE(shownOffset, QString("000:05,00"));
    QCOMPARE(shownTransmit, QString("0,20"));
    QCOMPARE(shownLiquid, QString("0,10"));
    QCOMPARE(frm_times->result(), int(QDialog::Accepted));
    QCOMPARE(frm_main->time_transmit, frm_times->time_transmit);
    // Stepping works in floating point, so the sums are compared with a tolerance. The texts in
    // the file are compared exactly, as they are written with two decimals.
    QVERIFY(qAbs(frm_main->time_transmit - 0.21) < 1e-9);
    QVERIFY(qAbs(frm_main->time_ignitiondelay - 0.29) < 1e-9);
    QVERIFY(qAbs(frm_main->time_liquid - 0.11) < 1e-9);
    QVERIFY(qAbs(frm_main->time_brenner - 0.12) < 1e-9);
    // 002:30,50 is 2 * 60000 + 30 * 1000 + 50 * 10 = 150500 ms. The value goes to both fields of
    // the main window and is stored in the file in milliseconds, not as the displayed text.
    QCOMPARE(frm_main->new_cue_offset, 150500);
    QCOMPARE(frm_main->neueZuendung_Abstand, 150500);

    const IniFile ini = program.settings();
    QCOMPARE(ini.readString("times", "transmit", {}), QString("0,21"));
    QCOMPARE(ini.readString("times", "ignitiondelay", {}), QString("0,29"));
    QCOMPARE(ini.readString("times", "liquid", {}), QString("0,11"));
    QCOMPARE(ini.readString("times", "brenner", {}), QString("0,12"));
    QCOMPARE(ini.readString("times", "offset", {}), QString("150500"));
}

void TestSettingsDialogs::timesCancelChangesNothing_data() {
    // The number selects the branch in the callback below. All three ways out have to end in
    // Rejected with the same result.
    QTest::addColumn<int>("how");
    QTest::newRow("Cancel button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("close box") << 2;
}

void TestSettingsDialogs::timesCancelChangesNothing() {
    QFETCH(int, how);
    Program program;
    const QByteArray before = program.settingsBytes();
    whenModal([how](QDialog* dialog) {
        // Arrow, key and text field are all used before leaving, so the test would notice if any
        // of them wrote its value straight into the main window.
        frm_times->ud_times_transmit->upButton()->click();
        frm_times->ud_times_liquid->upButton()->click();
        press(frm_times->edit_times_brenner, Qt::Key_Down);
        frm_times->edit_defaultoffset->setText("001:00,00");
        if (how == 0)
            frm_times->btn_cancel->click();
        else if (how == 1)
            press(frm_times->edit_defaultoffset, Qt::Key_Escape);
        else
            dialog->close();
    });
    Tfrm_times::setup_times_click();

    QCOMPARE(frm_times->result(), int(QDialog::Rejected));
    QCOMPARE(frm_main->time_transmit, 0.2);
    QCOMPARE(frm_main->time_ignitiondelay, 0.3);
    QCOMPARE(frm_main->time_liquid, 0.1);
    QCOMPARE(frm_main->time_brenner, 0.1);
    QCOMPARE(frm_main->new_cue_offset, 5000);
    QCOMPARE(frm_main->neueZuendung_Abstand, 5000);
    // The dialog's own working copies must be back as well, otherwise the next showing would start
    // from the discarded steps.
    QCOMPARE(frm_times->time_transmit, 0.2);
    QCOMPARE(frm_times->time_brenner, 0.1);
    QCOMPARE(program.settingsBytes(), before);
}

void TestSettingsDialogs::timesOffsetReadInTheMinutesForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("ms");
    // The values follow from minutes * 60000 + seconds * 1000 + hundredths * 10. For "  1:0 , 5"
    // each blank counts as 0, which reads 001:00,05 and gives 60050 ms. The longest text gives
    // 59940000 + 59990 = 59999990 ms.
    QTest::newRow("full") << "002:30,50" << 150500;
    QTest::newRow("longest") << "999:59,99" << 59999990;
    QTest::newRow("open digits count as 0") << "  1:0 , 5" << 60050;
    QTest::newRow("all open") << "   :  ,  " << 0;
}

// Whichever form the table shows, the offset field holds and gives the minutes form.
void TestSettingsDialogs::timesOffsetReadInTheMinutesForm() {
    QFETCH(QString, typed);
    QFETCH(int, ms);
    Program program;
    // The same text must give the same number in both passes; with the hours form active a
    // conversion by the table's form would read it differently.
    for (bool minutenform : {true, false}) {
        setMinutenformAktiv(minutenform);
        frm_times->edit_defaultoffset->setText(typed);
        QCOMPARE(frm_times->defaultOffsetMs(), ms);
    }
}

void TestSettingsDialogs::timesStepsStayWithinTheLimits_data() {
    // The field name is the common ending of the edit and its arrows, and steps is played from
    // left to right, one character per step.
    QTest::addColumn<QString>("field"); // edit of the time
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("steps"); // u/d: arrow up/down, U/D: key Up/Down
    QTest::addColumn<QString>("shown");
    QTest::newRow("0,00 minus a step") << "transmit" << 0.0 << "d"
                                       << "0,00";
    QTest::newRow("0,00 minus a key step") << "ignitiondelay" << 0.0 << "D"
                                           << "0,00";
    QTest::newRow("1,00 plus a step") << "transmit" << 1.0 << "u"
                                      << "1,00";
    QTest::newRow("1,00 plus a key step") << "brenner" << 1.0 << "U"
                                          << "1,00";
    QTest::newRow("0,99 up twice") << "ignitiondelay" << 0.99 << "uu"
                                   << "1,00";
    // For liquid the down arrow stops at 0,03, while the Down key goes on to 0,00. The brenner row
    // further down shows that this lower stop of the arrow does not apply there.
    QTest::newRow("liquid 0,03 down arrow") << "liquid" << 0.03 << "d"
                                            << "0,03";
    QTest::newRow("liquid 0,03 Down key") << "liquid" << 0.03 << "D"
                                          << "0,02";
    QTest::newRow("liquid Down key to 0") << "liquid" << 0.03 << "DDDD"
                                          << "0,00";
    QTest::newRow("liquid 0,10 down arrow ten times") << "liquid" << 0.10 << "dddddddddd"
                                                      << "0,03";
    QTest::newRow("flame 0,03 down arrow") << "brenner" << 0.03 << "d"
                                           << "0,02";
    // Three steps up and two down, mixing arrows and keys: 0,20 + 0,03 - 0,02 = 0,21. Both ways
    // have to work on the same value, or one would undo the steps of the other.
    QTest::newRow("0,20 up and down") << "transmit" << 0.2 << "uuUdD"
                                      << "0,21";
}

void TestSettingsDialogs::timesStepsStayWithinTheLimits() {
    QFETCH(QString, field);
    QFETCH(double, start);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    Program program;
    // Looked up by object name, for example edit_times_liquid and ud_times_liquid. The pointer
    // check catches a misspelt field before anything is dereferenced.
    auto* edit = frm_times->findChild<QLineEdit*>("edit_times_" + field);
    auto* ud = frm_times->findChild<UpDown*>("ud_times_" + field);
    QVERIFY(edit && ud);
    // The start value must be set before show, because showing the dialog brings the arrows to the
    // position that belongs to it.
    frm_times->time_transmit = frm_times->time_ignitiondelay = frm_times->time_liquid =
        frm_times->time_brenner = start;
    frm_times->show();
    // The position counts hundredths. Rounding is needed because a product such as 0.29 * 100 can
    // fall just below the whole number, and plain truncation would then give 28.
    QCOMPARE(ud->position(), int(std::lround(start * 100)));
    for (QChar step : steps) {
        if (step == 'u')
            ud->upButton()->click();
        else if (step == 'd')
            ud->downButton()->click();
        else
            press(edit, step == 'U' ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(edit->text(), shown);
    // Rejecting closes the dialog without storing the steps.
    frm_times->reject();
}

void TestSettingsDialogs::windowPlaceRestoredOnlyWhenTheScreenHoldsIt_data() {
    // windowX holds the distance from the top and windowY the distance from the left, so the pair
    // 100, 300 becomes the point (300, 100). windowX is checked against the width 1920 and windowY
    // against the height 1080; a value equal to the limit already sends the window to (0, 0).
    QTest::addColumn<int>("windowX");  // top
    QTest::addColumn<int>("windowY");  // left
    QTest::addColumn<QPoint>("place"); // left, top
    QTest::newRow("inside") << 100 << 300 << QPoint(300, 100);
    QTest::newRow("top not less than the screen width") << 1920 << 10 << QPoint(0, 0);
    QTest::newRow("left not less than the screen height") << 10 << 1080 << QPoint(0, 0);
    QTest::newRow("just inside") << 1919 << 1079 << QPoint(1079, 1919);
}

void TestSettingsDialogs::windowPlaceRestoredOnlyWhenTheScreenHoldsIt() {
    QFETCH(int, windowX);
    QFETCH(int, windowY);
    QFETCH(QPoint, place);
    Program program;
    // Pointers to the main window's fields let one loop set the stored place before showing and
    // read it again after closing, for three dialogs that keep their place in the same way.
    struct Window {
        QDialog* dialog;
        int* x;
        int* y;
    };
    const Window windows[] = {
        {frm_times, &frm_main->windowX_times, &frm_main->windowY_times},
        {frm_systemsetup, &frm_main->windowX_systemsetup, &frm_main->windowY_systemsetup},
        {frm_exportselect, &frm_main->windowX_exportselect, &frm_main->windowY_exportselect},
    };
    for (const Window& w : windows) {
        *w.x = windowX;
        *w.y = windowY;
        w.dialog->show();
        QCOMPARE(w.dialog->pos(), place);
        // Closing stores the place again. After move(40, 25), the left 40 goes to windowY and the
        // top 25 to windowX.
        w.dialog->move(40, 25);
        w.dialog->reject();
        QCOMPARE(*w.x, 25);
        QCOMPARE(*w.y, 40);
    }
}

// --- system generation -----------------------------------------------------------------------

void TestSettingsDialogs::systemOkWritesTheGeneration() {
    Program program;
    bool preselected = false;
    // The preselection is noted before the first click changes it, and checked after the dialog
    // has closed. Generation 1 in the settings file belongs to radio_tx, and generation 2 to
    // radio_pq7.
    whenModal([&](QDialog*) {
        preselected = frm_systemsetup->radio_tx->isChecked() && !frm_systemsetup->radio_pq7->isChecked();
        frm_systemsetup->radio_pq7->click();
        frm_systemsetup->btn_ok->click();
    });
    Tfrm_systemsetup::setup_system_click();
    QVERIFY(preselected);
    // OK has to update the running program and the file together, so the value holds both now and
    // after the next start.
    QCOMPARE(frm_main->system_generation, 2);
    QCOMPARE(program.settings().readString("system", "generation", {}), QString("2"));

    // The next showing preselects the generation in use.
    whenModal([&](QDialog*) {
        preselected = frm_systemsetup->radio_pq7->isChecked();
        frm_systemsetup->radio_tx->click();
        frm_systemsetup->btn_ok->click();
    });
    Tfrm_systemsetup::setup_system_click();
    QVERIFY(preselected);
    QCOMPARE(frm_main->system_generation, 1);
    QCOMPARE(program.settings().readString("system", "generation", {}), QString("1"));
}

void TestSettingsDialogs::systemCancelChangesNothing() {
    Program program;
    // Taken after the windows are built, so anything written while starting is already included.
    const QByteArray before = program.settingsBytes();
    whenModal([](QDialog*) {
        frm_systemsetup->radio_pq7->click();
        frm_systemsetup->btn_cancel->click();
    });
    Tfrm_systemsetup::setup_system_click();
    QCOMPARE(frm_main->system_generation, 1);
    QCOMPARE(program.settingsBytes(), before);

    bool preselected = false;
    // The second round leaves by the close box and also checks that the radio button clicked in
    // the cancelled first round was not kept.
    whenModal([&](QDialog* dialog) {
        preselected = frm_systemsetup->radio_tx->isChecked();
        frm_systemsetup->radio_pq7->click();
        dialog->close();
    });
    Tfrm_systemsetup::setup_system_click();
    QVERIFY(preselected);
    QCOMPARE(frm_main->system_generation, 1);
    QCOMPARE(program.settingsBytes(), before);
}

// --- export mode ---------------------------------------------------------------------------------

void TestSettingsDialogs::exportClickWritesTheModeAtOnce() {
    Program program;
    // The description of the chosen mode is marked with this background colour, and the other one
    // must not have it.
    const QColor green(164, 255, 166);
    auto background = [](QLabel* l) { return l->palette().color(QPalette::Window); };

    // Mode 0 belongs to shw_export_shwONLY and mode 1 to shw_export_FULL. It is set before exec
    // because the dialog chooses its radio button from it when shown.
    frm_exportselect->mode = 0;
    bool written = false;
    bool greenMoved = false;
    whenModal([&](QDialog*) {
        QVERIFY(frm_exportselect->shw_export_shwONLY->isChecked());
        QCOMPARE(background(frm_exportselect->shw_export_shwONLY_desc), green);
        QVERIFY(background(frm_exportselect->shw_export_FULL_desc) != green);
        frm_exportselect->shw_export_FULL->click();
        // Read from the file while the dialog is still open. After exec returns it could no longer
        // be told whether the click or the closing had written the value.
        written = IniFile(settingsFilePath()).readString("export", "mode", {}) == "1";
        greenMoved = background(frm_exportselect->shw_export_FULL_desc) == green &&
                     background(frm_exportselect->shw_export_shwONLY_desc) != green;
        frm_exportselect->btn_cancel->click();
    });
    frm_exportselect->exec();
    QVERIFY(written);
    QVERIFY(greenMoved);
    QCOMPARE(frm_exportselect->mode, 1);
    // result without parentheses is a data member of this dialog that hides QDialog::result(). It
    // tells whether OK was pressed, independently of the mode, which the click has already stored.
    QVERIFY(!frm_exportselect->result);
    // Cancel keeps what the click stored; the main window's start value stays.
    QCOMPARE(program.settings().readString("export", "mode", {}), QString("1"));
    QCOMPARE(frm_main->show_exportmode, 0);

    frm_exportselect->mode = 1;
    whenModal([&](QDialog*) {
        QVERIFY(frm_exportselect->shw_export_FULL->isChecked());
        // The way back: the dialog starts with FULL, the click returns the mode to 0, and OK sets
        // result to true.
        frm_exportselect->shw_export_shwONLY->click();
        frm_exportselect->btn_ok->click();
    });
    frm_exportselect->exec();
    QVERIFY(frm_exportselect->result);
    QCOMPARE(frm_exportselect->mode, 0);
    QCOMPARE(program.settings().readString("export", "mode", {}), QString("0"));
}

// --- style -------------------------------------------------------------------------------------

void TestSettingsDialogs::styleListAndSelection_data() {
    // An empty selected text stands for no selection. "Windows" is a known style that the window
    // leaves out of its list, so it ends up like an unknown name.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("selected");
    QTest::newRow("known") << "Sky"
                           << "Sky";
    QTest::newRow("unknown") << "Marble"
                             << "";
    QTest::newRow("plain look") << "Windows"
                                << "";
}

void TestSettingsDialogs::styleListAndSelection() {
    QFETCH(QString, stored);
    QFETCH(QString, selected);
    Program program;
    // Only the main window's field is changed, not the file, so the bytes taken next still name
    // the style from the settings file.
    frm_main->anwendungsStyle = stored;
    const QByteArray before = program.settingsBytes();
    const QString styleBefore = currentStyleName();

    frm_style_aendern->show();
    QStringList listed;
    for (int i = 0; i < frm_style_aendern->styleList->count(); ++i)
        listed << frm_style_aendern->styleList->item(i)->text();
    // The expected list is the table's own order without "Windows", so sorting or leaving out a
    // style would show. The fixed count of 7 additionally catches a change in the table itself.
    QStringList expected = StyleTable::names();
    expected.removeAll("Windows");
    QCOMPARE(listed, expected);
    QCOMPARE(listed.size(), 7);
    const QList<QListWidgetItem*> sel = frm_style_aendern->styleList->selectedItems();
    QCOMPARE(sel.isEmpty() ? QString() : sel.first()->text(), selected);

    // Shown twice, the list is rebuilt, not doubled.
    frm_style_aendern->hide();
    frm_style_aendern->show();
    QCOMPARE(frm_style_aendern->styleList->count(), 7);

    // With nothing selected, even the apply button must only close the window. With a selection
    // the cancel button is used instead, because applying is covered by the next test.
    if (selected.isEmpty()) {
        frm_style_aendern->bUebernehmen->click();
        QVERIFY(!frm_style_aendern->isVisible());
        QCOMPARE(frm_main->anwendungsStyle, stored);
        QCOMPARE(currentStyleName(), styleBefore);
        QCOMPARE(program.settingsBytes(), before);
    } else {
        frm_style_aendern->bAbbrechen->click();
        QVERIFY(!frm_style_aendern->isVisible());
        QCOMPARE(program.settingsBytes(), before);
    }
}

void TestSettingsDialogs::styleAppliedAndStored() {
    Program program;
    QCOMPARE(frm_main->anwendungsStyle, QString("Cobalt XEMedia"));
    frm_style_aendern->show();
    auto* list = frm_style_aendern->styleList;
    // The item is found by its exact text and made current, which is the selection that the apply
    // button reads.
    list->setCurrentItem(list->findItems("Aqua Light Slate", Qt::MatchExactly).first());
    frm_style_aendern->bUebernehmen->click();
    QVERIFY(!frm_style_aendern->isVisible());
    QCOMPARE(currentStyleName(), QString("Aqua Light Slate"));
    QCOMPARE(frm_main->anwendungsStyle, QString("Aqua Light Slate"));
    QCOMPARE(program.settings().readString("AnwendungsStyle", "anwendungsstyle", {}),
             QString("Aqua Light Slate"));

    // A double click in the list applies too.
    frm_style_aendern->show();
    QListWidgetItem* emerald = list->findItems("Emerald Light Slate", Qt::MatchExactly).first();
    list->setCurrentItem(emerald);
    // Emits the list's signal directly in place of a mouse double click, so the test does not
    // depend on where the item is drawn. The item is made current first, as a real click would do.
    emit list->itemDoubleClicked(emerald);
    QVERIFY(!frm_style_aendern->isVisible());
    QCOMPARE(currentStyleName(), QString("Emerald Light Slate"));
    QCOMPARE(program.settings().readString("AnwendungsStyle", "anwendungsstyle", {}),
             QString("Emerald Light Slate"));
}

// --- aspect ratio ----------------------------------------------------------------------------------

void TestSettingsDialogs::aspectOkWithoutChangeAsksNothing() {
    Program program;
    // The settings file holds the ö as the single byte F6, so this also checks that the file's
    // encoding is converted properly on reading.
    QCOMPARE(frm_main->bildschirmSeitenverhaeltnis, QString("Höhe"));
    // The main window is shown so that the later visibility check means something: it must still
    // be open after OK, because an unchanged choice does not end the program.
    frm_main->show();
    const QByteArray before = program.settingsBytes();
    frm_seitenverhaeltnis->show();
    QCOMPARE(frm_seitenverhaeltnis->alteSkalierung, QString("Höhe"));
    QVERIFY(frm_seitenverhaeltnis->rb_skalierung_hoehe->isChecked());
    frm_seitenverhaeltnis->bOK->click();
    QVERIFY(!frm_seitenverhaeltnis->isVisible());
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(frm_main->isVisible());
    QCOMPARE(program.settingsBytes(), before);
}

void TestSettingsDialogs::aspectChangeAnsweredNo() {
    Program program;
    frm_main->show();
    const QByteArray before = program.settingsBytes();
    frm_seitenverhaeltnis->show();
    frm_seitenverhaeltnis->rb_skalierung_laenge->click();
    // Queued before the click, since bOK asks its question and finishes within that call.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_seitenverhaeltnis->bOK->click();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("seitenverhaeltnis_neustart_information")});
    QVERIFY(!frm_seitenverhaeltnis->isVisible());
    QVERIFY(frm_main->isVisible());
    // With No the new choice is dropped completely. Neither the main window nor the file has it,
    // although the dialog was closed with OK.
    QCOMPARE(frm_main->bildschirmSeitenverhaeltnis, QString("Höhe"));
    QCOMPARE(program.settingsBytes(), before);
}

// The program ends through the main window's own close, which asks to save a changed show;
// refusing that keeps the program running with the new choice stored for the next start.
void TestSettingsDialogs::aspectChangeAnsweredYesClosesThroughTheSaveQuestion() {
    Program program;
    frm_main->show();
    // Marks the show as changed, so closing the main window asks the second question. The answers
    // are used in the order queued: Yes to the restart, Cancel to saving.
    frm_main->show_changed = true;
    frm_seitenverhaeltnis->show();
    frm_seitenverhaeltnis->rb_skalierung_laenge->click();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    Dialogs::queueAnswer(Dialogs::Answer::Cancel);
    frm_seitenverhaeltnis->bOK->click();
    QCOMPARE(Dialogs::shownTexts(), (QStringList{SprachtextHolen("seitenverhaeltnis_neustart_information"),
                                                 SprachtextHolen("msg_saveshow")}));
    QVERIFY(!frm_seitenverhaeltnis->isVisible());
    QVERIFY(frm_main->isVisible());
    // The choice is stored before the main window tries to close, which is why it survives the
    // Cancel.
    QCOMPARE(frm_main->bildschirmSeitenverhaeltnis, QString("Länge"));
    QCOMPARE(program.settings().readString("seitenverhaeltnis", "skalierung", {}), QString("Länge"));

    // The list of shown messages starts again at zero, so the count of 2 below covers just this
    // round. show_changed is still set, as the cancelled close has saved nothing.
    Dialogs::clearShown();
    frm_seitenverhaeltnis->show();
    frm_seitenverhaeltnis->rb_skalierung_hoehe->click();
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    // No to saving lets the close go through, so this time the main window disappears, and the
    // file holds the second choice.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_seitenverhaeltnis->bOK->click();
    QCOMPARE(Dialogs::shownTexts().size(), 2);
    QVERIFY(!frm_main->isVisible());
    QCOMPARE(program.settings().readString("seitenverhaeltnis", "skalierung", {}), QString("Höhe"));
}

void TestSettingsDialogs::aspectCancelPutsTheChoiceBack() {
    Program program;
    // Set in the main window only, so that the dialog opens with the option that differs from the
    // one in the file.
    frm_main->bildschirmSeitenverhaeltnis = "Länge";
    const QByteArray before = program.settingsBytes();
    frm_seitenverhaeltnis->show();
    QVERIFY(frm_seitenverhaeltnis->rb_skalierung_laenge->isChecked());
    frm_seitenverhaeltnis->rb_skalierung_hoehe->click();
    frm_seitenverhaeltnis->bAbbruch->click();
    QVERIFY(!frm_seitenverhaeltnis->isVisible());
    // The radio buttons themselves must return to the old choice, even though the window is
    // already closed.
    QVERIFY(frm_seitenverhaeltnis->rb_skalierung_laenge->isChecked());
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(frm_main->bildschirmSeitenverhaeltnis, QString("Länge"));
    QCOMPARE(program.settingsBytes(), before);
}

// --- names and captions --------------------------------------------------------------------------

void TestSettingsDialogs::windowsCarryTheirNamesAndCaptions() {
    Program program;
    // kind is the exact widget class expected under that object name.
    struct Component {
        const char* name;
        const QMetaObject* kind;
    };
    struct Window {
        QDialog* dialog;
        std::vector<Component> components;
    };
    const std::vector<Window> windows = {
        {frm_times,
         {{"lbl_times_transmit", &QLabel::staticMetaObject},
          {"edit_times_transmit", &QLineEdit::staticMetaObject},
          {"ud_times_transmit", &UpDown::staticMetaObject},
          {"lbl_times_ignitiondelay", &QLabel::staticMetaObject},
          {"edit_times_ignitiondelay", &QLineEdit::staticMetaObject},
          {"ud_times_ignitiondelay", &UpDown::staticMetaObject},
          {"lbl_times_defaultoffset", &QLabel::staticMetaObject},
          {"edit_defaultoffset", &QLineEdit::staticMetaObject},
          {"lbl_times_liquid", &QLabel::staticMetaObject},
          {"edit_times_liquid", &QLineEdit::staticMetaObject},
          {"ud_times_liquid", &UpDown::staticMetaObject},
          {"lbl_times_brenner", &QLabel::staticMetaObject},
          {"edit_times_brenner", &QLineEdit::staticMetaObject},
          {"ud_times_brenner", &UpDown::staticMetaObject},
          {"btn_ok", &BitBtn::staticMetaObject},
          {"btn_cancel", &BitBtn::staticMetaObject}}},
        {frm_systemsetup,
         {{"box_selectgen", &QGroupBox::staticMetaObject},
          {"radio_tx", &QRadioButton::staticMetaObject},
          {"radio_pq7", &QRadioButton::staticMetaObject},
          {"btn_ok", &BitBtn::staticMetaObject},
          {"btn_cancel", &BitBtn::staticMetaObject}}},
        {frm_exportselect,
         {{"shw_export_shwONLY", &QRadioButton::staticMetaObject},
          {"shw_export_shwONLY_desc", &QLabel::staticMetaObject},
          {"shw_export_FULL", &QRadioButton::staticMetaObject},
          {"shw_export_FULL_desc", &QLabel::staticMetaObject},
          {"btn_ok", &BitBtn::staticMetaObject},
          {"btn_cancel", &BitBtn::staticMetaObject}}},
        {frm_style_aendern,
         {{"lStyleWaehlen", &QLabel::staticMetaObject},
          {"styleList", &QListWidget::staticMetaObject},
          {"bUebernehmen", &BitBtn::staticMetaObject},
          {"bAbbrechen", &BitBtn::staticMetaObject}}},
        {frm_seitenverhaeltnis,
         {{"lSkalierungText", &QLabel::staticMetaObject},
          {"rb_skalierung_laenge", &QRadioButton::staticMetaObject},
          {"rb_skalierung_hoehe", &QRadioButton::staticMetaObject},
          {"bOK", &QPushButton::staticMetaObject},
          {"bAbbruch", &BitBtn::staticMetaObject}}},
        {frm_info,
         {{"lbl_info_version", &QLabel::staticMetaObject},
          {"lbl_info_datum", &QLabel::staticMetaObject},
          {"btn_ok", &BitBtn::staticMetaObject}}},
    };
    // Edits, arrows and the list have no caption to translate, and bOK has a fixed one that is
    // checked separately after the loop.
    const QStringList untranslated = {"edit_times_transmit",
                                      "edit_times_ignitiondelay",
                                      "edit_defaultoffset",
                                      "edit_times_liquid",
                                      "edit_times_brenner",
                                      "ud_times_transmit",
                                      "ud_times_ignitiondelay",
                                      "ud_times_liquid",
                                      "ud_times_brenner",
                                      "styleList",
                                      "bOK"};
    for (const Window& w : windows) {
        w.dialog->show();
        // The object name doubles as the key of the language text. The check for an empty title is
        // needed as well, because a missing text on both sides would compare as equal.
        QCOMPARE(w.dialog->windowTitle(), SprachtextHolen(w.dialog->objectName()));
        QVERIFY(!w.dialog->windowTitle().isEmpty());
        for (const Component& c : w.components) {
            QWidget* found = w.dialog->findChild<QWidget*>(c.name);
            QVERIFY2(found, c.name);
            // Comparing the meta objects demands exactly this class; a qobject_cast would also
            // accept a derived one. So a plain QPushButton in place of a BitBtn fails here.
            QCOMPARE(found->metaObject(), c.kind);
            if (untranslated.contains(c.name))
                continue;
            const QString text = SprachtextHolen(c.name);
            QVERIFY2(!text.isEmpty(), c.name);
            // The caption is read in a different way for each kind of widget. After group box and
            // label only buttons are left in the table, which makes the unchecked cast valid; a
            // new kind with a caption needs a branch of its own.
            if (auto* group = qobject_cast<QGroupBox*>(found))
                QCOMPARE(group->title(), text);
            else if (auto* label = qobject_cast<QLabel*>(found))
                QCOMPARE(label->text(), text);
            else
                QCOMPARE(static_cast<QAbstractButton*>(found)->text(), text);
        }
        w.dialog->reject();
    }
    QCOMPARE(frm_seitenverhaeltnis->bOK->text(), QString("OK"));

    // German too, after a change of language.
    QVERIFY(SprachdateiLaden("deutsch"));
    frm_style_aendern->show();
    QCOMPARE(frm_style_aendern->bUebernehmen->text(), QString("Übernehmen"));
    frm_style_aendern->reject();
}

void TestSettingsDialogs::aboutWindowShowsThisBuild() {
    Program program;
    // The main window has to be visible because the about window is placed relative to it.
    frm_main->show();
    whenModal([](QDialog* dialog) {
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(dialog, static_cast<QDialog*>(frm_info));
        QCOMPARE(frm_info->lbl_info_versionsnummer->text(), QString(QUARNEL_VERSION));
        QCOMPARE(frm_info->lbl_info_datumswert->text(), Tfrm_info::buildDatum());
        QCOMPARE(frm_info->lbl_info_produkt->text(), QString("QuarnelComposer"));
        QCOMPARE(frm_info->lbl_info_produkt->font().pixelSize(), 19);
        QCOMPARE(frm_info->size(), QSize(310, 420));
        QVERIFY(frm_info->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(frm_info->btn_ok->size(), QSize(150, 40));
        // Centres are rounded to whole pixels, so up to 2 pixels in total, horizontal and vertical
        // added together, are allowed.
        const QPoint offCentre = frm_info->frameGeometry().center() - frm_main->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "centred over the main window");
        frm_info->btn_ok->click();
        QVERIFY(!frm_info->isVisible());
    });
    frm_info->exec();
    QCOMPARE(frm_info->result(), int(QDialog::Accepted));
}

void TestSettingsDialogs::loadingWindow() {
    Program program;
    QCOMPARE(frmLadeForm->windowTitle(), SprachtextHolen("frmLadeForm"));
    QVERIFY(!frmLadeForm->windowTitle().isEmpty());
    QVERIFY(!frmLadeForm->isModal());
    auto* bar = frmLadeForm->findChild<QProgressBar*>("pbLadebalken");
    QCOMPARE(bar, frmLadeForm->pbLadebalken);
    QCOMPARE(bar->size(), QSize(200, 17));
    frmLadeForm->show();
    // The bar stays hidden when the window is merely shown. isHidden looks at the bar's own state,
    // so the check does not depend on the window being drawn.
    QVERIFY(bar->isHidden());
    const QRect frame = frmLadeForm->frameGeometry();
    // 960 and 540 are half of the 1920 x 1080 screen set by Program. One pixel either way allows
    // for the rounding of an even frame size.
    QVERIFY(qAbs(frame.center().x() - 960) <= 1 && qAbs(frame.center().y() - 540) <= 1);
    frmLadeForm->hide();
}

// Creates the QApplication and runs the slots. The moc include below is needed because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs_gui.moc"
