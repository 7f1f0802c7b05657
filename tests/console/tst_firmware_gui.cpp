/*
 * Drives the firmware window through port choice, file choice and loading, without a real device
 * or loader. init() starts the program afresh for each test, sets English and opens a
 * pseudo-terminal that the port chooser returns; cleanup() takes this down again. Settings are
 * exchanged with the window through the ini file, and message boxes and file dialogs are answered
 * from queues filled beforehand. The fake loader leaves its arguments and the firmware it received
 * in loaderOut, where load() compares them. The last test covers the download progress shown in
 * the main window's title.
 */
#include "app/language.h"
#include "app/ui/unit_main.h"
#include "console/firmwareloader.h"
#include "console/frxtea.h"
#include "console/ui/unit_BindStatusCallback.h"
#include "console/ui/unit_Firmware_uebertragen.h"
#include "platform/comport.h"
#include "platform/inifile.h"
#include "platform/ui/bitbtn.h"
#include "radio/ui/unit_log_file.h"
#include "support/modaldialog.h"
#include "support/programwindows.h"
#include "support/ptypaar.h"
#include "support/scripteddialogs.h"
#include "support/testdateien.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// QUARNEL_SOURCE_DIR has to be a string literal supplied by the build, since it is joined to the
// path at compile time.
const QString kFakeLoader = QStringLiteral(QUARNEL_SOURCE_DIR "/tests/support/fakeloader.sh");
const QString kKey = QStringLiteral("000102030405060708090A0B0C0D0E0F");

void klick(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

} // namespace

// The firmware window as the operator uses it, with a fake loader program in place of the
// device maker's and a pseudo-terminal as the device's port.
class TestFirmwareGui : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openedModallyFromTheMenu();
    void help_data();
    void help();
    void portChoice();
    void portThatDoesNotOpen();
    void fileChoiceSortsDownloads();
    void downloadFolderFromThePopupMenu();
    void startNeedsPortAndFile();
    void load_data();
    void load();
    void downloadProgressInCaption();

private:
    QTemporaryDir home;
    ProgramWindows program;
    // Made anew in init(), so no test sees bytes or settings left on the port by the one before.
    std::unique_ptr<PtyPaar> geraet;
    QTemporaryDir loaderOut;
    // Not owned: it points to the program's window and is valid only between init() and cleanup().
    Tfrm_firmware_uebertragen* w = nullptr;
    QString ini() const { return program.folder().file("velmora.ini"); }
    // A port and a file chosen, with the loader and key given.
    void vorbereiten(const QString& datei, const QString& loader, const QString& key);
};

void TestFirmwareGui::initTestCase() {
    // The downloads folder of a user of the test's own.
    qputenv("HOME", home.path().toLocal8Bit());
    // Qt looks up the downloads folder in a file under the config directory on Linux. Setting HOME
    // alone could leave a configured folder of the real user in effect.
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toLocal8Bit());
    QDir().mkpath(home.path() + "/Downloads");
    // The tests move files out of this folder, so it must be the temporary one. If this check
    // fails, QtTest runs none of the tests.
    QCOMPARE(Tfrm_firmware_uebertragen::downloadOrdner(), home.path() + "/Downloads");
}

void TestFirmwareGui::init() {
    program.start();
    QVERIFY(SprachdateiLaden("english"));
    geraet = std::make_unique<PtyPaar>();
    QVERIFY(geraet->isValid());
    // Takes the place of the port dialog. The path is read at each call, so the device must exist
    // whenever a test presses the port button.
    ComPort::setChooser([this] { return geraet->portPath(); });
    qputenv("FAKE_LOADER_OUT", loaderOut.path().toLocal8Bit());
    // A row of load() may have set an exit code, and the environment outlives a single test.
    qunsetenv("FAKE_LOADER_EXIT");
    // The existence of this file is the sign that the loader ran, so one left by an earlier test
    // would be mistaken for a start.
    QFile::remove(loaderOut.filePath("args"));
    w = frm_firmware_uebertragen;
    w->dateiPfad.clear();
}

void TestFirmwareGui::cleanup() {
    w = nullptr;
    // The chooser refers to geraet and is therefore removed before the device is destroyed.
    ComPort::setChooser({});
    geraet.reset();
    program.stop();
    // The folder outlives the single test; emptying it keeps leftover downloads from being sorted
    // in the next one.
    QDir(home.path() + "/Downloads").removeRecursively();
    QDir().mkpath(home.path() + "/Downloads");
}

void TestFirmwareGui::openedModallyFromTheMenu() {
    bool modal = false;
    // Set up before the trigger, because trigger() doesn't return while a modal dialog runs its
    // own event loop.
    whenModal([&](QDialog* d) { modal = d == frm_firmware_uebertragen; });
    frm_main->menu_firmware_uebertragen->trigger();
    QVERIFY(modal);
}

void TestFirmwareGui::help_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<bool>("entfernt");
    QTest::addColumn<QString>("anfang");
    QTest::newRow("english") << "english" << false << "Loading firmware into a device";
    QTest::newRow("deutsch") << "deutsch" << false << "Firmware in ein Gerät laden";
    // A missing help text leaves the help empty and the rest of the showing happens.
    QTest::newRow("missing") << "english" << true << "";
}

void TestFirmwareGui::help() {
    QFETCH(QString, sprache);
    QFETCH(bool, entfernt);
    QFETCH(QString, anfang);
    QVERIFY(SprachdateiLaden(sprache));
    if (entfernt)
        QVERIFY(QDir(program.folder().file("help")).removeRecursively());
    // Written before show(), since the window takes the port from the settings when it is shown.
    IniFile(ini()).writeInteger("Firmware", "Port", 4);
    w->show();
    // Only the first line of the help is compared, so the text below it can change freely.
    QCOMPARE(w->mHilfe->toPlainText().section('\n', 0, 0), anfang);
    QCOMPARE(w->bPortWaehlen->text(), QString("Com 4"));
    QCOMPARE(w->windowTitle(), SprachtextHolen("frm_firmware_uebertragen"));
    QCOMPARE(w->bUebertragen->text(), SprachtextHolen("bUebertragen"));
    // In the row with the help folder removed this also shows that the gap is passed over without
    // a message.
    QVERIFY(Dialogs::shownTexts().isEmpty());
    w->close();
}

void TestFirmwareGui::portChoice() {
    w->show();
    // With no port stored, the button shows its translated caption instead of a number.
    QCOMPARE(w->bPortWaehlen->text(), SprachtextHolen("bPortWaehlen"));
    klick(w->bPortWaehlen);
    const int nummer = PortNumbers::number(geraet->portPath());
    // 0 stands for no port in these settings, so the pseudo-terminal must have been given a real
    // number.
    QVERIFY(nummer > 0);
    QCOMPARE(w->comportNr, nummer);
    QCOMPARE(w->bPortWaehlen->text(), "Com " + QString::number(nummer));
    // The choice is stored at once, not when the window closes.
    QCOMPARE(IniFile(ini()).readInteger("Firmware", "Port", 0), nummer);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    w->close();
    // Taken from the settings at the next showing.
    w->comportNr = 0;
    // The number was cleared in the window, so it can come back only from the settings.
    w->show();
    QCOMPARE(w->comportNr, nummer);
    w->close();
}

void TestFirmwareGui::portThatDoesNotOpen() {
    IniFile(ini()).writeInteger("Firmware", "Port", 2);
    // Replaces the chooser from init() with a path that can't be opened, while port 2 is already
    // stored.
    ComPort::setChooser([] { return QStringLiteral("/dev/does-not-exist"); });
    w->show();
    klick(w->bPortWaehlen);
    QCOMPARE(Dialogs::shownTexts(), QStringList{SprachtextHolen("msg_comport_error")});
    // The old port survives the failure in the window, on the button and in the settings alike.
    QCOMPARE(w->comportNr, 2);
    QCOMPARE(w->bPortWaehlen->text(), QString("Com 2"));
    QCOMPARE(IniFile(ini()).readInteger("Firmware", "Port", 0), 2);
    // Cancelling the choice changes nothing and says nothing.
    Dialogs::clearShown();
    // An empty path is how the chooser reports that the operator cancelled.
    ComPort::setChooser([] { return QString(); });
    klick(w->bPortWaehlen);
    QVERIFY(Dialogs::shownTexts().isEmpty());
    QCOMPARE(w->comportNr, 2);
    w->close();
}

// Before the choice the downloads are sorted into the firmware folder, which the dialog opens.
void TestFirmwareGui::fileChoiceSortsDownloads() {
    const QString downloads = home.path() + "/Downloads/";
    TestDateien::schreiben(downloads + "AB_CD_12_v1.bin", "one");
    TestDateien::schreiben(downloads + "AB_CD_Ef_v1.bin2", "two");
    TestDateien::schreiben(downloads + "ABCD.bin", "three");
    TestDateien::schreiben(downloads + "notes.txt", "stays");
    const QString fw = Tfrm_firmware_uebertragen::firmwareOrdner();
    const QString gewaehlt = fw + "/AB_CD/AB_CD_12_v1.bin";
    // Names a file that doesn't exist yet; it appears at this place only through the sorting that
    // comes before the dialog.
    Dialogs::queueFileName(gewaehlt);
    w->show();
    klick(w->bDateiWaehlen);
    QCOMPARE(TestDateien::lesen(gewaehlt), QByteArray("one"));
    QCOMPARE(TestDateien::lesen(fw + "/AB_CD_Ef/AB_CD_Ef_v1.bin2"), QByteArray("two"));
    QCOMPARE(TestDateien::lesen(fw + "/ABCD.bin"), QByteArray("three"));
    QCOMPARE(QDir(downloads).entryList(QDir::Files), QStringList{"notes.txt"});
    QCOMPARE(Dialogs::fileRequests().back().folder, fw);
    QCOMPARE(w->dateiPfad, gewaehlt);
    // The button has room for the name only, so the full path goes into the tooltip.
    QCOMPARE(w->bDateiWaehlen->text(), QString("AB_CD_12_v1.bin"));
    QCOMPARE(w->bDateiWaehlen->toolTip(), gewaehlt);
    // Cancelled: the choice stays.
    klick(w->bDateiWaehlen);
    // The queue held one name, used up by the first press, so this second dialog ends as
    // cancelled.
    QCOMPARE(w->dateiPfad, gewaehlt);
    w->close();
}

void TestFirmwareGui::downloadFolderFromThePopupMenu() {
    QTemporaryDir anderswo;
    TestDateien::schreiben(anderswo.filePath("XY_ZZ_3.bin"), "elsewhere");
    // The folder is chosen by pointing at a file in it; the settings then receive the path of that
    // folder with a closing slash.
    Dialogs::queueFileName(anderswo.filePath("XY_ZZ_3.bin"));
    w->show();
    QContextMenuEvent rechts(QContextMenuEvent::Mouse, QPoint(5, 5),
                             w->bDateiWaehlen->mapToGlobal(QPoint(5, 5)));
    // A simulated right click doesn't by itself produce the context menu event on every platform,
    // so the event is sent directly.
    QApplication::sendEvent(w->bDateiWaehlen, &rechts);
    QTRY_VERIFY(w->pm_menu->isVisible());
    // The menu entry is hit by its position, as the operator would do it, which requires the menu
    // to be visible already.
    QTest::mouseClick(w->pm_menu, Qt::LeftButton, {}, w->pm_menu->actionGeometry(w->m_DLFolder).center());
    QCOMPARE(IniFile(ini()).readString("Firmware", "DL_Folder", ""), anderswo.path() + "/");
    // Choosing the folder only remembers it; files are moved at the next file choice.
    QCOMPARE(TestDateien::lesen(anderswo.filePath("XY_ZZ_3.bin")), QByteArray("elsewhere"));

    klick(w->bDateiWaehlen); // cancelled, but sorted first
    QCOMPARE(TestDateien::lesen(Tfrm_firmware_uebertragen::firmwareOrdner() + "/XY_ZZ/XY_ZZ_3.bin"),
             QByteArray("elsewhere"));
    QVERIFY(!QFile::exists(anderswo.filePath("XY_ZZ_3.bin")));
    // The folder counts for one sorting only. The default "unset" would show up if the key were
    // gone, so the key is seen to remain with an empty value.
    QCOMPARE(IniFile(ini()).readString("Firmware", "DL_Folder", "unset"), QString());
    w->close();
}

void TestFirmwareGui::startNeedsPortAndFile() {
    // A loader is configured, so a missing one can't be the reason that nothing starts.
    IniFile(ini()).writeString("Firmware", "Loader", kFakeLoader);
    const QString datei = program.folder().file("fw.bin");
    TestDateien::schreiben(datei, "fw");
    w->show();
    klick(w->bUebertragen); // neither
    w->dateiPfad = datei;
    klick(w->bUebertragen); // no port
    w->dateiPfad.clear();
    w->comportNr = 1;
    klick(w->bUebertragen); // no file
    // An incomplete choice is ignored silently: there is neither a question nor an error message.
    QVERIFY(Dialogs::shown().empty());
    QVERIFY(!QFile::exists(loaderOut.filePath("args")));
    w->close();
}

// Goes through the real buttons, so the port is opened and the downloads are sorted as in use. The
// port comes from the chooser set in init(), the file from the dialog queue.
void TestFirmwareGui::vorbereiten(const QString& datei, const QString& loader, const QString& key) {
    IniFile(ini()).writeString("Firmware", "Loader", loader);
    IniFile(ini()).writeString("Firmware", "XTEAKey", key);
    w->show();
    klick(w->bPortWaehlen);
    Dialogs::queueFileName(datei);
    klick(w->bDateiWaehlen);
    QCOMPARE(w->dateiPfad, datei);
}

void TestFirmwareGui::load_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("loader");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("exit");
    QTest::addColumn<bool>("bestaetigt");
    QTest::addColumn<QString>("meldung"); // the last message; empty: none after the question
    // Tells whether the loader was started, not whether it succeeded; the row with exit code 3 has
    // true here.
    QTest::addColumn<bool>("geladen");
    QTest::newRow("plain") << "fw.bin" << kFakeLoader << "" << 0 << true << "msg_firmware_ok" << true;
    // The extension has to be recognised regardless of case.
    QTest::newRow("plain in capitals")
        << "FW.BIN" << kFakeLoader << "" << 0 << true << "msg_firmware_ok" << true;
    QTest::newRow("enciphered") << "fw.bin2" << kFakeLoader << kKey << 0 << true << "msg_firmware_ok" << true;
    QTest::newRow("not confirmed") << "fw.bin" << kFakeLoader << "" << 0 << false << "" << false;
    QTest::newRow("loader fails") << "fw.bin" << kFakeLoader << "" << 3 << true << "msg_firmware_fehler"
                                  << true;
    // Here and in the two rows below, the load is refused before the question, so no answer is
    // expected and the message is the only dialog.
    QTest::newRow("enciphered without key")
        << "fw.bin2" << kFakeLoader << "" << 0 << false << "msg_firmware_kein_schluessel" << false;
    QTest::newRow("no loader") << "fw.bin"
                               << ""
                               << "" << 0 << false << "msg_firmware_kein_loader" << false;
    QTest::newRow("other extension") << "fw.hex" << kFakeLoader << kKey << 0 << false << "msg_firmware_endung"
                                     << false;
}

// Name, size and SHA-256 are confirmed before the load; the loader gets the device path,
// 38400 and the firmware (a ".bin2" deciphered, the file on disk untouched); the load and its
// result go to the event log and the result is shown.
void TestFirmwareGui::load() {
    QFETCH(QString, name);
    QFETCH(QString, loader);
    QFETCH(QString, key);
    QFETCH(int, exit);
    QFETCH(bool, bestaetigt);
    QFETCH(QString, meldung);
    QFETCH(bool, geladen);
    // 16 bytes are two whole cipher blocks, so deciphering gives back exactly this text without
    // padding.
    const QByteArray plain("0123456789abcdef");
    const bool verschluesselt = name.endsWith("bin2");
    const QByteArray inhalt =
        verschluesselt ? TfrXTEA::process(plain, *TfrXTEA::keyFromHex(kKey), true) : plain;
    const QString datei = Tfrm_firmware_uebertragen::firmwareOrdner() + "/" + name;
    TestDateien::schreiben(datei, inhalt);
    if (exit)
        qputenv("FAKE_LOADER_EXIT", QByteArray::number(exit));
    vorbereiten(datei, loader, key);
    Dialogs::clearShown();
    // The log may already hold lines from the program's start or the preparation; only those added
    // by the press are examined.
    const qsizetype logVorher = frm_log_file->protokoll().lines().size();
    // An empty meldung with bestaetigt false means that the question came and was declined; a
    // message with bestaetigt false means that it never came.
    const bool gefragt = bestaetigt || meldung.isEmpty();
    if (gefragt)
        Dialogs::queueAnswer(bestaetigt ? Dialogs::Answer::Yes : Dialogs::Answer::No);

    klick(w->bUebertragen);

    const auto& shown = Dialogs::shown();
    // Two dialogs for a confirmed load, one when the operator declines, and one when the load is
    // refused beforehand.
    QCOMPARE(int(shown.size()), int(gefragt) + int(!meldung.isEmpty()));
    if (gefragt) {
        const QString frage = shown.front().text;
        QVERIFY(frage.startsWith(SprachtextHolen("msg_firmware_bestaetigen")));
        QVERIFY(frage.contains(name + "\n16 bytes\n"));
        // The checksum belongs to the file on disk, so for a ".bin2" it covers the enciphered
        // bytes, not what the loader receives.
        QVERIFY(frage.contains("SHA-256: " + FirmwareLoader::sha256(datei)));
        QVERIFY(frage.contains(geraet->portPath()));
    }
    if (!meldung.isEmpty()) {
        QString erwartet = SprachtextHolen(meldung);
        // A failing loader's exit code is appended, for example " 3", so the operator can report
        // it.
        if (exit)
            erwartet += " " + QString::number(exit);
        QCOMPARE(shown.back().text, erwartet);
    }
    QCOMPARE(QFile::exists(loaderOut.filePath("args")), geladen);
    // Holds for every row: whatever the outcome, the chosen file keeps its content.
    QCOMPARE(TestDateien::lesen(datei), inhalt);
    const QStringList log = frm_log_file->protokoll().lines().mid(logVorher);
    if (geladen) {
        // The fake loader writes one argument to a line: device path, speed, firmware path.
        const QStringList args =
            QString::fromLocal8Bit(TestDateien::lesen(loaderOut.filePath("args"))).split('\n');
        QCOMPARE(args.mid(0, 2), (QStringList{geraet->portPath(), "38400"}));
        // A ".bin2" goes to the loader as a deciphered copy, removed afterwards.
        QCOMPARE(args.value(2) == datei, !verschluesselt);
        // A plain file must still be there after the load, while the deciphered copy must be gone.
        QVERIFY(QFile::exists(args.value(2)) != verschluesselt);
        // The comparison uses the loader's own copy, because a deciphered file no longer exists at
        // this point.
        QCOMPARE(TestDateien::lesen(loaderOut.filePath("firmware")), plain);
        // One line for the start with name, size and checksum, and one for the result.
        QCOMPARE(log.size(), 2);
        QVERIFY(log[0].contains(name + ", 16 Bytes, SHA-256 " + FirmwareLoader::sha256(datei)));
        QVERIFY(log[1].contains(exit ? "Firmware nicht geladen: " : "Firmware geladen: "));
    } else {
        // A load that was declined or refused leaves no trace in the event log.
        QVERIFY(log.isEmpty());
    }
    // The window must accept input again after success, failure and refusal alike.
    QVERIFY(w->isEnabled());
    w->close();
}

void TestFirmwareGui::downloadProgressInCaption() {
    // Called directly first, with an amount below the total, so the text is checked for a download
    // still under way.
    QVERIFY(TBindStatusCallback().OnProgress(5000, 20000));
    QCOMPARE(frm_main->windowTitle(), QString("Downloaded: 5000/20000 bytes"));

    const QString datei = program.folder().file("download.bin");
    TestDateien::schreiben(datei, QByteArray(20000, 'x'));
    QNetworkAccessManager netz;
    // A file URL goes through the same network classes, so the progress signals are real but no
    // server is needed.
    QNetworkReply* reply = netz.get(QNetworkRequest(QUrl::fromLocalFile(datei)));
    // Connected before wait() runs the event loop, so the progress signals delivered there reach
    // the caption.
    TBindStatusCallback::beobachten(reply);
    QSignalSpy fertig(reply, &QNetworkReply::finished);
    QVERIFY(fertig.wait());
    QCOMPARE(frm_main->windowTitle(), QString("Downloaded: 20000/20000 bytes"));
    reply->deleteLater();
}

QTEST_MAIN(TestFirmwareGui)
#include "tst_firmware_gui.moc"
