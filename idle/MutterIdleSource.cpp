#include "idle/MutterIdleSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace {

const QString Service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString Path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString Interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
// How often the bus is looked at, and how many looks a lost bus gets to
// come back.
constexpr int BusCheckMs = 1000;
constexpr int ReconnectTries = 5;

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

} // namespace

MutterIdleSource::MutterIdleSource(QObject *parent)
    : IdleSource(parent), m_bus(QStringLiteral("none"))
{
    m_busCheck.setInterval(BusCheckMs);
    connect(&m_busCheck, &QTimer::timeout, this, &MutterIdleSource::checkBus);
}

MutterIdleSource::~MutterIdleSource()
{
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(m_busName);
}

bool MutterIdleSource::offered()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
            && bus.interface()->isServiceRegistered(Service).value();
}

QString MutterIdleSource::name() const
{
    return QStringLiteral("GNOME's org.gnome.Mutter.IdleMonitor");
}

bool MutterIdleSource::start(int delayMs)
{
    m_delayMs = delayMs;
    if (!connectToBus() || !addIdleWatch())
        return false;
    m_busCheck.start();
    return true;
}

bool MutterIdleSource::connectToBus()
{
    // A connection of its own, so that a new one can be made when the bus
    // is lost (the toolkit's shared one never comes back).
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(m_busName);
    m_busName = QStringLiteral("rivoline-idle-%1").arg(++m_connections);
    m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_busName);
    if (!m_bus.isConnected())
        return false;
    return m_bus.connect(Service, Path, Interface, QStringLiteral("WatchFired"), this,
                         SLOT(watchFired(uint)));
}

bool MutterIdleSource::addIdleWatch()
{
    QDBusMessage message = call(QStringLiteral("AddIdleWatch"));
    message << quint64(m_delayMs);
    const QDBusReply<uint> reply = m_bus.call(message);
    if (!reply.isValid())
        return false;
    m_idleWatch = reply.value();
    return true;
}

bool MutterIdleSource::addActiveWatch()
{
    const QDBusReply<uint> reply = m_bus.call(call(QStringLiteral("AddUserActiveWatch")));
    if (!reply.isValid())
        return false;
    m_activeWatch = reply.value();
    return true;
}

void MutterIdleSource::watchFired(uint id)
{
    if (id == m_idleWatch) {
        // The idle watch fires once per idle time: firing again means the
        // user was back in between, though the active watch, set just after
        // the last firing, missed it.
        if (m_idle)
            emit resumed();
        m_idle = true;
        // The active watch fires once, on the next input after it is set.
        addActiveWatch();
        emit idled();
    } else if (id == m_activeWatch && m_idle) {
        m_idle = false;
        m_activeWatch = 0;
        emit resumed();
    }
}

void MutterIdleSource::checkBus()
{
    if (m_bus.isConnected()) {
        m_reconnectTries = 0;
        return;
    }
    if (connectToBus() && addIdleWatch()) {
        // Watches do not outlive the connection that set them. Whether
        // the user came back meanwhile is not known: the saver, if one
        // runs, ends on input by itself.
        if (m_idle) {
            m_idle = false;
            emit resumed();
        }
        m_reconnectTries = 0;
        return;
    }
    if (++m_reconnectTries >= ReconnectTries) {
        m_busCheck.stop();
        emit lost(1, QStringLiteral("the session bus has gone and could not be reached again; "
                                    "ending"));
    }
}
