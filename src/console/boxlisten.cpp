/*
 * Turns the box/channel cells of a show table into padded list items, and chosen items back into
 * the table rows they stand for. boxenDerShow and teilTabelle both pass a cell through getBoxNr
 * and eintrag, so an item matches its rows by exact text, blanks included.
 */
#include "console/boxlisten.h"

#include "app/zeittexte.h"
#include "radio/unit_befehl.h"

namespace BoxListen {

QString eintrag(const QString& box) {
    switch (box.size()) {
    case 1:
        return QStringLiteral("    ") + box;
    case 2:
        return QStringLiteral("  ") + box;
    default:
        return box;
    }
}

int nummer(const QString& eintrag) {
    return parseDecimal(eintrag).value_or(-1);
}

QStringList boxenDerShow(const ShowTable& show) {
    QStringList boxen;
    for (int row = 1; row < show.rowCount(); ++row) {
        const QString boxKanal = show.cell(1, row);
        if (boxKanal.isEmpty())
            continue;
        const QString e = eintrag(getBoxNr(boxKanal));
        if (!boxen.contains(e))
            boxen.append(e);
    }
    return boxen;
}

ShowTable teilTabelle(const ShowTable& show, const QSet<QString>& eintraege) {
    QList<int> rows;
    for (int row = 1; row < show.rowCount(); ++row) {
        const QString boxKanal = show.cell(1, row);
        if (!boxKanal.isEmpty() && eintraege.contains(eintrag(getBoxNr(boxKanal))))
            rows.append(row);
    }
    ShowTable teil;
    // With three matches the grid gets five rows: the matches fill 1 to 3, while 0 and 4 are left
    // alone.
    teil.setRowCount(int(rows.size()) + 2);
    for (qsizetype i = 0; i < rows.size(); ++i)
        teil.setRow(int(i) + 1, show.row(rows[i]));
    return teil;
}

} // namespace BoxListen
