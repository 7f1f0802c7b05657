/*
 * Converts between time texts and milliseconds, and adds small helpers for box/channel texts,
 * numeric fields, settings, screen and files. Reading rests on zahl, with ziffern and zahlOderNull
 * as its unsigned and forgiving variants; the sums are made in 64 bits and cut to an int by
 * begrenzt. Writing raises negative times to 0 and pads through nullen or ausgerichtet. The only
 * shared state is the active time form, which the form-dependent functions read at each call.
 * Switching it leaves existing texts as they are, so these need the text-to-text conversions.
 */
#include "app/zeittexte.h"

#include "app/settingsfile.h"
#include "platform/clock.h"
#include "platform/inifile.h"
#include "platform/screen.h"
#include "radio/eventlog.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <limits>

namespace {

// A function-local static is initialised on first use, so the form is defined however early it is
// asked for; it starts as the minutes form.
bool& minutenform() {
    static bool minuten = true;
    return minuten;
}

// A decimal whole number: leading blanks, an optional sign, digits and nothing else, within
// the range of an int.
std::optional<int> zahl(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == ' ')
        ++i;
    text = text.mid(i);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = text.mid(1);
    }
    // Ten digits cover the range of an int and keep v far from overflowing 64 bits. Leading zeros
    // count too, so eleven characters fail even when the value is small.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    if (negative)
        v = -v;
    // Checked after the sign is applied, because the range is not symmetric: -2147483648 passes
    // and 2147483648 does not.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

// The parts of a table time are never signed.
std::optional<int> ziffern(QStringView text) {
    // Testing the value alone would let "-0" and "+5" through, hence the look at the text as well.
    const auto v = zahl(text);
    if (!v || *v < 0 || text.contains('-') || text.contains('+'))
        return std::nullopt;
    return v;
}

// The text counts as a whole: "7x" gives 0, not 7.
int zahlOderNull(QStringView text) { return zahl(text).value_or(0); }

// Sums of parts can leave the range of an int only for absurd texts; they stop at its ends
// rather than wrap.
int begrenzt(qint64 v) {
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return int(v);
}

// The width is a minimum and nothing is cut off: 125 in width 2 stays "125".
QString nullen(qint64 v, int width) { return QString::number(v).rightJustified(width, '0'); }

// A number of seconds right-aligned for a proportional font: `blanks[d]` blanks in front of a
// number of d + 1 digits (the last entry for all longer ones).
QString ausgerichtet(qint64 seconds, const int (&blanks)[4]) {
    const QString digits = QString::number(seconds);
    const int d = int(qMin<qsizetype>(digits.size(), 4)) - 1;
    return QString(blanks[d], ' ') + digits;
}

// Blanks for one, two, three and four or more digits. MsInSekundentext uses the first table,
// SekundentextNormieren the second and StundenzeitInSekundentext the third, so the same time can
// differ as text: 45 seconds get 4, 2 or 3 blanks. Compare such times by value, not as strings.
constexpr int kAnzeige[4] = {6, 4, 2, 0};
constexpr int kNormiert[4] = {4, 2, 0, 0};
constexpr int kUmgerechnet[4] = {4, 3, 2, 0};

} // namespace

bool MinutenformAktiv() { return minutenform(); }
void setMinutenformAktiv(bool minuten) { minutenform() = minuten; }

int ZahlOderNull(const QString& text) { return zahlOderNull(text); }

// Without a colon the whole text is seconds and hundredths. "5:07,25" gives 300000 + 7000 + 250 =
// 307250.
int MinutenzeitInMs(const QString& text) {
    const qsizetype colon = text.indexOf(':');
    const qint64 minutes = colon < 0 ? 0 : zahlOderNull(QStringView(text).left(colon));
    const QStringView rest = colon < 0 ? QStringView(text) : QStringView(text).mid(colon + 1);
    qint64 seconds = 0;
    qint64 hundredths = 0;
    const qsizetype comma = rest.indexOf(',');
    if (comma >= 0) {
        // Seconds are held to 59 only when a comma follows: "1:75,00" gives 119000, while "1:75"
        // takes the branch below and gives 135000.
        seconds = qMin(zahlOderNull(rest.left(comma)), 59);
        const QStringView tail = rest.mid(comma + 1);
        hundredths = zahlOderNull(tail);
        // A single digit after the comma means tenths: ",5" is 50 hundredths.
        if (tail.size() == 1)
            hundredths *= 10;
        hundredths = qMin<qint64>(hundredths, 99);
    } else {
        seconds = zahlOderNull(rest);
    }
    return begrenzt(minutes * 60000 + seconds * 1000 + hundredths * 10);
}

// The number of separators decides how the text is read: "90" is seconds, "2:30" minutes and
// seconds, "90,25" seconds and hundredths, "1:02:03" hours to seconds. The full "1:02:03,04" gives
// 3600000 + 120000 + 3000 + 40 = 3723040. Separators in any other number or order leave the result
// at 0.
int StundenzeitInMs(const QString& text) {
    const QStringView t(text);
    const qsizetype colons = t.count(':');
    const qsizetype commas = t.count(',');
    const qsizetype c1 = t.indexOf(':');
    const qsizetype c2 = c1 < 0 ? -1 : t.indexOf(':', c1 + 1);
    const qsizetype k = t.indexOf(',');
    auto part = [&](qsizetype from, qsizetype to) -> qint64 { return zahlOderNull(t.mid(from, to - from)); };
    // Reads at most two characters after a separator, so anything following them is ignored.
    auto two = [&](qsizetype after) -> qint64 { return zahlOderNull(t.mid(after + 1, 2)); };
    qint64 ms = 0;
    switch (colons + commas) {
    case 0:
        ms = zahlOderNull(t) * qint64(1000);
        break;
    case 1:
        if (colons == 1)
            ms = part(0, c1) * 60000 + two(c1) * 1000;
        else
            ms = part(0, k) * 1000 + two(k) * 10;
        break;
    case 2:
        if (colons == 2)
            ms = part(0, c1) * 3600000 + part(c1 + 1, c2) * 60000 + two(c2) * 1000;
        else if (colons == 1 && k > c1)
            ms = part(0, c1) * 60000 + part(c1 + 1, k) * 1000 + two(k) * 10;
        break;
    case 3:
        if (colons == 2 && k > c2)
            ms = part(0, c1) * 3600000 + part(c1 + 1, c2) * 60000 + part(c2 + 1, k) * 1000 + two(k) * 10;
        break;
    default:
        break;
    }
    return begrenzt(ms);
}

int ZeitInMs(const QString& text) {
    if (text.isEmpty())
        return -1;
    QString t = text;
    // Blanks used as padding become zeros and a point counts as a comma, so "  5:07.25" is read as
    // "005:07,25". The readers called below look for commas only.
    t.replace(' ', '0').replace('.', ',');
    return MinutenformAktiv() ? MinutenzeitInMs(t) : StundenzeitInMs(t);
}

// 307259 gives "005:07,25"; the last 9 ms are dropped.
QString MsInMinutenzeit(int ms) {
    const qint64 v = qMax(ms, 0);
    return nullen(v / 60000, 3) + ':' + nullen(v % 60000 / 1000, 2) + ',' + nullen(v % 1000 / 10, 2);
}

QString MsInStundenzeit(int ms) {
    const qint64 v = qMax(ms, 0);
    return nullen(v / 3600000, 2) + ':' + nullen(v % 3600000 / 60000, 2) + ':' + nullen(v % 60000 / 1000, 2) +
           ',' + nullen(v % 1000 / 10, 2);
}

// Gives the hours form whichever form is active. 3723040 is 62 whole minutes, split into 01:02,
// followed by 03,04.
QString MsInLaufzeit(int ms) {
    const qint64 v = qMax(ms, 0);
    const qint64 minutes = v / 60000;
    return nullen(minutes / 60, 2) + ':' + nullen(minutes % 60, 2) + ':' + nullen(v % 60000 / 1000, 2) + ',' +
           nullen(v % 1000 / 10, 2);
}

QString MsInZeit(int ms) { return MinutenformAktiv() ? MsInMinutenzeit(ms) : MsInStundenzeit(ms); }

QString MsInSekundentext(int ms) {
    const qint64 v = qMax(ms, 0);
    return ausgerichtet(v / 1000, kAnzeige) + ',' + nullen(v % 1000 / 10, 2);
}

// Only the minutes form shows distances as seconds texts: 7250 gives "7,25" with six blanks in
// front, and "00:00:07,25" in the hours form.
QString MsInAbstand(int ms) { return MinutenformAktiv() ? MsInSekundentext(ms) : MsInStundenzeit(ms); }

// Stricter than the table readers: a part that is not a number gives an empty optional instead of
// 0. The alignment blanks turn into zeros, so a field of blanks alone reads as 0, while an empty
// text fails.
std::optional<int> SekundentextInMs(const QString& text) {
    QString t = text;
    t.replace(' ', '0').replace('.', ',');
    const qsizetype k = t.indexOf(',');
    if (k >= 0 && t.size() - k - 1 == 1)
        t += '0';
    const auto seconds = zahl(k < 0 ? QStringView(t) : QStringView(t).left(k));
    if (!seconds)
        return std::nullopt;
    qint64 hundredths = 0;
    if (k >= 0) {
        const auto h = zahl(QStringView(t).mid(k + 1));
        if (!h)
            return std::nullopt;
        // Three or more digits after the comma stop at 99 and do not run into the seconds: "1,234"
        // gives 1990.
        hundredths = qMin(*h, 99);
    }
    return begrenzt(qint64(*seconds) * 1000 + hundredths * 10);
}

// Cleans typed text and aligns it: "7,5" becomes "7,50" with four blanks in front, and an empty
// text becomes 0,00 aligned the same way. ",5" has no seconds and "1:30" keeps its colon, so both
// give an empty optional.
std::optional<QString> SekundentextNormieren(const QString& text) {
    QString t = ZahltextBereinigen(text);
    const qsizetype k = t.indexOf(',');
    if (k >= 0 && t.size() - k - 1 == 1)
        t += '0';
    const auto seconds = ziffern(k < 0 ? QStringView(t) : QStringView(t).left(k));
    if (!seconds)
        return std::nullopt;
    int hundredths = 0;
    if (k >= 0) {
        // More than two digits after the comma: the hundredths are the first two.
        const auto h = ziffern(QStringView(t).mid(k + 1, 2));
        if (!h)
            return std::nullopt;
        hundredths = *h;
    }
    return ausgerichtet(*seconds, kNormiert) + ',' + nullen(hundredths, 2);
}

int LumaticZeitInMs(const QString& text) {
    if (text.isEmpty())
        return 0;
    // A seconds text of the older show format: seconds with "." and hundredths. Seconds of
    // 60 and more are plain seconds (as that format writes them), never a minute's 59.
    QString t = text;
    t.replace(' ', '0').replace('.', ',');
    const qsizetype k = t.indexOf(',');
    if (k < 0)
        return begrenzt(zahlOderNull(t) * qint64(1000));
    const QStringView tail = QStringView(t).mid(k + 1);
    // "75.5" arrives here as "75,5": the tail "5" becomes 50 hundredths and the result is 75500.
    qint64 hundredths = zahlOderNull(tail);
    if (tail.size() == 1)
        hundredths *= 10;
    hundredths = qMin<qint64>(hundredths, 99);
    return begrenzt(zahlOderNull(QStringView(t).left(k)) * qint64(1000) + hundredths * 10);
}

std::optional<int> PunktzeitInMs(const QString& text) {
    QString t = text;
    t.replace(' ', '0').replace(',', '.');
    const qsizetype c = t.indexOf(':');
    // The point is searched only after the colon, so a text without both, in that order, is
    // refused. "05:07.25" gives 307250.
    const qsizetype p = c < 0 ? -1 : t.indexOf('.', c + 1);
    if (p < 0)
        return std::nullopt;
    const auto minutes = zahl(QStringView(t).left(c));
    const auto seconds = zahl(QStringView(t).mid(c + 1, p - c - 1));
    const auto hundredths = zahl(QStringView(t).mid(p + 1));
    if (!minutes || !seconds || !hundredths)
        return std::nullopt;
    return begrenzt(qint64(qMin(*hundredths, 99)) * 10 + qint64(qMin(*seconds, 59)) * 1000 + qint64(*minutes) * 60000);
}

QString MsInPunktzeit(int ms) {
    const qint64 v = qMax(ms, 0);
    return nullen(v / 60000, 2) + ':' + nullen(v % 60000 / 1000, 2) + '.' + nullen(v % 1000 / 10, 2);
}

QString MsInLumaticZeit(int ms) {
    const QString text = MsInPunktzeit(ms);
    if (MinutenformAktiv())
        return text;
    // MsInPunktzeit writes a colon with plain digits before it, so the conversion succeeds and
    // value_or is only a fallback. 3723040 goes from "62:03.04" to "01:02:03.04".
    return MinutenzeitInStundenzeit(text).value_or(text);
}

std::optional<int> VorzeichenzeitInMs(const QString& text) {
    QString t = text;
    // The sign is taken from the whole text and removed before parsing. Left in the hours part it
    // would be lost, since "-00" reads as 0: "-00:00:05,00" must give -5000.
    const bool negative = t.contains('-');
    t.remove('-');
    const qsizetype c1 = t.indexOf(':');
    const qsizetype c2 = c1 < 0 ? -1 : t.indexOf(':', c1 + 1);
    const qsizetype k = c2 < 0 ? -1 : t.indexOf(',', c2 + 1);
    if (k < 0)
        return std::nullopt;
    const QStringView v(t);
    const auto h = zahl(v.left(c1));
    const auto m = zahl(v.mid(c1 + 1, c2 - c1 - 1));
    const auto s = zahl(v.mid(c2 + 1, k - c2 - 1));
    const auto hh = zahl(v.mid(k + 1));
    if (!h || !m || !s || !hh)
        return std::nullopt;
    const qint64 ms = qint64(*h) * 3600000 + qint64(*m) * 60000 + qint64(*s) * 1000 + qint64(*hh) * 10;
    return begrenzt(negative ? -ms : ms);
}

std::optional<QString> MinutenzeitInStundenzeit(const QString& text) {
    const qsizetype c = text.indexOf(':');
    if (c < 0)
        return std::nullopt;
    const auto total = ziffern(QStringView(text).left(c));
    if (!total)
        return std::nullopt;
    // Only the minutes are recalculated, and the rest after the colon is copied unchecked:
    // "062:03,04" becomes "01:02:03,04".
    return nullen(*total / 60, 2) + ':' + nullen(*total % 60, 2) + ':' + text.mid(c + 1);
}

std::optional<QString> StundenzeitInMinutenzeit(const QString& text) {
    const qsizetype c1 = text.indexOf(':');
    const qsizetype c2 = c1 < 0 ? -1 : text.indexOf(':', c1 + 1);
    if (c2 < 0)
        return std::nullopt;
    const auto h = ziffern(QStringView(text).left(c1));
    const auto m = ziffern(QStringView(text).mid(c1 + 1, 2));
    if (!h || !m)
        return std::nullopt;
    // The copy starts at the second colon, which thereby becomes the separator after the minutes:
    // "01:02:03,04" gives 60 + 2, so "062:03,04".
    return nullen(qint64(*h) * 60 + *m, 3) + text.mid(c2);
}

std::optional<QString> SekundentextInStundenzeit(const QString& text) {
    const qsizetype k = text.indexOf(',');
    if (k < 0)
        return std::nullopt;
    const auto total = ziffern(QStringView(text).left(k));
    if (!total)
        return std::nullopt;
    // The comma and what follows are copied as they stand: "3723,04" becomes "01:02:03,04".
    return nullen(*total / 3600, 2) + ':' + nullen(*total % 3600 / 60, 2) + ':' + nullen(*total % 60, 2) + text.mid(k);
}

std::optional<QString> StundenzeitInSekundentext(const QString& text) {
    const qsizetype c1 = text.indexOf(':');
    const qsizetype c2 = c1 < 0 ? -1 : text.indexOf(':', c1 + 1);
    const qsizetype k = c2 < 0 ? -1 : text.indexOf(',', c2 + 1);
    if (k < 0)
        return std::nullopt;
    const auto h = ziffern(QStringView(text).left(c1));
    const auto m = ziffern(QStringView(text).mid(c1 + 1, 2));
    const auto s = ziffern(QStringView(text).mid(c2 + 1, 2));
    if (!h || !m || !s)
        return std::nullopt;
    // The way back from SekundentextInStundenzeit: "01:02:03,04" gives 3600 + 120 + 3, so
    // "3723,04". Leading blanks do no harm there, because zahl skips them.
    return ausgerichtet(qint64(*h) * 3600 + qint64(*m) * 60 + *s, kUmgerechnet) + text.mid(k);
}

// The limit applies to the minutes form alone, and exactly 99 minutes still fit.
bool ZeitImBereich(int ms) { return !MinutenformAktiv() || ms <= kMinutenformMaxMs; }

bool ZeitUeberMaximum(const QString& line) {
    const QStringList fields = line.split('\t');
    // A line without a second field counts as over the maximum, so callers need no separate test
    // for it.
    if (fields.size() < 2)
        return true;
    return MinutenzeitInMs(fields.at(1)) > kMinutenformMaxMs;
}

int BoxNrAusBoxKanal(const QString& text) {
    const qsizetype slash = text.indexOf('/');
    // Covers both a missing slash and one in first place, where no box number precedes it.
    if (slash < 1)
        return -1;
    return zahl(QStringView(text).left(slash)).value_or(-1);
}

QString getBoxNr(const QString& text) {
    const qsizetype slash = text.indexOf('/');
    return slash < 0 ? QString() : text.left(slash);
}

QString getKanalNr(const QString& text) {
    const qsizetype slash = text.indexOf('/');
    // Two characters are taken and a blank among them is dropped, so "12/5 x" gives "5". Without a
    // slash the text itself is read as the channel.
    QString channel = slash < 0 ? text.left(2) : text.mid(slash + 1, 2);
    return channel.remove(' ');
}

int KanalNrAusBoxKanal(const QString& text) {
    if (text.isEmpty())
        return -1;
    // A text without a slash can still have a channel: "7" gives 7 here but -1 from
    // BoxNrAusBoxKanal.
    return zahl(getKanalNr(text)).value_or(-1);
}

int GeraetetypAusText(const QString& kind) {
    if (kind == QLatin1String("Zezezororire WQ7"))
        return 72;
    if (kind == QLatin1String("Q7 Ignaro"))
        return 71;
    if (kind == QLatin1String("CO2 Gustar"))
        return 73;
    return zahl(kind).value_or(-1);
}

bool IstBrennerBox(const QString& boxKanal, const QStringList& brennerBoxNummern) {
    // The number is parsed and written again, so "07/3" matches the list entry "7" but not "07".
    return brennerBoxNummern.contains(QString::number(BoxNrAusBoxKanal(boxKanal)));
}

QString ZeichenFiltern(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if ((c >= '0' && c <= '9') || c == ':' || c == ',')
            out += c;
    return out;
}

QString KommasBereinigen(const QString& text) {
    QString out = text;
    const qsizetype first = out.indexOf(',');
    // Later commas become blanks and are not removed, so the length stays the same: "1,2,3"
    // becomes "1,2 3". Without a comma, first is -1 and the loop does not run.
    for (qsizetype i = first + 1; first >= 0 && i < out.size(); ++i)
        if (out.at(i) == ',')
            out[i] = ' ';
    return out;
}

QString LeerzeichenDurchNull(const QString& text) {
    QString out = text;
    return out.replace(' ', '0');
}

QString ZahltextBereinigen(const QString& text) {
    QString t = text;
    // Points must become commas before ZeichenFiltern, which would drop them. "1.2.3" turns into
    // "1,2,3", then "1,2 3", and "1,23" once the blanks go.
    t.replace('.', ',');
    t = KommasBereinigen(ZeichenFiltern(t));
    t.remove(' ');
    // Keeps a number behind a trailing comma and in an empty field: "12," becomes "12,00" and ""
    // becomes "00".
    if (t.isEmpty() || t.indexOf(',') == t.size() - 1)
        t += QStringLiteral("00");
    return t;
}

QChar ZahltasteFiltern(QChar key, const QString& text, QString& lastValue) {
    QString t = text;
    t.replace('.', ',');
    QChar result = key;
    // QChar(8) is the backspace key; without it the field could not be corrected.
    const bool allowed = key == QChar(8) || key == ',' || key == '.' || key == ':' || (key >= '0' && key <= '9');
    if (!allowed || key == '.' || (key == ',' && t.contains(',')))
        result = QChar(0);
    // Stored even when the key is swallowed, with points already turned into commas.
    lastValue = t;
    return result;
}

QString StellenBegrenzen(const QString& text, int stellenVorKomma, int stellenNachKomma, const QString& lastValue) {
    QString t = text;
    t.remove(' ').replace('.', ',');
    const qsizetype k = t.indexOf(',');
    const qsizetype vor = k < 0 ? t.size() : k;
    const qsizetype nach = k < 0 ? 0 : t.size() - k - 1;
    // Blanks were removed above, so alignment does not use up digits. With limits 3 and 2,
    // "123,45" fits and "1234,5" returns lastValue.
    if (vor <= stellenVorKomma && nach <= stellenNachKomma)
        return {};
    return lastValue;
}

int ZeichenZaehlen(const QString& text, QChar c) { return int(text.count(c)); }

int TeiltextZaehlen(const QString& text, const QString& zeichen) {
    // Counts single characters only; an empty or longer search text gives 0.
    return zeichen.size() == 1 ? int(text.count(zeichen.at(0))) : 0;
}

bool IniWertSchreiben(const QString& section, const QString& key, bool value) {
    return IniFile(settingsFilePath()).writeBool(section, key, value);
}

bool AufloesungReicht(int width, int height) {
    const QSize s = Screen::primarySize();
    return s.width() > width && s.height() > height;
}

bool AufloesungUnterstuetzt() {
    static const QSize supported[] = {{1280, 720}, {1280, 800},  {1280, 768},  {1360, 768}, {1366, 768},
                                      {1440, 900}, {1600, 900}, {1680, 1050}, {1920, 1080}};
    const QSize s = Screen::primarySize();
    // Only an exact match counts, so a larger screen that is not listed gives false.
    for (const QSize& size : supported)
        if (size == s)
            return true;
    return false;
}

void Warten(int ms) {
    ms = qBound(0, ms, 65535);
    if (ms == 0)
        return;
    const qint64 start = Clock::nowMs();
    // Pending events are handled inside this loop, so clicks and timers can run other code before
    // Warten returns; callers must expect changed state afterwards. A wait of 0 returns earlier
    // without handling events.
    while (Clock::nowMs() - start <= ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::yieldCurrentThread();
    }
}

void DateienSuchen(const QString& folder, const QString& mask, QStringList& liste) {
    // Adds bare file names without the folder and keeps what the list already holds, so the name
    // order applies within one call. Hidden and system files are included.
    liste += QDir(folder).entryList({mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void SystemspracheProtokollieren(QString& titel, EventLog& log, const QLocale& locale) {
    titel = QStringLiteral("Anwendungsfehler");
    const QString name = locale.nativeLanguageName() + QStringLiteral(" (") + locale.nativeTerritoryName() + ')';
    const qsizetype bracket = name.indexOf('(');
    const QString sprache = bracket < 0 ? QString() : name.left(bracket);
    if (sprache != QLatin1String("Deutsch"))
        log.fnLogEintrag_Text(QStringLiteral("Nicht behandelte Sprache: ") + sprache, true);
}
