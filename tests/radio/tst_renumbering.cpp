/*
 * Checks how receivers heard during a renumbering are collected and then written into a device
 * list. Identities go into a RenumberListe in the order heard, with repeats refused; the
 * collection is then either appended behind the existing devices or put in place of them. The
 * appending cases fill a fresh list from a data row, run the append and compare slots, names and
 * the identities that found no place. Slots are addressed by their number from 1 on, which a
 * helper turns into the list's position pair.
 */
#include "radio/geraeteliste.h"
#include "radio/renumbering.h"

#include <QTest>

class TestRenumbering : public QObject {
    Q_OBJECT
private slots:
    void collectsEachIdentityOnce();
    void appending_data();
    void appending();
    void replacingEmptiesTheList();
};

namespace {
// Returns a reference into the list, so the tests use it both to fill a slot and to read it back.
TGeraet& platz(Geraeteliste& liste, int n) {
    const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    return liste.geraet(p.i, p.j);
}
} // namespace

void TestRenumbering::collectsEachIdentityOnce() {
    RenumberListe sammlung;
    QVERIFY(sammlung.aufnehmen("1193046"));
    QVERIFY(sammlung.aufnehmen("7"));
    QVERIFY(!sammlung.aufnehmen("1193046"));
    QCOMPARE(sammlung.helpDevices().size(), 2u);
    // The second identity accepted gets number 2 and a name made from it; the identity "7" itself
    // has no influence on either.
    const TGeraet& zweiter = sammlung.helpDevices()[1];
    QCOMPARE(zweiter.FGeraete_Nummer, 2);
    QCOMPARE(zweiter.FName, QString("Gerät-2"));
    QVERIFY(zweiter.FAktiv && zweiter.FAktivTat && !zweiter.FSleep && !zweiter.FOhmAktuell);
    QCOMPARE(zweiter.FTyp, 99);
    QCOMPARE(zweiter.FStatus, 3);
    QCOMPARE(RenumberListe::vorschauZeile(2, zweiter, "on", "off"),
             (QStringList{"2", "7", "Gerät-2", "???", "0", "on"}));
}

void TestRenumbering::appending_data() {
    QTest::addColumn<QList<int>>("belegt");    // occupied slots, the last the highest
    QTest::addColumn<int>("hoechste");         // the number of the device in the highest
    QTest::addColumn<QStringList>("gehoert");  // identities heard, in order
    QTest::addColumn<QList<int>>("plaetze");   // where each heard one ends up, 0: not placed
    // Counting continues from the device number in the highest occupied slot, not from the slot:
    // slot 2 holds number 12, so the first new device goes to 13 and not to 3.
    QTest::newRow("after number 12") << QList<int>{1, 2} << 12 << QStringList{"501", "502", "503"}
                                     << QList<int>{13, 14, 15};
    // Identity "2" is already in slot 2 and uses up no number, so "503" follows directly at 14.
    QTest::newRow("the second known") << QList<int>{1, 2} << 12 << QStringList{"501", "2", "503"}
                                      << QList<int>{13, 2, 14};
    // After a sort the highest slot need not hold the highest number: slot 13 is taken.
    QTest::newRow("an occupied target") << QList<int>{1, 2, 13} << 12 << QStringList{"501", "502"}
                                        << QList<int>{14, 15};
    // Slot 200 is the last one: "501" still fits, "502" is reported back as not placed.
    QTest::newRow("up to 200") << QList<int>{199} << 199 << QStringList{"501", "502"} << QList<int>{200, 0};
    QTest::newRow("an empty list") << QList<int>{} << 0 << QStringList{"501", "502"} << QList<int>{1, 2};
}

void TestRenumbering::appending() {
    QFETCH(QList<int>, belegt);
    QFETCH(int, hoechste);
    QFETCH(QStringList, gehoert);
    QFETCH(QList<int>, plaetze);
    Geraeteliste liste;
    for (const int n : belegt) {
        TGeraet& g = platz(liste, n);
        g.FId = QString::number(n);
        // Only the highest occupied slot gets the number from the data row; the others carry their
        // slot number.
        g.FGeraete_Nummer = n == belegt.last() ? hoechste : n;
    }
    RenumberListe sammlung;
    for (const QString& id : gehoert)
        sammlung.aufnehmen(id);
    QStringList ohnePlatz;
    const QStringList nichtPlatziert = sammlung.anhaengen(liste);
    for (qsizetype k = 0; k < gehoert.size(); ++k) {
        const int n = plaetze[k];
        if (n == 0) {
            ohnePlatz << gehoert[k];
            QVERIFY(!liste.IdVorhanden(gehoert[k]));
            continue;
        }
        const TGeraet& g = platz(liste, n);
        QCOMPARE(g.FId, gehoert[k]);
        if (belegt.contains(n))
            continue; // the known device, untouched
        QCOMPARE(g.FGeraete_Nummer, n);
        QCOMPARE(g.FName, "Gerät-" + QString::number(n));
        QCOMPARE(g.FTyp, 99);
        QCOMPARE(g.FStatus, 3);
    }
    // The identities without a place must come back in the order they were heard, as the lists are
    // compared element by element.
    QCOMPARE(nichtPlatziert, ohnePlatz);
    for (const int n : belegt)
        QCOMPARE(platz(liste, n).FId, QString::number(n));
}

void TestRenumbering::replacingEmptiesTheList() {
    Geraeteliste liste;
    // Slot 4 lies just behind the three new devices and slot 50 far behind, so leftovers of the
    // old list would show in either place.
    for (const int n : {1, 2, 3, 4, 50})
        platz(liste, n).FId = QString::number(900 + n);
    RenumberListe sammlung;
    for (const char* id : {"501", "502", "503"})
        sammlung.aufnehmen(id);
    sammlung.ersetzen(liste);
    QCOMPARE(platz(liste, 1).FId, QString("501"));
    QCOMPARE(platz(liste, 3).FId, QString("503"));
    QCOMPARE(platz(liste, 3).FName, QString("Gerät-3"));
    QVERIFY(!platz(liste, 4).Exists());
    QVERIFY(!platz(liste, 50).Exists());
}

// Runs without an application object, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestRenumbering)
#include "tst_renumbering.moc"
