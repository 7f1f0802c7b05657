// The receiver window's details panel, driven as the operator does, with the radio port on a
// pseudo-terminal whose other end records what the window sends.
#include "app/language.h"
#include "app/ui/cuetableview.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "console/ui/unit_show_uebertragen.h"
#include "console/ui/unit_watcher.h"
#include "editing/ui/unit_eingabe.h"
#include "platform/ui/bitbtn.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/ui/kanalgittermodell.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_ohm_uebersicht.h"
#include "support/empfangsfenster.h"
#include "support/manualclock.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>

namespace {
// The same identity stands as the bytes 18, 52, 86 in the expected frames of these tests; a change
// here has to be made there too.
constexpr int kId = 1193046; // 18 52 86

// Expected frames come from the simulator's own helper, not from Befehlssatz, so that a builder's
// mistake cannot appear on both sides of a comparison.
QByteArray frame(int code, std::initializer_list<int> data) {
    return TransmitterSimulator::frame(85, code, data);
}
// The request the window sends for the selected device. Tests also send it by hand as a marker:
// when it is what arrived, the action before it sent nothing.
QByteArray testAnfrage() {
    return frame(1, {18, 52, 86});
}

// A frame the window is to send and the wait that must follow it.
struct Erwartet {
    QByteArray bytes;
    int wartezeit = 0;
};
} // namespace
// Makes the list usable as a test data column. The macro specialises a Qt template and therefore
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Erwartet>)

class TestEmpfangDetails : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void detailsOfTheDeviceType_data();
    void detailsOfTheDeviceType();
    void detailsFields();
    void emptySlotHidesTheDetails();
    void storedShowState_data();
    void storedShowState();
    void framesToTheDevice_data();
    void framesToTheDevice();
    void refusedInput_data();
    void refusedInput();
    void childLock_data();
    void childLock();
    void activeFlag_data();
    void activeFlag();
    void nameIsKeptAndSorted();
    void trackStartNeedsATrack();
    void refusedFrameIsNamed();
    void programmingWindowFromTheBottomPanel();
    void deletingStoredShowsLocksTheWindow();
    void ohmOverviewOnlyForCurrentValues();
    void ohmOverviewListsTheRowsOfAChannel();
    void choosingARowScrollsTheShow_data();
    void choosingARowScrollsTheShow();
    void ohmOverviewPlace_data();
    void ohmOverviewPlace();
    void consoleOpenedFromTheNavigation();

private:
    // Started before each test and stopped after it; its `dir` holds the program's files and its
    // `sim` is the far end of the radio port.
    EmpfangsFenster fenster;

    // Slot 1 is column 0, row 19 of the device list. The reference belongs to the place, not to
    // the device: after a sort it may be another device's record.
    TGeraet& geraet() { return frm_empfang->geraeteliste.geraet(0, 19); }
    // Opens the window on a list with the device in slot 1; the simulator does not answer,
    // so the record keeps what a test gives it.
    void oeffnen();
    // Selects slot 1 by a press on its view cell, then forgets what the press sent.
    void auswaehlen();
    // Press and release are separate because the window's picture buttons react to them one by
    // one. A handler may open a modal dialog inside these calls, so whenModal or a queued answer
    // has to be set up beforehand.
    void klick(QWidget* w, Qt::MouseButton knopf = Qt::LeftButton) {
        QTest::mousePress(w, knopf, {}, QPoint(5, 5));
        QTest::mouseRelease(w, knopf, {}, QPoint(5, 5));
    }
    void tastatur(QLineEdit* feld, const QStringList& tasten);
    // `seitMs`: the simulator's clock just before the action that sends the frames.
    void erwarten(const QList<Erwartet>& frames, qint64 seitMs);
    // A show of `zeilen` cue rows on box 5, channel 2 for rows in `aufKanal2`, else channel 3.
    void showMit(int zeilen, const QList<int>& aufKanal2);
    // Takes the column first and the row second, the reverse of the model's index(). The point is
    // in viewport coordinates.
    QPoint kanalZelle(QTableView* grid, int spalte, int zeile) const {
        return grid->visualRect(grid->model()->index(zeile, spalte)).center();
    }
};

void TestEmpfangDetails::init() { QVERIFY(fenster.start()); }

void TestEmpfangDetails::cleanup() {
    // The window is closed before its surroundings are stopped. The pointer is tested because a
    // failed start may leave no window.
    if (frm_empfang) {
        frm_empfang->fehler_abbruch = true;
        frm_empfang->close();
    }
    fenster.stop();
}

// The stored box 105 is box 5 and Aktiv -1 means active. The file has to be complete and closed
// before the window is shown, since the opening fills the list from it.
void TestEmpfangDetails::oeffnen() {
    QFile f(fenster.dir->file("Geräte.rgl"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<Geräte><Gerät-1><ID>" + QByteArray::number(kId) +
            "</ID><Typ>1</Typ><Aktiv>-1</Aktiv><Box>105</Box><Name>Halle</Name></Gerät-1></Geräte>");
    f.close();
    frm_empfang->show();
    // The opening's own press asks the device twice.
    QTRY_VERIFY(fenster.sim->received().endsWith(testAnfrage() + testAnfrage()));
    // Input is locked while the opening's frames go out. Clearing after the lock has ended keeps
    // those frames out of a test's own comparison.
    QTRY_VERIFY(frm_empfang->grid_devices->isEnabled());
    fenster.sim->clearReceived();
}

// Tests change the record first and then call this, because the selection copies the record into
// the details fields.
void TestEmpfangDetails::auswaehlen() {
    QTableView* grid = frm_empfang->grid_devices;
    // The cell has to be scrolled into view, or the click would land outside the visible part of
    // the grid.
    grid->scrollTo(grid->model()->index(19, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(19, 1)).center());
    // Waiting for both requests and for the end of the lock lets the next action start with an
    // empty record and an enabled window.
    QTRY_COMPARE(fenster.sim->received(), testAnfrage() + testAnfrage());
    QTRY_VERIFY(frm_empfang->grid_devices->isEnabled());
    fenster.sim->clearReceived();
    Dialogs::clearShown();
}

// Enters a value on the on-screen keypad. `tasten` are the object names of its buttons, pressed in
// order before the entry is confirmed.
void TestEmpfangDetails::tastatur(QLineEdit* feld, const QStringList& tasten) {
    // Set up before the field is pressed, because the press returns only when the keypad has been
    // closed. The key list is captured by value, as the handler runs later.
    whenModal([tasten](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_eingabe));
        for (const QString& t : tasten)
            QTest::mouseClick(frm_eingabe->findChild<QPushButton*>(t), Qt::LeftButton);
        QTest::mouseClick(frm_eingabe->bEingeben, Qt::LeftButton);
    });
    klick(feld);
}

// Compares everything received since the last clearing with the frames in order, then checks the
// gaps between them.
void TestEmpfangDetails::erwarten(const QList<Erwartet>& frames, qint64 seitMs) {
    QByteArray alle;
    for (const Erwartet& e : frames)
        alle += e.bytes;
    QTRY_COMPARE(fenster.sim->received(), alle);
    // Each frame leaves at least the waits of all frames before it after the action. Counted
    // from the action, not from the previous frame's arrival: the simulator's reader on a busy
    // machine may take one frame late and the next on time, but never a frame early.
    const QList<TransmitterSimulator::Arrival> a = fenster.sim->arrivals();
    // Arrivals are indexed by byte, so this is the index of a frame's first byte. For the box
    // change, frame 23 has 8 bytes and a wait of 1000; the request begins at index 8 and may not
    // arrive earlier than 1000 ms after the action. The last frame's wait is not checked, since no
    // frame follows it.
    qsizetype anfang = 0;
    qint64 fruehestens = seitMs;
    for (qsizetype i = 0; i + 1 < frames.size(); ++i) {
        anfang += frames[i].bytes.size();
        fruehestens += frames[i].wartezeit;
        const qint64 nach = a.at(anfang).atMs - seitMs;
        QVERIFY2(a.at(anfang).atMs >= fruehestens,
                 qPrintable(QString("frame %1 arrived %2 ms after the action").arg(i + 1).arg(nach)));
    }
}

void TestEmpfangDetails::showMit(int zeilen, const QList<int>& aufKanal2) {
    ShowTable& t = frm_main->showTable;
    // Rows 1 to `zeilen` are filled; row 0 and the last row stay empty, hence the two extra rows.
    t.setRowCount(zeilen + 2);
    for (int r = 1; r <= zeilen; ++r) {
        t.setCell(0, r, QString::number(r));
        t.setCell(1, r, aufKanal2.contains(r) ? "5/2" : "5/3");
        t.setCell(2, r, QString("000:%1,00").arg(r % 60, 2, 10, QChar('0')));
        t.setCell(8, r, "Cue " + QString::number(r));
    }
    // The cells were written directly into the table, so what the program derives from them is
    // rebuilt here.
    frm_main->rebuildBookkeeping();
}

// --- what the details show -----------------------------------------------------------------

void TestEmpfangDetails::detailsOfTheDeviceType_data() {
    // The first three types share the receiver panel; type 4 stands for a device without a panel
    // of its own.
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("panel");
    QTest::newRow("receiver 70") << 1 << "p_ReceiverDetails";
    QTest::newRow("receiver 30") << 2 << "p_ReceiverDetails";
    QTest::newRow("receiver 7") << 7 << "p_ReceiverDetails";
    QTest::newRow("audio player") << 13 << "panel_special_device_sonarel";
    QTest::newRow("liquid flame") << 19 << "panel_special_liquidignaro";
    QTest::newRow("gas flame") << 10 << "panel_special_ignaro";
    QTest::newRow("other") << 4 << "panel_special_device_other";
}

// Gives the record values for several device types at once; the type decides which of them the
// panel shows.
void TestEmpfangDetails::detailsOfTheDeviceType() {
    QFETCH(int, typ);
    QFETCH(QString, panel);
    oeffnen();
    // The simulator does not answer the requests, so these values are still in the record when the
    // selection fills the fields.
    TGeraet& g = geraet();
    g.setTyp(typ);
    g.FVolume = 40;
    g.FAnzahlTracks = 3;
    g.FPositionMin = 3;
    g.FPositionMax = 12;
    g.FIsInvert = true;
    g.FPressure = 2;
    g.FUsedFlames = 16;
    g.FChannel = 4;
    auswaehlen();
    QVERIFY(frm_empfang->sbAktiv->isVisible());
    // Goes through the five panels and compares each with the expected name, so a second visible
    // panel fails as well.
    for (const char* name : {"p_ReceiverDetails", "panel_special_device_sonarel", "panel_special_liquidignaro",
                             "panel_special_ignaro", "panel_special_device_other"})
        QCOMPARE(frm_empfang->findChild<QWidget*>(name)->isVisible(), panel == name);
    // The device's volume counts downwards from 0 in half steps: 40 is shown as -20.
    if (typ == 13) {
        QCOMPARE(frm_empfang->tbLautstaerke->value(), -20);
        QCOMPARE(frm_empfang->eLautstaerke->text(), QString("-20"));
        QCOMPARE(frm_empfang->cbTrack->count(), 3);
    }
    if (typ == 19) {
        QCOMPARE(frm_empfang->cbWinkelVon->currentText(), QString("3"));
        QCOMPARE(frm_empfang->cbWinkelBis->currentText(), QString("12"));
        QVERIFY(frm_empfang->cbInvertiert->isChecked());
        // The pressure 2 in the record is the entry HIGH; framesToTheDevice expects the same
        // number when HIGH is chosen.
        QCOMPARE(frm_empfang->cbPressure->currentText(), QString("HIGH"));
    }
    if (typ == 10) {
        QCOMPARE(frm_empfang->cbUsedFlames->currentText(), QString("16"));
        QCOMPARE(frm_empfang->cbChannel->currentText(), QString("4"));
    }
    // The types 1 and 2 show how many cues are used out of 70 or 30. Type 7 uses the same panel
    // but leaves the label empty.
    const QString cue = typ == 1 ? "Cues: 0 / 70" : typ == 2 ? "Cues: 0 / 30" : "";
    QCOMPARE(frm_empfang->lbl_Cue->text(), cue);
    // Filling the fields sends nothing.
    QVERIFY(fenster.sim->received().isEmpty());
}

// Gives the record a distinct value for nearly every field, so that a field filled from the wrong
// source is noticed.
void TestEmpfangDetails::detailsFields() {
    oeffnen();
    TGeraet& g = geraet();
    g.FBatterie = 64;
    g.FTiefentladung = 2;
    g.FSicherheitsgruppe = 'C';
    // Two bits are set, so the error text is expected to have two lines.
    g.FErrorCodes = 0b101;
    g.FOhmAktuell = true;
    // Channels count from 0 here, while the table shows them from 1: the 7 of channel 0 appears
    // beside the label 1.
    g.setBoxen(0, 7);
    g.setBoxen(1, 150);
    g.setBoxen(69, 201);
    g.FVelmora_CH = 3;
    g.FVelmora_gesamt_CH = 9;
    g.FOI_CH = 2;
    // The first three of ten measurements are good, which gives three O, seven X and 30%.
    for (int i = 0; i < 10; ++i)
        g.setReichweite(i, i < 3 ? 1 : 0);
    auswaehlen();
    QCOMPARE(frm_empfang->lbl_details_titel->text(), SprachtextHolen("lbl_details_titel") + "1");
    QCOMPARE(frm_empfang->details_id->text(), QString::number(kId));
    QCOMPARE(frm_empfang->eDetailsBox->text(), QString("5"));
    QCOMPARE(frm_empfang->eDetailsSicherheitsgruppe->text(), QString("C"));
    QCOMPARE(frm_empfang->cb_details_sicherheitsgruppe->currentText(), QString("C"));
    QCOMPARE(frm_empfang->cb_details_box->currentText(), QString("5"));
    QCOMPARE(frm_empfang->details_batterie->text(), QString("64"));
    QCOMPARE(frm_empfang->details_tiefentladungen->text(), QString("2"));
    QCOMPARE(frm_empfang->details_name->text(), QString("Halle"));
    QCOMPARE(frm_empfang->details_errorcodes->toPlainText().split('\n').size(), 2);
    QCOMPARE(frm_empfang->eReichweite->text(), QString("OOOXXXXXXX"));
    QCOMPARE(frm_empfang->lbl_details_reichweite_prozent->text(), QString("30%"));
    // Filling the details also stores the percentage in the record.
    QCOMPARE(g.FReichweiteProzent, 30);
    QCOMPARE(frm_empfang->lbl_Show->text(), QString("Show: 3 / 9"));
    QCOMPARE(frm_empfang->lbl_OL->text(), QString("OL: 2"));
    // Both windows hold the plain box number 5, not the stored 105.
    QCOMPARE(frm_empfang->akt_device, 5);
    QCOMPARE(frm_ohm_uebersicht->akt_device, 5);
    const QAbstractItemModel* kanaele = frm_empfang->grid_boxen->model();
    // Each channel has a label cell followed by a value cell, so channel 1 is in columns 0 and 1
    // and channel 2 in columns 2 and 3. The value 150 is shown as 50 with the mark OL.
    QCOMPARE(kanaele->index(6, 0).data().toString(), QString("  1: "));
    QCOMPARE(kanaele->index(6, 1).data().toString(), QString("  7"));
    QCOMPARE(kanaele->index(6, 3).data().toString(), QString("50 OL"));
    QCOMPARE(kanaele->index(0, 19).data().toString(), QString("↓1"));
    // Typing into the identity changes nothing.
    frm_empfang->details_id->setFocus();
    QTest::keyClicks(frm_empfang->details_id, "99");
    QCOMPARE(frm_empfang->details_id->text(), QString::number(kId));
}

void TestEmpfangDetails::emptySlotHidesTheDetails() {
    oeffnen();
    auswaehlen();
    QVERIFY(frm_empfang->panel_details->isVisible());
    // A press on an empty slot only moves the current cell; the next refresh of the details,
    // here the start of a poll, finds it empty.
    QTableView* grid = frm_empfang->grid_devices;
    // Model column 3 belongs to the slot to the right of slot 1, which is empty because the list
    // holds one device.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(19, 3)).center());
    QVERIFY(frm_empfang->panel_details->isVisible());
    QTest::mouseClick(frm_empfang->sbTest_Box_all, Qt::LeftButton);
    QVERIFY(frm_empfang->panel_details->isHidden());
    // 999 in both coordinates stands for no selected device.
    QCOMPARE(frm_empfang->akt_pos.i, 999);
    QCOMPARE(frm_empfang->akt_pos.j, 999);
    QVERIFY(frm_empfang->details_id->text().isEmpty());
    // Ends the poll that was started to refresh the details, so that it does not run on into the
    // cleanup.
    QTest::mouseClick(frm_empfang->sbAbbruch, Qt::LeftButton);
}

void TestEmpfangDetails::storedShowState_data() {
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<bool>("mitShow");
    QTest::addColumn<QString>("key");
    // Box 5's rows 5/3 at 1, 2 and 3 s go out 0.2 s early: the channel and the time bytes
    // of 800, 1800 and 2800 (0 3 32, 0 7 8, 0 10 240); the programming window closes them with
    // the pause line 82 at the last row's time.
    const int summe = (3 + 3 + 32) + (3 + 7 + 8) + (3 + 10 + 240) + (82 + 10 + 240);
    // A sum of 0 is treated as no stored show, even though a show is loaded.
    QTest::newRow("nothing stored") << 0 << 0 << true << "detail_velmora_leer";
    QTest::newRow("matches") << summe / 256 << summe % 256 << true << "detail_velmora_programmiert_ok";
    QTest::newRow("differs") << 0 << 7 << true << "detail_velmora_programmiert";
    // The right sum without a loaded show has nothing to be compared with, so the text is the same
    // as for a differing show.
    QTest::newRow("no show loaded") << summe / 256 << summe % 256 << false << "detail_velmora_programmiert";
}

void TestEmpfangDetails::storedShowState() {
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(bool, mitShow);
    QFETCH(QString, key);
    // Moves the send times 0.2 s forward, 1000 ms to 800 ms, and thereby changes the time bytes in
    // the sum. It is set, like the show, before the window opens.
    frm_main->time_transmit = 0.2;
    if (mitShow)
        showMit(3, {});
    oeffnen();
    geraet().FPruefsumme_High = high;
    geraet().FPruefsumme_Low = low;
    auswaehlen();
    // The two stored bytes are shown as one number, high * 256 + low, so 2 and 129 read 641.
    QCOMPARE(frm_empfang->details_pruefsumme->text(), QString::number(high * 256 + low));
    QCOMPARE(frm_empfang->details_velmora->text(), SprachtextHolen(key));
}

// --- what the details send ------------------------------------------------------------------

void TestEmpfangDetails::framesToTheDevice_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("was");
    QTest::addColumn<QList<Erwartet>>("frames");
    const QByteArray anfrage = testAnfrage();
    // Box 5 goes out as 105. The device gets 1000 ms before it is asked for its state again.
    QTest::newRow("box 5") << 1 << "box"
                           << QList<Erwartet>{{frame(23, {18, 52, 86, 105}), 1000}, {anfrage, 400}};
    QTest::newRow("group B") << 1 << "group"
                             << QList<Erwartet>{{frame(24, {18, 52, 86, 66}), 1000}, {anfrage, 400}};
    // The record holds box 101, so one step down in the list selects box 2, sent as 102.
    QTest::newRow("hidden box combo") << 1 << "box combo"
                                      << QList<Erwartet>{{frame(23, {18, 52, 86, 102}), 1000}, {anfrage, 400}};
    // One step is two units of the device's volume. Louder means a smaller number, so 40 becomes
    // 38, and 42 in the row below is quieter.
    QTest::newRow("volume up") << 13 << "iLauter" << QList<Erwartet>{{frame(57, {18, 52, 86, 2, 38, 0}), 100}};
    QTest::newRow("volume down") << 13 << "iLeiser" << QList<Erwartet>{{frame(57, {18, 52, 86, 2, 42, 0}), 100}};
    QTest::newRow("play") << 13 << "iStartPause" << QList<Erwartet>{{frame(56, {18, 52, 86, 1}), 100}};
    QTest::newRow("back") << 13 << "iVorheriges" << QList<Erwartet>{{frame(56, {18, 52, 86, 4}), 100}};
    QTest::newRow("slider by key") << 13 << "tbLautstaerke"
                                   << QList<Erwartet>{{frame(57, {18, 52, 86, 2, 38, 0}), 100}};
    QTest::newRow("track 2") << 13 << "bTrackStart" << QList<Erwartet>{{frame(57, {18, 52, 86, 1, 2, 0}), 20}};
    // The number after the identity selects the setting: 4 is the pressure, with 2 for HIGH, and 3
    // further down is the inversion, with 0 for off. Device settings go out twice, 30 ms apart.
    const QByteArray hoch = frame(58, {18, 52, 86, 4, 2, 0});
    QTest::newRow("pressure HIGH") << 19 << "cbPressure" << QList<Erwartet>{{hoch, 30}, {hoch, 0}};
    const QByteArray invertiert = frame(58, {18, 52, 86, 3, 0, 0});
    QTest::newRow("not inverted") << 19 << "cbInvertiert" << QList<Erwartet>{{invertiert, 30}, {invertiert, 0}};
    const QByteArray brenner = frame(59, {18, 52, 86, 2, 5, 0});
    QTest::newRow("five flames") << 10 << "cbUsedFlames" << QList<Erwartet>{{brenner, 30}, {brenner, 0}};
    // The erase command carries no identity, so it is not bound to the selected device.
    const QByteArray loeschen = frame(54, {100});
    QTest::newRow("delete all shows") << 1 << "iShowLoeschen" << QList<Erwartet>{{loeschen, 26}, {loeschen, 0}};
}

// Performs one action per row as the operator would and compares what reaches the radio port. The
// record is set before the selection so that the new value differs from the old one.
void TestEmpfangDetails::framesToTheDevice() {
    QFETCH(int, typ);
    QFETCH(QString, was);
    QFETCH(QList<Erwartet>, frames);
    oeffnen();
    TGeraet& g = geraet();
    g.setTyp(typ);
    g.FVolume = 40;
    g.FAnzahlTracks = 3;
    g.FIsInvert = true;
    g.FSicherheitsgruppe = 'A';
    // Box 1 instead of the stored box 5; otherwise entering 5 would change nothing and send
    // nothing.
    g.FBox = 101;
    auswaehlen();
    Tfrm_empfang* f = frm_empfang;
    // Taken before the action, because the waits are counted from here and a frame may leave while
    // the action is still running.
    const qint64 vorDerAktion = TransmitterSimulator::steadyMs();
    if (was == "box") {
        tastatur(f->eDetailsBox, {"bBackZahl", "b5"});
        // The same box again sends nothing.
        tastatur(f->eDetailsBox, {"bBackZahl", "b5"});
    } else if (was == "group") {
        // The group sent is the capital letter, 66 for B, so the keypad is switched to capitals
        // first.
        frm_eingabe->fnSchreibeGroßbuchstaben();
        tastatur(f->eDetailsSicherheitsgruppe, {"bBackBuchstaben", "bB"});
    } else if (was == "box combo") {
        // The list is hidden in the window and has to be shown before it can take the focus and a
        // key.
        f->cb_details_box->show();
        f->cb_details_box->setFocus();
        QTest::keyClick(f->cb_details_box, Qt::Key_Down);
    } else if (was == "tbLautstaerke") {
        f->tbLautstaerke->setFocus();
        // One step to the right goes from -20 to -19, which is the volume 38.
        QTest::keyClick(f->tbLautstaerke, Qt::Key_Right);
        QCOMPARE(f->eLautstaerke->text(), QString("-19"));
    } else if (was == "bTrackStart") {
        f->cbTrack->setCurrentIndex(1);
        QTest::mouseClick(f->bTrackStart, Qt::LeftButton);
    } else if (was == "cbPressure") {
        // Starts on another entry, so that the End key makes a change. Setting the index from code
        // sends nothing; the expected frames come from the key alone.
        f->cbPressure->setCurrentIndex(0);
        f->cbPressure->setFocus();
        QTest::keyClick(f->cbPressure, Qt::Key_End);
    } else if (was == "cbInvertiert") {
        // Aims at the box at the left edge, since a click on the empty part of a wide check box
        // would not switch it.
        QTest::mouseClick(f->cbInvertiert, Qt::LeftButton, {}, QPoint(6, f->cbInvertiert->height() / 2));
    } else if (was == "cbUsedFlames") {
        f->cbUsedFlames->setFocus();
        // Index 3 is four flames; the key moves to index 4, which sends 5.
        f->cbUsedFlames->setCurrentIndex(3);
        QTest::keyClick(f->cbUsedFlames, Qt::Key_Down);
    } else if (was == "iShowLoeschen") {
        // Queued before the press, because the question is asked while the press is being handled.
        Dialogs::queueAnswer(Dialogs::Answer::Yes);
        klick(f->iShowLoeschen);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("mdShowVonSendernLoeschen")});
    } else {
        // The remaining actions are picture labels. Each has a second label with the suffix _klick
        // that is shown while the button is held down.
        auto* bild = f->findChild<QLabel*>(was);
        QVERIFY(bild);
        QTest::mousePress(bild, Qt::LeftButton, {}, QPoint(5, 5));
        // The pressed twin shows until the release.
        QVERIFY(f->findChild<QLabel*>(was + "_klick")->isVisible());
        QTest::mouseRelease(bild, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(f->findChild<QLabel*>(was + "_klick")->isHidden());
    }
    erwarten(frames, vorDerAktion);
    // The prefix picks the two volume labels. The slider has to follow them: 38 is -19 and 42 is
    // -21.
    if (was.startsWith("iL"))
        QCOMPARE(f->tbLautstaerke->value(), was == "iLauter" ? -19 : -21);
}

// `bleibt` is the text the field must return to after the message.
void TestEmpfangDetails::refusedInput_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<QStringList>("tasten");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("bleibt");
    // The first key clears the old digit 5, then 199 is typed, one more than the highest number
    // the window accepts.
    QTest::newRow("box 199") << "eDetailsBox" << QStringList{"bBackZahl", "b1", "b9", "b9"}
                             << SprachtextHolen("zahl_zu_hoch") + ": 198" << "5";
    QTest::newRow("group Z") << "eDetailsSicherheitsgruppe" << QStringList{"bBackBuchstaben", "bZ"}
                             << SprachtextHolen("sicherheitsgruppe_nicht_moeglich") << "A";
}

void TestEmpfangDetails::refusedInput() {
    QFETCH(QString, feld);
    QFETCH(QStringList, tasten);
    QFETCH(QString, meldung);
    QFETCH(QString, bleibt);
    oeffnen();
    geraet().FSicherheitsgruppe = 'A';
    auswaehlen();
    frm_eingabe->fnSchreibeGroßbuchstaben();
    auto* e = frm_empfang->findChild<QLineEdit*>(feld);
    tastatur(e, tasten);
    // value(0) yields an empty text if no dialog was shown, so the comparison fails cleanly
    // instead of reading past the end.
    QCOMPARE(Dialogs::shownTexts().value(0), meldung);
    QCOMPARE(e->text(), bleibt);
    // A refused value sends nothing: the next frame out is the request sent here.
    frm_empfang->Befehl_senden(*Befehlssatz::GeraetAnfragen(QString::number(kId)), 0);
    QTRY_COMPARE(fenster.sim->received(), testAnfrage());
}

// Rows are object names of controls that change a device; childLock() chooses the way to operate
// them from the control's type and name.
void TestEmpfangDetails::childLock_data() {
    QTest::addColumn<QString>("was");
    QTest::newRow("box field") << "eDetailsBox";
    QTest::newRow("group field") << "eDetailsSicherheitsgruppe";
    QTest::newRow("box combo") << "cb_details_box";
    QTest::newRow("group combo") << "cb_details_sicherheitsgruppe";
    QTest::newRow("active flag") << "sbAktiv";
    QTest::newRow("name") << "details_name";
}

void TestEmpfangDetails::childLock() {
    QFETCH(QString, was);
    oeffnen();
    auswaehlen();
    // Switched on after the selection, so that the message expected below can come only from the
    // control under test.
    frm_main->kindersicherung = true;
    QWidget* w = frm_empfang->findChild<QWidget*>(was);
    // The two lists are hidden by default and are shown so that the key reaches them.
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->show();
        cb->setFocus();
        QTest::keyClick(cb, Qt::Key_Down);
    } else if (was == "sbAktiv") {
        QTest::mouseClick(w, Qt::LeftButton);
        // The button must have gone back to checked, and the record must still say active.
        QVERIFY(frm_empfang->sbAktiv->isChecked());
        QVERIFY(geraet().FAktiv);
    } else if (was == "details_name") {
        // Without an active window the field could not get the focus anyway, and the check below
        // would prove nothing.
        frm_empfang->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frm_empfang));
        QTest::mouseClick(w, Qt::LeftButton);
        QVERIFY(!w->hasFocus());
    } else {
        klick(w);
    }
    // Exactly one message is expected, and the request sent next has to be the first frame to
    // arrive.
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("kindersicherung_ein")});
    frm_empfang->Befehl_senden(*Befehlssatz::GeraetAnfragen(QString::number(kId)), 0);
    QTRY_COMPARE(fenster.sim->received(), testAnfrage());
}

void TestEmpfangDetails::activeFlag_data() {
    QTest::addColumn<bool>("ja");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

// The first answer either switches the device off or leaves it on; the button, its text, the label
// and the count have to agree with the record.
void TestEmpfangDetails::activeFlag() {
    QFETCH(bool, ja);
    oeffnen();
    geraet().FZustand = 1;
    auswaehlen();
    // Set again so that the record has this state whatever the selection did to it.
    geraet().FZustand = 1;
    QCOMPARE(frm_empfang->sbAktiv->text(), SprachtextHolen("device_deaktivieren"));
    Dialogs::queueAnswer(ja ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    QTest::mouseClick(frm_empfang->sbAktiv, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("device_inaktiv_schalten")});
    QCOMPARE(geraet().FAktiv, !ja);
    QCOMPARE(frm_empfang->sbAktiv->isChecked(), !ja);
    QCOMPARE(frm_empfang->sbAktiv->text(), SprachtextHolen(ja ? "device_aktivieren" : "device_deaktivieren"));
    QCOMPARE(frm_empfang->lbl_details_aktiv->text(), QString(ja ? "inaktiv" : "aktiv"));
    // Only active devices count.
    QCOMPARE(frm_empfang->tGZ_Aktive->text(), QString(ja ? "0" : "1"));
    // After No the device is still active and there is nothing to switch back. After Yes the same
    // button asks the other question and switches it on again.
    if (!ja)
        return;
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    QTest::mouseClick(frm_empfang->sbAktiv, Qt::LeftButton);
    QVERIFY(geraet().FAktiv);
    QCOMPARE(Dialogs::shownTexts().last(), SprachtextHolen("device_aktiv_schalten"));
    QVERIFY(fenster.sim->received().isEmpty()); // the flag lives in the device list only
}

// Writes its own list because it needs two devices, with b before c, and a stored sort order.
void TestEmpfangDetails::nameIsKeptAndSorted() {
    QFile f(fenster.dir->file("Geräte.rgl"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<Geräte><Gerät-1><ID>" + QByteArray::number(kId) +
            "</ID><Typ>1</Typ><Aktiv>-1</Aktiv><Box>105</Box><Name>b</Name></Gerät-1>"
            "<Gerät-2><ID>77</ID><Typ>1</Typ><Aktiv>-1</Aktiv><Box>106</Box><Name>c</Name></Gerät-2></Geräte>");
    f.close();
    // The order has to be in the settings before the window opens; with 4 the devices are sorted
    // by name, as the check at the end shows.
    IniFile(fenster.dir->file("velmora.ini")).writeString("Sortierung", "DeviceList", "4");
    frm_empfang->show();
    QTRY_VERIFY(fenster.sim->received().endsWith(testAnfrage() + testAnfrage()));
    QTRY_VERIFY(frm_empfang->grid_devices->isEnabled());
    fenster.sim->clearReceived();
    QCOMPARE(geraet().FId, QString::number(kId));
    auswaehlen();
    frm_empfang->activateWindow();
    // The field gets the focus only in an active window, and keys typed without it would be lost.
    QVERIFY(QTest::qWaitForWindowActive(frm_empfang));
    QLineEdit* name = frm_empfang->details_name;
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(name->hasFocus());
    // Selecting the text makes the typed d replace the b instead of being added to it. Leaving the
    // field with Tab then applies the name.
    name->selectAll();
    QTest::keyClicks(name, "d");
    QTest::keyClick(name, Qt::Key_Tab);
    // The new name sorts the device behind "c".
    QCOMPARE(frm_empfang->geraeteliste.geraet(1, 19).FName, QString("d"));
    // The identity moved along with the name, and slot 1 now holds the other device, 77.
    QCOMPARE(frm_empfang->geraeteliste.geraet(1, 19).FId, QString::number(kId));
    QCOMPARE(geraet().FId, QString("77"));
    QVERIFY(fenster.sim->received().isEmpty());
}

// With no tracks the list is empty, so there is no number to send and the button must do nothing;
// the request afterwards is the marker.
void TestEmpfangDetails::trackStartNeedsATrack() {
    oeffnen();
    geraet().setTyp(13);
    geraet().FAnzahlTracks = 0;
    auswaehlen();
    QCOMPARE(frm_empfang->cbTrack->count(), 0);
    QTest::mouseClick(frm_empfang->bTrackStart, Qt::LeftButton);
    frm_empfang->Befehl_senden(*Befehlssatz::GeraetAnfragen(QString::number(kId)), 0);
    QTRY_COMPARE(fenster.sim->received(), testAnfrage());
}

void TestEmpfangDetails::refusedFrameIsNamed() {
    // An identity beyond the three identity bytes makes no frame.
    QFile f(fenster.dir->file("Geräte.rgl"));
    // Does not use oeffnen(), which waits for two requests that cannot be built for this identity.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<Geräte><Gerät-1><ID>16777216</ID><Typ>13</Typ><Aktiv>-1</Aktiv><Box>105</Box></Gerät-1></Geräte>");
    f.close();
    frm_empfang->show();
    QTRY_VERIFY(frm_empfang->grid_devices->isEnabled());
    QCOMPARE(frm_empfang->details_id->text(), QString("16777216"));
    fenster.sim->clearReceived();
    // Drops messages shown during the opening, so that the list below holds the one caused by the
    // stop button.
    Dialogs::clearShown();
    klick(frm_empfang->iStop);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("befehl_nicht_gebaut")});
    frm_empfang->Befehl_senden(*Befehlssatz::GeraetAnfragen(QString::number(kId)), 0);
    QTRY_COMPARE(fenster.sim->received(), testAnfrage());
}

void TestEmpfangDetails::programmingWindowFromTheBottomPanel() {
    oeffnen();
    QDialog* gesehen = nullptr;
    // The handler notes which window opened and closes it by cancelling; the press below returns
    // after that. The pointer is compared but no longer used.
    whenModal([&gesehen](QDialog* d) {
        gesehen = d;
        d->reject();
    });
    klick(frm_empfang->iShowUebertragen);
    QCOMPARE(gesehen, static_cast<QDialog*>(frm_show_uebertragen));
    QVERIFY(fenster.sim->received().isEmpty());
}

// Erasing takes the device ten seconds, during which a progress bar runs and the window stays
// locked.
void TestEmpfangDetails::deletingStoredShowsLocksTheWindow() {
    oeffnen();
    auswaehlen();
    // The test moves the time itself, so the ten seconds pass without real waiting.
    ManualClock uhr;
    uhr.setAutoStep(1);
    // Answering No first shows that neither the bar nor the lock starts without consent.
    Dialogs::queueAnswer(Dialogs::Answer::No);
    klick(frm_empfang->iShowLoeschen);
    QVERIFY(frm_empfang->pbShowSender->isHidden());
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    klick(frm_empfang->iShowLoeschen);
    QTRY_COMPARE(fenster.sim->received(), frame(54, {100}).repeated(2));
    // These parts have to stay disabled from the first frame until the bar has gone.
    QList<QWidget*> gesperrt{frm_empfang->panel_ueberblick, frm_empfang->panel_details, frm_empfang->pNavigation,
                             frm_empfang->bGeraeteAufschluesellung, frm_empfang->btnClose};
    QVERIFY(frm_empfang->pbShowSender->isVisible());
    QCOMPARE(frm_empfang->pbShowSender->value(), 0);
    for (QWidget* w : gesperrt)
        QVERIFY(!w->isEnabled());
    // The frames' own short lock ends; the erasing lock holds.
    QTRY_VERIFY(!frm_empfang->GUI_gesperrt);
    // 5000 of 10000 ms, hence 50 on the bar; the second half below ends the erasing.
    uhr.advance(5000);
    QTRY_COMPARE(frm_empfang->pbShowSender->value(), 50);
    for (QWidget* w : gesperrt)
        QVERIFY(!w->isEnabled());
    uhr.advance(5000);
    QTRY_VERIFY(frm_empfang->pbShowSender->isHidden());
    for (QWidget* w : gesperrt)
        QVERIFY(w->isEnabled());
    // The timer has to stop with the bar, otherwise it would go on firing in an unlocked window.
    QVERIFY(!frm_empfang->tShowLoeschen->isActive());
}

// --- the ohm overview ----------------------------------------------------------------------

void TestEmpfangDetails::ohmOverviewOnlyForCurrentValues() {
    oeffnen();
    auswaehlen();
    // Set after the selection; with 0 the record counts as not current, and the press on the
    // channel table must not open the overview.
    geraet().FAktuell = 0;
    bool geoeffnet = false;
    whenModal([&geoeffnet](QDialog*) { geoeffnet = true; });
    QTest::mouseClick(frm_empfang->grid_boxen->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // Lets a queued opening take place before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(!geoeffnet);
    QVERIFY(!frm_ohm_uebersicht->isVisible());
}

void TestEmpfangDetails::ohmOverviewListsTheRowsOfAChannel() {
    // Rows 1 and 3 use box 5, channel 2, and row 2 uses channel 3.
    showMit(3, {1, 3});
    oeffnen();
    TGeraet& g = geraet();
    g.FOhmAktuell = true;
    g.setBoxen(1, 12);
    auswaehlen();
    g.FAktuell = 1;
    QStringList namen;
    QStringList texte;
    // A handler that never runs would leave an empty list behind; this text makes the comparison
    // with 0 fail in that case.
    QString leer = "not run";
    whenModal([&](QDialog* d) {
        QCOMPARE(d, static_cast<QDialog*>(frm_ohm_uebersicht));
        QTableView* grid = frm_ohm_uebersicht->grid_uebersicht;
        QCOMPARE(grid->model()->index(6, 3).data().toString(), QString("12"));
        // Channel 2 (its value cell): rows 1 and 3 use it.
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, kanalZelle(grid, 3, 6));
        QVERIFY(frm_ohm_uebersicht->pop_zeilen->isVisible());
        // The entries are collected inside the handler and compared after the overview has closed.
        for (QAction* a : frm_ohm_uebersicht->pop_zeilen->actions()) {
            namen << a->objectName();
            texte << a->text();
        }
        frm_ohm_uebersicht->pop_zeilen->close();
        // Channel 5 no row uses: the menu opens empty.
        QTest::mousePress(grid->viewport(), Qt::RightButton, {}, kanalZelle(grid, 8, 6));
        leer = QString::number(frm_ohm_uebersicht->pop_zeilen->actions().size());
        frm_ohm_uebersicht->pop_zeilen->close();
        // Closing with the button instead of choosing a row must leave zeigeShow false.
        QTest::mouseClick(frm_ohm_uebersicht->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(frm_empfang->grid_boxen->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    // An action's name is made of box, channel and row; its text is the row and the cue's name.
    QCOMPARE(namen, (QStringList{"Kanal_5_2_1", "Kanal_5_2_3"}));
    QCOMPARE(texte, (QStringList{"1: Cue 1", "3: Cue 3"}));
    QCOMPARE(leer, QString("0"));
    QVERIFY(!frm_ohm_uebersicht->zeigeShow);
}

void TestEmpfangDetails::choosingARowScrollsTheShow_data() {
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("oben");
    QTest::newRow("row 3") << 3 << 3;
    // With 100 rows and 20 of them visible, the table cannot scroll further than row 80 at the
    // top, so row 95 appears below it.
    QTest::newRow("row 95") << 95 << 80;
}

void TestEmpfangDetails::choosingARowScrollsTheShow() {
    QFETCH(int, zeile);
    QFETCH(int, oben);
    frm_main->show();
    // The chosen row is the one cue on channel 2, so the menu has one entry; with the two extra
    // rows the table has 100.
    showMit(98, {zeile});
    CueTableView* tabelle = frm_main->cueTableView();
    // Keeps the part of the height that is not viewport and adds room for 20 rows, which makes the
    // expected top row independent of the window's layout.
    tabelle->setFixedHeight(tabelle->height() - tabelle->viewport()->height() + 20 * CueTableView::kDefaultRowHeight);
    QTRY_COMPARE(tabelle->visibleRowCount(), 20);
    QCOMPARE(frm_main->showTable.rowCount(), 100);
    oeffnen();
    geraet().FOhmAktuell = true;
    auswaehlen();
    geraet().FAktuell = 1;
    whenModal([&](QDialog*) {
        QTableView* grid = frm_ohm_uebersicht->grid_uebersicht;
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, kanalZelle(grid, 2, 6));
        QMenu* menu = frm_ohm_uebersicht->pop_zeilen;
        QCOMPARE(menu->actions().size(), 1);
        // The click has to hit the entry inside the menu. Choosing it closes the overview too, so
        // the outer press returns without the close button.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    });
    QTest::mouseClick(frm_empfang->grid_boxen->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(frm_ohm_uebersicht->zeigeShow);
    QVERIFY(!frm_ohm_uebersicht->isVisible());
    QCOMPARE(frm_main->tbl_selected_row, zeile);
    QCOMPARE(tabelle->topRow(), oben);
}

// The place is stored crosswise: x is the distance from the top and y from the left, so 40 and 300
// put the window at (300, 40). The other two rows reach 1920 or 1080 exactly and fall back to the
// corner.
void TestEmpfangDetails::ohmOverviewPlace_data() {
    QTest::addColumn<int>("x"); // top
    QTest::addColumn<int>("y"); // left
    QTest::addColumn<QPoint>("ort");
    QTest::newRow("stored") << 40 << 300 << QPoint(300, 40);
    QTest::newRow("top not below the width") << 1920 << 300 << QPoint(0, 0);
    QTest::newRow("left not below the height") << 40 << 1080 << QPoint(0, 0);
}

void TestEmpfangDetails::ohmOverviewPlace() {
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QPoint, ort);
    frm_main->windowX_ohm_uebersicht = x;
    frm_main->windowY_ohm_uebersicht = y;
    oeffnen();
    auswaehlen();
    geraet().FAktuell = 1;
    QPoint gesehen;
    // The place is read before the window is moved, then closing stores the new one: (70, 80) is
    // kept as 80 and 70, crosswise again.
    whenModal([&](QDialog* d) {
        gesehen = d->pos();
        d->move(70, 80);
        QTest::mouseClick(frm_ohm_uebersicht->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(frm_empfang->grid_boxen->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(gesehen, ort);
    QCOMPARE(frm_main->windowX_ohm_uebersicht, 80);
    QCOMPARE(frm_main->windowY_ohm_uebersicht, 70);
}

void TestEmpfangDetails::consoleOpenedFromTheNavigation() {
    oeffnen();
    klick(frm_empfang->img_tarvo_logo_reserve);
    QTRY_VERIFY(frm_watcher->isVisible());
    // The console's own opening then resets its next-ignition label.
    QCOMPARE(frm_watcher->lbl_time_selbst->text(), QString("00:00:00,00"));
    // Hidden again so that the console does not stay open when the test ends.
    frm_watcher->hide();
}

// Real widgets are driven here, so a full application object is needed.
QTEST_MAIN(TestEmpfangDetails)
#include "tst_empfang_details_gui.moc"
