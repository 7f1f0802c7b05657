/*
 * Checks the console's rule functions by comparing their results with fixed tables of expected
 * values. Most tests come as a pair: the _data slot fills rows, and the slot of the same name runs
 * once for each row. Scaling, colours, time texts, radio frames and delays are plain input and
 * output, so their rows share no state. The device and ignition group tests first build a small
 * Geraeteliste or ShowTable of their own and then compare whole lists, so order, duplicates and
 * left-out entries are checked together.
 */
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/konsolenregeln.h"
#include "radio/geraeteliste.h"

#include <QTest>

namespace {

// Turns a refused command into the text "none", so that valid and invalid input can stand in one
// table and be compared as strings.
QString bytes(const std::optional<TBefehl>& b) { return b ? b->toString() : QStringLiteral("none"); }

// A device in slot number n (1..200).
TGeraet& platz(Geraeteliste& liste, int n) {
    // Slots run ten to a row, with the second index counting down from 19: slot 1 is (0, 19), slot
    // 12 is (1, 18), slot 150 is (9, 5) and slot 200 is (9, 0). Slot 201 would give -1 for b.
    const int a = (n - 1) % 10;
    const int b = 19 - (n - 1) / 10;
    return liste.geraet(a, b);
}

// Box numbers are stored with 100 added, so 105 is listed as box 5, and 0 means no box. The fixed
// type 13 is what appears as "DEV13" in the expected rows.
void geraet(Geraeteliste& liste, int n, const QString& id, int box, char gruppe, const QString& name, bool aktiv = false) {
    TGeraet& g = platz(liste, n);
    g.setId(id);
    g.FBox = box;
    g.FTyp = 13;
    g.FSicherheitsgruppe = gruppe;
    g.FName = name;
    g.FGeraete_Nummer = n;
    g.FAktiv = aktiv;
}

} // namespace

class TestKonsolenregeln : public QObject {
    Q_OBJECT
private slots:
    void skalierung_data() {
        QTest::addColumn<int>("breite");
        QTest::addColumn<int>("hoehe");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("nachHoehe");
        QTest::addColumn<int>("prozent");
        QTest::newRow("1024x768 width") << 1024 << 768 << 96 << false << 68;
        QTest::newRow("1024x768 width 120 dpi") << 1024 << 768 << 120 << false << 36;
        QTest::newRow("1920x1080") << 1920 << 1080 << 96 << false << 130;
        // The same screen drops from 130 to 100 percent when the resolution setting rises from 96
        // to 120 dpi.
        QTest::newRow("1920x1080 120 dpi") << 1920 << 1080 << 120 << false << 100;
        QTest::newRow("height mode") << 1920 << 1080 << 96 << true << 119;
        QTest::newRow("exactly the reference") << 1480 << 900 << 110 << false << 86;
        // Height counts even with nachHoehe off: at the same width of 1024, 600 lines give 55
        // percent where 768 give 68.
        QTest::newRow("1024 wide, other height") << 1024 << 600 << 96 << false << 55;
    }
    void skalierung() {
        QFETCH(int, breite);
        QFETCH(int, hoehe);
        QFETCH(int, dpi);
        QFETCH(bool, nachHoehe);
        QFETCH(int, prozent);
        QCOMPARE(KonsolenSkalierung(breite, hoehe, dpi, nachHoehe), prozent);
    }

    // delta is the show time minus the row's time in ms, so negative values lie ahead. With an
    // effect time of 3000 the limits belong to the colour they close or open: -2000 is already
    // green, 200 already yellow, 3000 still yellow and 3001 silver.
    void zellfarbe_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("farbe");
        QTest::addColumn<bool>("schwarz");
        using Z = Zeilenfarbe;
        QTest::newRow("due in 1.5 s") << -1500 << int(Z::Gruen) << true;
        QTest::newRow("due in 2 s") << -2000 << int(Z::Gruen) << true;
        QTest::newRow("due in 2.5 s") << -2500 << int(Z::Normal) << false;
        QTest::newRow("-200 red over green, font stays black") << -200 << int(Z::Rot) << true;
        QTest::newRow("now") << 0 << int(Z::Rot) << false;
        QTest::newRow("200 yellow over red") << 200 << int(Z::Gelb) << true;
        QTest::newRow("end of the effect") << 3000 << int(Z::Gelb) << true;
        QTest::newRow("done") << 3001 << int(Z::Silber) << true;
    }
    void zellfarbe() {
        QFETCH(int, delta);
        QFETCH(int, farbe);
        QFETCH(bool, schwarz);
        const Zellfarbe f = ZellfarbeLaufend(delta, 3000);
        QCOMPARE(int(f.grund), farbe);
        QCOMPARE(f.schriftSchwarz, schwarz);
    }
    void zellfarbeOhneEffektzeit() {
        // Without an effect time a row is done right after its red moment.
        QCOMPARE(ZellfarbeLaufend(150, 0).grund, Zeilenfarbe::Silber);
        QCOMPARE(ZeilenfarbeRgb(Zeilenfarbe::Gruen), 0x008000u);
        QCOMPARE(ZeilenfarbeRgb(Zeilenfarbe::Silber), 0xC0C0C0u);
    }

    void zeittexte_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("sekunden");
        QTest::newRow("hours, one digit") << "1:05:30,5" << 3930.5;
        QTest::newRow("hours, two digits") << "1:05:30,25" << 3930.25;
        // One or two digits after the comma count as a fraction, but three are dropped whole:
        // ",255" adds nothing to 3600 + 300 + 30 = 3930 seconds.
        QTest::newRow("hours, three digits: no fraction") << "1:05:30,255" << 3930.0;
        QTest::newRow("minutes") << "2:03,5" << 123.5;
        QTest::newRow("minutes ending at a quote") << "2\"03:5" << 123.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void zeittexte() {
        QFETCH(QString, text);
        QFETCH(double, sekunden);
        QCOMPARE(fnvalue(text), sekunden);
    }
    // Reading stops at the first character that cannot continue the number, so "12,5x" gives 12.5
    // and "4-2" gives 4. Text without a leading number gives 0 and no error.
    void value_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wert");
        QTest::newRow("plus, comma, tail") << "+12,5x" << 12.5;
        QTest::newRow("blanks") << "  7 " << 7.0;
        QTest::newRow("minus") << "-3.25s" << -3.25;
        QTest::newRow("minus inside ends") << "4-2" << 4.0;
        QTest::newRow("nothing") << "abc" << 0.0;
    }
    void value() {
        QFETCH(QString, text);
        QFETCH(double, wert);
        QCOMPARE(Value(text), wert);
    }

    // Digits are cut, not rounded: 307250 ms is 5 min 7.25 s and shows as 05:07.2.
    void anzeigetexte() {
        QCOMPARE(NaechsteZuendungText(307250), QStringLiteral("05:07.2"));
        // 6000000 ms is 100 minutes, which no longer fits two digits, so the text stays at its
        // ceiling. One millisecond less is still shown as a real time.
        QCOMPARE(NaechsteZuendungText(6000000), QStringLiteral("99:99.9"));
        QCOMPARE(NaechsteZuendungText(5999999), QStringLiteral("99:59.9"));
        QCOMPARE(NaechsteZuendungText(0), QStringLiteral("00:00.0"));
        // 90061230 ms would be 25:01:01,23. The show time is held at 24:59:59,9, a fixed text with
        // one decimal instead of two.
        QCOMPARE(ShowzeitText(90061230), QStringLiteral("24:59:59,9"));
        QCOMPARE(ShowzeitText(-1500), QStringLiteral("-00:00:01,50"));
        QCOMPARE(ShowzeitText(3723450), QStringLiteral("01:02:03,45"));
    }

    // Each frame is 85, a code, the count of data bytes, the data and a checksum, which is the low
    // byte of the sum of everything between 85 and itself. For the volume row: 57 + 6 + 0 + 18 +
    // 52 + 2 + 40 + 0 = 175. Identity 4660 is 18 * 256 + 52 and travels high byte first.
    void befehle_data() {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("volume") << bytes(AudioLautstaerke("4660", 40)) << "85 57 6 0 18 52 2 40 0 175";
        QTest::newRow("box 5 armed") << bytes(ModeAendernMittelsBox(5, 2)) << "85 45 2 105 2 154";
        QTest::newRow("identity off") << bytes(ModeAendernMittelsId("4660", 4)) << "85 46 4 0 18 52 4 124";
        // The distance travels in metres plus 1000, low byte first: 76 + 4 * 256 = 1100. The
        // offset keeps negative distances positive on the air, so -100 becomes 900, sent as 132 3.
        QTest::newRow("delay 100 m") << bytes(AudioDelay("4660", 100)) << "85 57 6 0 18 52 3 76 4 216";
        QTest::newRow("delay -100 m") << bytes(AudioDelay("4660", -100)) << "85 57 6 0 18 52 3 132 3 15";
        QTest::newRow("key 1") << bytes(AudioTasteSenden("4660", 1)) << "85 56 4 0 18 52 1 131";
        QTest::newRow("track 3") << bytes(AudioTrack("4660", 3)) << "85 57 6 0 18 52 1 3 0 137";
        QTest::newRow("bad identity") << bytes(AudioTasteSenden("12x", 1)) << "none";
        QTest::newRow("box out of range") << bytes(ModeAendernMittelsBox(256, 1)) << "none";
        // A value that does not fit its field yields no frame at all instead of a shortened one.
        // This holds for the box number and the volume as well.
        QTest::newRow("delay beyond 16 bits") << bytes(AudioDelay("4660", 70000)) << "none";
        QTest::newRow("volume beyond a byte") << bytes(AudioLautstaerke("4660", 256)) << "none";
    }
    void befehle() {
        QFETCH(QString, frame);
        QFETCH(QString, erwartet);
        QCOMPARE(frame, erwartet);
    }

    void delay() {
        // Typed or slid, a distance shows the same delay.
        QCOMPARE(DelayBerechnen(100), 291);
        QCOMPARE(DelayBerechnen(0), 0);
        // The fraction is cut toward zero. 100 m gives at least 291 ms, so 50 m is at least 145.5
        // ms, which rounding would turn into -146.
        QCOMPARE(DelayBerechnen(-50), -145);
    }

    // The four devices are entered out of slot order on purpose. Two share box 5, one has neither
    // box nor group, and one is active, so each list shows how it sorts, merges and leaves out.
    void geraetelisten() {
        Geraeteliste liste;
        geraet(liste, 3, "4660", 105, 'A', "one");
        geraet(liste, 150, "100", 105, 'B', "two", true);
        geraet(liste, 200, "200", 0, 0, "nobox");
        geraet(liste, 12, "300", 107, 'A', "three");
        // Slot order 1..200, all of them: slot 3 and 12 are among the first 100.
        QCOMPARE(IdListe(liste), QStringList({"4660", "300", "100", "200"}));
        // Box 5 appears once for its two devices, and the device without a box adds no entry.
        QCOMPARE(BoxListe(liste), QStringList({"5", "7"}));
        // "ALL" leads the list and is no group of a device; the group value 0 is left out.
        QCOMPARE(SicherheitsgruppenListe(liste), QStringList({"ALL", "A", "B"}));
        QCOMPARE(BoxZeilen(liste, "5"), (QVector<QStringList>{{"4660", "DEV13", "one"}, {"100", "DEV13", "two"}}));
        QCOMPARE(IdZeilen(liste, "300"), (QVector<QStringList>{{"7", "DEV13", "three"}}));
        // The columns here are slot, box, type, name and identity. Slot 150 is active and still
        // listed under its group.
        QCOMPARE(SicherheitsgruppenZeilen(liste, "B"), (QVector<QStringList>{{"150", "5", "DEV13", "two", "100"}}));
        // "ALL" lists the active devices as well; a device without a box shows "???".
        platz(liste, 200).FAktiv = true;
        QCOMPARE(SicherheitsgruppenZeilen(liste, "ALL").size(), 4);
        QCOMPARE(SicherheitsgruppenZeilen(liste, "ALL").last(),
                 (QStringList{"200", "???", "???", "nobox", "200"}));
    }

    void zuendgruppen() {
        ShowTable t;
        // Row 0 is the header, so four cues fill rows 1 to 4 and one blank row remains at the end.
        t.setRowCount(6);
        const QList<QStringList> zeilen = {{"1", "1/1", "00:00:01,00", "", "G1", "desc1"},
                                           {"2", "1/2", "00:00:02,00", "3", "G2", "desc2"},
                                           {"3", "1/3", "00:00:03,00", "1", "G1", "desc3"},
                                           {"4", "1/4", "00:00:04,00", "0", "G3", "desc4"}};
        for (int r = 0; r < zeilen.size(); ++r) {
            const QStringList& z = zeilen[r];
            t.setCell(0, r + 1, z[0]);
            t.setCell(1, r + 1, z[1]);
            t.setCell(2, r + 1, z[2]);
            t.setCell(5, r + 1, z[3]);
            t.setCell(6, r + 1, z[4]);
            t.setCell(8, r + 1, z[5]);
        }
        // An empty option is 0: the list goes on past it; option 3 is left out.
        QCOMPARE(ZuendgruppenListe(t), QStringList({"G1", "G3"}));
        // Rows 1 and 3 carry G1 in column 6 and come back in table order, cut down to columns 0,
        // 1, 2 and 8.
        QCOMPARE(ZuendgruppenZeilen(t, "G1"), (QVector<QStringList>{{"1", "1/1", "00:00:01,00", "desc1"},
                                                                    {"3", "1/3", "00:00:03,00", "desc3"}}));
        QVERIFY(ZuendgruppenZeilen(t, "G2").isEmpty());
    }
};

// Runs with a core application and no GUI, so nothing tested here may create a window. The moc
// include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestKonsolenregeln)
#include "tst_konsolenregeln.moc"
