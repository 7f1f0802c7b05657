#include "platform/singleinstance.h"

#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString& name)
    : m_path(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" + name + ".lock"),
      m_lock(std::make_unique<QLockFile>(m_path)) {
    m_lock->setStaleLockTime(0); // never steal a lock whose process still lives
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    return m_lock->tryLock(0);
}
