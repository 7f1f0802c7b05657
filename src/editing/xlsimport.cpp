/*
 * Converts a spreadsheet grid, whose row 0 is the header, into tab-separated show text.
 * XlsUmwandeln() builds one line per data row and collects errors beside it, so a faulty value
 * does not drop its row. The other functions prepare this: they find columns by header text,
 * compare rise and ignition times and recognise the time format. A column number of -1 means
 * unassigned throughout.
 */
#include "editing/xlsimport.h"

#include "app/boxconfig.h"
#include "app/lumaticshow.h"
#include "app/showfile.h"
#include "app/zeittexte.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Fields per line. Those not filled below, 2 and 10 to 14, stay empty but still take their place.
constexpr int kFelder = 19;
constexpr int kHoechsterKanal = 70;
const QString kNullZeit = QStringLiteral("000:00,00");
const QString kNullSekunden = QStringLiteral("0,00");

// Gives an empty text for an unassigned column, a row outside the grid or a row too short, so
// callers need no range checks.
QString zelle(const QVector<QStringList>& grid, int row, int col) {
    return col < 0 || row < 0 || row >= grid.size() ? QString() : grid.at(row).value(col);
}

// A TAB, CR or LF in a cell would break the line; it is written as a blank.
QString ohneTrennzeichen(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

// The channel of a box/channel text must be one or two digits, 1 to 70.
bool kanalGut(const QString& boxKanal) {
    const qsizetype slash = boxKanal.indexOf(u'/');
    if (slash < 0)
        return false;
    QString kanal = boxKanal.mid(slash + 1).trimmed();
    // A note after the channel is cut off: "3/12 (links)" is checked as "12". "3/71" and a text
    // without a slash fail. The part before the slash is not examined.
    static const QRegularExpression notiz(QStringLiteral("[ (]"));
    const qsizetype ende = kanal.indexOf(notiz);
    if (ende >= 0)
        kanal.truncate(ende);
    static const QRegularExpression zwei(QStringLiteral("^[0-9]{1,2}$"));
    if (!zwei.match(kanal).hasMatch())
        return false;
    const int n = kanal.toInt();
    return n >= 1 && n <= kHoechsterKanal;
}

} // namespace

int SpalteSuchen(const QVector<QStringList>& grid, const QString& text) {
    if (grid.isEmpty() || text == u"-")
        return -1;
    // indexOf() gives the leftmost match, or -1 for a text that is not in the header.
    return int(grid.first().indexOf(text));
}

// Fills the text up to three colon-separated parts, so "2:05" becomes "00:2:05" and "5.5" becomes
// "00:00:5,50". An empty or malformed text gives nullopt, which callers can tell from a time of 0.
std::optional<int> XlsZeitInMs(const QString& cell) {
    QString t = cell;
    t.replace(u'.', u',');
    t.remove(u' ');
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype teile = t.count(u':') + 1; teile < 3; ++teile)
        t.prepend(QStringLiteral("00:"));
    const qsizetype komma = t.lastIndexOf(u',');
    if (komma >= 0 && t.size() - komma - 1 == 1)
        t += u'0';
    static const QRegularExpression form(QStringLiteral("^[0-9]+:[0-9]+:[0-9]+(,[0-9]+)?$"));
    if (!form.match(t).hasMatch())
        return std::nullopt;
    return StundenzeitInMs(t);
}

// A rise time longer than the ignition time would put the start before zero. Equal times pass.
// Rows with an empty or unreadable time are passed over here.
bool SteigzeitPruefen(const QVector<QStringList>& grid, int zeitSpalte, int steigzeitSpalte) {
    if (zeitSpalte < 0 || steigzeitSpalte < 0)
        return true;
    for (int r = 1; r < grid.size(); ++r) {
        const QString zeit = zelle(grid, r, zeitSpalte);
        const QString steig = zelle(grid, r, steigzeitSpalte);
        if (zeit.isEmpty() || steig.isEmpty())
            continue;
        const std::optional<int> z = XlsZeitInMs(zeit);
        const std::optional<int> s = XlsZeitInMs(steig);
        if (z && s && *z < *s)
            return false;
    }
    return true;
}

// With a colon in the first data row, that row alone decides. Otherwise one comma or point in any
// row is enough for "SS,MS".
QString ZeitformatErkennen(const QVector<QStringList>& grid, int zeitSpalte) {
    if (zeitSpalte < 0)
        return {};
    auto bereinigt = [](QString t) { return t.replace(u'.', u',').remove(u' '); };
    const QString erste = bereinigt(zelle(grid, 1, zeitSpalte));
    if (erste.contains(u':'))
        return erste.count(u':') == 2 ? QStringLiteral("HH:MM:SS,MS") : QStringLiteral("MMM:SS,MS");
    for (int r = 1; r < grid.size(); ++r)
        if (bereinigt(zelle(grid, r, zeitSpalte)).contains(u','))
            return QStringLiteral("SS,MS");
    return QStringLiteral("MS");
}

XlsUmwandlung XlsUmwandeln(const QVector<QStringList>& grid, const XlsSpalten& spalten, const QString& deaktiviert,
                           const XlsBoxen& boxen) {
    XlsUmwandlung out;
    out.zeilen << QString() << QString() << LumaticImportKopfzeile();
    const auto spalte = [&spalten](XlsFeld f) { return spalten[size_t(f)]; };
    QSet<int> gesetzt;

    for (int r = 1; r < grid.size(); ++r) {
        const auto cell = [&](XlsFeld f) { return zelle(grid, r, spalte(f)); };
        // With a time column assigned, rows without an ignition time are left out and raise no
        // error.
        if (spalte(xfIgnitionTime1) >= 0 && cell(xfIgnitionTime1).trimmed().isEmpty())
            continue;
        QStringList f(kFelder);
        std::vector<XlsImportfehler> fehler;
        const auto fehlerMerken = [&](const char* text, const char* loesung) {
            fehler.push_back({r, QString::fromLatin1(text), QString::fromLatin1(loesung), QString()});
        };

        QString boxZelle;
        if (spalte(xfBoxCh1) >= 0) {
            boxZelle = cell(xfBoxCh1);
            // "3x12" and "3 x12" both become "3/12". With a channel column, the cell holds the box
            // alone and the channel is appended below.
            boxZelle.replace(u'x', u'/').replace(QStringLiteral(" /"), QStringLiteral("/"));
            QString bk = boxZelle;
            if (spalte(xfBoxCh2) >= 0)
                bk += u'/' + cell(xfBoxCh2);
            if (kanalGut(bk))
                f[0] = bk;
            else
                fehlerMerken("importfehler_kanal_zu_gross", "importloesung_kanal_zu_gross");
        }

        if (spalte(xfIgnitionTime1) >= 0) {
            const std::optional<int> ms = XlsZeitInMs(cell(xfIgnitionTime1));
            if (!ms)
                fehlerMerken("importfehler_format_falsch", "importloesung_format_falsch");
            // An unreadable time is written as 0 together with its error, so the row can still be
            // found in the show.
            f[1] = MsInMinutenzeit(ms.value_or(0));
        } else {
            f[1] = kNullZeit;
        }

        if (spalte(xfEffektbez1) >= 0)
            for (XlsFeld e : {xfEffektbez1, xfEffektbez2, xfEffektbez3})
                f[3] += cell(e);

        // The rise time as the check read it, in the seconds form the reader takes.
        if (spalte(xfSteigzeit1) < 0) {
            f[4] = kNullSekunden;
        } else if (!cell(xfSteigzeit1).trimmed().isEmpty()) {
            // An unreadable rise time becomes 0; a blank cell leaves the field empty.
            f[4] = MsInSekundentext(XlsZeitInMs(cell(xfSteigzeit1)).value_or(0)).trimmed();
        }
        f[5] = spalte(xfEffect1) >= 0 ? cell(xfEffect1) : kNullSekunden;
        f[6] = cell(xfGruppe);

        if (spalte(xfOption) >= 0) {
            const QString option = cell(xfOption);
            const int art = BoxKind::fromText(option);
            // Field 7 becomes 1 for the deactivated text and 3 for a flame device with a usable
            // box number, or 0 if that number is unreadable or out of range. Other texts are
            // passed through.
            if (option == deaktiviert) {
                f[7] = QStringLiteral("1");
            } else if (art == BoxKind::Gas || art == BoxKind::Liquid) {
                if (spalte(xfBoxCh1) >= 0) {
                    const std::optional<int> box = spalte(xfBoxCh2) >= 0 ? GanzzahlAusText(boxZelle.trimmed())
                                                                         : GanzzahlAusText(getBoxNr(boxZelle));
                    if (!box) {
                        f[7] = QStringLiteral("0");
                    } else if (*box < 0 || *box >= qMin(boxen.anzahl, BoxConfig::kBoxTableSize)) {
                        f[7] = QStringLiteral("0");
                        fehlerMerken("importfehler_brennerbox", "importloesung_brennerbox");
                    } else {
                        // A box is listed once, by the first row whose type differs from its
                        // present one; later rows do not change that entry.
                        if (!gesetzt.contains(*box) && (!boxen.art || boxen.art(*box) != art)) {
                            out.brennerBoxen.push_back({*box, option});
                            gesetzt.insert(*box);
                        }
                        f[7] = QStringLiteral("3");
                    }
                }
            } else {
                f[7] = option;
            }
        }

        f[8] = cell(xfStueck);
        for (XlsFeld d : {xfDesc1, xfDesc2, xfDesc3}) {
            if (spalte(d) < 0)
                continue;
            // The separator depends on the text so far: "A", "", "C" gives "A;;C", while an empty
            // first part leaves no leading semicolon.
            if (!f[9].isEmpty())
                f[9] += u';';
            f[9] += cell(d);
        }
        f[15] = cell(xfSequenz);
        f[16] = cell(xfBereich);
        f[17] = cell(xfWinkel);
        f[18] = cell(xfPosition);

        QString line;
        // Each field ends with a TAB, the last one too.
        for (const QString& feld : f)
            line += ohneTrennzeichen(feld) + u'\t';
        out.zeilen << line;

        if (!fehler.empty()) {
            // The row as it will stand in the show table, so the entry finds it there.
            const BoxKanalAufbereitet bk = BoxKanal_aufbereiten(f[0]);
            // The key uses the start time, ignition minus rise: 10 s with a rise of 2,5 s gives
            // 7,5 s. This needs the finished fields, so the row's errors wait in a list until
            // here.
            const int zeit = PunktzeitInMs(f[1]).value_or(0) - LumaticZeitInMs(f[4]);
            const QString schluessel = (bk.loesung.isEmpty() ? bk.text : QString()) + u'_' + MsInZeit(zeit);
            for (XlsImportfehler& e : fehler) {
                e.schluessel = schluessel;
                out.fehler.push_back(e);
            }
        }
    }
    return out;
}
