#include "platform/spreadsheetreader.h"

#include <QDate>
#include <QFile>
#include <QtEndian>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTime>
#include <QXmlStreamReader>

#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace SpreadsheetReader {
namespace {

struct Cell {
    int row = 0;
    int col = 0;
    QString text;
};

// The non-empty cells, gathered into the used range (their bounding box).
class UsedRange {
public:
    void add(int row, int col, const QString& text) {
        if (text.isEmpty() || row < 0 || col < 0)
            return;
        m_cells.push_back({row, col, text});
        m_top = qMin(m_top, row);
        m_bottom = qMax(m_bottom, row);
        m_left = qMin(m_left, col);
        m_right = qMax(m_right, col);
    }

    Result result() const {
        Result r;
        if (m_cells.empty()) {
            r.ok = true;
            return r;
        }
        const qint64 rows = qint64(m_bottom) - m_top + 1;
        const qint64 cols = qint64(m_right) - m_left + 1;
        if (rows > kMaxRows || cols > kMaxColumns) {
            r.error = QStringLiteral("the used range of %1 rows and %2 columns is larger than %3 x %4")
                          .arg(rows)
                          .arg(cols)
                          .arg(kMaxRows)
                          .arg(kMaxColumns);
            return r;
        }
        r.rows = QVector<QStringList>(int(rows), QStringList(int(cols)));
        for (const Cell& c : m_cells)
            r.rows[c.row - m_top][c.col - m_left] = c.text;
        r.ok = true;
        return r;
    }

private:
    std::vector<Cell> m_cells;
    int m_top = std::numeric_limits<int>::max(), m_bottom = -1;
    int m_left = std::numeric_limits<int>::max(), m_right = -1;
};

// A date cell as the automation gave it: "dd.mm.yyyy", a time of day after it when it has
// one, and a time alone ("hh:mm:ss") when the day is 0.
QString dateTimeText(const QDate& date, const QTime& time) {
    if (!date.isValid())
        return time.toString(QStringLiteral("hh:mm:ss"));
    const QString d = date.toString(QStringLiteral("dd.MM.yyyy"));
    return time == QTime(0, 0) ? d : d + u' ' + time.toString(QStringLiteral("hh:mm:ss"));
}

// An Excel serial day number (days since 30 December 1899, the fraction the time of day).
QString serialDateText(double serial) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0)
        return numberText(serial);
    qint64 seconds = std::llround(serial * 86400.0);
    const qint64 days = seconds / 86400;
    seconds %= 86400;
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    return dateTimeText(days == 0 ? QDate() : QDate(1899, 12, 30).addDays(days), time);
}

// --- .xls ------------------------------------------------------------------------------------

QString freexlError(int code) {
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("the file was not found");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("not enough memory");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("the file is not a workbook of a version that can be read");
    default:
        return QStringLiteral("the workbook is damaged (freexl %1)").arg(code);
    }
}

// libfreexl converts each directory entry's name with the length the entry claims, and a
// damaged file can claim more than the 64 bytes the name has; a directory chain that starts or
// goes on outside the file makes it read the header as entries. Either way the library reads
// past its own buffer, so such a workbook is refused before it reaches the library. A sound
// directory is a chain of sectors inside the file, through the allocation table, that ends
// with the end-of-chain mark.
bool directoryHoldsTogether(const QByteArray& f) {
    constexpr quint32 kMaxSector = 0xFFFFFFFA; // above: marks (free, end of chain, table sectors)
    constexpr quint32 kEndOfChain = 0xFFFFFFFE;
    constexpr int kEntry = 128;
    constexpr int kNameBytes = 64;
    if (f.size() < 512)
        return true; // too short for a header: the library refuses it itself
    const auto u16 = [&f](qsizetype at) { return qFromLittleEndian<quint16>(f.constData() + at); };
    const auto u32 = [&f](qsizetype at) { return qFromLittleEndian<quint32>(f.constData() + at); };
    const int shift = u16(0x1E);
    if (shift != 9 && shift != 12)
        return false;
    const qsizetype sector = qsizetype(1) << shift;
    const qsizetype perSector = sector / 4;
    const auto offset = [sector](quint32 s) { return (qsizetype(s) + 1) * sector; };
    const auto inside = [&](quint32 s) { return s <= kMaxSector && offset(s) + sector <= f.size(); };
    const qsizetype sectors = f.size() / sector; // no chain can be longer

    // The allocation table's sectors: 109 in the header, the rest in the chain from 0x44.
    std::vector<quint32> table;
    for (int i = 0; i < 109; ++i)
        if (const quint32 s = u32(0x4C + 4 * i); s <= kMaxSector)
            table.push_back(s);
    for (quint32 d = u32(0x44), n = 0; d <= kMaxSector; d = u32(offset(d) + sector - 4)) {
        if (!inside(d) || ++n > sectors)
            return false;
        for (qsizetype i = 0; i + 1 < perSector; ++i)
            if (const quint32 s = u32(offset(d) + 4 * i); s <= kMaxSector)
                table.push_back(s);
    }
    for (const quint32 s : table)
        if (!inside(s))
            return false;
    const auto next = [&](quint32 s) -> quint32 {
        const size_t index = size_t(s / perSector);
        if (index >= table.size())
            return kMaxSector + 1; // not in the table: no sound next sector
        return u32(offset(table[index]) + 4 * qsizetype(s % perSector));
    };

    quint32 s = u32(0x30);
    for (qsizetype n = 0; s != kEndOfChain; s = next(s)) {
        if (!inside(s) || ++n > sectors)
            return false;
        for (qsizetype e = offset(s); e < offset(s) + sector; e += kEntry)
            if (u16(e + 0x40) > kNameBytes)
                return false;
    }
    return true;
}

Result readXls(const QString& path) {
    Result r;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            r.error = file.errorString();
            return r;
        }
        if (!directoryHoldsTogether(file.readAll())) {
            r.error = QStringLiteral("the workbook is damaged (its directory does not hold together)");
            return r;
        }
    }
    const void* handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    int rc = freexl_open(name.constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        r.error = freexlError(rc);
        return r;
    }
    const std::unique_ptr<const void, int (*)(const void*)> closer(handle, freexl_close);
    unsigned int rows = 0;
    unsigned short cols = 0;
    if ((rc = freexl_select_active_worksheet(handle, 0)) != FREEXL_OK ||
        (rc = freexl_worksheet_dimensions(handle, &rows, &cols)) != FREEXL_OK) {
        r.error = freexlError(rc);
        return r;
    }
    UsedRange range;
    for (unsigned int row = 0; row < rows; ++row)
        for (unsigned short col = 0; col < cols; ++col) {
            FreeXL_CellValue v;
            if (freexl_get_cell_value(handle, row, col, &v) != FREEXL_OK)
                continue;
            QString text;
            switch (v.type) {
            case FREEXL_CELL_INT:
                text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = numberText(v.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(v.value.text_value);
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME: {
                const QString iso = QString::fromUtf8(v.value.text_value);
                text = dateTimeText(QDate::fromString(iso.left(10), Qt::ISODate),
                                    iso.size() > 11 ? QTime::fromString(iso.mid(11, 8), Qt::ISODate) : QTime(0, 0));
                break;
            }
            default:
                break;
            }
            range.add(int(row), int(col), text);
        }
    return range.result();
}

// --- .xlsx -----------------------------------------------------------------------------------

class XlsxPackage {
public:
    explicit XlsxPackage(const QString& path) : m_zip(path) {}
    bool open() { return m_zip.open(QuaZip::mdUnzip); }

    // The inflated bytes of an entry; false with the reason in `error` when it is missing,
    // damaged or larger than the limit (whatever its header claims).
    bool entry(const QString& name, QByteArray& out, QString& error, bool optional = false) {
        if (!m_zip.setCurrentFile(name)) {
            if (!optional)
                error = QStringLiteral("the workbook part %1 is missing").arg(name);
            return false;
        }
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("the workbook part %1 cannot be opened").arg(name);
            return false;
        }
        out.clear();
        char buffer[65536];
        for (;;) {
            const qint64 n = file.read(buffer, sizeof buffer);
            if (n < 0) {
                error = QStringLiteral("the workbook part %1 is damaged").arg(name);
                return false;
            }
            if (n == 0)
                break;
            if (out.size() + n > kMaxEntryBytes) {
                error = QStringLiteral("the workbook part %1 inflates past %2 MiB")
                            .arg(name)
                            .arg(kMaxEntryBytes / (1024 * 1024));
                return false;
            }
            out.append(buffer, n);
        }
        file.close();
        if (file.getZipError() != UNZ_OK) {
            error = QStringLiteral("the workbook part %1 is damaged").arg(name);
            return false;
        }
        return true;
    }

private:
    QuaZip m_zip;
};

// The text of an element and its descendants' "t" runs, phonetic runs left out; the reader
// stands on the element's start and ends on its end.
QString runsText(QXmlStreamReader& xml) {
    QString text;
    const QString endName = xml.name().toString();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray& bytes) {
    QStringList out;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            out << runsText(xml);
    }
    return out;
}

// Number formats that show a date or a time.
bool isDateFormatCode(QString code) {
    // Quoted texts, escaped characters and bracketed parts (colours, locales) say nothing.
    static const QRegularExpression noise(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]"));
    code.remove(noise);
    code = code.toLower();
    return code.contains(u'd') || code.contains(u'y') || code.contains(u'h') || code.contains(u's');
}

bool isBuiltinDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

// For every cell style (index into cellXfs) whether it shows a date or a time.
std::vector<bool> dateStyles(const QByteArray& bytes) {
    QHash<int, bool> customFormats;
    std::vector<bool> out;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"numFmt") {
                const auto a = xml.attributes();
                customFormats.insert(a.value(QLatin1String("numFmtId")).toInt(), isDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.name() == u"xf" && inCellXfs) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                out.push_back(customFormats.contains(id) ? customFormats.value(id) : isBuiltinDateFormat(id));
            }
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return out;
}

// "AB12" -> column 27, row 11 (both from 0); false for a reference that is not one.
bool parseReference(QStringView ref, int& row, int& col) {
    qint64 c = 0, r = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (c > 1000000)
            return false;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > 100000000)
            return false;
    }
    if (r < 1)
        return false;
    row = int(r - 1);
    col = int(c - 1);
    return true;
}

// The first worksheet's part name, from the workbook and its relations.
bool firstSheetPart(XlsxPackage& package, QString& part, QString& error) {
    QByteArray workbook, rels;
    if (!package.entry(QStringLiteral("xl/workbook.xml"), workbook, error) ||
        !package.entry(QStringLiteral("xl/_rels/workbook.xml.rels"), rels, error))
        return false;
    QString id;
    QXmlStreamReader wb(workbook);
    while (!wb.atEnd() && id.isEmpty()) {
        wb.readNext();
        if (wb.isStartElement() && wb.name() == u"sheet")
            for (const QXmlStreamAttribute& a : wb.attributes())
                if (a.name() == u"id")
                    id = a.value().toString();
    }
    QXmlStreamReader rel(rels);
    while (!rel.atEnd() && part.isEmpty()) {
        rel.readNext();
        if (rel.isStartElement() && rel.name() == u"Relationship" && rel.attributes().value(QLatin1String("Id")) == id) {
            const QString target = rel.attributes().value(QLatin1String("Target")).toString();
            part = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        }
    }
    if (id.isEmpty() || part.isEmpty()) {
        error = QStringLiteral("the workbook names no worksheet");
        return false;
    }
    return true;
}

Result readXlsx(const QString& path) {
    Result r;
    XlsxPackage package(path);
    if (!package.open()) {
        r.error = QStringLiteral("the file is not a readable zip package");
        return r;
    }
    QString sheetPart;
    QByteArray sheet, strings, styles;
    if (!firstSheetPart(package, sheetPart, r.error) || !package.entry(sheetPart, sheet, r.error))
        return r;
    if (!package.entry(QStringLiteral("xl/sharedStrings.xml"), strings, r.error, true) && !r.error.isEmpty())
        return r;
    if (!package.entry(QStringLiteral("xl/styles.xml"), styles, r.error, true) && !r.error.isEmpty())
        return r;
    const QStringList sst = sharedStrings(strings);
    const std::vector<bool> dates = dateStyles(styles);

    UsedRange range;
    QXmlStreamReader xml(sheet);
    int row = -1, col = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            bool ok = false;
            const int n = xml.attributes().value(QLatin1String("r")).toInt(&ok);
            row = ok && n >= 1 ? n - 1 : row + 1;
            col = -1;
        } else if (xml.name() == u"c") {
            const QXmlStreamAttributes a = xml.attributes();
            int cellRow = row, cellCol = col + 1;
            if (a.hasAttribute(QLatin1String("r")) && !parseReference(a.value(QLatin1String("r")), cellRow, cellCol)) {
                r.error = QStringLiteral("a cell reference is damaged");
                return r;
            }
            col = cellCol;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value, inlineText;
            bool hasValue = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"v") {
                    value = xml.readElementText();
                    hasValue = true;
                } else if (xml.isStartElement() && xml.name() == u"is") {
                    inlineText = runsText(xml);
                } else if (xml.isStartElement()) {
                    xml.skipCurrentElement();
                } else if (xml.isEndElement() && xml.name() == u"c") {
                    break;
                }
            }
            QString text;
            if (type == u"s") {
                bool ok = false;
                const int index = value.toInt(&ok);
                text = ok && index >= 0 && index < sst.size() ? sst.at(index) : QString();
            } else if (type == u"inlineStr") {
                text = inlineText;
            } else if (type == u"b") {
                text = hasValue ? (value.trimmed() == u"1" ? QStringLiteral("True") : QStringLiteral("False")) : QString();
            } else if (type == u"e") {
                text.clear();
            } else if (type == u"str" || type == u"d") {
                text = value;
            } else if (hasValue) {
                bool ok = false;
                const double number = value.toDouble(&ok);
                if (!ok)
                    text = value;
                else if (style >= 0 && size_t(style) < dates.size() && dates[size_t(style)])
                    text = serialDateText(number);
                else
                    text = numberText(number);
            }
            range.add(cellRow, cellCol, text);
        }
    }
    if (xml.hasError()) {
        r.error = QStringLiteral("the worksheet is not well-formed XML: ") + xml.errorString();
        return r;
    }
    return range.result();
}

} // namespace

QString numberText(double value) {
    if (value == 0)
        return QStringLiteral("0");
    QString t = QString::number(value, 'g', 15);
    const qsizetype e = t.indexOf(u'e');
    if (e >= 0)
        t = t.left(e) + u'E' + QString::number(t.mid(e + 1).toInt());
    return t.replace(u'.', u',');
}

Result read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Result r;
        r.error = file.errorString();
        return r;
    }
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("\xD0\xCF\x11\xE0"))
        return readXls(path);
    if (magic.startsWith("PK\x03\x04"))
        return readXlsx(path);
    Result r;
    r.error = QStringLiteral("the file is neither an .xls nor an .xlsx workbook");
    return r;
}

} // namespace SpreadsheetReader
