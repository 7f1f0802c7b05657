// A termination signal with a real modal dialog open, in the test's own process: the dialog
// closes, nothing more is asked, a changed show is saved beside itself and the session's
// settings and event log are written.
#include "app/ui/programstart.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "platform/ui/quarnelapplication.h"
#include "platform/ui/widgetdialogs.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

class TestTermination : public QObject {
    Q_OBJECT
private slots:
    void signalSavesAChangedShowBesideItself();
};

void TestTermination::signalSavesAChangedShowBesideItself() {
    Screen::setPrimarySize({1920, 1080});
    TempProgramFolder dir;
    QDir().mkpath(dir.file("shows"));
    const QString show = dir.file("shows/Gala.vlm3");
    QVERIFY(QFile::copy(QUARNEL_SOURCE_DIR "/tests/fixtures/showfile/small.vlm3", show));
    const QByteArray stored = dir.read("shows/Gala.vlm3");
    static_cast<QuarnelApplication*>(qApp)->closeOnTerminationSignal(endSessionWithoutQuestions);

    WindowSet windows;
    frm_main->programmStart = false;
    frm_main->show();
    QVERIFY(frm_main->open_show_vlm3(show));
    frm_main->showTable.setCell(6, 1, "changed");
    frm_main->saveshowchanged();
    QSignalSpy closed(frm_main, &Tfrm_main::hauptfensterGeschlossen);

    // From here on dialogs are real ones; the signal comes while one is open.
    Dialogs::setBackend(std::make_unique<WidgetDialogs>());
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&poll] {
        if (QApplication::activeModalWidget()) {
            poll.stop();
            ::raise(SIGTERM);
        }
    });
    poll.start(10);
    QCOMPARE(Dialogs::question("Weiter?"), Dialogs::Answer::Cancel);
    QVERIFY(Dialogs::sessionEnded());

    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(!frm_main->isVisible());
    QCOMPARE(dir.read("shows/Gala.vlm3"), stored);
    const QByteArray autosave = dir.read("shows/Gala.vlm3.autosave");
    QVERIFY(autosave.contains("changed"));
    QVERIFY(autosave.startsWith(stored.left(stored.indexOf('\n') + 1)));
    const QStringList logs = QDir(dir.file("LogFiles")).entryList({"*.log"});
    QCOMPARE(logs.size(), 1);
    const QByteArray log = dir.read("LogFiles/" + logs.first());
    QVERIFY2(log.contains(" - Programm wird beendet\r\n"), log.constData());
    QVERIFY2(log.contains("Gala.vlm3.autosave"), log.constData());
    QVERIFY(QFile::exists(dir.file("velmora.ini")));
}

int main(int argc, char** argv) {
    // The application of the program itself: it is the one that takes the signals.
    QuarnelApplication app(argc, argv);
    TestTermination test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_termination_gui.moc"
