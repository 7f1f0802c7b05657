#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The cells of a spreadsheet's first worksheet as texts, in place of the office automation
// that opened a workbook and read its used range: ".xls" through libfreexl, ".xlsx" through
// QuaZip and Qt's XML reader (the kind is told by the file's content, not its name).
//
// The used range is the bounding box of the non-empty cells. Values become texts as that
// automation gave them: numbers in 15 significant digits with "," (2,5; 1E15), time cells
// "hh:mm:ss", dates "dd.mm.yyyy", booleans "True"/"False", error cells "", formulas their
// cached value (nothing is evaluated), rich text runs joined.
namespace SpreadsheetReader {

// Larger files are refused as unreadable rather than read into memory.
constexpr int kMaxRows = 100000;
constexpr int kMaxColumns = 256;
constexpr qint64 kMaxEntryBytes = 64LL * 1024 * 1024; // one inflated part of an ".xlsx"

struct Result {
    bool ok = false;
    QString error;            // why the file could not be read
    QVector<QStringList> rows; // every row of the used range, each as wide as the range
};

Result read(const QString& path);

// ".xls" workbooks are read by a process of its own ("quarnel-xls-reader" beside the
// program), so a damaged workbook that makes libfreexl read past its buffers costs that
// process alone. A reader that runs longer than this is stopped.
constexpr int kXlsReaderTimeoutMs = 60000;
// The reader process's work: the workbook read in the calling process.
Result readXlsInThisProcess(const QString& path);
// A result as the reader process hands it over, and taken back; false for bytes that are
// not such a result.
QByteArray resultBytes(const Result& result);
bool readResult(const QByteArray& bytes, Result& result);

// A number as text: 15 significant digits, "," as decimal separator.
QString numberText(double value);

} // namespace SpreadsheetReader
