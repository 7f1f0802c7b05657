// Printing the show: through the print dialog into a PDF read back with pdftotext, and the
// layout's figures, widths and bars.
#include "app/language.h"
#include "app/showtabletexts.h"
#include "app/ui/showdruck.h"
#include "app/ui/unit_main.h"
#include "app/ui/windowset.h"
#include "app/zeittexte.h"
#include "platform/dialogs.h"
#include "platform/screen.h"
#include "support/pdfdruck.h"
#include "support/scripteddialogs.h"
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

// A show of `n` cues: three on 7/3, a sequence on rows 3 and 4, a deactivated and a flame cue.
void showFuellen(int n) {
    // Two rows more than there are cues: row 0 is left for the captions, and one row stays empty
    // after the last cue.
    ShowTable& t = frm_main->showTable;
    t.setRowCount(n + 2);
    // Time and name follow from r, so a printed line can be traced back to its row: r = 2 gives
    // address 2/3, time 000:02,00 and "Cue 2".
    for (int r = 1; r <= n; ++r)
        t.setRow(r, {QString::number(r), "2/" + QString::number(r % 70 + 1), MsInZeit(r * 1000), "      1,00",
                     r == 3 || r == 4 ? "1" : "0", "0", "", "    0,00", "Cue " + QString::number(r)});
    // The same address three times, so that rows 5 and 9 must print as its second and third use.
    // setCell takes the column before the row.
    for (int r : {1, 5, 9})
        t.setCell(1, r, "7/3");
    // Rows 6 and 7 below share option 3, but box 4 is in the flame-box list and box 9 is not, so
    // only row 6 may print a letter.
    t.setCell(5, 2, "1");
    t.setCell(1, 6, "4/1");
    t.setCell(5, 6, "3");
    t.setCell(5, 7, "3");
    t.setCell(1, 7, "9/1"); // a box missing from the flame-box list
    TBrennerBox gas;
    gas.BoxNr = "4";
    gas.BrennerArt = "Zezezororire WQ7";
    frm_main->brenner_kanal = {gas};
    TabellenUeberschriftenSetzen(t);
    frm_main->edit_showname->setText("Gala");
}

// -layout keeps the cells of a row side by side, which the patterns spanning several columns rely
// on; the final "-" sends the text to standard output.
QString pdfText(const QString& pdf) {
    return popplerAusgabe("pdftotext", {"-layout", pdf, "-"});
}

// Returns -1 when pdfinfo reports no page count, a value that no expected count can equal.
int pdfSeiten(const QString& pdf) {
    const QRegularExpressionMatch m =
        QRegularExpression("Pages:\\s+(\\d+)").match(popplerAusgabe("pdfinfo", {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The given rows become table rows 1 onwards; row 0 stays free for captions and one empty row
// follows the last.
ShowTable zeilen(const QList<QStringList>& rows) {
    ShowTable t;
    t.setRowCount(int(rows.size()) + 2);
    for (int i = 0; i < rows.size(); ++i)
        t.setRow(i + 1, rows.at(i));
    return t;
}

} // namespace

// Three tests print through the main window's menu action; the others call the layout functions
// directly, with small figures that can be checked by hand.
class TestDrucken : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void printsThroughTheDialogIntoAPdf();
    void copiesAndCancel();
    void printerThatCannotBeginIsReported();
    void pageFigures();
    void columnWidths();
    void printTexts();
    void sequenceBars_data();
    void sequenceBars();

private:
    std::unique_ptr<TempProgramFolder> m_dir;
    std::unique_ptr<WindowSet> m_windows;
};

// The folder is made before the windows, and cleanup takes both down in reverse order, so the
// windows never outlive the folder.
void TestDrucken::init() {
    Screen::setPrimarySize({1920, 1080});
    m_dir = std::make_unique<TempProgramFolder>();
    m_windows = std::make_unique<WindowSet>();
    frm_main->programmStart = false;
    Dialogs::clearShown();
}

void TestDrucken::cleanup() {
    // Takes away the scripted answer, which would otherwise still be installed for the next test.
    DruckDialog::setHandler({});
    m_windows.reset();
    m_dir.reset();
}

void TestDrucken::printsThroughTheDialogIntoAPdf() {
    showFuellen(60);
    const QString pdf = m_dir->file("gala.pdf");
    // The answer has to be in place before the trigger, because printing is finished when
    // trigger() returns.
    druckeInPdf(pdf);
    frm_main->menu_file_printshow->trigger();
    QCOMPARE(Dialogs::shownTexts(), QStringList());
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QVERIFY(popplerAusgabe("pdfinfo", {pdf}).contains("Tarvo QuarnelComposer - Show: 'Gala'"));
    QCOMPARE(pdfSeiten(pdf), 2);
    const QString seite = SprachtextHolen("print_page");
    QVERIFY(text.contains(QRegularExpression("Gala\\s+" + seite + " 1")));
    QVERIFY(text.contains(seite + " 2"));
    QVERIFY(text.contains(SprachtextHolen("tblcaption_col8")));
    QCOMPARE(text.count(SprachtextHolen("tblcaption_col8")), 1); // the captions are not repeated
    // The word boundary keeps 17/3 from matching, and the time right after the address shows that
    // its first use carries no number.
    QVERIFY(text.contains(QRegularExpression("\\b7/3\\s+000:01,00")));
    QVERIFY(text.contains("7/3 (2)"));
    QVERIFY(text.contains("7/3 (3)"));
    QVERIFY(text.contains("Cue 60"));
    // Option letters: deactivated, the gas projector, and nothing for a box without options.
    QVERIFY(text.contains(QRegularExpression("2/3\\s+000:02,00\\s+1,00\\s+" +
                                             SprachtextHolen("tblcontent_option1").left(1) + "\\s+0,00\\s+Cue 2")));
    // "Z" is the first letter of the BrennerArt that showFuellen gives box 4.
    QVERIFY(text.contains(QRegularExpression("4/1\\s+000:06,00\\s+1,00\\s+Z\\s+0,00\\s+Cue 6")));
    QVERIFY(text.contains(QRegularExpression("9/1\\s+000:07,00\\s+1,00\\s+0,00\\s+Cue 7")));
}

void TestDrucken::copiesAndCancel() {
    showFuellen(3);
    const QString pdf = m_dir->file("copies.pdf");
    druckeInPdf(pdf, 2);
    frm_main->menu_file_printshow->trigger();
    QCOMPARE(pdfSeiten(pdf), 2);
    // Every copy starts at page 1.
    QCOMPARE(pdfText(pdf).count(SprachtextHolen("print_page") + " 1"), 2);

    const QString nicht = m_dir->file("never.pdf");
    druckeInPdf(nicht, 1, true);
    frm_main->menu_file_printshow->trigger();
    QVERIFY(!QFile::exists(nicht));
    QCOMPARE(Dialogs::shownTexts(), QStringList());
}

void TestDrucken::printerThatCannotBeginIsReported() {
    showFuellen(2);
    // The folder does not exist, so the PDF cannot be created and printing fails at its start.
    druckeInPdf(m_dir->file("no/such/folder/x.pdf"));
    frm_main->menu_file_printshow->trigger();
    QCOMPARE(Dialogs::shown().size(), size_t(1));
    QCOMPARE(Dialogs::shown().front().kind, Dialogs::Kind::Error);
    QVERIFY(Dialogs::shown().front().text.startsWith(SprachtextHolen("msg_print_error")));
}

void TestDrucken::pageFigures() {
    const DruckMasse m = DruckMasseBerechnen(1000, 20);
    QCOMPARE(m.kopfOben, 20.0);
    QCOMPARE(m.ersteZeile, 68.0);
    QCOMPARE(m.zeilenhoehe, 32.0);
    QCOMPARE(m.umbruch, 950.0);
    // Lines start at 68, 100, ... 932; the one after 932 would start at 964 > 950.
    const std::vector<DruckPlatz> p = DruckZeilenVerteilen(60, m);
    QCOMPARE(p[0].oben, 68.0);
    // 68 + 27 * 32 = 932, so index 27 is the last of 28 lines on page 1. Indexes 28 to 55 fill
    // page 2, and 56 opens page 3, which also holds the rest.
    QCOMPARE(p[27].seite, 1);
    QCOMPARE(p[27].oben, 932.0);
    QCOMPARE(p[28].seite, 2);
    QCOMPARE(p[28].oben, 68.0);
    QCOMPARE(p[56].seite, 3);
    QCOMPARE(p.back().seite, 3);
}

void TestDrucken::columnWidths() {
    // Ten pixels a character make the widths easy to follow: "12/3" is 40 plus 20 for the two "X",
    // so 60; the time is 90 + 20 = 110; an empty cell gets the minimum of 20.
    const auto laenge = [](const QString& s) { return int(s.size()) * 10; };
    // One cue: its widths count (the caption row too), with room for two "X", at least 20
    // pixels each.
    const ShowTable eine = zeilen({{"1", "12/3", "000:01,00", "", "0", "", "", "", "x"}});
    SpaltenAnteile f = DruckSpaltenAnteile(eine, laenge, 1200);
    QCOMPARE(f[1], 60 / 570.0);
    QCOMPARE(f[3], 20 / 570.0);
    QCOMPARE(f[0], 30 / 570.0);
    f = DruckSpaltenAnteile(eine, laenge, 800);
    QCOMPARE(f[2], 110 / 480.0);
    // Too wide for the page: scaled down to end at the right margin.
    const ShowTable breit = zeilen({{"1", "12/3", "000:01,00", "", "0", "", "", "", QString(200, 'x')}});
    f = DruckSpaltenAnteile(breit, laenge, 1200);
    double summe = 0;
    for (double a : f)
        summe += a;
    QVERIFY(qAbs(summe - 0.9) < 1e-9);
    // Unscaled, the columns are 2020 and 60 pixels wide, a ratio of about 33.7. Scaling down must
    // keep that ratio, not just cut the last column.
    QVERIFY(f[8] > f[1] * 30);
}

void TestDrucken::printTexts() {
    ShowTable t = zeilen({{"1", "7/3", "", "", "1", "3", "", "", ""},
                          {"2", "7/3", "", "", "0", "2", "", "", ""},
                          {"3", "12/3", "", "", "0", "3", "", "", ""}});
    t.setRow(0, {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"});
    DruckDaten d;
    d.optionText = [](const QString& v) { return v == "2" ? QString("Pause") : QString(); };
    TBrennerBox liquid;
    liquid.BoxNr = "7";
    liquid.BrennerArt = "Q7 Ignaro";
    d.brennerBoxen = {liquid};
    const std::vector<QStringList> texte = DruckTexte(t, d);
    // Captions plus three cues: the empty row at the end of the table yields no text.
    QCOMPARE(texte.size(), size_t(4));
    // Column 4 holds the sequence flag, which is drawn as a bar, so its caption and its values
    // come back empty.
    QCOMPARE(texte[0], QStringList({"c0", "c1", "c2", "c3", "", "c5", "c6", "c7", "c8"}));
    QCOMPARE(texte[1].mid(1, 5), QStringList({"7/3", "", "", "", "Q"}));
    QCOMPARE(texte[2].mid(1, 5), QStringList({"7/3 (2)", "", "", "", "P"}));
    QCOMPARE(texte[3].mid(1, 5), QStringList({"12/3", "", "", "", ""}));
}

void TestDrucken::sequenceBars_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("code");
    // QRect built from two points includes both corners. The cell covers x 200 to 299 and y 400 to
    // 430, and the bar keeps 5 pixels clear on the left and right.
    QTest::addColumn<QRect>("balken");
    // Rows 3 and 4 flagged; the cell is 100 x 31 at (200, 400).
    QTest::newRow("before") << 2 << 4 << QRect();
    // The halves meet without overlap: this one starts at y 415, the upper half ends at 414. The
    // bar thus runs from the middle of row 3 to the middle of row 5, one row past the last flag.
    QTest::newRow("first: lower half") << 3 << 5 << QRect(QPoint(205, 415), QPoint(294, 430));
    QTest::newRow("inside: full") << 4 << 3 << QRect(QPoint(205, 400), QPoint(294, 430));
    QTest::newRow("after: upper half") << 5 << 2 << QRect(QPoint(205, 400), QPoint(294, 414));
    QTest::newRow("later") << 6 << 0 << QRect();
}

void TestDrucken::sequenceBars() {
    QFETCH(int, row);
    QFETCH(int, code);
    const ShowTable t = zeilen({{"", "", "", "", "0"}, {"", "", "", "", "0"}, {"", "", "", "", "1"},
                                {"", "", "", "", "1"}, {"", "", "", "", "0"}, {"", "", "", "", "0"}});
    QCOMPARE(SequenzCode(t, row), code);
    QTEST(SequenzBalken(QRectF(200, 400, 100, 31), code), "balken");
}

QTEST_MAIN(TestDrucken)
#include "tst_drucken_gui.moc"
