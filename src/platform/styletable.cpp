#include "platform/styletable.h"

#include <array>

namespace StyleTable {
namespace {
constexpr std::array styles{
    Style{"Windows", true},
    Style{"Iceberg Classico", true},
    Style{"Cobalt XEMedia", false},
};
} // namespace

QStringList names() {
    QStringList out;
    for (const Style& s : styles)
        out.append(QString::fromUtf8(s.name));
    return out;
}

bool exists(const QString& name) {
    for (const Style& s : styles)
        if (name == QLatin1String(s.name))
            return true;
    return false;
}

bool hasLightBackground(const QString& name) {
    for (const Style& s : styles)
        if (name == QLatin1String(s.name))
            return s.lightBackground;
    return true;
}

} // namespace StyleTable
