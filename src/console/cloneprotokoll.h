#pragma once
#include "console/transmittersetting.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <functional>

// Both directions of the transmitter clone at 1200 baud, driven by the bytes that arrive
// and by the clone window's 250 ms timer. Widget-free: the window writes what write() hands
// it (with RTS raised around each write) and shows the state.
class CloneProtokoll {
public:
    // What ended a transfer, for the window's message.
    enum class Ende { Fertig, Abgebrochen, ZuVieleWiederholungen };

    std::function<void(const QByteArray&)> write;
    std::function<void(bool locked)> lockChanged;
    std::function<void(Ende)> finished;

    // The configuration held and sent; a receive replaces it only when complete.
    TransmitterSetting setting;
    bool range100 = false;

    int CloneStage = -1;
    QList<quint8> cpData;
    bool SendMode = false;
    bool ReceiveMode = false;
    bool WaitAdditional = false;
    int GUILockCount = 0;
    int WorkingStatus = 0;

    static constexpr int kTickMs = 250;
    static constexpr int kMaxRepeats = 10;
    // 8N1 at 1200 baud: ten bits a byte.
    static constexpr int kBytesPerSecond = 120;

    void bytesArrived(const QByteArray& bytes);
    void StartSend();
    // The window's timer; true while the window stays locked.
    bool tick();
    // The status line under the progress bar.
    QString statusText() const;
    // Progress: stage + 1 of 5.
    int progress() const { return CloneStage + 1; }
    bool locked() const { return GUILockCount > 0; }
    // Ends a transfer and unlocks.
    void unlock();

private:
    void ResetReceive();
    void ProcessReceive();
    void ProcessSend();
    void answer(quint8 code);
    void send(const QByteArray& bytes);
    void lockFor(int ms);
    // Tells the window when the lock begins or ends.
    void setLocked(bool on);
    bool repeatAllowed(int stage);
    void fail(Ende ende);
    void ReceiveBoxes();
    void ReceiveResChannels();

    TransmitterSetting empfang; // the configuration being received
    std::array<int, 5> repeats{};
    int writtenBytes = 0;  // written during the current step, for the lock
    bool m_locked = false; // the lock as last told to the window
};
