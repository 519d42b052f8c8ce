/*
 * Turns the compositor's idle notifications into the idled() and resumed() signals of IdleSource.
 * offeredBy() picks a protocol from what the session announces, and start() binds the seat and
 * that protocol's manager, then asks for one notification object with the delay. From then on
 * libwayland calls the static handlers, which find their object through the data pointer. The
 * session is borrowed and must outlive the source, as the destructor still uses it.
 */
#include "idle/WaylandIdleSource.h"

#include "idle/WaylandSession.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

#include <wayland-client.h>

namespace {

// Entries are matched by position, idle before resumed. libwayland keeps the pointer, not a copy,
// so the table must live as long as the proxy.
const ext_idle_notification_v1_listener NotificationListener = {
    &WaylandIdleSource::onIdled,
    &WaylandIdleSource::onResumed,
};

const org_kde_kwin_idle_timeout_listener TimeoutListener = {
    &WaylandIdleSource::onKdeIdle,
    &WaylandIdleSource::onKdeResumed,
};

} // namespace

WaylandIdleSource::Protocol WaylandIdleSource::offeredBy(const WaylandSession &session)
{
    // Both protocols take a seat in their request, so without one neither can be used.
    if (!session.offered(wl_seat_interface.name))
        return Protocol::None;
    // Checked first, so a compositor that offers both gets ExtIdleNotify.
    if (session.offered(ext_idle_notifier_v1_interface.name))
        return Protocol::ExtIdleNotify;
    if (session.offered(org_kde_kwin_idle_interface.name))
        return Protocol::KdeIdle;
    return Protocol::None;
}

WaylandIdleSource::WaylandIdleSource(WaylandSession *session, Protocol protocol, QObject *parent)
    : IdleSource(parent), m_session(session), m_protocol(protocol)
{
}

WaylandIdleSource::~WaylandIdleSource()
{
    // Objects go before the manager that made them. After a start() that bound the seat but no
    // manager, only the seat is left to destroy.
    if (m_notification)
        ext_idle_notification_v1_destroy(m_notification);
    if (m_timeout)
        org_kde_kwin_idle_timeout_release(m_timeout);
    if (m_manager && m_protocol == Protocol::ExtIdleNotify)
        ext_idle_notifier_v1_destroy(static_cast<ext_idle_notifier_v1 *>(m_manager));
    if (m_manager && m_protocol == Protocol::KdeIdle)
        org_kde_kwin_idle_destroy(static_cast<org_kde_kwin_idle *>(m_manager));
    if (m_seat)
        wl_seat_destroy(static_cast<wl_seat *>(m_seat));
    m_session->flush();
}

QString WaylandIdleSource::name() const
{
    switch (m_protocol) {
    case Protocol::ExtIdleNotify:
        return QStringLiteral("the compositor's ext-idle-notify-v1");
    case Protocol::KdeIdle:
        return QStringLiteral("the compositor's org_kde_kwin_idle");
    case Protocol::None:
        break;
    }
    return QString();
}

bool WaylandIdleSource::start(int delayMs)
{
    auto *seat = static_cast<wl_seat *>(m_session->bind(&wl_seat_interface, 1));
    m_seat = seat;
    if (!seat)
        return false;
    if (m_protocol == Protocol::ExtIdleNotify) {
        auto *notifier = static_cast<ext_idle_notifier_v1 *>(
                m_session->bind(&ext_idle_notifier_v1_interface, 1));
        m_manager = notifier;
        if (!notifier)
            return false;
        // The delay must not be negative: the cast would turn -1 into 4294967295 ms.
        m_notification = ext_idle_notifier_v1_get_idle_notification(notifier, uint32_t(delayMs),
                                                                     seat);
        ext_idle_notification_v1_add_listener(m_notification, &NotificationListener, this);
    } else if (m_protocol == Protocol::KdeIdle) {
        auto *idle = static_cast<org_kde_kwin_idle *>(m_session->bind(&org_kde_kwin_idle_interface, 1));
        m_manager = idle;
        if (!idle)
            return false;
        m_timeout = org_kde_kwin_idle_get_idle_timeout(idle, seat, uint32_t(delayMs));
        org_kde_kwin_idle_timeout_add_listener(m_timeout, &TimeoutListener, this);
    } else {
        return false;
    }
    // Requests are only queued until flushed; unsent, the compositor would not start counting.
    m_session->flush();
    return true;
}

void WaylandIdleSource::onIdled(void *data, ext_idle_notification_v1 *)
{
    emit static_cast<WaylandIdleSource *>(data)->idled();
}

void WaylandIdleSource::onResumed(void *data, ext_idle_notification_v1 *)
{
    emit static_cast<WaylandIdleSource *>(data)->resumed();
}

void WaylandIdleSource::onKdeIdle(void *data, org_kde_kwin_idle_timeout *)
{
    emit static_cast<WaylandIdleSource *>(data)->idled();
}

void WaylandIdleSource::onKdeResumed(void *data, org_kde_kwin_idle_timeout *)
{
    emit static_cast<WaylandIdleSource *>(data)->resumed();
}
