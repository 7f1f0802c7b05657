// The journey of a show through the real program: the windows built as at start, driven as an
// operator drives them, the radio over a pseudo-terminal to a simulated transmitter with a
// field of receivers behind it.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "radio/geraetelistedatei.h"
#include "radio/ui/unit_empfang.h"
#include "console/uploadpakete.h"
#include "console/ui/unit_show_uebertragen.h"
#include "console/ui/unit_transmit.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_open_devicelist.h"
#include "support/empfangsfenster.h"
#include "support/mainwindowgui.h"
#include "support/modaldialog.h"
#include "support/receiverfield.h"
#include "support/scripteddialogs.h"
#include "support/uploadsimulator.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Four receivers for the demo's boxes and a spare, and one that never answers.
constexpr int kBox1 = 1193046;
constexpr int kBox2 = 1193047;
constexpr int kBox3 = 1193048;
constexpr int kSpare = 1193049;
constexpr int kSilent = 1193050;
const QList<int> kAnswering{kBox1, kBox2, kBox3, kSpare}; // boxes 1 to 4
constexpr int kBattery[] = {91, 82, 73, 64};

ReceiverField::Receiver receiver(int identity, int box, int battery) {
    ReceiverField::Receiver r;
    r.identity = identity;
    r.box = box;
    r.battery = battery;
    return r;
}

QByteArray example(const QString& name) {
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/examples/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

QString id(int identity) {
    return QString::number(identity);
}

} // namespace

class TestJourney : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromTheShowFileToTheReceivers();

private:
    EmpfangsFenster fenster;
    std::unique_ptr<ReceiverField> field;
    std::unique_ptr<UploadSimulator> upload; // the transmitter's upload port, not its radio port

    void openTheDemo();
    void openTheReceiverWindow();
    void pollTheField();
    void saveAndReloadTheDeviceList();
    void uploadTheShow();
    void programOneBoxByRadio();
};

void TestJourney::init() {
    QVERIFY(fenster.start());
    field = std::make_unique<ReceiverField>(*fenster.sim);
    for (int n = 0; n < kAnswering.size(); ++n)
        field->add(receiver(kAnswering[n], n + 1, kBattery[n]));
    field->add(receiver(kSilent, 5, 55));
    field->setFault(kSilent, ReceiverField::Fault::Silent);
    upload = std::make_unique<UploadSimulator>();
    QVERIFY(upload->isValid());
    IniFile(fenster.dir->file("velmora.ini")).writeString("ComPorts", "2", upload->portPath());
    frm_main->comport_nr = 2;
}

void TestJourney::cleanup() {
    fenster.stop();
    field.reset();
    upload.reset();
}

void TestJourney::openTheDemo() {
    const TempProgramFolder& dir = *fenster.dir;
    for (const char* name : {"demo.vlm3", "demo.info", "demo.box"})
        dir.write(QStringLiteral("shows/") + name, example(name));
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    Dialogs::queueFileName(dir.file("shows/demo.vlm3"));
    MainWindowGui::chooseMenuEntry(frm_main->menu_file_caption, frm_main->menu_file_open);
    QTRY_COMPARE(frm_main->show_filename, dir.file("shows/demo.vlm3"));
    QCOMPARE(frm_main->edit_showname->text(), QString("Demo"));
    QCOMPARE(frm_main->showTable.rowCount(), 10 + 2);
    QCOMPARE(frm_main->showTable.cell(1, 1), QString("1/1"));
    QVERIFY(!frm_main->show_changed);
}

void TestJourney::openTheReceiverWindow() {
    // The device list the window finds at opening: the five identities, none polled yet.
    fenster.dir->write("Geräte.rgl", EmpfangsFenster::liste({id(kBox1), id(kBox2), id(kBox3), id(kSpare),
                                                              id(kSilent)}));
    klick(frm_main->img_tarvo_logo_receiver);
    QTRY_VERIFY(frm_empfang->isVisible());
    QTRY_VERIFY(frm_empfang->modeminformationenGelesen);
    QCOMPARE(fenster.sim->informationRequests(), 1);
    QTRY_VERIFY(!frm_empfang->GUI_gesperrt);
}

void TestJourney::pollTheField() {
    klick(frm_empfang->sbTest_Box_all);
    QVERIFY(frm_empfang->testBoxAll);
    QTRY_VERIFY_WITH_TIMEOUT(!frm_empfang->testBoxAll, 30000);
    for (int identity : kAnswering) {
        const TGeraet* g = frm_empfang->geraeteliste.GeraetZuId(id(identity));
        QVERIFY(g);
        QVERIFY2(g->FZustand != 5, qPrintable(id(identity)));
        const int n = int(kAnswering.indexOf(identity));
        QCOMPARE(g->FBatterie, kBattery[n]);
        QCOMPARE(g->getBoxReal(), n + 1);
        QVERIFY(field->testRequests(identity) >= 1);
    }
    const TGeraet* stumm = frm_empfang->geraeteliste.GeraetZuId(id(kSilent));
    QVERIFY(stumm);
    QCOMPARE(stumm->FZustand, 5);
    QVERIFY(field->testRequests(kSilent) >= 1);
}

void TestJourney::saveAndReloadTheDeviceList() {
    const TempProgramFolder& dir = *fenster.dir;
    QBuffer erwartet;
    QVERIFY(erwartet.open(QIODevice::WriteOnly));
    QVERIFY(GeraetelisteDatei::schreiben(erwartet, frm_empfang->geraeteliste));

    Dialogs::queueFileName(dir.file("Feld.rgl"));
    EmpfangsFenster::listenmenu(frm_empfang->popDeviceListSpeichern);
    QCOMPARE(dir.read("Feld.rgl"), erwartet.data());
    QCOMPARE(frm_main->device_filename, dir.file("Feld.rgl"));

    Dialogs::queueFileName(dir.file("Feld.rgl"));
    bool uebernommen = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, frm_open_devicelist);
        QCOMPARE(frm_open_devicelist->grid_vorschau->rowCount(), 5);
        klick(frm_open_devicelist->bDevicelistUebernehmen);
        uebernommen = true;
    });
    EmpfangsFenster::listenmenu(frm_empfang->popDeviceListLaden);
    QTRY_VERIFY(uebernommen);
    QTRY_VERIFY(!frm_open_devicelist->isVisible());
    QCOMPARE(frm_main->device_filename, dir.file("Feld.rgl"));
    QBuffer wieder;
    QVERIFY(wieder.open(QIODevice::WriteOnly));
    QVERIFY(GeraetelisteDatei::schreiben(wieder, frm_empfang->geraeteliste));
    QCOMPARE(wieder.data(), erwartet.data());
}

void TestJourney::uploadTheShow() {
    QStringList zeilen;
    bool pause = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, frm_transmit);
        pause = frm_transmit->cbPause->isChecked();
        klick(frm_transmit->btn_transmit);
        QTRY_VERIFY(frm_transmit->listbox->count() > 0 &&
                    frm_transmit->listbox->item(frm_transmit->listbox->count() - 1)->text() ==
                        SprachtextHolen("msg_transmit_ok"));
        for (int i = 0; i < frm_transmit->listbox->count(); ++i)
            zeilen << frm_transmit->listbox->item(i)->text();
        klick(frm_transmit->btn_close);
    });
    MainWindowGui::chooseMenuEntry(frm_main->menu_transmit_caption, frm_main->menu_transmit_standard);
    QTRY_VERIFY(!frm_transmit->isVisible());
    QVERIFY2(zeilen.contains(SprachtextHolen("msg_transmit_ok")), qPrintable(zeilen.join('|')));

    const ShowTable& t = frm_main->showTable;
    UploadPakete::Quelle q{frm_main->system_generation, false, "Demo", frm_main->time_transmit, &frm_main->boxes,
                           t.cell(2, t.rowCount() - 2), pause};
    const QList<QByteArray> erwartet = UploadPakete::bauen(t, q).pakets;
    QCOMPARE(upload->gespeichert(), erwartet);
    QVERIFY2(upload->gespeichert().first().contains("Demo"), upload->gespeichert().first().toHex(' ').constData());
}

void TestJourney::programOneBoxByRadio() {
    Tfrm_show_uebertragen* w = frm_show_uebertragen;
    bool fertig = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, w);
        QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                          QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
        const QList<QListWidgetItem*> box1 = w->lbAlle->findItems("1", Qt::MatchEndsWith);
        QVERIFY(!box1.isEmpty());
        QListWidgetItem* eintrag = box1.first();
        for (QListWidgetItem* i : box1)
            if (i->text().trimmed() == "1")
                eintrag = i;
        QTest::mouseClick(w->lbAlle->viewport(), Qt::LeftButton, {}, w->lbAlle->visualItemRect(eintrag).center());
        QCOMPARE(w->lbAlle->selectedItems(), QList<QListWidgetItem*>{eintrag});
        klick(w->bUebertragen);
        QVERIFY(w->programmierung.laeuft());
        QTRY_VERIFY_WITH_TIMEOUT(!w->programmierung.laeuft(), 120000);
        fertig = true;
        klick(w->bAbbrechen);
    });
    QTest::mouseClick(frm_empfang->iShowUebertragen, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(fertig);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(field->storedChecksum(kBox1), boxPruefsummen[1] & 0xFFFF);
    QVERIFY(!field->storedLines(kBox1).isEmpty());
    QVERIFY(field->storedLines(kBox2).isEmpty());

    // The operator asks the receiver of box 1 again: its answer reports the stored show, and
    // the details accept it as this show's.
    const int vorher = field->testRequests(kBox1);
    QTest::mouseClick(frm_empfang->grid_devices->viewport(), Qt::LeftButton, {},
                      QPoint(5, frm_empfang->grid_devices->height() - 25));
    QTRY_VERIFY(field->testRequests(kBox1) > vorher);
    QTRY_COMPARE(frm_empfang->details_velmora->text(), SprachtextHolen("detail_velmora_programmiert_ok"));
}

void TestJourney::fromTheShowFileToTheReceivers() {
    openTheDemo();
    if (QTest::currentTestFailed())
        return;
    openTheReceiverWindow();
    if (QTest::currentTestFailed())
        return;
    pollTheField();
    if (QTest::currentTestFailed())
        return;
    saveAndReloadTheDeviceList();
    if (QTest::currentTestFailed())
        return;
    uploadTheShow();
    if (QTest::currentTestFailed())
        return;
    programOneBoxByRadio();
}

QTEST_MAIN(TestJourney)
#include "tst_journey_gui.moc"
