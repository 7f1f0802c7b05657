/*
 * Bytes from the program reach empfangen through the handler set in the constructor and go to
 * nehmen, or to quittieren once senden has set m_sendet. Nothing clears that flag, so a test that
 * does both takes a configuration first. Both paths return the bytes to write back, and m_mutex
 * guards the state they share with the test's calls.
 */
#include "support/clonesimulator.h"

namespace {

constexpr char kAngenommen = char(0x96);
constexpr char kWiederholen = char(0x9B);
const QByteArray kStart("\x5F\x5F\x5F\x63", 4);

// The low byte of the sum of bytes [from, to).
quint8 summe(const QByteArray& b, qsizetype from, qsizetype to) {
    quint8 s = 0;
    for (qsizetype i = from; i < to; ++i)
        s = quint8(s + quint8(b[i]));
    return s;
}

// Whether every checksum of a block holds.
bool gut(int stufe, const QByteArray& b) {
    // With the start bytes, a stage 0 block sums bytes 4 to 20 against byte 21; without them, 0 to
    // 16 against 17. In stages 2 and 3 the first byte of an entry is outside its sum, and the
    // single end byte of stage 2 is too short to count as an entry.
    switch (stufe) {
    case 0: {
        const qsizetype at = b.startsWith(kStart) ? 4 : 0;
        return summe(b, at, at + 17) == quint8(b[at + 17]);
    }
    case 1:
        return summe(b, 0, 10) == quint8(b[10]);
    case 2:
        for (qsizetype at = 0; at + 8 <= b.size(); at += 8)
            if (summe(b, at + 1, at + 7) != quint8(b[at + 7]))
                return false;
        return true;
    default:
        for (qsizetype at = 0; at + 13 <= b.size(); at += 13)
            if (summe(b, at + 1, at + 12) != quint8(b[at + 12]))
                return false;
        return true;
    }
}

} // namespace

CloneSimulator::CloneSimulator() {
    m_sim.setMode([this](const QByteArray& bytes) { return empfangen(bytes); });
}

void CloneSimulator::antworten(const QList<int>& script) {
    std::lock_guard lock(m_mutex);
    m_script = script;
}

QList<QByteArray> CloneSimulator::bloecke() const {
    std::lock_guard lock(m_mutex);
    return m_bloecke;
}

QByteArray CloneSimulator::quittungen() const {
    std::lock_guard lock(m_mutex);
    return m_quittungen;
}

bool CloneSimulator::gesendet() const {
    std::lock_guard lock(m_mutex);
    return m_fertig;
}

void CloneSimulator::senden(const QList<QByteArray>& erste, const QList<QByteArray>& wiederholt) {
    {
        // The state is reset before the first block goes out, so even a quick answer is counted
        // from block 0.
        std::lock_guard lock(m_mutex);
        m_sendet = true;
        m_block = 0;
        m_erste = erste;
        m_wiederholt = wiederholt;
        m_quittungen.clear();
        m_fertig = false;
        m_wiederholung = false;
    }
    m_sim.inject(erste.value(0));
}

QList<QByteArray> CloneSimulator::empfangen(const QByteArray& bytes) {
    std::lock_guard lock(m_mutex);
    return m_sendet ? quittieren(bytes) : nehmen(bytes);
}

qsizetype CloneSimulator::blocklaenge() const {
    switch (m_stufe) {
    case 0: {
        // If fewer than four bytes are in, 18 is assumed but cannot be met, so a start split over
        // two reads is still recognised.
        const qsizetype n = m_puffer.startsWith(kStart) ? 22 : 18;
        return m_puffer.size() >= n ? n : 0;
    }
    case 1:
        return m_puffer.size() >= 11 ? 11 : 0;
    case 2:
        // Only positions where an entry would begin are tested, so 0x5F inside an entry does not
        // end the list. Two entries and the end byte give 17.
        for (qsizetype at = 0; at < m_puffer.size(); at += 8)
            if (m_puffer[at] == char(0x5F))
                return at + 1;
        return 0;
    default:
        return m_puffer.size() >= 130 ? 130 : 0;
    }
}

QList<QByteArray> CloneSimulator::nehmen(const QByteArray& bytes) {
    QList<QByteArray> antworten;
    m_puffer += bytes;
    while (const qsizetype n = blocklaenge()) {
        const QByteArray block = m_puffer.left(n);
        m_puffer.remove(0, n);
        m_bloecke.append(block);
        int antwort = gut(m_stufe, block) ? kAngenommen : kWiederholen;
        if (!m_script.isEmpty())
            antwort = m_script.takeFirst();
        // Silence leaves m_stufe alone, so the next bytes are cut as the same stage again.
        if (antwort == kSchweigen)
            continue;
        antworten.append(QByteArray(1, char(antwort)));
        if (char(antwort) == kAngenommen)
            m_stufe = (m_stufe + 1) % 4;
    }
    return antworten;
}

QList<QByteArray> CloneSimulator::quittieren(const QByteArray& bytes) {
    QList<QByteArray> antworten;
    for (const char c : bytes) {
        m_quittungen.append(c);
        if (c == kAngenommen) {
            if (++m_block == m_erste.size()) {
                m_fertig = true;
                continue;
            }
            antworten.append((m_wiederholung ? m_wiederholt : m_erste).value(m_block));
        } else if (c == kWiederholen) {
            m_wiederholung = true;
            // Block 3 refused means all blocks from 0 on need accepting again before m_fertig is
            // set.
            if (m_block == 3)
                m_block = 0;
            antworten.append(m_wiederholt.value(m_block));
        }
    }
    return antworten;
}
