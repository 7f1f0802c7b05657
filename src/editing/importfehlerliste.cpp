/*
 * Keeps the import error grid as rows of text and holds the row numbers in it in step with the
 * show table. Entries are always written over the empty last row, and a new empty row is put below
 * them. The changing methods end in melden(), which drops the cached set of named rows before it
 * calls the listener, so a view that queries the list from its callback sees fresh data.
 */
#include "editing/importfehlerliste.h"

#include "app/showfile.h"
#include "app/showtable.h"

#include <QHash>

void ImportfehlerListe::setRowCount(int rows) {
    m_rows.resize(qMax(rows, 0));
    // Rows added by resize() are empty lists; giving each the full width lets cell() and setCell()
    // index a row after checking only the column bound.
    for (QStringList& row : m_rows)
        if (row.size() != kColumns)
            row = QStringList(kColumns);
    melden();
}

const QString& ImportfehlerListe::cell(int col, int row) const {
    static const QString empty;
    if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns)
        return empty;
    return m_rows[row][col];
}

void ImportfehlerListe::setCell(int col, int row, const QString& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= kColumns)
        return;
    m_rows[row][col] = text;
    melden();
}

void ImportfehlerListe::eintragen(const QString& zeile, const QString& fehler, const QString& loesung,
                                  const QString& datenzeile) {
    // With captions and one empty row (2 rows) the entry goes to row 1 and row 2 becomes the new
    // empty row. The lower bound of 2 keeps an entry from ever landing on the captions.
    const int row = qMax(rowCount(), 2) - 1;
    m_rows.resize(row + 2);
    m_rows[row + 1] = QStringList(kColumns);
    QString daten = datenzeile;
    daten.replace(u'\t', QStringLiteral(" | "));
    m_rows[row] = {QString::number(row), zeile, fehler, loesung, daten, QString()};
    melden();
}

void ImportfehlerListe::fnFehleranzeigeLeeren() {
    m_rows.resize(2);
    m_rows[1] = QStringList(kColumns);
    melden();
}

void ImportfehlerListe::listeLeeren(const QString& keineFehler, const QString& keineLoesung) {
    m_rows.resize(2);
    m_rows[1] = QStringList(kColumns);
    m_rows[1][2] = keineFehler;
    m_rows[1][3] = keineLoesung;
    melden();
}

void ImportfehlerListe::UpdateErrorLines(const ShowTable& table) {
    QHash<QString, int> zeilen;
    // Inserting an existing key replaces its value, so the ascending loop leaves the highest row
    // for a duplicate key.
    for (int r = 1; r <= table.rowCount() - 2; ++r)
        zeilen.insert(table.cell(1, r) + u'_' + table.cell(2, r), r);
    for (int row = 1; row < rowCount(); ++row) {
        const QString& key = m_rows[row][5];
        if (key.isEmpty())
            continue;
        const auto it = zeilen.constFind(key);
        // An entry whose key is not in the table keeps the number it had.
        if (it != zeilen.constEnd())
            m_rows[row][1] = QString::number(it.value());
    }
    melden();
}

void ImportfehlerListe::zeilenVerschieben(const std::vector<int>& neueZeile) {
    bool verschoben = false;
    for (int row = 1; row < rowCount(); ++row) {
        if (!m_rows[row][5].isEmpty())
            continue;
        const std::optional<int> zeile = GanzzahlAusText(m_rows[row][1]);
        // The vector is indexed by the old row: with {0, 3, 1, 2} an entry naming row 1 now names
        // row 3. Numbers outside the vector stay, and unmoved rows are skipped so that the
        // listener is not called for nothing.
        if (!zeile || *zeile < 0 || *zeile >= int(neueZeile.size()) || neueZeile[size_t(*zeile)] == *zeile)
            continue;
        m_rows[row][1] = QString::number(neueZeile[size_t(*zeile)]);
        verschoben = true;
    }
    if (verschoben)
        melden();
}

std::optional<int> ImportfehlerListe::tabellenZeile(int row) const {
    if (row < 1 || row >= rowCount())
        return std::nullopt;
    return GanzzahlAusText(cell(1, row));
}

QString ImportfehlerZeilentext(int zeile) {
    return zeile == -1 ? QStringLiteral("1-") : QString::number(zeile);
}

bool ImportfehlerListe::nenntTabellenZeile(int tabellenzeile) const {
    if (!m_zeilen) {
        // The set is created before it is filled, so a list that names no rows also counts as
        // gathered and is not scanned again until melden() resets it.
        m_zeilen.emplace();
        for (int r = 1; r < rowCount(); ++r)
            if (const std::optional<int> z = tabellenZeile(r))
                m_zeilen->insert(*z);
    }
    return m_zeilen->contains(tabellenzeile);
}
