#pragma once
// What the file and input targets share: a core application, a program folder of the run's
// own for the readers that open files by name, scripted dialogs (a reader's message must not
// block) and quiet developer logs.
#include "platform/programfolder.h"
#include "support/scripteddialogs.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

inline QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

inline void start(int* argc, char*** argv) {
    // What a reader keeps per user (the key of the protected PIN) stays in the run's folder.
    qputenv("XDG_CONFIG_HOME", folder().path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder().path().toLocal8Bit());
    static QCoreApplication app(*argc, *argv);
    Dialogs::script();
    QLoggingCategory::setFilterRules(QStringLiteral("quarnel.*=false"));
    setProgramFolderOverride(folder().path());
}

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input as a file of the program folder; its path.
inline QString file(const QString& name, const QByteArray& content) {
    const QString path = folder().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// The end of one input: the messages it showed are forgotten, so a long run does not grow.
inline void done() { Dialogs::clearShown(); }

// A broken promise of the code under test: the input that led here is kept as a crash.
[[noreturn]] inline void fault(const char* what) {
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

} // namespace Fuzz
