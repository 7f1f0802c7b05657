#pragma once
#include <QString>

// Stored relative paths keep their Windows form ("img\Button1.png"). This turns one into a
// path under `folder`, or gives an empty text when the stored path is absolute or climbs out
// with "..", so a file can never make the program open something outside its own folders.
QString resolveInside(const QString& folder, const QString& storedPath);

// True when `name` is a plain file name: no folder part, not "." or "..", not empty.
bool isPlainFileName(const QString& name);
