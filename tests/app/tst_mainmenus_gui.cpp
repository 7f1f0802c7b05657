/*
 * Drives the main window's menus, caption buttons and pictures and checks what they open, ask,
 * store or refuse. The tests make a temporary program folder and then a WindowSet, so the windows
 * start from the settings in that folder. Answers are queued in Dialogs before an entry is
 * triggered, and the texts shown are read back afterwards. A modal window holds up the trigger
 * until it closes, so a ModalCloser made beforehand closes it or fills it in. Stored values are
 * read again from velmora.ini.
 */
#include "app/language.h"
#include "app/ui/unit_language.h"
#include "app/ui/unit_main.h"
#include "console/ui/unit_senderoptionen.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "console/ui/unit_watcher.h"
#include "platform/comport.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/protecteddata.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/unit_passworteingabe.h"
#include "support/mainwindowgui.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Closes every modal window as soon as it appears and remembers its name, so an entry that
// opens a modal window can be triggered from a test.
class ModalCloser : public QObject {
public:
    // When set, it takes the place of the plain reject() and has to close the window itself. A
    // window left open is found again at the next tick and handed over once more.
    std::function<void(QDialog*)> onShown;
    // Gets one entry for each tick that finds a modal dialog. Comparing it with a list of one name
    // therefore also shows that no second window came up.
    QStringList seen;
    ModalCloser() {
        // The timer keeps firing inside the event loop of the modal window, which is how the
        // window can be closed while the call that opened it is still waiting.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // A modal widget that is not a QDialog, or none at all, gives null here and the tick
            // does nothing.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                seen.append(d->objectName());
                if (onShown)
                    onShown(d);
                else
                    d->reject();
            }
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
};
} // namespace

// Catches what the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by its name, "open", so renaming it would break the
    // handlers set in helpFileAndDownloadPageGoToTheDesktop().
    void open(const QUrl& url) { urls << url; }
};

// Folder and windows are local to each test function, the folder declared first. The windows are
// therefore destroyed before the folder they write to disappears, and no setting is carried into
// the next data row.
class TestMainMenus : public QObject {
    Q_OBJECT
private slots:
    void init() { Screen::setPrimarySize({1920, 1080}); }
    void everyEntryReachesItsTarget_data();
    void everyEntryReachesItsTarget();
    void transmitterSettingsOpenFromTheMenu();
    void captionButtonsDropTheirMenu_data();
    void captionButtonsDropTheirMenu();
    void menuTreeIsTranslated();
    void transmitChecks_data();
    void transmitChecks();
    void twoTransmitterEntryRefusesLikeTheSingleOne();
    void doppelklickQuestionAndSetting_data();
    void doppelklickQuestionAndSetting();
    void largeMemoryModeNeedsTheAccessCode();
    void pinChange_data();
    void pinChange();
    void unreadablePinRefusesArmingUntilANewOne();
    void pinChangeThatCannotBeStoredKeepsTheOldPin();
    void closeButtonAsksWhileReceiverShows();
    void pictureButtonsAnswerAPlainClick_data();
    void pictureButtonsAnswerAPlainClick();
    void languageSwitchKeepsWhatTheWindowShows();
    void helpFileAndDownloadPageGoToTheDesktop();
    void firmwareDownloadWithoutAddress();
    void radioPortChoice_data();
    void radioPortChoice();
};

// A press and a release as the platform delivers them: to the window at the widget's place, so
// the release goes wherever the press left the mouse.
static void windowMouse(QTest::MouseAction action, QWidget* widget, Qt::MouseButton button,
                        const QPoint& pos) {
    // The position is relative to the widget and may lie outside it: x = -30 becomes a point 30
    // pixels to the left of the widget, still sent to the same window.
    QWidget* window = widget->window();
    if (action == QTest::MousePress)
        QTest::mousePress(window->windowHandle(), button, {}, widget->mapTo(window, pos));
    else
        QTest::mouseRelease(window->windowHandle(), button, {}, widget->mapTo(window, pos));
}

void TestMainMenus::everyEntryReachesItsTarget_data() {
    // The object name of the action to trigger. Names are looked up at run time, so renaming an
    // action in the window breaks the row here and not the build.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window"); // the window it opens
    QTest::addColumn<bool>("modal");
    QTest::newRow("language") << "menu_setup_language" << "frm_language" << true;
    QTest::newRow("times") << "menu_setup_times" << "frm_times" << true;
    QTest::newRow("boxes") << "menu_setup_boxes" << "frm_boxes" << true;
    QTest::newRow("system") << "menu_setup_system" << "frm_systemsetup" << true;
    QTest::newRow("flame options") << "menu_setup_brenner_option" << "frm_brenner_optionen" << true;
    QTest::newRow("reserve manager") << "menu_setup_reservekanaele_verwalten" << "frm_reservekanaele" << false;
    QTest::newRow("standard reserve") << "menu_setup_reservekanaele_standard" << "frm_standardreservekanal" << true;
    QTest::newRow("styles") << "menu_setup_styles_aendern" << "frm_style_aendern" << true;
    QTest::newRow("aspect ratio") << "menu_setup_seitenverhaeltnis" << "frm_seitenverhaeltnis" << true;
    QTest::newRow("firmware") << "menu_firmware_uebertragen" << "frm_firmware_uebertragen" << true;
    QTest::newRow("about") << "menu_help_info" << "frm_info" << true;
    QTest::newRow("import errors") << "menu_help_fehleranzeige" << "frmImportfehlerLog" << true;
    QTest::newRow("clone") << "m_TransmitterClone" << "frm_TransmitterClone" << false;
    QTest::newRow("diagnostic log") << "aTastenkombination" << "frm_log" << false;
    QTest::newRow("F11") << "aFehleranzeige_Oeffnen" << "frmImportfehlerLog" << true;
    QTest::newRow("network") << "TCP_Network" << "NetworkSocket" << false;
}

void TestMainMenus::everyEntryReachesItsTarget() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(bool, modal);
    TempProgramFolder dir;
    WindowSet windows;
    // Gives null for an unknown name; the check that follows then reports which entry is missing.
    auto* action = frm_main->findChild<QAction*>(entry);
    QVERIFY2(action, qPrintable(entry));
    // Has to exist before the trigger. For a modal window trigger() does not return until the
    // closer has rejected it.
    ModalCloser closer;
    action->trigger();
    if (modal) {
        QCOMPARE(closer.seen, QStringList{window});
    } else {
        auto* w = qApp->findChild<QWidget*>(window);
        // Windows without a parent are not children of the application object, so the search by
        // name goes through the top-level widgets as well.
        const auto tops = QApplication::topLevelWidgets();
        auto it = std::find_if(tops.begin(), tops.end(), [&](QWidget* t) { return t->objectName() == window; });
        QVERIFY(w || it != tops.end());
        QVERIFY((*it)->isVisible());
        (*it)->hide();
    }
}

// Without a transmitter on the radio port the settings window says so and closes itself.
void TestMainMenus::transmitterSettingsOpenFromTheMenu() {
    TempProgramFolder dir;
    WindowSet windows;
    Dialogs::clearShown();
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    MainWindowGui::chooseMenuEntry(frm_main->menu_help_caption, frm_main->menu_empfang_senderoptionen);
    // Polls with events running, because the message may come after the choice in the menu has
    // returned.
    QTRY_VERIFY(Dialogs::shownTexts().contains(SprachtextHolen("connection_error")));
    QVERIFY(!frm_senderoptionen->isVisible());
}

void TestMainMenus::captionButtonsDropTheirMenu_data() {
    QTest::addColumn<QString>("knopf");
    QTest::newRow("file") << "button_file_caption";
    QTest::newRow("setup") << "button_setup_caption";
    QTest::newRow("help") << "button_help_caption";
}

void TestMainMenus::captionButtonsDropTheirMenu() {
    QFETCH(QString, knopf);
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    auto* b = frm_main->findChild<QPushButton*>(knopf);
    QVERIFY(b);
    // The actions are members of the window while the button is known by name, so each caption
    // button is paired here with the menu it should drop.
    QMenu* menu = knopf == "button_file_caption"    ? frm_main->menu_file_caption->menu()
                  : knopf == "button_setup_caption" ? frm_main->menu_setup_caption->menu()
                                                    : frm_main->menu_help_caption->menu();
    QTest::mouseClick(b, Qt::LeftButton);
    // The menu opens through the event loop, so its visibility is waited for. The position is
    // compared after that, because a hidden menu has not been placed yet.
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->pos().y(), b->mapToGlobal(QPoint(0, b->height())).y()); // right below the button
    menu->close();
}

void TestMainMenus::menuTreeIsTranslated() {
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->show();
    // The object name of an action is also the key of its text in the language file. Renaming one
    // without the other leaves the entry untranslated.
    for (const char* name : {"menu_file_caption", "menu_setup_caption", "menu_help_caption", "menu_transmit_caption",
                             "menu_firmware_uebertragen", "menu_empfang_senderoptionen", "menu_file_exitprog",
                             "menu_setup_format_HH"}) {
        auto* action = frm_main->findChild<QAction*>(name);
        QVERIFY2(action, name);
        QCOMPARE(action->text(), SprachtextHolen(name));
        // Needed beside the comparison above: if a key gave no text, both sides could be empty and
        // still be equal.
        QVERIFY2(!action->text().isEmpty(), name);
    }
    QCOMPARE(frm_main->aTastenkombination->shortcut(), QKeySequence("Ctrl+Alt+2"));
    QCOMPARE(frm_main->aFehleranzeige_Oeffnen->shortcut(), QKeySequence("F11"));
    QCOMPARE(frm_main->aOrsino14k->shortcut(), QKeySequence("Ctrl+Alt+0"));
    QCOMPARE(frm_main->TCP_Network->shortcut(), QKeySequence("Ctrl+Alt+N"));
}

void TestMainMenus::transmitChecks_data() {
    QTest::addColumn<int>("generation");
    QTest::addColumn<bool>("hours");
    QTest::addColumn<bool>("bigBoxes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("cue");
    // The key of the expected error text, followed by a space and the row limit where the message
    // names one.
    QTest::addColumn<QString>("message"); // empty: the transmit window opens
    QTest::newRow("hours form, generation 1") << 1 << true << false << 10 << true << "keine_24h_uebertragung_bei_v1";
    QTest::newRow("hours form, generation 2") << 2 << true << false << 10 << true << "";
    // The limits are tried on both sides: 4000 rows for generation 1, 8000 for generation 2 and
    // 14000 with large memory. A table of exactly that many rows still passes and one more is
    // refused. Counted are the rows of the table, not the cues, since one filled cell is enough
    // for these cases.
    QTest::newRow("4000 rows, generation 1") << 1 << false << false << 4000 << true << "";
    QTest::newRow("4001 rows, generation 1") << 1 << false << false << 4001 << true << "msg_pq6_to_much_lines 4000";
    QTest::newRow("8000 rows, generation 2") << 2 << false << false << 8000 << true << "";
    QTest::newRow("8001 rows, generation 2") << 2 << false << false << 8001 << true << "msg_pq7_to_much_lines 8000";
    QTest::newRow("14000 rows, large memory") << 2 << false << true << 14000 << true << "";
    QTest::newRow("14001 rows, large memory") << 2 << false << true << 14001 << true << "msg_pq7_to_much_lines 14000";
    QTest::newRow("no cue") << 2 << false << false << 10 << false << "msg_noign";
}

void TestMainMenus::transmitChecks() {
    QFETCH(int, generation);
    QFETCH(bool, hours);
    QFETCH(bool, bigBoxes);
    QFETCH(int, rows);
    QFETCH(bool, cue);
    QFETCH(QString, message);
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->system_generation = generation;
    frm_main->bigBoxes = bigBoxes;
    // Both format entries are set, so that exactly one of them is checked in each row of the data.
    frm_main->menu_setup_format_HH->setChecked(hours);
    frm_main->menu_setup_format_MM->setChecked(!hours);
    // The rows have to be there before a cell in row 1 can be filled.
    frm_main->showTable.setRowCount(rows);
    if (cue)
        frm_main->showTable.setCell(1, 1, "1/1");
    Dialogs::clearShown();
    ModalCloser closer;
    frm_main->menu_transmit_standard->trigger();
    if (message.isEmpty()) {
        // The closer recorded the window and rejected it, so the transmit window opened and
        // nothing was sent from it.
        QCOMPARE(closer.seen, QStringList{"frm_transmit"});
        return;
    }
    QVERIFY(closer.seen.isEmpty());
    QStringList parts = message.split(' ');
    // Takes the key off the list, so what remains is the limit, if there is one.
    // "msg_pq6_to_much_lines 4000" becomes the translated text followed by " 4000".
    QString expected = SprachtextHolen(parts.takeFirst());
    if (!parts.isEmpty())
        expected += " " + parts.first();
    QVERIFY(!Dialogs::shown().empty());
    QCOMPARE(Dialogs::shown().back().kind, Dialogs::Kind::Error);
    QCOMPARE(Dialogs::shown().back().text, expected);
}

void TestMainMenus::twoTransmitterEntryRefusesLikeTheSingleOne() {
    TempProgramFolder dir;
    WindowSet windows;
    // The three triggers lift one obstacle after another: first the hours form on generation 1,
    // then the missing cue, and at last none. Generation 1 stays set throughout.
    frm_main->system_generation = 1;
    frm_main->menu_setup_format_HH->setChecked(true);
    frm_main->showTable.setRowCount(10);
    frm_main->showTable.setCell(1, 1, "1/1");
    ModalCloser closer;
    frm_main->menu_transmit_geteilt->trigger();
    QVERIFY(closer.seen.isEmpty());
    QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("keine_24h_uebertragung_bei_v1"));
    frm_main->menu_setup_format_HH->setChecked(false);
    frm_main->showTable.setCell(1, 1, "");
    frm_main->menu_transmit_geteilt->trigger();
    QCOMPARE(Dialogs::shownTexts().back(), SprachtextHolen("msg_noign"));
    frm_main->showTable.setCell(1, 1, "1/1");
    frm_main->menu_transmit_geteilt->trigger();
    // The closer has been running since before the first trigger, so one entry in total also shows
    // that the second refusal opened no window.
    QCOMPARE(closer.seen, QStringList{"frmTransmit_zwei_Sender"});
}

void TestMainMenus::doppelklickQuestionAndSetting_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("after");
    // The text in the settings file: -1 stands for on and 0 for off. The test reads with "?" as
    // default, so the rows answered with No also show that the value is written when nothing
    // changes.
    QTest::addColumn<QString>("stored");
    QTest::newRow("off, yes") << false << int(Dialogs::Answer::Yes) << true << "-1";
    QTest::newRow("off, no") << false << int(Dialogs::Answer::No) << false << "0";
    QTest::newRow("on, yes") << true << int(Dialogs::Answer::Yes) << false << "0";
    QTest::newRow("on, no") << true << int(Dialogs::Answer::No) << true << "-1";
}

void TestMainMenus::doppelklickQuestionAndSetting() {
    QFETCH(bool, before);
    QFETCH(int, answer);
    QFETCH(bool, after);
    QFETCH(QString, stored);
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->isDoppelklickEin = before;
    Dialogs::clearShown();
    // The question is the same kind of switch in both directions: Yes flips the setting, No keeps
    // it.
    Dialogs::queueAnswer(Dialogs::Answer(answer));
    frm_main->menu_setup_reservekanaele_doppelklick->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen(before ? "menu_setup_doppelklick_ausschalten"
                                                                       : "menu_setup_doppelklick_einschalten")});
    QCOMPARE(frm_main->isDoppelklickEin, after);
    // A checkable entry flips its mark as soon as it is triggered. After a No the mark therefore
    // has to be set back, or it would contradict isDoppelklickEin.
    QCOMPARE(frm_main->menu_setup_reservekanaele_doppelklick->isChecked(), after);
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("Reservekanal", "doppelklick", "?"), stored);
}

void TestMainMenus::largeMemoryModeNeedsTheAccessCode() {
    TempProgramFolder dir;
    WindowSet windows;
    QVERIFY(!frm_main->bigBoxes);
    Dialogs::clearShown();
    // The right letters in the wrong case: the comparison is case-sensitive, and a wrong entry
    // changes nothing and shows no message.
    Dialogs::queueText("zadivivuvov");
    frm_main->aOrsino14k->trigger();
    QVERIFY(!frm_main->bigBoxes);
    QVERIFY(Dialogs::shown().empty());
    QCOMPARE(Dialogs::textRequests().size(), 1u);
    const Dialogs::TextRequest asked = Dialogs::textRequests().front();
    // The title names the state before the entry, so it says Disabled while the mode is off; the
    // message after a right code names the new state.
    QCOMPARE(asked.title, SprachtextHolen("big_Box") + ": Disabled");
    QCOMPARE(asked.label, QString("Passwort:"));
    QCOMPARE(asked.prefilled, QString("xxxxxxxx"));
    Dialogs::queueText("ZadivIvuVov");
    frm_main->aOrsino14k->trigger();
    QVERIFY(frm_main->bigBoxes);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("big_Box") + ": Enabled"});
    // The same code switches the mode off again: a right entry toggles it.
    Dialogs::queueText("ZadivIvuVov");
    frm_main->aOrsino14k->trigger();
    QVERIFY(!frm_main->bigBoxes);
    // The code is a setting; its default only counts while the file names none.
    IniFile(dir.file("velmora.ini")).writeString("BigBox", "zugangscode", "anders");
    // The code is read from the settings at each request. The window is already open here, yet the
    // former code stops working at once.
    Dialogs::queueText("ZadivIvuVov");
    frm_main->aOrsino14k->trigger();
    QVERIFY(!frm_main->bigBoxes);
    Dialogs::queueText("anders");
    frm_main->aOrsino14k->trigger();
    QVERIFY(frm_main->bigBoxes);
}

void TestMainMenus::pinChange_data() {
    // What is typed at the first prompt. The PIN in force is 1, set in the test before the change
    // is started, so any other value is a wrong old PIN.
    QTest::addColumn<QString>("old");
    QTest::addColumn<bool>("secondOk");
    QTest::addColumn<QString>("pin");     // the PIN afterwards
    QTest::addColumn<QString>("message"); // the error shown, if any
    QTest::newRow("changed") << "1" << true << "4711" << "";
    QTest::newRow("wrong old PIN") << "9" << true << "1" << "falsches_passwort";
    QTest::newRow("second cancelled") << "1" << false << "1" << "";
}

void TestMainMenus::pinChange() {
    QFETCH(QString, old);
    QFETCH(bool, secondOk);
    QFETCH(QString, pin);
    QFETCH(QString, message);
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->receiverPasswort = "1";
    QStringList prompts;
    ModalCloser closer;
    int shown = 0;
    // Called once for each prompt. The counter tells them apart: the first asks for the old PIN,
    // the second for the new one.
    closer.onShown = [&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        prompts.append(pad->lbPasswort->text() + "|" + (pad->isTest ? "test" : "check"));
        ++shown;
        pad->passwort = shown == 1 ? old : "4711";
        // A cancelled pad is played by accept() with isOK left false, so it is this flag and not
        // the result of the dialog that the change has to look at.
        pad->isOK = shown == 1 || secondOk;
        pad->accept();
    };
    Dialogs::clearShown();
    frm_main->menu_empfang_passwortAendern();
    // value() gives an empty string when no prompt came, so the comparison fails cleanly where an
    // index would stop the whole test program.
    QCOMPARE(prompts.value(0), SprachtextHolen("menu_empfang_passwort_alt") + "|check");
    if (old == "1")
        QCOMPARE(prompts.value(1), SprachtextHolen("menu_empfang_passwort_neu") + "|test");
    QCOMPARE(frm_main->receiverPasswort, pin);
    QCOMPARE(Dialogs::shownTexts(), message.isEmpty() ? QStringList() : QStringList{SprachtextHolen(message)});
    // Read with an empty default: after a refused or cancelled change nothing may have been
    // written, so the key has to be absent or empty.
    const QString stored = IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", "");
    if (pin == "4711") {
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("4711")); // never in clear digits
        // The stored text is not the PIN itself, so it is turned back through SettingsFile to see
        // that the change can be read again at the next start.
        QCOMPARE(SettingsFile::receiverPasswortAusWert(stored), QString("4711"));
    } else {
        QVERIFY(stored.isEmpty());
    }
}

// A settings file whose sealed PIN cannot be opened here (the key file lost) gives no PIN at
// all: arming is refused and says how to set one; the PIN change then asks only for the new.
void TestMainMenus::unreadablePinRefusesArmingUntilANewOne() {
    TempProgramFolder dir;
    // Written before the windows exist, because they read the PIN while they are built. Deleting
    // the key file in between leaves a stored value that no longer opens.
    QVERIFY(SettingsFile::writeReceiverPasswort("4711"));
    QFile::remove(ProtectedData::keyFilePath());
    // Has to stand before the windows are built, since the warning comes from there. QtTest also
    // fails the test if the announced message does not appear, so this is a check as well.
    QTest::ignoreMessage(QtWarningMsg, "the stored receiver PIN cannot be read: \"there is no key file\"");
    WindowSet windows;
    QVERIFY(frm_main->receiverPasswortUnlesbar);
    QVERIFY(frm_main->receiverPasswort.isEmpty());
    Dialogs::clearShown();
    // The call does more than answer: a refusal also shows the message and writes the log line
    // checked next, which is why the shown texts are cleared just before it.
    QVERIFY(!frm_main->ReceiverPasswortVerwendbar());
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("pin_unlesbar")});
    QVERIFY(frm_log_file->protokoll().lines().last().endsWith(
        " - Gespeicherte PIN nicht lesbar: Scharfschalten abgelehnt"));

    QStringList prompts;
    ModalCloser closer;
    closer.onShown = [&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        prompts.append(pad->lbPasswort->text() + "|" + (pad->isTest ? "test" : "check"));
        pad->passwort = "2580";
        pad->isOK = true;
        pad->accept();
    };
    frm_main->menu_empfang_passwortAendern();
    // One prompt alone, the one for the new PIN. An old PIN that cannot be read cannot be
    // compared, so asking for it would leave no way out of this state.
    QCOMPARE(prompts, QStringList{SprachtextHolen("menu_empfang_passwort_neu") + "|test"});
    QCOMPARE(frm_main->receiverPasswort, QString("2580"));
    // Storing a new PIN also lifts the unreadable state, without a restart of the windows.
    QVERIFY(frm_main->ReceiverPasswortVerwendbar());
    const QString stored = IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", "");
    QCOMPARE(SettingsFile::receiverPasswortAusWert(stored), QString("2580"));
}

void TestMainMenus::pinChangeThatCannotBeStoredKeepsTheOldPin() {
    TempProgramFolder dir;
    WindowSet windows;
    // The key cannot be made: its folder would have to lie inside a file.
    dir.write("blocked", "x");
    // Set after the windows are built and before the change, so that the failure falls on storing
    // the new PIN. "blocked" is a plain file, and no folder can be made beneath it.
    ProtectedData::setKeyFolder(dir.file("blocked/keys"));
    frm_main->receiverPasswort = "1";
    ModalCloser closer;
    int shown = 0;
    closer.onShown = [&](QDialog* d) {
        auto* pad = static_cast<Tfrm_passworteingabe*>(d);
        pad->passwort = ++shown == 1 ? "1" : "4711";
        pad->isOK = true;
        pad->accept();
    };
    Dialogs::clearShown();
    frm_main->menu_empfang_passwortAendern();
    // Memory and settings have to agree: if the new PIN were taken over here although it could not
    // be stored, the old one would be back after the next start.
    QCOMPARE(frm_main->receiverPasswort, QString("1"));
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Error);
    QVERIFY(IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", "").isEmpty());
}

void TestMainMenus::pictureButtonsAnswerAPlainClick_data() {
    QTest::addColumn<QString>("picture");
    // The label with the pressed look, which lies over the picture while the mouse button is down.
    QTest::addColumn<QString>("pressedLook");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("releasedAway"); // the mouse left the picture before the release
    QTest::addColumn<bool>("receiver");
    QTest::addColumn<bool>("console");
    QTest::newRow("receiver") << "img_tarvo_logo_receiver"
                              << "img_klick_tarvo_receiver" << Qt::LeftButton << false << true << false;
    // This picture is the one that brings up two windows, the receiver and the console; the plain
    // logo brings up neither.
    QTest::newRow("reserve") << "img_tarvo_logo_reserve"
                             << "img_klick_tarvo_reserve" << Qt::LeftButton << false << true << true;
    QTest::newRow("logo") << "img_tarvo_logo"
                          << "img_klick_tarvo_logo" << Qt::LeftButton << false << false << false;
    // The right button still opens the receiver but shows no pressed look. The expected window and
    // the expected look are therefore independent of each other.
    QTest::newRow("receiver, right button")
        << "img_tarvo_logo_receiver"
        << "img_klick_tarvo_receiver" << Qt::RightButton << false << true << false;
    QTest::newRow("receiver, released away")
        << "img_tarvo_logo_receiver"
        << "img_klick_tarvo_receiver" << Qt::LeftButton << true << false << false;
}

void TestMainMenus::pictureButtonsAnswerAPlainClick() {
    QFETCH(QString, picture);
    QFETCH(QString, pressedLook);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, releasedAway);
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    auto* p = frm_main->findChild<QLabel*>(picture);
    auto* look = frm_main->findChild<QLabel*>(pressedLook);
    QVERIFY(p && look);
    const QPoint centre = p->rect().center();

    windowMouse(QTest::MousePress, p, button, centre);
    // The pressed look lies over the picture, except for the right button.
    QCOMPARE(look->isVisible(), button != Qt::RightButton);
    if (look->isVisible())
        QCOMPARE(look->geometry(), p->geometry());
    // Released 30 pixels to the left of the picture, the click does not count and no window opens.
    windowMouse(QTest::MouseRelease, p, button, releasedAway ? QPoint(-30, centre.y()) : centre);
    // The pressed look has to go in either case, also when the mouse has left the picture;
    // otherwise it would keep covering it.
    QVERIFY(!look->isVisible());
    QVERIFY(p->isVisible());
    // QTEST compares with the data column of the given name, which is why receiver and console are
    // not fetched above.
    QTEST(frm_empfang->isVisible(), "receiver");
    QTEST(frm_watcher->isVisible(), "console");
}

void TestMainMenus::helpFileAndDownloadPageGoToTheDesktop() {
    TempProgramFolder dir;
    const QString manual = "help/QuarnelComposer_manual_english.pdf";
    // The manual is put in place before the windows are built. The entry is expected to be visible
    // later, and a file added afterwards might not be noticed.
    dir.write(manual, "%PDF-1.4\n");
    WindowSet windows;
    // The language chooses the manual and also the key of the download page, "englisch" in the
    // settings.
    SprachdateiLaden("english");
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    UrlCatcher catcher;
    // Takes over the three schemes used here, so that no viewer or browser is started by the test.
    for (const char* scheme : {"file", "https", "http"})
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    QVERIFY(frm_main->menu_help_intro->isVisible());
    MainWindowGui::chooseMenuEntry(frm_main->menu_help_caption, frm_main->menu_help_intro);
    QTRY_COMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.front(), QUrl::fromLocalFile(dir.file(manual)));

    // The page comes from the settings; one that is not a web address is not handed on.
    IniFile(dir.file("velmora.ini")).writeString("Download", "englisch", "https://downloads.example.org/x");
    // The address was written after the windows were built, so it has to be read when the entry is
    // chosen.
    MainWindowGui::chooseMenuEntry(frm_main->menu_help_caption, frm_main->menu_help_SoftwareAndDrivers);
    QTRY_COMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls.back(), QUrl("https://downloads.example.org/x"));
    IniFile(dir.file("velmora.ini")).writeString("Download", "englisch", "file:///bin/sh");
    MainWindowGui::chooseMenuEntry(frm_main->menu_help_caption, frm_main->menu_help_SoftwareAndDrivers);
    // Nothing is expected to arrive, so there is no new address to wait for. Waiting for the menu
    // to close gives the choice time to be handled before the count is compared.
    QTRY_VERIFY(!frm_main->menu_help_caption->menu()->isVisible());
    QCOMPARE(catcher.urls.size(), 2);
    // The catcher is a local object, so the handlers have to be removed before it goes out of
    // scope.
    for (const char* scheme : {"file", "https", "http"})
        QDesktopServices::unsetUrlHandler(scheme);
}

// The firmware download has no address, so it says where the firmware comes from and
// downloads nothing.
void TestMainMenus::firmwareDownloadWithoutAddress() {
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->show();
    Dialogs::clearShown();
    frm_main->Button2Click();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Information);
    QCOMPARE(Dialogs::shown().front().text, SprachtextHolen("firmware_download_keine_adresse"));
    // Guards the comparison above, which would also hold if the key had no text and both sides
    // were empty.
    QVERIFY(!Dialogs::shown().front().text.isEmpty());
    QVERIFY(frm_log->protokoll().lines().contains("Firmware-Download: keine Adresse"));
}

// Captions the program fills in while the show is worked on survive the translation, in both
// directions, and every captioned button follows the language.
void TestMainMenus::languageSwitchKeepsWhatTheWindowShows() {
    TempProgramFolder dir;
    // Three cues that give the numbers checked below: boxes 1 and 2, three channels, one cue with
    // option 1, and effect times of 1,00, 4,00 and 1,00, of which the largest is 4,00.
    dir.write("Gala.vlm3",
              "Gala\r\n1/1\t000:01,00\t0\t0\t\t    1,00\ta\t\r\n"
              "1/2\t000:02,00\t0\t1\t\t    4,00\tb\t\r\n2/1\t000:03,00\t0\t0\t\t    1,00\tc\t\r\n");
    WindowSet windows;
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    QVERIFY(frm_main->open_show_vlm3(dir.file("Gala.vlm3")));
    QCOMPARE(frm_main->lGroessteEffektzeit->text(), SprachtextHolen("lGroessteEffektzeit") + ": 4,00");
    // The title carries the path of the open show. It is kept here because a translation that set
    // the window's own caption again would overwrite it.
    const QString title = frm_main->windowTitle();
    QVERIFY(title.startsWith(dir.file("Gala.vlm3")));

    struct Wechsel {
        QString active; // preselected in the language window
        int key;        // moves to the other language
        QString usedBoxes;
    };
    // The order counts: the first round leaves the program in German, which the second expects to
    // find preselected before it moves back.
    for (const Wechsel& w : {Wechsel{"english", Qt::Key_Up, "Verwendete Boxen"},
                             Wechsel{"deutsch", Qt::Key_Down, "Used boxes"}}) {
        ModalCloser closer;
        QString preselected;
        closer.onShown = [&](QDialog* d) {
            QCOMPARE(d, frm_language);
            // Copied out before the key changes the choice, and compared after the window has
            // closed.
            preselected = frm_language->language_drop->currentText();
            QTest::keyClick(frm_language->language_drop, Qt::Key(w.key));
            QTest::mouseClick(frm_language->btn_ok, Qt::LeftButton);
        };
        MainWindowGui::chooseMenuEntry(frm_main->menu_setup_caption, frm_main->menu_setup_language);
        QCOMPARE(closer.seen, QStringList{"frm_language"});
        QCOMPARE(preselected, w.active);
        QCOMPARE(SprachtextHolen("lbVerwendeteBoxen"), w.usedBoxes);

        QCOMPARE(frm_main->windowTitle(), title);
        // The words change with the language while the counts stay: 2 boxes, 3 channels, 1 cue
        // with option 1. The caption has to be put together anew, not just replaced by the text
        // under its key.
        QCOMPARE(frm_main->lbVerwendeteBoxen->text(),
                 w.usedBoxes + ": 2    CH: 3    " + SprachtextHolen("tblcontent_option1") + ": 1");
        QCOMPARE(frm_main->lGroessteEffektzeit->text(), SprachtextHolen("lGroessteEffektzeit") + ": 4,00");
        for (QPushButton* b : {frm_main->btnClose, frm_main->bVerwendeteBoxen, frm_main->button_file_caption,
                               frm_main->button_setup_caption, frm_main->button_help_caption,
                               frm_main->button_transmit_caption})
            QCOMPARE(b->text(), SprachtextHolen(b->objectName()));
        QCOMPARE(frm_main->menu_file_caption->text(), SprachtextHolen("menu_file_caption"));
        // Row 0 holds the captions, so the table's head follows the language too while the cue
        // rows stay.
        QCOMPARE(frm_main->showTable.cell(2, 0), SprachtextHolen("tblcaption_col2"));
    }
}

void TestMainMenus::closeButtonAsksWhileReceiverShows() {
    TempProgramFolder dir;
    WindowSet windows;
    frm_main->show();
    // The visible receiver window is what makes the close button ask; the No then keeps the main
    // window open.
    frm_empfang->show();
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::No);
    frm_main->btnClose->click();
    QVERIFY(frm_main->isVisible());
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("modem_aktiv_schließen")});
    frm_empfang->hide();
    Dialogs::clearShown();
    // No answer is queued for this click, because with the receiver hidden there must be no
    // question.
    frm_main->btnClose->click();
    QVERIFY(!frm_main->isVisible());
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(QFile::exists(dir.file("velmora.ini")));
}

void TestMainMenus::radioPortChoice_data() {
    QTest::addColumn<QString>("choice"); // "pty": the simulator's device
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("error");
    // The main window starts with port 3. A port that opens becomes number 1, while a cancelled
    // choice or a device that does not open leaves the 3.
    QTest::newRow("chosen") << "pty" << 1 << false;
    QTest::newRow("cancelled") << "" << 3 << false;
    QTest::newRow("cannot open") << "/dev/quarnel-no-such-port" << 3 << true;
}

void TestMainMenus::radioPortChoice() {
    QFETCH(QString, choice);
    QFETCH(int, port);
    QFETCH(bool, error);
    TempProgramFolder dir;
    TransmitterSimulator transmitter;
    QVERIFY(transmitter.isValid());
    WindowSet windows;
    frm_main->receiver_port = 3;
    const QString path = choice == "pty" ? transmitter.portPath() : choice;
    // Stands in for the port dialog. An empty path is a cancelled choice.
    ComPort::setChooser([path] { return path; });
    Dialogs::clearShown();
    frm_main->empfang_comport_wahlen();
    // The chooser is not tied to the windows, so it is taken away again before the checks, where a
    // failure would leave the function early.
    ComPort::setChooser({});
    QCOMPARE(frm_main->receiver_port, port);
    QCOMPARE(frm_empfang->ApdComPort->comNumber(), port);
    // The port is opened to try it but not kept open after the choice.
    QVERIFY(!frm_empfang->ApdComPort->isOpen());
    QCOMPARE(!Dialogs::shown().empty(), error);
    if (error)
        QVERIFY(Dialogs::shownTexts().first().startsWith(SprachtextHolen("msg_comport_error")));
    IniFile ini(dir.file("velmora.ini"));
    // The default of -1 shows that nothing was written: after a cancelled or failed choice the
    // settings do not mention a port.
    QCOMPARE(ini.readInteger("ReceiverPort", "receiverport", -1), choice == "pty" ? 1 : -1);
    if (choice == "pty")
        QCOMPARE(ini.readString("ComPorts", "1", ""), transmitter.portPath());
}

QTEST_MAIN(TestMainMenus)
#include "tst_mainmenus_gui.moc"
