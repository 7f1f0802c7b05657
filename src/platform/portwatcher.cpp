#include "platform/portwatcher.h"

#include <QSerialPortInfo>
#include <utility>

namespace {
QStringList availableSerialPorts() {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.append(info.systemLocation());
    return paths;
}
} // namespace

PortWatcher::PortWatcher(QObject* parent, Source source)
    : QObject(parent), m_source(source ? std::move(source) : Source(availableSerialPorts)) {
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &PortWatcher::check);
}

void PortWatcher::start() {
    m_ports = m_source();
    m_timer.start();
}

void PortWatcher::stop() {
    m_timer.stop();
}

void PortWatcher::check() {
    const QStringList now = m_source();
    const QStringList before = std::exchange(m_ports, now);
    for (const QString& path : before)
        if (!now.contains(path))
            emit portRemoved(path);
    for (const QString& path : now)
        if (!before.contains(path))
            emit portArrived(path);
}
