#pragma once
#include <QString>

// Where the console's track load puts a picked track: the show keeps its music in its own
// folder, so a track from elsewhere is copied there under its own name. A file of that name
// already there is used when it is the same file, and replaced only when the operator agrees;
// a show not saved yet has no folder and keeps the picked path.
namespace TrackWahl {

struct Ziel {
    QString pfad;          // the track the show records
    bool kopieren = false; // the picked file must be copied to `pfad` first
    bool fragen = false;   // `pfad` holds another file: replace it only after a Yes
};

Ziel ZielFuer(const QString& gewaehlt, const QString& showDatei);

// The folder the open dialog starts in: that of the recorded track, else the folder last
// loaded from, else the program's.
QString StartOrdner(const QString& mp3File, const QString& geladenerPfad, const QString& programmOrdner);

// Copies `quelle` onto `ziel`, replacing it; the old file stays until the copy is complete.
// Empty on success, else the reason.
QString Kopieren(const QString& quelle, const QString& ziel);

} // namespace TrackWahl
