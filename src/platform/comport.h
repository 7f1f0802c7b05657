#pragma once
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Port numbers as the settings keep them (the radio port, the upload port, the firmware port)
// and the device paths they stand for. The map lives in the section "ComPorts" of velmora.ini
// beside the program: key = the number, value = the device path, such as /dev/ttyUSB0.
namespace PortNumbers {
// The device path recorded for a number; empty when there is none.
QString path(int number);
// The number recorded for a device path; 0 when there is none.
int number(const QString& path);
// The number of a path, recorded under the lowest free number when it is new; 0 when it
// could not be written.
int record(const QString& path);
} // namespace PortNumbers

// Line settings of a serial port; the radio link uses 38400 baud 8N1.
struct PortSettings {
    qint32 baudRate = 38400;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
};

// A serial port as the radio link, the uploads and the firmware loader use it. Port number 0
// lets the operator choose a device when the port opens; the choice is recorded under a
// number of its own, which the port then carries.
class ComPort : public QObject {
    Q_OBJECT
public:
    // The operator's choice of a port: a device path, empty when cancelled. The program
    // installs the port chooser window; tests install their answer.
    using Chooser = std::function<QString()>;
    static void setChooser(Chooser chooser);

    using QObject::QObject;
    ~ComPort() override = default;

    void setComNumber(int number) { m_number = number; }
    int comNumber() const { return m_number; }
    void setSettings(const PortSettings& settings) { m_settings = settings; }
    const PortSettings& settings() const { return m_settings; }

    // Closes the port, then opens the device of its number (number 0: the operator's choice).
    // False when there is no device for the number or it cannot be opened; errorString() says why.
    bool open();
    // Opens a device path directly, with the current settings.
    bool openPath(const QString& path);
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // The device path of the open (or last opened) port.
    const QString& path() const { return m_path; }

    // A line that the device cannot set (a pseudo-terminal has neither) is noted once in the
    // developer log and is not an error.
    virtual void setRts(bool on) = 0;
    virtual void setDtr(bool on) = 0;

    // Hands the bytes to the port; false when the port is closed or refuses them.
    virtual bool write(const QByteArray& bytes) = 0;
    // Returns once every byte written has left the port (flushed to the device and drained on
    // the wire), so that a line may change after it. A device that takes no bytes (a full
    // queue: nobody reading, a stalled adapter) is waited on up to kDrainDeadlineMs; then the
    // bytes still queued are discarded, so they cannot leave late ahead of the next frame,
    // and the result is false. The port stays open.
    virtual bool flushAndDrain() = 0;
    static constexpr int kDrainDeadlineMs = 2000;

    virtual QByteArray readAll() = 0;
    // Bytes received and not yet read, including those the system holds for the port.
    virtual qint64 bytesWaiting() const = 0;
    // Drops every received byte not yet read.
    virtual void clearInput() = 0;

    QString errorString() const { return m_error; }
    // The last open() failed because the operator chose no port.
    bool openCancelled() const { return m_cancelled; }

signals:
    // Bytes have arrived (delivered on the port's thread, the GUI thread).
    void readyRead();
    // The port closed itself: its device is gone or failing (not merely full).
    void closedByError(const QString& error);

protected:
    virtual bool openDevice(const QString& path) = 0;
    void setError(const QString& text) { m_error = text; }
    // True the first time a line of this device is found missing.
    bool firstMissingLine(const char* line);

private:
    int m_number = 0;
    PortSettings m_settings;
    QString m_path;
    QString m_error;
    QStringList m_missingLines;
    bool m_cancelled = false;
};

// The real port over QSerialPort.
class SerialComPort : public ComPort {
    Q_OBJECT
public:
    explicit SerialComPort(QObject* parent = nullptr);

    void close() override;
    bool isOpen() const override;
    void setRts(bool on) override;
    void setDtr(bool on) override;
    bool write(const QByteArray& bytes) override;
    bool flushAndDrain() override;
    QByteArray readAll() override;
    qint64 bytesWaiting() const override;
    void clearInput() override;

protected:
    bool openDevice(const QString& path) override;

private:
    void lineFailed(const char* line);
    void lowLatency();
    // Whether the device reports a hang-up or an error (removed, failing), not just a full queue.
    bool deviceFailed() const;
    void discardOutput();

    QSerialPort m_port;
};

// Decimal bytes separated by single blanks, as the logs show them.
QString bytesToText(const QByteArray& bytes);
