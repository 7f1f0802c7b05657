#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

// Notices serial ports being plugged in and removed: compares the list of serial devices
// once a second and signals the differences. The ports present when watching starts are
// taken as known.
class PortWatcher : public QObject {
    Q_OBJECT
public:
    // The device paths present now; by default those of QSerialPortInfo::availablePorts().
    using Source = std::function<QStringList()>;

    explicit PortWatcher(QObject* parent = nullptr, Source source = {});

    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // One comparison, as the timer makes it.
    void check();
    const QStringList& ports() const { return m_ports; }

signals:
    void portArrived(const QString& path);
    void portRemoved(const QString& path);

private:
    Source m_source;
    QStringList m_ports;
    QTimer m_timer;
};
