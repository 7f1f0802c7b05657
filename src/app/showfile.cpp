/*
 * Reads show file text into a ShowTable and turns a table back into bytes; in both directions the
 * column list from spalten decides which columns are stored and in which order. Reading goes from
 * ShowDateiLesen through ShowDateiZeilen, which decodes and splits the bytes, to
 * ShowDateiZerlegen, which checks the box/channel and time cells. A bad cell does not fail the
 * read: it is replaced and recorded in the error list, and false is returned only when the file
 * cannot be opened or read. ShowDateiText only builds the bytes; putting them on disk is the
 * separate step DateiSicherSchreiben.
 */
#include "app/showfile.h"

#include "app/zeittexte.h"
#include "platform/ansitext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {

// The table columns of a cue line's fields, in file order.
const std::vector<int>& spalten(ShowVersion version) {
    // A column's position in the list is its place in the line, so the order is part of the file
    // format. Version 2 lacks column 7, and version 1 also lacks 4 and 6; saving in an older form
    // drops those cells.
    static const std::vector<int> v3{1, 2, 4, 5, 6, 7, 8};
    static const std::vector<int> v2{1, 2, 4, 5, 6, 8};
    static const std::vector<int> v1{1, 2, 5, 8};
    switch (version) {
    case ShowVersion::Vlm3:
        return v3;
    case ShowVersion::Vlm2:
        return v2;
    case ShowVersion::Vlm:
        break;
    }
    return v1;
}

constexpr int kBoxKanalSpalte = 1;
constexpr int kZeitSpalte = 2;
constexpr int kSequenzSpalte = 4;
constexpr int kOptionSpalte = 5;
constexpr size_t kZeitFeld = 1; // every version's second field
constexpr int kEffektzeitSpalte = 7;
constexpr int kBeschreibungSpalte = 8;
constexpr int kHoechsteNummer = 255;
const QString kNullZeit = QStringLiteral("000:00,00");
// Older versions store no effect time; their cues get this one.
const QString kNullEffektzeitAlt = QStringLiteral("      0,00");

// Replaces one for one, so a CR LF pair becomes two blanks and the text keeps its length.
QString ohneTrennzeichen(const QString& cell) {
    QString t = cell;
    for (QChar& c : t)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

} // namespace

std::optional<int> GanzzahlAusText(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    bool negativ = false;
    if (!text.isEmpty() && (text.front() == u'-' || text.front() == u'+')) {
        negativ = text.front() == u'-';
        text = text.mid(1);
    }
    // Ten digits reach at most 9,999,999,999, which a qint64 holds, so the loop cannot overflow
    // and the int range is checked once at the end: "2147483648" is refused, "-2147483648"
    // accepted. Leading zeros count towards the ten.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    qint64 v = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (negativ)
        v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}

std::optional<ShowVersion> ShowVersionAusDateiname(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == u"VLM")
        return ShowVersion::Vlm;
    if (ext == u"VLM2")
        return ShowVersion::Vlm2;
    if (ext == u"VLM3")
        return ShowVersion::Vlm3;
    return std::nullopt;
}

QString ShowVersionEndung(ShowVersion version) {
    switch (version) {
    case ShowVersion::Vlm3:
        return QStringLiteral(".vlm3");
    case ShowVersion::Vlm2:
        return QStringLiteral(".vlm2");
    case ShowVersion::Vlm:
        break;
    }
    return QStringLiteral(".vlm");
}

bool IgntimeValid(const QString& text) {
    QString t = text;
    t.replace(u'.', u',');
    if (!t.contains(u':') || !t.contains(u','))
        return false;
    // With the separators gone, "005:03,20" becomes "0050320", which is 50320 and fits. The number
    // serves the range check alone and is then dropped.
    t.remove(u':');
    t.remove(u',');
    if (t.isEmpty() || t.size() > 10)
        return false;
    qint64 v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v <= std::numeric_limits<int>::max();
}

// The colon's position is the number of minute digits, so 1 needs two zeros and 2 needs one. The
// rest is untouched: a "." stays a "." in the cell.
QString IgntimeAufbereiten(const QString& text) {
    switch (text.indexOf(u':')) {
    case 1:
        return QStringLiteral("00") + text;
    case 2:
        return QStringLiteral("0") + text;
    default:
        return text;
    }
}

bool ZeitUeber99Minuten(const QString& text) {
    QString t = text;
    t.replace(u' ', u'0').replace(u'.', u',');
    return MinutenzeitInMs(t) > kMinutenformMaxMs;
}

BoxKanalAufbereitet BoxKanal_aufbereiten(const QString& text) {
    static const QString boxKanal = QStringLiteral("import_fehler_boxkanal_loesung");
    // The search starts at 1, so a slash in first place does not separate. Without a separator
    // both parts are empty and the text fails with the general box/channel remedy.
    const qsizetype slash = text.indexOf(u'/', 1);
    const QStringView b = slash < 0 ? QStringView() : QStringView(text).left(slash);
    const QStringView rest = slash < 0 ? QStringView() : QStringView(text).mid(slash + 1);
    const std::optional<int> box = GanzzahlAusText(b);
    if (!box)
        return {QString(), boxKanal};
    if (*box < 0 || *box > kHoechsteNummer)
        return {QString(), QStringLiteral("import_fehler_box_loesung")};

    const qsizetype klammer = rest.indexOf(u'(');
    QStringView kanalText = klammer < 0 ? rest : rest.left(klammer);
    // In "3/12 (Z)" the channel part is "12 ", and GanzzahlAusText refuses trailing blanks, so
    // they are cut here. The note is put back below after exactly one blank.
    if (klammer >= 0)
        while (!kanalText.isEmpty() && kanalText.back() == u' ')
            kanalText.chop(1);
    const std::optional<int> kanal = GanzzahlAusText(kanalText);
    if (!kanal)
        return {QString(), boxKanal};
    if (*kanal < 0 || *kanal > kHoechsteNummer)
        return {QString(), QStringLiteral("import_fehler_kanal_loesung")};
    QString result = QString::number(*box) + u'/' + QString::number(*kanal);
    if (klammer >= 0)
        result += u' ' + rest.mid(klammer).toString();
    return {result, QString()};
}

QString ShownameAusDatei(const QString& name, const QString& fileName) {
    const QString n = name == u"new_show" ? QFileInfo(fileName).fileName() : name;
    return n.left(8);
}

ShowDateiInhalt ShowDateiZerlegen(const QStringList& lines, ShowVersion version,
                                  const std::function<void(int)>& fortschritt) {
    ShowDateiInhalt inhalt;
    inhalt.zeilen = int(lines.size());
    if (!lines.isEmpty())
        inhalt.showname = lines.first();
    int cues = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
        cues += lines.at(i).isEmpty() ? 0 : 1;

    ShowTable& table = inhalt.tabelle;
    // Row 0 and the spare row come on top of the cues: three filled lines make five rows. The size
    // must be set beforehand, since setRow ignores a row beyond the table.
    table.setRowCount(cues + 2);
    const std::vector<int>& felder = spalten(version);
    // Index of the option within this version's line: 3 for versions 2 and 3, 2 for version 1.
    const size_t optionFeld = size_t(std::find(felder.begin(), felder.end(), kOptionSpalte) - felder.begin());
    // A file cut short ends inside its last cue line.
    qsizetype letzteZeile = lines.size() - 1;
    // Empty lines at the end must not count, or the cut-off check below would never meet the real
    // last cue.
    while (letzteZeile >= 1 && lines.at(letzteZeile).isEmpty())
        --letzteZeile;
    int r = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        ++r;
        QStringList cells(ShowTable::kColumns);
        cells[0] = QString::number(r);
        auto fehler = [&](const QString& text, const QString& loesung) {
            inhalt.fehler.push_back({r, text, loesung, line, {}});
        };
        const bool letzte = i == letzteZeile;
        bool lesbar = false;
        bool ausschalten = false; // the time or the option is lost
        size_t beendet = 0; // fields ended by their TAB
        size_t f = 0;
        // Text after the last TAB of a line is never read: the writer ends every field with one.
        // Only the last line of a file cut short is read as far as it goes.
        QStringView rest(line);
        // When a line other than the last has no further TAB, feld stays empty and rest stays as
        // it was, so the loop runs on and gives every remaining field an empty text. A time
        // missing this way fails inside the loop, not in the check after it.
        for (; !rest.isEmpty() && f < felder.size(); ++f) {
            const qsizetype tab = rest.indexOf(u'\t');
            QString feld;
            if (tab >= 0) {
                feld = rest.left(tab).toString();
                rest = rest.mid(tab + 1);
                ++beendet;
            } else if (letzte) {
                feld = rest.toString();
                rest = {};
            }
            const int c = felder[f];
            if (c == kBeschreibungSpalte && version != ShowVersion::Vlm3)
                cells[kEffektzeitSpalte] = kNullEffektzeitAlt;
            if (c == kBoxKanalSpalte) {
                // An empty field is accepted without an error but does not make the line readable.
                // A rejected text leaves the cell empty and survives only in the error entry.
                if (!feld.isEmpty()) {
                    const BoxKanalAufbereitet bk = BoxKanal_aufbereiten(feld);
                    if (!bk.loesung.isEmpty())
                        fehler(feld, bk.loesung);
                    feld = bk.text;
                    lesbar = lesbar || !feld.isEmpty();
                }
                cells[c] = feld;
            } else if (c == kZeitSpalte) {
                if (IgntimeValid(feld)) {
                    cells[c] = IgntimeAufbereiten(feld);
                    lesbar = true;
                    if (ZeitUeber99Minuten(feld))
                        inhalt.zeitZuHoch = true;
                } else {
                    cells[c] = kNullZeit;
                    ausschalten = true;
                    fehler(feld, QStringLiteral("import_fehler_igntime_loesung"));
                }
            } else {
                cells[c] = feld;
            }
        }
        // A line that ends before its time has none: read as an unreadable one.
        if (f <= kZeitFeld) {
            cells[kZeitSpalte] = kNullZeit;
            ausschalten = true;
            fehler(QString(), QStringLiteral("import_fehler_igntime_loesung"));
        }
        // Example for version 3: the last line holds "1/2", a TAB and "001:0". One field is ended,
        // the time fails for want of a comma, this error is added, and f is 2, not above the
        // option's index 3, so the cue is switched off.
        if (letzte && beendet < felder.size()) {
            ShowImportfehler abgebrochen{
                r, {}, QStringLiteral("import_fehler_zeile_abgebrochen_loesung"), line};
            abgebrochen.textSchluessel = QStringLiteral("import_fehler_zeile_abgebrochen");
            inhalt.fehler.push_back(abgebrochen);
            // What the lost part held is unknown: a cue that lost its option may have been off.
            ausschalten = ausschalten || f <= optionFeld;
        }
        // Version 1 stores no sequence column, so all its cues get "0" here.
        if (cells[kSequenzSpalte].isEmpty())
            cells[kSequenzSpalte] = QStringLiteral("0");
        // A cue without a readable time would fire at the show's start, and one that lost its
        // option may have been off: either stays off until the operator mends it. A pause row
        // stays a pause; it fires nothing.
        if (ausschalten && cells[kOptionSpalte] != u"2")
            cells[kOptionSpalte] = QStringLiteral("1");
        inhalt.lesbar += lesbar ? 1 : 0;
        table.setRow(r, cells);
        if (fortschritt)
            fortschritt(r);
    }
    return inhalt;
}

bool ShowDateiZeilen(QIODevice& device, QStringList& lines, QString* error) {
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) {
        if (error)
            *error = device.errorString();
        return false;
    }
    const QByteArray bytes = device.readAll();
    // readAll returns nothing both for an empty file and for a failed read; atEnd tells them
    // apart, and an empty file is a success.
    if (bytes.isEmpty() && !device.atEnd()) {
        if (error)
            *error = device.errorString();
        return false;
    }
    lines = AnsiText::splitLines(AnsiText::decode(bytes));
    return true;
}

// True only says that the bytes were read; whether they make a usable show has to be asked of
// inhalt.fehler and keineShow(). On failure inhalt keeps its earlier content.
bool ShowDateiLesen(QIODevice& device, ShowVersion version, ShowDateiInhalt& inhalt, QString* error,
                    const std::function<void(int)>& fortschritt) {
    QStringList lines;
    if (!ShowDateiZeilen(device, lines, error))
        return false;
    inhalt = ShowDateiZerlegen(lines, version, fortschritt);
    return true;
}

bool ShowDateiLesen(const QString& path, ShowVersion version, ShowDateiInhalt& inhalt, QString* error,
                    const std::function<void(int)>& fortschritt) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return ShowDateiLesen(file, version, inhalt, error, fortschritt);
}

QByteArray ShowDateiText(const ShowTable& table, const QString& showname, ShowVersion version) {
    const std::vector<int>& felder = spalten(version);
    QString out = ohneTrennzeichen(showname) + QStringLiteral("\r\n");
    // A table with fewer than three rows has no cue rows and gives the name line alone.
    for (int r = 1; r <= table.rowCount() - 2; ++r) {
        for (int c : felder) {
            out += ohneTrennzeichen(table.cell(c, r));
            // The last field gets its TAB too: ShowDateiZerlegen counts them to tell a complete
            // last line from a cut one.
            out += u'\t';
        }
        out += QStringLiteral("\r\n");
    }
    return AnsiText::encode(out);
}

bool DateiSicherSchreiben(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // The steps stop at the first failure. Without a successful commit QSaveFile discards its
    // temporary file, so a short write never replaces the target.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
