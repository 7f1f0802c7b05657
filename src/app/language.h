#pragma once
#include <QString>

// The language table: key "=" text lines of a ".lng" file in the folder "language".
bool SprachdateiLaden(const QString& language);
QString SprachtextHolen(const QString& key);
QString AktiveSpracheHolen();
