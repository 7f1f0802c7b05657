#pragma once
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

// Notices serial ports being plugged in and removed and signals each change on the thread
// that owns the watcher (the GUI thread). Where udev runs it listens to the kernel's device
// events (subsystem tty) through a udev monitor on a socket notifier, which costs nothing
// until a device comes or goes. Elsewhere, and for a list given by a test, the list of
// devices is taken once a second on a thread of its own, so enumerating the ports never
// holds the GUI thread; the differences are signalled here. The ports present when watching
// starts are taken as known.
class PortWatcher : public QObject {
    Q_OBJECT
public:
    // The device paths present now; by default those of QSerialPortInfo::availablePorts().
    // A source given here is polled (from the watcher's thread, so it must be safe there).
    using Source = std::function<QStringList()>;
    static constexpr int kIntervalMs = 1000;

    explicit PortWatcher(QObject* parent = nullptr, Source source = {});
    ~PortWatcher() override;

    void start();
    void stop();
    bool isActive() const;
    // Whether the kernel's device events are listened to (else the list is polled).
    bool listensToDeviceEvents() const;
    // One comparison with the source, on the calling thread.
    void check();
    const QStringList& ports() const { return m_ports; }

signals:
    void portArrived(const QString& path);
    void portRemoved(const QString& path);

private:
    struct Udev;
    struct Polling;
    void compare(const QStringList& now);
    void deviceEvent();

    Source m_source;
    bool m_sourceGiven = false;
    QStringList m_ports;
    std::unique_ptr<Udev> m_udev;
    std::unique_ptr<Polling> m_polling;
};
