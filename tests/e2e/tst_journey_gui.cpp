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
#include "console/ui/unit_watcher.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/unit_passworteingabe.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_open_devicelist.h"
#include "support/empfangsfenster.h"
#include "support/mainwindowgui.h"
#include "support/modaldialog.h"
#include "support/receiverfield.h"
#include "support/scripteddialogs.h"
#include "support/uploadsimulator.h"
#include "support/wavdatei.h"
#include "app/infofile.h"
#include "console/runengine.h"
#include "platform/audioplayer.h"
#include "platform/ui/mediaaudioplayer.h"
#include "radio/ui/unit_log.h"
#include "editing/reservekanal.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

// Four receivers for the demo's boxes and a spare, and one that never answers.
constexpr int kBox1 = 1193046;
constexpr int kBox2 = 1193047;
constexpr int kBox3 = 1193048;
constexpr int kSpare = 1193049;
constexpr int kSilent = 1193050;
// The order matters: entry n is the receiver of box n + 1 and belongs to kBattery[n].
// firingsInOrder derives box numbers from the same position.
const QList<int> kAnswering{kBox1, kBox2, kBox3, kSpare}; // boxes 1 to 4
// Four different levels, so a value written to the wrong receiver would be noticed.
constexpr int kBattery[] = {91, 82, 73, 64};

ReceiverField::Receiver receiver(int identity, int box, int battery) {
    ReceiverField::Receiver r;
    r.identity = identity;
    r.box = box;
    r.battery = battery;
    return r;
}

// An unreadable file yields an empty array instead of an error, so a missing example shows up in
// the comparisons that use it.
QByteArray example(const QString& name) {
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/examples/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// A picture acts on its release.
void bildKlick(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// 85, the code, the number of data bytes, the data, then the low byte of the sum of everything
// after the 85. Code 22 with a single 0 becomes 85 22 1 0 23.
QByteArray frame(int code, std::initializer_list<int> data) { return TransmitterSimulator::frame(85, code, data); }

QString id(int identity) {
    return QString::number(identity);
}

} // namespace

// Plays a show from opening its file to leaving the program, cut into steps that share the
// windows, the field and the upload port. The steps build on each other: the receiver window needs
// the main window, arming needs the receiver window, the console is opened from there, and
// runTheShow needs armed receivers. The full journey runs all the steps; the other three tests
// take a shorter way to the console or the poll and then disturb one thing. Each test function
// starts from a fresh init.
class TestJourney : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void fromTheShowFileToTheReceivers();
    void theRadioPortLostMidShow();
    void aReceiverWithBadChecksums();
    void theMusicFileMissing();

private:
    EmpfangsFenster fenster;
    // Attached to the simulator inside fenster, so it must not outlive the running simulator; init
    // creates it after the start.
    std::unique_ptr<ReceiverField> field;
    std::unique_ptr<UploadSimulator> upload; // the transmitter's upload port, not its radio port

    // The companion file can be replaced by the caller, which is how theMusicFileMissing names a
    // track that does not exist.
    void openTheDemo(const QByteArray& info = example("demo.info"));
    void openTheReceiverWindow();
    void pollTheField();
    void saveAndReloadTheDeviceList();
    void uploadTheShow();
    void programOneBoxByRadio();
    void armTheField();
    void openTheConsole();
    void loadTheTrack();
    qint64 startTheShow(); // the moment just after the click
    void runTheShow();
    void closeTheProgram();
    QLabel* steuerbild(const char* name) const;
    // Runs the steps in order up to the first that fails; true when none did.
    static bool schritte(std::initializer_list<std::function<void()>> steps);

    struct Firing {
        int box;
        int channel;
        qint64 atUs; // read by the transmitter; in a list of expected cues, the cue's time in ms
    };
    // Every firing the field recorded, in the order the transmitter read them.
    QList<Firing> firingsInOrder() const;
};

// Runs once, ahead of the first init, so the factory is in place before any window is built.
void TestJourney::initTestCase() {
    // The program's own music player, as at start.
    AudioPlayers::setFactory([] { return std::make_unique<MediaAudioPlayer>(); });
}

void TestJourney::init() {
    QVERIFY(fenster.start());
    field = std::make_unique<ReceiverField>(*fenster.sim);
    for (int n = 0; n < kAnswering.size(); ++n)
        field->add(receiver(kAnswering[n], n + 1, kBattery[n]));
    field->add(receiver(kSilent, 5, 55));
    // The fifth receiver is in the field and counts the requests it gets, but gives no answer.
    field->setFault(kSilent, ReceiverField::Fault::Silent);
    upload = std::make_unique<UploadSimulator>();
    QVERIFY(upload->isValid());
    // Entry 2 of the port settings becomes the upload port, while entry 1 stays the radio port;
    // closeTheProgram checks both at the end. The settings file lies in the temporary folder, so
    // this can only follow the start.
    IniFile(fenster.dir->file("velmora.ini")).writeString("ComPorts", "2", upload->portPath());
    frm_main->comport_nr = 2;
}

void TestJourney::cleanup() {
    // The field listens on the simulator: it goes first.
    field.reset();
    upload.reset();
    fenster.stop();
}

// Works on copies in the temporary folder, so that saving at the end does not touch the examples
// and can be compared with them.
void TestJourney::openTheDemo(const QByteArray& info) {
    const TempProgramFolder& dir = *fenster.dir;
    dir.write("shows/demo.vlm3", example("demo.vlm3"));
    dir.write("shows/demo.info", info);
    dir.write("shows/demo.box", example("demo.box"));
    frm_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_main));
    // Queued before the menu entry is chosen, because the file dialog opens within that call.
    Dialogs::queueFileName(dir.file("shows/demo.vlm3"));
    MainWindowGui::chooseMenuEntry(frm_main->menu_file_caption, frm_main->menu_file_open);
    QTRY_COMPARE(frm_main->show_filename, dir.file("shows/demo.vlm3"));
    QCOMPARE(frm_main->edit_showname->text(), QString("Demo"));
    // Ten cues plus one row before and one after them, so the cues are rows 1 to 10. cell takes
    // the column first and the row second.
    QCOMPARE(frm_main->showTable.rowCount(), 10 + 2);
    QCOMPARE(frm_main->showTable.cell(1, 1), QString("1/1"));
    // Opening alone must not count as a change, or the program would ask to save a show nobody
    // touched.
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
    // The window locks its controls while it is busy on the radio; later steps click only once it
    // has let go.
    QTRY_VERIFY(!frm_empfang->GUI_gesperrt);
}

void TestJourney::pollTheField() {
    klick(frm_empfang->sbTest_Box_all);
    // The click sets the flag at once and the end of the round clears it. Checking it here keeps
    // the wait below from succeeding because the round never began.
    QVERIFY(frm_empfang->testBoxAll);
    // The long limit leaves room for waiting on the receiver that does not answer.
    QTRY_VERIFY_WITH_TIMEOUT(!frm_empfang->testBoxAll, 30000);
    for (int identity : kAnswering) {
        const TGeraet* g = frm_empfang->geraeteliste.GeraetZuId(id(identity));
        QVERIFY(g);
        // State 5 marks a receiver that gave no valid answer.
        QVERIFY2(g->FZustand != 5, qPrintable(id(identity)));
        const int n = int(kAnswering.indexOf(identity));
        // The list file held receivers not yet polled, so these levels can only have come by
        // radio.
        QCOMPARE(g->FBatterie, kBattery[n]);
        QCOMPARE(g->getBoxReal(), n + 1);
        QVERIFY(field->testRequests(identity) >= 1);
    }
    const TGeraet* stumm = frm_empfang->geraeteliste.GeraetZuId(id(kSilent));
    QVERIFY(stumm);
    QCOMPARE(stumm->FZustand, 5);
    // It was asked as well, so state 5 comes from its silence and not from being passed over.
    QVERIFY(field->testRequests(kSilent) >= 1);
}

void TestJourney::saveAndReloadTheDeviceList() {
    const TempProgramFolder& dir = *fenster.dir;
    // The list is written to memory first with the program's own writer; the saved file must match
    // it byte for byte.
    QBuffer erwartet;
    QVERIFY(erwartet.open(QIODevice::WriteOnly));
    QVERIFY(GeraetelisteDatei::schreiben(erwartet, frm_empfang->geraeteliste));

    Dialogs::queueFileName(dir.file("Feld.rgl"));
    EmpfangsFenster::listenmenu(frm_empfang->popDeviceListSpeichern);
    QCOMPARE(dir.read("Feld.rgl"), erwartet.data());
    QCOMPARE(frm_main->device_filename, dir.file("Feld.rgl"));

    Dialogs::queueFileName(dir.file("Feld.rgl"));
    // Set inside the dialog handler, so the test fails if the preview dialog never opens.
    bool uebernommen = false;
    // Registered before the menu is used, because the modal dialog keeps control until it is
    // closed and the clicks have to happen meanwhile.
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
    // Written out again after loading: equal bytes prove that saving and loading lose nothing the
    // writer records.
    QBuffer wieder;
    QVERIFY(wieder.open(QIODevice::WriteOnly));
    QVERIFY(GeraetelisteDatei::schreiben(wieder, frm_empfang->geraeteliste));
    QCOMPARE(wieder.data(), erwartet.data());
}

void TestJourney::uploadTheShow() {
    QStringList zeilen;
    // The checkbox state goes into the packets, so it is kept from the dialog for building the
    // expected ones.
    bool pause = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, frm_transmit);
        pause = frm_transmit->cbPause->isChecked();
        klick(frm_transmit->btn_transmit);
        // Success counts only as the last line of the list, once nothing more is being reported.
        QTRY_VERIFY(frm_transmit->listbox->count() > 0 &&
                    frm_transmit->listbox->item(frm_transmit->listbox->count() - 1)->text() ==
                        SprachtextHolen("msg_transmit_ok"));
        for (int i = 0; i < frm_transmit->listbox->count(); ++i)
            zeilen << frm_transmit->listbox->item(i)->text();
        klick(frm_transmit->btn_close);
    });
    MainWindowGui::chooseMenuEntry(frm_main->menu_transmit_caption, frm_main->menu_transmit_standard);
    QTRY_VERIFY(!frm_transmit->isVisible());
    // Also fails when the dialog never opened, because then no lines were collected; on failure
    // the message shows the whole transcript.
    QVERIFY2(zeilen.contains(SprachtextHolen("msg_transmit_ok")), qPrintable(zeilen.join('|')));

    const ShowTable& t = frm_main->showTable;
    // The same inputs as the program's own upload. The time column of row rowCount - 2 is that of
    // the last cue: with 12 rows, row 10.
    UploadPakete::Quelle q{frm_main->system_generation, false, "Demo", frm_main->time_transmit, &frm_main->boxes,
                           t.cell(2, t.rowCount() - 2), pause};
    const QList<QByteArray> erwartet = UploadPakete::bauen(t, q).pakets;
    // What the port stored must be exactly the packets built from the table, in the same order.
    QCOMPARE(upload->gespeichert(), erwartet);
    QVERIFY2(upload->gespeichert().first().contains("Demo"), upload->gespeichert().first().toHex(' ').constData());
}

void TestJourney::programOneBoxByRadio() {
    Tfrm_show_uebertragen* w = frm_show_uebertragen;
    bool fertig = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, w);
        // Clicked at its left edge, on the round indicator, since the widget may be wider than its
        // text.
        QTest::mouseClick(w->rbAusgewaehlteBoxen, Qt::LeftButton, {},
                          QPoint(6, w->rbAusgewaehlteBoxen->height() / 2));
        // Matching the end also finds entries such as 11, so the loop below looks for the one that
        // is exactly 1 once trimmed.
        const QList<QListWidgetItem*> box1 = w->lbAlle->findItems("1", Qt::MatchEndsWith);
        QVERIFY(!box1.isEmpty());
        QListWidgetItem* eintrag = box1.first();
        for (QListWidgetItem* i : box1)
            if (i->text().trimmed() == "1")
                eintrag = i;
        // An item view takes mouse events on its viewport, and visualItemRect gives the position
        // in the viewport's coordinates.
        QTest::mouseClick(w->lbAlle->viewport(), Qt::LeftButton, {}, w->lbAlle->visualItemRect(eintrag).center());
        QCOMPARE(w->lbAlle->selectedItems(), QList<QListWidgetItem*>{eintrag});
        klick(w->bUebertragen);
        QVERIFY(w->programmierung.laeuft());
        // Programming runs over the simulated radio while this dialog stays open, hence the limit
        // of two minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!w->programmierung.laeuft(), 120000);
        fertig = true;
        klick(w->bAbbrechen);
    });
    QTest::mouseClick(frm_empfang->iShowUebertragen, Qt::LeftButton, {}, QPoint(3, 3));
    QTRY_VERIFY(fertig);
    QTRY_VERIFY(!w->isVisible());
    // The receiver keeps 16 bits of the checksum, so only the low half of the computed one is
    // compared. The array is indexed by box number.
    QCOMPARE(field->storedChecksum(kBox1), boxPruefsummen[1] & 0xFFFF);
    QVERIFY(!field->storedLines(kBox1).isEmpty());
    // Only the chosen box may be written; its neighbour has to stay empty.
    QVERIFY(field->storedLines(kBox2).isEmpty());

    // The operator asks the receiver of box 1 again: its answer reports the stored show, and
    // the details accept it as this show's.
    const int vorher = field->testRequests(kBox1);
    QTest::mouseClick(frm_empfang->grid_devices->viewport(), Qt::LeftButton, {},
                      QPoint(5, frm_empfang->grid_devices->height() - 25));
    QTRY_VERIFY(field->testRequests(kBox1) > vorher);
    QTRY_COMPARE(frm_empfang->details_velmora->text(), SprachtextHolen("detail_velmora_programmiert_ok"));
}

// The field keeps its firings per receiver. They are joined, with the box number taken from the
// position in kAnswering, and sorted by the time they were read; the stable sort leaves firings of
// equal time in box order.
QList<TestJourney::Firing> TestJourney::firingsInOrder() const {
    QList<Firing> alle;
    for (int n = 0; n < kAnswering.size(); ++n)
        for (const ReceiverField::Firing& f : field->firings(kAnswering[n]))
            alle.append({n + 1, f.channel, f.atUs});
    std::stable_sort(alle.begin(), alle.end(), [](const Firing& a, const Firing& b) { return a.atUs < b.atUs; });
    return alle;
}

void TestJourney::armTheField() {
    bool gezeigt = false;
    whenModal([&](QDialog* d) {
        auto* pad = qobject_cast<Tfrm_passworteingabe*>(d);
        QVERIFY(pad);
        gezeigt = true;
        bildKlick(pad->iArmed);
        klick(pad->findChild<QPushButton*>("b1")); // the PIN the settings hold by default
        klick(pad->bOK);
    });
    bildKlick(frm_empfang->iStatus);
    // The dialog runs within the click on the picture, so by now the handler must have been
    // called.
    QVERIFY(gezeigt);
    // The window reports armed first; then each receiver is asked for its own mode, which shows
    // that the command arrived and was not just sent.
    QTRY_VERIFY(frm_empfang->isArmed);
    for (int identity : kAnswering)
        QTRY_COMPARE(field->mode(identity), ReceiverField::Mode::Armed);
}

void TestJourney::openTheConsole() {
    // Cleared before the console opens, so that what it says on opening is all the next step
    // finds.
    Dialogs::clearShown();
    klick(frm_empfang->img_tarvo_logo_reserve);
    QTRY_VERIFY(frm_watcher->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(frm_watcher));
    QCOMPARE(frm_watcher->windowTitle(), QString("Show console"));
}

// Relies on openTheConsole having emptied the dialog record just before the console opened.
void TestJourney::loadTheTrack() {
    Tfrm_watcher* w = frm_watcher;
    // No track yet: the console says the show runs without music.
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("kein_gültiger_track")});
    const TempProgramFolder& dir = *fenster.dir;
    // The track starts in a folder of its own, so that the copy beside the show can be told from
    // the source.
    QVERIFY(QDir().mkpath(dir.file("music")));
    QVERIFY(wavSchreiben(dir.file("music/finale.wav"), 15000));
    Dialogs::queueFileName(dir.file("music/finale.wav"));
    QTest::mouseClick(w->bTrackLaden, Qt::LeftButton);
    // Copied beside the show, which now records it.
    QCOMPARE(frm_main->mp3File, dir.file("shows/finale.wav"));
    QCOMPARE(dir.read("shows/finale.wav"), dir.read("music/finale.wav"));
    QCOMPARE(w->lTrackname->text(), QString("finale.wav"));
    // 15000 ms were written; one millisecond of rounding is allowed.
    QVERIFY(qAbs(w->dauer - 15000) <= 1);
    // The changed show is what makes the program ask to save it in closeTheProgram.
    QVERIFY(frm_main->show_changed);
}

qint64 TestJourney::startTheShow() {
    Tfrm_watcher* w = frm_watcher;
    // Empties the record, so that the later checks see only frames of this run.
    fenster.sim->clearReceived();
    QTest::mouseClick(steuerbild("iShowStart_aktiv"), Qt::LeftButton);
    // Read on the simulator's own clock, so it can be compared directly with the times of the
    // firings.
    const qint64 gestartet = TransmitterSimulator::steadyUs();
    // QVERIFY returns without a value when it fails, which a function returning qint64 does not
    // allow. The lambda takes that return; the test is still marked as failed.
    [&] { QVERIFY(w->show_laeuft); }();
    return gestartet;
}

// A failed check leaves only the function it stands in, so without this test after each step the
// journey would go on with windows that are not in the expected state.
bool TestJourney::schritte(std::initializer_list<std::function<void()>> steps) {
    for (const std::function<void()>& step : steps) {
        step();
        if (QTest::currentTestFailed())
            return false;
    }
    return true;
}

QLabel* TestJourney::steuerbild(const char* name) const { return frm_watcher->findChild<QLabel*>(name); }

void TestJourney::runTheShow() {
    Tfrm_watcher* w = frm_watcher;
    const TransmitterSimulator& sim = *fenster.sim;
    // Pause and stop commands go out twice in a row, so the record has to end with both copies.
    const QByteArray pause = frame(22, {0}) + frame(22, {0});
    const QByteArray stopp = frame(17, {0}) + frame(17, {0});

    // Show time starts at -300 ms with the click: a cue at t ignites 300 ms + t after it.
    const qint64 gestartet = startTheShow();
    QTRY_VERIFY_WITH_TIMEOUT(firingsInOrder().size() == 2, 10000);

    // The operator pauses: the pause reaches the field, and nothing fires until the resume.
    QTest::mouseClick(steuerbild("iShowPause_aktiv"), Qt::LeftButton);
    QVERIFY(!w->show_laeuft);
    // Show time at the halt. Later cues are due at the resume plus their distance from this time,
    // so it is needed for the limits below.
    const int zeitPause1 = w->zeit;
    QTRY_VERIFY(sim.received().endsWith(pause));
    QTest::qWait(1500);
    QCOMPARE(firingsInOrder().size(), 2);
    // Still the last bytes after a second and a half: neither a firing nor any other frame
    // followed the pause.
    QVERIFY(sim.received().endsWith(pause));
    QTest::mouseClick(steuerbild("iShowPause_weiter_aktiv"), Qt::LeftButton);
    const qint64 weiter1 = TransmitterSimulator::steadyUs();
    QVERIFY(w->show_laeuft);

    // The pause row fires its channel and holds the show by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!w->show_laeuft, 10000);
    const int zeitPause2 = w->zeit;
    QTRY_VERIFY(sim.received().endsWith(pause));
    // Counted only after the pause frames have arrived, by when the pause row's own firing has
    // been read too.
    const qsizetype vorDemHalt = firingsInOrder().size();
    QTest::qWait(1000);
    QCOMPARE(firingsInOrder().size(), vorDemHalt);
    QTest::mouseClick(steuerbild("iShowPause_weiter_aktiv"), Qt::LeftButton);
    const qint64 weiter2 = TransmitterSimulator::steadyUs();

    // After the cue at 11 s the operator stops, before the last one at 13 s.
    QTRY_VERIFY_WITH_TIMEOUT(firingsInOrder().size() == 8, 10000);
    QTest::mouseClick(steuerbild("iShowStop_aktiv"), Qt::LeftButton);
    QVERIFY(!w->show_laeuft && w->isStoppKlicked);
    QTRY_VERIFY(sim.received().endsWith(stopp));
    // Longer than the two seconds between the cues at 11 s and 13 s, so the last cue would have
    // shown itself if the stop had not held.
    QTest::qWait(2500);
    QVERIFY(sim.received().endsWith(stopp));

    // Every cue's fire frame in show order ("3/2" is marked not to be sent), each before its
    // ignition time; the last cue not at all.
    const QList<Firing> gefeuert = firingsInOrder();
    const QList<Firing> erwartet{{1, 1, 2000}, {1, 2, 4000}, {2, 1, 6000},  {2, 2, 6500},
                                 {2, 3, 7000}, {1, 82, 8000}, {3, 1, 9000}, {1, 3, 11000}};
    QCOMPARE(gefeuert.size(), erwartet.size());
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        const Firing& f = gefeuert[i];
        const Firing& e = erwartet[i];
        QCOMPARE(std::pair(f.box, f.channel), std::pair(e.box, e.channel));
        // The time of reading decides which stretch of the show a firing belongs to, and each
        // stretch has its own starting point. Before the first pause, the cue at 2000 ms ignites
        // (300 + 2000) * 1000 = 2,300,000 us after the start. After a pause at show time 3900, the
        // cue at 6000 ms ignites 2100 ms after the resume.
        const qint64 zuendung = f.atUs < weiter1   ? gestartet + (300 + e.atUs) * 1000
                                : f.atUs < weiter2 ? weiter1 + (e.atUs - zeitPause1) * 1000
                                                   : weiter2 + (e.atUs - zeitPause2) * 1000;
        QVERIFY2(f.atUs < zuendung, qPrintable(QString("%1/%2 read %3 ms after its ignition")
                                                     .arg(e.box).arg(e.channel).arg((f.atUs - zuendung) / 1000.0)));
    }

    // The diagnostic log holds every frame of the run.
    const QStringList diagnose = frm_log->protokoll().lines();
    // Search position in the log. Each hit moves it past the line found, so the lines have to
    // appear in the order they are asked for and not merely somewhere.
    qsizetype ab = 0;
    const auto folgt = [&](const QString& zeile) {
        const qsizetype i = diagnose.indexOf(zeile, ab);
        ab = i + 1;
        return i >= 0;
    };
    for (const Firing& e : erwartet) {
        if (e.box == 3 && e.channel == 1) {
            // The cue kept back leaves a note in the log instead of frames.
            QVERIFY(diagnose.contains("3/2 : Nicht gesendet"));
        }
        // Each cue is sent as two frames, code 14 and then code 15.
        for (int k : {14, 15})
            QVERIFY2(folgt("Senden: " + RunEngine::Zuendbefehl(k, e.box, e.channel).toString()),
                     qPrintable(QString("%1/%2").arg(e.box).arg(e.channel)));
    }
    // Two calls, because the first moves past its line and the second must find another copy after
    // it.
    QVERIFY(folgt("Senden: 85 17 1 0 18") && folgt("Senden: 85 17 1 0 18"));
    // Two halts, the operator's and the pause row's, with two frames each.
    QCOMPARE(diagnose.filter("Senden: 85 22 1 0 23").size(), 4);
}

void TestJourney::closeTheProgram() {
    const TempProgramFolder& dir = *fenster.dir;
    Dialogs::clearShown();
    // One answer for each question, queued ahead of the click that raises it.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTest::mouseClick(frm_watcher->bSchliessen, Qt::LeftButton);
    QVERIFY(!frm_watcher->isVisible());
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTRY_VERIFY(frm_empfang->btnClose->isEnabled()); // the closing console's frames lock it a moment
    QTest::mouseClick(frm_empfang->btnClose, Qt::LeftButton);
    QTRY_VERIFY(!frm_empfang->isVisible());
    // Both questions in this order and no others: first the console's, then the receiver window's.
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("Watcher_beenden"), SprachtextHolen("Receiver_beenden")}));

    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // save the changed show
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // over the file it came from
    MainWindowGui::chooseMenuEntry(frm_main->menu_file_caption, frm_main->menu_file_exitprog);
    QTRY_VERIFY(!frm_main->isVisible());
    QCOMPARE(Dialogs::shownTexts(), QStringList({SprachtextHolen("msg_saveshow"), SprachtextHolen("msg_overwrite")}));

    // The show as it was opened, its companion file with the track, the settings with the
    // show and the device list of this run.
    QCOMPARE(dir.read("shows/demo.vlm3"), example("demo.vlm3"));
    const std::optional<InfoDateiGelesen> info = InfoDateiLesen(dir.file("shows/demo.info"));
    QVERIFY(info);
    QCOMPARE(info->trackName, QString("finale.wav"));
    const std::optional<InfoDateiGelesen> vorher = InfoDateiLesen(example("demo.info"));
    QVERIFY(vorher);
    // Adding the track must leave the reserve channels alone. Equal sizes also keep the index of
    // the loop below within both lists.
    QCOMPARE(info->reservekanaele.size(), vorher->reservekanaele.size());
    for (size_t i = 0; i < vorher->reservekanaele.size(); ++i)
        QCOMPARE(info->reservekanaele[i]->EName, vorher->reservekanaele[i]->EName);
    const IniFile ini(dir.file("velmora.ini"));
    QCOMPARE(ini.readString("last_show", "filename", {}), dir.file("shows/demo.vlm3"));
    QCOMPARE(ini.readString("last_devices", "devicename", {}), dir.file("Feld.rgl"));
    QCOMPARE(ini.readInteger("ReceiverPort", "receiverport", 0), 1);
    QCOMPARE(ini.readString("ComPorts", "1", {}), fenster.sim->portPath());
    QCOMPARE(ini.readString("ComPorts", "2", {}), upload->portPath());
    // Where the operator left the windows, for the next start.
    QCOMPARE(ini.readInteger("window_position", "windowX_watcher", -1), frm_main->windowX_watcher);
    QCOMPARE(ini.readInteger("window_position", "windowY_empfang", -1), frm_main->windowY_empfang);
    QCOMPARE(ini.readInteger("window_size", "windowWidth_empfang", -1), frm_main->windowWidth_empfang);

    // The event log of the run, saved at the end.
    const QStringList logs = QDir(dir.file("LogFiles")).entryList({"*.log"}, QDir::Files);
    QCOMPARE(logs.size(), 1);
    // Decoded as Latin-1, so that the umlaut in the log lines below compares correctly.
    const QString log = QString::fromLatin1(dir.read("LogFiles/" + logs.first()));
    QVERIFY(log.contains(" - Track geladen: finale.wav\r\n"));
    QVERIFY(log.contains(" - Geräteliste gespeichert: Feld.rgl\r\n"));
    QVERIFY(log.endsWith(" - Programm wird beendet\r\n"));
}

void TestJourney::fromTheShowFileToTheReceivers() {
    // The order is that of a real evening: the list is polled before it is saved, box 1 is
    // programmed before the field is armed, and the track is loaded before the start. No return
    // value is needed, as nothing follows.
    schritte({[this] { openTheDemo(); }, [this] { openTheReceiverWindow(); }, [this] { pollTheField(); },
              [this] { saveAndReloadTheDeviceList(); }, [this] { uploadTheShow(); },
              [this] { programOneBoxByRadio(); }, [this] { armTheField(); }, [this] { openTheConsole(); },
              [this] { loadTheTrack(); }, [this] { runTheShow(); }, [this] { closeTheProgram(); }});
}

void TestJourney::theRadioPortLostMidShow() {
    if (!schritte({[this] { openTheDemo(); }, [this] { openTheReceiverWindow(); }, [this] { armTheField(); },
                   [this] { openTheConsole(); }}))
        return;
    Tfrm_watcher* w = frm_watcher;
    startTheShow();
    // One firing is awaited, so the line drops after the cue at 2 s and before the frames of the
    // cue at 4 s.
    QTRY_VERIFY_WITH_TIMEOUT(firingsInOrder().size() == 1, 10000);
    fenster.sim->hangUp();

    // The next cue's frames fail: the console says so while the show runs on.
    QTRY_VERIFY_WITH_TIMEOUT(w->pWarnung->isVisible(), 5000);
    // The warning names the frame that failed last: of the two sent for each cue, the one with
    // code 15.
    QCOMPARE(w->warnung_text->toPlainText(),
             SprachtextHolen("watcher_sendefehler") + RunEngine::Zuendbefehl(15, 1, 2).toString());
    QVERIFY(w->show_laeuft);
    // Its clock runs on to the pause row, whose frames fail as well.
    QTRY_VERIFY_WITH_TIMEOUT(!w->show_laeuft, 10000);
    // The pause row stands at 8000 ms; the hold may come up to 200 ms ahead of it.
    QVERIFY(w->zeit >= 7800);
    QCOMPARE(w->warnung_text->toPlainText(), SprachtextHolen("watcher_sendefehler") + "85 22 1 0 23");

    // Each frame was tried once, at its time: none is kept back to go out late.
    const QStringList diagnose = frm_log->protokoll().lines();
    // The cues between the loss and the hold. Their times are not used here, hence the zeros.
    const QList<Firing> danach{{1, 2, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}, {1, 82, 0}};
    for (const Firing& e : danach)
        for (int k : {14, 15}) {
            const QString bytes = RunEngine::Zuendbefehl(k, e.box, e.channel).toString();
            // Exactly one attempt and one failure for each frame: a second attempt would raise
            // either count.
            QCOMPARE(diagnose.count("Senden: " + bytes), 1);
            QCOMPARE(diagnose.count("Senden fehlgeschlagen während der Show: " + bytes), 1);
        }
    // Still the single firing from before the loss, so none of the later commands reached a
    // receiver.
    QCOMPARE(firingsInOrder().size(), 1);

    // Nothing hangs: the operator stops the show and closes the console; the show is kept.
    QTest::mouseClick(steuerbild("iShowStop_aktiv"), Qt::LeftButton);
    QVERIFY(w->isStoppKlicked);
    QCOMPARE(w->lbl_time_selbst->text(), QString("00:00:00,00"));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTest::mouseClick(w->bSchliessen, Qt::LeftButton);
    QVERIFY(!w->isVisible());
    // No track was loaded in this test, so nothing has altered the show since it was opened.
    QVERIFY(!frm_main->show_changed);
    QCOMPARE(frm_main->showTable.rowCount(), 10 + 2);
    QCOMPARE(frm_main->showTable.cell(1, 10), QString("2/4"));
    QCOMPARE(fenster.dir->read("shows/demo.vlm3"), example("demo.vlm3"));
}

void TestJourney::aReceiverWithBadChecksums() {
    field->setFault(kBox2, ReceiverField::Fault::BadChecksum);
    if (!schritte({[this] { openTheDemo(); }, [this] { openTheReceiverWindow(); }}))
        return;
    // A copy, not a pointer, because the poll works on the record in the list and this must keep
    // the state from before.
    const TGeraet vorher = *frm_empfang->geraeteliste.GeraetZuId(id(kBox2));
    klick(frm_empfang->sbTest_Box_all);
    QTRY_VERIFY_WITH_TIMEOUT(!frm_empfang->testBoxAll, 30000);

    // Every answer of the faulty receiver logged and dropped; its record as it was.
    const QStringList fehlerhaft = frm_log->protokoll().lines().filter(QRegularExpression("^Fehlerhaftes Datenpaket: "));
    QVERIFY(!fehlerhaft.isEmpty());
    // One logged line for each request, so no faulty answer was swallowed silently or counted
    // twice.
    QCOMPARE(fehlerhaft.size(), field->testRequests(kBox2));
    for (const QString& zeile : fehlerhaft)
        QVERIFY2(zeile.startsWith("Fehlerhaftes Datenpaket: 170 2 15 0 102 "), qPrintable(zeile));
    const TGeraet* b = frm_empfang->geraeteliste.GeraetZuId(id(kBox2));
    // A dropped answer counts as none, so the receiver ends in the same state as a silent one.
    QCOMPARE(b->FZustand, 5);
    QCOMPARE(b->FBatterie, vorher.FBatterie);
    // The field reports 82 for this box; finding that value would mean the faulty answer had been
    // used after all.
    QVERIFY(b->FBatterie != kBattery[1]);
    // The others answered as ever.
    for (int identity : {kBox1, kBox3, kSpare}) {
        const TGeraet* g = frm_empfang->geraeteliste.GeraetZuId(id(identity));
        const int n = int(kAnswering.indexOf(identity));
        QVERIFY2(g->FZustand != 5, qPrintable(id(identity)));
        QCOMPARE(g->FBatterie, kBattery[n]);
    }
}

void TestJourney::theMusicFileMissing() {
    // The companion file names a track that is not beside the show.
    QByteArray info = example("demo.info");
    // Puts the track entry right behind the opening tag and leaves the rest of the demo's
    // companion file as it is.
    info.replace("<Showinformationen>", "<Showinformationen>\n  <Tracklied>\n    <Filename>finale.wav</Filename>\n  </Tracklied>");
    if (!schritte({[&] { openTheDemo(info); },
                   [this] { QCOMPARE(frm_main->mp3File, fenster.dir->file("shows/finale.wav")); },
                   [this] { openTheReceiverWindow(); }, [this] { armTheField(); }, [this] { openTheConsole(); }}))
        return;
    Tfrm_watcher* w = frm_watcher;
    QVERIFY(Dialogs::shownTexts().contains(SprachtextHolen("kein_gültiger_track")));
    QCOMPARE(w->lTrackname->text(), SprachtextHolen("kein_track_file"));
    QVERIFY(frm_main->mp3File.isEmpty());

    // The show runs on its own clock.
    const qint64 gestartet = startTheShow();
    QTRY_VERIFY_WITH_TIMEOUT(firingsInOrder().size() == 2, 10000);
    QTest::mouseClick(steuerbild("iShowStop_aktiv"), Qt::LeftButton);
    const QList<Firing> gefeuert = firingsInOrder();
    QCOMPARE(std::pair(gefeuert[0].box, gefeuert[0].channel), std::pair(1, 1));
    QCOMPARE(std::pair(gefeuert[1].box, gefeuert[1].channel), std::pair(1, 2));
    // Show time starts at -300 ms, so the cue at 2000 ms has to be read within 2300 ms of the
    // start, and the next within 4300 ms.
    QVERIFY(gefeuert[0].atUs < gestartet + (300 + 2000) * 1000);
    QVERIFY(gefeuert[1].atUs < gestartet + (300 + 4000) * 1000);
    // The cues lie two seconds apart. More than 1.5 s between their frames shows that each was
    // sent near its own time and not both at once.
    QVERIFY(gefeuert[1].atUs - gefeuert[0].atUs > 1500 * 1000);
}

// The class carrying Q_OBJECT is declared above in this same source, so its generated moc code is
// included at the end.
QTEST_MAIN(TestJourney)
#include "tst_journey_gui.moc"
