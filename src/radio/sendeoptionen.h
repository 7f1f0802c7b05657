#pragma once
#include <QString>
#include <optional>

class IniFile;
struct MainSettings;

// The field rules of the send options window, without widgets.
namespace Sendeoptionen {

inline constexpr int kTimeoutEMin = 6;
inline constexpr int kTimeoutEMax = 99;

// The value of a number field; an empty or unreadable text takes the stored value back.
int Zahlwert(const QString& text, int gespeichert);
bool TimeoutEErlaubt(int wert);
// A warning or auto-sync time that is not below timeoutE becomes timeoutE - 1.
int UnterTimeoutE(int wert, int timeoutE);

// The pause time field after a key: "0" becomes "1".
QString PausezeitNachTaste(const QString& text);
// The pause time field when left: empty becomes "2".
QString PausezeitBeimVerlassen(const QString& text);
// The pause in whole seconds, at least 1: "1.5" and "1,5" give 1; empty or unreadable gives
// the stored text's value (at least 1).
int PausezeitSekunden(const QString& text, const QString& gespeichert);

// One of the offset fields after a key: a text grown past its width (two digits, one sign)
// gets its text before the key back.
QString VersatzfeldNachTaste(const QString& text, const QString& vorher, bool vorzeichen);

// The time offset added to or taken from the timecode.
struct Versatz {
    QString vorzeichen = QStringLiteral("-");
    QString stunden = QStringLiteral("00");
    QString minuten = QStringLiteral("00");
    QString sekunden = QStringLiteral("00");
    QString hundertstel = QStringLiteral("00");
};
// Hours above 23 become 24 with the rest "00"; minutes or seconds above 59 become 59.
Versatz VersatzBegrenzen(Versatz v);
// The offset in ms, negative for "-".
int VersatzMs(const Versatz& v);
// The shifted time text of a timecode time: hours form, a leading "-" when negative.
QString Showzeit(int timecodeMs, const Versatz& v);

// The values the window stores, in the fields of the main window and in the settings file.
struct Werte {
    bool boxKanal = true; // the three send times are taken and written only then
    int vorlaufzeit = 0;
    int sendezeit = 130;
    int abstand = 180;
    bool showzeitSenden = false;
    bool extern_ = false;
    int timeoutE = 30;
    int timeoutS = 15;
    bool isInfinity = false;
    bool isAutoSync = false;
    int autosyncTime = 20;
    bool isPauseTCM = false;
    QString pauseZeit = QStringLiteral("1");
    bool trackWarnung = true;
    bool kindersicherung = false;
};
// Into the main window's fields (the console's showzeitSenden is the caller's).
void Uebernehmen(const Werte& w, MainSettings& s);
// Written in the order the settings file has always had them; false when it failed.
bool Schreiben(const Werte& w, IniFile& ini);

} // namespace Sendeoptionen
