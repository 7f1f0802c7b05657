#include "platform/styletable.h"

#include <array>

namespace StyleTable {
namespace {
// In the order the style dialog lists them. "Windows" (the plain look) counts as dark, as
// every name that is not one of the light styles does.
constexpr std::array styles{
    Style{"Amethyst Kamri", true},   Style{"Aqua Light Slate", true},    Style{"Cobalt XEMedia", false},
    Style{"Emerald Light Slate", true}, Style{"Iceberg Classico", true}, Style{"Lavender Classico", true},
    Style{"Sky", true},              Style{"Windows", false},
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
    return false;
}

} // namespace StyleTable
