/*
 * Checks how the record TGeraet turns raw answer bytes into the texts and numbers shown to the
 * operator, how it splits and rebuilds values made of several bytes, and which fields Copy takes
 * over. A test with a _data partner runs once per table row and fetches the row's cells by column
 * name. Tests that need a record build their own, so none depends on another having run. Some
 * display methods also write a counter back into the record; the tests preset that counter to 99
 * to see it replaced.
 */
#include "radio/befehlssatz.h"
#include "radio/unit_geraet.h"

#include <QHash>
#include <QTest>

namespace {
// Text lookup handed to the error code and short code methods. Keys are built from the bit number,
// and for short codes also from the bit's state, 0 or 1. A key missing from the table yields an
// empty string, and the expected texts below depend on which keys are missing.
QString sprachtext(const QString& key) {
    static const QHash<QString, QString> texte{
        {"errcode_7", "E7"},       {"errcode_0", "E0"},       {"kurzcode_7_0", "K7 aus"},
        {"kurzcode_7_1", "K7 an"}, {"kurzcode_6_1", "armed"}, {"kurzcode_0_0", "K0 aus"},
    };
    return texte.value(key);
}
} // namespace

class TestGeraet : public QObject {
    Q_OBJECT
private slots:
    void defaults();
    void box_data();
    void box();
    void boxRoundTrip();
    void typ_data();
    void typ();
    void anzeigen_data();
    void anzeigen();
    void errorcodes_data();
    void errorcodes();
    void kurzcodes_data();
    void kurzcodes();
    void setStatus_data();
    void setStatus();
    void identitaet_data();
    void identitaet();
    void copyKeepsOwnSettings();
    void indexOutsideIgnored();
    void sortValues();
};

void TestGeraet::defaults() {
    TGeraet g;
    QCOMPARE(g.FId, QString(" "));
    QVERIFY(g.Exists());
    QVERIFY(g.FZuZeichnen);
    QCOMPARE(g.FLetzteAktualisierung, QString("-"));
    QCOMPARE(g.FBox, 0);
    QCOMPARE(g.ausgabe_Box(), QString(" -"));
    QCOMPARE(g.getBoxen(0), 0);
    QCOMPARE(g.getBoxen(69), 0);
    QVERIFY(!g.FAktiv && !g.FSleep && !g.FAktivTat && !g.FOhmAktuell && !g.FIsInvert);
    QVERIFY(g.FName.isEmpty());
    // 999 is reported as long as no battery value has been entered; sortValues meets the same
    // number in its battery column.
    QCOMPARE(g.getBatterie(), 999);
    g.FBatterie = 5;
    QCOMPARE(g.getBatterie(), 5);

    QVERIFY(!TGeraet("0").Exists());
    QVERIFY(TGeraet("1193046").Exists());
    TGeraet h;
    // Spaces are removed inside the number as well as around it, so a grouped number gives the
    // same id as a plain one.
    h.setId(" 11 93 046 ");
    QCOMPARE(h.FId, QString("1193046"));
    // The valid type numbers are therefore 0 to 25. typ_data probes exactly this edge, so a new
    // type moves both places.
    QCOMPARE(int(GeraeteTypen.size()), 26);
}

// The byte holds the box number plus 100, modulo 256. Read backwards, a byte above 100 gives byte
// - 100 (255 gives 155) and a smaller one gives byte + 156 (1 gives 157, 99 gives 255). Byte 100
// lands on 256 as a number, while the text shows 0.
void TestGeraet::box_data() {
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("real");
    QTest::addColumn<QString>("text");
    QTest::newRow("0: box 156 or no box") << 0 << 156 << " -";
    QTest::newRow("1: box 157") << 1 << 157 << "157";
    QTest::newRow("99: box 255") << 99 << 255 << "255";
    QTest::newRow("100: box 0") << 100 << 256 << "0";
    QTest::newRow("101: box 1") << 101 << 1 << "1";
    QTest::newRow("255: box 155") << 255 << 155 << "155";
}

void TestGeraet::box() {
    QFETCH(int, raw);
    QFETCH(int, real);
    QFETCH(QString, text);
    TGeraet g("1");
    g.FBox = raw;
    QCOMPARE(g.getBoxReal(), real);
    QCOMPARE(g.ausgabe_Box(), text);
}

// Every box the builders encode comes back as itself; only box 156 shares its byte with
// "no box" and shows " -".
void TestGeraet::boxRoundTrip() {
    // Box 0 is not in the loop: with the offset of 100 its byte would be 100, which getBoxReal
    // reads as 256 and not as 0.
    for (int box = 1; box <= 255; ++box) {
        TGeraet g("1");
        // The mask keeps the value within one byte, as a receiver would send it. Box 200 gives 300
        // & 0xFF = 44, and 44 + 156 is 200 again.
        g.FBox = Befehlssatz::boxByte(box) & 0xFF;
        QCOMPARE(g.getBoxReal(), box);
        QCOMPARE(g.ausgabe_Box(), box == 156 ? QString(" -") : QString::number(box));
    }
}

void TestGeraet::typ_data() {
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "ERROR";
    QTest::newRow("1") << 1 << "DEV01";
    QTest::newRow("11") << 11 << "DEV11";
    QTest::newRow("12") << 12 << "TARVO";
    QTest::newRow("13") << 13 << "DEV13";
    QTest::newRow("25") << 25 << "DEV25";
    QTest::newRow("26") << 26 << "???";
    QTest::newRow("99 not yet answered") << 99 << "???";
    QTest::newRow("-1") << -1 << "???";
    QTest::newRow("255") << 255 << "???";
}

void TestGeraet::typ() {
    QFETCH(int, typ);
    QFETCH(QString, text);
    TGeraet g("1");
    g.setTyp(typ);
    QCOMPARE(g.ausgabe_Typ(), text);
}

// The answer bytes of a receiver test and what the operator sees of them.
void TestGeraet::anzeigen_data() {
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<QString>("gruppeText");
    QTest::addColumn<int>("pruefHigh");
    QTest::addColumn<int>("pruefLow");
    QTest::addColumn<QString>("pruefText");
    QTest::addColumn<int>("delayLow");
    QTest::addColumn<int>("delayHigh");
    QTest::addColumn<int>("delay");
    // The high byte counts 256 in both values: the checksum is 1 * 256 + 2 = 258 and the delay 232
    // + 3 * 256 = 1000. Mind the column order, high before low for the checksum but low before
    // high for the delay.
    QTest::newRow("group A") << 65 << "A" << 1 << 2 << "258" << 232 << 3 << 1000;
    QTest::newRow("group Z") << 90 << "Z" << 0 << 0 << "0" << 0 << 0 << 0;
    QTest::newRow("ignition letter") << 97 << "a" << 255 << 255 << "65535" << 255 << 255 << 65535;
    QTest::newRow("no group") << 0 << "" << 0 << 7 << "7" << 7 << 0 << 7;
}

void TestGeraet::anzeigen() {
    QFETCH(int, gruppe);
    QFETCH(QString, gruppeText);
    QFETCH(int, pruefHigh);
    QFETCH(int, pruefLow);
    QFETCH(QString, pruefText);
    QFETCH(int, delayLow);
    QFETCH(int, delayHigh);
    QFETCH(int, delay);
    TGeraet g("1");
    g.FSicherheitsgruppe = gruppe;
    g.FPruefsumme_High = pruefHigh;
    g.FPruefsumme_Low = pruefLow;
    g.FDelay_Low = delayLow;
    g.FDelay_High = delayHigh;
    QCOMPARE(g.ausgabe_Sicherheitsgruppe(), gruppeText);
    // Producing the letter must leave the stored number alone, since sorting uses the number.
    QCOMPARE(g.FSicherheitsgruppe, gruppe);
    QCOMPARE(g.ausgabe_Pruefsumme(), pruefText);
    QCOMPARE(g.Delay_berechnen(), delay);
    // The way back from the delay: 1000 is split into "232 3", low byte first.
    QCOMPARE(TGeraet::Delay_zerlegen(delay), QString("%1 %2").arg(delayLow).arg(delayHigh));
    QCOMPARE(g.ausgabe_Aktiv(), QString("inaktiv"));
    g.setAktiv(true);
    QCOMPARE(g.ausgabe_Aktiv(), QString("aktiv"));
}

// Bits are listed from 7 down to 0, each followed by the separator, the last one included. 129 is
// 128 + 1, so E7 comes before E0.
void TestGeraet::errorcodes_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("none") << 0 << "" << 0;
    QTest::newRow("bits 7 and 0") << 129 << "E7 || E0 || " << 2;
    // A set bit without a text still counts.
    QTest::newRow("bit 3 without text") << 8 << " || " << 1;
    QTest::newRow("all") << 255 << "E7 ||  ||  ||  ||  ||  ||  || E0 || " << 8;
}

void TestGeraet::errorcodes() {
    QFETCH(int, bits);
    QFETCH(QString, text);
    QFETCH(int, anzahl);
    TGeraet g("1");
    g.FErrorCodes = bits;
    // The wrong count shows that counting starts from zero on each call and does not add to what
    // the record held.
    g.FAnzahl_Errorcodes = 99;
    QCOMPARE(g.ausgabe_Errorcodes(sprachtext), text);
    QCOMPARE(g.FAnzahl_Errorcodes, anzahl);
    g.FAnzahl_Errorcodes = 99;
    // The count is worked out anew here as well, without a text lookup, because a set bit counts
    // whether or not it has a text.
    QCOMPARE(g.ausgabe_Anzahl_Errorcodes(), QString::number(anzahl));
}

// Unlike error codes, a short code has a text for the cleared bit too, and a state without a text
// is neither listed nor counted. For 129 bit 7 gives "K7 an", while bit 0 is set and has no text
// for that, so the count is 1.
void TestGeraet::kurzcodes_data() {
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("anzahl");
    QTest::newRow("none set") << 0 << "K7 aus || K0 aus || " << 2;
    QTest::newRow("bit 6 set") << 64 << "K7 aus || armed || K0 aus || " << 3;
    QTest::newRow("bits 7 and 0 set") << 129 << "K7 an || " << 1;
}

void TestGeraet::kurzcodes() {
    QFETCH(int, bits);
    QFETCH(QString, text);
    QFETCH(int, anzahl);
    TGeraet g("1");
    g.FKurzcodes = bits;
    QCOMPARE(g.ausgabe_Kurzcodes(sprachtext), text);
    QCOMPARE(g.FAnzahl_Kurzcodes, anzahl);
    g.FAnzahl_Kurzcodes = 99;
    // This count needs the lookup, because it depends on which states have a text.
    QCOMPARE(g.ausgabe_Anzahl_Kurzcodes(sprachtext), QString::number(anzahl));
}

// A colour other than 0 is stored as given. With colour 0 the rows for status 4 and 9 take the
// status number as colour, and those for 0, 8 and 10 keep the old 5. The value 2 for aktuell means
// leave FAktuell as it is; 0 and 1 are stored.
void TestGeraet::setStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("farbe");
    QTest::addColumn<int>("aktuell");
    QTest::addColumn<int>("farbeDanach");
    QTest::addColumn<int>("aktuellDanach");
    // The record starts with colour 5 and FAktuell 1.
    QTest::newRow("8, 0, 2: status only") << 8 << 0 << 2 << 5 << 1;
    QTest::newRow("8, 8, 0") << 8 << 8 << 0 << 8 << 0;
    QTest::newRow("4, 0, 1") << 4 << 0 << 1 << 4 << 1;
    QTest::newRow("9 takes its colour") << 9 << 0 << 0 << 9 << 0;
    QTest::newRow("0 keeps the colour") << 0 << 0 << 2 << 5 << 1;
    QTest::newRow("10 keeps the colour") << 10 << 0 << 2 << 5 << 1;
    QTest::newRow("colour given") << 3 << 6 << 2 << 6 << 1;
}

void TestGeraet::setStatus() {
    QFETCH(int, status);
    QFETCH(int, farbe);
    QFETCH(int, aktuell);
    QFETCH(int, farbeDanach);
    QFETCH(int, aktuellDanach);
    TGeraet g("1");
    g.FFarbe_erwartet = 5;
    g.FAktuell = 1;
    g.setStatus(status, farbe, aktuell);
    QCOMPARE(g.FStatus, status);
    QCOMPARE(g.FFarbe_erwartet, farbeDanach);
    QCOMPARE(g.FAktuell, aktuellDanach);
}

// An id is a 24 bit number sent as three bytes, highest first: 18 * 65536 + 52 * 256 + 86 =
// 1193046. 16777215 is the largest that fits.
void TestGeraet::identitaet_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("bytes");
    QTest::newRow("0") << 0 << "0 0 0";
    QTest::newRow("1193046") << 1193046 << "18 52 86";
    QTest::newRow("65536") << 65536 << "1 0 0";
    QTest::newRow("16777215") << 16777215 << "255 255 255";
}

void TestGeraet::identitaet() {
    QFETCH(int, id);
    QFETCH(QString, bytes);
    QCOMPARE(TGeraet::Id_zerlegen(id), bytes);
    const QStringList b = bytes.split(' ');
    QCOMPARE(TGeraet::Id_berechnen(b[0].toInt(), b[1].toInt(), b[2].toInt()), QString::number(id));
}

void TestGeraet::copyKeepsOwnSettings() {
    // The source gets values that differ from a new record's, so a field left out of Copy shows up
    // below. A new field in TGeraet needs a decision here: copied, or kept by the target.
    TGeraet quelle("4711");
    quelle.FGeraete_Nummer = 3;
    quelle.FTyp = 19;
    quelle.FBox = 105;
    quelle.FVelmora_gesamt_CH = 40;
    quelle.FDelay_High = 2;
    quelle.FOhmAktuell = true;
    quelle.FStatus = 4;
    quelle.FAktivTat = true;
    quelle.FAnzahl_Kurzcodes = 2;
    quelle.FReichweiteProzent = 80;
    quelle.FName = "Gerät-3";
    quelle.FZustand = 2;
    quelle.setBoxen(69, 214);
    quelle.setReichweite(9, 77);
    quelle.FZuZeichnen = false;
    quelle.FLetzteAktualisierung = "12:00:00";
    quelle.FPositionMin = 10;
    quelle.FAbbruchStatus = 1;

    TGeraet ziel("1");
    ziel.FPositionMin = 3;
    ziel.FIsInvert = true;
    ziel.Copy(quelle);
    QCOMPARE(ziel.FId, QString("4711"));
    QCOMPARE(ziel.FGeraete_Nummer, 3);
    QCOMPARE(ziel.FTyp, 19);
    QCOMPARE(ziel.ausgabe_Box(), QString("5"));
    QCOMPARE(ziel.FVelmora_gesamt_CH, 40);
    // Only the high byte was set in the source, so the delay is 2 * 256 = 512.
    QCOMPARE(ziel.Delay_berechnen(), 512);
    QVERIFY(ziel.FOhmAktuell && ziel.FAktivTat);
    QCOMPARE(ziel.FStatus, 4);
    QCOMPARE(ziel.FAnzahl_Kurzcodes, 2);
    QCOMPARE(ziel.FReichweiteProzent, 80);
    QCOMPARE(ziel.FName, QString("Gerät-3"));
    QCOMPARE(ziel.FZustand, 2);
    QCOMPARE(ziel.getBoxen(69), 214);
    QCOMPARE(ziel.getReichweite(9), 77);
    // Its own paint flag, refresh time and special-device settings stay.
    QVERIFY(ziel.FZuZeichnen);
    QCOMPARE(ziel.FLetzteAktualisierung, QString("-"));
    QCOMPARE(ziel.FPositionMin, 3);
    QVERIFY(ziel.FIsInvert);
    QCOMPARE(ziel.FAbbruchStatus, 0);
}

// Channel and range indexes come from receivers' answers; one outside the record is dropped.
void TestGeraet::indexOutsideIgnored() {
    // Valid indexes are 0 to 69 for the channels and 0 to 9 for the range slots. Reading outside
    // them returns 0, so callers cannot tell a bad index from an empty entry.
    TGeraet g("1");
    g.setBoxen(0, 12);
    g.setBoxen(70, 5);
    g.setBoxen(-1, 5);
    g.setReichweite(10, 5);
    QCOMPARE(g.getBoxen(0), 12);
    QCOMPARE(g.getBoxen(70), 0);
    QCOMPARE(g.getBoxen(-1), 0);
    QCOMPARE(g.getReichweite(10), 0);
    QCOMPARE(g.getReichweite(-1), 0);
}

void TestGeraet::sortValues() {
    TGeraet g("1");
    g.FGeraete_Nummer = 12;
    g.FBox = 0;
    g.FBelegte_CH = 30;
    g.FName = "Gerät-12";
    g.FTyp = 13;
    g.FErrorCodes = 3;
    g.FSicherheitsgruppe = 66;
    // The list carries plain numbers where the display has texts: box byte 0 sorts as 156 and not
    // as " -", the group as 66 and not as "B". The seventh entry is the number of set error bits,
    // 2 for the value 3, and asking for the list also stores it in the record.
    QCOMPARE(g.GetSortValues(), (QStringList{"12", "156", "999", "30", "Gerät-12", "13", "2", "66"}));
    QCOMPARE(g.FAnzahl_Errorcodes, 2);
}

// These tests need no GUI, so a core application is enough. The .moc file is included below
// because the Q_OBJECT class is declared in this .cpp file; without it the class's meta-object
// code would be missing at link time.
QTEST_GUILESS_MAIN(TestGeraet)
#include "tst_geraet.moc"
