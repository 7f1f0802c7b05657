/*
 * Checks the conversions between milliseconds and the time texts shown or stored, along with small
 * helpers for box and channel texts, number input, screen size, settings and files. Most
 * conversions are driven by data tables, one row for each rule or limit. ZeitInMs, MsInZeit and
 * some others follow a switch shared by the process, minutes form or hours form, so a test has to
 * set the form before it converts. An empty optional as a result means that the text was refused,
 * while several older functions return -1 or 0 instead.
 */
#include "app/settingsfile.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/eventlog.h"
#include "support/manualclock.h"
#include "support/tempprogramfolder.h"

#include <QDir>
#include <QTest>
#include <QTimer>

using OptInt = std::optional<int>;
using OptText = std::optional<QString>;
// Qt Test keeps column values in QVariant, so both optional types are declared as metatypes before
// they are used in addColumn and QFETCH.
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(OptText)

class TestZeittexte : public QObject {
    Q_OBJECT
private slots:
    void init() { setMinutenformAktiv(true); }
    // cleanup() runs after a failed check too, so a test that stops while in the hours form does
    // not pass that form on.
    void cleanup() { setMinutenformAktiv(true); }
    void zeitInMs_data();
    void zeitInMs();
    void msInZeit_data();
    void msInZeit();
    void everyTimeReadsBackAsWritten();
    void secondsTexts();
    void sekundentextInMs_data();
    void sekundentextInMs();
    void olderShowFormat();
    void signedTime_data();
    void signedTime();
    void formConversions_data();
    void formConversions();
    void limits();
    void boxKanal_data();
    void boxKanal();
    void zahltasteFiltern_data();
    void zahltasteFiltern();
    void numberTexts();
    void screen();
    void iniWertSchreibenReportsFailure();
    void wartenProcessesEvents();
    void dateienSuchen();
    void systemsprache();
    void gridZeileLoeschen();
};

void TestZeittexte::zeitInMs_data() {
    QTest::addColumn<bool>("minutes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ms");
    QTest::newRow("empty, minutes form") << true << "" << -1;
    // In the minutes form a single digit after the comma means tenths: 1 minute is 60000, 5
    // seconds are 5000 and ",5" is 500, together 65500.
    QTest::newRow("blank reads 0, one digit is tenths") << true << " 1:05,5" << 65500;
    QTest::newRow("point reads as comma") << true << "0:07.25" << 7250;
    // The limit of 59 seconds applies only when a comma follows. The same 75 without a comma
    // counts in full in the next row.
    QTest::newRow("seconds capped with comma") << true << "0:75,00" << 59000;
    QTest::newRow("seconds not capped without comma") << true << "0:75" << 75000;
    // Three digits after the comma are read as the number 123 and limited to 99, which gives 10000
    // + 990.
    QTest::newRow("hundredths capped") << true << "0:10,123" << 10990;
    QTest::newRow("one hundredth") << true << "000:00,01" << 10;
    QTest::newRow("99 minutes") << true << "099:00,00" << 5940000;
    QTest::newRow("last hundredth of 99 minutes") << true << "099:59,99" << 5999990;
    QTest::newRow("seconds only") << true << "5" << 5000;
    // An unreadable minutes part counts as 0 and does not reject the whole text.
    QTest::newRow("minutes not a number") << true << "ab:05,00" << 5000;
    // 2000000000 minutes are far more milliseconds than an int can hold; the result stops at the
    // largest int and does not wrap to a negative time.
    QTest::newRow("absurd minutes stop at the end") << true << "2000000000:00,00" << std::numeric_limits<int>::max();
    QTest::newRow("empty, hours form") << false << "" << -1;
    QTest::newRow("hours form") << false << "01:02:03,45" << 3723450;
    // In the hours form the digit after the comma is a number of hundredths: ",4" adds 40 ms,
    // where the minutes form would add 400.
    QTest::newRow("one digit is hundredths") << false << "1:02:03,4" << 3723040;
    QTest::newRow("seconds and hundredths") << false << "5,5" << 5050;
    QTest::newRow("minutes and seconds") << false << "1:30" << 90000;
    QTest::newRow("minutes, seconds, hundredths") << false << "1:05,50" << 65500;
    QTest::newRow("hours, minutes, seconds") << false << "2:00:00" << 7200000;
    QTest::newRow("seconds") << false << "45" << 45000;
    // The hours form has no limit on seconds: 75 stays 75000, where the minutes form with a comma
    // gives 59000.
    QTest::newRow("no caps") << false << "00:00:75,00" << 75000;
    // Three colons and a comma are one separator more than the hours form has, and the whole text
    // then gives 0, not -1.
    QTest::newRow("four separators") << false << "1:02:03:04,5" << 0;
    QTest::newRow("99 minutes in hours") << false << "01:39:00,00" << 5940000;
    QTest::newRow("99 hours") << false << "99:00:00,00" << 356400000;
}

void TestZeittexte::zeitInMs() {
    QFETCH(bool, minutes);
    QFETCH(QString, text);
    QFETCH(int, ms);
    setMinutenformAktiv(minutes);
    QCOMPARE(ZeitInMs(text), ms);
}

void TestZeittexte::msInZeit_data() {
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("hours");
    QTest::newRow("zero") << 0 << "000:00,00" << "00:00:00,00";
    QTest::newRow("hundredths truncated") << 9 << "000:00,00" << "00:00:00,00";
    QTest::newRow("one hundredth") << 10 << "000:00,01" << "00:00:00,01";
    QTest::newRow("99 minutes") << 5940000 << "099:00,00" << "01:39:00,00";
    QTest::newRow("just below 100 minutes") << 5999999 << "099:59,99" << "01:39:59,99";
    QTest::newRow("100 minutes") << 6000000 << "100:00,00" << "01:40:00,00";
    // 62 minutes are 3720000 ms, which leaves 3 seconds and 459 ms. The last 9 ms are dropped,
    // giving ",45".
    QTest::newRow("truncated, not rounded") << 3723459 << "062:03,45" << "01:02:03,45";
    // The leading field grows when its usual width is too small, so nothing is cut off.
    QTest::newRow("100 hours") << 360000000 << "6000:00,00" << "100:00:00,00";
    QTest::newRow("negative writes zero") << -1500 << "000:00,00" << "00:00:00,00";
}

void TestZeittexte::msInZeit() {
    QFETCH(int, ms);
    QFETCH(QString, minutes);
    QFETCH(QString, hours);
    QCOMPARE(MsInZeit(ms), minutes);
    QCOMPARE(MsInMinutenzeit(ms), minutes);
    // From here the same values are written in the hours form. MsInAbstand belongs in this half:
    // in the minutes form it writes padded seconds, as secondsTexts shows.
    setMinutenformAktiv(false);
    QCOMPARE(MsInZeit(ms), hours);
    QCOMPARE(MsInStundenzeit(ms), hours);
    QCOMPARE(MsInLaufzeit(ms), hours);
    QCOMPARE(MsInAbstand(ms), hours);
}

void TestZeittexte::everyTimeReadsBackAsWritten() {
    for (bool minutes : {true, false}) {
        setMinutenformAktiv(minutes);
        // The step of 1230 ms changes hundredths, seconds and minutes alike, and the last value,
        // 7199190, is just under two hours, so both forms carry over past a full hour.
        for (int ms = 0; ms <= 7200000; ms += 1230)
            QCOMPARE(ZeitInMs(MsInZeit(ms)), ms / 10 * 10);
    }
}

void TestZeittexte::secondsTexts() {
    // The padding loses two blanks for each further digit: 6 before one digit, 4 before two, 2
    // before three and none before four.
    QCOMPARE(MsInSekundentext(5000), QString("      5,00"));
    QCOMPARE(MsInSekundentext(12340), QString("    12,34"));
    QCOMPARE(MsInSekundentext(125000), QString("  125,00"));
    QCOMPARE(MsInSekundentext(1234000), QString("1234,00"));
    QCOMPARE(MsInSekundentext(-5), QString("      0,00"));
    QCOMPARE(MsInAbstand(12340), QString("    12,34"));

    // Typed text is brought to two places after the comma. Its padding starts from three digits: 4
    // blanks before one digit, 2 before two, none before three.
    QCOMPARE(SekundentextNormieren("5"), OptText("    5,00"));
    QCOMPARE(SekundentextNormieren("12.3"), OptText("  12,30"));
    QCOMPARE(SekundentextNormieren("125,5"), OptText("125,50"));
    // The third decimal is cut, not rounded.
    QCOMPARE(SekundentextNormieren("12,345"), OptText("  12,34"));
    // The first comma is kept and later ones vanish, so the digits behind them move together to
    // "1,23".
    QCOMPARE(SekundentextNormieren("1,2,3"), OptText("    1,23"));
    QCOMPARE(SekundentextNormieren(""), OptText("    0,00"));
    // A colon makes the text something other than plain seconds, and it is refused.
    QCOMPARE(SekundentextNormieren("12:30"), OptText());
}

void TestZeittexte::sekundentextInMs_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptInt>("ms");
    QTest::newRow("display padding") << "      5,00" << OptInt(5000);
    QTest::newRow("tenths") << "5,5" << OptInt(5500);
    QTest::newRow("point") << "1.25" << OptInt(1250);
    QTest::newRow("seconds not capped") << "75" << OptInt(75000);
    // One digit means tenths here, but three digits are limited to 99 hundredths: "5,123" gives
    // 5990, not 5123.
    QTest::newRow("hundredths capped") << "5,123" << OptInt(5990);
    QTest::newRow("not a number") << "abc" << OptInt();
    // A comma with no digits behind it is refused, where ZahltextBereinigen would fill it up to
    // "7,00".
    QTest::newRow("nothing after the comma") << "7," << OptInt();
    QTest::newRow("empty") << "" << OptInt();
}

void TestZeittexte::sekundentextInMs() {
    QFETCH(QString, text);
    QFETCH(OptInt, ms);
    QCOMPARE(SekundentextInMs(text), ms);
}

void TestZeittexte::olderShowFormat() {
    for (bool minutes : {true, false}) {
        setMinutenformAktiv(minutes);
        // An empty text is 0 in this format, not the -1 that ZeitInMs returns.
        QCOMPARE(LumaticZeitInMs(""), 0);
        QCOMPARE(LumaticZeitInMs("5"), 5000);
        QCOMPARE(LumaticZeitInMs("5.5"), 5500);
        QCOMPARE(LumaticZeitInMs(".5"), 500);
        // Seconds of a minute and more are plain seconds in both forms.
        QCOMPARE(LumaticZeitInMs("75.50"), 75500);
        QCOMPARE(LumaticZeitInMs("3599.99"), 3599990);
    }
    QCOMPARE(PunktzeitInMs("05:07.25"), OptInt(307250));
    // Seconds are limited to 59 here: 300000 + 59000 + 250 is 359250.
    QCOMPARE(PunktzeitInMs("05:75.25"), OptInt(359250));
    // After a point the digits are decimals, but after a comma a single 5 is five hundredths, so
    // the result is 307050 and not 307500.
    QCOMPARE(PunktzeitInMs("05:07,5"), OptInt(307050));
    QCOMPARE(PunktzeitInMs("0507"), OptInt());
    QCOMPARE(PunktzeitInMs("aa:07.25"), OptInt());

    setMinutenformAktiv(true);
    // Writing follows the form in use, although reading the same format does not: the hours form
    // adds a field in front.
    QCOMPARE(MsInLumaticZeit(307250), QString("05:07.25"));
    QCOMPARE(MsInLumaticZeit(-1), QString("00:00.00"));
    setMinutenformAktiv(false);
    QCOMPARE(MsInLumaticZeit(7507250), QString("02:05:07.25"));
}

void TestZeittexte::signedTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptInt>("ms");
    QTest::newRow("positive") << "01:30:10,50" << OptInt(5410500);
    QTest::newRow("negative") << "-01:30:10,50" << OptInt(-5410500);
    QTest::newRow("hundredths as a number") << "00:00:00,5" << OptInt(50);
    // What MsInLaufzeit writes must be readable here, so the row is built from its result instead
    // of a fixed text.
    QTest::newRow("clock text") << MsInLaufzeit(3723450) << OptInt(3723450);
    QTest::newRow("missing separator") << "1:2" << OptInt();
    QTest::newRow("not a number") << "a:00:00,00" << OptInt();
}

void TestZeittexte::signedTime() {
    QFETCH(QString, text);
    QFETCH(OptInt, ms);
    QCOMPARE(VorzeichenzeitInMs(text), ms);
}

void TestZeittexte::formConversions_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptText>("result");
    QTest::newRow("minutes to hours") << "MH" << "125:07,30" << OptText("02:05:07,30");
    QTest::newRow("minutes to hours, zero") << "MH" << "000:05,00" << OptText("00:00:05,00");
    QTest::newRow("minutes to hours, no colon") << "MH" << "125" << OptText();
    QTest::newRow("minutes to hours, not a number") << "MH" << "x:05,00" << OptText();
    QTest::newRow("hours to minutes") << "HM" << "02:05:07,30" << OptText("125:07,30");
    QTest::newRow("hours to minutes, zero") << "HM" << "00:00:05,00" << OptText("000:05,00");
    QTest::newRow("hours to minutes, one colon") << "HM" << "02:05" << OptText();
    QTest::newRow("seconds to hours") << "SH" << "   75,50" << OptText("00:01:15,50");
    QTest::newRow("seconds to hours, an hour") << "SH" << "3725,10" << OptText("01:02:05,10");
    QTest::newRow("seconds to hours, no comma") << "SH" << "75" << OptText();
    // Padding differs from MsInSekundentext: up to three digits are filled to the same width with
    // one blank per missing digit, and four digits get none.
    QTest::newRow("hours to seconds, 1 digit") << "HS" << "00:00:05,00" << OptText("    5,00");
    QTest::newRow("hours to seconds, 2 digits") << "HS" << "00:01:15,50" << OptText("   75,50");
    QTest::newRow("hours to seconds, 3 digits") << "HS" << "00:02:05,00" << OptText("  125,00");
    QTest::newRow("hours to seconds, 4 digits") << "HS" << "01:02:05,10" << OptText("3725,10");
    QTest::newRow("hours to seconds, not a number") << "HS" << "00:ab:05,00" << OptText();
}

void TestZeittexte::formConversions() {
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(OptText, result);
    // The names MH, HM and SH pick their conversion; whatever else stands in the column ends up at
    // the hours to seconds one.
    if (kind == "MH")
        QCOMPARE(MinutenzeitInStundenzeit(text), result);
    else if (kind == "HM")
        QCOMPARE(StundenzeitInMinutenzeit(text), result);
    else if (kind == "SH")
        QCOMPARE(SekundentextInStundenzeit(text), result);
    else
        QCOMPARE(StundenzeitInSekundentext(text), result);
}

void TestZeittexte::limits() {
    // 99 minutes, 5940000 ms, are still allowed and one millisecond more is not. The limit belongs
    // to the minutes form, as the last check of this test shows.
    QVERIFY(ZeitImBereich(5940000));
    QVERIFY(!ZeitImBereich(5940001));
    // The time is taken from the second field of a line split at tabs. "099:00,01" is 5940010 ms,
    // just over the limit.
    QVERIFY(ZeitUeberMaximum("1\t099:00,01\t"));
    QVERIFY(!ZeitUeberMaximum("1\t099:00,00\t"));
    // A line without a second field counts as over the limit, so a caller cannot take false for
    // "no time found".
    QVERIFY(ZeitUeberMaximum("no second field"));
    setMinutenformAktiv(false);
    QVERIFY(ZeitImBereich(5940001));
}

void TestZeittexte::boxKanal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("kanal");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("kanalText");
    QTest::newRow("plain") << "12/5" << 12 << 5 << "12" << "5";
    // The channel ends at the blank before the following text, whereas a blank directly after the
    // slash is skipped in the next row.
    QTest::newRow("followed by text") << "3/12 Fontaene" << 3 << 12 << "3" << "12";
    QTest::newRow("blank in the channel") << "1/ 7" << 1 << 7 << "1" << "7";
    QTest::newRow("no box") << "/5" << -1 << 5 << "" << "5";
    // Without a slash the whole text is the channel and the box is missing.
    QTest::newRow("no slash") << "12" << -1 << 12 << "" << "12";
    QTest::newRow("no channel") << "12/" << 12 << -1 << "12" << "";
    // The text function returns the box part as it stands, "a", while the number function reports
    // -1 for it.
    QTest::newRow("box not a number") << "a/5" << -1 << 5 << "a" << "5";
    QTest::newRow("empty") << "" << -1 << -1 << "" << "";
}

void TestZeittexte::boxKanal() {
    QFETCH(QString, text);
    QFETCH(int, box);
    QFETCH(int, kanal);
    QFETCH(QString, boxText);
    QFETCH(QString, kanalText);
    QCOMPARE(BoxNrAusBoxKanal(text), box);
    QCOMPARE(KanalNrAusBoxKanal(text), kanal);
    QCOMPARE(getBoxNr(text), boxText);
    QCOMPARE(getKanalNr(text), kanalText);
}

void TestZeittexte::zahltasteFiltern_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("lastValue");
    QTest::newRow("digit") << QChar('5') << "1,2" << true << "1,2";
    QTest::newRow("colon") << QChar(':') << "1" << true << "1";
    QTest::newRow("backspace") << QChar(8) << "1" << true << "1";
    QTest::newRow("first comma") << QChar(',') << "12" << true << "12";
    // One decimal separator is allowed. A point already in the text counts as one, so the row
    // after this refuses the comma too.
    QTest::newRow("second comma") << QChar(',') << "1,2" << false << "1,2";
    QTest::newRow("comma after a point") << QChar(',') << "1.2" << false << "1,2";
    QTest::newRow("point") << QChar('.') << "12" << false << "12";
    QTest::newRow("letter") << QChar('a') << "" << false << "";
    QTest::newRow("minus") << QChar('-') << "1" << false << "1";
}

void TestZeittexte::zahltasteFiltern() {
    QFETCH(QChar, key);
    QFETCH(QString, text);
    QFETCH(bool, passes);
    QFETCH(QString, lastValue);
    // The value "old" appears in no row, so each one proves that the text was stored, even when
    // the key is refused. It is stored with points turned into commas.
    QString last = "old";
    // A refused key comes back as the null character.
    QCOMPARE(ZahltasteFiltern(key, text, last), passes ? key : QChar(0));
    QCOMPARE(last, lastValue);
}

void TestZeittexte::numberTexts() {
    // Up to 3 digits before the separator and 2 after it fit. An empty result means the text may
    // stay; otherwise the last good text is returned so the caller can put it back.
    QCOMPARE(StellenBegrenzen("123,45", 3, 2, "last"), QString());
    QCOMPARE(StellenBegrenzen("1 2.3", 3, 2, "last"), QString());
    QCOMPARE(StellenBegrenzen("1234,5", 3, 2, "last"), QString("last"));
    QCOMPARE(StellenBegrenzen("12,345", 3, 2, "last"), QString("last"));
    QCOMPARE(StellenBegrenzen("1234", 3, 2, "last"), QString("last"));
    // The first point becomes the comma and later ones are dropped, whereas KommasBereinigen turns
    // later commas into blanks.
    QCOMPARE(ZahltextBereinigen("1.2.3"), QString("1,23"));
    QCOMPARE(ZahltextBereinigen("a1b:2"), QString("1:2"));
    QCOMPARE(ZahltextBereinigen("5,"), QString("5,00"));
    QCOMPARE(ZahltextBereinigen(""), QString("00"));
    QCOMPARE(KommasBereinigen("1,2,3"), QString("1,2 3"));
    QCOMPARE(LeerzeichenDurchNull(" 1 "), QString("010"));
    QCOMPARE(ZeichenZaehlen("1:2:3", ':'), 2);
    QCOMPARE(TeiltextZaehlen("1:2:3", ":"), 2);
    QCOMPARE(ZahlOderNull("x"), 0);
    QCOMPARE(ZahlOderNull("42"), 42);
    QCOMPARE(GeraetetypAusText("Zezezororire WQ7"), 72);
    QCOMPARE(GeraetetypAusText("Q7 Ignaro"), 71);
    QCOMPARE(GeraetetypAusText("CO2 Gustar"), 73);
    // The name is matched with its capitals, so the same words in small letters are unknown and
    // give -1.
    QCOMPARE(GeraetetypAusText("co2 gustar"), -1);
    QCOMPARE(GeraetetypAusText("20"), 20);
    QVERIFY(IstBrennerBox("7/3", {"4", "7"}));
    QVERIFY(!IstBrennerBox("7/3", {}));
    // The box part is read as a number first, so "07" becomes 7 and no longer equals the list
    // entry "07".
    QVERIFY(!IstBrennerBox("07/3", {"07"}));
}

void TestZeittexte::screen() {
    const QSize before = Screen::primarySize();
    Screen::setPrimarySize({1280, 720});
    // The screen has to be larger than the given size in both directions; an equal width or height
    // is already too small.
    QVERIFY(AufloesungReicht(1279, 719));
    QVERIFY(!AufloesungReicht(1280, 719));
    QVERIFY(!AufloesungReicht(1279, 720));
    QVERIFY(AufloesungUnterstuetzt());
    // One row more than 1280 x 720 is refused although a larger screen passes, so certain sizes
    // are accepted, not everything above a minimum.
    Screen::setPrimarySize({1280, 721});
    QVERIFY(!AufloesungUnterstuetzt());
    Screen::setPrimarySize({1920, 1080});
    QVERIFY(AufloesungUnterstuetzt());
    Screen::setPrimarySize(before);
}

void TestZeittexte::iniWertSchreibenReportsFailure() {
    TempProgramFolder dir(false);
    dir.write("velmora.ini", "[export]\r\npause=0\r\n");
    // Section and key are found whatever their case. The file keeps its own "[export]" but takes
    // the caller's spelling of the key, and true is written as 1.
    QVERIFY(IniWertSchreiben("EXPORT", "Pause", true));
    QCOMPARE(dir.read("velmora.ini"), QByteArray("[export]\r\nPause=1\r\n"));
    QFile::remove(dir.file("velmora.ini"));
    // A folder with the file's name makes writing impossible, which has to come back as false.
    QVERIFY(QDir(dir.path()).mkdir("velmora.ini"));
    QVERIFY(!IniWertSchreiben("export", "pause", false));
}

void TestZeittexte::wartenProcessesEvents() {
    ManualClock clock;
    // The test never moves the clock by hand, so Warten(50) can reach its end only through this
    // automatic step.
    clock.setAutoStep(5);
    bool ran = false;
    QTimer::singleShot(0, this, [&ran] { ran = true; });
    const qint64 start = clock.now();
    // A wait of 0 returns without running the event loop, so the timer that is already due has not
    // fired yet.
    Warten(0);
    QVERIFY(!ran);
    Warten(50);
    QVERIFY(ran);
    QVERIFY(clock.now() - start > 50);
}

void TestZeittexte::dateienSuchen() {
    TempProgramFolder dir(false);
    dir.write("b.txt", "");
    dir.write("a.txt", "");
    dir.write("c.lng", "");
    // The folder's name fits the mask too, but only files are to be found.
    QDir(dir.path()).mkdir("d.txt");
    QStringList list{"kept"};
    DateienSuchen(dir.path(), "*.txt", list);
    // Hits are added behind what the list already holds, in order of name and not of creation.
    QCOMPARE(list, (QStringList{"kept", "a.txt", "b.txt"}));
}

void TestZeittexte::systemsprache() {
    ManualClock clock;
    EventLog log;
    QString title;
    // The locale is handed in, so the result does not depend on the language of the machine
    // running the test.
    SystemspracheProtokollieren(title, log, QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(title, QString("Anwendungsfehler"));
    // The cut before "(" keeps the blank in front of it, so it never equals "Deutsch".
    QCOMPARE(log.lines().size(), 1);
    QVERIFY(log.lines().front().endsWith(" - Nicht behandelte Sprache: Deutsch "));
    clock.advance(5000);
    SystemspracheProtokollieren(title, log, QLocale(QLocale::French, QLocale::France));
    QVERIFY(log.lines().back().endsWith(" - Nicht behandelte Sprache: fran\u00e7ais "));
}

void TestZeittexte::gridZeileLoeschen() {
    ShowTable t;
    t.setRowCount(4);
    for (int r = 0; r < 4; ++r)
        t.setCell(1, r, QString::number(r));
    // setCell takes the column first, so each row carries its old number in column 1. Deleting row
    // 1 has to move the rows below it up by one.
    GridZeileLoeschen(t, 1);
    QCOMPARE(t.rowCount(), 3);
    QCOMPARE(t.cell(1, 0), QString("0"));
    QCOMPARE(t.cell(1, 1), QString("2"));
    QCOMPARE(t.cell(1, 2), QString("3"));
}

// No widgets are created here, so a QCoreApplication is enough; its event loop serves the timer in
// wartenProcessesEvents.
QTEST_GUILESS_MAIN(TestZeittexte)
#include "tst_zeittexte.moc"
