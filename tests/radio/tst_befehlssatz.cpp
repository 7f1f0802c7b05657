/*
 * Checks the command builders of Befehlssatz against complete frames written out as numbers. The
 * data functions run the builders and store their results as text, with "refused" standing for an
 * empty optional, so accepted and refused calls share one kind of column. The expected frames are
 * also checked against the frame rules on their own, which catches a wrong number in the table as
 * well as a wrong builder. Commands that send by themselves get a recording callback in place of
 * the radio, which shows the frames, their order and the waits passed along.
 */
#include "radio/befehlssatz.h"

#include <QTest>

namespace {
// The frame as its log text, or "refused" when the builder made none.
QString text(const std::optional<TBefehl>& befehl) {
    return befehl ? befehl->toString() : QString("refused");
}
// Overload for a frame held directly instead of in an optional, so that the tables can wrap either
// kind in the same way.
QString text(const TBefehl& befehl) {
    return befehl.toString();
}

// The wire bytes of a frame text: the low byte of every number.
QByteArray wire(const QString& frame) {
    // Masking matters for held values above 255: 256 becomes byte 0 and 355 becomes 99.
    QByteArray bytes;
    for (const QString& zahl : frame.split(' '))
        bytes.append(char(zahl.toInt() & 0xFF));
    return bytes;
}

// One call of the send callback: the frame's log text and the wait handed over with it.
struct Gesendet {
    QString frame;
    int wartezeit;
};
} // namespace

class TestBefehlssatz : public QObject {
    Q_OBJECT
private slots:
    void frames_data();
    void frames();
    void refused_data();
    void refused();
    void testsignal();
    void specialDeviceSettingsSentTwice();
    void helpers();
};

// Row names begin with the command code, the second number of the frame. The identity 1193046 = 18
// * 65536 + 52 * 256 + 86 goes out as three bytes, high byte first.
void TestBefehlssatz::frames_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("erwartet");
    const QString id = "1193046"; // 18 52 86

    QTest::newRow("1 GeraetAnfragen") << text(Befehlssatz::GeraetAnfragen(id)) << "85 1 3 18 52 86 160";
    QTest::newRow("1 identity 0") << text(Befehlssatz::GeraetAnfragen("0")) << "85 1 3 0 0 0 4";
    // The largest identity that fits three bytes. 1 + 3 + 3 * 255 = 769 leaves the checksum 1.
    QTest::newRow("1 identity 16777215")
        << text(Befehlssatz::GeraetAnfragen("16777215")) << "85 1 3 255 255 255 1";
    QTest::newRow("8 OhmAnfragen") << text(Befehlssatz::OhmAnfragen(id, 57)) << "85 8 4 18 52 86 57 225";
    // BoxAendern takes the box with 100 already added, so box 5 is passed as 105. The checksum is
    // 23 + 4 + 18 + 52 + 86 + 105 = 288, less 256 = 32.
    QTest::newRow("23 BoxAendern box 5")
        << text(Befehlssatz::BoxAendern(id, 105)) << "85 23 4 18 52 86 105 32";
    QTest::newRow("23 box 0") << text(Befehlssatz::BoxAendern(id, 100)) << "85 23 4 18 52 86 100 27";
    QTest::newRow("23 box 155") << text(Befehlssatz::BoxAendern(id, 255)) << "85 23 4 18 52 86 255 182";
    QTest::newRow("23 box 156") << text(Befehlssatz::BoxAendern(id, 256)) << "85 23 4 18 52 86 256 183";
    // The value 355 stays as it is in the held frame, while FunkprogrammierungStarten below holds
    // 99 for the same box. Both send byte 99, and the checksum is the same either way because the
    // two differ by 256.
    QTest::newRow("23 box 255") << text(Befehlssatz::BoxAendern(id, 355)) << "85 23 4 18 52 86 355 26";
    // A group travels as its character code, B as 66; of a longer text the first character counts.
    QTest::newRow("24 SicherheitsgruppeAendern B")
        << text(Befehlssatz::SicherheitsgruppeAendern(id, "B")) << "85 24 4 18 52 86 66 250";
    QTest::newRow("24 first character of ALL")
        << text(Befehlssatz::SicherheitsgruppeAendern(id, "ALL")) << "85 24 4 18 52 86 65 249";
    QTest::newRow("70 Belegungstest") << text(Befehlssatz::Belegungstest(id)) << "85 70 3 18 52 86 229";
    // Shares code 70 with the test of one device. Here a single 15 takes the place of the three
    // identity bytes, so the length differs too.
    QTest::newRow("70 BelegungstestAlle") << text(Befehlssatz::BelegungstestAlle()) << "85 70 1 15 86";
    QTest::newRow("36 GeraeteArmedSchalten") << text(Befehlssatz::GeraeteArmedSchalten()) << "85 36 1 15 52";
    QTest::newRow("38 GeraeteTestSchalten") << text(Befehlssatz::GeraeteTestSchalten()) << "85 38 1 15 54";
    QTest::newRow("32 GeraeteAusschalten") << text(Befehlssatz::GeraeteAusschalten()) << "85 32 1 15 48";
    QTest::newRow("34 GeraeteSleepSchalten") << text(Befehlssatz::GeraeteSleepSchalten()) << "85 34 1 15 50";
    QTest::newRow("26 StarReset") << text(Befehlssatz::StarReset()) << "85 26 1 1 28";
    QTest::newRow("54 ShowVonGeraetenLoeschen")
        << text(Befehlssatz::ShowVonGeraetenLoeschen()) << "85 54 1 100 155";

    // This builder takes the plain box number and adds 100 itself. Four zeros fill up the five
    // data bytes.
    QTest::newRow("51 box 0") << text(Befehlssatz::FunkprogrammierungStarten("0"))
                              << "85 51 5 100 0 0 0 0 156";
    QTest::newRow("51 box 1") << text(Befehlssatz::FunkprogrammierungStarten("1"))
                              << "85 51 5 101 0 0 0 0 157";
    QTest::newRow("51 box 155") << text(Befehlssatz::FunkprogrammierungStarten("155"))
                                << "85 51 5 255 0 0 0 0 55";
    // 156 + 100 = 256 is held as 256, not as 0; the reduction by 256 begins with box 157, which
    // becomes 1.
    QTest::newRow("51 box 156") << text(Befehlssatz::FunkprogrammierungStarten("156"))
                                << "85 51 5 256 0 0 0 0 56";
    QTest::newRow("51 box 157") << text(Befehlssatz::FunkprogrammierungStarten("157"))
                                << "85 51 5 1 0 0 0 0 57";
    // 255 + 100 = 355 is reduced to 99, and 51 + 5 + 99 = 155.
    QTest::newRow("51 box 255") << text(Befehlssatz::FunkprogrammierungStarten("255"))
                                << "85 51 5 99 0 0 0 0 155";

    // 1:00,00 in the minutes form: the line time 600000 goes out as 60000 = 0 234 96.
    QTest::newRow("52 ShowSenden") << text(Befehlssatz::ShowSenden(52, 600000, "5", "1", 2))
                                   << "85 52 6 101 5 2 0 234 96 240";
    // The frame's order differs from the arguments': box, channel, last argument, then the time.
    // The time is divided by ten and the rest dropped, so 167772159 becomes 16777215, the largest
    // number three bytes hold.
    QTest::newRow("55 largest time, box 255, channel 70")
        << text(Befehlssatz::ShowSenden(55, 167772159, "70", "255", 1)) << "85 55 6 99 70 1 255 255 255 228";
    // 60000 / 10 = 6000 = 23 * 256 + 112, sent high byte first as 0 23 112.
    QTest::newRow("77 hours form") << text(Befehlssatz::ShowSenden(77, 60000, "1", "1", 0))
                                   << "85 77 6 101 1 0 0 23 112 64";
    // 12349 / 10 drops the 9 and gives 1234 = 4 * 256 + 210.
    QTest::newRow("78 pause line in box 156")
        << text(Befehlssatz::ShowSenden(78, 12349, "82", "156", 3)) << "85 78 6 256 82 3 0 4 210 127";

    // The 13 data numbers are the box, eight name characters and two counts. The counts go low
    // byte first, unlike the times: 258 = 1 * 256 + 2 becomes 2 1. The upper part is not cut to a
    // byte in the held frame; 70000 = 273 * 256 + 112 is held as 112 273 further down.
    QTest::newRow("53 short name filled with blanks")
        << text(Befehlssatz::FunkprogrammierungBeenden("1", "SHOW1", 258, 3))
        << "85 53 13 101 83 72 79 87 49 32 32 32 2 1 3 0 127";
    QTest::newRow("53 eight characters unchanged")
        << text(Befehlssatz::FunkprogrammierungBeenden("155", "ABCDEFGH", 0, 0))
        << "85 53 13 255 65 66 67 68 69 70 71 72 0 0 0 0 101";
    // The emoji has no byte and counts as one character; the ninth character is cut.
    QTest::newRow("53 long name cut, box 156, large counts")
        << text(Befehlssatz::FunkprogrammierungBeenden("156", "\U0001F600BCDEFGHI", 70000, 14000))
        << "85 53 13 256 63 66 67 68 69 70 71 72 112 273 176 54 203";
    // The first two characters have the Windows-1252 codes 196 and 128. The third has none and
    // becomes a question mark, 63, so the name keeps its eight places.
    QTest::newRow("53 Windows-1252 bytes")
        << text(Befehlssatz::FunkprogrammierungBeenden("1", "\u00c4\u20ac\u2713", 0, 0))
        << "85 53 13 101 196 128 63 32 32 32 32 32 0 0 0 0 202";
    // The eight blanks are added by this builder; showname4send itself returns nothing for an
    // empty name, as helpers() shows.
    QTest::newRow("53 empty name") << text(Befehlssatz::FunkprogrammierungBeenden("1", "", 0, 0))
                                   << "85 53 13 101 32 32 32 32 32 32 32 32 0 0 0 0 167";

    // Frames that other windows build with the same steps, one for each further code.
    QTest::newRow("49 group B armed") << text(TBefehl::build(49, 2, "66 2")) << "85 49 2 66 2 119";
    // Fire frames come as a pair that differs in the first number, 14 and then 15. Box 1 is held
    // as 101 and channel 1 as 103, since channels are shifted by 102.
    QTest::newRow("10 fire box 1 channel 1")
        << text(TBefehl::build(10, 3, "14 101 103")) << "85 10 3 14 101 103 231";
    QTest::newRow("10 second fire frame")
        << text(TBefehl::build(10, 3, "15 101 103")) << "85 10 3 15 101 103 232";
    QTest::newRow("10 box 255 channel 70")
        << text(TBefehl::build(10, 3, "14 99 172")) << "85 10 3 14 99 172 42";
    // The first three numbers are a time, high byte first, 234 * 256 + 96 = 60000. The pair 232 3
    // runs the other way, low byte first: 3 * 256 + 232 = 1000.
    QTest::newRow("11 timed run") << text(TBefehl::build(11, 6, "0 234 96 232 3 0"))
                                  << "85 11 6 0 234 96 232 3 0 70";
    QTest::newRow("12 timed run") << text(TBefehl::build(12, 6, "0 234 96 232 3 0"))
                                  << "85 12 6 0 234 96 232 3 0 71";
    QTest::newRow("16 synchronisation")
        << text(TBefehl::build(16, 4, "17 0 234 96")) << "85 16 4 17 0 234 96 111";
    QTest::newRow("17 show end") << text(TBefehl::build(17, 1, "250")) << "85 17 1 250 12";
    QTest::newRow("22 pause") << text(TBefehl::build(22, 1, "0")) << "85 22 1 0 23";
    QTest::newRow("25 renumber") << text(TBefehl::build(25, 4, "18 52 86 7")) << "85 25 4 18 52 86 7 192";
    // Groups are case sensitive: a small a is 97, a capital A would be 65.
    QTest::newRow("39 activate group a") << text(TBefehl::build(39, 1, "97")) << "85 39 1 97 137";
    QTest::newRow("40 deactivate group Z") << text(TBefehl::build(40, 1, "90")) << "85 40 1 90 131";
    // A held 256 still counts in full before the reduction: 45 + 2 + 256 + 3 = 306, less 256 = 50.
    QTest::newRow("45 mode by box 156") << text(TBefehl::build(45, 2, "256 3")) << "85 45 2 256 3 50";
    QTest::newRow("46 mode by identity")
        << text(TBefehl::build(46, 4, "18 52 86 4")) << "85 46 4 18 52 86 4 210";
    QTest::newRow("56 audio key") << text(TBefehl::build(56, 4, "18 52 86 1")) << "85 56 4 18 52 86 1 217";
    QTest::newRow("56 AudioTaste back") << text(Befehlssatz::AudioTaste(id, 4)) << "85 56 4 18 52 86 4 220";
    QTest::newRow("57 AudioSteuern volume 38")
        << text(Befehlssatz::AudioSteuern(id, 2, 38, 0)) << "85 57 6 18 52 86 2 38 0 3";
    QTest::newRow("57 AudioSteuern track 3") << text(Befehlssatz::AudioSteuern(id, 1, 3, 0))
                                             << "85 57 6 18 52 86 1 3 0 223";
    QTest::newRow("57 audio delay") << text(TBefehl::build(57, 6, "18 52 86 3 232 3"))
                                    << "85 57 6 18 52 86 3 232 3 201";
    QTest::newRow("74 stored show at a time")
        << text(TBefehl::build(74, 6, "0 23 112 232 3 0")) << "85 74 6 0 23 112 232 3 0 194";
    QTest::newRow("75 stored show at a time")
        << text(TBefehl::build(75, 6, "0 23 112 232 3 0")) << "85 75 6 0 23 112 232 3 0 195";
    QTest::newRow("76 synchronisation")
        << text(TBefehl::build(76, 4, "16 0 23 112")) << "85 76 4 16 0 23 112 231";
}

// Compares the held numbers as text first, so a value that is 256 too large fails here although
// its byte would be right.
void TestBefehlssatz::frames() {
    QFETCH(QString, frame);
    QFETCH(QString, erwartet);
    QCOMPARE(frame, erwartet);
    // Independently of the builder: the checksum of the expected frame and its wire bytes.
    const QByteArray bytes = wire(erwartet);
    // The sum leaves out the start byte at index 0 and the checksum at the end.
    int summe = 0;
    for (qsizetype i = 1; i + 1 < bytes.size(); ++i)
        summe += uchar(bytes.at(i));
    QCOMPARE(uchar(bytes.back()), uchar(summe & 0xFF));
    QCOMPARE(uchar(bytes.at(0)), uchar(0x55));
    // Start, code, length and checksum are the four bytes that the length does not count.
    QCOMPARE(int(uchar(bytes.at(2))), int(bytes.size()) - 4);
}

// The inputs lie mostly just outside an accepted range, or are texts that are no decimal number.
// Where another argument is wrong, the identity is good, so that the refusal can be put down to
// one cause.
void TestBefehlssatz::refused_data() {
    QTest::addColumn<QString>("frame");
    const QString id = "1193046";
    // 16777216 is 2 to the power of 24, the first identity to need a fourth byte.
    QTest::newRow("identity 16777216") << text(Befehlssatz::GeraetAnfragen("16777216"));
    QTest::newRow("identity -1") << text(Befehlssatz::GeraetAnfragen("-1"));
    QTest::newRow("identity empty") << text(Befehlssatz::GeraetAnfragen(""));
    QTest::newRow("identity of a new record") << text(Befehlssatz::GeraetAnfragen(" "));
    QTest::newRow("identity hex") << text(Befehlssatz::OhmAnfragen("0x10", 1));
    QTest::newRow("identity word") << text(Befehlssatz::Belegungstest("abc"));
    // 99 and 356 lie on either side of the accepted values 100 to 355, which stand for boxes 0 to
    // 255.
    QTest::newRow("box value 99") << text(Befehlssatz::BoxAendern(id, 99));
    QTest::newRow("box value 356") << text(Befehlssatz::BoxAendern(id, 356));
    QTest::newRow("box change, bad identity") << text(Befehlssatz::BoxAendern("16777216", 105));
    QTest::newRow("empty group") << text(Befehlssatz::SicherheitsgruppeAendern(id, ""));
    QTest::newRow("audio key 5") << text(Befehlssatz::AudioTaste(id, 5));
    QTest::newRow("audio volume 256") << text(Befehlssatz::AudioSteuern(id, 2, 256, 0));
    QTest::newRow("audio key, bad identity") << text(Befehlssatz::AudioTaste("16777216", 1));
    QTest::newRow("start box 256") << text(Befehlssatz::FunkprogrammierungStarten("256"));
    QTest::newRow("start box -1") << text(Befehlssatz::FunkprogrammierungStarten("-1"));
    QTest::newRow("start box empty") << text(Befehlssatz::FunkprogrammierungStarten(""));
    QTest::newRow("start box word") << text(Befehlssatz::FunkprogrammierungStarten("B1"));
    QTest::newRow("line box 256") << text(Befehlssatz::ShowSenden(77, 0, "1", "256", 0));
    // -10 is passed because the time is divided by ten, which makes it -1. In the next row
    // 167772160 / 10 = 16777216 is the first time too large for three bytes.
    QTest::newRow("line time -1") << text(Befehlssatz::ShowSenden(77, -10, "1", "1", 0));
    QTest::newRow("line time beyond three bytes")
        << text(Befehlssatz::ShowSenden(77, 167772160, "1", "1", 0));
    QTest::newRow("line channel empty") << text(Befehlssatz::ShowSenden(77, 0, "", "1", 0));
    // The channel is a text, so two numbers in it would add a seventh data number to a frame that
    // announces six.
    QTest::newRow("line channel two numbers") << text(Befehlssatz::ShowSenden(77, 0, "1 2", "1", 0));
    QTest::newRow("line channel word") << text(Befehlssatz::ShowSenden(77, 0, "x", "1", 0));
    QTest::newRow("end box 256") << text(Befehlssatz::FunkprogrammierungBeenden("256", "SHOW", 0, 0));
}

void TestBefehlssatz::refused() {
    QFETCH(QString, frame);
    QCOMPARE(frame, QString("refused"));
}

// The test signal is the fire pair for box 0, held as 100, and channel 81, held as 183: 10 + 3 +
// 14 + 100 + 183 = 310, less 256 = 54. The callback's result decides whether the second frame
// follows.
void TestBefehlssatz::testsignal() {
    QList<Gesendet> gesendet;
    bool verlaesst = true; // whether the send path gets a frame out
    const auto senden = [&](const TBefehl& b, int w) {
        gesendet.append({b.toString(), w});
        return verlaesst;
    };
    QVERIFY(Befehlssatz::SendTestsignal(senden));
    QCOMPARE(gesendet.size(), 2);
    QCOMPARE(gesendet[0].frame, QString("85 10 3 14 100 183 54"));
    QCOMPARE(gesendet[0].wartezeit, 30);
    QCOMPARE(gesendet[1].frame, QString("85 10 3 15 100 183 55"));
    QCOMPARE(gesendet[1].wartezeit, 300);
    // The second frame of the pair never goes without the first.
    gesendet.clear();
    // The callback records a frame before it reports failure, so the one entry is the first frame
    // of the pair.
    verlaesst = false;
    QVERIFY(!Befehlssatz::SendTestsignal(senden));
    QCOMPARE(gesendet.size(), 1);
}

// These settings go out as two identical frames, with a wait of 30 after the first and none after
// the second.
void TestBefehlssatz::specialDeviceSettingsSentTwice() {
    QList<Gesendet> gesendet;
    const auto senden = [&](const TBefehl& b, int w) {
        gesendet.append({b.toString(), w});
        return true;
    };
    QVERIFY(Befehlssatz::sendSetIgnaro("1193046", 3, 1, senden));
    QVERIFY(Befehlssatz::sendSetGasBrenner("1193046", 2, 4, senden));
    QCOMPARE(gesendet.size(), 4);
    QCOMPARE(gesendet[0].frame, QString("85 58 6 18 52 86 3 1 0 224"));
    QCOMPARE(gesendet[1].frame, gesendet[0].frame);
    QCOMPARE(gesendet[0].wartezeit, 30);
    QCOMPARE(gesendet[1].wartezeit, 0);
    QCOMPARE(gesendet[2].frame, QString("85 59 6 18 52 86 2 4 0 227"));
    QCOMPARE(gesendet[3].frame, gesendet[2].frame);
    QCOMPARE(gesendet[2].wartezeit, 30);
    QCOMPARE(gesendet[3].wartezeit, 0);

    // A bad identity must fail before the callback is called; the count stays at the four frames
    // sent above.
    QVERIFY(!Befehlssatz::sendSetIgnaro("16777216", 3, 1, senden));
    QVERIFY(!Befehlssatz::sendSetGasBrenner("", 1, 1, senden));
    QCOMPARE(gesendet.size(), 4);
}

void TestBefehlssatz::helpers() {
    // toRealBox leaves values up to 256 alone and takes 256 off larger ones: 257 becomes 1 and 355
    // becomes 99.
    QCOMPARE(Befehlssatz::toRealBox(255), 255);
    QCOMPARE(Befehlssatz::toRealBox(256), 256);
    QCOMPARE(Befehlssatz::toRealBox(257), 1);
    QCOMPARE(Befehlssatz::toRealBox(355), 99);
    // boxByte adds 100 and then reduces as toRealBox does, so box 156 gives 256 and box 157 gives
    // 1.
    QCOMPARE(Befehlssatz::boxByte(0), 100);
    QCOMPARE(Befehlssatz::boxByte(155), 255);
    QCOMPARE(Befehlssatz::boxByte(156), 256);
    QCOMPARE(Befehlssatz::boxByte(157), 1);
    QCOMPARE(Befehlssatz::boxByte(255), 99);
    QCOMPARE(Befehlssatz::channelByte(1), 103);
    QCOMPARE(Befehlssatz::channelByte(70), 172);
    QCOMPARE(Befehlssatz::channelByte(81), 183);
    // A blank stands before each number, the first included. Joined to a preceding blank this
    // makes the doubled blank that TBefehl::setDaten has to accept.
    QCOMPARE(Befehlssatz::showname4send("AB"), QString(" 65 66"));
    QCOMPARE(Befehlssatz::showname4send("A B\u00e4"), QString(" 65 32 66 228"));
    QCOMPARE(Befehlssatz::showname4send(""), QString());
    QCOMPARE(parseIdentity("16777215"), std::optional<int>(16777215));
    QCOMPARE(parseIdentity("16777216"), std::nullopt);
    // The wire carries the low byte of a held 256.
    QCOMPARE(Befehlssatz::FunkprogrammierungStarten("156")->toBytes(),
             QByteArray("\x55\x33\x05\x00\x00\x00\x00\x00\x38", 9));
    QCOMPARE(Befehlssatz::GeraetAnfragen("16777215")->toBytes(), QByteArray("\x55\x01\x03\xff\xff\xff\x01"));
    // The frame text holds 355 where the bytes carry 99; wire() must reduce it just as toBytes
    // does, or the check in frames() would compare different things.
    QCOMPARE(wire("85 23 4 18 52 86 355 26"), Befehlssatz::BoxAendern("1193046", 355)->toBytes());
}

// Building frames needs no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestBefehlssatz)
#include "tst_befehlssatz.moc"
