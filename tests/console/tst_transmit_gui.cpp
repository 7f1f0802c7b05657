/*
 * Clicks and types through the two upload windows, one for a single transmitter and one that
 * splits the boxes between two, and compares what the simulated transmitter stored with the show.
 * The windows are reached through global pointers, so the window set must exist before a test
 * touches them. A test fills the main window's show first and opens the upload window afterwards.
 * A click only starts an upload; the transfer goes on in the event loop, which is why results are
 * awaited with the QTRY macros. Scripting a silent transmitter keeps an upload running long enough
 * to interfere with it.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "console/ui/unit_transmit.h"
#include "console/ui/unit_transmit_zwei_sender.h"
#include "console/uploadpakete.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_empfang.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/uploadsimulator.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// The radio box numbers of the records the transmitter stored, in order.
QList<int> funkboxen(const QList<QByteArray>& pakete) {
    QList<int> boxen;
    // Packet 0 is the name packet and holds no records. The others consist of nine-byte records;
    // one with 'b' in both its first and last byte is filler and is skipped. The box number is
    // read unsigned, or numbers above 127 would come out negative.
    for (qsizetype p = 1; p < pakete.size(); ++p)
        for (int r = 0; r + 9 <= pakete[p].size(); r += 9)
            if (pakete[p].at(r) != 'b' || pakete[p].at(r + 8) != 'b')
                boxen.append(quint8(pakete[p].at(r + 4)));
    return boxen;
}

QStringList zeilen(const QListWidget* liste) {
    QStringList z;
    for (int i = 0; i < liste->count(); ++i)
        z.append(liste->item(i)->text());
    return z;
}

} // namespace

// The upload windows driven as the operator does, uploading into the simulated transmitter.
class TestTransmitGui : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wholeShowUpload();
    void closingRefusedDuringUpload();
    void portThatDoesNotOpen();
    void portChoice();
    void hoursFormNotice();
    void unpluggedPortEndsTheUpload();
    void twoTransmittersAutoFill();
    void twoTransmittersRefusals();
    void twoTransmittersSelectionByKindAndRange();

private:
    std::unique_ptr<TempProgramFolder> dir;
    std::unique_ptr<UploadSimulator> sim;
    std::unique_ptr<WindowSet> windows;
    void show(int boxen);
};

void TestTransmitGui::init() {
    Screen::setPrimarySize({1920, 1080});
    dir = std::make_unique<TempProgramFolder>();
    sim = std::make_unique<UploadSimulator>();
    QVERIFY(sim->isValid());
    // The device path is recorded under number 1 before the windows are made, matching the port
    // number set below.
    IniFile(dir->file("velmora.ini")).writeString("ComPorts", "1", sim->portPath());
    windows = std::make_unique<WindowSet>();
    QVERIFY(SprachdateiLaden("english"));
    Dialogs::script();
    Dialogs::clearShown();
    frm_main->system_generation = 2;
    frm_main->comport_nr = 1;
}

void TestTransmitGui::cleanup() {
    // The reverse of the order in init(): the windows go before the device and the folder they
    // work with.
    windows.reset();
    sim.reset();
    dir.reset();
}

// One cue per box 1..boxen, one second apart; every box in use with radio number 100 + box.
void TestTransmitGui::show(int boxen) {
    ShowTable& t = frm_main->showTable;
    // Row 0 is the heading and the cues start at row 1, which leaves one empty row at the end.
    t.setRowCount(boxen + 2);
    for (int b = 1; b <= boxen; ++b) {
        t.setCell(0, b, QString::number(b));
        t.setCell(1, b, QString::number(b) + "/1");
        t.setCell(2, b, MsInZeit(b * 1000));
        // Odd boxes are of kind 20, even ones of kind 70: box 2 gets radio number 102 and kind 70.
        frm_main->boxes[size_t(b)] = {50, 100 + b, b % 2 ? 20 : 70, 0};
    }
    // A heading and 256 boxes. Box b stands in row b + 1 because the boxes count from 0.
    frm_main->tbl_box.setRowCount(257);
    for (int b = 0; b < 256; ++b)
        frm_main->tbl_box.setCell(3, b + 1, b % 2 ? "20" : "70");
    frm_main->edit_showname->setText("new show");
}

void TestTransmitGui::wholeShowUpload() {
    show(8);
    frm_transmit->show();
    QCOMPARE(frm_transmit->lbl_comport_nr->text(), "COM1");
    QVERIFY(frm_transmit->lbl_Info->text().endsWith("8000"));
    QVERIFY(frm_transmit->lbl_24HInfo->isHidden());
    QVERIFY(frm_transmit->cbPause->isChecked());
    QTest::mouseClick(frm_transmit->btn_transmit, Qt::LeftButton);
    // The success line comes last, so waiting for it also covers the whole transfer.
    QTRY_COMPARE(zeilen(frm_transmit->listbox).last(), SprachtextHolen("msg_transmit_ok"));
    const QStringList z = zeilen(frm_transmit->listbox);
    QCOMPARE(z.at(0), SprachtextHolen("msg_transmit_calc_pakets"));
    QCOMPARE(z.at(1), SprachtextHolen("msg_transmit_opening_com").replace('%', "1"));
    QVERIFY(frm_transmit->btn_transmit->isEnabled());
    QVERIFY(frm_transmit->btn_close->isEnabled());

    // Eight records and the pause: the name packet and three record packets, byte for byte.
    UploadPakete::Quelle q{
        2,   false, "new show", frm_main->time_transmit, &frm_main->boxes, frm_main->showTable.cell(2, 8),
        true};
    const auto erwartet = UploadPakete::bauen(frm_main->showTable, q).pakets;
    // Eight cues and the pause make nine records. At eight records a packet that takes two
    // packets, and the name packet makes three.
    QCOMPARE(erwartet.size(), 3);
    QCOMPARE(sim->gespeichert(), erwartet);
    // The space in the show's name is sent as an underscore.
    QCOMPARE(sim->gespeichert().first(), QByteArray("`new_show"));
    QCOMPARE(sim->simulator().baudRate(), 2400);
    QCOMPARE(frm_transmit->pb_Status->value(), frm_transmit->pb_Status->maximum());
}

void TestTransmitGui::closingRefusedDuringUpload() {
    show(8);
    // The name packet is accepted and the next one gets no answer, so the upload is still running
    // while the window is asked to close.
    sim->antworten({'`', UploadSimulator::kSchweigen});
    frm_transmit->show();
    QTest::mouseClick(frm_transmit->btn_transmit, Qt::LeftButton);
    QVERIFY(frm_transmit->uploadLaeuft());
    QVERIFY(!frm_transmit->btn_transmit->isEnabled());
    QVERIFY(!frm_transmit->btn_close->isEnabled());
    QTest::keyClick(frm_transmit, Qt::Key_Escape);
    QVERIFY(frm_transmit->isVisible());
    // Escape and close() are tried separately, since both must be refused.
    frm_transmit->close();
    QVERIFY(frm_transmit->isVisible());
    // The silent transmitter ends it; then the window closes.
    QTRY_VERIFY_WITH_TIMEOUT(!frm_transmit->uploadLaeuft(), 3000);
    // The list is compared as a whole: the refused attempts to close must not have shown a dialog
    // of their own.
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_timeout")});
    QTest::keyClick(frm_transmit, Qt::Key_Escape);
    QVERIFY(!frm_transmit->isVisible());
}

void TestTransmitGui::portThatDoesNotOpen() {
    show(2);
    frm_main->comport_nr = 7; // no device recorded for it
    frm_transmit->show();
    QTest::mouseClick(frm_transmit->btn_transmit, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_comport_error") + " 7"});
    QVERIFY(!frm_transmit->uploadLaeuft());
    QVERIFY(frm_transmit->btn_transmit->isEnabled());
    QVERIFY(frm_transmit->btn_close->isEnabled());
    QVERIFY(frm_transmit->btn_selectcomport->isEnabled());
    // The failure comes before any packet is written, and the buttons are usable again for another
    // try.
    QVERIFY(sim->pakete().isEmpty());
}

void TestTransmitGui::portChoice() {
    show(2);
    // Port number 0 stands for no port chosen.
    frm_main->comport_nr = 0;
    frm_transmit->show();
    QCOMPARE(frm_transmit->lbl_comport_nr->text(), SprachtextHolen("msg_selectcomport"));
    QVERIFY(!frm_transmit->btn_transmit->isEnabled());
    // The operator picks the simulated transmitter's device; it is known as port 1.
    ComPort::setChooser([this] { return sim->portPath(); });
    QTest::mouseClick(frm_transmit->btn_selectcomport, Qt::LeftButton);
    // The chooser returns a path, not a number. The path is already recorded under 1 in the ini
    // file, so that number comes back.
    QCOMPARE(frm_main->comport_nr, 1);
    QCOMPARE(frm_transmit->lbl_comport_nr->text(), "COM1");
    QVERIFY(frm_transmit->btn_transmit->isEnabled());
    QCOMPARE(IniFile(dir->file("velmora.ini")).readString("com", "port", "?"), "1");
    // Cancelled: no port, nothing to transmit with.
    ComPort::setChooser([] { return QString(); });
    QTest::mouseClick(frm_transmit->btn_selectcomport, Qt::LeftButton);
    // The chooser is set through a static call and would outlast this test, so it is emptied
    // again.
    ComPort::setChooser({});
    QCOMPARE(frm_main->comport_nr, 0);
    QCOMPARE(frm_transmit->lbl_comport_nr->text(), SprachtextHolen("msg_selectcomport"));
    QVERIFY(!frm_transmit->btn_transmit->isEnabled());
    QCOMPARE(IniFile(dir->file("velmora.ini")).readString("com", "port", "?"), "0");
}

void TestTransmitGui::hoursFormNotice() {
    show(2);
    frm_main->menu_setup_format_HH->trigger();
    QVERIFY(!MinutenformAktiv());
    // Set before the window is shown. With it the info line ends in 14000 instead of the 8000 seen
    // in the other tests.
    frm_main->bigBoxes = true;
    frm_transmit->show();
    QVERIFY(!frm_transmit->lbl_24HInfo->isHidden());
    QCOMPARE(frm_transmit->lbl_24HInfo->text(), ShowUpload::firmwareHinweis(true));
    QVERIFY(frm_transmit->lbl_24HInfo->text().contains("\tQ7 Ignaro:\t1.56"));
    QVERIFY(frm_transmit->lbl_24HInfo->text().contains("\n\r\tPQ7-48Z:  \t\t4.6.0"));
    QVERIFY(frm_transmit->lbl_Info->text().endsWith("14000"));
    // The time form is global and init() does not set it, so it is put back for the tests that
    // follow.
    frm_main->menu_setup_format_MM->trigger();
}

void TestTransmitGui::unpluggedPortEndsTheUpload() {
    show(8);
    // Silence after the name packet keeps the port in use when its device is reported gone.
    sim->antworten({'`', UploadSimulator::kSchweigen});
    frm_transmit->show();
    QTest::mouseClick(frm_transmit->btn_transmit, Qt::LeftButton);
    QVERIFY(frm_transmit->uploadLaeuft());
    // The port watcher reports the upload port's device gone (the radio port is another).
    frm_main->receiver_port = 0;
    frm_empfang->GeraetEntfernt(sim->portPath());
    // One dialog only: the ended upload must not add its own time-out message.
    QCOMPARE(Dialogs::shownTexts(),
             QStringList{SprachtextHolen("empfang_transmit_ausgesteckt") + " " + sim->portPath()});
    QVERIFY(!frm_transmit->uploadLaeuft());
    QVERIFY(!frm_transmit->isVisible());
    QVERIFY(!zeilen(frm_transmit->listbox).contains(SprachtextHolen("msg_transmit_ok")));
}

void TestTransmitGui::twoTransmittersAutoFill() {
    show(150);
    auto* w = frmTransmit_zwei_Sender;
    w->show();
    QCOMPARE(w->lbBoxen->count(), 150);
    // The numbers are padded with two spaces for each missing digit, so a one-digit number has
    // four and a three-digit number none.
    QCOMPARE(w->lbBoxen->item(0)->text(), "    1");
    QCOMPARE(w->lbBoxen->item(9)->text(), "  10");
    QCOMPARE(w->lbBoxen->item(99)->text(), "100");
    QCOMPARE(w->lBoxenAnz->text(), "0/150");
    QVERIFY(w->lbl_Info->text().endsWith("2x 8000"));

    // Nothing was assigned beforehand, so the click itself moves the first 99 boxes over and then
    // uploads them.
    QTest::mouseClick(w->bUpload_1, Qt::LeftButton);
    QCOMPARE(w->lbUploadBoxen_1->count(), 99);
    QCOMPARE(w->lUpload_1->text(), "99/99");
    // Both upload buttons rest while one upload runs.
    QVERIFY(!w->bUpload_1->isEnabled());
    QVERIFY(!w->bUpload_2->isEnabled());
    QTRY_COMPARE(zeilen(w->lbAusgabe).last(), SprachtextHolen("msg_transmit_ok"));
    QVERIFY(w->bUpload_2->isEnabled());
    QList<int> erwartet;
    for (int b = 1; b <= 99; ++b)
        erwartet.append(100 + b);
    // It carries 101, the radio number of box 1, and does so for the second transmitter as well,
    // whose share does not contain that box.
    erwartet.append(101); // the pause record
    QCOMPARE(funkboxen(sim->gespeichert()), erwartet);
    QCOMPARE(w->pb_Status->value(), w->pb_Status->maximum());

    // The second transmitter takes 100..150; the pause record keeps the last row's time.
    const QByteArray pauseErwartet = sim->gespeichert().last();
    QTest::mouseClick(w->bUpload_2, Qt::LeftButton);
    QCOMPARE(w->lbUploadBoxen_2->count(), 51);
    QCOMPARE(w->lbBoxen->count(), 0);
    // The output list still holds the first upload's success line, so the last line alone would
    // not show that the second upload is done.
    QTRY_COMPARE(zeilen(w->lbAusgabe).filter(SprachtextHolen("msg_transmit_ok")).size(), 2);
    const QList<QByteArray> alle = sim->gespeichert();
    // The simulator keeps both uploads in one list. Searching from index 1 passes over the first
    // name packet and finds the one that opens the second upload.
    const QList<QByteArray> zweite = alle.mid(alle.indexOf(QByteArray("`new_show"), 1));
    erwartet.clear();
    for (int b = 100; b <= 150; ++b)
        erwartet.append((100 + b) & 0xFF);
    erwartet.append(101);
    QCOMPARE(funkboxen(zweite), erwartet);
    // The pause follows 51 records; 51 % 8 = 3 puts it at byte 27 of the last packet. After 99
    // records the remainder is 3 too. The three bytes compared are the record's time.
    const int pauseAt = (51 % 8) * 9;
    QCOMPARE(zweite.last().mid(pauseAt, 9).left(3), pauseErwartet.mid((99 % 8) * 9, 3));
}

void TestTransmitGui::twoTransmittersRefusals() {
    show(120);
    auto* w = frmTransmit_zwei_Sender;
    w->show();
    // The range fields take digits only.
    QTest::keyClicks(w->eBoxVon, "2a0");
    QTest::keyClicks(w->eBoxBis, "1x0");
    QCOMPARE(w->eBoxVon->text(), "20");
    // The letters were dropped, so the range reads 20 to 10 and is refused without selecting
    // anything.
    QTest::mouseClick(w->bSelectBox, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("von_bis_verdreht")});
    QCOMPARE(w->lBoxenAnz->text(), "0/120");
    w->eBoxBis->clear();
    QTest::mouseClick(w->bSelectBox, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts().last(), SprachtextHolen("msg_bereich_leer"));

    // A hundred boxes turn the count red and bold, and are not uploaded.
    w->eBoxVon->setText("1");
    // The field was cleared above, so the typed digits stand alone.
    QTest::keyClicks(w->eBoxBis, "100");
    QTest::mouseClick(w->bSelectBox, Qt::LeftButton);
    QCOMPARE(w->lBoxenAnz->text(), "100/120");
    QTest::mouseClick(w->bBoxAdd_1, Qt::LeftButton);
    // Adding is allowed beyond the limit of 99; the upload is what gets refused.
    QCOMPARE(w->lUpload_1->text(), "100/99");
    QVERIFY(w->lUpload_1->styleSheet().contains("red"));
    QVERIFY(w->lUpload_1->styleSheet().contains("bold"));
    QTest::mouseClick(w->bUpload_1, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts().last(), SprachtextHolen("zu_viele_boxen_eingetragen"));
    QVERIFY(sim->pakete().isEmpty());
    // One box back and the colour goes.
    w->lbUploadBoxen_1->item(0)->setSelected(true);
    QTest::mouseClick(w->bBoxRemove_1, Qt::LeftButton);
    QCOMPARE(w->lUpload_1->text(), "99/99");
    QVERIFY(w->lUpload_1->styleSheet().isEmpty());

    // A share beyond the line limit gets the main window's refusal.
    frm_main->system_generation = 1;
    ShowTable& t = frm_main->showTable;
    // All 4000 new rows belong to one box, so the share is too long by its lines while its box
    // count stays far below 99.
    t.insertRows(1, 4000);
    for (int r = 1; r <= 4000; ++r)
        t.setCell(1, r, "101/1");
    w->lbBoxen->clearSelection();
    // A three-digit entry has no padding, so its text can be compared directly.
    for (int i = 0; i < w->lbBoxen->count(); ++i)
        w->lbBoxen->item(i)->setSelected(w->lbBoxen->item(i)->text() == "101");
    QTest::mouseClick(w->bBoxAdd_2, Qt::LeftButton);
    QTest::mouseClick(w->bUpload_2, Qt::LeftButton);
    QCOMPARE(Dialogs::shownTexts().last(), SprachtextHolen("msg_pq6_to_much_lines") + " 4000");
    QVERIFY(sim->pakete().isEmpty());
}

void TestTransmitGui::twoTransmittersSelectionByKindAndRange() {
    show(12);
    auto* w = frmTransmit_zwei_Sender;
    w->show();
    QCOMPARE(w->cbTyp->count(), 2);
    w->cbTyp->setFocus();
    // Nothing is chosen at first, so one key press reaches the first kind and selects its boxes at
    // once.
    QTest::keyClick(w->cbTyp, Qt::Key_Down);
    QCOMPARE(w->cbTyp->currentText(), "20");
    QCOMPARE(w->lBoxenAnz->text(), "6/12");
    QTest::keyClick(w->cbTyp, Qt::Key_Down);
    QCOMPARE(w->cbTyp->currentText(), "70");
    // A set, because the order of the selected items does not matter here.
    QSet<QString> gewaehlt;
    for (const QListWidgetItem* i : w->lbBoxen->selectedItems())
        gewaehlt.insert(i->text().trimmed());
    QCOMPARE(gewaehlt, (QSet<QString>{"2", "4", "6", "8", "10", "12"}));
    QCOMPARE(w->lBoxenAnz->text(), "6/12");
    // Both ends belong to the range, so 10 to 10 is one box. The new selection replaces the six
    // boxes chosen by kind.
    w->eBoxVon->setText("10");
    w->eBoxBis->setText("10");
    QTest::mouseClick(w->bSelectBox, Qt::LeftButton);
    QCOMPARE(w->lbBoxen->selectedItems().size(), 1);
    QCOMPARE(w->lbBoxen->selectedItems().first()->text(), "  10");
    QCOMPARE(w->lBoxenAnz->text(), "1/12");
    QTest::mouseClick(w->bBoxAdd_2, Qt::LeftButton);
    QCOMPARE(w->lUpload_2->text(), "1/99");
    // The moved box leaves the list, so the total drops to 11 and nothing remains selected.
    QCOMPARE(w->lBoxenAnz->text(), "0/11");
}

QTEST_MAIN(TestTransmitGui)
#include "tst_transmit_gui.moc"
