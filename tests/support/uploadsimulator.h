#pragma once
#include "support/transmittersimulator.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <chrono>
#include <mutex>

// A transmitter taking a show upload on the far side of the pseudo-terminal: it cuts the
// bytes into packets (9 bytes until the name packet is accepted, then 72 up to the packet
// that ends the upload) and answers each
// with one reply byte. The answers follow a script, one entry per packet received (a byte,
// or kSchweigen for no answer); once the script is used up every packet is accepted with "`".
// With pacing on, each reply leaves only when the packet and the reply would have crossed a
// real line at the baud rate the program set (10 bits a byte).
class UploadSimulator {
public:
    static constexpr int kSchweigen = -1;

    UploadSimulator();

    bool isValid() const { return m_sim.isValid(); }
    QString portPath() const { return m_sim.portPath(); }
    TransmitterSimulator& simulator() { return m_sim; }

    void antworten(const QList<int>& script);
    void setPacing(bool on) { m_pacing = on; }

    // Every packet received, in order (repeats included).
    QList<QByteArray> pakete() const;
    // The packets accepted, once each, as the transmitter stores them.
    QList<QByteArray> gespeichert() const;
    // Wire time of every packet and reply so far, in ms, at the baud rate read from the line.
    double drahtzeitMs() const;

private:
    QList<QByteArray> empfangen(const QByteArray& bytes);

    mutable std::mutex m_mutex;
    QByteArray m_puffer;
    std::chrono::steady_clock::time_point m_paketBeginn;
    int m_erwartet = 9;
    QList<int> m_script;
    QList<QByteArray> m_pakete;
    QList<QByteArray> m_gespeichert;
    qint64 m_drahtBytes = 0;
    int m_baud = 0;
    std::atomic<bool> m_pacing{false};
    // Last, so its thread has ended before the fields it uses go.
    TransmitterSimulator m_sim;
};
