#include "idle/MutterIdleSource.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>

namespace {

const QString Service = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString Path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString Interface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
// How often the bus is looked at, and how many looks a lost bus gets to
// come back.
constexpr int BusCheckMs = 1000;
constexpr int ReconnectTries = 5;
// A gnome-shell that hangs answers nothing: no call waits longer than this
// (the bus's own default is 25 s), so that the command still ends its saver
// and hears its signals.
constexpr int CallTimeoutMs = 2000;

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
    // Mutter drops a connection's watches when it closes, but not before:
    // they are taken away first, together, each waited for no longer than
    // a call may take.
    QList<QDBusPendingCall> removals;
    for (uint watch : {m_idleWatch, m_activeWatch}) {
        if (watch != 0 && m_bus.isConnected())
            removals << removeWatch(watch);
    }
    for (QDBusPendingCall &removal : removals)
        removal.waitForFinished();
    if (!m_busName.isEmpty())
        QDBusConnection::disconnectFromBus(m_busName);
}

bool MutterIdleSource::offered()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    bus.interface()->setTimeout(CallTimeoutMs);
    return bus.interface()->isServiceRegistered(Service).value();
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
    m_idleWatch = 0;
    m_activeWatch = 0;
    m_activePending = false;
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
    const QDBusReply<uint> reply = m_bus.call(message, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid())
        return false;
    m_idleWatch = reply.value();
    return true;
}

void MutterIdleSource::addActiveWatch()
{
    if (m_activePending)
        return;
    m_activePending = true;
    const QString busName = m_busName;
    auto *watcher = new QDBusPendingCallWatcher(
            m_bus.asyncCall(call(QStringLiteral("AddUserActiveWatch")), CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, busName](QDBusPendingCallWatcher *finished) {
                finished->deleteLater();
                // An answer on a connection since replaced tells nothing.
                if (busName != m_busName)
                    return;
                m_activePending = false;
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    // Until it is set, only the idle watch's next firing
                    // tells that the user was back; it is tried again with
                    // every look at the bus.
                    if (!m_activeRefused)
                        emit said(QStringLiteral("GNOME's idle monitor set no watch for the "
                                                 "user's return (%1); trying again")
                                          .arg(reply.error().message()));
                    m_activeRefused = true;
                    return;
                }
                m_activeRefused = false;
                if (m_idle)
                    m_activeWatch = reply.value();
                else
                    removeWatch(reply.value());
            });
}

QDBusPendingCall MutterIdleSource::removeWatch(uint id)
{
    QDBusMessage message = call(QStringLiteral("RemoveWatch"));
    message << id;
    return m_bus.asyncCall(message, CallTimeoutMs);
}

void MutterIdleSource::watchFired(uint id)
{
    if (id == m_idleWatch) {
        // The idle watch fires once per idle time: firing again means the
        // user was back in between, though the active watch, set just after
        // the last firing, missed it (and is still set: it goes, for the
        // one set now).
        if (m_idle)
            emit resumed();
        if (m_activeWatch != 0)
            removeWatch(m_activeWatch);
        m_activeWatch = 0;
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
        if (m_idle && m_activeWatch == 0)
            addActiveWatch();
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
