/*
 * Points the program's folder and key storage at a temporary directory for the lifetime of the
 * object and scripts the dialogs, so a test can run the program's file code without touching an
 * installed copy.
 */
#include "support/scripteddialogs.h"
#include "support/tempprogramfolder.h"

#include "platform/dialogs.h"
#include "platform/programfolder.h"
#include "platform/protecteddata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDir source(from);
    // Hidden entries are not listed and so not copied; QFile::copy also leaves a file that already
    // exists at the target as it is.
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dest = to + "/" + entry.fileName();
        if (entry.isDir())
            copyTree(entry.absoluteFilePath(), dest);
        else
            QFile::copy(entry.absoluteFilePath(), dest);
    }
}

TempProgramFolder::TempProgramFolder(bool withResources) {
    if (withResources)
        copyTree(QStringLiteral(QUARNEL_RESOURCE_DIR), m_dir.path());
    setProgramFolderOverride(m_dir.path());
    // The per-user key of the stored PIN stays inside the test's folder too.
    ProtectedData::setKeyFolder(m_dir.path() + "/keys");
    Dialogs::script();
}

TempProgramFolder::~TempProgramFolder() {
    // The overrides are reset in the destructor's body, before m_dir is destroyed and removes the
    // directory.
    setProgramFolderOverride(QString());
    ProtectedData::setKeyFolder(QString());
}

void TempProgramFolder::write(const QString& name, const QByteArray& bytes) const {
    const QString p = file(name);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QByteArray TempProgramFolder::read(const QString& name) const {
    QFile f(file(name));
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
