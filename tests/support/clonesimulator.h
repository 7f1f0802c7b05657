#pragma once
#include "support/transmittersimulator.h"

#include <QByteArray>
#include <QList>

#include <mutex>

// A transmitter on the far side of the pseudo-terminal that clones at 1200 baud. It takes a
// configuration the program sends (cutting the bytes into the blocks of each stage and
// answering each with 0x96, or 0x9B when its checksum is wrong or the script says so), or it
// sends one itself, block by block, going on when the program accepts a block and writing it
// again when the program asks for a repeat.
class CloneSimulator {
public:
    static constexpr int kSchweigen = -1;

    CloneSimulator();

    bool isValid() const { return m_sim.isValid(); }
    QString portPath() const { return m_sim.portPath(); }
    TransmitterSimulator& simulator() { return m_sim; }

    // --- taking a configuration ------------------------------------------------------------
    // Answers for the next blocks, in order (a byte, or kSchweigen for none); once used up,
    // each block is answered by its checksums.
    void antworten(const QList<int>& script);
    // Every block received, in order, repeats included: the start with the byte settings (the
    // byte settings alone when repeated), the integer settings, the box list with its end
    // byte, the ten reserve-channel entries.
    QList<QByteArray> bloecke() const;

    // --- sending a configuration -----------------------------------------------------------
    // Sends block 0 of `erste` now and each further block once the program has accepted the
    // one before. From the first repeat asked for on, blocks go out as their entries in
    // `wiederholt`; a repeat of the reserve channels starts over with wiederholt[0] (the byte
    // settings alone). An empty block: the transmitter falls silent there.
    void senden(const QList<QByteArray>& erste, const QList<QByteArray>& wiederholt);
    // The answers the program gave, in order.
    QByteArray quittungen() const;
    // Every block was accepted.
    bool gesendet() const;

private:
    QList<QByteArray> empfangen(const QByteArray& bytes);
    QList<QByteArray> nehmen(const QByteArray& bytes);
    QList<QByteArray> quittieren(const QByteArray& bytes);
    // The length of the block waiting for the current stage, 0 while it is incomplete.
    qsizetype blocklaenge() const;

    mutable std::mutex m_mutex;
    // Taking.
    QByteArray m_puffer;
    int m_stufe = 0;
    QList<int> m_script;
    QList<QByteArray> m_bloecke;
    // Sending.
    bool m_sendet = false;
    int m_block = 0;
    QList<QByteArray> m_erste, m_wiederholt;
    QByteArray m_quittungen;
    bool m_fertig = false;
    bool m_wiederholung = false;
    // Last, so its thread has ended before the fields it uses go.
    TransmitterSimulator m_sim;
};
