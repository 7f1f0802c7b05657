// The receiver window's device-list popup, the list preview and the device dialog, worked
// with the mouse and keys; the change dialog's frames through the pseudo-terminal.
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "platform/ui/bitbtn.h"
#include "radio/geraetelistedatei.h"
#include "radio/ui/unit_device.h"
#include "radio/ui/unit_empfang.h"
#include "radio/ui/unit_log.h"
#include "radio/ui/unit_log_file.h"
#include "radio/ui/unit_open_devicelist.h"
#include "support/empfangsfenster.h"
#include "support/modaldialog.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"
#include "support/transmittersimulator.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {
constexpr int kId = 1193046; // 18 52 86

QByteArray liste(const QStringList& ids) { return EmpfangsFenster::liste(ids); }
// Box 5 and battery 77; the change test waits for that 77 to know the answer has been applied.
QByteArray antwort() { return TransmitterSimulator::bytes({0, 105, 1, 77, 3, 4, 0, 0, 12, 1, 65, 0, 5, 7, 9}); }
void klick(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }
} // namespace

// Each test starts the windows afresh, writes the default list and shows the receiver window
// through zeigen. Answers, file names and whenModal handlers must be set up before the click that
// needs them, because a modal dialog keeps that click from returning. Slots count from 1 at the
// bottom left: slot 1 lies at (0, 19), slot 2 at (1, 19).
class TestGeraeteDialoge : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savingFromThePopup_data();
    void savingFromThePopup();
    void failedSaveKeepsTheOldFile();
    void closingAfterTheExamples_data();
    void closingAfterTheExamples();
    void loadingWithPreview_data();
    void loadingWithPreview();
    void loadingRefusesOtherFiles();
    void clearingTheList();
    void deletingMovesTheNextDown();
    void creatingADevice_data();
    void creatingADevice();
    void creatingInAFullList();
    void changingUnderTheChildLock();
    void changeSendsItsFrames_data();
    void changeSendsItsFrames();

private:
    EmpfangsFenster fenster;
    // Both pointers are borrowed from fenster: init sets them, and they are valid only until
    // cleanup stops it.
    TempProgramFolder* dir = nullptr;
    TransmitterSimulator* sim = nullptr;

    void zeigen(const QStringList& ids);
    // An empty slot gives "0", not an empty string.
    QString id(int n) const {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        return frm_empfang->geraeteliste.geraet(p.i, p.j).FId;
    }
    // A device takes two grid columns, the first at 2 * i, so slot 2 at (1, 19) is row 19, column
    // 2. Scrolling comes first, as a cell out of view has no rectangle that could be clicked.
    QPoint zelle(int n) const {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        QTableView* g = frm_empfang->grid_devices;
        g->scrollTo(g->model()->index(p.j, 2 * p.i));
        return g->visualRect(g->model()->index(p.j, 2 * p.i)).center();
    }
    void listenmenu(QAction* eintrag) { EmpfangsFenster::listenmenu(eintrag); }
    // A right press on the slot's number cell, then the entry of the device popup.
    void geraetemenu(int n, QAction* eintrag) {
        // Cell rectangles are relative to the viewport, so the mouse events go there and not to
        // the table itself.
        QWidget* feld = frm_empfang->grid_devices->viewport();
        const QPoint punkt = zelle(n);
        QTest::mousePress(feld, Qt::RightButton, {}, punkt);
        QTest::mouseRelease(feld, Qt::RightButton, {}, punkt);
        QMenu* menu = frm_empfang->pop_devices;
        // The entry's rectangle is taken only once the popup is up and laid out.
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(eintrag).center());
    }
    QStringList ereignisse() const { return frm_log_file->protokoll().lines(); }
};

void TestGeraeteDialoge::init() {
    QVERIFY(fenster.start());
    dir = fenster.dir.get();
    sim = fenster.sim.get();
    // Every test has this receiver answering; the other ids they use stay silent.
    sim->addReceiver(kId, antwort());
}

void TestGeraeteDialoge::cleanup() { fenster.stop(); }

void TestGeraeteDialoge::zeigen(const QStringList& ids) {
    // The list has to be on disk before the window is shown, since showing loads it. The check at
    // the end makes sure no message is pending, so tests can count messages from zero.
    dir->write("Geräte.rgl", liste(ids));
    frm_empfang->show();
    QVERIFY(QTest::qWaitForWindowExposed(frm_empfang));
    QCOMPARE(Dialogs::shownTexts(), QStringList{});
}

void TestGeraeteDialoge::savingFromThePopup_data() {
    QTest::addColumn<QString>("gewaehlt"); // empty: cancelled
    QTest::addColumn<QByteArray>("vorhanden"); // what the chosen file held before
    QTest::addColumn<QString>("datei");   // empty: nothing written
    QTest::addColumn<QString>("meldung");
    QTest::newRow("extension added") << "Halle" << QByteArray() << "Halle.rgl" << "";
    // A name that contains ".rgl" anywhere is kept as typed, while "Halle" gets the extension.
    QTest::newRow("containing .rgl") << "Halle.rgl.bak" << QByteArray() << "Halle.rgl.bak" << "";
    // An existing device list is replaced without any message.
    QTest::newRow("over a device list") << "Alt.rgl" << liste({"9"}) << "Alt.rgl" << "";
    QTest::newRow("cancelled") << "" << QByteArray() << "" << "msg_abortsave_device";
    // The name contains ".rgl", so it stays unchanged and meets the existing file. That file's
    // content is what leads to the refusal.
    QTest::newRow("over a file that is no device list")
        << "Notizen.rgl.txt" << QByteArray("meine Notizen\r\n") << "" << "msg_devicelist_kein_ueberschreiben";
}

void TestGeraeteDialoge::savingFromThePopup() {
    QFETCH(QString, gewaehlt);
    QFETCH(QByteArray, vorhanden);
    QFETCH(QString, datei);
    QFETCH(QString, meldung);
    zeigen({QString::number(kId), "7"});
    // The last list lies in a subfolder, which shows that only its file name is proposed while the
    // dialog opens in the program folder.
    frm_main->last_device_filename = dir->file("listen/Vorige.rgl");
    if (!vorhanden.isEmpty())
        dir->write(gewaehlt, vorhanden);
    // An empty name stands for a cancelled file dialog.
    Dialogs::queueFileName(gewaehlt.isEmpty() ? QString() : dir->file(gewaehlt));
    listenmenu(frm_empfang->popDeviceListSpeichern);

    const Dialogs::FileRequest frage = Dialogs::fileRequests().back();
    QVERIFY(frage.save);
    QCOMPARE(frage.folder, dir->path());
    QCOMPARE(frage.filter, QString("Receiver Geräte List (*.rgl)"));
    QCOMPARE(frage.proposedName, QString("Vorige.rgl"));
    // Cancelling and refusal end alike: one message, the same list in use, an untouched target and
    // no log entry.
    if (datei.isEmpty()) {
        QCOMPARE(Dialogs::shown().size(), 1u);
        QVERIFY(Dialogs::shownTexts().first().startsWith(SprachtextHolen(meldung)));
        QCOMPARE(frm_main->device_filename, dir->file("Geräte.rgl"));
        if (!vorhanden.isEmpty())
            QCOMPARE(dir->read(gewaehlt), vorhanden);
        QVERIFY(ereignisse().filter("Geräteliste gespeichert").isEmpty());
        return;
    }
    // The expected bytes come from the same writer and the list in memory. This checks that the
    // right list reached the right file in full, not the format itself.
    QBuffer erwartet;
    QVERIFY(erwartet.open(QIODevice::WriteOnly));
    QVERIFY(GeraetelisteDatei::schreiben(erwartet, frm_empfang->geraeteliste));
    QCOMPARE(dir->read(datei), erwartet.data());
    QCOMPARE(frm_main->device_filename, dir->file(datei));
    QCOMPARE(frm_empfang->lDeviceListe->text(), dir->file(datei));
    QVERIFY(ereignisse().last().endsWith("Geräteliste gespeichert: " + datei));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

void TestGeraeteDialoge::failedSaveKeepsTheOldFile() {
    zeigen({QString::number(kId)});
    // No temporary file fits beside so long a name.
    const QString name = QString(246, u'a') + ".rgl";
    // The name has 250 characters. That fits the usual limit of 255 for the file itself but leaves
    // five for a temporary suffix.
    dir->write(name, liste({"9"}));
    Dialogs::queueFileName(dir->file(name));
    listenmenu(frm_empfang->popDeviceListSpeichern);
    // The old content must survive byte for byte, so a failed save may not have opened the target
    // for writing.
    QCOMPARE(dir->read(name), liste({"9"}));
    QCOMPARE(Dialogs::shown().size(), 1u);
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::shownTexts().first().startsWith(SprachtextHolen("msg_devicelist_nicht_gespeichert")));
    QCOMPARE(frm_main->device_filename, dir->file("Geräte.rgl"));
    QVERIFY(ereignisse().filter("Geräteliste gespeichert").isEmpty());
}

void TestGeraeteDialoge::closingAfterTheExamples_data() {
    QTest::addColumn<bool>("standardDa"); // "Geräte.rgl" exists
    QTest::addColumn<int>("antwort");     // to the overwrite question
    QTest::addColumn<bool>("geschrieben");
    // The queued No is a trap: without a default list there must be no question, and if one came,
    // No would stop the writing and fail the row.
    QTest::newRow("no default list: written") << false << int(Dialogs::Answer::No) << true;
    QTest::newRow("default list, Yes") << true << int(Dialogs::Answer::Yes) << true;
    QTest::newRow("default list, No") << true << int(Dialogs::Answer::No) << false;
}

void TestGeraeteDialoge::closingAfterTheExamples() {
    QFETCH(bool, standardDa);
    QFETCH(int, antwort);
    QFETCH(bool, geschrieben);
    // The list named for the show is gone, so the examples are in use.
    frm_main->box_filename = dir->file("Halle.box");
    // The show's settings name a list that was never written, which makes the window fall back to
    // the examples.
    IniFile(frm_main->box_filename).writeString("last_devices", "devicelistname", dir->file("Halle.rgl"));
    if (standardDa)
        dir->write("Geräte.rgl", liste({"7"}));
    frm_empfang->show();
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_devicelist_not_found")});
    // A dash stands for "no file in use", both in the variable and in the label.
    QCOMPARE(frm_main->device_filename, QString("-"));
    QCOMPARE(frm_empfang->lDeviceListe->text(), QString("-"));
    // The message about the missing list is dropped, so that only those from closing are counted
    // below.
    Dialogs::clearShown();
    Dialogs::queueAnswer(Dialogs::Answer::Yes); // close the window?
    // Answers are used in the order they are queued, so this one must follow the answer to the
    // closing question. The column holds an int, hence the cast.
    Dialogs::queueAnswer(Dialogs::Answer(antwort));
    klick(frm_empfang->btnClose);
    QVERIFY(!frm_empfang->isVisible());
    const QString frage = SprachtextHolen("msg_devicelist_beispiel_ueberschreiben");
    QCOMPARE(Dialogs::shownTexts().filter(frage).size(), standardDa ? 1 : 0);
    const QByteArray jetzt = dir->read("Geräte.rgl");
    // This id belongs to the built-in examples, so finding it means they were written over or in
    // place of the default list.
    QCOMPARE(jetzt.contains("<ID>150010</ID>"), geschrieben);
    // After No the old list is unchanged and its name is not stored as the last one used.
    if (!geschrieben) {
        QCOMPARE(jetzt, liste({"7"}));
        QCOMPARE(IniFile(dir->file("velmora.ini")).readString("last_devices", "devicename", ""), QString());
    }
}

void TestGeraeteDialoge::loadingWithPreview_data() {
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<bool>("uebernehmen");
    QTest::addColumn<QStringList>("zeile2"); // the preview's second row
    QTest::addColumn<QString>("slot2");      // slot 2 afterwards
    QTest::addColumn<bool>("dateiInGebrauch");
    // Taken over or discarded, the preview shows the same row, because it is filled before the
    // user decides.
    const QStringList zweite{"2", "501", "N2", "DEV01", "2", "activated"};
    QTest::newRow("taken over") << liste({"500", "501"}) << true << zweite << "501" << true;
    QTest::newRow("discarded") << liste({"500", "501"}) << false << zweite << "7" << false;
    // Unreadable content still leads to a preview, filled with the ten examples. Taking them over
    // leaves no file in use.
    QTest::newRow("unreadable: the examples")
        << QByteArray("kaputt") << true << QStringList{"2", "150002", "", "DEV01", "2", "activated"} << "150002"
        << false;
}

void TestGeraeteDialoge::loadingWithPreview() {
    QFETCH(QByteArray, inhalt);
    QFETCH(bool, uebernehmen);
    QFETCH(QStringList, zeile2);
    QFETCH(QString, slot2);
    QFETCH(bool, dateiInGebrauch);
    zeigen({QString::number(kId), "7"});
    dir->write("neu.rgl", inhalt);
    Dialogs::queueFileName(dir->file("neu.rgl"));
    // The handler runs while the dialog is open, so it only collects these values; they are
    // compared after it has closed.
    QStringList gesehen;
    int zeilen = 0;
    // Registered before the menu click, which opens the dialog.
    whenModal([&](QDialog* d) {
        QCOMPARE(d, frm_open_devicelist);
        QTableWidget* g = frm_open_devicelist->grid_vorschau;
        zeilen = g->rowCount();
        QCOMPARE(g->horizontalHeaderItem(0)->text(), SprachtextHolen("col_vorschau_nr"));
        QCOMPARE(g->horizontalHeaderItem(5)->text(), SprachtextHolen("col_vorschau_aktiv"));
        for (int c = 0; c < 6; ++c)
            gesehen << g->item(1, c)->text();
        klick(uebernehmen ? frm_open_devicelist->bDevicelistUebernehmen : frm_open_devicelist->bDevicelistVerwerfen);
    });
    listenmenu(frm_empfang->popDeviceListLaden);
    QTRY_VERIFY(!frm_open_devicelist->isVisible());
    QCOMPARE(Dialogs::fileRequests().back().filter, QString("Receiver Geräte Liste (*.rgl)"));
    QCOMPARE(Dialogs::fileRequests().back().folder, dir->path());
    QCOMPARE(zeilen, inhalt == "kaputt" ? 10 : 2);
    QCOMPARE(gesehen, zeile2);
    QCOMPARE(id(2), slot2);
    QCOMPARE(frm_empfang->geraeteliste_uebernommen, uebernehmen);
    // Three outcomes: a readable list taken over names its file, examples taken over give a dash,
    // and discarding keeps the default list.
    const QString inGebrauch = dateiInGebrauch ? dir->file("neu.rgl") : uebernehmen ? "-" : dir->file("Geräte.rgl");
    QCOMPARE(frm_main->device_filename, inGebrauch);
    QCOMPARE(frm_empfang->lDeviceListe->text(), inGebrauch);
    // The log entry depends on taking over alone, so the row with the examples has it too.
    QCOMPARE(ereignisse().last().endsWith("Geräteliste geladen: neu.rgl"), uebernehmen);
}

void TestGeraeteDialoge::loadingRefusesOtherFiles() {
    zeigen({QString::number(kId)});
    // Well-formed XML with a device element but a different root. Unlike unreadable text it is
    // refused outright, without a preview of the examples.
    dir->write("show.xml", "<Show><Gerät-1><ID>5</ID></Gerät-1></Show>");
    Dialogs::queueFileName(dir->file("show.xml"));
    listenmenu(frm_empfang->popDeviceListLaden);
    QVERIFY(!frm_open_devicelist->isVisible());
    QCOMPARE(Dialogs::shown().size(), 1u);
    QVERIFY(Dialogs::shownTexts().first().startsWith(SprachtextHolen("msg_devicelist_fehlerhaft")));
    // The refusal leaves the list in memory as well as its file name as they were.
    QCOMPARE(id(1), QString::number(kId));
    QCOMPARE(frm_main->device_filename, dir->file("Geräte.rgl"));
    // Closing writes the list in use to its own file, never to the refused one.
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    klick(frm_empfang->btnClose);
    QCOMPARE(dir->read("show.xml"), QByteArray("<Show><Gerät-1><ID>5</ID></Gerät-1></Show>"));
}

void TestGeraeteDialoge::clearingTheList() {
    zeigen({QString::number(kId), "7", "8"});
    listenmenu(frm_empfang->popDeviceListLeer);
    for (int n = 1; n <= 200; ++n)
        QCOMPARE(id(n), QString("0"));
    // Column 1 is the second cell of slot 1, which shows a dash when the slot is empty.
    QCOMPARE(frm_empfang->geraeteliste.zelle(1, 19), QString("-"));
    QCOMPARE(frm_empfang->lDeviceListe->text(), QString("-"));
    // The file in use stays: closing saves the empty list into it.
    QCOMPARE(frm_main->device_filename, dir->file("Geräte.rgl"));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    klick(frm_empfang->btnClose);
    // An empty list is saved without a single device number, not as 200 empty entries.
    QVERIFY(!dir->read("Geräte.rgl").contains("<GeraeteNr>"));
}

void TestGeraeteDialoge::deletingMovesTheNextDown() {
    zeigen({"1", "2", "3", "4", "5", "6", "7", "8"});
    geraetemenu(5, frm_empfang->popDeviceLoeschen);
    // Slot 4 lies below the gap and stays. 6, 7 and 8 move to slots 5, 6 and 7, which empties slot
    // 8. In the check below, column 8 is 2 * 4 and thus slot 5, now holding device 6.
    QCOMPARE((QStringList{id(4), id(5), id(6), id(7), id(8), id(9)}), (QStringList{"4", "6", "7", "8", "0", "0"}));
    // The moved devices keep their numbers, which their new cells show.
    QCOMPARE(frm_empfang->geraeteliste.zelle(8, 19).section(':', 0, 0).trimmed(), QString("6"));
    QVERIFY(Dialogs::shownTexts().isEmpty());
}

void TestGeraeteDialoge::creatingADevice_data() {
    QTest::addColumn<QString>("getippt");
    QTest::addColumn<QString>("meldung"); // empty: created
    QTest::newRow("new") << "4711" << "";
    // Blanks go wherever they stand, so this row also ends up as 4711.
    QTest::newRow("blanks removed") << " 47 11" << "";
    QTest::newRow("in use") << "7" << "Id_bereits_verwendet";
    // Ids are compared by value, so leading zeros do not make a new one.
    QTest::newRow("in use with a zero before") << "007" << "Id_bereits_verwendet";
    QTest::newRow("empty") << "" << "msg_device_no_id";
    QTest::newRow("0") << "0" << "msg_device_no_id";
    QTest::newRow("text") << "abc" << "msg_device_no_id";
    // 16777216 is 2 to the power of 24, the first value that no longer fits the three id bytes of
    // a frame.
    QTest::newRow("beyond 24 bits") << "16777216" << "msg_device_no_id";
}

void TestGeraeteDialoge::creatingADevice() {
    QFETCH(QString, getippt);
    QFETCH(QString, meldung);
    zeigen({"7"});
    bool blieb = false;
    bool boxVerborgen = false;
    whenModal([&](QDialog* d) {
        QCOMPARE(d, frm_device);
        // Box and group cannot be chosen for a new device. isHidden asks about the widgets' own
        // setting, whatever the state of the dialog around them.
        boxVerborgen = frm_device->device_box->isHidden() && frm_device->device_sicherheitsgruppe->isHidden();
        QVERIFY(frm_device->cb_device_aktiv->isChecked());
        QVERIFY(frm_device->button_device_aendern->isHidden());
        QTest::keyClicks(frm_device->device_id, getippt);
        klick(frm_device->button_device_anlegen);
        // Noted right after the click: a refused id keeps the dialog open, an accepted one closes
        // it.
        blieb = frm_device->isVisible();
    });
    // The popup is opened on slot 3, yet the device lands in slot 2, the first free one.
    geraetemenu(3, frm_empfang->popDeviceNeu);
    QVERIFY(boxVerborgen);
    QVERIFY(!frm_device->isVisible());
    QCOMPARE(frm_device->device_id->text(), QString()); // cleared at closing
    if (!meldung.isEmpty()) {
        QVERIFY(blieb);
        QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen(meldung)});
        // The first free slot must still be empty after a refusal.
        QCOMPARE(id(2), QString("0"));
        return;
    }
    QVERIFY(!blieb);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    const TGeraet& g = frm_empfang->geraeteliste.geraet(1, 19);
    QCOMPARE(g.FId, QString("4711"));
    // Name and number both follow the slot, so slot 2 gives "Gerät-2" and 2.
    QCOMPARE(g.FName, QString("Gerät-2"));
    QCOMPARE(g.FGeraete_Nummer, 2);
    QCOMPARE(g.FTyp, 99);
    QVERIFY(g.FAktiv && g.FAktivTat);
    QCOMPARE(frm_empfang->lStatusLog->text(), SprachtextHolen("neues_geraet_angelegt"));
    QVERIFY(ereignisse().filter("Neues Gerät in der Geräteliste händisch angelegt: 4711").size() == 1);
    // The selection moves from the clicked slot to the new device: row 19, column 2.
    QCOMPARE(frm_empfang->grid_devices->currentIndex(), frm_empfang->grid_devices->model()->index(19, 2));
    QCOMPARE(frm_empfang->tbl_x, 2);
}

void TestGeraeteDialoge::creatingInAFullList() {
    // The ids run from 1001 to 1200. 4711 is therefore unused, and only the lack of a slot can
    // prevent the new device.
    QStringList alle;
    for (int n = 1; n <= 200; ++n)
        alle << QString::number(1000 + n);
    zeigen(alle);
    whenModal([&](QDialog*) {
        QTest::keyClicks(frm_device->device_id, "4711");
        klick(frm_device->button_device_anlegen);
    });
    geraetemenu(3, frm_empfang->popDeviceNeu);
    QVERIFY(!frm_device->isVisible());
    // The dialog closes here as after a success, so the flag is what tells the difference; it is
    // true after the change in changeSendsItsFrames.
    QVERIFY(!frm_device->geraetAnlegen);
    QVERIFY(!frm_empfang->geraeteliste.IdVorhanden("4711"));
}

void TestGeraeteDialoge::changingUnderTheChildLock() {
    zeigen({"7"});
    frm_main->kindersicherung = true;
    bool geoeffnet = false;
    // The handler would run if a dialog opened. Events are processed once more before the check,
    // so that a delayed opening would be noticed as well.
    whenModal([&](QDialog*) { geoeffnet = true; });
    geraetemenu(1, frm_empfang->popDeviceAendern);
    QCoreApplication::processEvents();
    QVERIFY(!geoeffnet);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("kindersicherung_ein")});
}

void TestGeraeteDialoge::changeSendsItsFrames_data() {
    QTest::addColumn<QString>("box");    // chosen in the selector
    QTest::addColumn<QString>("gruppe");
    QTest::addColumn<QByteArray>("frames");
    QTest::addColumn<QList<int>>("luecken"); // at least this long before each frame after the first
    const QByteArray anfrage = TransmitterSimulator::frame(85, 1, {18, 52, 86});
    // Boxes are sent as 100 plus their number, so box 7 becomes 107. The group goes out as its
    // character code, 67 for "C".
    const QByteArray box = TransmitterSimulator::frame(85, 23, {18, 52, 86, 107});
    const QByteArray gruppe = TransmitterSimulator::frame(85, 24, {18, 52, 86, 67});
    // The closing request reads the device back after the changes. The gaps add up: group after
    // 1000 ms, request after 2400 ms from the action.
    QTest::newRow("box and group") << "7" << "C" << box + gruppe + anfrage << QList<int>{1000, 1400};
    QTest::newRow("group only") << "1" << "C" << gruppe + anfrage << QList<int>{1400};
    // With both selectors left at their old values nothing is sent, not even the request.
    QTest::newRow("nothing changed") << "1" << "A" << QByteArray() << QList<int>{};
}

void TestGeraeteDialoge::changeSendsItsFrames() {
    QFETCH(QString, box);
    QFETCH(QString, gruppe);
    QFETCH(QByteArray, frames);
    QFETCH(QList<int>, luecken);
    zeigen({QString::number(kId)});
    // Opening asks the bottom-left device twice; its answers say box 5, group "A".
    QTRY_COMPARE(sim->requestsFor(kId, 1), 2);
    QTRY_COMPARE(frm_empfang->geraeteliste.geraet(0, 19).FBatterie, 77);
    // Set to box 1 only after the answer has been applied, because an answer coming later would
    // bring back box 5. The rows count on box 1 as the old value.
    frm_empfang->geraeteliste.geraet(0, 19).FBox = 101;
    // The two requests from opening the window would otherwise precede the expected frames.
    sim->clearReceived();
    QString position;
    QString alteBox;
    whenModal([&](QDialog*) {
        position = frm_device->lbl_device_position->text();
        alteBox = frm_device->device_box->currentText();
        QVERIFY(frm_device->button_device_anlegen->isHidden());
        QCOMPARE(frm_device->device_id->text(), QString::number(kId));
        QCOMPARE(frm_device->device_box->count(), 100);
        QCOMPARE(frm_device->device_sicherheitsgruppe->currentText(), QString("A"));
        frm_device->device_box->setCurrentText(box);
        frm_device->device_sicherheitsgruppe->setCurrentText(gruppe);
        klick(frm_device->button_device_aendern);
    });
    // Taken before the click on the same clock as the arrivals, so every gap is measured from a
    // moment no later than the action.
    const qint64 seit = TransmitterSimulator::steadyMs();
    geraetemenu(1, frm_empfang->popDeviceAendern);
    QCOMPARE(position, SprachtextHolen("lbl_device_position") + " 1:");
    QCOMPARE(alteBox, QString("1"));
    QVERIFY(frm_device->geraetAnlegen);
    QTRY_COMPARE(sim->received(), frames);
    const QList<TransmitterSimulator::Arrival> a = sim->arrivals();
    // Counted from the action: the simulator's reader may take a frame late, never early.
    qsizetype start = 0;
    qint64 fruehestens = seit;
    // The first frame has no minimum time and is skipped. The limits add up over the rest, so one
    // late frame does not make the next look too early.
    for (qsizetype i = 0; i < luecken.size(); ++i) {
        // Arrivals and frames share their byte index, so the position of a start byte gives its
        // time. The search needs 85 to occur nowhere else in the frames.
        start = frames.indexOf(char(85), start + 1);
        fruehestens += luecken[i];
        QVERIFY2(a.at(start).atMs >= fruehestens, qPrintable(QString::number(a.at(start).atMs - seit)));
    }
}

QTEST_MAIN(TestGeraeteDialoge)
#include "tst_geraetedialoge_gui.moc"
