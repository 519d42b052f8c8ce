// Win32 backend of HostWindow: plain user32/kernel32, no toolkit types, so it
// compiles (and is tested) on its own with any Windows C++ compiler.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

#include "app/HostWindow.h"

namespace {

HWND toHwnd(HostWindow::Handle window)
{
    return reinterpret_cast<HWND>(window);
}

// Whether an existing window is on the screen as far as its own state and
// its ancestors' tell. IsWindowVisible already asks every ancestor for
// WS_VISIBLE, but a minimised top-level window keeps that style: its
// children stay "visible" while nothing of them is on the screen.
bool shown(HWND window)
{
    return IsWindowVisible(window) != FALSE && IsIconic(GetAncestor(window, GA_ROOT)) == FALSE;
}

} // namespace

namespace HostWindow {

bool canEmbed()
{
    return true;
}

bool exists(Handle window)
{
    // IsWindow copes with NULL, but 0 is ruled out by contract, so say so
    // without asking the system.
    return window != 0 && IsWindow(toHwnd(window)) != FALSE;
}

bool clientSize(Handle window, int *width, int *height)
{
    if (!exists(window))
        return false;
    RECT rect{};
    // The window can vanish between the two calls (it belongs to another
    // process), so the result of GetClientRect still matters.
    if (!GetClientRect(toHwnd(window), &rect))
        return false;
    // The client rectangle always starts at (0,0).
    if (width)
        *width = rect.right;
    if (height)
        *height = rect.bottom;
    return true;
}

bool embed(Handle child, Handle host)
{
    if (child == host || !exists(child) || !exists(host))
        return false;

    const HWND childWnd = toHwnd(child);
    const HWND hostWnd = toHwnd(host);

    // SetParent leaves WS_POPUP/WS_CHILD alone. A popup that is only
    // re-parented keeps top-level behaviour (GetParent reports an owner, it
    // is positioned in screen coordinates and activates on its own), so it
    // has to turn into a real child first.
    const LONG_PTR oldStyle = GetWindowLongPtrW(childWnd, GWL_STYLE);
    const LONG_PTR childStyle = (oldStyle & ~static_cast<LONG_PTR>(WS_POPUP)) | WS_CHILD;
    if (childStyle != oldStyle)
        SetWindowLongPtrW(childWnd, GWL_STYLE, childStyle);

    // SetParent returns the previous parent, which for a top-level window is
    // the desktop, so NULL means failure. Checking where the child actually
    // ended up also covers a host that died meanwhile.
    const bool reparented = SetParent(childWnd, hostWnd) != nullptr
                            && GetAncestor(childWnd, GA_PARENT) == hostWnd;

    if (!reparented) {
        // Leave the window as it was rather than as a parentless child.
        if (childStyle != oldStyle && IsWindow(childWnd))
            SetWindowLongPtrW(childWnd, GWL_STYLE, oldStyle);
        return false;
    }

    // Style bits that affect the frame only take effect after this.
    SetWindowPos(childWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

bool resize(Handle window, int width, int height)
{
    if (!exists(window) || width <= 0 || height <= 0)
        return false;
    // A child window has no frame: its window rectangle is its client area.
    return SetWindowPos(toHwnd(window), nullptr, 0, 0, width, height,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)
            != FALSE;
}

Handle parent(Handle window)
{
    if (!exists(window))
        return 0;
    // GetParent would report the owner of a popup, so ask for the real parent.
    // Top-level windows have the desktop as parent, which counts as none.
    const HWND parentWnd = GetAncestor(toHwnd(window), GA_PARENT);
    if (parentWnd == nullptr || parentWnd == GetDesktopWindow())
        return 0;
    return reinterpret_cast<Handle>(parentWnd);
}

bool isViewable(Handle window)
{
    return exists(window) && shown(toHwnd(window));
}

HostState hostState(Handle host)
{
    HostState state;
    RECT rect{};
    // Asked at each tick of the host's poll, so all of it at once. The host
    // belongs to another process and can vanish between the calls:
    // GetClientRect fails then.
    if (!exists(host) || !GetClientRect(toHwnd(host), &rect))
        return state;
    state.exists = true;
    state.width = rect.right;
    state.height = rect.bottom;
    state.viewable = shown(toHwnd(host));
    return state;
}

Chain watchHost(Handle, const Chain &)
{
    // Another process's windows send no word of their changes to ours: the
    // host is polled.
    return Chain();
}

HostChange hostChange(const char *, const void *, const Chain &)
{
    return HostChange();
}

std::uintptr_t watchSight(Handle window)
{
    if (!exists(window))
        return 0;
    // The system answers with the display's current state right away, then
    // with each change, as WM_POWERBROADCAST sent to the window.
    const HPOWERNOTIFY registration = RegisterPowerSettingNotification(
            toHwnd(window), &GUID_CONSOLE_DISPLAY_STATE, DEVICE_NOTIFY_WINDOW_HANDLE);
    return reinterpret_cast<std::uintptr_t>(registration);
}

void unwatchSight(std::uintptr_t registration)
{
    if (registration != 0)
        UnregisterPowerSettingNotification(reinterpret_cast<HPOWERNOTIFY>(registration));
}

SightChange sightChange(const char *eventType, const void *message)
{
    SightChange change;
    if (eventType == nullptr || message == nullptr)
        return change;
    // The toolkit names messages from its window procedure "generic" and
    // those taken from the queue "dispatcher"; both carry a MSG.
    if (std::strcmp(eventType, "windows_generic_MSG") != 0
        && std::strcmp(eventType, "windows_dispatcher_MSG") != 0)
        return change;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_POWERBROADCAST || msg->wParam != PBT_POWERSETTINGCHANGE
        || msg->lParam == 0)
        return change;
    const auto *setting = reinterpret_cast<const POWERBROADCAST_SETTING *>(msg->lParam);
    if (!IsEqualGUID(setting->PowerSetting, GUID_CONSOLE_DISPLAY_STATE))
        return change;
    // The state is a DWORD; the structure declares one byte of data, and only
    // DataLength says how many really follow.
    DWORD state = 0;
    if (setting->DataLength < sizeof state)
        return change;
    std::memcpy(&state, setting->Data, sizeof state);
    switch (state) {
    case 0:
        change.kind = SightChange::Kind::DisplayOff;
        break;
    case 1: // on
    case 2: // dimmed: still showing what is drawn
        change.kind = SightChange::Kind::DisplayOn;
        break;
    default:
        break;
    }
    return change;
}

bool displayPowerKnown()
{
    // Windows tells the display's state only through the messages above.
    return false;
}

bool displayPoweredDown()
{
    // Windows tells the display's state only through the messages above.
    return false;
}

void sleepMs(unsigned milliseconds)
{
    Sleep(milliseconds);
}

} // namespace HostWindow
