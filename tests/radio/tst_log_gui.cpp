// The diagnostic log window's own buttons, clicked in the real set of windows.
#include "app/ui/windowset.h"
#include "console/ui/unit_watcher.h"
#include "platform/screen.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "support/tempprogramfolder.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Each test builds its own set of windows, and the frm_ pointers are used only while that
// WindowSet exists. It is declared after the folder, so it is destroyed first and the windows
// never outlive their program folder.
class TestLogGui : public QObject {
    Q_OBJECT
private slots:
    void expectedAnswersOfTheReceiverWindow();
    void timecodeButtonStartsTheConsolesTimecodeTimer();
    void diagnosticWindowRecordsFromItsFirstShowing();
    void eventLogWindowShowsEveryLine();
};

void TestLogGui::expectedAnswersOfTheReceiverWindow() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    WindowSet windows;
    // The window has to be shown before the click, since it keeps unforced lines only from its
    // first showing on.
    frm_log->show();
    frm_empfang->erwarteteBefehle = {"1193046", "DEL", "1193047", "170 2 15"};
    QTest::mouseClick(frm_log->Button1, Qt::LeftButton);
    // The whole protocol is compared, so the button adds one line per expected answer, in list
    // order, and no heading.
    QCOMPARE(frm_log->protokoll().lines(), QStringList({"1193046", "DEL", "1193047", "170 2 15"}));
    QVERIFY(frm_log->log->toPlainText().endsWith("1193047\n170 2 15"));
    frm_empfang->erwarteteBefehle.clear();
    QTest::mouseClick(frm_log->Button1, Qt::LeftButton);
    // An empty list still leaves a line, so the operator can tell that the click was handled. The
    // four earlier lines stay, hence last().
    QCOMPARE(frm_log->protokoll().lines().last(), QString("<<LEER>>"));
}

void TestLogGui::timecodeButtonStartsTheConsolesTimecodeTimer() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    WindowSet windows;
    frm_log->show();
    // Checked first, so that the running timer below can be put down to the click.
    QVERIFY(!frm_watcher->timerTimecode.isActive());
    QTest::mouseClick(frm_log->Button3, Qt::LeftButton);
    QVERIFY(frm_watcher->timerTimecode.isActive());
    // The button acts on the other window only and writes nothing to the log.
    QVERIFY(frm_log->protokoll().lines().isEmpty());
}

void TestLogGui::diagnosticWindowRecordsFromItsFirstShowing() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    WindowSet windows;
    QVERIFY(frm_log->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Before the operator opened it only forced lines and no counts are kept.
    frm_log->LogMsg("Senden: 85 38 1 15 54");
    frm_log->LogData("Stop");
    // The second argument forces the line past the check for recording, so an error from before
    // the first showing is still there when the window opens.
    frm_log->LogMsg("Fehler 1", true);
    QCOMPARE(frm_log->log->toPlainText(), QString("Fehler 1"));
    QCOMPARE(frm_log->lst_DataList->count(), 0);
    QVERIFY(!frm_log->runLog());

    frm_log->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_log));
    QVERIFY(frm_log->runLog());
    frm_log->LogMsg("Empfang: 85 38 1 15 54");
    for (int i = 0; i < 3; ++i)
        frm_log->LogData("Stop");
    frm_log->LogData("Pause");
    QCOMPARE(frm_log->log->toPlainText(), QString("Fehler 1\nEmpfang: 85 38 1 15 54"));
    // Equal texts share one entry whose count goes up: four calls give two entries, in the order
    // first met.
    QCOMPARE(frm_log->lst_DataList->count(), 2);
    QCOMPARE(frm_log->lst_DataList->item(0)->text(), QString("Stop - Count: 3"));
    QCOMPARE(frm_log->lst_DataList->item(1)->text(), QString("Pause - Count: 1"));

    // "Liste leeren" empties both and keeps recording; closed and shown again it still records.
    QTest::mouseClick(frm_log->leeren, Qt::LeftButton);
    QVERIFY(frm_log->log->toPlainText().isEmpty());
    QCOMPARE(frm_log->lst_DataList->count(), 0);
    frm_log->close();
    // This call comes while the window is closed: recording starts with the first showing and does
    // not end with closing. The count begins again at 1 because the list was emptied.
    frm_log->LogData("Stop");
    QCOMPARE(frm_log->lst_DataList->item(0)->text(), QString("Stop - Count: 1"));
    QVERIFY(frm_log->runLog());
}

// The memo shows the event log line by line, repeats and unwritten texts left out as the log
// leaves them out.
void TestLogGui::eventLogWindowShowsEveryLine() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    WindowSet windows;
    frm_log_file->fnLogEintrag_Text("Programm gestartet");
    frm_log_file->fnLogEintrag_Text("Geräteliste gespeichert: test.rgl");
    // The same text twice in a row gives one line, which the filter below counts.
    frm_log_file->fnLogEintrag_Text("Geräteliste gespeichert: test.rgl");
    // With false as second argument the text never reaches the protocol, so the device list entry
    // remains the last line.
    frm_log_file->fnLogEintrag_Text("nicht geschrieben", false);
    const QStringList lines = frm_log_file->protokoll().lines();
    QCOMPARE(frm_log_file->log_file->toPlainText(), lines.join('\n'));
    QCOMPARE(lines.filter("test.rgl").size(), 1);
    // Only the end is compared, because each entry carries a prefix before the dash.
    QVERIFY(lines.last().endsWith(" - Geräteliste gespeichert: test.rgl"));
    QVERIFY(lines.filter("nicht geschrieben").isEmpty());
}

// Real widgets are shown and clicked, so this needs the full application object.
QTEST_MAIN(TestLogGui)
#include "tst_log_gui.moc"
