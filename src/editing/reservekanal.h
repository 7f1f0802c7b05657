#pragma once
#include <QString>

// One reserve channel: a freely assignable firing button of the console. The fields are
// public under their E names, as every window that fires or edits them reads and writes
// them directly.
class TReservekanal {
public:
    TReservekanal() = default;

    // Copies name, description, pictures, shortcut and function, then only the fields of
    // the source's function; never the identity or the run-time counters.
    void ReservekanalKopieren(const TReservekanal& source);
    QString toString() const;

    int EId = 0;
    int EFunktion = 0; // 0 none, 1 box/channel, 2 sequence of rows, 3 activate, 4 deactivate a group
    int EBox = 0;
    int EKanal = 0;
    QString EVelmoraZeit;
    int EVelmoraZeile = 0;
    QString EArtGruppe = QStringLiteral("-");
    QString EDeactGruppe = QStringLiteral("-");
    int ESeqStartzeile = 0;
    int ESeqEndzeile = 0;
    QString ESeqStartzeit;
    QString ESeqEndzeit;
    QString ESeqDauer;
    QString EBeschreibung = QStringLiteral("-");
    QString EName = QStringLiteral("-");
    QString EImageOn = QStringLiteral("img\\Button2.png");
    QString EImageOff = QStringLiteral("img\\Button3.png");
    QString EIcon = QStringLiteral("img\\icon1.png");
    QString EShortcut = QStringLiteral("-");
    // Not stored: this run's firings and the console's redraw flag.
    int EAnzAbschuss = 0;
    bool EAbgeschossen = false;
    bool EGeaendert = false;
};

// Language keys of the five functions, indexed by EFunktion.
QString FunktionsSchluessel(int funktion);

// Older settings and companion files name ".bmp" pictures; the program ships PNGs.
QString bmpZuPng(const QString& path);

// The file to open for a stored picture path ("img\Button1.png"): only a file inside the
// program's "img" folder; any other path, or a missing file, gives `fallback`'s file. The
// stored text itself is never changed.
QString ReservebildDatei(const QString& stored, const QString& fallback);
