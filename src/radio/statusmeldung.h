#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class TGeraet;

// The short status record that the network feed reports for a receiver after its test
// answer. The host reads this layout byte by byte, so it stays as it is even where a byte is
// 0, 10 or 13.

// The sum of the character codes of the first five characters of the type code, mod 256.
int TypPruefzeichen(const TGeraet& geraet);
// State (1..4 as it is, 6 as 5, otherwise 0) times 32 plus the group letter's code - 65, mod 256.
int ZustandGruppeZeichen(const TGeraet& geraet);
// Type rows 0, 1, 2: type check, box - 148, state and group; row 13 (audio receiver): the
// type check alone; any other row: empty (nothing to report).
QByteArray GeraetStatusZeichen(const TGeraet& geraet);

// A line as it travels to the host: ASCII, "?" for every character from 128 up, then CR LF.
QByteArray HostZeile(const QString& text);

// Lines waiting for the send timer. Lines present while not connected are dropped unsent.
class StatusBacklog {
public:
    void AddBacklog(const QString& zeile) { m_zeilen.append(zeile); }
    // Empties the backlog; every line goes to `schreiben` (as HostZeile) when connected.
    void BacklogSenden(bool verbunden, const std::function<void(const QByteArray&)>& schreiben);
    const QStringList& zeilen() const { return m_zeilen; }

private:
    QStringList m_zeilen;
};
