/*
 * Checks what the device overview shows and computes: sorting the grid, the line, status and
 * colour of each view, cell colours, summary counts, ohm and range texts, the channel grid and the
 * check of a stored show. Tests set fields of a record, call a free function and compare its
 * result, in some cases also what it wrote back into the record. Lookups about the show, such as
 * whether a box is used, are passed in as callables and are small lambdas here. The checksum test
 * also works on global state, the time format switch and boxPruefsummen.
 */
#include "app/showtable.h"
#include "app/zeittexte.h"
#include "console/funkprogrammierung.h"
#include "radio/geraeteuebersicht.h"

#include <QTest>

// Makes the enum storable in a QVariant, which test data columns of this type need.
Q_DECLARE_METATYPE(Uebersicht)
Q_DECLARE_METATYPE(Gitterfarbe)

namespace {

// An existing, current, active receiver of type row 1 in slot n with device number n.
TGeraet& geraet(Geraeteliste& liste, int n, const QString& id = {}) {
    const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
    TGeraet& g = liste.geraet(p.i, p.j);
    // Without a given identity, slot 12 gets 1012.
    g.FId = id.isEmpty() ? QString::number(1000 + n) : id;
    g.FGeraete_Nummer = n;
    g.FTyp = 1;
    g.FAktiv = true;
    g.FAktuell = 1;
    return g;
}

QStringList idsInSlotOrder(const Geraeteliste& liste, int bis) {
    QStringList ids;
    for (int n = 1; n <= bis; ++n) {
        const TPosition p = Geraeteliste::Geraet_Platz_durch_TarvoId(n);
        ids << liste.geraet(p.i, p.j).FId;
    }
    return ids;
}

// Turns each list of address, time and flag into a row with the cells 1, 2 and 5. Rows start at 1,
// and the size plus 2 leaves row 0 and the last row blank. A list that is too short gives empty
// cells, since value() returns an empty string past the end.
ShowTable tabelle(const QList<QStringList>& zeilen) {
    ShowTable t;
    t.setRowCount(int(zeilen.size()) + 2);
    for (int i = 0; i < zeilen.size(); ++i) {
        t.setCell(1, i + 1, zeilen[i].value(0));
        t.setCell(2, i + 1, zeilen[i].value(1));
        t.setCell(5, i + 1, zeilen[i].value(2));
    }
    return t;
}

} // namespace

class TestGeraeteuebersicht : public QObject {
    Q_OBJECT
private slots:
    void sort_data();
    void sort();
    void sortPacksAndKeepsLastSlots();
    void overviewLine_data();
    void overviewLine();
    void overviewFillsCellsAndNumbers();
    void numberCell_data();
    void numberCell();
    void cellColour_data();
    void cellColour();
    void counts();
    void ohmTexts_data();
    void ohmTexts();
    void channelGrid();
    void rangeSymbols_data();
    void rangeSymbols();
    void channelColour_data();
    void channelColour();
    void channelUseIsBoundsChecked();
    void storedShowChecksum_data();
    void storedShowChecksum();
};

void TestGeraeteuebersicht::sort_data() {
    QTest::addColumn<int>("kriterium");
    QTest::addColumn<QStringList>("werte"); // per device in slots 1, 2, 3
    QTest::addColumn<QStringList>("erwartet");
    // A battery of 0 is not reported yet and sorts as 999.
    QTest::newRow("battery") << 2 << QStringList{"50", "0", "20"} << QStringList{"c", "a", "b"};
    // Texts compare by character code and not by the number in them: Box10 comes before Box9
    // because 1 is below 9, and both come before a because capitals have lower codes.
    QTest::newRow("name ordinal") << 4 << QStringList{"Box9", "Box10", "a"} << QStringList{"b", "a", "c"};
    QTest::newRow("upper before lower") << 4 << QStringList{"a", "B", "b"} << QStringList{"b", "a", "c"};
    // Devices a, b and c carry the numbers 3, 2 and 1, so equal names end up in the order c, b, a.
    QTest::newRow("ties by number") << 4 << QStringList{"x", "x", "x"} << QStringList{"c", "b", "a"};
    QTest::newRow("box") << 1 << QStringList{"130", "103", "101"} << QStringList{"c", "b", "a"};
}

void TestGeraeteuebersicht::sort() {
    // Criterion 1 sorts by FBox, 2 by FBatterie and 4 by FName; werte goes into the matching
    // field.
    QFETCH(int, kriterium);
    QFETCH(QStringList, werte);
    QFETCH(QStringList, erwartet);
    Geraeteliste liste;
    const QStringList ids{"a", "b", "c"};
    for (int k = 0; k < 3; ++k) {
        TGeraet& g = geraet(liste, k + 1, ids[k]);
        g.FGeraete_Nummer = 3 - k; // ties go by device number, not by slot
        if (kriterium == 2)
            g.FBatterie = werte[k].toInt();
        else if (kriterium == 1)
            g.FBox = werte[k].toInt();
        else
            g.FName = werte[k];
    }
    SortDevices(liste, kriterium);
    QCOMPARE(idsInSlotOrder(liste, 3), erwartet);
}

void TestGeraeteuebersicht::sortPacksAndKeepsLastSlots() {
    Geraeteliste liste;
    geraet(liste, 50, "x").FName = "b";
    geraet(liste, 7, "y").FName = "a";
    // Slots 199 and 200 take no part in sorting. Their name 0 comes before a and b, so if they
    // did, slot 1 would show it.
    geraet(liste, 199, "z").FName = "0";
    geraet(liste, 200, "w").FName = "0";
    // Slot 200 must keep the very same record and not an equal copy, hence the address is
    // remembered.
    TGeraet* letzter = &liste.geraet(9, 0);
    SortDevices(liste, 4);
    QCOMPARE(idsInSlotOrder(liste, 3), (QStringList{"y", "x", "0"}));
    QCOMPARE(liste.geraet(8, 0).FId, QString("z"));
    QCOMPARE(&liste.geraet(9, 0), letzter);
    // 198 slots less the 2 sorted devices leave 196 empty ones, so sorting has neither lost nor
    // duplicated a device.
    QCOMPARE(idsInSlotOrder(liste, 198).count("0"), 196);
}

void TestGeraeteuebersicht::overviewLine_data() {
    QTest::addColumn<Uebersicht>("u");
    // feld names what is changed on the base device and wert its new value. The last two columns
    // are what the call leaves in FStatus and FFarbe_erwartet.
    QTest::addColumn<QString>("feld");
    QTest::addColumn<int>("wert");
    QTest::addColumn<bool>("test"); // statusTest
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("farbe");
    // Status 0 / colour 0: left as the record had them.
    QTest::newRow("battery 5") << Uebersicht::Batterie << "batterie" << 5 << false << "   5%" << 5 << 4;
    // The status grades the value while the expected colour stays 4: a battery of 5 gives status
    // 5, 41 gives 6 and 100 gives 4.
    QTest::newRow("battery 41") << Uebersicht::Batterie << "batterie" << 41 << false << " 41%" << 6 << 4;
    QTest::newRow("battery 100") << Uebersicht::Batterie << "batterie" << 100 << false << "100%" << 4 << 4;
    // 101 is no valid percentage: the text is empty and the record keeps its status and colour.
    QTest::newRow("battery 101") << Uebersicht::Batterie << "batterie" << 101 << false << "" << 0 << 0;
    QTest::newRow("battery not current") << Uebersicht::Batterie << "aktuell" << 0 << false << "???" << 0 << 0;
    QTest::newRow("range 50") << Uebersicht::Reichweite << "reichweite" << 50 << false << " 50%" << 5 << 4;
    // 50 and 51 lie on either side of the border between status 5 and 6; 71 already has status 4.
    QTest::newRow("range 51") << Uebersicht::Reichweite << "reichweite" << 51 << false << " 51%" << 6 << 4;
    QTest::newRow("range 71") << Uebersicht::Reichweite << "reichweite" << 71 << false << " 71%" << 4 << 4;
    // What counts is whether the mode of the device agrees with statusTest. Agreement gives status
    // 4, the other mode 5, and the expected colour is 4 either way.
    QTest::newRow("armed in test") << Uebersicht::Status << "kurzcodes" << 2 << true << "Armed" << 5 << 4;
    QTest::newRow("armed in armed") << Uebersicht::Status << "kurzcodes" << 2 << false << "Armed" << 4 << 4;
    QTest::newRow("test in test") << Uebersicht::Status << "kurzcodes" << 0 << true << "Test" << 4 << 4;
    QTest::newRow("test in armed") << Uebersicht::Status << "kurzcodes" << 0 << false << "Test" << 5 << 4;
    // 34 is 32 + 2, so the sleep code comes on top of the armed code 2, and sleep wins.
    QTest::newRow("sleep over armed") << Uebersicht::Status << "kurzcodes" << 34 << true << "Sleep" << 7 << 7;
    QTest::newRow("identity current") << Uebersicht::Ueberblick << "aktuell" << 1 << false << "77" << 4 << 4;
    QTest::newRow("identity old") << Uebersicht::Ueberblick << "aktuell" << 0 << false << "77" << 3 << 3;
    QTest::newRow("type row 0") << Uebersicht::Ueberblick << "typ" << 0 << false << " - " << 0 << 0;
    QTest::newRow("type row 0 name") << Uebersicht::Name << "typ" << 0 << false << " -" << 0 << 0;
    QTest::newRow("group") << Uebersicht::Sicherheitsgruppe << "aktuell" << 1 << false << "C" << 4 << 4;
    QTest::newRow("group old") << Uebersicht::Sicherheitsgruppe << "aktuell" << 0 << false << "?" << 3 << 3;
    QTest::newRow("errors none") << Uebersicht::Prog_Error << "fehler" << 0 << false << "[keine_Fehler]" << 4 << 4;
    // 5 is binary 101: two bits are set, so two errors are reported.
    QTest::newRow("errors two") << Uebersicht::Prog_Error << "fehler" << 5 << false << "2 [vorhanden_Fehler]" << 5
                                << 4;
    // Box 5 (raw 105) is in the show, box 6 is not; raw 100 is box 256, beyond the bookkeeping.
    QTest::newRow("channels used active") << Uebersicht::Kanaele << "box" << 105 << false << "12 / 70" << 4 << 4;
    // Status 4 needs both a box that is in the show and an active device. One of them alone gives
    // status 5 with colour 2, and neither leaves the record as it was.
    QTest::newRow("channels unused active") << Uebersicht::Kanaele << "box" << 106 << false << "12 / 70" << 5 << 2;
    QTest::newRow("channels box 256") << Uebersicht::Kanaele << "box" << 100 << false << "12 / 70" << 5 << 2;
    QTest::newRow("channels used inactive") << Uebersicht::Kanaele << "inaktiv" << 105 << false << "12 / 70" << 5
                                            << 2;
    QTest::newRow("channels neither") << Uebersicht::Kanaele << "inaktiv" << 106 << false << "12 / 70" << 0 << 0;
    QTest::newRow("channels type 18") << Uebersicht::Kanaele << "typ" << 18 << false << "HAS NO CUES" << 4 << 4;
    QTest::newRow("stored show") << Uebersicht::Velmora << "pruefsumme" << 1 << false << "Prog." << 4 << 4;
    // Without a stored checksum the box decides: a used one gives status 5 while 4 is expected, an
    // unused one gives 6 for both.
    QTest::newRow("empty, box used") << Uebersicht::Velmora << "box" << 105 << false << "[detail_velmora_leer]" << 5
                                     << 4;
    QTest::newRow("empty, box unused") << Uebersicht::Velmora << "box" << 106 << false << "[detail_velmora_leer]"
                                       << 6 << 6;
}

void TestGeraeteuebersicht::overviewLine() {
    QFETCH(Uebersicht, u);
    QFETCH(QString, feld);
    QFETCH(int, wert);
    QFETCH(bool, test);
    QFETCH(QString, zeile);
    QFETCH(int, status);
    QFETCH(int, farbe);
    // The base device is active and current, with box 5 from raw 105, 12 occupied channels and
    // group C. A row changes one field of it, except for inaktiv, which sets the box and clears
    // FAktiv.
    TGeraet g("77");
    g.FTyp = 1;
    g.FAktiv = true;
    g.FAktuell = 1;
    g.FBox = 105;
    g.FBelegte_CH = 12;
    g.FSicherheitsgruppe = 'C';
    if (feld == "batterie")
        g.FBatterie = wert;
    else if (feld == "reichweite")
        g.FReichweiteProzent = wert;
    else if (feld == "kurzcodes")
        g.FKurzcodes = wert;
    else if (feld == "aktuell")
        g.FAktuell = wert;
    else if (feld == "typ")
        g.FTyp = wert;
    else if (feld == "fehler")
        g.FErrorCodes = wert;
    else if (feld == "box")
        g.FBox = wert;
    else if (feld == "inaktiv") {
        g.FBox = wert;
        g.FAktiv = false;
    } else if (feld == "pruefsumme")
        g.FPruefsumme_Low = wert;
    // Both fields are cleared after the setup, so a 0 after the call shows that the view left them
    // alone.
    g.FStatus = 0;
    g.FFarbe_erwartet = 0;
    UebersichtUmfeld umfeld;
    umfeld.statusTest = test;
    // The brackets prove that the text came from this lookup and show which key was asked for.
    umfeld.sprachtext = [](const QString& k) { return "[" + k + "]"; };
    umfeld.boxInShow = [](int box) {
        // Raw box 100 means box 256, which must be stopped before this lookup is called. The
        // assertion fires just in builds where Q_ASSERT is active.
        Q_ASSERT(box >= 0 && box <= 255);
        return box == 5;
    };
    umfeld.boxVerwendet = [](int box) { return box == 5; };
    // The call returns the line and writes status and colour into g, so it has to run before the
    // two checks below.
    QCOMPARE(UebersichtZeile(u, g, umfeld), zeile);
    QCOMPARE(g.FStatus, status);
    QCOMPARE(g.FFarbe_erwartet, farbe);
}

void TestGeraeteuebersicht::overviewFillsCellsAndNumbers() {
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    TGeraet& g = geraet(liste, 12, "77");
    g.FGeraete_Nummer = 7; // renumbered: the number cell follows the record
    g.FBox = 105;
    // The environment stays at its defaults, without any lookups set; this view has to get by
    // without them.
    UebersichtFuellen(liste, Uebersicht::Ueberblick, {});
    QCOMPARE(liste.zelle(3, 18), QString("77\r\nBox 5\r\n" + g.ausgabe_Typ()));
    // The label is rewritten to a width of three, so 7 gets two blanks, and the part after the
    // number stays.
    QCOMPARE(liste.zelle(2, 18), QString("  7:\r\n  ?"));
    // Cell (5, 18) belongs to slot 13, which has no device, so this text is a leftover that the
    // next fill must remove.
    liste.setZelle(5, 18, "old\r\nBox 3\r\nDEV01");
    UebersichtFuellen(liste, Uebersicht::Ueberblick, {});
    QCOMPARE(liste.zelle(5, 18), QString(" - ")); // a device sorted away leaves no lines
    QCOMPARE(liste.zelle(4, 18), QString("  13:\r\n  ?"));
}

void TestGeraeteuebersicht::numberCell_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("erwartet");
    // The part from the colon on is kept, and the number before it is rewritten to a width of
    // three: 5 gets two blanks, 42 one and 150 none.
    QTest::newRow("2 blanks") << "    1:\r\n  T" << 5 << "  5:\r\n  T";
    QTest::newRow("1 blank") << "    1:\r\n  T" << 42 << " 42:\r\n  T";
    QTest::newRow("none") << "    1:\r\n  T" << 150 << "150:\r\n  T";
    // With 200 the text is returned as it was, old number included.
    QTest::newRow("200 unchanged") << "    1:\r\n  T" << 200 << "    1:\r\n  T";
    // Without a colon the whole text is kept and the number goes in front of it.
    QTest::newRow("no colon") << "T" << 3 << "  3T";
}

void TestGeraeteuebersicht::numberCell() {
    QFETCH(QString, text);
    QFETCH(int, nummer);
    QFETCH(QString, erwartet);
    QCOMPARE(NummerZelleAktualisieren(text, nummer), erwartet);
}

void TestGeraeteuebersicht::cellColour_data() {
    QTest::addColumn<QString>("fall");
    QTest::addColumn<int>("spalte");
    QTest::addColumn<int>("zeile");
    // Fill, left line and right line of one cell. Even columns are number cells, odd ones view
    // cells.
    QTest::addColumn<Gitterfarbe>("fuellung");
    QTest::addColumn<Gitterfarbe>("links");
    QTest::addColumn<Gitterfarbe>("rechts");
    using Z = Gitterfarbe;
    // The device sits in slot (1, 5): columns 2 and 3 of row 5.
    QTest::newRow("empty") << "leer" << 3 << 5 << Z::Grau << Z::Grau << Z::Unveraendert;
    // Column 0 is at the edge of the grid, and its left line is not changed.
    QTest::newRow("empty column 0") << "leer" << 0 << 5 << Z::Grau << Z::Unveraendert << Z::Unveraendert;
    // In row 0, column 16 belongs to a = 8 and so to slot 199, and column 19 to a = 9 and slot
    // 200. These two are black when empty, where the slots above are grey.
    QTest::newRow("empty slot 199") << "leer" << 16 << 0 << Z::Schwarz << Z::Schwarz << Z::Unveraendert;
    QTest::newRow("empty slot 200") << "leer" << 19 << 0 << Z::Schwarz << Z::Schwarz << Z::Unveraendert;
    QTest::newRow("type row 0") << "typ0" << 2 << 5 << Z::Rot << Z::Rot << Z::Unveraendert;
    QTest::newRow("inactive") << "inaktiv" << 3 << 5 << Z::Silber << Z::Silber << Z::Unveraendert;
    // With an active device of a valid type, the left line of a number cell is white, while that
    // of a view cell takes the colour of the fill, selection aside.
    QTest::newRow("awaiting answer") << "zustand5" << 2 << 5 << Z::Schaltflaeche << Z::Weiss << Z::Unveraendert;
    QTest::newRow("number green with T") << "4T" << 2 << 5 << Z::Gruen << Z::Weiss << Z::Unveraendert;
    // Status and expected colour are 4 as in the row before; the letter alone turns green into
    // orange-red.
    QTest::newRow("number orange-red") << "4A" << 2 << 5 << Z::Orangerot << Z::Weiss << Z::Unveraendert;
    QTest::newRow("view orange-red") << "4A" << 3 << 5 << Z::Orangerot << Z::Orangerot << Z::Unveraendert;
    QTest::newRow("view status 6") << "6" << 3 << 5 << Z::Gelb << Z::Gelb << Z::Unveraendert;
    QTest::newRow("number colour 9") << "9" << 2 << 5 << Z::Hellorange << Z::Weiss << Z::Unveraendert;
    QTest::newRow("sleep letter blue") << "4S" << 3 << 5 << Z::Blau << Z::Blau << Z::Unveraendert;
    QTest::newRow("deactivated letter") << "4D" << 2 << 5 << Z::Hellorange << Z::Weiss << Z::Unveraendert;
    // A selected device gets a yellow line between its two cells: the right line of the number
    // cell and the left line of the view cell. The number cell is also filled yellow, while the
    // view cell keeps its own colour.
    QTest::newRow("selected number") << "gewaehlt" << 2 << 5 << Z::Gelb << Z::Weiss << Z::Gelb;
    QTest::newRow("selected view") << "gewaehlt" << 3 << 5 << Z::Gruen << Z::Gelb << Z::Unveraendert;
    // These four rows share status 6 and differ in checksum, box and letter. A checksum gives
    // green. Without one, a used box gives red, an unused box orange-red, and an unused box with a
    // question mark as letter yellow.
    QTest::newRow("stored show green") << "velmora prog" << 3 << 5 << Z::Gruen << Z::Gruen << Z::Unveraendert;
    QTest::newRow("stored show missing") << "velmora box" << 3 << 5 << Z::Rot << Z::Rot << Z::Unveraendert;
    QTest::newRow("stored show unused") << "velmora" << 3 << 5 << Z::Orangerot << Z::Orangerot << Z::Unveraendert;
    QTest::newRow("stored show unknown") << "velmora ?" << 3 << 5 << Z::Gelb << Z::Gelb << Z::Unveraendert;
}

void TestGeraeteuebersicht::cellColour() {
    QFETCH(QString, fall);
    QFETCH(int, spalte);
    QFETCH(int, zeile);
    QFETCH(Gitterfarbe, fuellung);
    QFETCH(Gitterfarbe, links);
    QFETCH(Gitterfarbe, rechts);
    Geraeteliste liste;
    liste.Geraetenummern_eintragen();
    Uebersicht u = Uebersicht::Ueberblick;
    TPosition akt;
    if (fall != "leer") {
        // Slot (1, 5) is number (19 - 5) * 10 + 1 + 1 = 142. Raw box 107 is box 7, which the
        // lookup below reports as unused.
        TGeraet& g = geraet(liste, Geraeteliste::Nummer(1, 5));
        g.FBox = 107;
        g.FStatus = 4;
        g.FFarbe_erwartet = 4;
        QString buchstabe = "T";
        if (fall == "typ0")
            g.FTyp = 0;
        else if (fall == "inaktiv")
            g.FAktiv = false;
        else if (fall == "zustand5")
            g.FZustand = 5;
        else if (fall.startsWith("4"))
            buchstabe = fall.mid(1);
        else if (fall == "6" || fall == "9")
            g.FStatus = g.FFarbe_erwartet = fall.toInt();
        else if (fall == "gewaehlt")
            akt = {1, 5};
        else if (fall.startsWith("velmora")) {
            u = Uebersicht::Velmora;
            g.FStatus = 6;
            // The comparison yields 1 or 0, so a checksum is set in just this one case.
            g.FPruefsumme_High = fall == "velmora prog";
            g.FBox = fall == "velmora box" ? 105 : 107;
            if (fall == "velmora ?")
                buchstabe = "?";
        }
        // Has to come after Geraetenummern_eintragen, which would put a question mark in place of
        // the letter. The last character is what the letter rows are about.
        liste.setZelle(2, 5, " 75:\r\n  " + buchstabe);
    }
    const auto f = GeraeteZellenFarbe(liste, spalte, zeile, u, akt, [](int box) { return box == 5; });
    QCOMPARE(f.fuellung, fuellung);
    QCOMPARE(f.links, links);
    QCOMPARE(f.rechts, rechts);
}

void TestGeraeteuebersicht::counts() {
    Geraeteliste liste;
    // Index k goes to slot k + 1. States 1, 2 and 3 are counted as test, armed and sleep, and 0 as
    // undetermined; the device in state 5 is active but falls under none of these.
    const int zustaende[] = {1, 1, 2, 3, 0, 5};
    // 80, 60, 70 and 30 count here, and the summary shows the lowest of them.
    const int batterien[] = {80, 60, 0, 70, 10, 30};
    for (int k = 0; k < 6; ++k) {
        TGeraet& g = geraet(liste, k + 1);
        g.FZustand = zustaende[k];
        g.FBatterie = batterien[k];
    }
    liste.geraet(1, 19).FErrorCodes = 4;
    // This device has a state, a low battery and an error, so it would distort those totals if it
    // were included. It counts just in gesamt and inaktiv.
    TGeraet& aus = geraet(liste, 30);
    aus.FAktiv = false;
    aus.FZustand = 1;
    aus.FBatterie = 5;
    aus.FErrorCodes = 1;
    const Geraetezahlen z = ZusammenfassungErmitteln(liste);
    QCOMPARE(z.gesamt, 7);
    QCOMPARE(z.aktiv, 6);
    QCOMPARE(z.inaktiv, 1);
    QCOMPARE(z.test, 2);
    QCOMPARE(z.armed, 1);
    QCOMPARE(z.sleep, 1);
    QCOMPARE(z.unbestimmt, 1);
    QCOMPARE(z.fehler, 1);
    // Test, armed and sleep add up to 2 + 1 + 1 = 4. The 5 in the next line equals the 6 active
    // devices less the undetermined one.
    QCOMPARE(z.aktiveAntworten(), 4);
    QCOMPARE(z.verwendet(), 5);
    // The undetermined 10 % and the inactive 5 % do not count, nor the unreported 0.
    QCOMPARE(z.batterieText(), QString("30%"));
    // With no battery to take the lowest of, the text is 100%.
    QCOMPARE(ZusammenfassungErmitteln(Geraeteliste{}).batterieText(), QString("100%"));
}

void TestGeraeteuebersicht::ohmTexts_data() {
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << 7 << "  7";
    QTest::newRow("42") << 42 << "42";
    // The part above 100 is shown, followed by OL: 150 gives 50. For 201 the part above 200
    // follows an arrow.
    QTest::newRow("150") << 150 << "50 OL";
    QTest::newRow("200") << 200 << "OL";
    QTest::newRow("201") << 201 << "↓1";
    QTest::newRow("205") << 205 << "ER";
    QTest::newRow("214") << 214 << "DC";
    QTest::newRow("250") << 250 << "NC";
    QTest::newRow("252") << 252 << "**";
    // A negative value gets the same error text as 205.
    QTest::newRow("-1") << -1 << "ER";
}

void TestGeraeteuebersicht::ohmTexts() {
    QFETCH(int, v);
    QFETCH(QString, text);
    QCOMPARE(OhmText(v), text);
}

void TestGeraeteuebersicht::channelGrid() {
    TGeraet g("5");
    g.setBoxen(0, 7);
    g.setBoxen(69, 250);
    KanalGitter t = KanalGitterTexte(g);
    // Until FOhmAktuell is set, question marks hide the readings, although setBoxen has already
    // stored them.
    QCOMPARE(t[1][6], QString("???"));
    g.FOhmAktuell = true;
    t = KanalGitterTexte(g);
    // The first index is the column, in pairs of label and value. Channel 1 sits in row 6 of the
    // first pair and channel 70 in row 0 of the last. setBoxen counts from 0, so index 69 is
    // channel 70.
    QCOMPARE(t[0][6], QString("  1: "));
    QCOMPARE(t[1][6], QString("  7"));
    QCOMPARE(t[18][0], QString("70: "));
    QCOMPARE(t[19][0], QString("NC"));
    // The channel is read back from the label text, so padding, colon and trailing blank must not
    // disturb it.
    QCOMPARE(KanalNummer(t[18][0]), 70);
    QCOMPARE(KanalNummer(t[0][6]), 1);
}

void TestGeraeteuebersicht::rangeSymbols_data() {
    QTest::addColumn<QList<int>>("werte");
    QTest::addColumn<QString>("symbole");
    QTest::addColumn<int>("prozent");
    // A reading of 1 adds 10 percent, so three of them give 30. A reading of 0 shows as X and adds
    // nothing.
    QTest::newRow("three good") << QList<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0} << "OOOXXXXXXX" << 30;
    QTest::newRow("mixed") << QList<int>{2, 5, 3, 4, 6, 7, 0, 0, 0, 0}
                           << QString("Ö⚫?") + QChar(4) + "?XXXX" << 20;
    // 999 in first place means not measured: the nine good readings behind it do not count, the
    // symbols shrink to three question marks and the percentage is -1.
    QTest::newRow("not measured") << QList<int>{999, 1, 1, 1, 1, 1, 1, 1, 1, 1} << "???" << -1;
}

void TestGeraeteuebersicht::rangeSymbols() {
    QFETCH(QList<int>, werte);
    QFETCH(QString, symbole);
    QFETCH(int, prozent);
    TGeraet g("5");
    for (int i = 0; i < 10; ++i)
        g.setReichweite(i, werte[i]);
    QCOMPARE(Reichweitensymbole(g), std::make_pair(symbole, prozent));
}

void TestGeraeteuebersicht::channelColour_data() {
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("verwendet");
    // wertZelle is the colour of the reading, nummerZelle that of the channel label beside it.
    QTest::addColumn<Gitterfarbe>("wertZelle");
    QTest::addColumn<Gitterfarbe>("nummerZelle");
    using Z = Gitterfarbe;
    QTest::newRow("NC used") << "NC" << true << Z::Rot << Z::Gruen;
    QTest::newRow("NC unused") << "NC" << false << Z::Silber << Z::Silber;
    QTest::newRow("??? used") << "???" << true << Z::Silber << Z::Gruen;
    QTest::newRow("??? unused") << "???" << false << Z::Silber << Z::Silber;
    QTest::newRow("**") << "**" << true << Z::Blau << Z::Gruen;
    // An OL reading is red even on a channel that is not used.
    QTest::newRow("12 OL") << "12 OL" << false << Z::Rot << Z::Gruen;
    QTest::newRow("measured used") << "  7" << true << Z::Gruen << Z::Gruen;
    // A plain reading on an unused channel is yellow instead of green; the label stays green.
    QTest::newRow("measured unused") << "  7" << false << Z::Gelb << Z::Gruen;
    QTest::newRow("empty") << "" << true << Z::Grau << Z::Grau;
    QTest::newRow("Default") << "Default" << false << Z::Rot << Z::Gruen;
}

void TestGeraeteuebersicht::channelColour() {
    QFETCH(QString, wert);
    QFETCH(bool, verwendet);
    QFETCH(Gitterfarbe, wertZelle);
    QFETCH(Gitterfarbe, nummerZelle);
    QCOMPARE(KanalZellenFarbe(true, wert, verwendet), wertZelle);
    QCOMPARE(KanalZellenFarbe(false, wert, verwendet), nummerZelle);
}

void TestGeraeteuebersicht::channelUseIsBoundsChecked() {
    // Returns a count, and the callers below care just whether it is zero. The assertion makes
    // sure that 256 and -1 are turned down before the lookup runs.
    const auto anzahl = [](int box, int kanal) {
        Q_ASSERT(box >= 0 && box <= 255);
        return box == 5 && kanal == 3 ? 2 : 0;
    };
    QVERIFY(KanalVerwendet(anzahl, 5, 3));
    QVERIFY(!KanalVerwendet(anzahl, 5, 4));
    QVERIFY(!KanalVerwendet(anzahl, 256, 3));
    QVERIFY(!KanalVerwendet(anzahl, -1, 3));
}

void TestGeraeteuebersicht::storedShowChecksum_data() {
    QTest::addColumn<bool>("stunden");
    QTest::addColumn<bool>("pause");
    QTest::addColumn<int>("summe");
    // Rows: the pause row 1/82 at 1 s, a deactivated 5/3 at 2 s (never programmed), 5/12 at 60 s.
    // Minutes form: 12 + 234 + 96 = 342; 82 + 3 + 232 = 317; the pause line 82 + 234 + 96 = 412.
    QTest::newRow("minutes") << false << false << 342 + 317;
    // The pause row 1/82 belongs to box 1 and still enters the sum for box 5. The pause option
    // adds one more line for it, which brings 659 to 1071.
    QTest::newRow("minutes, pause") << false << true << 342 + 317 + 412;
    // Hours form, hundredths: 6000 gives 12 + 23 + 112 = 147; 100 gives 182; the pause line 217.
    QTest::newRow("hours") << true << false << 147 + 182;
    // The hundredths are added as high and low byte: 6000 is 23 * 256 + 112, and 100 is 0 * 256 +
    // 100, so channel 82 gives 82 + 0 + 100 = 182.
    QTest::newRow("hours, pause") << true << true << 147 + 182 + 217;
}

void TestGeraeteuebersicht::storedShowChecksum() {
    QFETCH(bool, stunden);
    QFETCH(bool, pause);
    QFETCH(int, summe);
    // The switch is global and the rows use different forms, so each run sets it to match the time
    // texts chosen next.
    setMinutenformAktiv(!stunden);
    const QStringList zeiten = stunden ? QStringList{"00:00:01,00", "00:00:02,00", "00:01:00,00"}
                                       : QStringList{"000:01,00", "000:02,00", "001:00,00"};
    const ShowTable t = tabelle({{"1/82", zeiten[0], ""}, {"5/3", zeiten[1], "1"}, {"5/12", zeiten[2], ""}});
    const ProgrammierEinstellungen e{stunden, 0, "TEST", pause};
    boxPruefsummen[5] = 12345; // stale: recomputed
    // A wrong sum is refused, yet the call leaves the recomputed value in boxPruefsummen, which
    // the next line checks.
    QVERIFY(!ShowPruefsummePruefen(t, 5, QString::number(summe + 1), e));
    QCOMPARE(boxPruefsummen[5], summe);
    QVERIFY(ShowPruefsummePruefen(t, 5, QString::number(summe), e));
    boxPruefsummen[5] = 65536 + summe; // only 16 bits travel
    QVERIFY(ShowPruefsummePruefen(t, 5, QString::number(summe), e));
    // The sum left over from the checks above must not let an empty table pass.
    QVERIFY(!ShowPruefsummePruefen(ShowTable{}, 5, QString::number(summe), e));
    // Box 256 lies outside the range 0 to 255 and is refused.
    QVERIFY(!ShowPruefsummePruefen(t, 256, "0", e));
}

// The tests share one process, so the time form and boxPruefsummen keep the values that the
// checksum rows set last. A core application without a GUI is enough to run them.
QTEST_GUILESS_MAIN(TestGeraeteuebersicht)
#include "tst_geraeteuebersicht.moc"
