/*
 * Checks how widget texts are translated, how the language window picks a language, how windows
 * are closed by title and how list entries are copied or moved. A language file's key=text lines
 * are loaded into a table shared by the process, and FormularUebersetzen then writes the texts
 * into the widgets of one window. Loading therefore has to come before translating, and the table
 * is emptied before each test. The language window joins the two: OK loads the chosen file and
 * stores its name in velmora.ini, and the next show translates the window anew.
 */
#include "app/language.h"
#include "app/ui/servicewidgets.h"
#include "app/ui/translate.h"
#include "app/ui/unit_language.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"
#include "radio/eventlog.h"
#include "support/manualclock.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Without Q_OBJECT its metaObject() still reports QLabel, so only a check of the real C++ type
// tells it from a plain label. FormularUebersetzen is expected to leave it alone.
class OwnLabel : public QLabel {
public:
    using QLabel::QLabel;
};

// Name and text are the same string, so a widget that was not translated still shows its key. The
// parent owns the widget and must already have a layout, since addWidget is called on it
// unchecked.
template <class T>
T* named(QWidget* parent, const char* name) {
    auto* w = new T(QString::fromLatin1(name), parent);
    w->setObjectName(name);
    parent->layout()->addWidget(w);
    return w;
}
} // namespace

class TestTranslateGui : public QObject {
    Q_OBJECT
private slots:
    void init() { SprachtabelleLeeren(); }
    void translatesTheClassesByName();
    void languageWindow();
    void languageWindowKeys();
    void closesOnlyOwnWindowsByTitle();
    void listBoxes();
};

void TestTranslateGui::translatesTheClassesByName() {
    TempProgramFolder dir(false);
    // lbl_empty is present but has no text, which is a different case from a missing key. lbl_a
    // stands here once and serves two labels.
    dir.write("language/test.lng", "frm_test=Title\r\nlbl_a=Label\r\nbtn_bit=Bit\r\nbtn_plain=Plain\r\n"
                                   "menu_file=File\r\nmenu_file_open=Open\r\nrb_x=Radio\r\ngb_x=Group\r\n"
                                   "cb_x=Check\r\nlbl_derived=Derived\r\nlbl_empty=\r\ndlg_child=Child\r\n"
                                   "lbl_in_child=Child label\r\n");
    // The name goes in without folder or ending: "test" loads language/test.lng.
    QVERIFY(SprachdateiLaden("test"));

    QWidget window;
    window.setObjectName("frm_test");
    window.setWindowTitle("frm_test");
    // The layout has to exist before the first call of named().
    new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    QMenu* file = bar->addMenu("menu_file");
    file->setObjectName("menu_file");
    QAction* open = file->addAction("menu_file_open");
    open->setObjectName("menu_file_open");
    auto* label = named<QLabel>(&window, "lbl_a");
    auto* bit = named<BitBtn>(&window, "btn_bit");
    auto* plain = named<QPushButton>(&window, "btn_plain");
    auto* radio = named<QRadioButton>(&window, "rb_x");
    auto* check = named<QCheckBox>(&window, "cb_x");
    auto* derived = named<OwnLabel>(&window, "lbl_derived");
    auto* empty = named<QLabel>(&window, "lbl_empty");
    auto* group = new QGroupBox("gb_x", &window);
    group->setObjectName("gb_x");
    auto* inGroup = new QLabel("lbl_a", group); // found below other widgets too
    inGroup->setObjectName("lbl_a");
    // A QDialog with a parent is a window of its own, yet it is still a child in the object tree,
    // so a search through all descendants would reach it and its label.
    auto* child = new QDialog(&window);
    child->setObjectName("dlg_child");
    auto* childLabel = new QLabel("lbl_in_child", child);
    childLabel->setObjectName("lbl_in_child");

    FormularUebersetzen(&window);
    QCOMPARE(window.windowTitle(), QString("Title"));
    QCOMPARE(file->title(), QString("File"));
    QCOMPARE(open->text(), QString("Open"));
    QCOMPARE(label->text(), QString("Label"));
    QCOMPARE(inGroup->text(), QString("Label"));
    QCOMPARE(bit->text(), QString("Bit"));
    QCOMPARE(radio->text(), QString("Radio"));
    QCOMPARE(group->title(), QString("Group"));
    // Not translated: a plain button, a check box, a class derived from a label, an empty text.
    QCOMPARE(plain->text(), QString("btn_plain"));
    QCOMPARE(check->text(), QString("cb_x"));
    QCOMPARE(derived->text(), QString("lbl_derived"));
    QCOMPARE(empty->text(), QString("lbl_empty"));
    // Another window placed on this one translates itself when it is shown.
    QCOMPARE(childLabel->text(), QString("lbl_in_child"));
    FormularUebersetzen(child);
    QCOMPARE(child->windowTitle(), QString("Child"));
    QCOMPARE(childLabel->text(), QString("Child label"));
}

void TestTranslateGui::languageWindow() {
    TempProgramFolder dir;
    dir.write("language/odd.LNG", "a=b\r\n");
    QVERIFY(SprachdateiLaden("english"));
    Tfrm_language w;
    QCOMPARE(w.objectName(), QString("frm_language"));
    QVERIFY(qobject_cast<BitBtn*>(w.btn_ok) && qobject_cast<BitBtn*>(w.btn_cancel));
    // The names are sorted before comparing, so the test does not depend on the order in which the
    // folder is listed. The empty entry sorts to the front.
    QStringList names;
    for (int i = 0; i < w.language_drop->count(); ++i)
        names << w.language_drop->itemText(i);
    names.sort();
    // "odd.LNG" matches the mask but holds ".lng" only in other letters: an empty entry.
    QCOMPARE(names, (QStringList{"", "deutsch", "english"}));
    QCOMPARE(w.language_drop->currentIndex(), 0);
    QVERIFY(!w.language_drop->isEditable());

    w.show();
    // The title is read after show(), because showing is the moment when the window translates
    // itself.
    QCOMPARE(w.windowTitle(), SprachtextHolen("frm_language"));
    QCOMPARE(w.btn_cancel->text(), QString("Cancel"));
    w.language_drop->setCurrentText("deutsch");
    // One click has four effects, checked below: the window closes, its result is Accepted, the
    // language is loaded and its name is written to the ini file.
    w.btn_ok->click();
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(AktiveSpracheHolen(), QString("deutsch"));
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("languagefiles", "active", ""), QString("deutsch"));
    // The button keeps its English text until the window is shown again; this second show brings
    // the German one.
    w.show();
    QCOMPARE(w.btn_cancel->text(), QString("Abbrechen"));
}

void TestTranslateGui::languageWindowKeys() {
    TempProgramFolder dir;
    Tfrm_language w;
    w.show();
    w.language_drop->setCurrentText("deutsch");
    w.btn_cancel->setFocus();
    QTest::keyClick(w.btn_cancel, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Rejected));
    // Cancelling loads nothing: the active language is still the empty one left by init(),
    // although "deutsch" was selected.
    QCOMPARE(AktiveSpracheHolen(), QString());

    // The selection is not made again here. "deutsch" stays chosen from the cancelled round and is
    // what Enter accepts below.
    w.show();
    // Enter is OK whichever control has the focus.
    QTest::keyClick(w.btn_cancel, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    QCOMPARE(w.result(), int(QDialog::Accepted));
    QCOMPARE(AktiveSpracheHolen(), QString("deutsch"));

    // A language file deleted after start: the message, and the old texts stay.
    QFile::remove(dir.file("language/english.lng"));
    w.show();
    // The list was filled while the file still existed, so "english" can still be chosen. In a box
    // that is not editable, setCurrentText does nothing if no entry matches.
    w.language_drop->setCurrentText("english");
    QTest::keyClick(w.language_drop, Qt::Key_Enter);
    QCOMPARE(Dialogs::shownTexts(), QStringList{"Language-File not found.\n\r"});
    QCOMPARE(SprachtextHolen("btn_cancel"), QString("Abbrechen"));
    // The failed load also leaves the stored choice alone, so the ini file still names the
    // language in use.
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("languagefiles", "active", ""), QString("deutsch"));
}

void TestTranslateGui::closesOnlyOwnWindowsByTitle() {
    ManualClock clock;
    EventLog log;
    QWidget other;
    // The title has 305 characters. Cut at 256 it keeps "Show " with its 5 characters and 251 of
    // the x, the count in the pattern below.
    const QString longTitle = "Show " + QString(300, 'x');
    other.setWindowTitle(longTitle);
    other.show();
    QWidget error;
    error.setWindowTitle("Anwendungsfehler");
    error.show();
    // Every window walked is logged, its title cut at 256 characters.
    QVERIFY(!FensterSchliessen("Nothing like it", log));
    // With no match the walk covers all top-level widgets, one line for each.
    QCOMPARE(log.lines().size(), QApplication::topLevelWidgets().size());
    QCOMPARE(log.lines().filter(QRegularExpression(" - Nothing like it: Anwendungsfehler$")).size(), 1);
    QCOMPARE(log.lines().filter(QRegularExpression(" - Nothing like it: Show x{251}$")).size(), 1);
    // A fresh log keeps the lines of the first walk out of the check on the last one.
    EventLog closing;
    QVERIFY(FensterSchliessen("Anwendungsfehler", closing));
    QVERIFY(!error.isVisible());
    QVERIFY(other.isVisible());
    // The matching window is the last one logged.
    QVERIFY(closing.lines().back().endsWith(" - Anwendungsfehler: Anwendungsfehler"));
}

void TestTranslateGui::listBoxes() {
    QListWidget source;
    QListWidget target;
    source.setSelectionMode(QAbstractItemView::MultiSelection);
    source.addItems({"Box 1", "Box 2", "Box 3", "Box 4"});
    target.addItem("Box 9");
    source.item(1)->setSelected(true);
    source.item(3)->setSelected(true);
    QStringList copied;
    // The third argument limits the copy to selected entries, the fourth removes them from the
    // source. Blanks are taken out of the copied texts, so "Box 2" arrives as "Box2".
    ListeneintraegeKopieren(&source, copied, true, false);
    QCOMPARE(copied, (QStringList{"Box2", "Box4"}));
    // The target list is added to, not replaced: 2 entries from before and all 4 from the source
    // make 6.
    ListeneintraegeKopieren(&source, copied, false, false);
    QCOMPARE(copied.size(), 6);
    QCOMPARE(source.count(), 4);
    // Without removal the source keeps its 4 entries and its selection, which the next call uses
    // again. Here the texts keep their blanks.
    ListeneintraegeVerschieben(&source, &target, false);
    QCOMPARE(source.count(), 4);
    QCOMPARE(target.count(), 3);
    ListeneintraegeVerschieben(&source, &target, true);
    QCOMPARE(source.count(), 2);
    QCOMPARE(source.item(0)->text(), QString("Box 1"));
    QCOMPARE(target.count(), 5);
    // The entries arrive from the bottom up, "Box 4" before "Box 2". Going backwards, taking one
    // out does not shift the rows still to be visited.
    QCOMPARE(target.item(3)->text(), QString("Box 4"));
    QCOMPARE(target.item(4)->text(), QString("Box 2"));

    // Copying with delete takes the copied items out, neighbours included.
    QListWidget rest;
    rest.setSelectionMode(QAbstractItemView::MultiSelection);
    rest.addItems({"a 1", "a 2", "a 3", "a 4"});
    // Two neighbours are selected because removing row 1 moves row 2 into its place; a plain
    // forward walk would then skip it. Unlike the move above, the copied texts keep their list
    // order.
    rest.item(1)->setSelected(true);
    rest.item(2)->setSelected(true);
    QStringList taken;
    ListeneintraegeKopieren(&rest, taken, true, true);
    QCOMPARE(taken, (QStringList{"a2", "a3"}));
    QCOMPARE(rest.count(), 2);
    QCOMPARE(rest.item(1)->text(), QString("a 4"));
    // With the selection ignored, the remaining "a 1" and "a 4" go as well and are added behind
    // the earlier two.
    ListeneintraegeKopieren(&rest, taken, false, true);
    QCOMPARE(taken, (QStringList{"a2", "a3", "a1", "a4"}));
    QCOMPARE(rest.count(), 0);
}

QTEST_MAIN(TestTranslateGui)
#include "tst_translate_gui.moc"
