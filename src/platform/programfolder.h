#pragma once
#include <QString>

// The one folder "beside the program" where settings, logs, language files, pictures and
// default data files live. Nothing else computes this path.
QString programFolder();

// The program folder with a trailing "/", ready to prepend to a file name.
QString programFolderPath(const QString& fileName);

// Tests and portable set-ups point the program folder elsewhere; an empty text restores the
// normal rule.
void setProgramFolderOverride(const QString& folder);
