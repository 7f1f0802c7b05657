#pragma once
#include <QString>
#include <QTemporaryDir>

// A program folder of the test's own: the program's settings, logs and data files go there
// and nowhere else. With `withResources` the shipped language files, pictures and data files
// are copied in, as an installed program has them beside it.
class TempProgramFolder {
public:
    explicit TempProgramFolder(bool withResources = true);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.path() + "/" + name; }

    // Writes raw bytes to a file under the folder (creating sub-folders).
    void write(const QString& name, const QByteArray& bytes) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// Copies a folder tree; used to place the shipped resources.
void copyTree(const QString& from, const QString& to);
