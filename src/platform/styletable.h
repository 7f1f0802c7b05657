#pragma once
#include <QString>
#include <QStringList>

// The user-interface styles by name. "Windows" is the plain platform look; every other style
// is a palette on the Fusion style, with a light or a dark background.
namespace StyleTable {

struct Style {
    const char* name;
    bool lightBackground;
};

QStringList names();
bool exists(const QString& name);
// Only the light styles of the table count as light; every other name is dark.
bool hasLightBackground(const QString& name);

} // namespace StyleTable
