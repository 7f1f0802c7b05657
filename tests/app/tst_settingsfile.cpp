/*
 * Checks how the settings are loaded from velmora.ini and saved back to it. Typically a test
 * creates a TempProgramFolder, puts an ini file in it or leaves it out, and calls load(), which
 * fills fresh settings objects and records what the main window would be told. It then compares
 * fields, recorded calls and shown dialog texts. Several tests go on to save through
 * iniFile_schreiben and read the result back, as keys or as raw bytes. The active language and the
 * key folder are shared by the whole process, so they are set afresh before every test.
 */
#include "app/language.h"
#include "app/settingsfile.h"
#include "editing/reservekanal.h"
#include "platform/dialogs.h"
#include "platform/inifile.h"
#include "platform/protecteddata.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QTest>

namespace {
// What the main window would do, written down.
struct RecordingHooks : SettingsHooks {
    // One entry per call, in call order, so a test can check the order and also that a call did
    // not happen. A bool goes through arg() as a number and reads 1 or 0.
    QStringList calls;
    // Empty until a test sets it; a save then gets no main window rectangle.
    std::optional<QRect> geometry;
    void applyStyle(const QString& name) override { calls << "style " + name; }
    void setBrennerChecked(bool on) override { calls << QString("brenner %1").arg(on); }
    void setDoppelklickChecked(bool on) override { calls << QString("doppelklick %1").arg(on); }
    void setAufloesungWarnungChecked(bool on) override { calls << QString("aufloesung %1").arg(on); }
    void switchTimeForm(bool minutes) override { calls << QString("switch minutes %1").arg(minutes); }
    void showTimeFormChecked(bool minutes) override { calls << QString("checked minutes %1").arg(minutes); }
    void setMainWindowSize(int w, int h) override { calls << QString("size %1x%2").arg(w).arg(h); }
    std::optional<QRect> mainWindowGeometry() const override { return geometry; }
};

// Keeps together what a load fills and calls, so a test can change a field and hand the same
// objects to iniFile_schreiben.
struct Loaded {
    MainSettings s;
    TReservekanal rk;
    RecordingHooks hooks;
};

// Builds new objects on each call, so a second load shows only what the file holds and nothing
// left in memory. No path is passed on, so a TempProgramFolder must be alive in the calling test.
std::unique_ptr<Loaded> load() {
    auto l = std::make_unique<Loaded>();
    SettingsFile::load_settings(l->s, l->rk, l->hooks);
    return l;
}
} // namespace

// QTest runs the private slots as tests, in the order they are declared. A slot ending in _data is
// not a test itself but supplies the rows for the one it is named after.
class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. Without the reset, the language chosen by one
    // test would still be active in the next, and a key file made by one would be found by
    // another.
    void init() {
        SprachtabelleLeeren();
        m_keys = std::make_unique<QTemporaryDir>();
        ProtectedData::setKeyFolder(m_keys->path());
    }
    // Also runs after a failed test. The folder itself lives on until the next init() replaces
    // m_keys.
    void cleanup() { ProtectedData::setKeyFolder({}); }
    void withoutAFileEveryKeyTakesItsDefault();
    void aFileWithOnlyTheStyleWindows();
    void aNewFileLaysOutItsKeysInOrder();
    void roundTripKeepsUnknownLines();
    void valueForms_data();
    void valueForms();
    void boxLimit_data();
    void boxLimit();
    void reserveChannelByFunction();
    void timeFormAndLanguageFromTheFile();
    void oldClearPinIsStoredProtected();
    void pinThatCannotBeOpenedIsNeverTheDefault();
    void failedWriteIsReported();

private:
    // Deletes its folder when destroyed. ProtectedData is given just the path, so this must stay
    // alive for the whole test.
    std::unique_ptr<QTemporaryDir> m_keys;
};

void TestSettingsFile::withoutAFileEveryKeyTakesItsDefault() {
    TempProgramFolder dir;
    const auto l = load();
    QCOMPARE(Dialogs::shownTexts(), QStringList{"Ini-File not found.\n\rUsing default-settings."});
    // Compares the complete list, so an extra, missing or reordered call fails. Without a file the
    // size comes first, the style last, and the time form is only shown as checked; with a file
    // the tests below expect "switch minutes" instead.
    QCOMPARE(l->hooks.calls, (QStringList{"size 1135x513", "brenner 0", "doppelklick 0", "checked minutes 1",
                                          "aufloesung 1", "style Cobalt XEMedia"}));
    const MainSettings& s = l->s;
    QCOMPARE(s.time_transmit, 0.2);
    QCOMPARE(s.time_ignitiondelay, 0.3);
    QCOMPARE(s.time_liquid, 0.1);
    QCOMPARE(s.time_brenner, 0.1);
    // The radio side never starts with zero gaps or instant timeouts.
    QCOMPARE(s.sendeZeit, 130);
    QCOMPARE(s.abstandZeit, 180);
    QCOMPARE(s.timeoutE, 30);
    QCOMPARE(s.timeoutS, 15);
    QCOMPARE(s.autosyncTime, 20);
    QCOMPARE(s.senden_vorlaufzeit_merken, 0);
    // This and neueZuendung_Abstand take the same value, here 5000; the round trip test shows both
    // following the one key Offset.
    QCOMPARE(s.new_cue_offset, 5000);
    QCOMPARE(s.neueZuendung_Abstand, 5000);
    QCOMPARE(s.receiver_port, 1);
    // Compared with the function, not a literal, so the default is kept in one place; the next
    // line fixes its length at one character.
    QCOMPARE(s.receiverPasswort, SettingsFile::defaultReceiverPasswort());
    QCOMPARE(s.receiverPasswort.size(), 1);
    QCOMPARE(s.import_filter, QString("Tarvo"));
    QCOMPARE(s.windowWidth_empfang, 1305);
    QCOMPARE(s.windowHeight_watcher, 578);
    QCOMPARE(s.gas_verbrauch, 2);
    QCOMPARE(s.gas_wert, 9.5);
    QCOMPARE(s.pauseZeit, QString("1"));
    QCOMPARE(s.bildschirmSeitenverhaeltnis, QString("H\u00f6he"));
    QVERIFY(s.trackWarnung && s.aufloesungsWarnung && !s.bigBoxes);
    QCOMPARE(s.max_boxes_count, 99);
    QCOMPARE(l->rk.EId, 1);
    QCOMPARE(l->rk.EName, QString("R"));
    QCOMPARE(l->rk.EBeschreibung, QString("Reserve"));
    QCOMPARE(l->rk.EImageOn, QString("img\\Button1.png"));
    QCOMPARE(l->rk.EImageOff, QString("img\\Button2.png"));
    QCOMPARE(l->rk.EIcon, QString("img\\icon1.png"));
    QCOMPARE(l->rk.EFunktion, 1);
    QCOMPARE(l->rk.EBox, 1);
    QCOMPARE(l->rk.EKanal, 1);
    QCOMPARE(AktiveSpracheHolen(), QString("english"));
}

// A file that exists but lacks nearly every key: the defaults are used without a message, and
// saving adds keys to it.
void TestSettingsFile::aFileWithOnlyTheStyleWindows() {
    TempProgramFolder dir;
    dir.write("velmora.ini", "[AnwendungsStyle]\r\nanwendungsstyle=Windows\r\n");
    auto l = load();
    QCOMPARE(Dialogs::shownTexts(), QStringList());
    // The style name Windows becomes Cobalt XEMedia in memory, while the save below must leave
    // Windows in the file.
    QCOMPARE(l->s.anwendungsStyle, QString("Cobalt XEMedia"));
    QCOMPARE(l->hooks.calls.front(), QString("style Cobalt XEMedia"));
    QVERIFY(l->hooks.calls.contains("switch minutes 1"));
    // The calls are joined so that a size call with any numbers would be found. None is made here,
    // although windowWidth_main still gets its default of 1135.
    QVERIFY(!l->hooks.calls.join(' ').contains("size"));
    QCOMPARE(l->s.sendeZeit, 130);
    QCOMPARE(l->s.windowWidth_main, 1135);

    l->hooks.geometry = QRect(300, 100, 1200, 600); // left 300, top 100
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    // Opened after the save, so the values come from the disk and not from the objects in memory.
    const IniFile ini(dir.file("velmora.ini"));
    QCOMPARE(ini.readString("AnwendungsStyle", "anwendungsstyle", ""), QString("Windows"));
    // The X key holds the top and the Y key the left: QRect(300, 100, ...) gives windowX_main=100
    // and windowY_main=300. Changing the pairing would change the meaning of existing files.
    QCOMPARE(ini.readString("window_position", "windowX_main", ""), QString("100"));
    QCOMPARE(ini.readString("window_position", "windowY_main", ""), QString("300"));
    QCOMPARE(ini.readString("window_size", "windowWidth_main", ""), QString("1200"));
    QCOMPARE(ini.readString("StandardReservekanal", "name", ""), QString("R"));
    QCOMPARE(ini.readString("StandardReservekanal", "reserve_Kanal", ""), QString("1"));
    QCOMPARE(ini.readString("BigBox", "state", ""), QString("0"));
    // The reserve channel has function 1 here, so its box and channel are written, but no sequence
    // keys.
    QVERIFY(!ini.valueExists("StandardReservekanal", "SeqDauer"));
    // No PIN was in the file, so the default in memory must not be written as if the user had set
    // it.
    QVERIFY(!ini.valueExists("ReceiverPasswort", "receiverpasswort"));
    QVERIFY(!ini.valueExists("sent_times", "sendezeit")); // owned by another window
}

void TestSettingsFile::aNewFileLaysOutItsKeysInOrder() {
    TempProgramFolder dir;
    auto l = load();
    // A fixed rectangle, because its numbers end up in the file that is compared with the fixture.
    l->hooks.geometry = QRect(300, 100, 1200, 600);
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    QFile fixture(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/settings/new-velmora.ini"));
    // Opened without the Text flag, so line ends count too. The comparison is byte for byte: a new
    // key, another order or another default needs a matching change in the fixture.
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(dir.read("velmora.ini"), fixture.readAll());
}

void TestSettingsFile::roundTripKeepsUnknownLines() {
    TempProgramFolder dir;
    // Section and key names are deliberately spelled in mixed case, such as [TIMES] and
    // WINDOWWIDTH_EMPFANG, since they must be found regardless of case. The comment, the line
    // without an equals sign and the unknown section must survive a save.
    const QByteArray file = "; kept comment\r\n"
                            "[TIMES]\r\n"
                            "Transmit=0,25\r\n"
                            "IgnitionDelay=1,5\r\n"
                            "Offset=2500\r\n"
                            "unknown line without equals\r\n"
                            "[Window_Size]\r\n"
                            "WINDOWWIDTH_EMPFANG=1400\r\n"
                            "[window_position]\r\n"
                            "windowx_boxes=12\r\n"
                            "windowY_Boxes=34\r\n"
                            "[StandardReservekanal]\r\n"
                            "Name=Q\r\n"
                            "Funktion=1\r\n"
                            "Reserve_Box=7\r\n"
                            "reserve_kanal=9\r\n"
                            "[bigbox]\r\n"
                            "STATE=-1\r\n"
                            "[Unknown]\r\n"
                            "something=else\r\n";
    dir.write("velmora.ini", file);
    auto l = load();
    QCOMPARE(l->s.time_transmit, 0.25);
    QCOMPARE(l->s.time_ignitiondelay, 1.5);
    QCOMPARE(l->s.new_cue_offset, 2500);
    QCOMPARE(l->s.neueZuendung_Abstand, 2500);
    QCOMPARE(l->s.windowWidth_empfang, 1400);
    QCOMPARE(l->s.windowX_boxes, 12);
    QCOMPARE(l->s.windowY_boxes, 34);
    QCOMPARE(l->rk.EName, QString("Q"));
    QCOMPARE(l->rk.EBox, 7);
    QCOMPARE(l->rk.EKanal, 9);
    QVERIFY(l->s.bigBoxes);

    // Three values change and the rest stay, so one save shows both what is replaced and what is
    // left alone.
    l->s.windowX_boxes = 56;
    l->s.bigBoxes = false;
    l->rk.EKanal = 10;
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    const QByteArray written = dir.read("velmora.ini");
    // The times keep their spelling and their decimal comma, since this save does not rewrite
    // them.
    QVERIFY(written.startsWith("; kept comment\r\n[TIMES]\r\nTransmit=0,25\r\nIgnitionDelay=1,5\r\nOffset=2500\r\n"
                               "unknown line without equals\r\n[Window_Size]\r\n"));
    QVERIFY(written.contains("[Unknown]\r\nsomething=else\r\n"));
    // Rewritten keys stay in their place but take the program's spelling: windowx_boxes=12 becomes
    // windowX_boxes=56, and windowY_Boxes changes its spelling though its value is still 34.
    // Section headers keep theirs, as [bigbox] shows.
    QVERIFY(written.contains("windowX_boxes=56\r\nwindowY_boxes=34\r\n"));
    QVERIFY(written.contains("[bigbox]\r\nstate=0\r\n"));
    QVERIFY(written.contains("reserve_Kanal=10\r\n"));
    // The keys missing from this section must go into the existing one, not into a second section
    // of the same name.
    QCOMPARE(written.count("[window_position]"), 1);

    auto again = load();
    QCOMPARE(again->s.time_transmit, 0.25);
    QCOMPARE(again->s.windowX_boxes, 56);
    QCOMPARE(again->rk.EKanal, 10);
    QVERIFY(!again->s.bigBoxes);
    // Writing twice changes nothing.
    QVERIFY(SettingsFile::iniFile_schreiben(again->s, again->rk, again->hooks));
    QCOMPARE(dir.read("velmora.ini"), written);
}

// Each row sets one key; the other column then expects that key's default, 0.2 or false. Floats
// need a decimal comma, so 0.25 with a point is not read as a number and gives 0.2.
void TestSettingsFile::valueForms_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<double>("transmit");
    QTest::addColumn<bool>("doppelklick");
    QTest::newRow("comma float") << QByteArray("[times]\r\ntransmit=0,25") << 0.25 << false;
    QTest::newRow("point float gives the default") << QByteArray("[times]\r\ntransmit=0.25") << 0.2 << false;
    QTest::newRow("minus one is true") << QByteArray("[Reservekanal]\r\ndoppelklick=-1") << 0.2 << true;
    QTest::newRow("a word is no Boolean") << QByteArray("[Reservekanal]\r\ndoppelklick=true") << 0.2 << false;
}

void TestSettingsFile::valueForms() {
    QFETCH(QByteArray, line);
    QFETCH(double, transmit);
    QFETCH(bool, doppelklick);
    TempProgramFolder dir;
    dir.write("velmora.ini", line + "\r\n");
    const auto l = load();
    QCOMPARE(l->s.time_transmit, transmit);
    QCOMPARE(l->s.isDoppelklickEin, doppelklick);
    QVERIFY(l->hooks.calls.contains(QString("doppelklick %1").arg(doppelklick)));
}

// The number is held between 1 and 198, and only the upper limit brings a message: 250 gives 198
// with a message, 198 passes silently, and 0 and -5 silently become 1.
void TestSettingsFile::boxLimit_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("message");
    QTest::newRow("above 198") << QByteArray("250") << 198 << true;
    QTest::newRow("198") << QByteArray("198") << 198 << false;
    QTest::newRow("zero") << QByteArray("0") << 1 << false;
    QTest::newRow("negative") << QByteArray("-5") << 1 << false;
}

void TestSettingsFile::boxLimit() {
    QFETCH(QByteArray, value);
    QFETCH(int, boxes);
    QFETCH(bool, message);
    TempProgramFolder dir;
    dir.write("velmora.ini", "[boxen]\r\nmaximaleBoxenAnzahl=" + value + "\r\n");
    const auto l = load();
    QCOMPARE(l->s.max_boxes_count, boxes);
    QCOMPARE(Dialogs::shownTexts(), message ? QStringList{SprachtextHolen("msg_maxbox_supported_error")} : QStringList());
    // The comparison above would also hold if the text were missing and both sides were empty, so
    // the text itself is checked as well.
    if (message)
        QVERIFY(!SprachtextHolen("msg_maxbox_supported_error").isEmpty());
}

// The function number decides which keys are read and written: 1 uses box and channel, 2 the
// sequence keys, 4 the groups. The first file holds keys of all three kinds but asks for function
// 2.
void TestSettingsFile::reserveChannelByFunction() {
    TempProgramFolder dir;
    dir.write("velmora.ini", "[StandardReservekanal]\r\nfunktion=2\r\nreserve_Box=7\r\nSeqStartzeile=3\r\n"
                             "SeqEndzeile=8\r\nSeqStartzeit=000:05,00\r\nSeqEndzeit=000:09,50\r\nSeqDauer=4,50\r\n"
                             "ArtGruppe=Zue\r\n");
    auto l = load();
    QCOMPARE(l->rk.EFunktion, 2);
    QCOMPARE(l->rk.ESeqStartzeile, 3);
    QCOMPARE(l->rk.ESeqEndzeile, 8);
    QCOMPARE(l->rk.ESeqStartzeit, QString("000:05,00"));
    QCOMPARE(l->rk.ESeqEndzeit, QString("000:09,50"));
    QCOMPARE(l->rk.ESeqDauer, QString("4,50"));
    // The keys of the other functions are not read...
    QCOMPARE(l->rk.EBox, TReservekanal().EBox);
    QCOMPARE(l->rk.EArtGruppe, TReservekanal().EArtGruppe);
    // ...and stay in the file as they were.
    l->rk.ESeqEndzeile = 9;
    // Saves with function 2 still set: SeqEndzeile goes from 8 to 9, the keys of other functions
    // stay untouched, and the missing reserve_Kanal is not added.
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    const IniFile ini(dir.file("velmora.ini"));
    QCOMPARE(ini.readString("StandardReservekanal", "reserve_Box", ""), QString("7"));
    QCOMPARE(ini.readString("StandardReservekanal", "ArtGruppe", ""), QString("Zue"));
    QCOMPARE(ini.readString("StandardReservekanal", "SeqEndzeile", ""), QString("9"));
    QVERIFY(!ini.valueExists("StandardReservekanal", "reserve_Kanal"));

    // Replaces the whole file, so the earlier ArtGruppe=Zue is gone and function 4 falls back to
    // its defaults, Dev and A.
    dir.write("velmora.ini", "[StandardReservekanal]\r\nfunktion=4\r\n");
    l = load();
    QCOMPARE(l->rk.EArtGruppe, QString("Dev"));
    QCOMPARE(l->rk.EDeactGruppe, QString("A"));
}

void TestSettingsFile::timeFormAndLanguageFromTheFile() {
    TempProgramFolder dir;
    dir.write("velmora.ini", "[Zeitformate]\r\nhh=1\r\nmmm=0\r\n[languagefiles]\r\nactive=deutsch\r\n");
    const auto l = load();
    QVERIFY(l->hooks.calls.contains("switch minutes 0"));
    QCOMPARE(AktiveSpracheHolen(), QString("deutsch"));
    QCOMPARE(Dialogs::shownTexts(), QStringList());

    // A language that cannot be found gives one message naming it, and english becomes active in
    // place of the deutsch set by the first load.
    dir.write("velmora.ini", "[languagefiles]\r\nactive=..\\velmora\r\n");
    // The result is dropped because the language and the shown texts are not part of Loaded.
    load();
    QCOMPARE(Dialogs::shownTexts().size(), 1);
    QVERIFY(Dialogs::shownTexts().front().startsWith("Languagefile not found at given location:\n\r..\\velmora"));
    QCOMPARE(AktiveSpracheHolen(), QString("english"));
}

// A PIN in clear text is still accepted on loading, and the next save replaces it with a protected
// value that loads back as the same PIN.
void TestSettingsFile::oldClearPinIsStoredProtected() {
    TempProgramFolder dir;
    dir.write("velmora.ini", "[ReceiverPasswort]\r\nreceiverpasswort=4711\r\n");
    auto l = load();
    QCOMPARE(l->s.receiverPasswort, QString("4711"));
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    const QString stored = IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", "");
    QVERIFY(ProtectedData::isProtected(stored));
    // Searches the raw bytes, so a copy left anywhere in the file would be found, not just one
    // under its key.
    QVERIFY(!dir.read("velmora.ini").contains("4711"));
    l = load();
    QCOMPARE(l->s.receiverPasswort, QString("4711"));
    // An unchanged PIN is not sealed again at every close.
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", ""), stored);

    // Writes the PIN straight to the file, without a MainSettings, so a new load is needed to see
    // it.
    QVERIFY(SettingsFile::writeReceiverPasswort("12"));
    // Looks for the whole value with its equals sign and line end, since the two digits alone
    // could turn up by chance in other text.
    QVERIFY(!dir.read("velmora.ini").contains("=12\r\n"));
    QCOMPARE(load()->s.receiverPasswort, QString("12"));
}

void TestSettingsFile::pinThatCannotBeOpenedIsNeverTheDefault() {
    TempProgramFolder dir;
    // No file exists yet; this call creates both the ini file and the key that the test then
    // removes.
    QVERIFY(SettingsFile::writeReceiverPasswort("4711"));
    const QString sealed = IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", "");
    QFile::remove(ProtectedData::keyFilePath()); // another user, another computer
    // Must stand before the load that logs the warning. QTest also fails the test if the message
    // never comes, so its wording is checked here too.
    QTest::ignoreMessage(QtWarningMsg, "the stored receiver PIN cannot be read: \"there is no key file\"");
    auto l = load();
    // A PIN that cannot be opened is not the same as none: the field stays empty and the flag is
    // set, so that the default does not quietly take its place.
    QVERIFY(l->s.receiverPasswort.isEmpty());
    QVERIFY(l->s.receiverPasswortUnlesbar);
    // The sealed value stays until a new PIN is set; the key is not made anew for it.
    QVERIFY(SettingsFile::iniFile_schreiben(l->s, l->rk, l->hooks));
    QCOMPARE(IniFile(dir.file("velmora.ini")).readString("ReceiverPasswort", "receiverpasswort", ""), sealed);
    QVERIFY(!QFile::exists(ProtectedData::keyFilePath()));
    QTest::ignoreMessage(QtWarningMsg, "the stored receiver PIN is not a PIN");
    // Text that can be read but is no PIN, like these five digits, does give the default, with a
    // warning. 0042 is valid and keeps its leading zeros, which is why the PIN is handled as text
    // and not as a number.
    QCOMPARE(SettingsFile::receiverPasswortAusWert("12345"), SettingsFile::defaultReceiverPasswort());
    QCOMPARE(SettingsFile::receiverPasswortAusWert("0042"), QString("0042"));
}

void TestSettingsFile::failedWriteIsReported() {
    TempProgramFolder dir;
    // A directory takes the name of the ini file, so the save cannot open it for writing.
    QVERIFY(QDir(dir.path()).mkdir("velmora.ini"));
    MainSettings s;
    TReservekanal rk;
    RecordingHooks hooks;
    QString error;
    // The error text is an optional last argument that the other tests leave out. A failed save
    // must return false and also fill it.
    QVERIFY(!SettingsFile::iniFile_schreiben(s, rk, hooks, &error));
    QVERIFY(!error.isEmpty());
}

// Starts without a GUI application, so no real window or dialog can be used here; the hooks and
// the scripted dialogs stand in for them. The moc file is included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
