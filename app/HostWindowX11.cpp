// Host windows on X11: the handle is an X window id. Existence and size are
// asked of the X server with checked requests on the toolkit's own xcb
// connection, so a window id that names nothing yields an error reply instead
// of an asynchronous BadWindow.

#include "app/HostWindow.h"
#include "app/HostWindowX11.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QWindow>
#include <QX11Info>

#include <xcb/dpms.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

xcb_connection_t *connection()
{
    return QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
}

bool validId(HostWindow::Handle window)
{
    return window != 0 && window <= 0xffffffffu;
}

// Geometry of the window, or null when it does not exist. Caller frees.
xcb_get_geometry_reply_t *geometry(HostWindow::Handle window)
{
    xcb_connection_t *c = connection();
    if (!c || !validId(window))
        return nullptr;
    xcb_generic_error_t *error = nullptr;
    xcb_get_geometry_reply_t *reply =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(window)), &error);
    std::free(error);
    return reply;
}

// The toolkit's wrappers of the host windows we embedded in. A wrapper must
// outlive the window embedded in it, which is also its QObject child, so it
// goes only when the application object does: the toolkit runs its post
// routines after every widget's native window is gone but while its
// connection to the X server still exists.
QList<QPointer<QWindow>> &hostWrappers()
{
    static QList<QPointer<QWindow>> wrappers;
    return wrappers;
}

void deleteHostWrappers()
{
    const QList<QPointer<QWindow>> wrappers = hostWrappers();
    hostWrappers().clear();
    for (const QPointer<QWindow> &wrapper : wrappers)
        delete wrapper.data();
}

QWindow *wrapHost(HostWindow::Handle host)
{
    if (hostWrappers().isEmpty())
        qAddPostRoutine(deleteHostWrappers);
    QWindow *wrapper = QWindow::fromWinId(WId(host));
    hostWrappers().append(wrapper);
    return wrapper;
}

// The window's attributes, or null when it does not exist. Caller frees.
xcb_get_window_attributes_reply_t *attributes(HostWindow::Handle window)
{
    xcb_connection_t *c = connection();
    if (!c || !validId(window))
        return nullptr;
    xcb_generic_error_t *error = nullptr;
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
            c, xcb_get_window_attributes(c, xcb_window_t(window)), &error);
    std::free(error);
    return reply;
}

// Adds StructureNotify to, or takes it from, the events this connection
// selects on `window`, leaving whatever else the toolkit asked for. False
// when the window does not exist.
bool selectStructure(xcb_connection_t *c, HostWindow::Handle window, bool selected)
{
    xcb_get_window_attributes_reply_t *reply = attributes(window);
    if (!reply)
        return false;
    const quint32 structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    const quint32 mask = selected ? reply->your_event_mask | structure
                                  : reply->your_event_mask & ~structure;
    const bool change = mask != reply->your_event_mask;
    std::free(reply);
    if (!change)
        return true;
    xcb_generic_error_t *error = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, xcb_window_t(window), XCB_CW_EVENT_MASK,
                                                    &mask));
    const bool done = error == nullptr;
    std::free(error);
    return done;
}

// An event the server itself generated, not one another client sent
// (XSendEvent sets the top bit of its type): only the server's word on
// windows counts.
bool fromServer(const xcb_generic_event_t *event)
{
    return (event->response_type & 0x80) == 0;
}

} // namespace

namespace HostWindowX11 {

bool dpmsPoweredDown(bool capable, bool enabled, int powerLevel)
{
    if (!capable || !enabled)
        return false;
    return powerLevel == DpmsStandby || powerLevel == DpmsSuspend || powerLevel == DpmsOff;
}

} // namespace HostWindowX11

namespace HostWindow {

bool canEmbed()
{
    return connection() != nullptr;
}

bool exists(Handle window)
{
    // Asked through the window's attributes, not its geometry: a geometry
    // request also succeeds for a pixmap, and a pixmap id taken for a host
    // would keep the preview running, top-level, for ever.
    xcb_get_window_attributes_reply_t *reply = attributes(window);
    const bool found = reply != nullptr;
    std::free(reply);
    return found;
}

bool isViewable(Handle window)
{
    // The server's map state is Viewable only when the window and every
    // ancestor are mapped.
    xcb_get_window_attributes_reply_t *reply = attributes(window);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

HostState hostState(Handle host)
{
    HostState state;
    xcb_connection_t *c = connection();
    if (!c || !validId(host))
        return state;
    // Both requests go out before either reply is awaited: one round trip.
    // The attributes tell a window from a pixmap, which has a geometry too.
    const xcb_get_window_attributes_cookie_t attributesCookie =
            xcb_get_window_attributes(c, xcb_window_t(host));
    const xcb_get_geometry_cookie_t geometryCookie = xcb_get_geometry(c, xcb_drawable_t(host));
    xcb_generic_error_t *attributesError = nullptr;
    xcb_generic_error_t *geometryError = nullptr;
    xcb_get_window_attributes_reply_t *attributes =
            xcb_get_window_attributes_reply(c, attributesCookie, &attributesError);
    xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, geometryCookie, &geometryError);
    std::free(attributesError);
    std::free(geometryError);
    if (attributes && geometry) {
        state.exists = true;
        state.width = geometry->width;
        state.height = geometry->height;
        state.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    }
    std::free(attributes);
    std::free(geometry);
    return state;
}

Chain watchHost(Handle host, const Chain &before)
{
    Chain chain;
    xcb_connection_t *c = connection();
    if (!c || !validId(host))
        return chain;
    // Each window's events are selected before its parent is asked for, so
    // that a move after the question comes as an event. The root is left
    // alone: it is never unmapped, and its events are the toolkit's.
    for (Handle window = host; window != 0; window = parent(window)) {
        if (!selectStructure(c, window, true))
            break; // gone meanwhile: its destruction is on its way
        chain.push_back(window);
    }
    for (Handle window : before) {
        if (std::find(chain.cbegin(), chain.cend(), window) == chain.cend())
            selectStructure(c, window, false);
    }
    return chain;
}

HostChange hostChange(const char *eventType, const void *message, const Chain &watched)
{
    HostChange change;
    if (!message || watched.empty() || qstrcmp(eventType, "xcb_generic_event_t") != 0)
        return change;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if (!fromServer(event))
        return change;
    const auto isWatched = [&watched](xcb_window_t window) {
        return std::find(watched.cbegin(), watched.cend(), Handle(window)) != watched.cend();
    };
    using Kind = HostChange::Kind;
    switch (event->response_type) {
    case XCB_DESTROY_NOTIFY:
        // Children go before their parent, the host with them.
        if (isWatched(static_cast<const xcb_destroy_notify_event_t *>(message)->window))
            change.kind = Kind::Destroyed;
        break;
    case XCB_MAP_NOTIFY:
        if (isWatched(static_cast<const xcb_map_notify_event_t *>(message)->window))
            change.kind = Kind::MapChanged;
        break;
    case XCB_UNMAP_NOTIFY:
        if (isWatched(static_cast<const xcb_unmap_notify_event_t *>(message)->window))
            change.kind = Kind::MapChanged;
        break;
    case XCB_REPARENT_NOTIFY:
        if (isWatched(static_cast<const xcb_reparent_notify_event_t *>(message)->window))
            change.kind = Kind::Reparented;
        break;
    case XCB_CONFIGURE_NOTIFY: {
        // Only the host's own size matters; its ancestors' leave it as it is.
        const auto *configure = static_cast<const xcb_configure_notify_event_t *>(message);
        if (Handle(configure->window) == watched.front()) {
            change.kind = Kind::Resized;
            change.width = configure->width;
            change.height = configure->height;
        }
        break;
    }
    default:
        break;
    }
    return change;
}

std::uintptr_t watchSight(Handle window)
{
    // Added to the events the toolkit asked for, which it keeps.
    xcb_connection_t *c = connection();
    xcb_get_window_attributes_reply_t *reply = attributes(window);
    if (!reply)
        return 0;
    const quint32 mask = reply->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    std::free(reply);
    std::free(xcb_request_check(
            c, xcb_change_window_attributes_checked(c, xcb_window_t(window), XCB_CW_EVENT_MASK,
                                                    &mask)));
    // Nothing to undo: the mask goes with the window.
    return 0;
}

void unwatchSight(std::uintptr_t) {}

SightChange sightChange(const char *eventType, const void *message)
{
    SightChange change;
    if (!message || qstrcmp(eventType, "xcb_generic_event_t") != 0)
        return change;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if (!fromServer(event) || event->response_type != XCB_VISIBILITY_NOTIFY)
        return change;
    const auto *visibility = static_cast<const xcb_visibility_notify_event_t *>(message);
    change.kind = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED ? SightChange::Kind::Covered
                                                                      : SightChange::Kind::Uncovered;
    change.window = visibility->window;
    return change;
}

namespace {

// Whether the server has the DPMS extension. Known to the connection after
// the first time, so no request after it.
bool hasDpms(xcb_connection_t *c)
{
    const xcb_query_extension_reply_t *extension = c ? xcb_get_extension_data(c, &xcb_dpms_id)
                                                     : nullptr;
    return extension && extension->present;
}

} // namespace

bool displayPowerKnown()
{
    xcb_connection_t *c = connection();
    if (!hasDpms(c))
        return false;
    // Errors taken with the reply, so the toolkit does not report them.
    xcb_generic_error_t *error = nullptr;
    xcb_dpms_capable_reply_t *capable = xcb_dpms_capable_reply(c, xcb_dpms_capable(c), &error);
    std::free(error);
    const bool known = capable && capable->capable;
    std::free(capable);
    return known;
}

bool displayPoweredDown()
{
    xcb_connection_t *c = connection();
    if (!hasDpms(c))
        return false;
    // Asked only where the display is capable (displayPowerKnown).
    xcb_generic_error_t *error = nullptr;
    xcb_dpms_info_reply_t *info = xcb_dpms_info_reply(c, xcb_dpms_info(c), &error);
    std::free(error);
    const bool down = info && HostWindowX11::dpmsPoweredDown(true, info->state, info->power_level);
    std::free(info);
    return down;
}

bool clientSize(Handle window, int *width, int *height)
{
    if (!exists(window))
        return false;
    xcb_get_geometry_reply_t *reply = geometry(window);
    if (!reply)
        return false;
    *width = reply->width;
    *height = reply->height;
    std::free(reply);
    return true;
}

bool embed(Handle child, Handle host)
{
    if (!exists(host))
        return false;
    // Reparent through the toolkit so that it keeps track of the window's
    // position and visibility; raw reparenting behind its back only works
    // without a window manager.
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (Handle(window->winId()) == child) {
            window->setParent(wrapHost(host));
            // A host that dies before the reparent request reaches the
            // server leaves our window top-level, where showing it would
            // flash a stray window on the desktop. The query goes out on the
            // same connection after the reparent, so it sees its outcome.
            return parent(child) == host;
        }
    }
    return false;
}

bool resize(Handle window, int width, int height)
{
    xcb_connection_t *c = connection();
    if (!c || !validId(window) || width <= 0 || height <= 0)
        return false;
    const quint32 values[] = { quint32(width), quint32(height) };
    // Checked, so that the toolkit does not report a window that went with
    // its host as an error of its own.
    xcb_generic_error_t *error = xcb_request_check(
            c, xcb_configure_window_checked(c, xcb_window_t(window),
                                            XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                                            values));
    std::free(error);
    return error == nullptr;
}

Handle parent(Handle window)
{
    xcb_connection_t *c = connection();
    if (!c || !validId(window))
        return 0;
    xcb_generic_error_t *error = nullptr;
    xcb_query_tree_reply_t *reply =
            xcb_query_tree_reply(c, xcb_query_tree(c, xcb_window_t(window)), &error);
    std::free(error);
    if (!reply)
        return 0;
    const Handle result = reply->parent == reply->root ? 0 : reply->parent;
    std::free(reply);
    return result;
}

void sleepMs(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace HostWindow
