#include "platform/safepath.h"

#include <QDir>

QString resolveInside(const QString& folder, const QString& storedPath) {
    QString rel = storedPath.trimmed();
    rel.replace('\\', '/');
    if (rel.isEmpty() || rel.startsWith('/') || (rel.size() >= 2 && rel.at(1) == ':'))
        return {};
    const QStringList parts = rel.split('/', Qt::SkipEmptyParts);
    for (const QString& p : parts)
        if (p == "..")
            return {};
    return QDir::cleanPath(folder + "/" + parts.join('/'));
}

bool isPlainFileName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') &&
           !name.contains('\\') && !(name.size() >= 2 && name.at(1) == ':');
}
