/*
 * Checks the XML form of the device list in both directions. Grids go through the writer into a
 * temporary file, whose bytes are compared with a stored fixture or with expected text. XML put
 * together in memory goes through the reader, which returns either 200 records, indexed by slot
 * number minus 1, or an error kind with a message and no records. The last test covers the
 * built-in example list.
 */
#include "radio/geraeteliste.h"
#include "radio/geraetelistedatei.h"

#include <QBuffer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

using GeraetelisteDatei::Gelesen;

namespace {

QByteArray fixture(const char* name) {
    // QUARNEL_SOURCE_DIR must expand to a string literal, because it is joined to the path at
    // compile time. A fixture that cannot be read gives an empty array, and the failure then shows
    // in the comparison with the written bytes.
    QFile f(QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/geraeteliste/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TGeraet& belegen(Geraeteliste& liste, int n, const QString& id) {
    const TPosition s = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = liste.geraet(s.i, s.j);
    g.FId = id;
    g.FGeraete_Nummer = n;
    return g;
}

// The grid of the fixture: slot 1 a full device, slot 12 one with every flag the other way.
void zweiGeraete(Geraeteliste& liste) {
    TGeraet& a = belegen(liste, 1, QStringLiteral("1193046"));
    a.FTyp = 4;
    a.FAktiv = true;
    a.FAktivTat = true;
    a.FBox = 103;
    // The umlaut and the ampersand make the name pass through both UTF-8 encoding and XML
    // escaping.
    a.FName = QStringLiteral("Bühne & links");
    a.FSicherheitsgruppe = 'A';
    TGeraet& b = belegen(liste, 12, QStringLiteral("150002"));
    b.FTyp = 99;
    b.FSleep = true;
    b.FBox = 112;
}

QByteArray schreiben(const Geraeteliste& liste, const QString& pfad) {
    // QSaveFile puts the file in place on commit(), so reading back has to wait for it. A failure
    // in any of the three steps gives an empty array.
    QSaveFile out(pfad);
    if (!out.open(QIODevice::WriteOnly) || !GeraetelisteDatei::schreiben(out, liste) || !out.commit())
        return {};
    QFile in(pfad);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

Gelesen lesen(const QByteArray& text) {
    QBuffer puffer;
    puffer.setData(text);
    puffer.open(QIODevice::ReadOnly);
    return GeraetelisteDatei::lesen(puffer);
}

// A list whose slot elements are given in order, each as its children.
QByteArray dokument(const QList<QByteArray>& plaetze) {
    QByteArray text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Geräte>\n";
    for (qsizetype i = 0; i < plaetze.size(); ++i) {
        // The element name carries the slot number, i + 1. The literal holds an umlaut, so this
        // source must stay UTF-8 to match the encoding declared in the header.
        const QByteArray name = "Gerät-" + QByteArray::number(i + 1);
        text += "  <" + name + ">" + plaetze[i] + "</" + name + ">\n";
    }
    return text + "</Geräte>\n";
}

const QByteArray kLeer = "<ID>0</ID>";
QByteArray geraet(const QByteArray& id, const QByteArray& mehr = {}) {
    // These are the children a device needs to be accepted. GeraeteNr is 1 whatever the slot, and
    // optional children go in through mehr.
    return "<ID>" + id + "</ID><GeraeteNr>1</GeraeteNr><Typ>5</Typ><Aktiv>-1</Aktiv><Box>104</Box>" + mehr;
}

} // namespace

class TestGeraetelisteDatei : public QObject {
    Q_OBJECT
private slots:
    void writesTheFixtureAndReadsItBack();
    void emptyGridGivesTwoHundredEmptySlots();
    void reading_data();
    void reading();
    void refused_data();
    void refused();
    void exampleList();
};

void TestGeraetelisteDatei::writesTheFixtureAndReadsItBack() {
    Geraeteliste liste;
    zweiGeraete(liste);
    QTemporaryDir dir;
    const QByteArray geschrieben = schreiben(liste, dir.filePath("Geräte.rgl"));
    // Compared byte for byte, so indentation, line ends and the order of children are part of the
    // format.
    QCOMPARE(geschrieben, fixture("zwei.rgl"));

    const Gelesen g = lesen(geschrieben);
    QVERIFY(g.ok());
    QCOMPARE(g.geraete.size(), std::size_t(200));
    const TGeraet& a = g.geraete[0];
    QCOMPARE(a.FId, QString("1193046"));
    QCOMPARE(a.FGeraete_Nummer, 1);
    QCOMPARE(a.FTyp, 4);
    QVERIFY(a.FAktiv && !a.FSleep && a.FAktivTat);
    QCOMPARE(a.FBox, 103);
    QCOMPARE(a.FName, QString("Bühne & links"));
    QCOMPARE(a.FSicherheitsgruppe, int('A'));
    const TGeraet& b = g.geraete[11];
    QCOMPARE(b.FId, QString("150002"));
    QCOMPARE(b.FTyp, 99);
    QVERIFY(!b.FAktiv && b.FSleep && !b.FAktivTat);
    QCOMPARE(b.FName, QString());
    QCOMPARE(b.FSicherheitsgruppe, 0);

    // Taken over and written again, the list gives the same bytes.
    Geraeteliste wieder;
    wieder.ZwischenDevicesToDevices(g.geraete);
    QCOMPARE(schreiben(wieder, dir.filePath("wieder.rgl")), geschrieben);
    // Slots 1 and 2 must not end up sharing one record after the list is taken over.
    QVERIFY(&wieder.geraet(0, 19) != &wieder.geraet(1, 19));
}

void TestGeraetelisteDatei::emptyGridGivesTwoHundredEmptySlots() {
    QTemporaryDir dir;
    const QByteArray text = schreiben(Geraeteliste(), dir.filePath("leer.rgl"));
    QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Geräte>\n  <Gerät-1>\n    <ID>0</ID>\n"));
    QVERIFY(text.endsWith("  <Gerät-200>\n    <ID>0</ID>\n  </Gerät-200>\n</Geräte>\n"));
    QCOMPARE(text.count("<ID>0</ID>"), 200);
    // Declaration and root make 2 lines, each slot 3, and the closing tag 1: 603 in all.
    QCOMPARE(text.count("\n"), 2 + 200 * 3 + 1);
    // The file must start directly with the declaration, without a UTF-8 byte order mark.
    QVERIFY(!text.startsWith("\xEF\xBB\xBF"));
}

void TestGeraetelisteDatei::reading_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("n");      // the slot looked at
    QTest::addColumn<QString>("id"); // "0": empty
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("sleep");
    QTest::addColumn<int>("gruppe");
    QTest::addColumn<bool>("aktivTat");

    // A list may end early: slots past the last element are read as empty. For rows with identity
    // 0 the columns after it are not compared.
    QList<QByteArray> zwoelf(12, kLeer);
    zwoelf[11] = geraet("77");
    QTest::newRow("12 elements: slot 12 read") << dokument(zwoelf) << 12 << "77" << "" << false << 0 << true;
    QTest::newRow("12 elements: slot 13 empty") << dokument(zwoelf) << 13 << "0" << "" << false << 0 << true;
    QList<QByteArray> sieben(8, kLeer);
    sieben[6] = "<ID>0</ID><Typ>3</Typ><Name>x</Name>";
    sieben[7] = geraet("8");
    QTest::newRow("ID 0 with more children") << dokument(sieben) << 7 << "0" << "" << false << 0 << true;
    QList<QByteArray> fuenfzehn(15, kLeer);
    // Two GeraeteNr elements, 3 and 1, both disagree with the slot; the device still gets number
    // 15. Sleep is accepted as a word, and 66 is the code of the letter B.
    fuenfzehn[14] = "<GeraeteNr>3</GeraeteNr>" + geraet("15", "<Name>Turm</Name><Sleep>True</Sleep>"
                                                               "<Sicherheitsgruppe>66</Sicherheitsgruppe>");
    QTest::newRow("GeraeteNr ignored, words") << dokument(fuenfzehn) << 15 << "15" << "Turm" << true << 66 << true;
    // A name that holds an element cannot be read as plain text, so the name of the slot element
    // takes its place.
    QTest::newRow("Name holding an element")
        << dokument({geraet("1", "<Name>a<b>c</b></Name>")}) << 1 << "1" << "Gerät-1" << false << 0 << true;
    QTest::newRow("blanks in ID, white space around")
        << dokument({"\n   <ID> 12 34 </ID>\n <Typ> 5 </Typ> <Aktiv>0</Aktiv> <Box>101</Box>\n"}) << 1 << "1234"
        << "" << false << 0 << true;
    QTest::newRow("bad Sicherheitsgruppe and Sleep fall back")
        << dokument({geraet("1", "<Sleep>ja</Sleep><Sicherheitsgruppe>A</Sicherheitsgruppe>")}) << 1 << "1" << ""
        << false << 0 << true;
    // Without AktivTat the flag is true, as the rows above expect; an explicit 0 clears it.
    QTest::newRow("AktivTat 0") << dokument({geraet("1", "<AktivTat>0</AktivTat>")}) << 1 << "1" << "" << false << 0
                                << false;
}

void TestGeraetelisteDatei::reading() {
    QFETCH(QByteArray, text);
    QFETCH(int, n);
    QFETCH(QString, id);
    const Gelesen g = lesen(text);
    QVERIFY2(g.ok(), qPrintable(g.meldung));
    QCOMPARE(g.geraete.size(), std::size_t(200));
    const TGeraet& r = g.geraete[n - 1];
    QCOMPARE(r.FId, id);
    if (id == "0") {
        QCOMPARE(r.FStatus, 1);
        return;
    }
    QFETCH(QString, name);
    QFETCH(bool, sleep);
    QFETCH(int, gruppe);
    QFETCH(bool, aktivTat);
    QCOMPARE(r.FGeraete_Nummer, n);
    QCOMPARE(r.FName, name);
    QCOMPARE(r.FSleep, sleep);
    QCOMPARE(r.FSicherheitsgruppe, gruppe);
    QCOMPARE(r.FAktivTat, aktivTat);
    QVERIFY(!r.FOhmAktuell);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(r.getReichweite(i), 999);
    // AktivTat picks the starting values: 3, 3 and 0 when set, 9, 9 and 6 when not.
    QCOMPARE(r.FStatus, aktivTat ? 3 : 9);
    QCOMPARE(r.FFarbe_erwartet, aktivTat ? 3 : 9);
    QCOMPARE(r.FZustand, aktivTat ? 0 : 6);
}

void TestGeraetelisteDatei::refused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("fehler");
    QTest::addColumn<QString>("meldung");
    const auto wert = int(Gelesen::Fehler::Wert);
    // The message names the slot element and the child that failed. Slot 1 is fine here, so the
    // error points to the second.
    QTest::newRow("bad Typ") << dokument({kLeer, "<ID>5</ID><Typ>x</Typ><Aktiv>0</Aktiv><Box>1</Box>"}) << wert
                             << "Gerät-2/Typ";
    QTest::newRow("missing Aktiv") << dokument({"<ID>5</ID><Typ>1</Typ><Box>1</Box>"}) << wert << "Gerät-1/Aktiv";
    QTest::newRow("bad Box") << dokument({geraet("5").replace("104", "1O4")}) << wert << "Gerät-1/Box";
    QTest::newRow("ID not a number") << dokument({geraet("12a")}) << wert << "Gerät-1/ID";
    QByteArray ohneFuenf = dokument({kLeer, kLeer, kLeer, kLeer, kLeer, kLeer});
    // The pattern ends in the bracket and so matches the opening and the closing tag, which keeps
    // the XML well-formed. Slot 6 still follows, and that makes 5 a gap and an error, unlike a
    // list that just ends early.
    ohneFuenf.replace("Gerät-5>", "Gerät-55>");
    QTest::newRow("Gerät-5 missing") << ohneFuenf << wert << "Gerät-5/ID";
    QTest::newRow("root not Geräte") << QByteArray("<?xml version=\"1.0\"?>\n<Show><Gerät-1><ID>0</ID></Gerät-1></Show>")
                                     << int(Gelesen::Fehler::KeineGeraeteliste) << "Show";
    QTest::newRow("not XML") << QByteArray("[last_devices]\r\ndevicename=x\r\n") << int(Gelesen::Fehler::KeinXml)
                             << "";
    // The first 80 bytes end inside the first slot element, after its complete ID.
    QTest::newRow("cut off") << dokument({geraet("1")}).left(80) << int(Gelesen::Fehler::KeinXml) << "";
}

void TestGeraetelisteDatei::refused() {
    QFETCH(QByteArray, text);
    QFETCH(int, fehler);
    QFETCH(QString, meldung);
    const Gelesen g = lesen(text);
    QCOMPARE(int(g.fehler), fehler);
    // A refusal leaves no partial list, even when slots before the bad one were readable.
    QVERIFY(g.geraete.empty());
    if (!meldung.isEmpty())
        QCOMPARE(g.meldung, meldung);
}

void TestGeraetelisteDatei::exampleList() {
    const std::vector<TGeraet> b = GeraetelisteDatei::beispielliste();
    QCOMPARE(b.size(), std::size_t(200));
    for (int n = 1; n <= 10; ++n) {
        const TGeraet& g = b[n - 1];
        // Identities run from 150001 to 150010 and the boxes from 1 to 10.
        QCOMPARE(g.FId, QString::number(150000 + n));
        QCOMPARE(g.FGeraete_Nummer, n);
        QCOMPARE(g.FTyp, 1);
        QVERIFY(g.FAktiv && !g.FSleep && g.FAktivTat && !g.FOhmAktuell);
        QCOMPARE(g.getBoxReal(), n);
        QCOMPARE(g.FStatus, 3);
    }
    QCOMPARE(b[10].FId, QString("0"));
    QCOMPARE(b[199].FId, QString("0"));
}

QTEST_GUILESS_MAIN(TestGeraetelisteDatei)
#include "tst_geraetelistedatei.moc"
