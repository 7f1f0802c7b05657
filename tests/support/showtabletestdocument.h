/*
 * Supplies the show table document with everything it asks of its surroundings, so its table logic
 * runs without a window. Time texts are formatted and parsed by static helpers, and minutenform
 * picks which pair the overrides use. The notification overrides only store texts or raise
 * counters, which a test reads afterwards. fill() builds a table and then runs the document's own
 * recalculation and bookkeeping over it.
 */
#pragma once
#include "app/showtabledocument.h"

#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

// A show table document with plain time texts of both forms and hooks that only record what
// they were told. The time texts follow the system's patterns: minutes form "MMM:SS,hh",
// hours form "HH:MM:SS,hh", distances as seconds texts (minutes form) or in the hours form.
class ShowTableTestDocument : public ShowTableDocument {
public:
    // Decides how cell texts are written and read, so set it before fill(); cells already written
    // are not converted when it changes.
    bool minutenform = true;
    int boxes = 100;
    QHash<QString, QString> texte; // language texts; a missing key reads as the key itself

    struct Importfehler {
        int row;
        QString text;
        QString remedyKey;
    };
    std::vector<Importfehler> importfehler;
    QHash<int, QString> labels; // by ShowLabel
    int saveMenuEnabled = 0;
    int repaints = 0;
    int receiverRefreshes = 0;

    QString label(ShowLabel which) const { return labels.value(int(which)); }

    // One cue row per entry: box/channel, time in ms, description; then recomputes the
    // distances and books the table as a loaded show is booked.
    void fill(const std::vector<std::pair<QString, int>>& cues) {
        // Row 0 is the header and the last row is the closing one, hence two rows more than cues;
        // three cues give five rows, with the cues in rows 1 to 3.
        showTable.setRowCount(2 + int(cues.size()));
        for (int i = 0; i < int(cues.size()); ++i) {
            const int r = i + 1;
            showTable.setRow(r,
                             {QString::number(r), cues[size_t(i)].first, msToTimeText(cues[size_t(i)].second),
                              QString(), "0", "0", QString(), kNullEffektzeit, "c" + QString::number(r)});
        }
        showTable.setRow(showTable.rowCount() - 1, {languageText("tblcaption_row0")});
        // The recalculation and bookkeeping work on the table's contents, so they come after all
        // rows are written.
        recalcDistance();
        Box_Kanal_anlegen();
        rebuildBookkeeping();
    }
    // Cue rows only: the header row and the closing row are left out.
    QStringList column(int col) const {
        QStringList out;
        for (int r = 1; r <= showTable.rowCount() - 2; ++r)
            out << showTable.cell(col, r);
        return out;
    }

    // --- the time texts ----------------------------------------------------------------
    static int zahl(const QString& text) {
        // Text that is not a whole number, including empty text, counts as 0, so the parsers below
        // need no error path.
        bool ok = false;
        const int v = text.toInt(&ok);
        return ok ? v : 0;
    }
    static QString zweistellig(int v) { return QString::number(v).rightJustified(2, u'0'); }

    // Milliseconds below a hundredth are cut off, not rounded: 83456 gives "001:23,45".
    static QString minutenzeit(int ms) {
        return QString::number(ms / 60000).rightJustified(3, u'0') + ":" + zweistellig(ms % 60000 / 1000) +
               "," + zweistellig(ms % 1000 / 10);
    }
    // The same cut to hundredths with hours in front: 3723456 gives "01:02:03,45".
    static QString stundenzeit(int ms) {
        return zweistellig(ms / 3600000) + ":" + zweistellig(ms % 3600000 / 60000) + ":" +
               zweistellig(ms % 60000 / 1000) + "," + zweistellig(ms % 1000 / 10);
    }
    static QString sekundentext(int ms) {
        const QString s = QString::number(ms / 1000);
        // Two blanks stand in for each digit missing from four, so 5250 becomes six blanks and
        // "5,25"; four or more digits get none.
        const int blanks = s.size() == 1 ? 6 : s.size() == 2 ? 4 : s.size() == 3 ? 2 : 0;
        return QString(blanks, u' ') + s + "," + zweistellig(ms % 1000 / 10);
    }
    static int minutenzeitInMs(const QString& t) {
        const int colon = t.indexOf(u':');
        const int minuten = colon < 0 ? 0 : zahl(t.left(colon));
        const QString rest = colon < 0 ? t : t.mid(colon + 1);
        const int komma = rest.indexOf(u',');
        // Without a comma the seconds are not capped, so "90" reads as 90000 ms; the cap of 59
        // applies only to the form with a comma.
        if (komma < 0)
            return minuten * 60000 + zahl(rest) * 1000;
        const QString tail = rest.mid(komma + 1);
        // A single digit after the comma means tenths: "1:75,5" gives 60000 + 59000 + 500 = 119500
        // ms.
        const int hundertstel = qMin(zahl(tail) * (tail.size() == 1 ? 10 : 1), 99);
        return minuten * 60000 + qMin(zahl(rest.left(komma)), 59) * 1000 + hundertstel * 10;
    }
    static int stundenzeitInMs(const QString& t) {
        const QStringList hms = t.section(u',', 0, 0).split(u':');
        const int hundertstel = t.contains(u',') ? zahl(t.section(u',', 1).left(2)) : 0;
        int sekunden = 0;
        // Each part shifts the earlier ones up by a factor of 60, so leading parts may be missing:
        // "1:02:03" gives 3723 s and "02:03" gives 123 s.
        for (const QString& part : hms)
            sekunden = sekunden * 60 + zahl(part);
        return sekunden * 1000 + hundertstel * 10;
    }

protected:
    int timeTextToMs(const QString& text) const override {
        // -1 marks an empty cell, which keeps it apart from a cue at time 0.
        if (text.isEmpty())
            return -1;
        QString t = text;
        // Blanks become zeros and a point counts as a comma, so "  1:05.20" is parsed as
        // "001:05,20", 65200 ms.
        t.replace(u' ', u'0').replace(u'.', u',');
        return minutenform ? minutenzeitInMs(t) : stundenzeitInMs(t);
    }
    QString msToTimeText(int ms) const override { return minutenform ? minutenzeit(ms) : stundenzeit(ms); }
    QString msToDistanceText(int ms) const override {
        return minutenform ? sekundentext(ms) : stundenzeit(ms);
    }
    // Reads back what sekundentext() writes, its leading blanks turning into zeros. A single
    // decimal is padded, so "12.5" gives 12500 ms.
    int secondsTextToMs(const QString& text) const override {
        QString t = text;
        t.replace(u' ', u'0').replace(u'.', u',');
        const int komma = t.indexOf(u',');
        if (komma < 0)
            return zahl(t) * 1000;
        QString tail = t.mid(komma + 1);
        if (tail.size() == 1)
            tail += u'0';
        return zahl(t.left(komma)) * 1000 + qMin(zahl(tail), 99) * 10;
    }
    bool minutesFormActive() const override { return minutenform; }
    QString languageText(const QString& key) const override { return texte.value(key, key); }
    int configuredBoxCount() const override { return boxes; }
    void reportImportError(int row, const QString& text, const QString& remedyKey) override {
        importfehler.push_back({row, text, remedyKey});
    }
    void setShowLabel(ShowLabel which, const QString& text) override { labels[int(which)] = text; }
    void enableSaveMenu() override { ++saveMenuEnabled; }
    void repaintShowTable() override { ++repaints; }
    void refreshReceiverOverview() override { ++receiverRefreshes; }
};
