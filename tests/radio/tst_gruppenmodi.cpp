/*
 * Tests the operator's group commands, the device and ignition lists, the switch between test and
 * armed, and the send options. The pure helpers are checked by value: text or a small table goes
 * in, and the returned frame, list or clamped field is compared. The switching test is stateful:
 * it runs one link over a recording port through several switches, so its blocks build on each
 * other and can't be reordered. Data tables feed the cases that differ only in their values, and
 * the settings test compares a written file with a stored fixture.
 */
#include "app/language.h"
#include "app/mainsettings.h"
#include "app/showtable.h"
#include "platform/inifile.h"
#include "app/zeittexte.h"
#include "radio/befehlssatz.h"
#include "radio/geraeteliste.h"
#include "radio/gruppenmodi.h"
#include "radio/modusschaltung.h"
#include "radio/sendeoptionen.h"
#include "support/linkprobe.h"
#include "support/recordingcomport.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {

// Fills the slot at box a, place b of the list and returns a reference to that same entry, so a
// caller can set further fields, such as FZustand, directly in the list.
TGeraet& geraet(Geraeteliste& l, int a, int b, const QString& id, int nummer, char gruppe, bool aktiv = true) {
    TGeraet& g = l.geraet(a, b);
    g.FId = id;
    g.FGeraete_Nummer = nummer;
    g.FSicherheitsgruppe = gruppe;
    g.FAktiv = aktiv;
    return g;
}

// Picks column s out of each row. QStringList::value gives an empty string when a row is too
// short, so a missing cell shows up as a failed comparison instead of an out-of-range access.
QStringList spalte(const QList<QStringList>& zeilen, int s) {
    QStringList out;
    for (const QStringList& z : zeilen)
        out.append(z.value(s));
    return out;
}

} // namespace

class TestGruppenmodi : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init and cleanup around each test function and, for data-driven tests, around
    // each data row. The _data slots run before init, so they can't use dir.
    void init();
    void cleanup();
    void frames_data();
    void frames();
    void safetyGroupsInOrderFirstMet();
    void safetyListShowsEveryDeviceByNumberThenScanOrder();
    void ignitionGroupsAndRows();
    void sleepAndActivationBookkeeping();
    void armingMark_data();
    void armingMark();
    void switchCountsOnlyWhatLeft();
    void timeoutRules();
    void pauseTime_data();
    void pauseTime();
    void offset_data();
    void offset();
    void offsetFieldsKeepTheirWidth();
    void savedInTheOrderOfTheSettingsFile();

private:
    // Lives from init to cleanup, so files written by one test are not carried into the next.
    std::unique_ptr<TempProgramFolder> dir;
};

void TestGruppenmodi::init() {
    dir = std::make_unique<TempProgramFolder>();
    // A failed QVERIFY in init keeps the test function from running, so no test goes on without
    // its language file.
    QVERIFY(SprachdateiLaden("english"));
}

// Dropping the folder here matters for the order: assigning a new one in init would otherwise
// construct it before the old one is destroyed.
void TestGruppenmodi::cleanup() { dir.reset(); }

// Each wire text is start byte 85, command, payload length, payload and a sum over everything
// after the 85. For group B armed that is 49 + 2 + 66 + 2 = 119, where 66 is the character code of
// B. A change to one byte therefore has to be carried into the last number as well.
void TestGruppenmodi::frames_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("wire");
    QTest::newRow("group B armed") << Gruppenmodi::ModeAendernMittelsGroup("B", 2)->toString() << "85 49 2 66 2 119";
    QTest::newRow("group Z off") << Gruppenmodi::ModeAendernMittelsGroup("Z", 4)->toString() << "85 49 2 90 4 145";
    QTest::newRow("activate c") << Gruppenmodi::GruppeAktivieren("c")->toString() << "85 39 1 99 139";
    QTest::newRow("deactivate A") << Gruppenmodi::GruppeDeaktivieren("A")->toString() << "85 40 1 65 106";
    // The second argument picks the command: true gives 38 for test, false gives 36 for armed. The
    // step number is the payload, so 38 + 1 + 0 = 39.
    QTest::newRow("wake-up step 0, test") << Gruppenmodi::WakeupSchritt(0, true).toString() << "85 38 1 0 39";
    QTest::newRow("wake-up step 19, armed") << Gruppenmodi::WakeupSchritt(19, false).toString() << "85 36 1 19 56";
}

void TestGruppenmodi::frames() {
    QFETCH(QString, frame);
    QFETCH(QString, wire);
    QCOMPARE(frame, wire);
    // An empty group name has no character to send, so the result is empty; callers must check it
    // before dereferencing. The table above may dereference directly because its names are filled.
    QVERIFY(!Gruppenmodi::ModeAendernMittelsGroup("", 2));
    QVERIFY(!Gruppenmodi::GruppeAktivieren(""));
}

void TestGruppenmodi::safetyGroupsInOrderFirstMet() {
    Geraeteliste l;
    // ALL is present even when no device has a group yet.
    QCOMPARE(Gruppenmodi::SicherheitsgruppeFuellen(l), QStringList{"ALL"});
    geraet(l, 0, 5, "10", 1, 'C');
    geraet(l, 0, 9, "11", 2, 'A');
    geraet(l, 1, 0, "12", 3, 'C');
    // Group 0 means no group, so this device adds no entry to the expected list.
    geraet(l, 2, 0, "13", 4, 0);
    geraet(l, 3, 1, "14", 5, 'B');
    // C comes before A because box 0, place 5 is scanned before place 9. The second C adds
    // nothing, and the list is not sorted by letter.
    QCOMPARE(Gruppenmodi::SicherheitsgruppeFuellen(l), (QStringList{"ALL", "C", "A", "B"}));
}

void TestGruppenmodi::safetyListShowsEveryDeviceByNumberThenScanOrder() {
    Geraeteliste l;
    geraet(l, 4, 0, "500", 7, 'B').FZustand = 2;
    geraet(l, 0, 3, "300", 7, 'B').FZustand = 1; // same number, earlier in the scan
    // Number 0 is a valid device number and must sort first, although this slot comes last in the
    // scan.
    TGeraet& zero = geraet(l, 9, 19, "100", 0, 'A');
    zero.FZustand = 6;
    zero.FBox = 105;
    zero.FTyp = 12;
    zero.FName = "Bühne";
    geraet(l, 1, 1, "250", 250, 'B').FZustand = 3; // beyond the old 199-entry table
    geraet(l, 2, 2, "260", 3, 'B').FZustand = 9;

    const QList<QStringList> alle = Gruppenmodi::SicherheitsgruppenListe(l, "ALL");
    QCOMPARE(spalte(alle, 0), (QStringList{"1", "2", "3", "4", "5"}));
    // Sorted by device number; the two devices with 7 are told apart only by scan order, so 300 at
    // box 0 comes before 500 at box 4.
    QCOMPARE(spalte(alle, 1), (QStringList{"0", "3", "7", "7", "250"}));
    QCOMPARE(spalte(alle, 5), (QStringList{"100", "260", "300", "500", "250"}));
    QCOMPARE(spalte(alle, 6), (QStringList{"Deaktiviert", "?", "Test", "Armed", "Sleep"}));
    // Column order is running position, device number, box, type, name, identity, state. The box
    // value 105 is shown as 5.
    QCOMPARE(alle.first(), (QStringList{"1", "0", "5", "TARVO", "Bühne", "100", "Deaktiviert"}));
    QCOMPARE(alle.at(1).mid(2, 2), (QStringList{"???", "???"}));

    QCOMPARE(spalte(Gruppenmodi::SicherheitsgruppenListe(l, "B"), 5), (QStringList{"260", "300", "500", "250"}));
    QVERIFY(Gruppenmodi::SicherheitsgruppenListe(l, "Q").isEmpty());
}

void TestGruppenmodi::ignitionGroupsAndRows() {
    ShowTable t;
    t.setRowCount(7);
    // Column 6 holds the ignition group and column 5 decides whether the row takes part: the value
    // 3 takes row 2 out, while 1 leaves row 4 in.
    const QList<QStringList> zeilen{{"1", "1/1", "00:01,00", "", "", "", "c", "", "eins"},
                                    {"2", "1/2", "00:02,00", "", "", "3", "d", "", "ausgeblendet"},
                                    {"3", "1/3", "00:03,00", "", "", "", "a", "", "a"},
                                    {"4", "1/4", "00:04,00", "", "", "1", "b", "", "vier"},
                                    {"5", "1/5", "00:05,00", "", "", "", "c", "", "fünf"}};
    for (int r = 0; r < zeilen.size(); ++r)
        t.setRow(r + 1, zeilen.at(r));
    t.setRow(6, {"", "", "", "", "", "", "e"}); // the append row never counts
    // Unlike the safety groups, these come back in letter order: c is met first, in row 1, yet b
    // leads. Group a is left out although its row is not hidden.
    QCOMPARE(Gruppenmodi::ZuendgruppeFuellen(t), (QStringList{"b", "c"}));
    const QList<QStringList> c = Gruppenmodi::ZuendgruppenListe(t, "c");
    // The first cell counts the matches, the second is the row's own number, so row 5 becomes
    // entry 2.
    QCOMPARE(c, (QList<QStringList>{{"1", "1", "1/1", "00:01,00", "eins"}, {"2", "5", "1/5", "00:05,00", "fünf"}}));
    QVERIFY(Gruppenmodi::ZuendgruppenListe(t, "d").isEmpty());
}

// The steps share one list and depend on their order: sleep set on group B first is what keeps
// those devices out of the later call for ALL.
void TestGruppenmodi::sleepAndActivationBookkeeping() {
    Geraeteliste l;
    geraet(l, 0, 0, "1", 1, 'A');
    geraet(l, 0, 1, "2", 2, 'B');
    geraet(l, 0, 2, "3", 3, 'A', false);
    geraet(l, 0, 3, "4", 4, 'B');

    const QList<TPosition> schlafen = Gruppenmodi::SleepBuchfuehrung(l, "B");
    QCOMPARE(schlafen, (QList<TPosition>{{0, 1}, {0, 3}}));
    // Sleep is recorded in three fields together: the flag, state 3 and status 7.
    QVERIFY(l.geraet(0, 1).FSleep && l.geraet(0, 1).FZustand == 3 && l.geraet(0, 1).FStatus == 7);
    QVERIFY(!l.geraet(0, 0).FSleep);

    // Asleep and inactive devices are left alone.
    QCOMPARE(Gruppenmodi::GeraeteAktivieren(l, "ALL", false), (QList<TPosition>{{0, 0}}));
    QCOMPARE(l.geraet(0, 0).FZustand, 6);
    QCOMPARE(l.geraet(0, 0).FStatus, 9);
    QVERIFY(!l.geraet(0, 0).FAktivTat);
    QVERIFY(Gruppenmodi::GeraeteAktivieren(l, "a", true).isEmpty()); // ignition groups name no receiver

    // Clearing the sleep flags makes group B reachable again. Activation then leaves state 0 and
    // status 3, where deactivation left 6 and 9.
    Gruppenmodi::SleepFlagsLoeschen(l);
    QCOMPARE(Gruppenmodi::GeraeteAktivieren(l, "B", true), (QList<TPosition>{{0, 1}, {0, 3}}));
    QCOMPARE(l.geraet(0, 3).FZustand, 0);
    QCOMPARE(l.geraet(0, 3).FStatus, 3);
    QVERIFY(l.geraet(0, 3).FAktivTat);
}

// The mark tells whether receivers may be armed. A frame can set it, clear it or leave it alone,
// and clearing is deliberately harder: 38 clears only with payload 15, while a single step such as
// 3 leaves the mark standing.
void TestGruppenmodi::armingMark_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("wirkung");
    const int setzen = int(ScharfWirkung::setzen), loeschen = int(ScharfWirkung::loeschen),
              keine = int(ScharfWirkung::keine);
    QTest::newRow("all armed") << "36 1 15" << setzen;
    QTest::newRow("wake-up step in armed state") << "36 1 4" << setzen;
    QTest::newRow("box armed") << "45 2 105 2" << setzen;
    QTest::newRow("identity armed") << "46 4 1 2 3 2" << setzen;
    QTest::newRow("group armed") << "49 2 66 2" << setzen;
    QTest::newRow("group test") << "49 2 66 1" << keine;
    QTest::newRow("all test") << "38 1 15" << loeschen;
    // Wake-up step 15 in test state has the same bytes as the all-test frame, so the two cannot be
    // told apart and must give the same result.
    QTest::newRow("wake-up step in test state") << "38 1 15" << loeschen;
    QTest::newRow("wake-up step 3 in test state") << "38 1 3" << keine;
    QTest::newRow("ohm request") << "8 4 1 2 3 1" << keine;
}

void TestGruppenmodi::armingMark() {
    QFETCH(QString, frame);
    QFETCH(int, wirkung);
    const QStringList z = frame.split(' ');
    // The text holds command, length and payload without start byte or sum, matching the three
    // arguments of build.
    const auto f = TBefehl::build(z.at(0).toInt(), z.at(1).toInt(), z.mid(2).join(' '));
    QVERIFY(f);
    QCOMPARE(int(ScharfWirkungVon(*f)), wirkung);
}

void TestGruppenmodi::switchCountsOnlyWhatLeft() {
    auto fake = std::make_unique<RecordingComPort>();
    // The raw pointer is taken before the move because fake is empty afterwards. It stays usable
    // only as long as link keeps the port.
    RecordingComPort* port = fake.get();
    LinkProbe link(std::move(fake));
    port->openFake();
    link.modeminformationenGelesen = true;

    // Only the PC: nothing leaves, the PC is armed.
    Statuswechsel w = ArmedSchalten(link, true);
    QVERIFY(w.gewechselt && link.isArmed && !link.statusTest);
    QVERIFY(port->written.isEmpty());
    QVERIFY(!link.empfaengerScharfMoeglich);

    // Armed over the air sets the mark; an ohm request is refused until the all-test left.
    w = ArmedSchalten(link, false);
    QCOMPARE(w.senden.gesendet, 4);
    QVERIFY(link.empfaengerScharfMoeglich);
    // The PC's own armed flag is taken back by hand, so the refusal does not hinge on it.
    link.isArmed = false;
    QVERIFY(!link.BedingungenFuerSendenOK(*Befehlssatz::OhmAnfragen("1", 1)));

    // A switch to test whose frames do not leave keeps the PC armed and the mark.
    link.isArmed = true;
    link.statusTest = false;
    port->failWrite = true;
    w = TestSchalten(link);
    QVERIFY(!w.gewechselt);
    QCOMPARE(w.senden.gesendet, 0);
    QVERIFY(!w.senden.fehler.isEmpty());
    QVERIFY(link.isArmed && !link.statusTest && link.empfaengerScharfMoeglich);
    // Nor does a switch to armed count when nothing left.
    link.isArmed = false;
    link.statusTest = true;
    QVERIFY(!ArmedSchalten(link, false).gewechselt);
    QVERIFY(!link.isArmed && link.statusTest);

    port->failWrite = false;
    // The port collects bytes across calls, so the earlier frames must go before the exact
    // comparison.
    port->written.clear();
    w = TestSchalten(link);
    QVERIFY(w.gewechselt && link.statusTest && !link.isArmed && !link.empfaengerScharfMoeglich);
    // The all-test frame goes out four times. In hex, 26 + 01 + 0f = 36, the sum byte at the end.
    QCOMPARE(port->written, QByteArray::fromHex("5526010f36").repeated(4));
}

void TestGruppenmodi::timeoutRules() {
    using namespace Sendeoptionen;
    // Both ends are pinned: 6 to 99 is allowed, 5 and 100 are not.
    QVERIFY(!TimeoutEErlaubt(5));
    QVERIFY(TimeoutEErlaubt(6));
    QVERIFY(TimeoutEErlaubt(99));
    QVERIFY(!TimeoutEErlaubt(100));
    // The value must stay strictly below the timeout, so 30 against 30 also drops to 29.
    QCOMPARE(UnterTimeoutE(35, 30), 29);
    QCOMPARE(UnterTimeoutE(30, 30), 29);
    QCOMPARE(UnterTimeoutE(29, 30), 29);
    // Empty or non-numeric text falls back to the second argument.
    QCOMPARE(Zahlwert("", 30), 30);
    QCOMPARE(Zahlwert("x", 30), 30);
    QCOMPARE(Zahlwert("42", 30), 42);
}

// The same text is handled differently at three moments: a typed 0 turns into 1 at once, an empty
// field is tolerated while typing but becomes 2 on leaving, and the seconds are cut to a whole
// number of at least 1. So 4,9 gives 4 and .5 gives 1.
void TestGruppenmodi::pauseTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("nachTaste");
    QTest::addColumn<QString>("verlassen");
    QTest::addColumn<int>("sekunden");
    QTest::newRow("zero") << "0" << "1" << "0" << 1;
    QTest::newRow("whole") << "3" << "3" << "3" << 3;
    QTest::newRow("point") << "2.5" << "2.5" << "2.5" << 2;
    QTest::newRow("comma") << "4,9" << "4,9" << "4,9" << 4;
    QTest::newRow("below one") << ".5" << ".5" << ".5" << 1;
    QTest::newRow("empty") << "" << "" << "2" << 7; // the stored "7"
}

void TestGruppenmodi::pauseTime() {
    QFETCH(QString, text);
    QFETCH(QString, nachTaste);
    QFETCH(QString, verlassen);
    QFETCH(int, sekunden);
    QCOMPARE(Sendeoptionen::PausezeitNachTaste(text), nachTaste);
    QCOMPARE(Sendeoptionen::PausezeitBeimVerlassen(text), verlassen);
    QCOMPARE(Sendeoptionen::PausezeitSekunden(text, "7"), sekunden);
}

void TestGruppenmodi::offset_data() {
    QTest::addColumn<QStringList>("felder"); // sign, hours, minutes, seconds, hundredths
    QTest::addColumn<QString>("timecode");
    QTest::addColumn<QStringList>("begrenzt");
    QTest::addColumn<QString>("showzeit");
    QTest::newRow("plus") << QStringList{"+", "01", "30", "00", "50"} << "00:00:10,00"
                          << QStringList{"+", "01", "30", "00", "50"} << "01:30:10,50";
    // 10.00 s minus 5400.50 s is -5390.50 s, shown as -01:29:50,50; the result is not stopped at
    // zero.
    QTest::newRow("minus goes negative") << QStringList{"-", "01", "30", "00", "50"} << "00:00:10,00"
                                         << QStringList{"-", "01", "30", "00", "50"} << "-01:29:50,50";
    // Hours above 24 clamp the whole offset to 24:00:00,00, so the other fields are zeroed too.
    QTest::newRow("hours 25") << QStringList{"+", "25", "10", "10", "10"} << "00:00:00,00"
                              << QStringList{"+", "24", "00", "00", "00"} << "24:00:00,00";
    // Minutes and seconds are limited one by one to 59, with no carry into the next field:
    // 02:00:00 minus 00:59:59 leaves 01:00:01.
    QTest::newRow("minutes 75, seconds 61") << QStringList{"-", "00", "75", "61", "00"} << "02:00:00,00"
                                            << QStringList{"-", "00", "59", "59", "00"} << "01:00:01,00";
}

void TestGruppenmodi::offset() {
    QFETCH(QStringList, felder);
    QFETCH(QString, timecode);
    QFETCH(QStringList, begrenzt);
    QFETCH(QString, showzeit);
    const Sendeoptionen::Versatz v =
        Sendeoptionen::VersatzBegrenzen({felder.at(0), felder.at(1), felder.at(2), felder.at(3), felder.at(4)});
    QCOMPARE((QStringList{v.vorzeichen, v.stunden, v.minuten, v.sekunden, v.hundertstel}), begrenzt);
    QCOMPARE(Sendeoptionen::Showzeit(*VorzeichenzeitInMs(timecode), v), showzeit);
}

void TestGruppenmodi::offsetFieldsKeepTheirWidth() {
    // The last argument marks the sign field, which holds one character; the number fields hold
    // two.
    QCOMPARE(Sendeoptionen::VersatzfeldNachTaste("123", "12", false), QString("12"));
    QCOMPARE(Sendeoptionen::VersatzfeldNachTaste("12", "1", false), QString("12"));
    QCOMPARE(Sendeoptionen::VersatzfeldNachTaste("+-", "+", true), QString("+"));
    QCOMPARE(Sendeoptionen::VersatzfeldNachTaste("-", "+", true), QString("-"));
}

void TestGruppenmodi::savedInTheOrderOfTheSettingsFile() {
    Sendeoptionen::Werte w;
    w.vorlaufzeit = 2;
    w.sendezeit = 140;
    w.abstand = 190;
    w.timeoutE = 40;
    w.isAutoSync = true;
    w.pauseZeit = "2.5";
    IniFile ini(dir->file("velmora.ini"));
    // The file is read back while ini is still in scope, so the data must be on disk when
    // Schreiben returns, not when the object is destroyed.
    QVERIFY(Sendeoptionen::Schreiben(w, ini));
    QFile f(dir->file("velmora.ini"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QFile fixture(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/sendeoptionen/velmora.ini"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    // A comparison of raw bytes, so section order, key order and line endings all count.
    QCOMPARE(f.readAll(), fixture.readAll());

    // Sent by show time, the send times are neither taken nor written.
    MainSettings s;
    s.sendeZeit = 130;
    // With boxKanal false the 300 must not replace the 130 already set, while timeoutE and
    // pauseZeit are still taken over.
    w.boxKanal = false;
    w.sendezeit = 300;
    Sendeoptionen::Uebernehmen(w, s);
    QCOMPARE(s.sendeZeit, 130);
    QCOMPARE(s.timeoutE, 40);
    QCOMPARE(s.pauseZeit, QString("2.5"));
    IniFile ini2(dir->file("other.ini"));
    QVERIFY(Sendeoptionen::Schreiben(w, ini2));
    QVERIFY(!IniFile(dir->file("other.ini")).sectionExists("sent_times"));
}

// No widgets are used, so the core application object is enough.
QTEST_GUILESS_MAIN(TestGruppenmodi)
#include "tst_gruppenmodi.moc"
