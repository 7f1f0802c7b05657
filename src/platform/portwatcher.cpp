/*
 * Keeps the known device paths in m_ports and signals what changes. start() takes the present
 * list, then either attaches a udev monitor, whose events reach deviceEvent() one device at a
 * time, or starts a thread whose timer takes whole lists for compare(). The polling thread never
 * touches m_ports; it hands each list over by a queued call. stop() releases whichever of the two
 * is running.
 */
#include "platform/portwatcher.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSerialPortInfo>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <libudev.h>
#include <utility>

Q_LOGGING_CATEGORY(lcPortWatcher, "quarnel.portwatcher")

namespace {
QStringList availableSerialPorts() {
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths.append(info.systemLocation());
    return paths;
}

// The udev daemon's control socket: without the daemon no device event reaches a monitor.
bool udevRuns() {
    return QFileInfo::exists(QStringLiteral("/run/udev/control"));
}
} // namespace

struct PortWatcher::Udev {
    udev* context = nullptr;
    udev_monitor* monitor = nullptr;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Udev() {
        // The notifier watches the monitor's descriptor, so it must go before the monitor that
        // owns it.
        notifier.reset();
        if (monitor)
            udev_monitor_unref(monitor);
        if (context)
            udev_unref(context);
    }
};

// The list taken on a thread of its own, handed to the watcher by a queued signal.
struct PortWatcher::Polling {
    QThread thread;
    QTimer* timer = nullptr; // lives in the thread
    ~Polling() {
        // A QThread must not be destroyed while it runs. quit() takes effect once a running
        // enumeration has returned, so wait() can block the caller that long.
        thread.quit();
        thread.wait();
    }
};

PortWatcher::PortWatcher(QObject* parent, Source source)
    : QObject(parent), m_source(source ? std::move(source) : Source(availableSerialPorts)),
      m_sourceGiven(bool(source)) {}

PortWatcher::~PortWatcher() {
    stop();
}

bool PortWatcher::isActive() const {
    return m_udev || m_polling;
}

bool PortWatcher::listensToDeviceEvents() const {
    return bool(m_udev);
}

void PortWatcher::start() {
    stop();
    m_ports = m_source();
    if (!m_sourceGiven && udevRuns()) {
        auto u = std::make_unique<Udev>();
        u->context = udev_new();
        if (u->context)
            u->monitor = udev_monitor_new_from_netlink(u->context, "udev");
        // If a step fails, m_udev stays empty, u is freed at the end of the block and polling
        // takes over.
        if (u->monitor && udev_monitor_filter_add_match_subsystem_devtype(u->monitor, "tty", nullptr) >= 0 &&
            udev_monitor_enable_receiving(u->monitor) >= 0) {
            u->notifier =
                std::make_unique<QSocketNotifier>(udev_monitor_get_fd(u->monitor), QSocketNotifier::Read);
            connect(u->notifier.get(), &QSocketNotifier::activated, this, &PortWatcher::deviceEvent);
            m_udev = std::move(u);
            return;
        }
        qCInfo(lcPortWatcher) << "no udev monitor; the serial ports are polled";
    }
    m_polling = std::make_unique<Polling>();
    auto* timer = new QTimer;
    timer->setInterval(kIntervalMs);
    // A timer must be started and deleted in the thread it lives in, so both hang on the thread's
    // signals. It has no parent because an object with a parent cannot be moved to another thread.
    timer->moveToThread(&m_polling->thread);
    connect(&m_polling->thread, &QThread::started, timer, qOverload<>(&QTimer::start));
    connect(&m_polling->thread, &QThread::finished, timer, &QObject::deleteLater);
    // Taken there, compared here: the signals come on the watcher's thread.
    connect(
        timer, &QTimer::timeout, this,
        [this, source = m_source] {
            // The direct connection runs this on the polling thread, with its own copy of the
            // source.
            const QStringList now = source();
            QMetaObject::invokeMethod(
                this, [this, now] { compare(now); }, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    m_polling->timer = timer;
    m_polling->thread.start();
}

void PortWatcher::stop() {
    m_udev.reset();
    m_polling.reset();
}

void PortWatcher::check() {
    compare(m_source());
}

void PortWatcher::compare(const QStringList& now) {
    // The list is replaced before the signals go out, so a slot that calls ports() sees the new
    // one. Going from a, b to b, c reports a as removed, then c as arrived.
    const QStringList before = std::exchange(m_ports, now);
    for (const QString& path : before)
        if (!now.contains(path))
            emit portRemoved(path);
    for (const QString& path : now)
        if (!before.contains(path))
            emit portArrived(path);
}

void PortWatcher::deviceEvent() {
    udev_device* device = udev_monitor_receive_device(m_udev->monitor);
    if (!device)
        return;
    // Both texts belong to the device, so they are copied before it is released.
    const QString action = QString::fromLatin1(udev_device_get_action(device));
    const char* node = udev_device_get_devnode(device);
    const QString path = node ? QString::fromLocal8Bit(node) : QString();
    udev_device_unref(device);
    if (path.isEmpty())
        return;
    // A repeated add of a known path or a remove of an unknown one gives no signal; other actions
    // are ignored.
    if (action == QLatin1String("add") && !m_ports.contains(path)) {
        m_ports.append(path);
        emit portArrived(path);
    } else if (action == QLatin1String("remove") && m_ports.removeAll(path) > 0) {
        emit portRemoved(path);
    }
}
