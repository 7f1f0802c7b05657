#pragma once
#include <QString>
#include <memory>

class QLockFile;

// One running instance per user and machine: a lock file of the given name in the user's
// runtime folder (private to the user, so no other user's instance or planted file stands in
// the way), held for the whole run and released at the end (also after a crash, since the
// lock names its process).
class SingleInstance {
public:
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another instance holds the lock.
    bool acquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
