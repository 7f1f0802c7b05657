/*
 * Takes the first rule that applies: the override, the environment variable, the executable's
 * folder if writable, else a per-user data folder. The first two are looked at on every call and
 * used without checking or creating the folder. The per-user folder is made and filled once per
 * process, on the first call that gets that far.
 */
#include "platform/programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString& overrideFolder() {
    static QString folder;
    return folder;
}

bool isWritableFolder(const QString& path) {
    QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// The first start of an installed program copies the shipped data files into the per-user
// folder, so language files and pictures are found beside the settings.
void fillFromInstalledData(const QString& target) {
    // For a program in /usr/bin this is /usr/share/QuarnelComposer.
    const QString shipped = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                            "/../share/QuarnelComposer");
    if (!QFileInfo(shipped).isDir())
        return;
    QDir source(shipped);
    const auto entries = source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString dest = target + "/" + entry.fileName();
        // Nothing present is overwritten, so files the user changed survive. A subfolder that
        // exists is skipped whole, even if some shipped files are not in it.
        if (QFileInfo::exists(dest))
            continue;
        if (entry.isDir()) {
            QDir().mkpath(dest);
            QDir sub(entry.absoluteFilePath());
            // Copies one level only; folders inside a subfolder are left out.
            for (const QFileInfo& f : sub.entryInfoList(QDir::Files))
                QFile::copy(f.absoluteFilePath(), dest + "/" + f.fileName());
        } else {
            QFile::copy(entry.absoluteFilePath(), dest);
        }
    }
}
} // namespace

void setProgramFolderOverride(const QString& folder) { overrideFolder() = folder; }

QString programFolder() {
    if (!overrideFolder().isEmpty())
        return QDir::cleanPath(overrideFolder());
    const QString env = qEnvironmentVariable("QUARNEL_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (!exeDir.isEmpty() && isWritableFolder(exeDir))
        return exeDir;
    static QString perUser;
    if (perUser.isEmpty()) {
        perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (perUser.isEmpty())
            perUser = QDir::homePath() + "/.QuarnelComposer";
        QDir().mkpath(perUser);
        fillFromInstalledData(perUser);
    }
    return perUser;
}

QString programFolderPath(const QString& fileName) { return programFolder() + "/" + fileName; }
