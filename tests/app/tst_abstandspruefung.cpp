#include "app/abstandspruefung.h"
#include "app/boxconfig.h"
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "support/brennerfixture.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {
// Cues as box/channel, time in ms (a negative time gives an unreadable text), effect time,
// option.
struct Cue {
    QString boxKanal;
    int ms;
    QString effektzeit = "    0,00";
    QString option = "0";
};
} // namespace
Q_DECLARE_METATYPE(QList<Cue>)

namespace {
// Boxes 0..9: box 2 a liquid flame device, box 3 a gas flame projector, box 4 a CO2 jet,
// box 5 a 20-channel box, the rest 70 channels. The liquid channels of the fixture start at
// their own number and end four higher.
struct Pruefung {
    Pruefung() {
        dir.write("Brenner.xml", brennerFixtureXml());
        if (!boxen.BrennerXmlLaden().ok)
            qFatal("fixture not loaded");
        for (int b = 0; b < 10; ++b)
            boxen.boxes[size_t(b)] = {50, 100 + b, b == 2 ? 71 : b == 3 ? 72 : b == 4 ? 73 : b == 5 ? 20 : 70, 0};
        boxen.boxes_count = 10;
        boxen.boxeinstellungen_anzeigen();
    }
    void zeilen(const QList<Cue>& cues) {
        table.setRowCount(int(cues.size()) + 2);
        for (int i = 0; i < cues.size(); ++i) {
            const Cue& c = cues[i];
            table.setRow(i + 1, {QString::number(i + 1), c.boxKanal, c.ms < 0 ? "1:xx" : MsInZeit(c.ms), QString(),
                                 "0", c.option, QString(), c.effektzeit, QString()});
        }
    }
    TempProgramFolder dir{false};
    BoxConfig boxen;
    ShowTable table;
};
} // namespace

class TestAbstandspruefung : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setMinutenformAktiv(true); }
    void checkValidity_data();
    void checkValidity();
    void hoursFormReadsTheSame();
    void largestEffectTime();
};

void TestAbstandspruefung::checkValidity_data() {
    QTest::addColumn<QList<Cue>>("cues");
    QTest::addColumn<int>("konflikt"); // the row found for the last cue
    QTest::addColumn<int>("mindestabstand");
    using L = QList<Cue>;
    // Times carry hundredths: 0 and 10 ms apart.
    QTest::newRow("row 1") << L{{"1/3", 0}} << 1 << 0;
    QTest::newRow("same block at once") << L{{"1/3", 0}, {"1/8", 0}} << 1 << 10;
    QTest::newRow("same block 10 ms") << L{{"1/3", 0}, {"1/8", 10}} << 2 << 0;
    QTest::newRow("same channel at once") << L{{"1/3", 0}, {"1/3", 0}} << 1 << 10;
    QTest::newRow("channels 10 and 11") << L{{"1/10", 0}, {"1/11", 0}} << 2 << 0;
    QTest::newRow("other block") << L{{"1/3", 0}, {"1/13", 0}} << 2 << 0;
    QTest::newRow("20-channel box") << L{{"5/1", 0}, {"5/2", 0}} << 1 << 10;
    QTest::newRow("other box") << L{{"1/3", 0}, {"6/3", 0}} << 2 << 0;
    QTest::newRow("box 0") << L{{"0/3", 0}, {"0/3", 0}} << 2 << 0;
    QTest::newRow("deactivated row") << L{{"1/3", 0}, {"1/3", 0, "    0,00", "1"}} << 2 << 0;
    QTest::newRow("deactivated earlier row") << L{{"1/3", 0, "    0,00", "1"}, {"1/3", 0}} << 2 << 0;
    QTest::newRow("first conflict, newest first")
        << L{{"1/1", 0}, {"1/2", 0}, {"6/1", 0}, {"1/3", 0}} << 2 << 10;

    // The gas projector: the effect and its gap of 100 ms.
    QTest::newRow("gas low channels") << L{{"3/4", 0, "    1,00"}, {"3/9", 0}} << 2 << 0;
    QTest::newRow("gas too soon") << L{{"3/4", 0, "    1,00"}, {"3/20", 1090}} << 1 << 1100;
    QTest::newRow("gas in time") << L{{"3/4", 0, "    1,00"}, {"3/20", 1100}} << 2 << 0;
    QTest::newRow("gas same channel") << L{{"3/4", 0, "    1,00"}, {"3/4", 1090}} << 1 << 1100;

    // The liquid device: the effect, 20 ms per channel of head movement and its gap of 100 ms.
    // Channel 2 ends at 6, channel 10 starts at 10: 4 x 20 + 100.
    QTest::newRow("liquid too soon") << L{{"2/2", 0, "    1,00"}, {"2/10", 1170}} << 1 << 1180;
    QTest::newRow("liquid in time") << L{{"2/2", 0, "    1,00"}, {"2/10", 1180}} << 2 << 0;
    QTest::newRow("liquid 10 s later") << L{{"2/2", 0, "   20,00"}, {"2/10", 10000}} << 2 << 0;
    QTest::newRow("liquid just under 10 s") << L{{"2/2", 0, "   20,00"}, {"2/10", 9990}} << 1 << 20180;
    QTest::newRow("co2 passes") << L{{"4/2", 0, "    5,00"}, {"4/2", 0}} << 2 << 0;

    // Texts that do not read: that pair passes, the scan goes on.
    QTest::newRow("unreadable earlier time") << L{{"1/3", 0}, {"1/3", -1}, {"1/3", 0}} << 1 << 10;
    QTest::newRow("unreadable own time") << L{{"1/3", 0}, {"1/3", -1}} << 2 << 0;
    QTest::newRow("unreadable effect time")
        << L{{"3/20", 0, "    1,00"}, {"3/20", 500, "zwei"}, {"3/20", 600}} << 1 << 1100;
}

void TestAbstandspruefung::checkValidity() {
    QFETCH(QList<Cue>, cues);
    QFETCH(int, konflikt);
    QFETCH(int, mindestabstand);
    Pruefung p;
    p.zeilen(cues);
    const Abstandskonflikt k = CheckValidity(p.table, p.boxen, 0.1, 0.1, int(cues.size()));
    QCOMPARE(k.zeile, konflikt);
    QCOMPARE(k.mindestabstand, mindestabstand);
}

void TestAbstandspruefung::hoursFormReadsTheSame() {
    setMinutenformAktiv(false);
    Pruefung p;
    p.zeilen({{"3/4", 3600000, "    1,00"}, {"3/20", 3601090}});
    const Abstandskonflikt k = CheckValidity(p.table, p.boxen, 0.1, 0.25, 2);
    setMinutenformAktiv(true);
    QCOMPARE(k.zeile, 1);
    QCOMPARE(k.mindestabstand, 1250);
}

void TestAbstandspruefung::largestEffectTime() {
    Pruefung p;
    QCOMPARE(GroessteEffektzeitZeile(p.table), -1);
    p.zeilen({{"1/1", 0, "    2,50"}, {"1/2", 0, "kaputt"}, {"1/3", 0, "    7,05"}, {"1/4", 0, "    7,05"}});
    QCOMPARE(GroessteEffektzeitZeile(p.table), 3);
    // The spare row does not count.
    p.table.setCell(7, 5, "    9,00");
    QCOMPARE(GroessteEffektzeitZeile(p.table), 3);
}

QTEST_GUILESS_MAIN(TestAbstandspruefung)
#include "tst_abstandspruefung.moc"
