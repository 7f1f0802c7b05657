#include "platform/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace {
// The user's runtime folder; where the system offers none that is private, the user's own
// cache folder, so the lock is never in a folder that others can write.
QString lockFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(folder);
    return folder;
}
} // namespace

SingleInstance::SingleInstance(const QString& name)
    : m_path(lockFolder() + "/" + name + ".lock"), m_lock(std::make_unique<QLockFile>(m_path)) {
    m_lock->setStaleLockTime(0); // never steal a lock whose process still lives
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    return m_lock->tryLock(0);
}
