/*
 * Checks the companion file that stores a show's reserve channels, music track, favourites and
 * flame options as XML beside the show. The round trip writes a filled document and loads it into
 * a fresh one, while other tests build small XML texts by hand to pin down what happens to missing
 * or bad values. Loading takes the show's own path, derives the .info name from it and reports
 * whether a file was loaded, absent or unreadable. Flame options take two steps: loading sets them
 * aside, and a separate call copies them onto the registered boxes.
 */
#include "app/infofile.h"
#include "app/showdocument.h"
#include "support/tempprogramfolder.h"

#include <QDomDocument>
#include <QTest>

namespace {

// A show document whose 120 reserve channels use every function and every stored field.
void fillReserve(ShowDocument& doc) {
    // The entries have to exist before the loop, which dereferences each of them.
    doc.ReservekanaeleNeuAnlegen();
    for (int i = 0; i < ShowDocument::kReserveCount; ++i) {
        TReservekanal& e = *doc.reservekanaele[size_t(i)];
        e.EId = i;
        // The function cycles through 0 to 4, and just the fields that belong to it are filled.
        // The loader ignores fields of other functions, so filling them too would break the round
        // trip. Entry 6 has function 1, box 7 and channel 7.
        e.EFunktion = i % 5;
        e.EBox = i % 5 == 1 ? i + 1 : 0;
        e.EKanal = i % 5 == 1 ? i % 70 + 1 : 0;
        if (i % 5 == 2) {
            e.ESeqStartzeile = i;
            e.ESeqEndzeile = i + 3;
            e.ESeqStartzeit = "000:01,00";
            e.ESeqEndzeit = "000:04,50";
            e.ESeqDauer = "   3,50";
        }
        if (i % 5 >= 3) {
            // Function 3 and function 4 both occur with odd and even i, so either function meets
            // both pairs of group values.
            e.EArtGruppe = i % 2 ? "Dev" : "Ign";
            e.EDeactGruppe = i % 2 ? "B" : "c";
        }
        // Markup characters, quotes, umlauts and the euro sign show that texts are escaped on
        // writing and survive the encoding.
        e.EName = "Knopf " + QString::number(i) + " <&> \"grün\"";
        e.EBeschreibung = "Beschreibung ä ö ü ß € " + QString::number(i);
        e.EImageOn = "img\\Button" + QString::number(i % 17 + 1) + ".png";
        e.EImageOff = "img\\Button3.png";
        e.EIcon = "img\\icon2.png";
        // The letters repeat after 26 entries, so entries 0 and 26 both have "a"; duplicate
        // shortcuts must be stored as they are.
        e.EShortcut = QString(QChar(u'a' + i % 26));
    }
}

// The returned element holds a counted reference to its node, so it stays usable after the local
// document is gone.
QDomElement rootOf(const QByteArray& bytes) {
    QDomDocument doc;
    doc.setContent(bytes);
    return doc.documentElement();
}

// Lists the direct child elements in document order, which lets a comparison catch a wrong order
// as well as a missing or extra element.
QStringList childNames(const QDomElement& parent) {
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// k is the number in the tag and counts from 1, so element 72 fills entry 71 of the document.
QByteArray reserveElement(int k, const QString& inner) {
    return ("<Reservekanal-" + QString::number(k) + ">" + inner + "</Reservekanal-" + QString::number(k) +
            ">")
        .toUtf8();
}

// The inner text is inserted as it stands, neither escaped nor converted, so callers must pass
// well-formed UTF-8 unless they want a reading error.
QByteArray document(const QByteArray& inner) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Showinformationen>" + inner +
           "</Showinformationen>\n";
}

} // namespace

class TestInfoFile : public QObject {
    Q_OBJECT
private slots:
    void roundTripOfAllReserveChannels();
    void layout();
    void charactersXmlDoesNotAllowAreDropped();
    void fileName();
    void noCompanionFileGivesDefaults();
    void readingRules();
    void musicTrackTakesOnlyTheFileName_data();
    void musicTrackTakesOnlyTheFileName();
    void favouritesStopAtTheFirstBadValue();
    void unreadableFileGivesDefaults();
    void failedReserveImportKeepsTheEntries();
    void flameOptionsGoOntoRegisteredBoxesOnly();
};

// The values are loaded into a second document with fresh entries, so whatever matches afterwards
// must have come from the file.
void TestInfoFile::roundTripOfAllReserveChannels() {
    TempProgramFolder dir(false);
    ShowDocument doc;
    fillReserve(doc);
    doc.mp3File = "/music/Finale Grande.mp3";
    ShowDateiFelder felder;
    // The list includes 0 and 198, so neither an empty-looking nor a large value may be dropped or
    // end the reading.
    felder.abschuss_favoriten = {1, 2, 3, 198, 0, 7};
    std::vector<TBrennerBox> brenner(2);
    brenner[0].BoxNr = "4";
    brenner[0].KleineFlamme = 0.25;
    brenner[0].GrosseFlamme = 1.5;
    brenner[0].Anfangswinkel = 3;
    brenner[0].Endwinkel = 12;
    brenner[0].BrennerArt = "Zezezororire WQ7";
    brenner[1].BoxNr = "9";
    brenner[1].BrennerArt = "Q7 Ignaro";
    const QString show = dir.file("Gala.vlm3");
    QVERIFY(InfoDateiSchreiben(show, doc, felder, brenner));

    ShowDocument back;
    back.ReservekanaeleNeuAnlegen();
    ShowDateiFelder felderBack;
    QString error;
    QCOMPARE(InfoDateiLaden(show, back, felderBack, &error), InfoLadeErgebnis::Geladen);
    // The folder of the stored track is lost on purpose: "/music/Finale Grande.mp3" comes back as
    // that file name in the folder of the show.
    QCOMPARE(back.mp3File, dir.file("Finale Grande.mp3"));
    QCOMPARE(felderBack.abschuss_favoriten, felder.abschuss_favoriten);
    QCOMPARE(int(back.reservekanaele.size()), 120);
    for (int i = 0; i < 120; ++i) {
        const TReservekanal& a = *doc.reservekanaele[size_t(i)];
        const TReservekanal& b = *back.reservekanaele[size_t(i)];
        QCOMPARE(b.EId, a.EId);
        QCOMPARE(b.EFunktion, a.EFunktion);
        QCOMPARE(b.EBox, a.EBox);
        QCOMPARE(b.EKanal, a.EKanal);
        QCOMPARE(b.ESeqStartzeile, a.ESeqStartzeile);
        QCOMPARE(b.ESeqEndzeile, a.ESeqEndzeile);
        QCOMPARE(b.ESeqStartzeit, a.ESeqStartzeit);
        QCOMPARE(b.ESeqEndzeit, a.ESeqEndzeit);
        QCOMPARE(b.ESeqDauer, a.ESeqDauer);
        QCOMPARE(b.EArtGruppe, a.EArtGruppe);
        QCOMPARE(b.EDeactGruppe, a.EDeactGruppe);
        QCOMPARE(b.EName, a.EName);
        QCOMPARE(b.EBeschreibung, a.EBeschreibung);
        QCOMPARE(b.EImageOn, a.EImageOn);
        QCOMPARE(b.EImageOff, a.EImageOff);
        QCOMPARE(b.EIcon, a.EIcon);
        QCOMPARE(b.EShortcut, a.EShortcut);
        // Loading must leave this flag set in every entry, whatever it was in the source, so it is
        // not compared with a.
        QVERIFY(b.EGeaendert);
    }
    // The loaded options wait in their own list here; BrennerOptionenUebernehmen is what puts them
    // onto boxes.
    QCOMPARE(int(felderBack.brennerOptionenGeladen.size()), 2);
    const TBrennerBox& f = felderBack.brennerOptionenGeladen[0];
    QCOMPARE(f.BoxNr, QString("4"));
    QCOMPARE(f.KleineFlamme, 0.25);
    QCOMPARE(f.GrosseFlamme, 1.5);
    QCOMPARE(f.Anfangswinkel, 3);
    QCOMPARE(f.Endwinkel, 12);
    QCOMPARE(f.BrennerArt, QString("Zezezororire WQ7"));
}

void TestInfoFile::layout() {
    ShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    std::vector<TBrennerBox> brenner(1);
    brenner[0].BoxNr = "4";
    std::vector<TAbschussShortcut> shortcuts;
    InfoDateiInhalt inhalt;
    inhalt.mp3File = "C:\\Musik\\Song.mp3";
    // The content holds pointers, not copies, so the lists must outlive it. A later change to
    // them, such as the shortcut added below, shows in the next text without setting the pointer
    // again.
    inhalt.brenner = &brenner;
    inhalt.reservekanaele = &doc.reservekanaele;
    inhalt.shortcuts = &shortcuts;
    const QByteArray bytes = InfoDateiText(inhalt);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    const QDomElement root = rootOf(bytes);
    QCOMPARE(root.tagName(), QString("Showinformationen"));

    // The full order of the root's children: the count of the boxes follows the boxes, and an
    // empty shortcut list leaves just its count, with no heading element.
    QStringList expected{"Tracklied", "BrennerBox-1", "BoxAnzahl", "Reservekanäle"};
    for (int k = 1; k <= 120; ++k)
        expected << "Reservekanal-" + QString::number(k);
    expected << "Abschuss_Favoriten";
    for (int k = 1; k <= 6; ++k)
        expected << "Favorit-" + QString::number(k);
    expected << "Abschuss_Shortcuts_Anzahl";
    QCOMPARE(childNames(root), expected);

    // The backslash counts as a separator on each platform, so the Windows folder is cut off.
    QCOMPARE(root.firstChildElement("Tracklied").firstChildElement("Filename").text(), QString("Song.mp3"));
    const QDomElement box = root.firstChildElement("BrennerBox-1");
    QCOMPARE(childNames(box), QStringList({"BoxNr", "KleineFlamme", "GrosseFlamme", "Anfangswinkel",
                                           "Endwinkel", "BrennerArt"}));
    // Only BoxNr was set, so these are the default flame values; they are written with a decimal
    // comma.
    QCOMPARE(box.firstChildElement("KleineFlamme").text(), QString("0,4"));
    QCOMPARE(box.firstChildElement("GrosseFlamme").text(), QString("0,8"));
    QCOMPARE(root.firstChildElement("BoxAnzahl").firstChildElement("Anzahl").text(), QString("1"));
    QCOMPARE(childNames(root.firstChildElement("Reservekanal-1")),
             QStringList({"Id", "Funktion", "Box", "Kanal", "VelmoraZeit", "VelmoraZeile", "ArtGruppe",
                          "DeactGruppe", "SeqStartzeile", "SeqEndzeile", "SeqStartzeit", "SeqEndzeit",
                          "SeqDauer", "Beschreibung", "Name", "ImageOn", "ImageOff", "Icon", "Shortcut"}));
    // Tags count from 1 but the stored Id from 0, so the last element holds Id 119.
    QCOMPARE(root.firstChildElement("Reservekanal-120").firstChildElement("Id").text(), QString("119"));
    QCOMPARE(root.firstChildElement("Abschuss_Shortcuts_Anzahl").firstChildElement("Anzahl").text(),
             QString("0"));

    // No music: no track element; shortcuts, when there are any, follow the favourites.
    shortcuts.push_back({3, 7, "x"});
    inhalt.mp3File.clear();
    const QDomElement root2 = rootOf(InfoDateiText(inhalt));
    QVERIFY(root2.firstChildElement("Tracklied").isNull());
    const QStringList names = childNames(root2);
    // With one shortcut the heading and its element come before the count, which stays last.
    QCOMPARE(names.mid(names.size() - 3),
             QStringList({"Abschuss_Shortcuts", "Shortcut-1", "Abschuss_Shortcuts_Anzahl"}));
    QCOMPARE(childNames(root2.firstChildElement("Shortcut-1")), QStringList({"Box", "Kanal", "Shortcut"}));
}

void TestInfoFile::charactersXmlDoesNotAllowAreDropped() {
    // The literal is split after \x01 because a hex escape would swallow the following "b" as
    // another digit. Tab, line feed and carriage return are allowed in XML and stay; the other
    // control characters, 0xFFFE and a lone surrogate go.
    QCOMPARE(XmlZeichenFiltern(QString("a\x01"
                                       "b\x1f\tc\nd\re") +
                               QChar(0xFFFE) + QChar(0xD800) + "f"),
             QString("ab\tc\nd\ref"));
    // In UTF-16 this character is a pair of surrogates. The filter must look at both halves
    // together, since dropping each surrogate it meets would destroy the character.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8E\x86");
    QCOMPARE(XmlZeichenFiltern(emoji), emoji);

    ShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    // XML 1.0 forbids this character, so a text that kept it could not be read back at all.
    doc.reservekanaele[0]->EName = QString("Bad\x02Name");
    InfoDateiInhalt inhalt;
    inhalt.reservekanaele = &doc.reservekanaele;
    const std::optional<InfoDateiGelesen> back = InfoDateiLesen(InfoDateiText(inhalt));
    QVERIFY(back);
    QCOMPARE(back->reservekanaele[0]->EName, QString("BadName"));
}

// Only the last extension is replaced, so "Gala.2019" keeps its year. A dot in a folder name is no
// extension, and a name without one gets .info appended.
void TestInfoFile::fileName() {
    QCOMPARE(InfoDateiName("/shows/Gala.vlm3"), QString("/shows/Gala.info"));
    QCOMPARE(InfoDateiName("/shows/Gala.2019.vlm3"), QString("/shows/Gala.2019.info"));
    QCOMPARE(InfoDateiName("/sho.ws/Gala"), QString("/sho.ws/Gala.info"));
}

void TestInfoFile::noCompanionFileGivesDefaults() {
    TempProgramFolder dir(false);
    ShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    doc.reservekanaele[5]->EName = "changed";
    doc.mp3File = "/x/keep.mp3";
    ShowDateiFelder felder;
    felder.abschuss_favoriten = {4, 4, 4, 4, 4, 4};
    // An absent file resets the reserve channels but leaves the music track and the favourites as
    // the caller had them.
    QCOMPARE(InfoDateiLaden(dir.file("none.vlm3"), doc, felder), InfoLadeErgebnis::KeineDatei);
    QCOMPARE(doc.reservekanaele[5]->EName, QString("R 6"));
    // Entries 70..79 become default entries too when there is no companion file.
    QCOMPARE(doc.reservekanaele[75]->EName, QString("R 76"));
    QCOMPARE(doc.reservekanaele[90]->EName, QString("Gr. 6"));
    QCOMPARE(doc.mp3File, QString("/x/keep.mp3"));
    QCOMPARE(felder.abschuss_favoriten[0], 4);
}

// Loads one hand-made file in which selected elements break a single rule each. The tag number is
// one above the entry index used in the checks, so element 2 is checked as r[1].
void TestInfoFile::readingRules() {
    QByteArray inner;
    // 60 elements only: the rest read as empty.
    for (int k = 1; k <= 60; ++k) {
        QByteArray e =
            "<Id>" + QByteArray::number(k - 1) +
            "</Id><Funktion>0</Funktion><Name>N</Name>"
            "<Beschreibung>B</Beschreibung><ImageOn>img\\Button4.bmp</ImageOn><ImageOff>img\\b.png</ImageOff>"
            "<Icon>img\\i.png</Icon><Shortcut>q</Shortcut>";
        // The box fails before the channel is reached, so the valid 5 is not taken either. The
        // name is no field of the function and is still read.
        if (k == 2)
            e = "<Funktion>1</Funktion><Box>abc</Box><Kanal>5</Kanal><Name>Two</Name>";
        // Here the box is good and the channel bad: the fields read before the stop keep their
        // values, so the box stays 7 and the channel 0.
        if (k == 3)
            e = "<Id>x</Id><Funktion>1</Funktion><Box>7</Box><Kanal>zz</Kanal>";
        // The bad end row stops the reading after the start row, so the start time that follows
        // stays empty.
        if (k == 4)
            e = "<Funktion>2</Funktion><SeqStartzeile>3</SeqStartzeile><SeqEndzeile>q</SeqEndzeile>"
                "<SeqStartzeit>t</SeqStartzeit>";
        // Function 4 takes the two group fields; the box in the same element is not its field and
        // must stay 0.
        if (k == 5)
            e = "<Funktion>4</Funktion><ArtGruppe>Dev</ArtGruppe><DeactGruppe>C</DeactGruppe><Box>9</Box>";
        // Function 0 with "-" as name and description marks an unused entry. Element 76 below
        // stores the same, to show that the index decides what becomes of it.
        if (k == 11)
            e = "<Id>10</Id><Funktion>0</Funktion><Name>-</Name><Beschreibung>-</Beschreibung>";
        inner += reserveElement(k, QString::fromUtf8(e));
    }
    // These children hold an element where a text is expected, and ImageOff and Icon are left out.
    // Index 71 is past the range where unused entries become defaults, so the substitute values
    // stay visible.
    inner += reserveElement(
        72,
        "<Name><x/></Name><Beschreibung><y/></Beschreibung><ImageOn><z/></ImageOn><Shortcut><s/></Shortcut>");
    inner += "<Reservekanal-76><Funktion>0</Funktion><Name>-</Name><Beschreibung>-</Beschreibung></"
             "Reservekanal-76>";
    TempProgramFolder dir(false);
    dir.write("Show.info", document(inner));
    ShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    ShowDateiFelder felder;
    QCOMPARE(InfoDateiLaden(dir.file("Show.vlm3"), doc, felder), InfoLadeErgebnis::Geladen);
    const auto& r = doc.reservekanaele;
    // A stored .bmp image name is turned into .png; the rest of the path stays.
    QCOMPARE(r[0]->EImageOn, QString("img\\Button4.png"));
    QCOMPARE(r[0]->EShortcut, QString("q"));
    // A box that is no number stops the reading of the function's fields.
    QCOMPARE(r[1]->EBox, 0);
    QCOMPARE(r[1]->EKanal, 0);
    QCOMPARE(r[1]->EName, QString("Two"));
    // Without a usable Id the tag number is taken, not the index: this element has none, the next
    // has "x", and they get 2 and 3.
    QCOMPARE(r[1]->EId, 2);
    QCOMPARE(r[2]->EId, 3);
    QCOMPARE(r[2]->EBox, 7);
    QCOMPARE(r[2]->EKanal, 0);
    QCOMPARE(r[3]->ESeqStartzeile, 3);
    QCOMPARE(r[3]->ESeqEndzeile, 0);
    QCOMPARE(r[3]->ESeqStartzeit, QString());
    QCOMPARE(r[4]->EArtGruppe, QString("Dev"));
    QCOMPARE(r[4]->EDeactGruppe, QString("C"));
    QCOMPARE(r[4]->EBox, 0);
    // Elements that hold more than a text.
    QCOMPARE(r[71]->EName, QString("-"));
    QCOMPARE(r[71]->EBeschreibung, QString("-"));
    QCOMPARE(r[71]->EImageOn, QString("img\\Button1.png"));
    QCOMPARE(r[71]->EImageOff, QString("img\\Button2.png"));
    QCOMPARE(r[71]->EIcon, QString("img\\icon1.png"));
    QCOMPARE(r[71]->EShortcut, QString("-"));
    // An unused entry below 70 becomes a default entry; at 75 it stays as stored.
    QCOMPARE(r[10]->EName, QString("R 11"));
    QCOMPARE(r[10]->EFunktion, 1);
    QCOMPARE(r[75]->EName, QString("-"));
    QCOMPARE(r[75]->EFunktion, 0);
    // Missing elements: empty texts, which count as in use.
    QCOMPARE(r[65]->EId, 66);
    QCOMPARE(r[65]->EName, QString());
    QCOMPARE(r[65]->EImageOn, QString());
    QCOMPARE(r[65]->EFunktion, 0);
    QCOMPARE(doc.mp3File, QString());
}

void TestInfoFile::musicTrackTakesOnlyTheFileName_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("file"); // in the show's folder; empty for none
    QTest::newRow("plain") << "Song.mp3"
                           << "Song.mp3";
    QTest::newRow("windows folder") << "D:\\Old\\Song.mp3"
                                    << "Song.mp3";
    QTest::newRow("drive only") << "D:Song.mp3"
                                << "Song.mp3";
    QTest::newRow("unix folder") << "/etc/Song.mp3"
                                 << "Song.mp3";
    // The last part of this path is "..", which names no file, so no track may result.
    QTest::newRow("climbing") << "..\\.."
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestInfoFile::musicTrackTakesOnlyTheFileName() {
    QFETCH(QString, stored);
    QFETCH(QString, file);
    TempProgramFolder dir(false);
    dir.write("S.info", document("<Tracklied><Filename>" + stored.toUtf8() + "</Filename></Tracklied>"));
    ShowDocument doc;
    // An old track is set beforehand, so the cases without a usable name prove that loading clears
    // it.
    doc.mp3File = "/old.mp3";
    ShowDateiFelder felder;
    QCOMPARE(InfoDateiLaden(dir.file("S.vlm3"), doc, felder), InfoLadeErgebnis::Geladen);
    QCOMPARE(doc.mp3File, file.isEmpty() ? QString() : dir.file(file));
}

// Reading ends at the third favourite, so 14 is not taken although it is a valid number. From
// there on the values the caller had before stay: 3, 4, 5 and 6.
void TestInfoFile::favouritesStopAtTheFirstBadValue() {
    TempProgramFolder dir(false);
    dir.write("S.info", document("<Favorit-1><Box>11</Box></Favorit-1><Favorit-2><Box>12</Box></Favorit-2>"
                                 "<Favorit-3><Box>x</Box></Favorit-3><Favorit-4><Box>14</Box></Favorit-4>"));
    ShowDocument doc;
    ShowDateiFelder felder;
    felder.abschuss_favoriten = {1, 2, 3, 4, 5, 6};
    QCOMPARE(InfoDateiLaden(dir.file("S.vlm3"), doc, felder), InfoLadeErgebnis::Geladen);
    QCOMPARE(felder.abschuss_favoriten, (std::array<int, 6>{11, 12, 3, 4, 5, 6}));
}

void TestInfoFile::unreadableFileGivesDefaults() {
    TempProgramFolder dir(false);
    // The elements are never closed, so the XML parser rejects the file.
    dir.write("S.info", "<Showinformationen><Reservekanal-1>");
    ShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    doc.reservekanaele[3]->EName = "changed";
    ShowDateiFelder felder;
    // An option left over from an earlier load; the failed load has to remove it, or it could end
    // up on a box of this show.
    felder.brennerOptionenGeladen.resize(1);
    QString error;
    QCOMPARE(InfoDateiLaden(dir.file("S.vlm3"), doc, felder, &error), InfoLadeErgebnis::Unlesbar);
    QVERIFY(!error.isEmpty());
    QCOMPARE(doc.reservekanaele[3]->EName, QString("R 4"));
    QVERIFY(felder.brennerOptionenGeladen.empty());

    // replace() changes the opening and the closing tag alike, so the XML stays well formed and
    // just the root name is wrong. That alone makes the file unreadable for the loader.
    dir.write("T.info", document("").replace("Showinformationen", "Andere"));
    QCOMPARE(InfoDateiLaden(dir.file("T.vlm3"), doc, felder, &error), InfoLadeErgebnis::Unlesbar);
}

// Unlike loading a show, a failed import must not reset anything: the user's entries stay, whether
// the file is malformed or absent.
void TestInfoFile::failedReserveImportKeepsTheEntries() {
    TempProgramFolder dir(false);
    dir.write("bad.info", "not xml");
    ShowDocument doc;
    doc.ReservekanaeleNeuAnlegen();
    doc.reservekanaele[0]->EName = "mine";
    QString error;
    QVERIFY(!ReservekanaeleImportieren(dir.file("bad.info"), doc, &error));
    QVERIFY(!ReservekanaeleImportieren(dir.file("missing.info"), doc, &error));
    QCOMPARE(doc.reservekanaele[0]->EName, QString("mine"));
    QCOMPARE(int(doc.reservekanaele.size()), 120);

    dir.write("good.info", document(reserveElement(1, "<Funktion>3</Funktion><Name>Imported</Name>")));
    // The import takes the reserve channels alone, so the track of the open show must survive a
    // successful import too.
    doc.mp3File = "/keep.mp3";
    QVERIFY(ReservekanaeleImportieren(dir.file("good.info"), doc, &error));
    QCOMPARE(doc.reservekanaele[0]->EName, QString("Imported"));
    QCOMPARE(doc.reservekanaele[0]->EFunktion, 3);
    QCOMPARE(doc.mp3File, QString("/keep.mp3"));
}

// Boxes are matched by BoxNr. Box 8 has stored options but is not registered, so it is skipped and
// the list keeps its size.
void TestInfoFile::flameOptionsGoOntoRegisteredBoxesOnly() {
    std::vector<TBrennerBox> stored(2);
    stored[0].BoxNr = "4";
    stored[0].KleineFlamme = 0.1;
    stored[0].Endwinkel = 9;
    stored[0].BrennerArt = "Q7 Ignaro";
    stored[1].BoxNr = "8";
    std::vector<TBrennerBox> registered(1);
    registered[0].BoxNr = "4";
    registered[0].BrennerArt = "Zezezororire WQ7";
    BrennerOptionenUebernehmen(registered, stored);
    QCOMPARE(int(registered.size()), 1);
    QCOMPARE(registered[0].KleineFlamme, 0.1);
    QCOMPARE(registered[0].Endwinkel, 9);
    // The kind is the box file's.
    QCOMPARE(registered[0].BrennerArt, QString("Zezezororire WQ7"));
}

// Runs with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestInfoFile)
#include "tst_infofile.moc"
