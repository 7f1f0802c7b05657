#pragma once
#include "app/brenner.h"
#include "app/showdateifelder.h"
#include "editing/reservekanal.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class ShowDocument;

// The show's companion file ".info": UTF-8 XML beside the show file, root
// "Showinformationen", values only as the text of leaf elements, numbered elements named
// "Name-1", "Name-2", ... It holds the music track, the flame boxes with their options, the
// 120 reserve channels, the six firing favourites and the firing shortcuts.

// The companion file of a show file: the show's name with its last extension replaced by
// ".info" ("Gala.2019.vlm3" -> "Gala.2019.info").
QString InfoDateiName(const QString& showFile);

// The text without the characters XML 1.0 does not allow (control characters other than TAB,
// LF and CR, lone surrogates, U+FFFE and U+FFFF), so the file always parses again.
QString XmlZeichenFiltern(const QString& text);

// --- writing -------------------------------------------------------------------------------

struct InfoDateiInhalt {
    QString mp3File; // full path; only its file name is stored
    const std::vector<TBrennerBox>* brenner = nullptr;
    const std::vector<std::unique_ptr<TReservekanal>>* reservekanaele = nullptr;
    std::array<int, ShowDateiFelder::kFavoriten> favoriten{};
    const std::vector<TAbschussShortcut>* shortcuts = nullptr;
};

QByteArray InfoDateiText(const InfoDateiInhalt& inhalt);

// The companion file of `showFile`, written atomically: a failure keeps the old file.
bool InfoDateiSchreiben(const QString& showFile, const ShowDocument& doc, const ShowDateiFelder& felder,
                        const std::vector<TBrennerBox>& brenner, QString* error = nullptr);

// --- reading -------------------------------------------------------------------------------

// What a companion file holds, read as stored: the 120 reserve entries before unused ones
// become default entries, the favourites up to the first one that is no number.
struct InfoDateiGelesen {
    QString trackName; // plain file name of the music track; empty for none
    std::vector<std::unique_ptr<TReservekanal>> reservekanaele;
    std::array<std::optional<int>, ShowDateiFelder::kFavoriten> favoriten;
    std::vector<TBrennerBox> brenner;
};

// Empty when the bytes are no XML document with the root "Showinformationen"; `error` then
// says where it went wrong.
std::optional<InfoDateiGelesen> InfoDateiLesen(const QByteArray& bytes, QString* error = nullptr);
std::optional<InfoDateiGelesen> InfoDateiLesen(const QString& path, QString* error = nullptr);

// Reading a show's companion file into the show.
enum class InfoLadeErgebnis {
    KeineDatei, // no companion file: every reserve channel a default entry
    Geladen,
    Unlesbar // the file exists and cannot be read: reserve channels as without a file
};

// Rebuilds the reserve channels from the companion file of `showFile` and takes its music
// track (in the show's folder) and favourites; the flame-box options wait in
// `felder.brennerOptionenGeladen` for the box file's flame boxes.
InfoLadeErgebnis InfoDateiLaden(const QString& showFile, ShowDocument& doc, ShowDateiFelder& felder,
                                QString* error = nullptr);

// Replaces the 120 reserve channels by those of a companion file; anything else of the show
// stays. False, with everything as it was, when the file cannot be read.
bool ReservekanaeleImportieren(const QString& infoFile, ShowDocument& doc, QString* error = nullptr);

// Puts the stored options onto the flame boxes of the same box number; the list itself
// neither grows nor shrinks.
void BrennerOptionenUebernehmen(std::vector<TBrennerBox>& brenner_kanal,
                                const std::vector<TBrennerBox>& gespeichert);
