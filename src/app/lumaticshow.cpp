/*
 * Turns the rows of a show table into TAB-separated cue text and such text back into rows. The
 * writer takes rows 1 to rowCount - 2 in order, works out distance and step label as it goes and
 * encodes the whole text at the end. The reader splits the lines into cues, sorts them by ignition
 * time less rise time, spreads "Stepper" labels within equal times and then fills the table.
 * LumaticZeilenMarkieren and LumaticBoxenUebernehmen work on the finished table afterwards; both
 * compare neighbouring rows, so the rows must be in their final order by then.
 */
#include "app/lumaticshow.h"

#include "app/zeittexte.h"
#include "platform/ansitext.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Table columns count from 0, the fields of a text line from 1, and the two orders differ: the
// effect group is column 6 but field 7.
constexpr int kBoxKanalSpalte = 1;
constexpr int kZeitSpalte = 2;
constexpr int kSequenzSpalte = 4;
constexpr int kOptionSpalte = 5;
constexpr int kGruppeSpalte = 6;
constexpr int kEffektzeitSpalte = 7;
constexpr int kBeschreibungSpalte = 8;

// Fields per line, not names in the header: a cue line ends 28 fields although the header names
// 17.
constexpr int kCueFelder = 28;
constexpr int kStartFelder = 19;
const QString kZeilenende = QStringLiteral("\r\n");
const QString kKeineEffektzeit = QStringLiteral("    0,00");

const QStringList& kopfnamen() {
    static const QStringList namen{
        "Box/Nr",     "Tarvo",    "Abstand      Zündzeit", "Effektbezeichnung", "Steigzeit", "Effektzeit",
        "Effektgruppe", "Stop",   "Stück",                 "Beschreibung",      "Position",  "Steighöhe",
        "Größe",      "Etikettenstück", "Effekttop",       "Gruppe",            "Bereich",   "Winkel",
        "Pos."};
    return namen;
}

// Swaps character for character, so the length stays. A TAB left in a cell would shift the later
// fields, a line break would cut the cue in two.
QString ohneTrennzeichen(const QString& cell) {
    QString t = cell;
    for (QChar& c : t)
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    return t;
}

// One line of `n` fields, each ended by a TAB; `felder` maps field numbers (from 1) to texts.
QString zeile(int n, const std::vector<std::pair<int, QString>>& felder) {
    // Fields not named in `felder` stay empty but still get their TAB, so positions hold. The
    // numbers must lie in 1 .. n; nothing checks them.
    QStringList f(n);
    for (const auto& [nr, text] : felder)
        f[nr - 1] = ohneTrennzeichen(text);
    QString out;
    for (const QString& t : f)
        out += t + u'\t';
    return out + kZeilenende;
}

bool istOption(const QString& text) {
    return text == u"1" || text == u"2" || text == u"3";
}

// Field n (from 1) of a split line: the text before the n-th TAB, so a last field without a
// TAB after it reads as empty, and a field the line does not have too.
QString feld(const QStringList& teile, int n) {
    // "a TAB b" splits into two parts: n = 1 gives "a", n = 2 gives an empty text. n must be at
    // least 1.
    return n < teile.size() ? teile.at(n - 1) : QString();
}

// `teile` may be changed by the label spreading; `zeile` keeps the line as read for error entries.
// `key` is the start in ms: ignition at 10000 with a rise of 2000 gives 8000.
struct Cue {
    QStringList teile;
    QString zeile;
    int key = 0;
};

// The prefix alone has 8 characters, so at least one more must follow it.
bool istStepper(const QString& label) {
    return label.size() > 8 && label.startsWith(u"Stepper ");
}

} // namespace

bool IstLumaticDatei(const QString& fileName) {
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    return ext == u"SHW" || ext == u"SHW2";
}

QByteArray LumaticShowText(const ShowTable& table, const QString& showname) {
    QString out = ohneTrennzeichen(showname) + kZeilenende + kZeilenende;
    for (int i = 0; i < 17; ++i)
        out += kopfnamen().at(i) + u'\t';
    out += kZeilenende;

    // The last row is the spare one. With two rows or fewer this is below 1 and no cue is written.
    const int letzte = table.rowCount() - 2;
    int erste = 1;
    // A first row marked "Start" without a box goes out in the shorter 19-field form, and the loop
    // then begins at row 2.
    if (letzte >= 1 && table.cell(kEffektzeitSpalte, 1) == u"Start" && table.cell(kBoxKanalSpalte, 1).isEmpty()) {
        out += zeile(kStartFelder, {{2, MsInPunktzeit(ZeitInMs(table.cell(kZeitSpalte, 1)))},
                                    {4, QStringLiteral("Start")},
                                    {5, QStringLiteral("1")},
                                    {8, QStringLiteral("0")},
                                    {15, QStringLiteral("17")}});
        erste = 2;
    }

    // Rows of one sequence share a step number, and the "0" that ends it still belongs to it.
    // Flags 1, 1, 0, 0, empty give S 1, S 1, S 1, no label, S 2.
    bool inSequenz = false;
    int schritt = 1;
    for (int r = erste; r <= letzte; ++r) {
        int t = ZeitInMs(table.cell(kZeitSpalte, r));
        // Remembered before t changes, because field 5 depends on it too. The distance counts from
        // the raised time: a next cue at 5000 gives 4980.
        const bool nullzeile = t == 0;
        if (nullzeile)
            t = 20;
        const QString& option = table.cell(kOptionSpalte, r);
        QString abstand;
        if (option != u"1") {
            // For the last cue this reads the spare row, which is why the loop stops one row
            // before the end. An empty time there gives "Ende".
            const QString& naechste = table.cell(kZeitSpalte, r + 1);
            abstand = naechste.isEmpty() ? QStringLiteral("Ende") : MsInPunktzeit(ZeitInMs(naechste) - t);
        }
        const QString& beschreibung = table.cell(kBeschreibungSpalte, r);
        const QString& sequenz = table.cell(kSequenzSpalte, r);
        QString label;
        if (sequenz == u"1") {
            label = "S " + QString::number(schritt);
            inSequenz = true;
        } else if ((sequenz == u"0" && inSequenz) || sequenz.isEmpty()) {
            label = "S " + QString::number(schritt);
            ++schritt;
            inSequenz = false;
        }
        out += zeile(kCueFelder, {{1, table.cell(kBoxKanalSpalte, r)},
                                  {2, MsInPunktzeit(t)},
                                  {3, abstand},
                                  {4, beschreibung.isEmpty() ? QStringLiteral("leer") : beschreibung},
                                  {5, nullzeile ? QStringLiteral("0,1") : QStringLiteral("0")},
                                  {6, table.cell(kEffektzeitSpalte, r)},
                                  {7, table.cell(kGruppeSpalte, r)},
                                  {8, istOption(option) ? option : QString()},
                                  {16, label}});
    }
    return AnsiText::encode(out);
}

QByteArray LumaticPlaylistText(const QString& showFileName) {
    return AnsiText::encode(ohneTrennzeichen(QFileInfo(showFileName).fileName()) + kZeilenende);
}

QString LumaticImportKopfzeile() {
    return kopfnamen().join(u'\t');
}

// With KeinKopf `inhalt` stays as it came in; with KeineLesbareZeile it has already been reset and
// holds the name and the errors, but no cues.
LumaticLesefehler LumaticShowZerlegen(const QStringList& lines, const QString& fileName, bool generation2,
                                      LumaticInhalt& inhalt) {
    if (lines.size() < 3)
        return LumaticLesefehler::KeinKopf;
    inhalt = LumaticInhalt();
    const QString& name = lines.at(0);
    inhalt.showname = (name.isEmpty() || name == u"\t" ? QFileInfo(fileName).fileName() : name).left(8);
    inhalt.musikZeile = lines.at(1);

    // Every line is checked before anything is kept: a file of which nothing reads is refused.
    std::vector<Cue> cues;
    // Tells a file without cues, which is an empty show, from one whose cue lines all failed.
    int cueZeilen = 0;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.isEmpty())
            continue;
        ++cueZeilen;
        Cue cue{line.split(u'\t'), line, 0};
        const QString zeit = feld(cue.teile, 2);
        const std::optional<int> punkt = PunktzeitInMs(zeit);
        if (!punkt) {
            // Row -1, since a line left out never gets a table row.
            inhalt.fehler.push_back({-1, zeit, QStringLiteral("import_fehler_igntime_loesung"), line});
            continue;
        }
        cue.key = *punkt - LumaticZeitInMs(feld(cue.teile, 5));
        cues.push_back(std::move(cue));
    }
    if (cueZeilen > 0 && cues.empty())
        return LumaticLesefehler::KeineLesbareZeile;

    // Sorting also brings equal keys side by side, which the grouping below relies on.
    std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.key < b.key; });

    // A "Stepper" label of a cue spreads to every cue of its time.
    for (size_t a = 0; a < cues.size();) {
        size_t b = a;
        while (b < cues.size() && cues[b].key == cues[a].key)
            ++b;
        // If several cues of the group carry such a label, the last one wins and replaces the
        // other labels of the group.
        std::optional<QString> stepper;
        for (size_t i = a; i < b; ++i)
            if (istStepper(feld(cues[i].teile, 16)))
                stepper = feld(cues[i].teile, 16);
        if (stepper)
            for (size_t i = a; i < b; ++i) {
                // feld() needs a part after the one it reads, so field 16 is seen only from 17
                // parts on.
                while (cues[i].teile.size() < 17)
                    cues[i].teile.append(QString());
                cues[i].teile[15] = *stepper;
            }
        a = b;
    }

    ShowTable& table = inhalt.tabelle;
    table.setRowCount(int(cues.size()) + 2);
    for (size_t i = 0; i < cues.size(); ++i) {
        const Cue& cue = cues[i];
        const int r = int(i) + 1;
        QStringList cells(ShowTable::kColumns);
        cells[0] = QString::number(r);
        const QString boxKanal = feld(cue.teile, 1);
        if (!boxKanal.isEmpty()) {
            const BoxKanalAufbereitet bk = BoxKanal_aufbereiten(boxKanal);
            // The prepared text goes into the cell even when an error is noted.
            if (!bk.loesung.isEmpty())
                inhalt.fehler.push_back({r, boxKanal, bk.loesung, cue.zeile});
            cells[kBoxKanalSpalte] = bk.text;
        }
        cells[kZeitSpalte] = MsInMinutenzeit(cue.key);
        // "0" stands for no label here; an empty cell would be skipped by LumaticZeilenMarkieren.
        if (generation2) {
            const QString label = feld(cue.teile, 16);
            cells[kSequenzSpalte] = label.isEmpty() ? QStringLiteral("0") : label;
        }
        const QString steigzeit = feld(cue.teile, 5);
        const QString option = feld(cue.teile, 8);
        // "Pause" in the rise time field drops the option, even a valid one.
        cells[kOptionSpalte] = istOption(option) && steigzeit != u"Pause" ? option : QString();
        const QString gruppe = feld(cue.teile, 7);
        cells[kGruppeSpalte] = gruppe.size() == 1 && gruppe.at(0) >= u'a' && gruppe.at(0) <= u'z' ? gruppe : QString();
        cells[kEffektzeitSpalte] = SekundentextNormieren(feld(cue.teile, 6)).value_or(kKeineEffektzeit);
        const QString beschreibung = feld(cue.teile, 10);
        cells[kBeschreibungSpalte] =
            feld(cue.teile, 4) + (beschreibung.isEmpty() ? QString() : "(" + beschreibung + ")");
        table.setRow(r, cells);
    }
    return LumaticLesefehler::Keiner;
}

// Works in place from the top: row r + 1 still holds its raw label when row r is decided. S 1, S
// 1, S 1, 0 become 1, 1, 0, 0. Run it once only, as a second pass would take the flags for labels
// and give 1, 0, 0, 0.
void LumaticZeilenMarkieren(ShowTable& table) {
    const int letzte = table.rowCount() - 2;
    for (int r = 1; r <= letzte; ++r) {
        const QString label = table.cell(kSequenzSpalte, r);
        if (label.isEmpty())
            continue;
        const bool verbunden = label != u"0" && r < letzte && table.cell(kSequenzSpalte, r + 1) == label;
        table.setCell(kSequenzSpalte, r, verbunden ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Options are not compared, so in a run of equal cues all but the first are switched off. Any
// option they had is overwritten.
void LumaticBoxenUebernehmen(ShowTable& table) {
    for (int r = 2; r <= table.rowCount() - 2; ++r) {
        const QString& bk = table.cell(kBoxKanalSpalte, r);
        const QString& davor = table.cell(kBoxKanalSpalte, r - 1);
        if (!bk.isEmpty() && BoxNrAusBoxKanal(bk) == BoxNrAusBoxKanal(davor) &&
            KanalNrAusBoxKanal(bk) == KanalNrAusBoxKanal(davor) &&
            table.cell(kZeitSpalte, r) == table.cell(kZeitSpalte, r - 1))
            table.setCell(kOptionSpalte, r, QStringLiteral("1"));
    }
}
