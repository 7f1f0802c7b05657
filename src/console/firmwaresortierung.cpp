/*
 * Moves firmware files from the source folders into product folders below the target, by copying
 * and then deleting. produktPrefix picks the folder from the file name; a name without a prefix
 * goes into the target itself. Each failure skips just the file concerned.
 */
#include "console/firmwaresortierung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FirmwareSortierung {

// "AB_12_3.bin" gives "AB_12" and "AB_12_X3_v1.bin" gives "AB_12_X3". "AB_12_X3.bin" has no third
// underscore and falls back to "AB_12".
QString produktPrefix(const QString& fileName) {
    const qsizetype first = fileName.indexOf('_');
    const qsizetype second = first < 0 ? -1 : fileName.indexOf('_', first + 1);
    if (second < 0)
        return {};
    const QChar next = second + 1 < fileName.size() ? fileName.at(second + 1) : QChar();
    if (next >= 'A' && next <= 'Z') {
        const qsizetype third = fileName.indexOf('_', second + 1);
        if (third >= 0)
            return fileName.left(third);
    }
    return fileName.left(second);
}

void DownloadsEinsortieren(const QString& target, const QStringList& sources) {
    QDir ziel(target);
    // mkdir makes one level only, so the parent folder must exist.
    if (!ziel.exists() && !QDir().mkdir(target))
        return;
    for (const QString& source : sources) {
        if (source.isEmpty())
            continue;
        const QDir dir(source);
        // Hidden and system files are skipped: QDir lists neither without being asked.
        const QFileInfoList files = dir.entryInfoList({"*.bin*"}, QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& file : files) {
            const QString prefix = produktPrefix(file.fileName());
            if (!prefix.isEmpty() && !ziel.exists(prefix) && !ziel.mkdir(prefix))
                continue;
            const QString copy = ziel.filePath(prefix.isEmpty() ? file.fileName() : prefix + '/' + file.fileName());
            // A source may be the target itself; without this test the file would be removed as
            // its own older copy.
            if (QFileInfo(copy).absoluteFilePath() == file.absoluteFilePath())
                continue;
            // QFile::copy does not overwrite, so an existing copy has to go first.
            if (QFile::exists(copy) && !QFile::remove(copy))
                continue;
            if (QFile::copy(file.absoluteFilePath(), copy))
                QFile::remove(file.absoluteFilePath());
        }
    }
}

} // namespace FirmwareSortierung
