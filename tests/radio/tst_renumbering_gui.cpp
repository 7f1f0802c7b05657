// A transmitter renumbers the receivers: the frames arrive through the pseudo-terminal, the
// waiting window and the preview are worked with the mouse.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "console/ui/unit_watcher.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_empfang_info.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/unit_renumber_devices.h"
#include "support/zellenbild.h"
#include "support/empfangsfenster.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {
// A renumber frame as a transmitter sends it: identity, then the number it gives.
QByteArray renumber(int id, int nummer) {
    // Splits the identity into three bytes, highest first: 1193046 becomes 18, 52, 86, followed by
    // the number.
    return TransmitterSimulator::frame(85, 25, {(id >> 16) & 255, (id >> 8) & 255, id & 255, nummer});
}
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

// Runs `act` once `dialog` is the modal window (it opens from a timer, inside its own loop).
void sobaldModal(QDialog* dialog, const std::function<void()>& act) {
    auto* warten = new QTimer;
    warten->setInterval(10);
    QObject::connect(warten, &QTimer::timeout, [warten, dialog, act] {
        if (QApplication::activeModalWidget() != dialog)
            return;
        // Stopped before `act` runs, because `act` may process events itself and would otherwise
        // be entered again by the next tick. The timer is deleted later, as this is its own
        // handler.
        warten->stop();
        warten->deleteLater();
        act();
        // Closes a dialog that `act` left open, for instance when a failed check returned from it
        // early; otherwise the dialog's loop would go on and the test would hang.
        if (dialog->isVisible())
            dialog->reject();
    });
    warten->start();
}
} // namespace

class TestRenumberingGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void waitingWindow();
    void run_data();
    void run();
    void timerDuringThePreviewAsksAtOnce();
    void previewClosedBeforeTheTimerStaysClosed();
    void heardDuringAShowIsOnlyLogged();

private:
    EmpfangsFenster fenster;
    // Both pointers are borrowed from `fenster`, which owns the objects. They are set in init and
    // must not be used after cleanup.
    TempProgramFolder* dir = nullptr;
    TransmitterSimulator* sim = nullptr;
    // Takes the slot number from 1 on. An empty slot reads as "0".
    QString id(int n) const {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        return frm_empfang->geraeteliste.geraet(p.i, p.j).FId;
    }
    // The device-list button, then "new list": the waiting window opens.
    void neueListe(const std::function<void(QDialog*)>& act) {
        // Has to be registered before the menu is used, because the menu entry opens a modal
        // window and the call does not come back until that window is closed.
        whenModal(act);
        EmpfangsFenster::listenmenu(frm_empfang->popDeviceListNeu);
    }
    QStringList ereignisse() const { return frm_log_file->protokoll().lines(); }
};

// The list is written before the receiver window is shown. Twelve devices make slot 13 the first
// free one, which the tests rely on. Texts shown during start-up are cleared last, so the later
// checks for no questions see just what the test caused.
void TestRenumberingGui::init() {
    QVERIFY(fenster.start());
    dir = fenster.dir.get();
    sim = fenster.sim.get();
    // Devices 1001 to 1012 in slots 1 to 12.
    QStringList ids;
    for (int n = 1; n <= 12; ++n)
        ids << QString::number(1000 + n);
    dir->write("Geräte.rgl", EmpfangsFenster::liste(ids));
    frm_empfang->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_empfang));
    Dialogs::clearShown();
}

void TestRenumberingGui::cleanup() { fenster.stop(); }

// Follows one renumbering from the waiting window to a cancelled preview. What the callback sees
// is kept in locals and compared outside, because a failed check inside a lambda leaves the lambda
// and not the test.
void TestRenumberingGui::waitingWindow() {
    QStringList text;
    bool offenNachZwei = false;
    neueListe([&](QDialog* d) {
        QCOMPARE(d, frmEmpfangInfo);
        QCOMPARE(d->windowTitle(), SprachtextHolen("renumber_warten"));
        QCOMPARE(frmEmpfangInfo->bAbbrechen->text(), SprachtextHolen("btn_cancel"));
        text = frmEmpfangInfo->mInformation->toPlainText().split('\n');
        // A frame of a later number does not close it; the first of a run does.
        sim->inject(renumber(1193046, 2));
        // The frame with number 2 is listed although the window stays open, so listing a receiver
        // and closing the window are separate reactions.
        QTRY_COMPARE(frm_empfang->helpDevices.helpDevices().size(), 1u);
        offenNachZwei = frmEmpfangInfo->isVisible();
        // The same receiver with number 1, written out byte by byte: 4 is the count of data bytes,
        // and the last byte is the sum of those after the leading 85, 25 + 4 + 18 + 52 + 86 + 1 =
        // 186.
        sim->inject(TransmitterSimulator::bytes({85, 25, 4, 18, 52, 86, 1, 186}));
        QTRY_VERIFY(!frmEmpfangInfo->isVisible());
    });
    QVERIFY(offenNachZwei);
    QCOMPARE(text, (QStringList{SprachtextHolen("renumber_info_zeile1"), "", SprachtextHolen("renumber_info_zeile2"),
                                SprachtextHolen("renumber_info_zeile3"), SprachtextHolen("renumber_info_zeile4"),
                                SprachtextHolen("renumber_info_zeile5"), "   ---",
                                SprachtextHolen("renumber_info_stickmode"), ""}));
    QCOMPARE(frm_empfang->helpDevices.helpDevices().size(), 1u); // heard twice, listed once
    QVERIFY(frm_empfang->renumbering_Timer->isActive());
    // The preview follows; cancelled, it asks nothing and leaves the list.
    bool vorschau = false;
    // Set up while the timer is still running, so the watcher is in place when the preview opens.
    sobaldModal(frmRenumberDevices, [&] {
        vorschau = true;
        klick(frmRenumberDevices->bAbbrechen);
    });
    QTRY_VERIFY(vorschau);
    QTRY_VERIFY(!frmRenumberDevices->isVisible());
    QVERIFY(Dialogs::shownTexts().isEmpty());
    // Cancelling also empties the collection, so the next renumbering starts from nothing.
    QVERIFY(frm_empfang->helpDevices.helpDevices().empty());
    QCOMPARE(id(13), QString("0"));
}

void TestRenumberingGui::run_data() {
    QTest::addColumn<QList<int>>("gehoert");
    QTest::addColumn<QString>("knopf"); // bDevicesAnhaengen, bDevicesReplace, bAbbrechen
    QTest::addColumn<QStringList>("slots13bis16");
    QTest::addColumn<QString>("slot1");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("ereignis");
    const QString drei = "Devices received: 3";
    QTest::newRow("append") << QList<int>{1193046, 2222222, 3333333} << "bDevicesAnhaengen"
                            << QStringList{"1193046", "2222222", "3333333", "0"} << "1001" << drei
                            << "Renumber durchgeführt. Geräte wurden angehängt.";
    // 1005 already sits in slot 5, so it takes no new slot: 3333333 moves up to 14, and the
    // information line counts the known one separately.
    QTest::newRow("append, one known") << QList<int>{1193046, 1005, 3333333} << "bDevicesAnhaengen"
                                       << QStringList{"1193046", "3333333", "0", "0"} << "1001"
                                       << drei + " | already in the list: 1"
                                       << "Renumber durchgeführt. Geräte wurden angehängt.";
    // Replacing starts again at slot 1, so the first receiver heard ends up there and slots 13 to
    // 16 are empty.
    QTest::newRow("replace") << QList<int>{1193046, 2222222, 3333333} << "bDevicesReplace"
                             << QStringList{"0", "0", "0", "0"} << "1193046" << drei
                             << "Renumber durchgeführt. Geräte wurden ersetzt.";
    QTest::newRow("cancel") << QList<int>{1193046, 2222222, 3333333} << "bAbbrechen"
                            << QStringList{"0", "0", "0", "0"} << "1001" << drei << "";
}

void TestRenumberingGui::run() {
    QFETCH(QList<int>, gehoert);
    QFETCH(QString, knopf);
    QFETCH(QStringList, slots13bis16);
    QFETCH(QString, slot1);
    QFETCH(QString, information);
    QFETCH(QString, ereignis);
    // The receivers are numbered from 1 in the order of the data row, as a transmitter run would
    // do.
    for (qsizetype k = 0; k < gehoert.size(); ++k)
        sim->inject(renumber(gehoert[k], int(k) + 1));
    QTRY_COMPARE(frm_empfang->helpDevices.helpDevices().size(), size_t(gehoert.size()));
    // Each frame restarts the three seconds.
    QVERIFY(frm_empfang->renumbering_Timer->isActive());
    QVERIFY(frm_empfang->renumbering_Timer->remainingTime() > 2000);

    const bool gespeichert = knopf != "bAbbrechen";
    // Queued before the click, since the question and the file dialog come up while the click is
    // being handled. Cancelling must ask nothing, so nothing is queued for it.
    if (gespeichert) {
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
        Dialogs::queueFileName(dir->file("Neu.rgl"));
    }
    QStringList spalte5;
    QString info;
    bool rot = false;
    bool wieGeschrieben = false; // the last column's cell as the program's grids write one
    bool fertig = false;
    sobaldModal(frmRenumberDevices, [&] {
        QTableWidget* g = frmRenumberDevices->grid_vorschau;
        for (int r = 0; r < g->rowCount(); ++r)
            spalte5 << g->item(r, 1)->text() + ":" + g->item(r, 3)->text() + ":" + g->item(r, 5)->text();
        // Row 1 is the second receiver heard, the one the "one known" case takes from the list.
        // Its state cell must be red in that case and in no other, which is compared with the
        // information text below.
        rot = g->item(1, 5)->background().color() == QColor(255, 0, 0);
        const QModelIndex zelle = g->model()->index(1, 5);
        wieGeschrieben = gezeigteZelle(g, zelle) == geschriebeneZelle(g, zelle, g->item(1, 5)->background().color(),
                                                                     g->item(1, 5)->foreground().color());
        info = frmRenumberDevices->lInformation->text();
        // The button is looked up by its object name, so the data row decides how the preview
        // ends.
        klick(frmRenumberDevices->findChild<BitBtn*>(knopf));
        fertig = true;
    });
    // The preview opens after the three seconds of the timer, so the usual five seconds of
    // QTRY_VERIFY would leave little margin.
    QTRY_VERIFY_WITH_TIMEOUT(fertig, 8000);
    QTRY_VERIFY(!frmRenumberDevices->isVisible());
    QCOMPARE(spalte5.size(), gehoert.size());
    QCOMPARE(spalte5.first(), QString("1193046:???:activated"));
    QCOMPARE(rot, information.contains("already"));
    QVERIFY(wieGeschrieben);
    QCOMPARE(info, information);
    QCOMPARE((QStringList{id(13), id(14), id(15), id(16)}), slots13bis16);
    QCOMPARE(id(1), slot1);
    QVERIFY(frm_empfang->helpDevices.helpDevices().empty());
    if (!gespeichert) {
        QVERIFY(Dialogs::shownTexts().isEmpty());
        QVERIFY(!QFile::exists(dir->file("Neu.rgl")));
        return;
    }
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_deviceliste_renumbering_anlegen")});
    QVERIFY(!ereignisse().filter(ereignis).isEmpty());
    // The saved file must hold the list as it is after the change: 1001 in slot 1 after appending,
    // 1193046 after replacing.
    QVERIFY(dir->read("Neu.rgl").contains("<ID>" + slot1.toUtf8() + "</ID>"));
    QCOMPARE(frm_main->device_filename, dir->file("Neu.rgl"));
    if (knopf == "bDevicesAnhaengen")
        QCOMPARE(frm_empfang->geraeteliste.geraet(2, 18).FName, QString("Gerät-13"));
}

void TestRenumberingGui::timerDuringThePreviewAsksAtOnce() {
    sim->inject(renumber(2222222, 1));
    // One answer is queued because one question is expected. It is answered with No, so no file
    // name is needed.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    bool vorschauOffen = false;
    int zeilen = 0;
    sobaldModal(frmRenumberDevices, [&] {
        // A receiver heard while the preview shows gets its row and restarts the timer,
        // which then asks at once and opens no second preview.
        sim->inject(renumber(3333333, 2));
        QTRY_COMPARE(frmRenumberDevices->grid_vorschau->rowCount(), 2);
        zeilen = frmRenumberDevices->grid_vorschau->rowCount();
        QTRY_VERIFY_WITH_TIMEOUT(!Dialogs::shownTexts().isEmpty(), 8000);
        vorschauOffen = frmRenumberDevices->isVisible();
        klick(frmRenumberDevices->bAbbrechen);
    });
    // The outer wait has to outlast the first timer run, the wait of up to 8 seconds inside the
    // callback and the closing of the preview.
    QTRY_VERIFY_WITH_TIMEOUT(zeilen == 2 && !frmRenumberDevices->isVisible(), 15000);
    QVERIFY(vorschauOffen);
    // Cancelled afterwards: the one question is all.
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_deviceliste_renumbering_anlegen")});
    QVERIFY(!frm_empfang->renumbering_Timer->isActive());
}

void TestRenumberingGui::previewClosedBeforeTheTimerStaysClosed() {
    sim->inject(renumber(2222222, 1));
    bool abgebrochen = false;
    sobaldModal(frmRenumberDevices, [&] {
        sim->inject(renumber(3333333, 2));
        QTRY_COMPARE(frmRenumberDevices->grid_vorschau->rowCount(), 2);
        klick(frmRenumberDevices->bAbbrechen);
        // Set after the row check and the click, so it stays false if the second receiver never
        // reaches the grid.
        abgebrochen = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(abgebrochen && !frmRenumberDevices->isVisible(), 8000);
    QVERIFY(frm_empfang->helpDevices.helpDevices().empty());
    // The timer the second frame restarted runs out without a preview of nothing.
    bool wiederOffen = false;
    // A second watcher that must not fire: it would set the flag as soon as the preview became
    // modal again.
    sobaldModal(frmRenumberDevices, [&] { wiederOffen = true; });
    QTRY_VERIFY_WITH_TIMEOUT(!frm_empfang->renumbering_Timer->isActive(), 5000);
    // Handles events still pending when the timer has stopped, so a preview opened late would be
    // noticed before the flag is checked.
    QCoreApplication::processEvents();
    QVERIFY(!wiederOffen);
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

void TestRenumberingGui::heardDuringAShowIsOnlyLogged() {
    // The flag alone marks a show as running; none is started.
    frm_watcher->show_laeuft = true;
    sim->inject(renumber(1193046, 1));
    // Waiting for the log line proves that the frame has been handled. Without it, the two checks
    // that nothing happened could pass before the frame had even arrived.
    QTRY_VERIFY(!frm_log->protokoll().lines().filter("Renumber während der Show nicht übernommen: 1193046").isEmpty());
    QVERIFY(frm_empfang->helpDevices.helpDevices().empty());
    QVERIFY(!frm_empfang->renumbering_Timer->isActive());
    frm_watcher->show_laeuft = false;
}

// The tests click real widgets, so they need the full application object.
QTEST_MAIN(TestRenumberingGui)
#include "tst_renumbering_gui.moc"
