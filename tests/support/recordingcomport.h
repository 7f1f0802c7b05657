#pragma once
#include "platform/comport.h"

#include <QStringList>
#include <functional>

// A port for tests: records every call in order ("open PATH", "close", "rts 1", "dtr 0",
// "write 85 49 2 66 2 119", "drain", "clearInput") and hands injected bytes to the reader.
class RecordingComPort : public ComPort {
    Q_OBJECT
public:
    using ComPort::ComPort;

    QStringList calls;
    QByteArray written;
    bool failOpen = false;
    bool failWrite = false;
    // Called with each recorded call as it happens (for example to note the clock).
    std::function<void(const QString& call)> onCall;

    // Bytes as if received; readyRead follows at once.
    void inject(const QByteArray& bytes);
    // Opens without a device path.
    void openFake() { openPath(QStringLiteral("fake")); }

    void close() override;
    bool isOpen() const override { return m_open; }
    void setRts(bool on) override;
    void setDtr(bool on) override;
    bool write(const QByteArray& bytes) override;
    bool flushAndDrain() override;
    QByteArray readAll() override;
    qint64 bytesWaiting() const override { return m_input.size(); }
    void clearInput() override;

protected:
    bool openDevice(const QString& path) override;

private:
    void note(const QString& call);

    bool m_open = false;
    QByteArray m_input;
};
