/*
 * Checks an entry of type TReservekanal on its own and as the document fills it: its starting
 * values, what a copy takes over, its text form, when it counts as in use and how its picture
 * names become file paths. ShowDocument keeps the entries by index, next to one template entry
 * from which the creation call derives them. A test therefore sets the template first, creates the
 * entries and then reads single indexes. Each test builds its objects locally, and the program
 * runs without a GUI application.
 */
#include "app/showdocument.h"
#include "editing/reservekanal.h"
#include "support/tempprogramfolder.h"

#include <QTest>

class TestReservekanal : public QObject {
    Q_OBJECT
private slots:
    void creationDefaults();
    void kopierenTakesOnlyTheSourceFunctionsFields();
    // Qt Test does not run a slot ending in _data as a test. It calls it to fill the table, then
    // runs the slot of the same name once per row.
    void toStringForms_data();
    void toStringForms();
    void inUseIgnoresShortcutAndPictures();
    void defaultEntriesFollowTheTemplate_data();
    void defaultEntriesFollowTheTemplate();
    void startRenamesBmpTemplatePictures();
    void withoutCompanionEveryEntryIsDefault();
    void picturesOnlyFromTheImgFolder_data();
    void picturesOnlyFromTheImgFolder();
};

void TestReservekanal::creationDefaults() {
    const TReservekanal e;
    QCOMPARE(e.EName, QString("-"));
    QCOMPARE(e.EBeschreibung, QString("-"));
    QCOMPARE(e.EImageOn, QString("img\\Button2.png"));
    QCOMPARE(e.EImageOff, QString("img\\Button3.png"));
    QCOMPARE(e.EIcon, QString("img\\icon1.png"));
    QCOMPARE(e.EShortcut, QString("-"));
    QCOMPARE(e.EArtGruppe, QString("-"));
    QCOMPARE(e.EDeactGruppe, QString("-"));
    QCOMPARE(e.EFunktion, 0);
    QCOMPARE(e.EId, 0);
    // Unset texts are "-", but the two durations start as truly empty strings, so a check against
    // "-" would not find them unset.
    QVERIFY(e.ESeqDauer.isEmpty() && e.EVelmoraZeit.isEmpty());
}

void TestReservekanal::kopierenTakesOnlyTheSourceFunctionsFields() {
    TReservekanal source;
    source.EFunktion = 2;
    source.EName = "Finale";
    source.ESeqStartzeile = 3;
    source.ESeqEndzeile = 9;
    source.ESeqDauer = "4,50";
    source.EBox = 7;
    source.EId = 55;
    // Box 7, id 55 and this count are bait: they differ from the target's values, so a copy that
    // took too much would show.
    source.EAnzAbschuss = 4;
    TReservekanal target;
    target.EFunktion = 1;
    target.EBox = 2;
    target.EKanal = 5;
    target.EId = 3;
    target.ReservekanalKopieren(source);
    // The function is taken over first of all, and it decides which other fields follow. With
    // function 2 the sequence rows and duration arrive, while box 2 and channel 5 stay as they
    // were. The id belongs to the entry's place and is not copied.
    QCOMPARE(target.EFunktion, 2);
    QCOMPARE(target.EName, QString("Finale"));
    QCOMPARE(target.ESeqEndzeile, 9);
    QCOMPARE(target.ESeqDauer, QString("4,50"));
    QCOMPARE(target.EBox, 2);
    QCOMPARE(target.EKanal, 5);
    QCOMPARE(target.EId, 3);
    QCOMPARE(target.EAnzAbschuss, 0);
}

void TestReservekanal::toStringForms_data() {
    QTest::addColumn<int>("funktion");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << "R 1: Reserve: -";
    QTest::newRow("box/channel") << 1 << "R 1: Reserve: funktion_boxkanal: 1/1";
    QTest::newRow("sequence") << 2 << "R 1: Reserve: funktion_sequenz: 4-8";
    QTest::newRow("activate") << 3 << "R 1: Reserve: funktion_act_gruppe: Activate: Dev: B";
    QTest::newRow("deactivate") << 4 << "R 1: Reserve: funktion_deact_gruppe: Deactivate: Dev: B";
}

void TestReservekanal::toStringForms() {
    QFETCH(int, funktion);
    TReservekanal e;
    e.EName = "R 1";
    e.EBeschreibung = "Reserve";
    // The fields of all functions are filled in each row, so the text proves that the function
    // alone selects which of them appear.
    e.EFunktion = funktion;
    e.EBox = 1;
    e.EKanal = 1;
    e.ESeqStartzeile = 4;
    e.ESeqEndzeile = 8;
    e.EArtGruppe = "Dev";
    e.EDeactGruppe = "B";
    QTEST(e.toString(), "text");
}

void TestReservekanal::inUseIgnoresShortcutAndPictures() {
    TReservekanal e;
    e.EShortcut = "a";
    e.EImageOn = "img\\Button9.png";
    // A shortcut and a changed picture together do not make the entry count as used; a single
    // changed description does.
    QVERIFY(!ShowDocument::isReservekanal(e));
    e.EBeschreibung = "x";
    QVERIFY(ShowDocument::isReservekanal(e));
}

void TestReservekanal::defaultEntriesFollowTheTemplate_data() {
    QTest::addColumn<int>("funktion");
    QTest::newRow("box/channel") << 1;
    QTest::newRow("sequence") << 2;
    QTest::newRow("group") << 3;
}

void TestReservekanal::defaultEntriesFollowTheTemplate() {
    QFETCH(int, funktion);
    ShowDocument doc;
    doc.standardReservekanal.EFunktion = funktion;
    doc.standardReservekanal.EBox = 4;
    doc.standardReservekanal.EKanal = 33;
    doc.standardReservekanal.ESeqStartzeile = 2;
    doc.standardReservekanal.ESeqEndzeile = 6;
    doc.standardReservekanal.ESeqStartzeit = "000:01,00";
    doc.standardReservekanal.ESeqEndzeit = "000:03,00";
    doc.standardReservekanal.ESeqDauer = "2,00";
    doc.standardReservekanal.EArtGruppe = "Ign";
    doc.standardReservekanal.EDeactGruppe = "c";
    // The template must be complete before this call, because the entries get their values from it
    // here.
    doc.ReservekanaeleNeuAnlegen();
    const TReservekanal& e = *doc.reservekanaele[69];
    QCOMPARE(e.EName, QString("R 70"));
    QCOMPARE(e.EFunktion, funktion);
    if (funktion == 1) {
        QCOMPARE(e.EBox, 4);
        QCOMPARE(e.EKanal, 70); // the channel follows the entry, not the template
    } else if (funktion == 2) {
        QCOMPARE(e.ESeqStartzeile, 2);
        QCOMPARE(e.ESeqEndzeit, QString("000:03,00"));
        QCOMPARE(e.ESeqDauer, QString("2,00"));
    } else {
        QCOMPARE(e.EArtGruppe, QString("Ign"));
        QCOMPARE(e.EDeactGruppe, QString("c"));
    }
    // Group entries never take the template's function.
    doc.StandardReservekanalAnlegen(81);
    // Indexes from 80 on are group entries in pairs, numbered (index - 80) / 2 + 1, so 80 and 81
    // both belong to group 1.
    QCOMPARE(doc.reservekanaele[81]->EFunktion, 0);
    QCOMPARE(doc.reservekanaele[81]->EName, QString("Gr. 1"));
}

void TestReservekanal::startRenamesBmpTemplatePictures() {
    ShowDocument doc;
    // The ending is swapped while the entries are created: the entry has .png although the
    // template was given .bmp.
    doc.standardReservekanal.EImageOn = "img\\Button1.bmp";
    doc.standardReservekanal.EIcon = "img\\icon1.BMP";
    doc.ReservekanaeleNeuAnlegen();
    QCOMPARE(doc.reservekanaele[0]->EImageOn, QString("img\\Button1.png"));
    QCOMPARE(doc.reservekanaele[0]->EIcon, QString("img\\icon1.BMP")); // case-sensitive
}

void TestReservekanal::withoutCompanionEveryEntryIsDefault() {
    ShowDocument doc;
    doc.ReservekanaeleOhneBegleitdatei();
    QCOMPARE(doc.reservekanaele[75]->EName, QString("R 76"));
    QCOMPARE(doc.reservekanaele[75]->EBeschreibung, QString("Reserve"));
    QCOMPARE(doc.reservekanaele[75]->EFunktion, 0);
    // These defaults differ from those of a newly constructed entry, which has Button2.png here
    // and "-" as its description.
    QCOMPARE(doc.reservekanaele[75]->EImageOn, QString("img\\Button1.png"));
    QCOMPARE(doc.reservekanaele[118]->EImageOn, QString("img\\Button17.png"));
    QCOMPARE(doc.reservekanaele[118]->EId, 118);
}

void TestReservekanal::picturesOnlyFromTheImgFolder_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("file");
    QTest::newRow("inside") << "img\\Button1.png" << "img/Button1.png";
    QTest::newRow("bmp name") << "img\\Button1.bmp" << "img/Button1.png";
    QTest::newRow("absolute") << "/etc/passwd" << "img/Button2.png";
    // This name begins with the img folder but climbs out of it again, so looking at the beginning
    // of the name would not be enough.
    QTest::newRow("escaping") << "img\\..\\velmora.ini" << "img/Button2.png";
    QTest::newRow("outside img") << "language\\english.lng" << "img/Button2.png";
    QTest::newRow("missing") << "img\\nothing.png" << "img/Button2.png";
}

void TestReservekanal::picturesOnlyFromTheImgFolder() {
    QFETCH(QString, stored);
    QFETCH(QString, file);
    TempProgramFolder dir;
    // Stored names use backslashes, the result is a path with forward slashes inside the temporary
    // program folder. A name that is refused or has no file yields the fallback given as second
    // argument.
    QCOMPARE(ReservebildDatei(stored, "img\\Button2.png"), dir.file(file));
}

// This main creates no GUI application, so a test added here must not create widgets.
QTEST_GUILESS_MAIN(TestReservekanal)
#include "tst_reservekanal.moc"
