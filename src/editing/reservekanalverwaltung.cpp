/*
 * Works out labels, free shortcuts, group names and durations for the reserve channel lists, and
 * pastes entries. ShortcutVergeben() is the one test for a taken key: ShortcutListe() uses it to
 * offer free keys, Einfuegen() to drop a clashing one.
 */
#include "editing/reservekanalverwaltung.h"

#include "app/zeittexte.h"

namespace Reserveverwaltung {

QString Listenzeile(int index, const TReservekanal& e) {
    QString nummer;
    // Two consecutive entries share a group number: with the group pages starting at index 80, 80
    // and 81 give "Gr.1", 82 gives "Gr.2".
    if (index >= kErsteGruppenseite * kZeilenProSeite)
        nummer = "Gr." + QString::number((index - kErsteGruppenseite * kZeilenProSeite) / 2 + 1);
    else
        nummer = (index + 1 < 10 ? " " : "") + QString::number(index + 1);
    return nummer + ": " + e.EName + ": " + e.EBeschreibung;
}

QStringList ShortcutListe(const Eintraege& eintraege) {
    QStringList liste{QStringLiteral("-")};
    const auto bereich = [&](char von, char bis) {
        // No entry is excepted, so the key held by the entry being edited is missing from the list
        // too.
        for (char c = von; c <= bis; ++c)
            if (ShortcutVergeben(eintraege, QString(QLatin1Char(c))) < 0)
                liste << QString(QLatin1Char(c));
    };
    bereich('a', 'z');
    bereich('A', 'Z');
    bereich('0', '9');
    return liste;
}

int ShortcutVergeben(const Eintraege& eintraege, const QString& text, int ausser) {
    // The comparison is case-sensitive, so "a" and "A" are two shortcuts. The default of -1
    // matches no index and skips nothing.
    for (int i = 0; i < int(eintraege.size()); ++i)
        if (i != ausser && eintraege[size_t(i)]->EShortcut == text)
            return i;
    return -1;
}

QStringList GruppeBezeichnungen(const QString& art) {
    QStringList liste{QStringLiteral("-")};
    const bool dev = art == u"Dev";
    if (!dev && art != u"Ign")
        return liste;
    for (char c = 'a'; c <= 'z'; ++c)
        liste << (dev ? QString(QLatin1Char(c)).toUpper() : QString(QLatin1Char(c)));
    liste << (dev ? QStringLiteral("ALL") : QStringLiteral("all"));
    return liste;
}

Dauer DauerBerechnen(const QString& startzeit, const QString& endzeit, int laengsteDauerMs) {
    const int start = ZeitInMs(startzeit);
    const int ende = ZeitInMs(endzeit);
    if (start < 0 || ende < 0)
        return {QStringLiteral("###,##"), false};
    const qint64 d = qint64(ende) - start;
    // The limit itself is allowed: with 599999, a sequence of exactly 600000 ms is the first one
    // too long.
    if (d > laengsteDauerMs)
        return {QStringLiteral("###,##"), true};
    // An end before the start has no duration to show; the entry keeps it all the same.
    if (d < 0)
        return {QStringLiteral("###,##"), false};
    return {MsInSekundentext(int(d)), false};
}

void Einfuegen(Eintraege& eintraege, int ziel, const TReservekanal& kopie) {
    if (ziel < 0 || ziel >= int(eintraege.size()))
        return;
    TReservekanal& e = *eintraege[size_t(ziel)];
    // The copy comes first and the target is then left out of the search. While the source entry
    // still holds its key, a paste elsewhere therefore ends up with "-".
    e.ReservekanalKopieren(kopie);
    // The console fires the entry whose shortcut is the typed key: no two entries share one.
    if (e.EShortcut != u"-" && ShortcutVergeben(eintraege, e.EShortcut, ziel) >= 0)
        e.EShortcut = QStringLiteral("-");
}

} // namespace Reserveverwaltung
