/*
 * Turns the texts of the send options fields into checked numbers, shifts a timecode by an offset,
 * and stores the finished values. The functions keep no state of their own. An offset is limited
 * as text by VersatzBegrenzen, converted by VersatzMs and applied by Showzeit. A filled Werte goes
 * through Uebernehmen into the running settings and through Schreiben into the file.
 */
#include "radio/sendeoptionen.h"

#include "app/mainsettings.h"
#include "platform/inifile.h"

#include <cmath>

namespace Sendeoptionen {

namespace {

// Gives no value for empty, non-numeric or out-of-range text, so callers can tell that from a real
// 0 and choose their own fallback.
std::optional<int> ganzzahl(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Pads to two digits but never cuts: 5 gives "05", 123 gives "123".
QString zweistellig(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

} // namespace

int Zahlwert(const QString& text, int gespeichert) { return ganzzahl(text).value_or(gespeichert); }

bool TimeoutEErlaubt(int wert) { return wert >= kTimeoutEMin && wert <= kTimeoutEMax; }

// With timeoutE 30, a value of 30 or 45 becomes 29, while 29 stays.
int UnterTimeoutE(int wert, int timeoutE) { return wert >= timeoutE ? timeoutE - 1 : wert; }

QString PausezeitNachTaste(const QString& text) { return text == QLatin1String("0") ? QStringLiteral("1") : text; }

QString PausezeitBeimVerlassen(const QString& text) { return text.isEmpty() ? QStringLiteral("2") : text; }

int PausezeitSekunden(const QString& text, const QString& gespeichert) {
    // The field's text is tried first, the stored one only if that fails; if neither can be read,
    // the result is 1.
    for (const QString& t : {text, gespeichert}) {
        QString punkt = t.trimmed();
        punkt.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = punkt.toDouble(&ok);
        if (ok && std::isfinite(v) && v < 1e6)
            return qMax(1, int(v));
    }
    return 1;
}

QString VersatzfeldNachTaste(const QString& text, const QString& vorher, bool vorzeichen) {
    return text.size() >= (vorzeichen ? 2 : 3) ? vorher : text;
}

Versatz VersatzBegrenzen(Versatz v) {
    // Text that is not a number counts as 0 and stays as typed. The early return makes 24 hours
    // the largest offset: 30:75:10 becomes 24:00:00, but 12:75:10 becomes 12:59:10.
    if (ganzzahl(v.stunden).value_or(0) > 23) {
        v.stunden = QStringLiteral("24");
        v.minuten = v.sekunden = v.hundertstel = QStringLiteral("00");
        return v;
    }
    if (ganzzahl(v.minuten).value_or(0) > 59)
        v.minuten = QStringLiteral("59");
    if (ganzzahl(v.sekunden).value_or(0) > 59)
        v.sekunden = QStringLiteral("59");
    return v;
}

int VersatzMs(const Versatz& v) {
    // Unreadable parts count as 0. With "-", one minute, two seconds and 50 hundredths the result
    // is -62500. A limited offset is at most 86400000 ms, which fits an int.
    const int ms = ganzzahl(v.stunden).value_or(0) * 3600000 + ganzzahl(v.minuten).value_or(0) * 60000 +
                   ganzzahl(v.sekunden).value_or(0) * 1000 + ganzzahl(v.hundertstel).value_or(0) * 10;
    return v.vorzeichen == QLatin1String("+") ? ms : -ms;
}

QString Showzeit(int timecodeMs, const Versatz& v) {
    // Widened before adding, because the sum of two int values could overflow.
    const qint64 t = qint64(timecodeMs) + VersatzMs(v);
    // The sign is split off so that divisions and remainders work on a positive number. Timecode
    // 1000 with offset -62500 gives -61500, shown as "-00:01:01,50"; the last millisecond digit is
    // cut, not rounded.
    const qint64 a = t < 0 ? -t : t;
    return (t < 0 ? QStringLiteral("-") : QString()) + zweistellig(a / 3600000) + QLatin1Char(':') +
           zweistellig(a % 3600000 / 60000) + QLatin1Char(':') + zweistellig(a % 60000 / 1000) + QLatin1Char(',') +
           zweistellig(a % 1000 / 10);
}

// Copies the values as they are, so limits such as TimeoutEErlaubt and UnterTimeoutE have to be
// applied beforehand.
void Uebernehmen(const Werte& w, MainSettings& s) {
    if (w.boxKanal) {
        s.senden_vorlaufzeit_merken = w.vorlaufzeit;
        s.sendeZeit = w.sendezeit;
        s.abstandZeit = w.abstand;
    }
    s.timeoutE = w.timeoutE;
    s.timeoutS = w.timeoutS;
    s.autosyncTime = w.autosyncTime;
    s.isAutoSync = w.isAutoSync;
    s.isInfinity = w.isInfinity;
    s.isPauseTCM = w.isPauseTCM;
    s.trackWarnung = w.trackWarnung;
    s.kindersicherung = w.kindersicherung;
    s.pauseZeit = w.pauseZeit;
    s.senden_extern = w.extern_;
}

bool Schreiben(const Werte& w, IniFile& ini) {
    // Switched off before the first entry, so that the one flush() at the end writes the set and
    // its result speaks for all of it.
    ini.setAutoFlush(false);
    if (w.boxKanal) {
        ini.writeFloat(QStringLiteral("sent_times"), QStringLiteral("vorlaufzeit"), w.vorlaufzeit);
        ini.writeFloat(QStringLiteral("sent_times"), QStringLiteral("sendezeit"), w.sendezeit);
        ini.writeInteger(QStringLiteral("sent_times"), QStringLiteral("abstandzeit"), w.abstand);
    }
    ini.writeBool(QStringLiteral("sent_type"), QStringLiteral("type"), w.showzeitSenden);
    ini.writeInteger(QStringLiteral("timeout_times"), QStringLiteral("timeoutE"), w.timeoutE);
    ini.writeInteger(QStringLiteral("timeout_times"), QStringLiteral("timeoutS"), w.timeoutS);
    ini.writeBool(QStringLiteral("timeout_times"), QStringLiteral("isInfinity"), w.isInfinity);
    ini.writeBool(QStringLiteral("timeout_times"), QStringLiteral("autosync"), w.isAutoSync);
    ini.writeInteger(QStringLiteral("timeout_times"), QStringLiteral("autosyncTime"), w.autosyncTime);
    ini.writeBool(QStringLiteral("TCM_Pause"), QStringLiteral("Timeoutpause"), w.isPauseTCM);
    ini.writeString(QStringLiteral("TCM_Pause"), QStringLiteral("Pausezeit"), w.pauseZeit);
    ini.writeBool(QStringLiteral("Track_Warnung"), QStringLiteral("Warnung"), w.trackWarnung);
    ini.writeBool(QStringLiteral("Kindersicherung"), QStringLiteral("Sicherung"), w.kindersicherung);
    ini.writeBool(QStringLiteral("sent_type"), QStringLiteral("extern"), w.extern_);
    return ini.flush();
}

} // namespace Sendeoptionen
