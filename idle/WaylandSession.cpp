/*
 * Holds the Wayland connection and a list of the globals the compositor announces.
 * connectToCompositor() fills that list with one roundtrip, so offered() and bind() give answers
 * as soon as it returns true. From then on a notifier on the connection's socket calls dispatch(),
 * which runs the listeners, including those that keep the list current. A broken connection ends
 * in lost().
 */
#include "idle/WaylandSession.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

namespace {

const wl_registry_listener RegistryListener = {
    &WaylandSession::onGlobal,
    &WaylandSession::onGlobalRemove,
};

} // namespace

WaylandSession::WaylandSession(QObject *parent) : QObject(parent) {}

WaylandSession::~WaylandSession()
{
    // The notifier goes first, as it watches a descriptor that disconnecting closes. It has no
    // parent, so it is deleted by hand. The registry proxy must go before its display.
    delete m_notifier;
    if (m_registry)
        wl_registry_destroy(m_registry);
    if (m_display)
        wl_display_disconnect(m_display);
}

bool WaylandSession::connectToCompositor(QString *why)
{
    m_display = wl_display_connect(nullptr);
    if (!m_display) {
        *why = QStringLiteral("no Wayland compositor can be reached: %1")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &RegistryListener, this);
    // Waits until the compositor has handled the registry request, by which time onGlobal() has
    // run for each existing global.
    if (wl_display_roundtrip(m_display) < 0) {
        *why = QStringLiteral("the Wayland compositor broke the connection");
        return false;
    }

    sockaddr_un address;
    socklen_t length = sizeof address;
    std::memset(&address, 0, sizeof address);
    // The peer's address is the one the compositor's socket is bound to. An address without a path
    // starts with a zero byte and leaves m_socketPath empty.
    if (getpeername(wl_display_get_fd(m_display), reinterpret_cast<sockaddr *>(&address), &length)
                == 0
        && address.sun_family == AF_UNIX)
        m_socketPath = QString::fromLocal8Bit(
                address.sun_path, int(strnlen(address.sun_path, sizeof address.sun_path)));

    m_notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &WaylandSession::dispatch);
    return true;
}

void WaylandSession::onGlobal(void *data, wl_registry *, uint32_t name, const char *interface,
                              uint32_t version)
{
    auto *session = static_cast<WaylandSession *>(data);
    // The interface name is copied, because libwayland's string need not last beyond the callback.
    session->m_globals.append(Global{name, QByteArray(interface), version});
}

void WaylandSession::onGlobalRemove(void *data, wl_registry *, uint32_t name)
{
    auto *session = static_cast<WaylandSession *>(data);
    for (int i = 0; i < session->m_globals.size(); ++i) {
        // `name` is the compositor's number for the global, not its interface, so only the one
        // withdrawn is dropped even when several share an interface.
        if (session->m_globals.at(i).name == name) {
            session->m_globals.remove(i);
            return;
        }
    }
}

uint32_t WaylandSession::offered(const char *interface) const
{
    for (const Global &global : m_globals) {
        if (global.interface == interface)
            return global.version;
    }
    return 0;
}

// The lower version wins: asking for 4 where 3 is offered binds 3, since binding above the offered
// version is a protocol error. Null when the interface is not listed; otherwise the caller must
// destroy the proxy.
void *WaylandSession::bind(const wl_interface *interface, uint32_t version) const
{
    for (const Global &global : m_globals) {
        if (global.interface == interface->name)
            return wl_registry_bind(m_registry, global.name, interface,
                                    qMin(version, global.version));
    }
    return nullptr;
}

void WaylandSession::flush()
{
    if (m_display)
        wl_display_flush(m_display);
}

void WaylandSession::dispatch()
{
    // The socket is readable (or closed), so reading does not block.
    if (wl_display_dispatch(m_display) < 0) {
        // A closed socket stays readable, so an enabled notifier would emit lost() over and over.
        m_notifier->setEnabled(false);
        emit lost();
        return;
    }
    // Sends the requests that listeners queued during the dispatch.
    wl_display_flush(m_display);
}
