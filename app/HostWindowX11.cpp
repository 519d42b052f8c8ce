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
    if ((event->response_type & ~0x80) != XCB_VISIBILITY_NOTIFY)
        return change;
    const auto *visibility = static_cast<const xcb_visibility_notify_event_t *>(message);
    change.kind = visibility->state == XCB_VISIBILITY_FULLY_OBSCURED ? SightChange::Kind::Covered
                                                                      : SightChange::Kind::Uncovered;
    change.window = visibility->window;
    return change;
}

bool displayPoweredDown()
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    // Known to the connection after the first time: no request where the
    // server has no DPMS (Xvfb, Xephyr, Xorg's dummy driver).
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(c, &xcb_dpms_id);
    if (!extension || !extension->present)
        return false;
    const xcb_dpms_capable_cookie_t capableCookie = xcb_dpms_capable(c);
    const xcb_dpms_info_cookie_t infoCookie = xcb_dpms_info(c);
    // Errors taken with the replies, so the toolkit does not report them.
    xcb_generic_error_t *capableError = nullptr;
    xcb_generic_error_t *infoError = nullptr;
    xcb_dpms_capable_reply_t *capable = xcb_dpms_capable_reply(c, capableCookie, &capableError);
    xcb_dpms_info_reply_t *info = xcb_dpms_info_reply(c, infoCookie, &infoError);
    std::free(capableError);
    std::free(infoError);
    const bool down = capable && info
            && HostWindowX11::dpmsPoweredDown(capable->capable, info->state, info->power_level);
    std::free(capable);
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
