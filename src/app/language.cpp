#include "app/language.h"

#include "platform/ansitext.h"
#include "platform/programfolder.h"

#include <QHash>

namespace {
QHash<QString, QString>& table() {
    static QHash<QString, QString> t;
    return t;
}
QString& active() {
    static QString name;
    return name;
}
} // namespace

bool SprachdateiLaden(const QString& language) {
    const auto read = AnsiText::readLines(programFolderPath("language/" + language + ".lng"));
    if (!read.ok)
        return false;
    QHash<QString, QString> fresh;
    for (const QString& line : read.lines) {
        if (line.isEmpty())
            break;
        const QStringList parts = line.split('=');
        if (parts.size() >= 2 && !fresh.contains(parts[0]))
            fresh.insert(parts[0], parts[1]);
    }
    table() = fresh;
    active() = language;
    return true;
}

QString SprachtextHolen(const QString& key) { return table().value(key); }

QString AktiveSpracheHolen() { return active(); }
