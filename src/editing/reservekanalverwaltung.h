#pragma once
#include "editing/reservekanal.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The rules of the reserve channel manager and the template editor that need no window.
namespace Reserveverwaltung {

using Eintraege = std::vector<std::unique_ptr<TReservekanal>>;

constexpr int kSeiten = 6;
constexpr int kZeilenProSeite = 20;
constexpr int kErsteGruppenseite = 4; // pages 4 and 5 hold the group entries
// A sequence must be shorter than ten minutes in the manager; the template allows twenty.
constexpr int kManagerLaengsteDauerMs = 599999;
constexpr int kVorlageLaengsteDauerMs = 1200000;

inline bool istGruppenseite(int seite) { return seite >= kErsteGruppenseite; }
inline int seitenBasis(int seite) { return seite * kZeilenProSeite; }
// The partner of a group entry: the activate entry (odd index) and the deactivate entry
// (even index) of one group.
inline int partner(int index) { return index ^ 1; }

// A list line: " 1: R 1: Reserve" on the reserve pages, "Gr.1: Gr. 1: -" on the group pages.
QString Listenzeile(int index, const TReservekanal& e);

// "-", then every character of a..z, A..Z, 0..9 that no entry has as its shortcut.
QStringList ShortcutListe(const Eintraege& eintraege);
// The first entry (from index 0) whose shortcut is `text`, -1 for none; `ausser` is skipped.
int ShortcutVergeben(const Eintraege& eintraege, const QString& text, int ausser = -1);

// "-", then "A".."Z" and "ALL" for "Dev", "a".."z" and "all" for "Ign".
QStringList GruppeBezeichnungen(const QString& art);

// The duration text of a sequence from its two time texts: the seconds text, or "###,##"
// when a time does not convert or the end lies before the start; `zuLang` when it exceeds
// the longest allowed duration (the text is then "###,##" too).
struct Dauer {
    QString text;
    bool zuLang = false;
};
Dauer DauerBerechnen(const QString& startzeit, const QString& endzeit, int laengsteDauerMs);

// Paste: the copied entry into the target, with its shortcut only when no other entry has it.
void Einfuegen(Eintraege& eintraege, int ziel, const TReservekanal& kopie);

} // namespace Reserveverwaltung
