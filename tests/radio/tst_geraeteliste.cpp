#include "radio/geraeteliste.h"

#include <QTest>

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
};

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
    QCOMPARE(liste.Geraet_Position("9"), (TPosition{9, 17}));
}

void TestGeraeteliste::displayOrderShowsSlots() {
    Geraeteliste liste;
    liste.geraet(2, 7).FId = "5";
    QCOMPARE(&liste.AktuellesGeraetErmitteln(2, 7), &liste.geraet(2, 7));
    // A display order changed by hand shows another slot there, until it is rebuilt.
    liste.anzeigeReihenfolge[(19 - 7) * 10 + 2] = {19, 0};
    QCOMPARE(&liste.AktuellesGeraetErmitteln(2, 7), &liste.geraet(0, 19));
    liste.ReihenfolgeArrayErzeugen();
    QCOMPARE(liste.AktuellesGeraetErmitteln(2, 7).FId, QString("5"));
}

void TestGeraeteliste::labelsAndLetter() {
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    QCOMPARE(liste.zelle(0, 19), QString("    1:\r\n  ?"));
    QCOMPARE(liste.zelle(2, 18), QString("  12:\r\n  ?"));
    QCOMPARE(liste.zelle(18, 0), QString("200:\r\n  ?"));
    QCOMPARE(liste.zelle(1, 19), QString(" - "));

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

QTEST_APPLESS_MAIN(TestGeraeteliste)
#include "tst_geraeteliste.moc"
