/*
 * Cuts the incoming byte stream into packets and answers each full one from the script. The
 * simulator's thread drives this through the mode callback while other threads may set the script
 * or read the lists, so the packet state is shared under m_mutex. A packet may span several reads,
 * as the buffer outlives each call.
 */
#include "support/uploadsimulator.h"

#include <thread>

UploadSimulator::UploadSimulator() {
    m_sim.setMode([this](const QByteArray& bytes) { return empfangen(bytes); });
}

void UploadSimulator::antworten(const QList<int>& script) {
    std::lock_guard lock(m_mutex);
    m_script = script;
}

QList<QByteArray> UploadSimulator::pakete() const {
    std::lock_guard lock(m_mutex);
    return m_pakete;
}

QList<QByteArray> UploadSimulator::gespeichert() const {
    std::lock_guard lock(m_mutex);
    return m_gespeichert;
}

double UploadSimulator::drahtzeitMs() const {
    std::lock_guard lock(m_mutex);
    return m_baud > 0 ? double(m_drahtBytes) * 10.0 * 1000.0 / m_baud : 0.0;
}

QList<QByteArray> UploadSimulator::empfangen(const QByteArray& bytes) {
    QList<QByteArray> antworten;
    for (const char c : bytes) {
        std::chrono::steady_clock::time_point beginn;
        int antwort = '`';
        int baud = 0;
        QByteArray paket;
        {
            std::lock_guard lock(m_mutex);
            if (m_puffer.isEmpty())
                m_paketBeginn = std::chrono::steady_clock::now();
            m_puffer.append(c);
            if (m_puffer.size() < m_erwartet)
                continue;
            paket = m_puffer;
            m_puffer.clear();
            beginn = m_paketBeginn;
            m_pakete.append(paket);
            if (!m_script.isEmpty())
                antwort = m_script.takeFirst();
            // Just these three answers store the packet and choose the next length; after another
            // reply or silence m_erwartet stays, so a repeat is cut at the same size. A stored
            // 72-byte packet ending in nine "b" sets it back to 9.
            if (antwort == '`' || antwort == 'a' || antwort == 'b') {
                m_gespeichert.append(paket);
                // The last packet holds fewer than eight records (no record is nine "b"):
                // a new upload begins with its name packet.
                m_erwartet = paket.size() == 72 && paket.endsWith(QByteArray(9, 'b')) ? 9 : 72;
            }
            m_baud = m_sim.baudRate();
            baud = m_baud;
            m_drahtBytes += paket.size() + (antwort == kSchweigen ? 0 : 1);
        }
        if (antwort == kSchweigen)
            continue;
        // Sleeps without the lock, so the getters stay usable. Counted from the packet's first
        // byte: 72 + 1 bytes at 9600 baud end 76041 µs after it.
        if (m_pacing && baud > 0) {
            // The reply arrives once the packet and the reply byte have crossed the line.
            const auto bis =
                beginn + std::chrono::microseconds(qint64(paket.size() + 1) * 10 * 1000000 / baud);
            std::this_thread::sleep_until(bis);
        }
        antworten.append(QByteArray(1, char(antwort)));
    }
    return antworten;
}
