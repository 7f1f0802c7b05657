/*
 * Stands in for a serial port: control and output calls are logged as text through note(), while
 * bytes to read come from a memory buffer that inject() fills and readAll() empties, and the
 * logging comes before the failure flags are checked, so refused attempts show up too.
 */
#include "support/recordingcomport.h"

void RecordingComPort::note(const QString& call) {
    calls.append(call);
    if (onCall)
        onCall(call);
}

bool RecordingComPort::openDevice(const QString& device) {
    note("open " + device);
    if (failOpen) {
        setError(QStringLiteral("refused"));
        return false;
    }
    m_open = true;
    return true;
}

void RecordingComPort::close() {
    // Closing a port that is not open leaves no entry in the log.
    if (!m_open)
        return;
    note(QStringLiteral("close"));
    m_open = false;
}

void RecordingComPort::setRts(bool on) {
    note(on ? "rts 1" : "rts 0");
}

void RecordingComPort::setDtr(bool on) {
    note(on ? "dtr 1" : "dtr 0");
}

bool RecordingComPort::write(const QByteArray& bytes) {
    note("write " + bytesToText(bytes));
    if (!m_open || failWrite) {
        setError(QStringLiteral("write refused"));
        return false;
    }
    written += bytes;
    return true;
}

bool RecordingComPort::flushAndDrain() {
    note(QStringLiteral("drain"));
    return m_open && !failWrite;
}

void RecordingComPort::inject(const QByteArray& bytes) {
    m_input += bytes;
    emit readyRead();
}

QByteArray RecordingComPort::readAll() {
    QByteArray all;
    // The swap also empties m_input, so injected bytes are handed out once.
    all.swap(m_input);
    return all;
}

void RecordingComPort::clearInput() {
    note(QStringLiteral("clearInput"));
    m_input.clear();
}
