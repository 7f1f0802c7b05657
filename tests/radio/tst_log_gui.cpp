// The diagnostic log window's own buttons, clicked in the real set of windows.
#include "app/ui/windowset.h"
#include "platform/screen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "support/tempprogramfolder.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestLogGui : public QObject {
    Q_OBJECT
private slots:
    void expectedAnswersOfTheReceiverWindow();
    void timecodeButtonSaysItIsNotBuilt();
};

void TestLogGui::expectedAnswersOfTheReceiverWindow() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    WindowSet windows;
    frm_log->show();
    frm_empfang->erwarteteBefehle = {"1193046", "DEL", "1193047", "170 2 15"};
    QTest::mouseClick(frm_log->Button1, Qt::LeftButton);
    QCOMPARE(frm_log->protokoll().lines(), QStringList({"1193046", "DEL", "1193047", "170 2 15"}));
    QVERIFY(frm_log->log->toPlainText().endsWith("1193047\n170 2 15"));
    frm_empfang->erwarteteBefehle.clear();
    QTest::mouseClick(frm_log->Button1, Qt::LeftButton);
    QCOMPARE(frm_log->protokoll().lines().last(), QString("<<LEER>>"));
}

void TestLogGui::timecodeButtonSaysItIsNotBuilt() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    WindowSet windows;
    frm_log->show();
    QTest::mouseClick(frm_log->Button3, Qt::LeftButton);
    QCOMPARE(frm_log->protokoll().lines(), QStringList({"Noch nicht gebaut: Button3 (Timecode der Konsole)"}));
}

QTEST_MAIN(TestLogGui)
#include "tst_log_gui.moc"
