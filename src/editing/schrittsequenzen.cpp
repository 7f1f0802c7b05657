/*
 * Converts and filters the typed step time, marks the runs of cues that follow each other within
 * that time, and lists the cues of one box with warning marks. The marking makes one pass over the
 * rows and relies on them being in time order. The box list is built first and marked in a second
 * pass, because a mark depends on the finished line above.
 */
#include "editing/schrittsequenzen.h"

#include "app/showtable.h"
#include "app/showtabledocument.h"
#include "app/zeittexte.h"

#include <cmath>

namespace {

using Doc = ShowTableDocument;

double dezimalzahl(const QString& text, bool* ok) {
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    // A decimal number with ","; a second "," or anything else is no number.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.trimmed().isEmpty() ? (*ok = false, 0.0) : t.toDouble(ok);
}

int zeit(const ShowTable& table, int row) { return ZeitInMs(table.cell(Doc::colZeit, row)); }

} // namespace

int SchrittzeitInMs(const QString& text) {
    bool ok = false;
    const double sekunden = dezimalzahl(text, &ok);
    if (!ok || !std::isfinite(sekunden) || std::fabs(sekunden) > 1e6)
        return 0;
    // Rounding is needed because 1.005 * 1000 comes out just below 1005 and would be cut to 1004.
    return int(std::lround(sekunden * 1000));
}

SchrittTaste SchrittTasteFiltern(QChar key, const QString& text, int caret) {
    SchrittTaste r;
    const bool zurueck = key == QChar(8);
    if (key == QLatin1Char('.'))
        key = QLatin1Char(',');
    if (!zurueck && key != QLatin1Char(',') && !key.isDigit())
        return r;
    QString feld = text;
    feld.replace(QLatin1Char('.'), QLatin1Char(','));
    if (key == QLatin1Char(',') && feld.contains(QLatin1Char(',')))
        return r;
    QString kandidat = text;
    // The limits are tested on the text as it would read with the key: "1" typed after "6" gives
    // 61, so the field is set to "60". The caret is clamped because inserting past the end would
    // pad with blanks. For backspace the text is tested as it stands.
    if (!zurueck)
        kandidat.insert(qBound(0, caret, int(kandidat.size())), key);
    bool ok = false;
    double wert = dezimalzahl(kandidat, &ok);
    if (!ok)
        wert = 0;
    // Unreadable text counts as 0 and so also gets the minimum; a lone "0" is replaced by "0,01"
    // at once.
    if (wert < 0.01) {
        r.feld = QStringLiteral("0,01");
        return r;
    }
    if (wert > 60) {
        r.feld = QStringLiteral("60");
        return r;
    }
    r.durch = true;
    r.zeichen = key;
    return r;
}

SchrittMarken SequenzenMarkieren(const ShowTable& table, int schrittMs) {
    SchrittMarken m;
    const int N = table.rowCount() - 2;
    m.marken.assign(size_t(std::max(table.rowCount(), 0)), QString());
    // Computed in 64 bits so that differences of times cannot overflow.
    const qint64 S = schrittMs;
    qint64 prev = zeit(table, 1);
    qint64 start = prev;
    auto mark = [&](int r) -> QString& { return m.marken[size_t(r)]; };
    // `prev` is the time of the last cue and `start` that of the run's first. With a step of 1000
    // and cues at 0, 500 and 5000 the marks become "1", "0", "1": the "0" closes a run on its last
    // row, and two runs are counted.
    for (int r = 1; r <= N; ++r) {
        const qint64 t = zeit(table, r);
        const QString& bk = table.cell(Doc::colBoxKanal, r);
        // A pause or a row without a box closes the run above and adds one to the count. Its own
        // "0" keeps the next row from counting that run again.
        if (bk.isEmpty() || bk == Doc::kPausenBoxKanal) {
            ++m.anzahl;
            if (r >= 2)
                mark(r - 1) = QStringLiteral("0");
            mark(r) = QStringLiteral("0");
            prev = start = t;
        } else if (t - prev <= S && t - start <= kSchrittLaengsteSequenzMs) {
            mark(r) = QStringLiteral("1");
            prev = t;
        } else {
            if (r >= 2 && mark(r - 1) == u"1") {
                ++m.anzahl;
                // True when the gap alone ended the run, false when the run's length limit was
                // exceeded.
                if (t - start <= kSchrittLaengsteSequenzMs)
                    ++m.innerhalb;
            }
            if (r >= 2)
                mark(r - 1) = QStringLiteral("0");
            mark(r) = QStringLiteral("1");
            prev = start = t;
        }
    }
    // The last run has no later row to close it, so it is counted here and its final mark stays
    // "1".
    if (N >= 1 && mark(N) == u"1")
        ++m.anzahl;
    return m;
}

QString BoxSchluessel(const QString& boxKanal) {
    const qsizetype strich = boxKanal.indexOf(QLatin1Char('/'));
    const QString box = strich < 0 ? boxKanal : boxKanal.left(strich);
    // "7/12" gives "Box 007"; a longer number is not cut.
    return QStringLiteral("Box ") + box.rightJustified(3, QLatin1Char('0'));
}

std::vector<BoxFilterZeile> BoxFilterZeilen(const ShowTable& table, const QString& schluessel,
                                            const std::function<int(int box)>& geraetetyp) {
    std::vector<BoxFilterZeile> zeilen;
    const qsizetype blank = schluessel.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return zeilen;
    const QString ziffern = schluessel.mid(blank + 1, 3);
    for (int r = 1; r <= table.rowCount() - 1; ++r) {
        const QString& bk = table.cell(Doc::colBoxKanal, r);
        if (BoxSchluessel(bk).mid(4) != ziffern)
            continue;
        zeilen.push_back({table.cell(Doc::colNr, r), bk, table.cell(Doc::colZeit, r),
                          table.cell(Doc::colEffektzeit, r), table.cell(Doc::colBeschreibung, r), QString()});
    }
    // Lines 0 and 1 are never marked; every later line looks at the mark of the line above.
    for (size_t L = 2; L < zeilen.size(); ++L) {
        const BoxFilterZeile& oben = zeilen[L - 1];
        BoxFilterZeile& z = zeilen[L];
        bool ok = false;
        int box = getBoxNr(z.boxKanal).toInt(&ok);
        if (!ok)
            box = 1;
        // Without a lookup function the type is 71, which leaves every line unmarked.
        const int art = geraetetyp ? geraetetyp(box) : 71;
        if (art >= 71 || qint64(ZeitInMs(z.zeit)) - ZeitInMs(oben.zeit) > 10)
            continue;
        const auto gruppe = [](const QString& boxKanal) {
            bool ok = false;
            const int kanal = getKanalNr(boxKanal).toInt(&ok);
            // Channels are grouped by tens: 12 and 19 give 1, 20 gives 2. An unreadable channel
            // falls into group 0, as -1 / 10 is 0.
            return (ok ? kanal : -1) / 10;
        };
        const int c = gruppe(z.boxKanal);
        const int cOben = gruppe(oben.boxKanal);
        // A mark carries on through cues at most 10 ms apart: after channels 3 and 12, channel 14
        // is marked as well, although it shares its group with 12.
        if (c != cOben || !oben.marke.isEmpty())
            z.marke = QStringLiteral("!");
    }
    return zeilen;
}
