// The frames a reserve press sends, whether they may leave, and what it marks afterwards.
#include "console/reserveabschuss.h"
#include "editing/reservekanal.h"

#include <QtTest>

using namespace ReserveAbschuss;

namespace {
// The cast to quint8 matters where char is signed: the byte 200 would otherwise print as -56.
QString zahlen(const TBefehl& b) {
    QStringList t;
    for (char c : b.toBytes())
        t << QString::number(quint8(c));
    return t.join(' ');
}
} // namespace

// Follows a reserve press through its stages: building the pair of frames, deciding whether it may
// be sent, telling a selecting press from a firing one, finding the entry of a key, and marking
// the entry afterwards. Each stage is tested alone on TReservekanal objects, with no radio link
// behind it.
class TestReserveAbschuss : public QObject {
    Q_OBJECT
private slots:
    // Function 1 fires a box and channel, 2 starts a sequence, 3 activates a group and 4
    // deactivates one. The box goes out plus 100 and the channel plus 102, each as one byte, so
    // box 200 becomes 300 - 256 = 44 and channel 70 becomes 172.
    void frames_data() {
        QTest::addColumn<int>("funktion");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("kanal");
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<bool>("stundenForm");
        QTest::addColumn<QString>("erster");
        QTest::addColumn<QString>("zweiter");
        // Box and channel; box 200 goes out as its low byte.
        QTest::newRow("3/5") << 1 << 3 << 5 << "-" << false << "85 10 3 14 103 107 237" << "85 10 3 15 103 107 238";
        QTest::newRow("200/70") << 1 << 200 << 70 << "-" << false << "85 10 3 14 44 172 243"
                                << "85 10 3 15 44 172 244";
        // Rows at 65000 and 77340 ms.
        QTest::newRow("sequence minutes") << 2 << 0 << 0 << "-" << false << "85 11 6 0 253 232 210 4 0 204"
                                          << "85 12 6 0 253 232 210 4 0 205";
        // The minutes form sends 65000 ms as 253 * 256 + 232; the hours form sends hundredths, 25
        // * 256 + 100 = 6500. The length (77340 - 65000) / 10 = 1234 is in hundredths in both, low
        // byte first as 210 4.
        QTest::newRow("sequence hours") << 2 << 0 << 0 << "-" << true << "85 74 6 0 25 100 210 4 0 163"
                                        << "85 75 6 0 25 100 210 4 0 164";
        QTest::newRow("activate B") << 3 << 0 << 0 << "B" << false << "85 39 1 66 106" << "85 39 1 66 106";
        // A single letter travels as its character code, "B" as 66. "ALL" takes 91, the code after
        // "Z", and lower case "all" takes 123, the code after "z", so case must survive up to this
        // point.
        QTest::newRow("activate ALL") << 3 << 0 << 0 << "ALL" << false << "85 39 1 91 131" << "85 39 1 91 131";
        QTest::newRow("deactivate all") << 4 << 0 << 0 << "all" << false << "85 40 1 123 164"
                                        << "85 40 1 123 164";
        QTest::newRow("deactivate b") << 4 << 0 << 0 << "b" << false << "85 40 1 98 139" << "85 40 1 98 139";
    }
    void frames() {
        QFETCH(int, funktion);
        QFETCH(int, box);
        QFETCH(int, kanal);
        QFETCH(QString, gruppe);
        QFETCH(bool, stundenForm);
        TReservekanal e;
        e.EFunktion = funktion;
        e.EBox = box;
        e.EKanal = kanal;
        e.EDeactGruppe = gruppe;
        // The two times are the rows the sequence spans. They show up in the frames of function 2
        // and leave the other functions' expected bytes untouched.
        const auto rahmen = Befehle(e, stundenForm, 65000, 77340);
        // Stops the row here when no pair came back, because the next lines dereference the
        // optional.
        QVERIFY(rahmen);
        QTEST(zahlen(rahmen->erster), "erster");
        QTEST(zahlen(rahmen->zweiter), "zweiter");
    }

    // An entry with default values yields no frames. For the two group functions both "-" and an
    // empty text count as no group, so neither can reach the radio as a group letter.
    void noFramesWithoutAFunctionOrGroup() {
        TReservekanal e;
        QVERIFY(!Befehle(e, false));
        for (int f : {3, 4})
            for (const QString& g : {QString("-"), QString()}) {
                e.EFunktion = f;
                e.EDeactGruppe = g;
                QVERIFY(!Befehle(e, false));
            }
    }

    // Each function has its own condition. Firing a channel needs the console armed; a sequence
    // goes by darf alone, whatever scharf says. Group commands pass when armed, or when the group
    // key is on and the press comes from a group page. A missing function or group refuses even
    // with all four flags set.
    void sendDecision_data() {
        QTest::addColumn<int>("funktion");
        QTest::addColumn<QString>("gruppe");
        QTest::addColumn<bool>("scharf");
        QTest::addColumn<bool>("darf");
        QTest::addColumn<bool>("gruppenSeite");
        QTest::addColumn<bool>("gruppenScharf");
        QTest::addColumn<bool>("gesendet");
        QTest::newRow("channel armed") << 1 << "-" << true << false << false << false << true;
        QTest::newRow("channel not armed") << 1 << "-" << false << true << false << false << false;
        QTest::newRow("sequence may send") << 2 << "-" << false << true << false << false << true;
        // Armed but following another sender's show time.
        QTest::newRow("sequence may not") << 2 << "-" << true << false << false << false << false;
        QTest::newRow("group armed") << 3 << "B" << true << false << false << false << true;
        QTest::newRow("group key on a group page") << 4 << "B" << false << false << true << true << true;
        QTest::newRow("group key, reserve page") << 3 << "B" << false << false << false << true << false;
        QTest::newRow("group page, key off") << 3 << "B" << false << false << true << false << false;
        QTest::newRow("no group") << 4 << "-" << true << true << true << true << false;
        QTest::newRow("no function") << 0 << "-" << true << true << true << true << false;
    }
    void sendDecision() {
        QFETCH(int, funktion);
        QFETCH(QString, gruppe);
        QFETCH(bool, scharf);
        QFETCH(bool, darf);
        QFETCH(bool, gruppenSeite);
        QFETCH(bool, gruppenScharf);
        TReservekanal e;
        e.EFunktion = funktion;
        e.EDeactGruppe = gruppe;
        // The flags are filled in by position and all are bool, so swapping two would still
        // compile and quietly test something else.
        QTEST(SendenErlaubt(e, {scharf, darf, gruppenSeite, gruppenScharf}), "gesendet");
    }

    // With double-click on, a press on a new entry selects it and a second press on the same entry
    // fires. Firing clears the selection, so the third press on 7 starts over instead of firing
    // again.
    void preSelection_data() {
        QTest::addColumn<bool>("doppelklick");
        QTest::addColumn<QList<int>>("presses");   // entry indexes, negative for a right press
        QTest::addColumn<QList<bool>>("fired");
        QTest::newRow("double-click 5, 7, 7") << true << QList<int>{5, 7, 7} << QList<bool>{false, false, true};
        QTest::newRow("double-click fires once, then selects anew")
            << true << QList<int>{7, 7, 7} << QList<bool>{false, true, false};
        QTest::newRow("single press") << false << QList<int>{5, 7, 7} << QList<bool>{true, true, true};
        // A right press selects without firing, even in single press mode; the left press after it
        // fires at once.
        QTest::newRow("right only selects") << false << QList<int>{-7, 7} << QList<bool>{false, true};
        QTest::newRow("right then left with double-click")
            << true << QList<int>{-7, 7} << QList<bool>{false, true};
    }
    void preSelection() {
        QFETCH(bool, doppelklick);
        QFETCH(QList<int>, presses);
        QFETCH(QList<bool>, fired);
        // -1 means nothing is selected yet. The variable lives outside the loop because Ausloesen
        // carries the selection in it from one press to the next.
        int letzter = -1;
        QList<bool> ist;
        for (int p : presses)
            ist << Ausloesen(qAbs(p), letzter, doppelklick, p >= 0);
        QCOMPARE(ist, fired);
    }

    // The comparison respects case, and among equal shortcuts the lowest index wins: "x" stands at
    // 90 and 100 and gives 90. No match gives -1, so a caller must test for it before using the
    // result as an index.
    void shortcutFindsTheFirstExactMatch() {
        std::vector<std::unique_ptr<TReservekanal>> liste;
        for (int i = 0; i < 120; ++i)
            liste.push_back(std::make_unique<TReservekanal>());
        liste[3]->EShortcut = "X";
        liste[90]->EShortcut = "x";
        liste[100]->EShortcut = "x";
        QCOMPARE(ShortcutEintrag(liste, "x"), 90);
        QCOMPARE(ShortcutEintrag(liste, "X"), 3);
        QCOMPARE(ShortcutEintrag(liste, "y"), -1);
        QCOMPARE(ShortcutEintrag(liste, "-"), -1); // the text of "no shortcut"
    }

    // 80 and 81 form a pair in which one entry at a time carries the fired mark. Pressing 81 takes
    // the mark from 80, but the counters stay, so the second press on 80 brings its count to 2.
    void firingCountsAndMarksThePairsLastPress() {
        std::vector<std::unique_ptr<TReservekanal>> liste;
        for (int i = 0; i < 120; ++i)
            liste.push_back(std::make_unique<TReservekanal>());
        Abgefeuert(liste, 80, true);
        Abgefeuert(liste, 81, true);
        QCOMPARE(liste[81]->EAnzAbschuss, 1);
        QVERIFY(liste[81]->EAbgeschossen);
        QVERIFY(!liste[80]->EAbgeschossen);
        QVERIFY(liste[80]->EGeaendert);
        Abgefeuert(liste, 80, true);
        QCOMPARE(liste[80]->EAnzAbschuss, 2);
        QVERIFY(liste[80]->EAbgeschossen && !liste[81]->EAbgeschossen);
        // A reserve page has no pairs.
        Abgefeuert(liste, 4, false);
        // 4 and 5 are neighbours like 80 and 81, but with the pair flag off both keep their marks.
        Abgefeuert(liste, 5, false);
        QVERIFY(liste[4]->EAbgeschossen && liste[5]->EAbgeschossen);
        // The list holds indexes 0 to 119, so 120 is the first one past the end and must not be
        // touched.
        Abgefeuert(liste, 120, true); // outside the list: nothing
    }
};

// Unlike the guiless variant, this main creates a GUI application when the matching Qt modules are
// linked.
QTEST_MAIN(TestReserveAbschuss)
#include "tst_reserveabschuss.moc"
