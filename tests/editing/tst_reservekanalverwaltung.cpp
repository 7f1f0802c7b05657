/*
 * Checks the functions that manage the list of 120 entries: the line shown for an entry, the
 * shortcuts and group letters still on offer, the length of a sequence and pasting a copied entry.
 * They work on a plain vector of owned entries passed in by the caller, so no window or document
 * is needed. Indexes 0 to 79 are single entries, 80 to 119 are group entries in pairs. The time
 * texts depend on a global switch for the minute form, which is set before each test.
 */
#include "app/zeittexte.h"
#include "editing/reservekanalverwaltung.h"

#include <QTest>

namespace RV = Reserveverwaltung;

namespace {

// The entries are default ones, with "-" as shortcut and id 0 throughout. A test that relies on an
// id matching the index has to set it itself.
RV::Eintraege eintraege(int n = 120) {
    RV::Eintraege e;
    for (int i = 0; i < n; ++i)
        e.push_back(std::make_unique<TReservekanal>());
    return e;
}

} // namespace

class TestReservekanalverwaltung : public QObject {
    Q_OBJECT
private slots:
    void init() { setMinutenformAktiv(true); }

    void listLines_data();
    void listLines();
    void shortcutList();
    void groupLetters();
    void durations_data();
    void durations();
    void pasteKeepsAFreeShortcutOnly_data();
    void pasteKeepsAFreeShortcutOnly();
};

void TestReservekanalverwaltung::listLines_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("line");
    QTest::newRow("entry 1") << 0 << " 1: N: D";
    QTest::newRow("entry 10") << 9 << "10: N: D";
    QTest::newRow("second page runs on") << 20 << "21: N: D";
    QTest::newRow("entry 80") << 79 << "80: N: D";
    // Both halves of a pair show the same number: index 80 and 81 give (index - 80) / 2 + 1 = 1,
    // and index 119 gives 20.
    QTest::newRow("group 1 activate") << 80 << "Gr.1: N: D";
    QTest::newRow("group 1 deactivate") << 81 << "Gr.1: N: D";
    QTest::newRow("group 20") << 119 << "Gr.20: N: D";
}

void TestReservekanalverwaltung::listLines() {
    QFETCH(int, index);
    QFETCH(QString, line);
    TReservekanal e;
    e.EName = "N";
    e.EBeschreibung = "D";
    QCOMPARE(RV::Listenzeile(index, e), line);
}

// Entries 1 and 2 have "a" and "B": the list offers every other character, case apart.
void TestReservekanalverwaltung::shortcutList() {
    RV::Eintraege e = eintraege();
    e[0]->EShortcut = "a";
    e[1]->EShortcut = "B";
    const QStringList list = RV::ShortcutListe(e);
    // "-", 26 small letters, 26 capitals and 10 digits make 63 items; the two taken ones are left
    // out.
    QCOMPARE(list.size(), 61);
    QCOMPARE(list.mid(0, 3), QStringList({"-", "b", "c"}));
    // Position 0 is "-" and b to z fill 1 to 25, so the capitals begin at 26, with B missing.
    QCOMPARE(list.mid(26, 3), QStringList({"A", "C", "D"}));
    QCOMPARE(list.last(), QString("9"));
    QCOMPARE(RV::ShortcutVergeben(e, "B"), 1);
    QCOMPARE(RV::ShortcutVergeben(e, "b"), -1);
    // The last argument names an entry to pass over, so an entry does not clash with its own
    // shortcut.
    QCOMPARE(RV::ShortcutVergeben(e, "B", 1), -1);
}

void TestReservekanalverwaltung::groupLetters() {
    const QStringList dev = RV::GruppeBezeichnungen("Dev");
    QCOMPARE(dev.size(), 28);
    QCOMPARE(dev.mid(0, 2), QStringList({"-", "A"}));
    QCOMPARE(dev.last(), QString("ALL"));
    // Position 0 is "-" and a to z fill 1 to 26, which leaves z and the word for all letters from
    // 26 on.
    QCOMPARE(RV::GruppeBezeichnungen("Ign").mid(26), QStringList({"z", "all"}));
    QCOMPARE(RV::GruppeBezeichnungen("-"), QStringList({"-"}));
    QCOMPARE(RV::partner(82), 83);
    QCOMPARE(RV::partner(83), 82);
}

void TestReservekanalverwaltung::durations_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tooLong");
    const int manager = RV::kManagerLaengsteDauerMs;
    const int vorlage = RV::kVorlageLaengsteDauerMs;
    // The two limits treat their round value differently: 600000 ms is already refused for the
    // manager, while 1200000 ms is still taken for the template.
    QTest::newRow("manager: ten minutes refused") << "000:10,00" << "010:10,00" << manager << "###,##" << true;
    QTest::newRow("manager: just below") << "000:10,00" << "010:09,99" << manager << "   599,99" << false;
    QTest::newRow("template: twenty minutes taken") << "000:10,00" << "020:10,00" << vorlage << "  1200,00" << false;
    QTest::newRow("template: above") << "000:10,00" << "020:10,01" << vorlage << "###,##" << true;
    // The placeholder text also stands for a missing or reversed time, so it does not imply the
    // too-long flag.
    QTest::newRow("end before start") << "000:20,00" << "000:10,00" << manager << "###,##" << false;
    QTest::newRow("no end time") << "000:10,00" << "" << manager << "###,##" << false;
    QTest::newRow("same row") << "001:00,50" << "001:00,50" << manager << "      0,00" << false;
}

void TestReservekanalverwaltung::durations() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, longest);
    QFETCH(QString, text);
    QFETCH(bool, tooLong);
    const RV::Dauer d = RV::DauerBerechnen(start, end, longest);
    QCOMPARE(d.text.trimmed(), text.trimmed());
    // The comparison above ignores padding. This one checks it exactly, against the formatter
    // itself, unless the result is the placeholder.
    QCOMPARE(d.text, d.text == "###,##" ? text : MsInSekundentext(ZeitInMs(end) - ZeitInMs(start)));
    QCOMPARE(d.zuLang, tooLong);
}

void TestReservekanalverwaltung::pasteKeepsAFreeShortcutOnly_data() {
    QTest::addColumn<QString>("sourceNow"); // the copied entry's shortcut when pasting
    QTest::addColumn<QString>("pasted");
    QTest::newRow("source still has it") << "a" << "-";
    QTest::newRow("source gave it up") << "-" << "a";
}

void TestReservekanalverwaltung::pasteKeepsAFreeShortcutOnly() {
    QFETCH(QString, sourceNow);
    QFETCH(QString, pasted);
    RV::Eintraege e = eintraege();
    e[0]->EShortcut = "a";
    e[0]->EName = "R 1";
    e[0]->EFunktion = 1;
    e[0]->EBox = 3;
    e[0]->EKanal = 7;
    TReservekanal kopie;
    // The copy is taken while entry 0 still has "a". Whether the shortcut is free is decided at
    // pasting, from what the entries hold then, not at copying.
    kopie.ReservekanalKopieren(*e[0]);
    e[0]->EShortcut = sourceNow;
    e[2]->EId = 2;
    RV::Einfuegen(e, 2, kopie);
    QCOMPARE(e[2]->EShortcut, pasted);
    QCOMPARE(e[2]->EName, QString("R 1"));
    QCOMPARE(e[2]->EKanal, 7);
    QCOMPARE(e[2]->EId, 2);
    // The valid indexes end at 119, so this call must return without touching the vector.
    RV::Einfuegen(e, 120, kopie); // outside the entries: nothing
}

QTEST_MAIN(TestReservekanalverwaltung)
#include "tst_reservekanalverwaltung.moc"
