#pragma once
#include <QString>

// Applies a user-interface style of the style table to the whole program. False for a name
// the table does not know; the current style then stays.
bool applyStyle(const QString& name);
QString currentStyleName();
