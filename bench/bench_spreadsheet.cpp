// Times the spreadsheet import for large ".xlsx" files: the workbook read into cell texts
// and the rows converted into show text lines. Each doubling should about double a figure.
#include "benchreport.h"
#include "editing/xlsimport.h"
#include "platform/spreadsheetreader.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <functional>

namespace {

// StepCount stays last, so its value is the number of steps and sizes both the name list and the
// figures.
enum Step { Read, Convert, StepCount };
const char* const kStepNames[StepCount] = {"read the workbook", "convert the rows"};
using Figures = std::array<double, StepCount>;

double millis(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1e6;
}

void part(QuaZip& zip, const QString& name, const QByteArray& bytes) {
    QuaZipFile f(&zip);
    f.open(QIODevice::WriteOnly, QuaZipNewInfo(name));
    f.write(bytes);
    // Closed before the next part is opened, as QuaZip writes one file of an archive at a time.
    f.close();
}

// A workbook of n show rows under a header: box, channel, time, effect name as inline text.
void workbook(const QString& path, int n) {
    QuaZip zip(path);
    zip.open(QuaZip::mdCreate);
    part(zip, "xl/workbook.xml",
         "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    part(zip, "xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>");
    QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Box</t></is></c>"
                       "<c r=\"B1\" t=\"inlineStr\"><is><t>Kanal</t></is></c><c r=\"C1\" t=\"inlineStr\"><is><t>Zeit</t>"
                       "</is></c><c r=\"D1\" t=\"inlineStr\"><is><t>Effekt</t></is></c></row>";
    for (int i = 0; i < n; ++i) {
        // The header takes row 1, so cue i goes to row i + 2: the first is row 2, and with n =
        // 5000 the last is row 5001.
        const QByteArray r = QByteArray::number(i + 2);
        // Box and channel cycle through 1 to 199 and 1 to 70. For i = 125 the row holds box 126,
        // channel 56 and time 2:5,50, the seconds without a leading zero.
        sheet += "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + QByteArray::number(i % 199 + 1) + "</v></c><c r=\"B" +
                 r + "\"><v>" + QByteArray::number(i % 70 + 1) + "</v></c><c r=\"C" + r + "\" t=\"inlineStr\"><is><t>" +
                 QByteArray::number(i / 60) + ":" + QByteArray::number(i % 60) + ",50</t></is></c><c r=\"D" + r +
                 "\" t=\"inlineStr\"><is><t>Bombe " + r + "</t></is></c></row>";
    }
    part(zip, "xl/worksheets/sheet1.xml", sheet + "</sheetData></worksheet>");
    zip.close();
}

Figures measure(int n, const QString& folder) {
    const QString path = folder + "/show" + QString::number(n) + ".xlsx";
    // Written before either timer starts, so building the file counts in neither figure.
    workbook(path, n);
    Figures f{};
    SpreadsheetReader::Result r;
    f[Read] = millis([&] { r = SpreadsheetReader::read(path); });
    XlsSpalten s;
    // Columns start at -1; the four the workbook has then get their zero-based position, A = 0 to
    // D = 3.
    s.fill(-1);
    s[xfBoxCh1] = 0;
    s[xfBoxCh2] = 1;
    s[xfIgnitionTime1] = 2;
    s[xfEffektbez1] = 3;
    XlsUmwandlung u;
    f[Convert] = millis([&] { u = XlsUmwandeln(r.rows, s, "aus", {[](int) { return 70; }, 256}); });
    // The n cues must come back as n + 3 lines, 5003 for 5000. A mismatch is printed, but the
    // figures are still returned and enter the table.
    if (!r.ok || u.zeilen.size() != n + 3 || !u.fehler.empty())
        std::printf("workbook of %d rows read wrongly: %s\n", n, qPrintable(r.error));
    return f;
}

} // namespace

int main() {
    QTemporaryDir dir;
    const std::array<int, 3> sizes{5000, 10000, 20000};
    printFigures(sizes, kStepNames, bestOfThree<StepCount>(sizes, [&](int n) { return measure(n, dir.path()); }));
    return 0;
}
