// The reader of ".xls" workbooks, as a process of its own: it reads the workbook named by its
// one argument and writes the result to its standard output. The program starts it, so a
// damaged workbook that makes the library fail takes this process down, not the open show.
#include "platform/spreadsheetreader.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QByteArray bytes =
        SpreadsheetReader::resultBytes(SpreadsheetReader::readXlsInThisProcess(QFile::decodeName(argv[1])));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        return 1;
    return 0;
}
