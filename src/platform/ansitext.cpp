/*
 * Converts between Windows-1252 bytes and QString, and reads and writes whole text files as lists
 * of lines. Reading takes all bytes, decodes them and only then splits, so the splitter sees
 * characters, not bytes. Writing encodes each line by itself and joins the results in memory
 * before the file is touched.
 */
#include "platform/ansitext.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace AnsiText {

QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QByteArray encode(const QString& text) {
    QStringEncoder encoder("windows-1252");
    QByteArray out = encoder.encode(text);
    if (!encoder.hasError())
        return out;
    // Rare: some character has no byte. Encode one character at a time so each such
    // character becomes "?" in its place.
    out.clear();
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes the next unit with it, so an emoji becomes one "?" and not two.
        qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        // An encoder's error flag stays set after a failure, so each character gets a fresh one.
        QStringEncoder single("windows-1252");
        const QByteArray b = single.encode(QStringView(text).mid(i, len));
        out += single.hasError() ? QByteArray("?") : b;
        i += len - 1;
    }
    return out;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(text.mid(start, i - start));
            // CR LF is one break: without the skip, "a\r\nb" would give an empty line between "a"
            // and "b".
            if (c == '\r' && i + 1 < n && text.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    // A break at the end adds no empty line: "a\r\n" gives one line, an empty text none.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

ReadResult readLines(const QString& path) {
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    result.lines = splitLines(decode(bytes));
    result.ok = true;
    return result;
}

bool writeLines(const QString& path, const QStringList& lines, QString* error) {
    QByteArray data;
    for (const QString& line : lines) {
        data += encode(line);
        data += "\r\n";
    }
    QSaveFile file(path);
    // The chain stops at the first failure, so commit() replaces the target only after every byte
    // was accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace AnsiText
