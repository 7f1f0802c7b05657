// The spreadsheet reader on the committed fixtures (tests/fixtures/spreadsheets/make-fixtures)
// and on files that must be refused.
#include "platform/spreadsheetreader.h"
#include "support/tempprogramfolder.h"

#include <QTest>

namespace {
// The source folder is built in as a string literal and joined to the path at compile time, so the
// test finds its fixtures from any working folder.
QString fixture(const QString& name) {
    return QStringLiteral(QUARNEL_SOURCE_DIR "/tests/fixtures/spreadsheets/") + name;
}
} // namespace

class TestSpreadsheetReader : public QObject {
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void usedRangeIsTheBoxOfNonEmptyCells();
    void refused_data();
    void refused();
    void numberTexts_data();
    void numberTexts();
};

void TestSpreadsheetReader::cells_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    // These rows must read alike from both formats. Row and column count from 0 at the corner of
    // the used range, not of the sheet: 0, 0 is cell B2.
    for (const char* f : {"cells.xls", "cells.xlsx"}) {
        const QString file = QString::fromLatin1(f);
        auto row = [&](const char* name, int r, int c, const QString& text) {
            QTest::addRow("%s %s", f, name) << file << r << c << text;
        };
        row("shared string", 0, 0, "Showplan");
        row("decimal number", 0, 1, "2,5");
        row("whole number", 0, 2, "12");
        row("TAB kept", 2, 0, "Tab\there");
        row("line break kept", 2, 1, "Zeile 1\nZeile 2");
        // Numbers are shown with at most 15 significant digits, which hides the rounding remainder
        // of a binary fraction.
        row("15 significant digits", 2, 2, "0,3");
        row("time cell", 3, 0, "01:02:30");
        row("inline text", 3, 1, "Grün €");
        row("fraction", 3, 3, "1234567,891");
    }
    auto xlsx = [](const char* name, int r, int c, const QString& text) {
        QTest::addRow("cells.xlsx %s", name) << QString("cells.xlsx") << r << c << text;
    };
    // An index that points to no shared string leaves that cell empty; the rest of the file is
    // still read.
    xlsx("bad shared-string index", 2, 3, "");
    xlsx("rich runs joined", 4, 0, "Rich and bold");
    // The result stored with a formula is what counts; nothing is calculated. A formula stored
    // without one therefore gives an empty text.
    xlsx("cached formula", 4, 1, "13");
    xlsx("cached text formula", 4, 2, "ab");
    xlsx("true", 4, 3, "True");
    xlsx("false", 4, 4, "False");
    xlsx("error", 5, 0, "");
    xlsx("date", 5, 1, "26.12.2025");
    xlsx("exponent", 5, 2, "1E20");
    xlsx("formula without a value", 5, 3, "");
    // Far more than the 32,767 characters Excel allows in a cell, yet the text must arrive uncut.
    xlsx("100,000 characters", 6, 0, QString(100000, 'x'));
}

void TestSpreadsheetReader::cells() {
    QFETCH(QString, file);
    QFETCH(int, row);
    QFETCH(int, col);
    const SpreadsheetReader::Result r = SpreadsheetReader::read(fixture(file));
    QVERIFY2(r.ok, qPrintable(r.error));
    // at() must not be called beyond the last row, so this check comes first. value() gives an
    // empty text for a missing column, so a row expecting "" passes in that case too.
    QVERIFY(row < r.rows.size());
    QTEST(r.rows.at(row).value(col), "text");
}

void TestSpreadsheetReader::usedRangeIsTheBoxOfNonEmptyCells() {
    // B2 to E5 in the .xls; B2 to F8 in the .xlsx (its first sheet, not the other one).
    const SpreadsheetReader::Result xls = SpreadsheetReader::read(fixture("cells.xls"));
    QCOMPARE(xls.rows.size(), 4);
    // Each row is filled up to the full width, so callers can index by column: B to E makes 4.
    for (const QStringList& row : xls.rows)
        QCOMPARE(row.size(), 4);
    QCOMPARE(xls.rows.at(1), QStringList(4)); // the empty row inside the range stays
    const SpreadsheetReader::Result xlsx = SpreadsheetReader::read(fixture("cells.xlsx"));
    // Rows 2 to 8 make 7, columns B to F make 5.
    QCOMPARE(xlsx.rows.size(), 7);
    QCOMPARE(xlsx.rows.at(0).size(), 5);
    QCOMPARE(xlsx.rows.at(1), QStringList(5));
}

void TestSpreadsheetReader::refused_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // written to a temporary file when not empty
    QTest::addColumn<QString>("reason");
    // An empty reason is contained in every text, so such a row asks only that there is some error
    // message.
    QTest::newRow("missing") << "/nonexistent/x.xlsx" << QByteArray() << "";
    QTest::newRow("text file") << "plain.xls" << QByteArray("Box;Zeit\r\n1;2\r\n") << "neither";
    // The data begins like a real zip, so a look at the first bytes is not enough to refuse it;
    // the error has to come from reading the archive.
    QTest::newRow("zip that is no workbook") << "odd.xlsx" << QByteArray("PK\x03\x04garbage", 11) << "zip";
    QTest::newRow("damaged .xls") << "bad.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 broken", 15) << "";
    QTest::newRow("directory entry longer than a name") << fixture("long-directory-name.xls") << QByteArray()
                                                        << "directory";
    QTest::newRow("directory outside the file") << fixture("directory-outside.xls") << QByteArray() << "directory";
    // The limit on rows is named in the message, so changing it in the reader means changing this
    // text as well.
    QTest::newRow("too many rows") << fixture("too-many-rows.xlsx") << QByteArray() << "100000";
    // The limit applies to the unpacked size, because a small archive can hold far more data than
    // its own length suggests.
    QTest::newRow("inflates too far") << fixture("inflates-too-far.xlsx") << QByteArray() << "64 MiB";
}

void TestSpreadsheetReader::refused() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TempProgramFolder dir(false);
    if (!bytes.isEmpty()) {
        // For rows with bytes, file is first a name in the temporary folder and then the full path
        // there. The other rows already carry a full path.
        dir.write(file, bytes);
        file = dir.file(file);
    }
    const SpreadsheetReader::Result r = SpreadsheetReader::read(file);
    QVERIFY(!r.ok);
    QVERIFY(!r.error.isEmpty());
    QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    // A refused file hands over no rows at all, not even those read before the fault was found.
    QVERIFY(r.rows.isEmpty());
}

void TestSpreadsheetReader::numberTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative") << -2.25 << "-2,25";
    // As a double the sum is 0.30000000000000004; cut to 15 digits it is 0,3.
    QTest::newRow("rounded to 15 digits") << 0.1 + 0.2 << "0,3";
    QTest::newRow("large") << 123456789012345.0 << "123456789012345";
    // 1e15 has 16 digits before the decimal comma, one more than fits, so it turns to the exponent
    // form; the 15 digits of the row above still fit.
    QTest::newRow("exponent") << 1e15 << "1E15";
    QTest::newRow("small") << 1.5e-7 << "1,5E-7";
}

void TestSpreadsheetReader::numberTexts() {
    QFETCH(double, value);
    QTEST(SpreadsheetReader::numberText(value), "text");
}

QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheetreader.moc"
