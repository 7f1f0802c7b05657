// The manual firing dialog driven as the operator does: boxes chosen in the list, favourites
// and channel buttons pressed with the mouse.
#include "console/ui/unit_abschuss.h"

#include "app/language.h"
#include "app/ui/unit_main.h"
#include "radio/unit_befehl.h"
#include "support/programwindows.h"
#include "support/scripteddialogs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

class TestAbschuss : public QObject {
    Q_OBJECT
    ProgramWindows m_program;
    // Filled by the send callback that init() installs; the wait given with a command stands at
    // the same index in m_wartezeiten.
    QList<QByteArray> m_gesendet;
    QList<int> m_wartezeiten;
    bool m_scharf = true;

    void boxWaehlen(int box) {
        // The list as the operator uses it: opened, the box highlighted, Enter.
        QComboBox* liste = frm_abschuss->cbBox;
        liste->showPopup();
        QAbstractItemView* ansicht = liste->view();
        QTRY_VERIFY(ansicht->isVisible());
        // The row is looked up by its text, so the helper doesn't depend on box numbers and row
        // numbers being one apart.
        ansicht->setCurrentIndex(liste->model()->index(liste->findText(QString::number(box)), 0));
        QTest::keyClick(ansicht, Qt::Key_Return);
        // Waits until the popup has closed, so the next step of a test can't click into a list
        // that is still open.
        QTRY_VERIFY(!ansicht->isVisible());
        QCOMPARE(liste->currentText(), QString::number(box));
    }
    QStringList favoritenTexte() const {
        QStringList t;
        for (auto* b : frm_abschuss->favoritenArray)
            t << b->text();
        return t;
    }
    // The array runs backwards. With kKanaele equal to the 70 buttons counted in layout(), channel
    // 70 is index 0 and channel 1 is index 69.
    TColorButton* knopf(int kanal) const { return frm_abschuss->buttonArray[Tfrm_abschuss::kKanaele - kanal]; }

private slots:
    void init() {
        m_program.start();
        // The favourites live in the main window, not in the dialog, so they are emptied there
        // before the dialog is shown.
        frm_main->abschuss_favoriten = {};
        m_gesendet.clear();
        m_wartezeiten.clear();
        m_scharf = true;
        // The first callback stands in for sending and reports success; the second is asked for
        // the armed state and reads m_scharf through this, so a test can disarm after init() has
        // run.
        frm_abschuss->setAnschluss(
            [this](const TBefehl& b, int warten) {
                m_gesendet << b.toBytes();
                m_wartezeiten << warten;
                return true;
            },
            [this] { return m_scharf; });
        frm_abschuss->show();
        QVERIFY(QTest::qWaitForWindowExposed(frm_abschuss));
    }
    void cleanup() { m_program.stop(); }

    void layout() {
        QCOMPARE(frm_abschuss->buttonArray.size(), 70);
        QCOMPARE(frm_abschuss->favoritenArray.size(), 6);
        QCOMPARE(frm_abschuss->cbBox->count(), 100);
        QCOMPARE(frm_abschuss->cbBox->currentText(), QString("1"));
        QCOMPARE(frm_abschuss->sgShortcuts->rowCount(), 0);
        QVERIFY(frm_abschuss->windowState() & Qt::WindowMaximized);
        // Channel 1 bottom left, 10 beside it, 70 top right.
        const QRect eins = knopf(1)->geometry(), zehn = knopf(10)->geometry(), siebzig = knopf(70)->geometry();
        // Ten channels to a row make seven rows: 1 and 10 are the ends of the bottom one, 70 is
        // the right end of the top one.
        QCOMPARE(eins.y(), zehn.y());
        QVERIFY(eins.x() < zehn.x());
        QVERIFY(siebzig.y() < eins.y());
        QCOMPARE(siebzig.x(), zehn.x());
        QVERIFY(eins.bottom() <= frm_abschuss->pKanaele->height());
        QCOMPARE(knopf(70)->text(), QString("70"));
    }

    void fireFromAChannelButton() {
        boxWaehlen(100);
        QTest::mouseClick(knopf(70), Qt::LeftButton);
        // Box 100 is the last of the list and channel 70 the last button, so the bytes are checked
        // at the upper end of both.
        QCOMPARE(m_gesendet, QList<QByteArray>{QByteArray::fromHex("550A030EC8AC8F")});
        QCOMPARE(m_wartezeiten, QList<int>{30});
    }

    void nothingFiresUnlessArmed() {
        m_scharf = false;
        Dialogs::clearShown();
        QTest::mouseClick(knopf(3), Qt::LeftButton);
        QVERIFY(m_gesendet.isEmpty());
        // Comparing the whole list shows that the message came exactly once and that no other
        // followed.
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("reservekanal_nicht_scharf")});
    }

    void otherButtonsAskAndFireNothing() {
        Dialogs::clearShown();
        // The dialog is still armed from init(), so only the mouse button can be what keeps the
        // command back.
        QTest::mouseClick(knopf(3), Qt::RightButton);
        QTest::mouseClick(knopf(3), Qt::MiddleButton);
        QVERIFY(m_gesendet.isEmpty());
        QVERIFY(Dialogs::shownTexts().isEmpty());
    }

    void favouritesFillThenWrap() {
        boxWaehlen(5);
        boxWaehlen(9);
        boxWaehlen(5);
        // The second choice of 5 takes no slot because slot 0 already holds it.
        QCOMPARE(favoritenTexte(), (QStringList{"5", "9", "", "", "", ""}));
        for (int box : {11, 12, 13, 14})
            boxWaehlen(box);
        // All six slots hold other boxes: the oldest slot goes first, and the count wraps.
        for (int box : {21, 22, 23, 24, 25, 26, 27})
            boxWaehlen(box);
        // Seven boxes go into six slots: 21 to 26 replace slots 0 to 5 in order, then 27 replaces
        // 21 in slot 0.
        QCOMPARE(favoritenTexte(), (QStringList{"27", "22", "23", "24", "25", "26"}));
        QCOMPARE(frm_main->abschuss_favoriten[0], 27);
        // Each showing starts over at slot 0.
        frm_abschuss->hide();
        frm_abschuss->show();
        // Without the restart at showing, 30 would go to slot 1, the one after 27, and slot 0
        // would keep 27.
        boxWaehlen(30);
        QCOMPARE(favoritenTexte().first(), QString("30"));
    }

    void aFavouriteSelectsItsBox() {
        boxWaehlen(42);
        // Moves the list away from 42, otherwise the click on the favourite would change nothing
        // that could be checked.
        boxWaehlen(1);
        QTest::mouseClick(frm_abschuss->favoritenArray[0], Qt::LeftButton);
        QCOMPARE(frm_abschuss->cbBox->currentText(), QString("42"));
        // An empty slot does nothing, and choosing through a favourite adds none.
        QTest::mouseClick(frm_abschuss->favoritenArray[5], Qt::LeftButton);
        QCOMPARE(frm_abschuss->cbBox->currentText(), QString("42"));
        QCOMPARE(favoritenTexte(), (QStringList{"42", "1", "", "", "", ""}));
        // Fires for box 42, which was set through the favourite, so the command must follow the
        // list however the box got there.
        QTest::mouseClick(knopf(1), Qt::LeftButton);
        QCOMPARE(m_gesendet, QList<QByteArray>{QByteArray::fromHex("550A030E8E6710")});
    }

    void exitCloses() {
        QTest::mouseClick(frm_abschuss->bExit, Qt::LeftButton);
        QVERIFY(!frm_abschuss->isVisible());
    }
};

QTEST_MAIN(TestAbschuss)
#include "tst_abschuss_gui.moc"
