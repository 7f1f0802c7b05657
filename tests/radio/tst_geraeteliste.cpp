/*
 * Checks the 200-slot device grid through its public calls: converting slots to numbers, finding
 * records, cell texts, scrolling, deleting and the rules for identities. A slot (a, b) has a from
 * 0 to 9 and b from 0 to 19, and the numbers start at b = 19 and run towards b = 0. Each slot owns
 * two text cells in row b: the number cell in column 2a and the view cell in column 2a + 1.
 */
#include "radio/geraeteliste.h"

#include <QSet>
#include <QTest>

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so the two must be renamed together.
class TestGeraeteliste : public QObject {
    Q_OBJECT
private slots:
    void slotAndNumber_data();
    void slotAndNumber();
    void positionIsOneLineLow();
    void lookupFindsFirstInSlotOrder();
    void displayOrderShowsSlots();
    void labelsAndLetter();
    void scrolling_data();
    void scrolling();
    void deleting_data();
    void deleting();
    void clearingGivesEveryRecordItsOwn();
    void firstFreeSlotAndHighestDevice();
    void identity_data();
    void identity();
    void identityInUseComparesNumbers();
    void numberCellsFollowTheDevices();
};

namespace {
// Occupies slot n with an identity "n * 11" and number n.
TGeraet& belegen(Geraeteliste& liste, int n) {
    // Number n lies at a = (n - 1) % 10 and b = 19 - (n - 1) / 10: 12 gives (1, 18). The reference
    // returned points into the grid, so a caller can change further fields of the record in place.
    const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = liste.geraet(p.i, p.j);
    g.FId = QString::number(n * 11);
    g.FGeraete_Nummer = n;
    return g;
}
QString idIn(const Geraeteliste& liste, int n) {
    const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    return liste.geraet(p.i, p.j).FId;
}
} // namespace

void TestGeraeteliste::slotAndNumber_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("1") << 1 << 0 << 19;
    QTest::newRow("10") << 10 << 9 << 19;
    QTest::newRow("11") << 11 << 0 << 18;
    QTest::newRow("199") << 199 << 8 << 0;
    QTest::newRow("200") << 200 << 9 << 0;
}

void TestGeraeteliste::slotAndNumber() {
    QFETCH(int, n);
    QFETCH(int, a);
    QFETCH(int, b);
    QCOMPARE(Geraeteliste::Geraet_Platz_durch_TarvoId(n), (TPosition{a, b}));
    QCOMPARE(Geraeteliste::Nummer(a, b), n);
}

void TestGeraeteliste::positionIsOneLineLow() {
    Geraeteliste liste;
    liste.geraet(3, 0).FId = "77";
    // Geraet_Position reports the row minus 1, so a device in row 0 comes back with -1. A negative
    // row is therefore no sign of a miss; PositionGefunden decides that.
    QCOMPARE(liste.Geraet_Position("77"), (TPosition{3, -1}));
    QCOMPARE(liste.GeraetZuId("77"), &liste.geraet(3, 0));
    QVERIFY(!Geraeteliste::PositionGefunden(liste.Geraet_Position("78")));
    QVERIFY(!Geraeteliste::PositionGefunden(liste.Geraet_Position("no_id")));
    QVERIFY(Geraeteliste::PositionGefunden(TPosition{999, 0}));
    QCOMPARE(liste.GeraetZuId("no_id"), nullptr);
}

void TestGeraeteliste::lookupFindsFirstInSlotOrder() {
    Geraeteliste liste;
    liste.geraet(5, 3).FId = "9";  // number 166
    liste.geraet(9, 18).FId = "9"; // number 20: first in slot order
    // The number decides which of two equal identities wins: 20 comes before 166 although its
    // column 9 is higher than 5. Row 18 is reported as 17.
    QCOMPARE(liste.Geraet_Position("9"), (TPosition{9, 17}));
}

void TestGeraeteliste::displayOrderShowsSlots() {
    Geraeteliste liste;
    liste.geraet(2, 7).FId = "5";
    QCOMPARE(&liste.AktuellesGeraetErmitteln(2, 7), &liste.geraet(2, 7));
    // A display order changed by hand shows another slot there, until it is rebuilt.
    liste.anzeigeReihenfolge[(19 - 7) * 10 + 2] = {19, 0};
    // Index (19 - 7) * 10 + 2 = 122 is number 123 less one. The entry holds the row before the
    // column, so {19, 0} leads to slot (0, 19).
    QCOMPARE(&liste.AktuellesGeraetErmitteln(2, 7), &liste.geraet(0, 19));
    liste.ReihenfolgeArrayErzeugen();
    QCOMPARE(liste.AktuellesGeraetErmitteln(2, 7).FId, QString("5"));
}

void TestGeraeteliste::labelsAndLetter() {
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    // A missing digit is padded with two blanks: four before 1, two before 12, none before 200.
    QCOMPARE(liste.zelle(0, 19), QString("    1:\r\n  ?"));
    QCOMPARE(liste.zelle(2, 18), QString("  12:\r\n  ?"));
    QCOMPARE(liste.zelle(18, 0), QString("200:\r\n  ?"));
    QCOMPARE(liste.zelle(1, 19), QString(" - "));

    // States 5 and 0 share the question mark. The cell is not reset between the steps, so each one
    // has to replace what the step before left.
    const QList<QPair<int, QString>> letters{{1, "T"}, {2, "A"}, {3, "S"}, {4, "R"}, {6, "D"}, {5, "?"}, {0, "?"}};
    for (const auto& [zustand, letter] : letters) {
        liste.geraet(1, 18).FZustand = zustand;
        liste.FunktionAnzeigen(1, 18);
        QCOMPARE(liste.zelle(2, 18), "  12:\r\n  " + letter);
    }
    // Every occurrence of the last character takes the letter: a device number that ends in
    // it changes too.
    liste.setZelle(4, 10, "  T:\r\n  T");
    liste.geraet(2, 10).FZustand = 2;
    liste.FunktionAnzeigen(2, 10);
    QCOMPARE(liste.zelle(4, 10), QString("  A:\r\n  A"));
}

void TestGeraeteliste::scrolling_data() {
    QTest::addColumn<int>("zeile");
    QTest::addColumn<int>("oben");
    QTest::addColumn<int>("neu");
    // 20 rows, 5 visible.
    QTest::newRow("visible") << 12 << 10 << 10;
    QTest::newRow("one below the visible ones") << 15 << 10 << 10;
    QTest::newRow("below") << 17 << 10 << 14;
    QTest::newRow("above") << 2 << 10 << 0;
    QTest::newRow("last row") << 19 << 0 << 14;
}

void TestGeraeteliste::scrolling() {
    QFETCH(int, zeile);
    QFETCH(int, oben);
    QFETCH(int, neu);
    QCOMPARE(Geraeteliste::uebersicht_scrollen(zeile, oben, 5, 20), neu);
}

void TestGeraeteliste::deleting_data() {
    QTest::addColumn<QList<int>>("belegt");
    QTest::addColumn<int>("geloescht");
    QTest::addColumn<QStringList>("danach"); // identities of slots 1..10, then 199 and 200
    // Index 0 to 9 stand for slots 1 to 10, index 10 for 199 and 11 for 200; "0" is the identity
    // of an empty slot.
    const QStringList leer(12, "0");
    QStringList fuenf = leer;
    fuenf[0] = "11";
    fuenf[1] = "22";
    fuenf[2] = "33";
    fuenf[3] = "44";
    fuenf[4] = "66";
    fuenf[5] = "77";
    fuenf[6] = "88";
    // Deleting 5 pulls 6, 7 and 8 up by one, which leaves 8 empty. The gap at 9 ends the move, so
    // 10 keeps its 110.
    QTest::newRow("slot 5, 6-8 follow, 9 empty") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 10} << 5
                                                 << QStringList(fuenf.mid(0, 9) + QStringList{"110", "0", "0"});
    QStringList letzter = leer;
    letzter[10] = "2189";
    QTest::newRow("slot 200") << QList<int>{199, 200} << 200 << letzter;
    QStringList voll = leer;
    for (int i = 0; i < 10; ++i)
        voll[i] = QString::number((i + 2) * 11);
    // In a full list slot 1 gets 22, slot 10 gets 121 and slot 199 gets 2200; just slot 200 ends
    // up empty.
    voll[10] = "2200";
    voll[11] = "0";
    QList<int> alle;
    for (int n = 1; n <= 200; ++n)
        alle << n;
    QTest::newRow("slot 1 of a full list") << alle << 1 << voll;
}

void TestGeraeteliste::deleting() {
    QFETCH(QList<int>, belegt);
    QFETCH(int, geloescht);
    QFETCH(QStringList, danach);
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    for (const int n : belegt)
        belegen(liste, n);
    const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(geloescht);
    liste.GeraetLoeschen(p.i, p.j);
    QStringList ids;
    for (const int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 199, 200})
        ids << idIn(liste, n);
    QCOMPARE(ids, danach);
    // Every slot keeps a record of its own.
    QSet<const TGeraet*> records;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 20; ++b)
            records.insert(&liste.geraet(a, b));
    // The set counts addresses. If the move left two slots with the same record, the count would
    // be 199, and a later change to one device would show up in the other.
    QCOMPARE(records.size(), 200);
}

void TestGeraeteliste::clearingGivesEveryRecordItsOwn() {
    Geraeteliste liste;
    belegen(liste, 3).FBatterie = 40;
    liste.GeraetelisteLeeren();
    QSet<const TGeraet*> records;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 20; ++b) {
            QVERIFY(!liste.geraet(a, b).Exists());
            QCOMPARE(liste.geraet(a, b).FStatus, 1);
            QCOMPARE(liste.zelle(2 * a + 1, b), QString("-"));
            records.insert(&liste.geraet(a, b));
        }
    QCOMPARE(records.size(), 200);
    QCOMPARE(liste.geraet(2, 19).FBatterie, 0);
}

void TestGeraeteliste::firstFreeSlotAndHighestDevice() {
    Geraeteliste liste;
    QCOMPARE(liste.hoechstesGeraet(), nullptr);
    QCOMPARE(*liste.ersterFreierPlatz(), (TPosition{0, 19}));
    belegen(liste, 1);
    belegen(liste, 3);
    belegen(liste, 57).FGeraete_Nummer = 12;
    // Slots 1 and 3 are taken, so 2 is the first free one, at (1, 19). Searching from 3 passes it
    // by and gives slot 4.
    QCOMPARE(*liste.ersterFreierPlatz(), (TPosition{1, 19}));
    QCOMPARE(*liste.freierPlatzAb(3), (TPosition{3, 19}));
    QCOMPARE(liste.hoechstesGeraet()->FGeraete_Nummer, 12);
    for (int n = 1; n <= 200; ++n)
        belegen(liste, n);
    // A full grid gives an empty optional, so a caller must test the result before dereferencing
    // it.
    QVERIFY(!liste.ersterFreierPlatz());
}

void TestGeraeteliste::identity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wert"); // -1: refused
    QTest::newRow("plain") << "1193046" << 1193046;
    QTest::newRow("blanks") << " 12 34 " << 1234;
    QTest::newRow("leading zero") << "0123" << 123;
    // The upper limit is 2^24 - 1. The next two rows go one past it and past the range of a 32-bit
    // int.
    QTest::newRow("largest") << "16777215" << 16777215;
    QTest::newRow("too large") << "16777216" << -1;
    QTest::newRow("far too large") << "99999999999" << -1;
    QTest::newRow("0 marks an empty slot") << "0" << -1;
    QTest::newRow("000") << "000" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("text") << "12a" << -1;
    QTest::newRow("sign") << "+12" << -1;
    QTest::newRow("negative") << "-5" << -1;
}

void TestGeraeteliste::identity() {
    QFETCH(QString, text);
    QFETCH(int, wert);
    const std::optional<int> gelesen = Geraeteliste::IdentitaetPruefen(text);
    QCOMPARE(gelesen.value_or(-1), wert);
}

void TestGeraeteliste::identityInUseComparesNumbers() {
    Geraeteliste liste;
    TGeraet& g = belegen(liste, 4);
    // Stored with a leading zero, the identity still counts as 123, since the comparison is by
    // value and not by text.
    g.FId = "0123";
    QVERIFY(liste.IdVorhanden("123"));
    QVERIFY(!liste.IdVorhanden("123", &g)); // the device itself
    QVERIFY(!liste.IdVorhanden("1234"));
    QVERIFY(!liste.IdVorhanden("0")); // empty slots hold no identity
}

void TestGeraeteliste::numberCellsFollowTheDevices() {
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    // Device numbers differ from slot numbers here. The digits are exchanged while the blanks of
    // the old label stay, so slot 12 shows two blanks before 130.
    belegen(liste, 1).FGeraete_Nummer = 5;
    belegen(liste, 12).FGeraete_Nummer = 130;
    belegen(liste, 3);
    liste.Geraetenummer_aktualisieren();
    QCOMPARE(liste.zelle(0, 19), QString("    5:\r\n  ?"));
    QCOMPARE(liste.zelle(2, 18), QString("  130:\r\n  ?"));
    QCOMPARE(liste.zelle(4, 19), QString("    3:\r\n  ?"));
    QCOMPARE(liste.zelle(6, 19), QString("    4:\r\n  ?")); // empty: untouched
}

// Runs without an application object, so the tests must not need an event loop. The moc file is
// included because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestGeraeteliste)
#include "tst_geraeteliste.moc"
