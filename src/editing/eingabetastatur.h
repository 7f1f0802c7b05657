#pragma once
#include <QString>
#include <limits>

// The text rules of the on-screen keyboard: the typed text, the length limit, which kinds of
// keys count, and the highest number that Enter accepts. The window holds one and shows it.
class EingabeTastatur {
public:
    static constexpr int kKeinMaximum = std::numeric_limits<int>::max();
    static inline const QString kZurueck = QStringLiteral("<-"); // caption of both back keys

    // A digit key or the digit pad's back key.
    void fnZahlHinzufuegen(const QString& caption);
    // A letter, punctuation or space key, or the letter keyboard's back key. The space bar
    // has no caption and appends a blank whatever the limit.
    void fnBuchstabeHinzufuegen(const QString& caption);

    // Whether Enter must refuse the text: it is a whole number above the maximum. A run of
    // digits too long for a number counts as above; a text that is no number never does.
    bool ueberMaximum() const;

    QString text;                 // the text being typed
    int eingabeLaenge = 0;        // 1: each key replaces the text
    bool ZahlenErlaubt = false;
    bool BuchstabenErlaubt = false;
    int maximalerWert = kKeinMaximum;
    bool KleinbuchstabenAngezeigt = false;

private:
    void hinzufuegen(const QString& caption, bool leertaste);
};
