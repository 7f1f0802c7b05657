#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252 ("ANSI code page") text, the encoding of show files, exchange files, language
// files and settings that existing installations carry.
namespace AnsiText {

QString decode(const QByteArray& bytes);

// Characters without a Windows-1252 byte become "?".
QByteArray encode(const QString& text);

// Reads a whole file; lines split at CR LF, LF or CR. Empty optional when the file cannot
// be read; `error` then names the reason.
struct ReadResult {
    bool ok = false;
    QStringList lines;
    QString error;
};
ReadResult readLines(const QString& path);

// Writes every line followed by CR LF, atomically (a temporary file renamed into place), so
// a failure keeps the old file. Returns false and sets `error` on failure.
bool writeLines(const QString& path, const QStringList& lines, QString* error = nullptr);

// Splits decoded text into lines at CR LF, LF or a lone CR.
QStringList splitLines(const QString& text);

} // namespace AnsiText
