/*
 * Turns the rows of a show grid into the byte packets for the transmitter. bauen puts the name
 * packet into the result, reads the cue rows into a list of time, box, channel and option, and
 * only if their number fits encodes them with record and lets Packer cut them into packets. Rows
 * that cannot be sent are counted and passed over, they do not stop the build. The generation
 * decides the option coding, the record layout and the form of the pause record, while the box
 * table supplies system addresses and radio boxes.
 */
#include "console/uploadpakete.h"

#include "app/zeittexte.h"
#include "platform/ansitext.h"
#include "radio/unit_befehl.h"

#include <cmath>

namespace UploadPakete {

namespace {

constexpr int kNamensLaenge = 8;
constexpr char kNamensFuellung = '_';
constexpr int kPauseKanalGen1 = 0x53; // "S"
constexpr int kPauseKanalGen2 = 0x52; // "R", channel 82
constexpr int kPauseOption = 2;

// The integer of a whole cell, as the option cell holds it.
std::optional<int> ganzeZahl(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Packs records into packets of 72 bytes; only the table's records count.
class Packer {
public:
    // Opens an empty packet behind what the list already holds, so the name packet stays at index
    // 0 and a show without records still ends in one packet of fill.
    explicit Packer(QList<QByteArray>& pakets) : m_pakets(pakets) { m_pakets.append(QByteArray()); }

    void anfuegen(const QByteArray& rec) {
        m_pakets.last().append(rec);
        // Testing for equality is enough because a record has 9 bytes, and eight of them make
        // exactly 72.
        if (m_pakets.last().size() == kPaketBytes)
            m_pakets.append(QByteArray());
    }
    // The current packet filled with "b"; a show that filled its last packet exactly gets a
    // packet of 72 "b", so the transmitter always sees the end.
    void abschliessen() {
        QByteArray& last = m_pakets.last();
        last.append(kPaketBytes - last.size(), kFill);
    }

private:
    QList<QByteArray>& m_pakets;
};

} // namespace

QByteArray namensPaket(const QString& showname) {
    QByteArray name = AnsiText::encode(showname.left(kNamensLaenge));
    name.replace(' ', kNamensFuellung);
    name.append(kNamensLaenge - name.size(), kNamensFuellung);
    return '`' + name;
}

int zeitwert(int ms, double time_transmit) {
    // The lead is a setting in seconds; a binary 0.29 must subtract 29 hundredths, not 28.
    const int vorlauf = int(std::nearbyint(time_transmit * 100));
    // 12345 ms with a lead of 0.29 s gives 1234 - 29 = 1205 hundredths. A cue that lies within the
    // lead is sent as 0, not as a negative time.
    return qMax(ms / 10 - vorlauf, 0);
}

int optionswert(const QString& option) {
    const auto v = ganzeZahl(option);
    return v && *v != 3 ? *v : 0;
}

// Option 2, group "c" and sequence "1" give 2 + 4 x 2 + 128 = 138. A capital letter or a longer
// group text adds nothing.
int erweiterteOption(const QString& option, const QString& gruppe, const QString& sequenz) {
    int v = optionswert(option);
    if (gruppe.size() == 1 && gruppe.at(0) >= QLatin1Char('a') && gruppe.at(0) <= QLatin1Char('z'))
        v += 4 * (gruppe.at(0).unicode() - 'a');
    if (sequenz == QLatin1String("1"))
        v += 128;
    return v & 0xFF;
}

std::optional<int> kanalAusZelle(const QString& boxKanal) {
    const qsizetype slash = boxKanal.indexOf('/');
    if (slash < 0)
        return std::nullopt;
    QString kanal = boxKanal.mid(slash + 1);
    const qsizetype klammer = kanal.indexOf('(');
    if (klammer >= 0)
        kanal = kanal.left(klammer);
    return parseDecimal(kanal);
}

QByteArray record(int generation, bool stundenform, int t, int systemadresse, int funkbox, int kanal,
                  int option) {
    QByteArray r(kRecordBytes, '\0');
    // The hours form spreads the hundredths over three bytes, high byte first: 12345 is 0x003039
    // and becomes 00 30 39. The other form sends 1234 tenths as 04 D2 and the remaining digit 5
    // alone in the third byte.
    if (generation == 2 && stundenform) {
        r[0] = char(t >> 16);
        r[1] = char(t >> 8);
        r[2] = char(t);
        r[3] = 0x01;
    } else {
        const int zehntel = t / 10;
        r[0] = char(zehntel >> 8);
        r[1] = char(zehntel);
        r[2] = char(t % 10);
        // Generation 2 has a fixed byte here and ignores systemadresse, which is why bauen can
        // pass 0 for its pause record.
        r[3] = char(generation == 2 ? 0x32 : systemadresse);
    }
    r[4] = char(funkbox);
    r[5] = char(kanal);
    r[6] = 0;
    r[7] = char(option);
    int summe = 0;
    for (int i = 0; i < kRecordBytes - 1; ++i)
        summe += quint8(r.at(i));
    // Keeps the low byte of the sum over the eight bytes before it, so a change to any of them has
    // to happen above the loop.
    r[8] = char(summe);
    return r;
}

Ergebnis bauen(const ShowTable& grid, const Quelle& q) {
    Ergebnis e;
    e.pakets.append(namensPaket(q.showname));

    struct Satz {
        int t, box, kanal, option;
    };
    QList<Satz> saetze;
    int letzteBox = 0;    // the box of the last row read with a box/channel (generation 1's pause)
    int letzteOption = 0; // the option of the last record built (generation 1's pause)
    for (int row = 1; row <= grid.rowCount() - 2; ++row) {
        const QString boxKanal = grid.cell(1, row);
        if (boxKanal.isEmpty()) {
            ++e.skipped;
            continue;
        }
        const auto box = parseDecimal(getBoxNr(boxKanal));
        const auto kanal = kanalAusZelle(boxKanal);
        // The range check must come before the lookup below, since the box number is the index
        // into a table of 256 entries.
        if (!box || *box < 0 || *box > 255 || !kanal) {
            ++e.skipped;
            continue;
        }
        // Set before the address check: a row skipped for system address 0 still decides the box
        // of generation 1's pause, whereas letzteOption changes only with a row that is taken.
        letzteBox = *box;
        if (!q.boxes || (*q.boxes)[size_t(*box)][0] == 0) {
            ++e.skipped;
            continue;
        }
        const int option = q.generation == 2
                               ? erweiterteOption(grid.cell(5, row), grid.cell(6, row), grid.cell(4, row))
                               : optionswert(grid.cell(5, row));
        saetze.append({zeitwert(ZeitInMs(grid.cell(2, row)), q.time_transmit), *box, *kanal, option});
        letzteOption = option;
    }

    e.records = int(saetze.size()) + (q.pause ? 1 : 0);
    // Tested before packing, so on overflow pakets holds just the name packet. The limit is 2048 x
    // 8 - 1 = 16383 records, with the pause record counted.
    if (e.records > kMaxRecords) {
        e.zuViele = true;
        return e;
    }

    const auto funkbox = [&](int box) { return q.boxes ? (*q.boxes)[size_t(box)][1] & 0xFF : 0; };
    const auto systemadresse = [&](int box) { return q.boxes ? (*q.boxes)[size_t(box)][0] & 0xFF : 0; };
    Packer packer(e.pakets);
    for (const Satz& s : saetze)
        packer.anfuegen(record(q.generation, q.stundenform, s.t, systemadresse(s.box), funkbox(s.box),
                               s.kanal & 0xFF, s.option));
    if (q.pause) {
        const int t = zeitwert(ZeitInMs(q.letzteZeit), q.time_transmit);
        if (q.generation == 2)
            packer.anfuegen(record(2, q.stundenform, t, 0, funkbox(1), kPauseKanalGen2, kPauseOption));
        else
            packer.anfuegen(record(1, false, t, systemadresse(letzteBox), funkbox(letzteBox), kPauseKanalGen1,
                                   letzteOption));
    }
    packer.abschliessen();
    return e;
}

} // namespace UploadPakete
