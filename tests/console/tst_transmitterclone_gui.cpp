/*
 * Drives the clone window with mouse and key events and checks the configuration behind it, the
 * files it writes and the bytes on the port. Each test runs between init() and cleanup(), which
 * start and stop the program's windows and a simulated transmitter. A test normally puts a sample
 * from beispiel() into w->setting(), then calls oeffnen(), which brings it into view, and
 * portWaehlen() if it needs the simulator. Transfers advance through the event loop, so their
 * results are awaited with QTRY_COMPARE, while edits in the window are checked at once.
 */
#include "app/language.h"
#include "support/scripteddialogs.h"
#include "app/ui/unit_main.h"
#include "console/transmitterdatei.h"
#include "console/ui/transmitterboxmodel.h"
#include "console/ui/unit_TransmitterClone.h"
#include "platform/comport.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"
#include "support/clonesimulator.h"
#include "support/programwindows.h"
#include "support/recordingcomport.h"
#include "support/testdateien.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace TransmitterClone;

namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

void klick(QWidget* w) {
    // Near the corner instead of the default centre: a radio button wider than its label may not
    // react to a click in its middle.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// Types over the whole field (an empty text deletes it), as the operator does.
void tippen(QLineEdit* e, const QString& text) {
    e->setFocus();
    // With everything selected, the first character typed replaces the old text.
    e->selectAll();
    // An empty string would produce no key event at all, so the selection is deleted with
    // Backspace.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

// A configuration as the view leaves it (SMPTE off, frame rate 25, integer 0 at 0, power
// at least 1).
TransmitterSetting beispiel(int boxen, int grundwert) {
    TransmitterSetting s;
    // Byte i is grundwert + i, except where the view sets values of its own. Those are entered
    // already, so that opening the window leaves the sample unchanged and it can be compared
    // afterwards. beispiel(3, 40) has 40 in byte 0, 55 in byte 1 and the IDs 150040 to 150042.
    for (int i = 0; i < 17; ++i)
        s.byteSettings[size_t(i)] = quint8(grundwert + i);
    s.byteSettings[1] = 48 + 7;
    s.byteSettings[8] = 0;
    s.byteSettings[16] = 25;
    s.intSettings = {0, 2, 3, 100000};
    for (int i = 0; i < boxen; ++i)
        s.boxes.append({quint8(i % 2), 150000 + grundwert + i, quint8(i % 25)});
    for (int j = 0; j < 10; ++j)
        s.resChannels[size_t(j)] = {quint8(j), quint8(grundwert), 3, 1000 * j, -j};
    return s;
}

// Only the last byte of the entry, its checksum, is made wrong; the data stays intact, so nothing
// but the checksum test can reject it. falsch counts from 0.
QByteArray reserveMitFehler(const TransmitterSetting& s, int falsch) {
    QByteArray out;
    for (int j = 0; j < 10; ++j) {
        QByteArray entry = resChannelBlock(s.resChannels[size_t(j)]);
        if (j == falsch)
            entry.back() = char(entry.back() + 1);
        out += entry;
    }
    return out;
}

// row counts from 0 like the model, whereas selectedRow() of the window counts from 1.
QString text(QTableView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

} // namespace

// The clone window driven as the operator does, cloning with the simulated transmitter on
// the far side of a pseudo-terminal.
class TestTransmitterCloneGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void openedFromTheMenuHidingTheMainWindow();
    void power_data();
    void power();
    void settingButtons_data();
    void settingButtons();
    void boxGridEditing();
    void rowMovedByMouse();
    void wheelMovesSelection();
    void sendThroughPort();
    void rtsAroundEachBlock();
    void repeatsAreCapped();
    void receive_data();
    void receive();
    void silenceSaysSoAndKeepsConfiguration();
    void transFileThroughDialogs();
    void deviceListExportImport();

private:
    ProgramWindows program;
    std::unique_ptr<CloneSimulator> sim;
    // Borrowed from the running program: valid from init() until cleanup().
    Tfrm_TransmitterClone* w = nullptr;
    void oeffnen();
    void portWaehlen();
};

// The window pointer is read after program.start(), which has to come first. The chooser answers
// the port dialog with the simulator's path and asks for it at each call, so it needs sim to
// exist.
void TestTransmitterCloneGui::init() {
    program.start();
    QVERIFY(SprachdateiLaden("english"));
    sim = std::make_unique<CloneSimulator>();
    QVERIFY(sim->isValid());
    ComPort::setChooser([this] { return sim->portPath(); });
    w = frm_TransmitterClone;
}

// The chooser refers to sim and has to go before it. The simulator is destroyed last, after the
// program has stopped, so the far end of the port outlives a window that still has it open.
void TestTransmitterCloneGui::cleanup() {
    w = nullptr;
    ComPort::setChooser({});
    program.stop();
    sim.reset();
}

// Opens through the menu action, because that is what hides the main window and fills the view
// from the configuration. A configuration set before this call is therefore shown without
// UpdateView().
void TestTransmitterCloneGui::oeffnen() {
    frm_main->show();
    frm_main->m_TransmitterClone->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// Leaves the window connected to the simulator. The number must agree in three places: the button
// caption, comport_nr of the main window and the ini file, where -1 would mean that nothing was
// written.
void TestTransmitterCloneGui::portWaehlen() {
    klick(w->btn_ComPort);
    const int nummer = PortNumbers::number(sim->portPath());
    QCOMPARE(w->btn_ComPort->text(), "COM" + QString::number(nummer));
    QVERIFY(w->btn_Start->isEnabled());
    QVERIFY(w->cp_Port->isOpen());
    QCOMPARE(frm_main->comport_nr, nummer);
    QCOMPARE(IniFile(program.folder().file("velmora.ini")).readInteger("com", "port", -1), nummer);
}

void TestTransmitterCloneGui::openedFromTheMenuHidingTheMainWindow() {
    w->setting() = beispiel(3, 20);
    oeffnen();
    QVERIFY(!w->isModal());
    QVERIFY(!frm_main->isVisible());
    QCOMPARE(w->windowTitle(), SprachtextHolen("frm_TransmitterClone"));
    QCOMPARE(w->btn_Start->text(), SprachtextHolen("btn_Start"));
    QCOMPARE(w->gb_BRange->title(), SprachtextHolen("gb_BRange"));
    QCOMPARE(w->btn_ComPort->text(), QString("NO COM"));
    QVERIFY(!w->btn_Start->isEnabled());
    QVERIFY(w->rb_BRange1_99->isChecked());
    QCOMPARE(w->txt_Frequency->text(), QString("20"));
    // The power is stored as its digit plus 48: byte 1 holds 55 and the field shows 7.
    QCOMPARE(w->txt_Power->text(), QString("7"));
    QCOMPARE(w->txt_Countdown->text(), QString("100000"));
    QCOMPARE(w->cb_DTypes->count(), 25);
    QCOMPARE(w->cb_DTypes->itemText(11), QString("TARVO"));
    QCOMPARE(w->cb_DTypes->itemText(15), QString("BEV16"));
    // Captions, three entries, the empty row; "ERROR" for a type outside the table.
    w->setting().boxes[2].DType = 30;
    // The list was changed behind the view, so the grid has to be refreshed by hand.
    w->UpdateView();
    // The tester checks the model now and again at each change it signals, so it also covers
    // closing and reopening the window below.
    QAbstractItemModelTester tester(w->sg_Boxes->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(w->sg_Boxes->model()->rowCount(), 4);
    QCOMPARE(w->sg_Boxes->model()->headerData(1, Qt::Horizontal).toString(), SprachtextHolen("Box_ID"));
    QCOMPARE(text(w->sg_Boxes, 0, 1), QString("150020"));
    QCOMPARE(text(w->sg_Boxes, 1, 2), QString("DEV02"));
    QCOMPARE(text(w->sg_Boxes, 2, 2), QString("ERROR"));
    QCOMPARE(text(w->sg_Boxes, 3, 1), QString());

    portWaehlen();
    // No port chosen: "NO COM", nothing to start, and none recorded.
    ComPort::setChooser([] { return QString(); });
    klick(w->btn_ComPort);
    QCOMPARE(w->btn_ComPort->text(), QString("NO COM"));
    QVERIFY(!w->btn_Start->isEnabled());
    // 0 is the recorded "no port"; the default of -1 would show that the entry is missing.
    QCOMPARE(IniFile(program.folder().file("velmora.ini")).readInteger("com", "port", -1), 0);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    ComPort::setChooser([this] { return sim->portPath(); });
    portWaehlen();
    klick(w->btn_Close);
    QVERIFY(!w->isVisible());
    QVERIFY(frm_main->isVisible());
    QVERIFY(!w->cp_Port->isOpen());
    // The configuration stays for the next opening.
    oeffnen();
    QCOMPARE(w->setting().boxes.size(), 3);
    QCOMPARE(w->btn_ComPort->text(), QString("NO COM"));
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(frm_main->isVisible());
}

void TestTransmitterCloneGui::power_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<int>("byte");
    // 5 is stored as 48 + 5 = 53. Anything that gives no power of at least 1 falls back to 1,
    // stored as 49, and the field shows the corrected value.
    QTest::newRow("5") << "5"
                       << "5" << 53;
    QTest::newRow("0") << "0"
                       << "1" << 49;
    QTest::newRow("cleared") << ""
                             << "1" << 49;
    QTest::newRow("not a number") << "x"
                                  << "1" << 49;
}

void TestTransmitterCloneGui::power() {
    QFETCH(QString, getippt);
    QFETCH(QString, gezeigt);
    QFETCH(int, byte);
    oeffnen();
    tippen(w->txt_Power, getippt);
    QCOMPARE(w->txt_Power->text(), gezeigt);
    QCOMPARE(int(w->setting().byteSettings[1]), byte);
}

void TestTransmitterCloneGui::settingButtons_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QStringList>("texte"); // before, after one click, after two
    // The sample holds byte n = n: 2, 3, 10, 12 and 15 are not 0 and not 1.
    QTest::newRow("PC mode") << "btn_PCMode" << 2 << QStringList{"BOX/CH", "TIMECODE", "BOX/CH"};
    QTest::newRow("auto mode") << "btn_AutoMode" << 3
                               << QStringList{"Step by Step", "Automatic", "Step by Step"};
    QTest::newRow("time skip") << "btn_TimeSkip" << 10 << QStringList{"Off", "On", "Off"};
    QTest::newRow("show system") << "btn_ShowSys" << 12 << QStringList{"Off", "On", "Off"};
    // 15 + 1 is even: the first click leaves it off.
    QTest::newRow("clock") << "btn_Clock" << 15 << QStringList{"Off", "Off", "On"};
}

void TestTransmitterCloneGui::settingButtons() {
    QFETCH(QString, knopf);
    QFETCH(int, byte);
    QFETCH(QStringList, texte);
    w->setting() = beispiel(0, 0);
    // The sample normally avoids values the view overrides; here they are put in to see them
    // replaced on opening.
    w->setting().byteSettings[8] = 1;
    w->setting().byteSettings[16] = 30;
    w->setting().intSettings[0] = 9;
    oeffnen();
    // The view forces SMPTE off, the frame rate to 25 and integer 0 to 0.
    QCOMPARE(int(w->setting().byteSettings[8]), 0);
    QCOMPARE(int(w->setting().byteSettings[16]), 25);
    QCOMPARE(w->setting().intSettings[0], 0);
    QVERIFY(w->btn_SEMPTE->isHidden());
    // The buttons are found by object name, so renaming one breaks its row in the table.
    auto* b = w->findChild<QPushButton*>(knopf);
    QVERIFY(b);
    QCOMPARE(b->text(), texte[0]);
    klick(b);
    QCOMPARE(b->text(), texte[1]);
    const int einmal = w->setting().byteSettings[size_t(byte)];
    klick(b);
    QCOMPARE(b->text(), texte[2]);
    // Whatever the byte held at the start, the first click brings it to 0 or 1 and the second to
    // the other of the two.
    QCOMPARE(int(w->setting().byteSettings[size_t(byte)]), 1 - einmal);
}

// Typing an ID into the empty row appends an entry, the type box sets its type, clearing
// the ID removes it.
void TestTransmitterCloneGui::boxGridEditing() {
    w->setting() = beispiel(2, 0);
    oeffnen();
    QCOMPARE(w->txt_DID->text(), QString("150000"));
    QCOMPARE(w->cb_DTypes->currentText(), QString("DEV01"));
    QTest::mouseClick(w->sg_Boxes->viewport(), Qt::LeftButton, {},
                      w->sg_Boxes->visualRect(w->sg_Boxes->model()->index(2, 1)).center());
    // Model row 2 is the empty row after two entries, and selectedRow() reports it as 3.
    QCOMPARE(w->selectedRow(), 3);
    QCOMPARE(w->txt_DID->text(), QString());
    QCOMPARE(w->cb_DTypes->currentIndex(), -1);
    // Four key events arrive, yet only one entry may be appended: the later digits have to change
    // the entry that the first one made. A new empty row follows it, hence four rows.
    tippen(w->txt_DID, "4711");
    QCOMPARE(w->setting().boxes.size(), 3);
    QCOMPARE(w->setting().boxes[2].ID, 4711);
    QCOMPARE(w->sg_Boxes->model()->rowCount(), 4);
    QCOMPARE(w->txt_DID->text(), QString("4711"));
    w->cb_DTypes->setFocus();
    // A new entry starts with type 0, so two steps down lead to type 2.
    QTest::keyClick(w->cb_DTypes, Qt::Key_Down);
    QTest::keyClick(w->cb_DTypes, Qt::Key_Down);
    QCOMPARE(int(w->setting().boxes[2].DType), 2);
    QCOMPARE(text(w->sg_Boxes, 2, 2), QString("DEV03"));

    QTest::mouseClick(w->sg_Boxes->viewport(), Qt::LeftButton, {},
                      w->sg_Boxes->visualRect(w->sg_Boxes->model()->index(0, 1)).center());
    // Removing the first entry moves the others up. The selection stays on the first row, which
    // now shows 150001.
    tippen(w->txt_DID, "");
    QCOMPARE(w->setting().boxes.size(), 2);
    QCOMPARE(w->setting().boxes[0].ID, 150001);
    QCOMPARE(w->txt_DID->text(), QString("150001"));
}

// Row 1 dragged by its header onto the empty last row: the first entry goes to the end.
void TestTransmitterCloneGui::rowMovedByMouse() {
    w->setting() = beispiel(3, 0);
    oeffnen();
    QHeaderView* kopf = w->sg_Boxes->verticalHeader();
    const QPoint von(kopf->width() / 2, kopf->sectionViewportPosition(0) + kopf->sectionSize(0) / 2);
    const QPoint nach(kopf->width() / 2, kopf->sectionViewportPosition(3) + kopf->sectionSize(3) / 2);
    QTest::mousePress(kopf->viewport(), Qt::LeftButton, {}, von);
    // The move event is built by hand so that it reports the left button as held; without that the
    // header would see a plain hover and no drag.
    QMouseEvent zug(QEvent::MouseMove, nach, kopf->viewport()->mapToGlobal(nach), Qt::NoButton,
                    Qt::LeftButton, {});
    QApplication::sendEvent(kopf->viewport(), &zug);
    QTest::mouseRelease(kopf->viewport(), Qt::LeftButton, {}, nach);
    // The empty row is no entry, so dropping onto it means the end of the list: 150000, 150001,
    // 150002 becomes 150001, 150002, 150000.
    QCOMPARE(w->setting().boxes.size(), 3);
    QCOMPARE(w->setting().boxes[0].ID, 150001);
    QCOMPARE(w->setting().boxes[1].ID, 150002);
    QCOMPARE(w->setting().boxes[2].ID, 150000);
    QCOMPARE(text(w->sg_Boxes, 2, 1), QString("150000"));
    // The header keeps no order of its own.
    QCOMPARE(kopf->visualIndex(0), 0);
}

void TestTransmitterCloneGui::wheelMovesSelection() {
    w->setting() = beispiel(3, 0);
    oeffnen();
    w->txt_Frequency->setFocus();
    // One wheel notch is 120; a negative value moves the selection down. From row 1, four notches
    // would lead to row 5, but the selection stops at the empty row 4.
    auto drehen = [this](int delta) {
        QWidget* ziel = w->sg_Boxes->viewport();
        const QPoint at(10, 10);
        QWheelEvent rad(at, ziel->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                        false);
        QApplication::sendEvent(ziel, &rad);
    };
    drehen(-120);
    QCOMPARE(w->selectedRow(), 2);
    drehen(-120);
    drehen(-120);
    drehen(-120);
    QCOMPARE(w->selectedRow(), 4); // the empty last row
    drehen(120);
    QCOMPARE(w->selectedRow(), 3);
    QCOMPARE(w->txt_DID->text(), QString("150002"));
}

// The configuration sent at 1200 baud: a repeat asked for is written again; "... Done ..."
// until the lock runs out.
void TestTransmitterCloneGui::sendThroughPort() {
    const TransmitterSetting s = beispiel(3, 10);
    w->setting() = s;
    oeffnen();
    portWaehlen();
    // The first block is answered with 9B, the request to repeat it.
    sim->antworten({0x9B});
    klick(w->btn_Start);
    QTRY_COMPARE(w->lbl_Status->text(), QString("... Done ..."));
    QCOMPARE(sim->simulator().baudRate(), 1200);
    // The start bytes go out once, in front of the first block. The repeat holds the byte settings
    // alone, so five writes carry four different blocks.
    QCOMPARE(sim->bloecke(),
             (QList<QByteArray>{startBlock() + byteSettingsBlock(s), byteSettingsBlock(s),
                                intSettingsBlock(s), boxesBlock(s, false), resChannelsBlock(s)}));
    QCOMPARE(sim->bloecke()[2], hex("00 00 02 00 03 00 A0 86 01 00 2C"));
    // The controls stay locked while "... Done ..." is shown and come back when it disappears.
    QVERIFY(!w->btn_LoadSettings->isEnabled());
    QVERIFY(!w->sg_Boxes->isEnabled());
    QCOMPARE(w->pb_Status->value(), 5);
    QTRY_COMPARE(w->lbl_Status->text(), QString());
    QVERIFY(w->btn_LoadSettings->isEnabled());
    QVERIFY(w->btn_Start->isEnabled());
    QCOMPARE(w->pb_Status->value(), 0);
    QVERIFY(Dialogs::shownTexts().isEmpty());

    // "100 - 198" with fewer than 100 entries: only the end byte.
    klick(w->rb_BRange100_198);
    sim->simulator().clearReceived();
    klick(w->btn_Start);
    QTRY_COMPARE(w->lbl_Status->text(), QString("... Done ..."));
    // bloecke() still holds the five blocks of the first transfer, so the third block of this one,
    // the box list, is at index 5 + 2 = 7.
    QCOMPARE(sim->bloecke().at(7), hex("5F"));
}

// RTS stays raised over each whole block; a long box list leaves in chunks, each drained
// within the port's deadline at 1200 baud.
void TestTransmitterCloneGui::rtsAroundEachBlock() {
    w->setting() = beispiel(99, 0);
    // The window takes over ownership of the port; the plain pointer is kept only to inspect the
    // recorded calls and to inject answers.
    auto* port = new RecordingComPort;
    w->setComPort(std::unique_ptr<ComPort>(port));
    oeffnen();
    klick(w->btn_ComPort);
    QCOMPARE(port->settings().baudRate, 1200);
    // Drops what opening the port recorded, so that only the transfer is counted.
    port->calls.clear();
    klick(w->btn_Start);
    // Each 96 accepts a block and releases the next. Two of them bring out three blocks; the box
    // list is not acknowledged, so the reserve channels do not follow.
    port->inject(hex("96"));
    port->inject(hex("96"));
    QList<QByteArray> bloecke;
    QByteArray block;
    bool gehoben = false;
    for (const QString& call : port->calls) {
        if (call == "rts 1") {
            QVERIFY(!gehoben);
            gehoben = true;
        } else if (call == "rts 0") {
            QVERIFY(gehoben);
            gehoben = false;
            // Lowering RTS ends a block: the collected bytes are moved out and the next block
            // starts empty.
            bloecke.append(std::exchange(block, {}));
        } else if (call.startsWith("write ")) {
            QVERIFY(gehoben);
            QByteArray stueck;
            // A recorded write lists its bytes as decimal numbers separated by spaces.
            for (const QString& b : call.mid(6).split(' '))
                stueck.append(char(b.toInt()));
            QVERIFY(stueck.size() <= Tfrm_TransmitterClone::kSchreibStueck);
            block += stueck;
        }
    }
    const TransmitterSetting& s = w->setting();
    QCOMPARE(bloecke, (QList<QByteArray>{startBlock() + byteSettingsBlock(s), intSettingsBlock(s),
                                         boxesBlock(s, false)}));
    // One drain each for the first two blocks, then one for each chunk of 60 bytes. The box list
    // has 99 * 8 + 1 = 793 bytes, and (793 + 59) / 60 rounds up to 14 chunks, so 16 in all.
    QCOMPARE(port->calls.count("drain"), 1 + 1 + (99 * 8 + 1 + 59) / 60);
}

void TestTransmitterCloneGui::repeatsAreCapped() {
    w->setting() = beispiel(1, 0);
    oeffnen();
    portWaehlen();
    // More refusals are queued than the transfer may use up. It has to give up by itself after the
    // first attempt and kMaxRepeats repeats, then unlock the window.
    sim->antworten(QList<int>(20, 0x9B));
    klick(w->btn_Start);
    QTRY_COMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_clone_wiederholungen")});
    QCOMPARE(sim->bloecke().size(), 1 + CloneProtokoll::kMaxRepeats);
    QVERIFY(w->btn_LoadSettings->isEnabled());
    QCOMPARE(w->lbl_Status->text(), QString());
}

void TestTransmitterCloneGui::receive_data() {
    const TransmitterSetting s = beispiel(3, 40);
    const QList<QByteArray> gut{startBlock() + byteSettingsBlock(s), intSettingsBlock(s),
                                boxesBlock(s, false), resChannelsBlock(s)};
    // What the simulator sends when asked to repeat: the same blocks, but the first without the
    // start bytes.
    const QList<QByteArray> wiederholt{byteSettingsBlock(s), intSettingsBlock(s), boxesBlock(s, false),
                                       resChannelsBlock(s)};
    QTest::addColumn<QList<QByteArray>>("erste");
    QTest::addColumn<QList<QByteArray>>("wieder");
    QTest::addColumn<QByteArray>("quittungen");
    QTest::newRow("clean") << gut << wiederholt << hex("96 96 96 96");
    QList<QByteArray> sieben = gut;
    sieben[0].prepend('\x07');
    // A stray byte in front of the start bytes must not change the answers.
    QTest::newRow("leading 7") << sieben << wiederholt << hex("96 96 96 96");
    QList<QByteArray> box = gut;
    box[2][8 + 7] = char(box[2][8 + 7] + 1); // the second entry's checksum
    // The first two blocks are accepted, the box list is refused with 9B, and two more acceptances
    // complete the transfer.
    QTest::newRow("bad box entry") << box << wiederholt << hex("96 96 9B 96 96");
    QList<QByteArray> reserve = gut;
    reserve[3] = reserveMitFehler(s, 2);
    QTest::newRow("bad third reserve entry") << reserve << wiederholt << hex("96 96 96 9B 96 96 96 96");
}

// A configuration received from the transmitter replaces the one shown once it is whole.
void TestTransmitterCloneGui::receive() {
    QFETCH(QList<QByteArray>, erste);
    QFETCH(QList<QByteArray>, wieder);
    QFETCH(QByteArray, quittungen);
    // Five entries beforehand, three received: the list has to shrink, not just be overwritten
    // from the front.
    w->setting() = beispiel(5, 0);
    oeffnen();
    portWaehlen();
    // No button is clicked to receive; an open port is enough.
    sim->senden(erste, wieder);
    QTRY_COMPARE(sim->quittungen(), quittungen);
    QVERIFY(sim->gesendet());
    QTRY_COMPARE(w->lbl_Status->text(), QString("... Done ..."));
    QCOMPARE(w->setting(), beispiel(3, 40));
    QCOMPARE(w->txt_Frequency->text(), QString("40"));
    QCOMPARE(w->sg_Boxes->model()->rowCount(), 4);
    QCOMPARE(text(w->sg_Boxes, 2, 1), QString("150042"));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

void TestTransmitterCloneGui::silenceSaysSoAndKeepsConfiguration() {
    const TransmitterSetting gehalten = beispiel(5, 0);
    w->setting() = gehalten;
    oeffnen();
    portWaehlen();
    const TransmitterSetting s = beispiel(3, 40);
    // The transmitter falls silent after two valid blocks, the empty third one standing for
    // nothing sent. Byte 0 has arrived as 40 by then, but it must not reach the configuration,
    // which still shows 0 after the message.
    sim->senden({startBlock() + byteSettingsBlock(s), intSettingsBlock(s), QByteArray()}, {});
    QTRY_COMPARE(sim->quittungen(), hex("96 96"));
    QVERIFY(!w->btn_SaveSettings->isEnabled());
    QTRY_COMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_clone_abgebrochen")});
    QCOMPARE(w->setting(), gehalten);
    QVERIFY(w->btn_SaveSettings->isEnabled());
    QCOMPARE(w->txt_Frequency->text(), QString("0"));
}

// Saved through the dialog with the extension replaced, with the range ticked, and read back.
void TestTransmitterCloneGui::transFileThroughDialogs() {
    TransmitterSetting s = beispiel(0, 5);
    for (int i = 0; i < 120; ++i)
        s.boxes.append({0, 5000 + i, quint8(i % 25)});
    w->setting() = s;
    frm_main->last_device_filename = "/somewhere/show.rgl";
    oeffnen();
    // Of 120 entries the high range covers index 99 to 119, so 21 are saved and the first of them
    // has ID 5099.
    klick(w->rb_BRange100_198);
    const QString datei = program.folder().file("clone.xml");
    Dialogs::queueFileName(datei);
    klick(w->btn_SaveSettings);
    const Dialogs::FileRequest frage = Dialogs::fileRequests().back();
    QVERIFY(frage.save);
    QCOMPARE(frage.filter, QString("Transmitter (*.trans)"));
    // Only the file name of the last device list is proposed, without its folder and with its old
    // extension.
    QCOMPARE(frage.proposedName, QString("show.rgl"));
    QVERIFY(!QFile::exists(datei));
    QByteArray erwartet;
    QBuffer puffer(&erwartet);
    puffer.open(QIODevice::WriteOnly);
    QVERIFY(TransmitterDatei::SaveSettingsXML(puffer, s, true));
    const QByteArray gespeichert = TestDateien::lesen(program.folder().file("clone.trans"));
    QCOMPARE(gespeichert, erwartet);
    QCOMPARE(gespeichert.count("<Box "), 21);

    Dialogs::queueFileName(program.folder().file("clone.trans"));
    klick(w->btn_LoadSettings);
    // The load replaces all 120 entries with the 21 from the file; the grid adds its empty row and
    // shows 22.
    QCOMPARE(w->setting().boxes.size(), 21);
    QCOMPARE(w->setting().boxes[0].ID, 5099);
    QCOMPARE(w->sg_Boxes->model()->rowCount(), 22);
    QVERIFY(Dialogs::shownTexts().isEmpty());

    // Not a transmitter file: said, and nothing changes.
    TestDateien::schreiben(program.folder().file("bad.trans"), "<Geräte/>");
    Dialogs::queueFileName(program.folder().file("bad.trans"));
    klick(w->btn_LoadSettings);
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    QVERIFY(Dialogs::shownTexts()[0].startsWith(SprachtextHolen("msg_clone_lesen_fehler")));
    QCOMPARE(w->setting().boxes.size(), 21);
}

void TestTransmitterCloneGui::deviceListExportImport() {
    TransmitterSetting s = beispiel(3, 0);
    w->setting() = s;
    oeffnen();
    Dialogs::queueFileName(program.folder().file("boxes"));
    klick(w->btn_SaveRGL);
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Receiver Geräte List (*.rgl)"));
    const QByteArray datei = TestDateien::lesen(program.folder().file("boxes.rgl"));
    // The export writes 198 elements however few entries there are; the empty ones are skipped on
    // import, so three come back.
    QCOMPARE(datei.count("<Gerät-"), 198);

    // Emptied first, so that the entries compared below can only come from the file.
    w->setting().boxes.clear();
    w->UpdateView();
    Dialogs::queueFileName(program.folder().file("boxes.rgl"));
    klick(w->btn_LoadRGL);
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Receiver Geräte Liste (*.rgl)"));
    QList<TransmitterBox> erwartet = s.boxes;
    for (TransmitterBox& b : erwartet)
        b.EProm200 = 0; // not part of a device list
    QCOMPARE(w->setting().boxes, erwartet);
    QCOMPARE(w->sg_Boxes->model()->rowCount(), 4);
}

// Widgets need a full QApplication, which this macro creates. The moc output is included after it
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TestTransmitterCloneGui)
#include "tst_transmitterclone_gui.moc"
