/*
 * Works the on-screen keyboard with simulated mouse clicks and checks what ends up in the line
 * edit it was opened for. A show call returns only once the dialog is closed, so each test that
 * opens it first hands whenModal a callback, which clicks keys, presses Enter or the close key and
 * keeps what it saw in locals. The checks after the show call compare those locals and the field.
 * The letter case outlives a showing, so tests that expect a certain case set it beforehand.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "editing/ui/unit_eingabe.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "support/modaldialog.h"
#include "support/programwindows.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton* key(const QString& name) {
    // Keys are found by object name. A misspelt name gives a warning and null, which clickKeys
    // skips; the tests that call key(...)-> directly need a name that exists.
    auto* b = frm_eingabe->findChild<QPushButton*>(name);
    if (!b)
        qWarning("no key %s", qPrintable(name));
    return b;
}

// Clicks the keys named in `names` (blank-separated) on the open keyboard.
void clickKeys(const QString& names) {
    // Skipping empty parts lets an empty string click nothing, which the "empty text" row relies
    // on.
    for (const QString& n : names.split(' ', Qt::SkipEmptyParts))
        if (QPushButton* b = key(n))
            QTest::mouseClick(b, Qt::LeftButton);
}

QString typed() { return frm_eingabe->lEingabe->text(); }

} // namespace

class TestEingabe : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Qt Test runs init and cleanup around every data row as well, so each row gets its own
        // start and stop.
        m_program.start();
    }
    void cleanup() {
        m_program.stop();
    }

    void keysBuildTheText_data();
    void keysBuildTheText();
    void maximumOnEnter_data();
    void maximumOnEnter();
    void closeWritesNothingAndTheNextModeHasNoMaximum();
    void caseFollowsTheLabels();
    void disabledKindsDoNothing();
    void rowJumpFieldOpensTheDigitPad();

private:
    ProgramWindows m_program;
};

void TestEingabe::keysBuildTheText_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    // With limit 1 a key replaces the text instead of being ignored: a, B, K, 7.
    QTest::newRow("limit 1 replaces") << "a" << 1 << "bB bK b7" << "7";
    QTest::newRow("limit 1 back empties") << "x" << 1 << "bBackBuchstaben" << "";
    QTest::newRow("back on empty") << "" << 5 << "bBackZahl bBackBuchstaben" << "";
    // C brings the text to the limit of 3, so D and 1 are dropped.
    QTest::newRow("at the limit keys are ignored") << "ab" << 3 << "bC bD b1" << "abC";
    // The space key does not heed the limit: three letters plus two blanks make five characters.
    QTest::newRow("space beyond the limit") << "abc" << 3 << "bLeertaste bLeertaste" << "abc  ";
    QTest::newRow("punctuation and umlauts") << "" << 99 << "bUE bScharfesS bPunkt bBeistrich bDoppelpunkt bStrichpunkt"
                                             << "Üß.,:;";
    // Traced: 1, 12, 120, back to 12, then 129.
    QTest::newRow("limit 99 digits") << "1" << 99 << "b2 b0 bBackZahl b9" << "129";
}

// Enter writes the typed text into the field, starting from the field's own text.
void TestEingabe::keysBuildTheText() {
    QFETCH(QString, start);
    QFETCH(int, limit);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    QLineEdit field(start);
    // Keys insert their captions, so rows such as "bC" giving "C" need upper case set first.
    frm_eingabe->fnSchreibeGroßbuchstaben();
    QString shown;
    whenModal([&](QDialog*) {
        QCOMPARE(typed(), start);
        clickKeys(keys);
        // Read before Enter, so that the keyboard's own text and the text written to the field are
        // checked separately.
        shown = typed();
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    frm_eingabe->showZahlenUndBuchstaben(&field, limit);
    QCOMPARE(shown, result);
    QCOMPARE(field.text(), result);
    QVERIFY(!frm_eingabe->isVisible());
}

void TestEingabe::maximumOnEnter_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("refused");
    QTest::newRow("199 above 198") << "b1 b9 b9" << 198 << true;
    QTest::newRow("198") << "b1 b9 b8" << 198 << false;
    QTest::newRow("0") << "b0" << 198 << false;
    // The value is compared, not the length: 0123 is 123 and passes 198, yet the field keeps the
    // leading zero.
    QTest::newRow("0123 counts as 123") << "b0 b1 b2 b3" << 198 << false;
    QTest::newRow("0199 counts as 199") << "b0 b1 b9 b9" << 198 << true;
    // Eleven nines exceed 2147483647, the largest 32-bit int, and are refused even without a
    // maximum; the next row enters exactly that number and is accepted.
    QTest::newRow("too large for a number") << "b9 b9 b9 b9 b9 b9 b9 b9 b9 b9 b9" << EingabeTastatur::kKeinMaximum
                                            << true;
    QTest::newRow("largest number") << "b2 b1 b4 b7 b4 b8 b3 b6 b4 b7" << EingabeTastatur::kKeinMaximum << false;
    QTest::newRow("empty text") << "" << 198 << false;
}

void TestEingabe::maximumOnEnter() {
    QFETCH(QString, keys);
    QFETCH(int, maximum);
    QFETCH(bool, refused);
    QLineEdit field("old");
    bool openAfterEnter = false;
    QString textAfterEnter;
    whenModal([&](QDialog*) {
        // Three back clicks remove "old" before the digits are typed.
        clickKeys("bBackZahl bBackZahl bBackZahl " + keys);
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
        // A refused Enter leaves the keyboard open, so visibility has to be read here, inside the
        // callback.
        openAfterEnter = frm_eingabe->isVisible();
        textAfterEnter = typed();
    });
    frm_eingabe->showNurZahlen(&field, 99, maximum);
    // Turns the key names into the typed digits, "b1 b9 b9" into "199". This changes keys itself,
    // so it must follow the showing that clicks them.
    const QString entered = keys.remove('b').remove(' ');
    QCOMPARE(openAfterEnter, refused);
    QCOMPARE(textAfterEnter, entered);
    if (refused) {
        QCOMPARE(Dialogs::shownTexts(),
                 QStringList(SprachtextHolen("zahl_zu_hoch") + ": " + QString::number(maximum)));
        QCOMPARE(field.text(), QString("old"));
    } else {
        QVERIFY(Dialogs::shown().empty());
        QCOMPARE(field.text(), entered);
    }
}

void TestEingabe::closeWritesNothingAndTheNextModeHasNoMaximum() {
    QLineEdit field("7");
    whenModal([&](QDialog*) {
        clickKeys("b5");
        QTest::mouseClick(frm_eingabe->bSchließen, Qt::LeftButton);
    });
    // The text becomes 75, above the maximum of 3, but closing neither writes nor complains.
    frm_eingabe->showNurZahlen(&field, 3, 3);
    QCOMPARE(field.text(), QString("7"));

    whenModal([&](QDialog*) {
        clickKeys("bBackZahl b5 b0");
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    // Called without a maximum: 50 would fail against the earlier 3, so its acceptance shows that
    // the old maximum is gone.
    frm_eingabe->showZahlenUndBuchstaben(&field, 5);
    QCOMPARE(field.text(), QString("50"));
    QVERIFY(Dialogs::shown().empty());
}

// The inserted letter is the key's caption; the case stays between showings.
void TestEingabe::caseFollowsTheLabels() {
    QLineEdit field;
    frm_eingabe->fnSchreibeKleinbuchstaben();
    whenModal([&](QDialog*) {
        // Traced from lower case: a, ö, switch, A, Ö, ß (the same in both cases), switch back, ü.
        clickKeys("bA bOE bGroesse bA bOE bScharfesS bGroesse bUE");
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    frm_eingabe->showNurBuchstaben(&field, 10);
    QCOMPARE(field.text(), QString("aöAÖßü"));
    QVERIFY(frm_eingabe->tastatur().KleinbuchstabenAngezeigt);
    QCOMPARE(key("bZ")->text(), QString("z"));
    QCOMPARE(key("bScharfesS")->text(), QString("ß"));
}

void TestEingabe::disabledKindsDoNothing() {
    QLineEdit field;
    frm_eingabe->fnSchreibeGroßbuchstaben();
    // Both start with the value that fails, so a callback that did not run cannot pass.
    bool lettersEnabled = true, digitsEnabled = false;
    whenModal([&](QDialog*) {
        lettersEnabled = key("bA")->isEnabled() || key("bLeertaste")->isEnabled();
        digitsEnabled = key("b1")->isEnabled() && key("bBackZahl")->isEnabled();
        // Calls the handler past the disabled button; the final "4" shows that the handler itself
        // drops the letter.
        frm_eingabe->fnBuchstabeHinzufuegen("A"); // as a disabled key would
        clickKeys("b4");
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    frm_eingabe->showNurZahlen(&field, 3, 198);
    QVERIFY(!lettersEnabled);
    QVERIFY(digitsEnabled);
    QCOMPARE(field.text(), QString("4"));
}

void TestEingabe::rowJumpFieldOpensTheDigitPad() {
    frm_main->eVon->setText("1");
    bool letters = true;
    // Registered before the click on eVon, since that click opens the keyboard and 2 is appended
    // to the existing 1.
    whenModal([&](QDialog*) {
        letters = key("bQ")->isEnabled();
        clickKeys("b2");
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    frm_main->show();
    QTest::mouseClick(frm_main->eVon, Qt::LeftButton);
    QVERIFY(!letters);
    QCOMPARE(frm_main->eVon->text(), QString("12"));
}

QTEST_MAIN(TestEingabe)
#include "tst_eingabe_gui.moc"
