/*
 * Drives the port chooser with an empty port list, so that a typed path is the only choice, and
 * checks that OK follows the text field.
 */
#include "platform/ui/portchooser.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestPortChooserGui : public QObject {
    Q_OBJECT
private slots:
    void typedPathIsChosen();
};

void TestPortChooserGui::typedPathIsChosen() {
    PortChooser chooser(QList<QSerialPortInfo>{});
    QCOMPARE(chooser.lstPorts->count(), 0);
    QPushButton* ok = chooser.buttons->button(QDialogButtonBox::Ok);
    QVERIFY(!ok->isEnabled());
    // The blanks around the path are typed on purpose: chosenPath must return it without them.
    QTest::keyClicks(chooser.ePfad, " /dev/pts/9 ");
    QVERIFY(ok->isEnabled());
    QCOMPARE(chooser.chosenPath(), QString("/dev/pts/9"));
    chooser.ePfad->clear();
    QVERIFY(!ok->isEnabled());
    QCOMPARE(chooser.chosenPath(), QString());
}

QTEST_MAIN(TestPortChooserGui)
#include "tst_portchooser_gui.moc"
