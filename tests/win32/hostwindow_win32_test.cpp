// Exercises the Win32 HostWindow backend against real user32 windows (run
// under Wine on Linux) and checks the version/icon resources linked into this
// executable from resources/rivoline.rc, and the Win32 backend of the
// process priority.
//
// It plays the preview host itself: a decorated top-level window stands in
// for the screen-saver dialog's preview pane, and a bare popup stands in for
// the toolkit's top-level window that the preview embeds there.
//
// Exit code 0 only when every check passes.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <winver.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/HostWindow.h"
#include "app/ProcessPriority.h"
#include "rivoline_version.h"

namespace {

using HostWindow::Handle;

int g_failures = 0;
int g_checks = 0;

// Counts and prints one result and goes on after a failure, so a caller whose later steps need the
// checked thing must test it again and return. The detail is printed on a pass as well.
void check(bool ok, const char *what, const std::string &detail = std::string())
{
    ++g_checks;
    if (!ok)
        ++g_failures;
    std::printf("%s  %s%s%s\n", ok ? "PASS" : "FAIL", what,
                detail.empty() ? "" : "  -- ", detail.c_str());
    std::fflush(stdout);
}

void group(const char *name)
{
    std::printf("\n[%s]\n", name);
}

// The backend takes window handles as integers. The value names the window without keeping it
// alive, so it can be used after DestroyWindow to ask about a dead window.
Handle h(HWND window)
{
    return reinterpret_cast<Handle>(window);
}

std::string hex(Handle value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
    return buffer;
}

std::string rectText(const RECT &r)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
    return buffer;
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

// The resource strings are plain ASCII; anything else is shown as '?'.
std::string narrow(const std::wstring &text)
{
    std::string out;
    for (wchar_t c : text)
        out += (c > 0 && c < 0x80) ? static_cast<char>(c) : '?';
    return out;
}

// Lets Wine's window driver settle pending geometry and style changes.
void pumpMessages()
{
    MSG msg;
    // Takes what is queued for this thread's windows and returns when nothing is left; it does not
    // wait for messages still to come.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

const wchar_t kClassName[] = L"RivolineHostWindowTest";
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Uses the class that main() registers first. With WS_CHILD in the style parentOrOwner becomes the
// parent, without it the owner, a difference testEmbedding() relies on.
HWND createWindow(DWORD style, HWND parentOrOwner, int x, int y, int width, int height)
{
    return CreateWindowExW(0, kClassName, L"Rivoline host window test", style,
                           x, y, width, height, parentOrOwner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// A handle that once named a window and no longer does: the most likely
// kind of wrong handle a host passes on the command line.
HWND staleHandle()
{
    HWND window = createWindow(WS_POPUP, nullptr, 0, 0, 10, 10);
    DestroyWindow(window);
    return window;
}

// Gives the host a client area of exactly kWidth x kHeight. The frame size
// comes from AdjustWindowRectEx, then whatever the window manager made of it
// is corrected once by the measured difference.
bool sizeClientArea(HWND window)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
    // AdjustWindowRectEx turns this client rectangle into the outer one by moving its edges
    // outwards. Left and top can become negative, so the size has to be taken as a difference.
    RECT frame{0, 0, kWidth, kHeight};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int outerWidth = frame.right - frame.left;
    int outerHeight = frame.bottom - frame.top;
    // The first try uses the computed frame, the second the measured error. If the client comes
    // out 312 wide, the outer width grows by 320 - 312 = 8 for the second try.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetWindowPos(window, nullptr, 0, 0, outerWidth, outerHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        pumpMessages();
        RECT client{};
        GetClientRect(window, &client);
        if (client.right == kWidth && client.bottom == kHeight)
            return true;
        outerWidth += kWidth - client.right;
        outerHeight += kHeight - client.bottom;
    }
    return false;
}

bool isChildStyle(HWND window)
{
    // Both bits are tested because they are separate: SetParent alone changes neither, and a
    // window can be left with a parent but still marked as a popup.
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    return (style & WS_CHILD) != 0 && (style & WS_POPUP) == 0;
}

void testInvalidHandles()
{
    group("handles that name no window");
    const Handle stale = h(staleHandle());
    // High generation bits that this process has not issued.
    const Handle bogus = 0x7ffe0a2cu;

    check(!HostWindow::exists(0), "exists(0) is false");
    check(!HostWindow::exists(stale), "exists(destroyed window) is false", hex(stale));
    check(!HostWindow::exists(bogus), "exists(made-up handle) is false", hex(bogus));

    // No size is negative, so these values show whether a failing call wrote to its outputs. Both
    // calls share them, and one check covers the two.
    int width = -7, height = -9;
    const bool gotZero = HostWindow::clientSize(0, &width, &height);
    const bool gotStale = HostWindow::clientSize(stale, &width, &height);
    check(!gotZero && !gotStale, "clientSize of 0 and of a destroyed window is false");
    check(width == -7 && height == -9, "clientSize leaves its outputs alone on failure",
          sizeText(width, height));

    check(HostWindow::parent(0) == 0, "parent(0) is 0");
    check(HostWindow::parent(stale) == 0, "parent(destroyed window) is 0");
}

// Works through one host in a fixed order: the windows before embedding, the requests that must be
// refused, the embedding itself and its geometry, and last the destruction of the host. Each part
// needs the state that the one before it left, so the refusals must stay ahead of the successful
// embed.
void testEmbedding()
{
    group("embedding into a host window");

    HWND host = createWindow(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, nullptr, 100, 80, 400, 300);
    check(host != nullptr, "host window created");
    if (!host)
        return;
    ShowWindow(host, SW_SHOWNOACTIVATE);
    // A test precondition, measured with the system directly.
    check(sizeClientArea(host), "host client area set to 320x240");

    // Like the toolkit's top-level window: a popup at some screen position,
    // away from the host, so a window that stayed top-level shows in the
    // geometry checks below.
    HWND child = createWindow(WS_POPUP | WS_CLIPCHILDREN, nullptr, 600, 500, 64, 48);
    check(child != nullptr, "child candidate (popup) created");
    // A popup owned by the host: GetParent reports the owner for these, yet
    // the host is not its parent.
    HWND owned = createWindow(WS_POPUP, host, 0, 0, 10, 10);
    check(owned != nullptr, "popup owned by the host created");
    if (!child || !owned) {
        DestroyWindow(host);
        return;
    }

    check(HostWindow::exists(h(host)), "exists(host) is true");
    check(HostWindow::exists(h(child)), "exists(child) is true");
    check(HostWindow::parent(h(host)) == 0, "parent of a top-level window is 0",
          hex(HostWindow::parent(h(host))));
    check(HostWindow::parent(h(owned)) == 0, "parent of an owned popup is 0, not its owner",
          hex(HostWindow::parent(h(owned))));

    int width = 0, height = 0;
    const bool gotSize = HostWindow::clientSize(h(host), &width, &height);
    check(gotSize && width == kWidth && height == kHeight, "clientSize(host) is 320x240",
          sizeText(width, height));

    // Refused requests must not touch the child.
    const Handle stale = h(staleHandle());
    // The five refusals cover each argument being 0 or destroyed, and a window given as its own
    // host. The check after them looks at the child itself, since a call could return false and
    // still have altered it.
    check(!HostWindow::embed(h(child), 0), "embed into 0 is refused");
    check(!HostWindow::embed(h(child), stale), "embed into a destroyed window is refused");
    check(!HostWindow::embed(0, h(host)), "embed of 0 is refused");
    check(!HostWindow::embed(stale, h(host)), "embed of a destroyed window is refused");
    check(!HostWindow::embed(h(child), h(child)), "embed into itself is refused");
    check(HostWindow::parent(h(child)) == 0 && !isChildStyle(child),
          "child still a parentless popup after refused embeds");

    check(HostWindow::embed(h(child), h(host)), "embed(child, host) succeeds");
    pumpMessages();
    check(HostWindow::parent(h(child)) == h(host), "parent(child) is the host",
          hex(HostWindow::parent(h(child))) + " vs " + hex(h(host)));
    // SetParent does not touch these style bits, so embed() has to change them itself for this to
    // hold.
    check(isChildStyle(child), "child has WS_CHILD and no WS_POPUP");
    // Only true children report their parent through GetParent.
    check(GetParent(child) == host, "GetParent(child) is the host (not just an owner)");

    // A real child is positioned in its parent's client coordinates.
    MoveWindow(child, 0, 0, kWidth, kHeight, TRUE);
    pumpMessages();
    // GetWindowRect gives screen coordinates, and MapWindowPoints treats the rectangle as two
    // points and moves them into the host's client area. A window still positioned on the screen
    // at 0, 0 would come out negative: with the host's client area at (104, 106) it would start at
    // (-104, -106).
    RECT placed{};
    GetWindowRect(child, &placed);
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT *>(&placed), 2);
    check(placed.left == 0 && placed.top == 0 && placed.right == kWidth && placed.bottom == kHeight,
          "child covers the host's client area (0,0)-(320,240)", rectText(placed));

    width = height = 0;
    const bool gotChildSize = HostWindow::clientSize(h(child), &width, &height);
    check(gotChildSize && width == kWidth && height == kHeight, "clientSize(child) is 320x240",
          sizeText(width, height));

    group("host window lifetime");
    // The system destroys a window's children and the popups it owns along with it, so this one
    // call ends all three windows. Their handles are used from here on only as numbers.
    DestroyWindow(host);
    pumpMessages();
    check(!HostWindow::exists(h(host)), "exists(host) is false after it is destroyed");
    check(!HostWindow::exists(h(child)), "exists(child) is false: it died with the host");
    check(!HostWindow::exists(h(owned)), "exists(owned popup) is false: it died with its owner");
    check(HostWindow::parent(h(child)) == 0, "parent(dead child) is 0");
    width = -3;
    height = -4;
    check(!HostWindow::clientSize(h(host), &width, &height) && width == -3 && height == -4,
          "clientSize(dead host) is false and leaves outputs alone");
}

// The name Qt's native event filters give for a message delivered to a window. The table in
// testSightChange() shows that a foreign or null name must give None.
const char kGenericMsg[] = "windows_generic_MSG";

// Takes one dialog and its pane through hidden, shown, minimised, restored and destroyed, asking
// isViewable() and at some stages hostState() as well. Each stage starts from the one before; the
// messages are pumped after each ShowWindow so that the answer is about the new state.
void testViewable()
{
    group("whether a host can be seen");

    // The settings dialog and the preview pane in it, as a host has them.
    HWND top = createWindow(WS_OVERLAPPEDWINDOW, nullptr, 100, 80, 400, 300);
    // WS_VISIBLE from the start, so the pane's own flag is set while the dialog is still hidden
    // and only the dialog can make it unviewable. It has no border, so the 152x112 passed here is
    // also its client size.
    HWND pane = top ? createWindow(WS_CHILD | WS_VISIBLE, top, 20, 20, 152, 112) : nullptr;
    check(top && pane, "dialog and preview pane created");
    if (!top || !pane) {
        if (top)
            DestroyWindow(top);
        return;
    }
    check(!HostWindow::isViewable(h(pane)), "a pane in a dialog not yet shown is not viewable");
    ShowWindow(top, SW_SHOWNOACTIVATE);
    pumpMessages();
    check(HostWindow::isViewable(h(pane)) && HostWindow::isViewable(h(top)),
          "the pane of a shown dialog, and the dialog, are viewable");
    // What the preview's poll asks at each tick, all at once.
    HostWindow::HostState state = HostWindow::hostState(h(pane));
    check(state.exists && state.width == 152 && state.height == 112 && state.viewable,
          "hostState(pane) of a shown dialog: exists, 152x112, viewable",
          sizeText(state.width, state.height));
    // No word of another process's windows comes as messages: the host is
    // polled.
    check(HostWindow::watchHost(h(pane)).empty(), "watchHost watches nothing: the host is polled");
    // The strongest case for a change: the message tells the end of the very window passed as
    // watched. None is still expected, and the end of a host has to be learnt from hostState().
    MSG destroyed{};
    destroyed.hwnd = pane;
    destroyed.message = WM_DESTROY;
    check(HostWindow::hostChange(kGenericMsg, &destroyed, { h(pane) }).kind
                  == HostWindow::HostChange::Kind::None,
          "hostChange reads nothing from a message");

    // Only the pane is hidden here, with the dialog still shown; later the dialog is hidden and
    // the pane keeps its own flag. Viewable needs both.
    ShowWindow(pane, SW_HIDE);
    pumpMessages();
    check(!HostWindow::isViewable(h(pane)), "a hidden pane is not viewable");
    ShowWindow(pane, SW_SHOWNA);
    pumpMessages();
    check(HostWindow::isViewable(h(pane)), "the pane shown again is viewable");

    ShowWindow(top, SW_MINIMIZE);
    pumpMessages();
    check(IsIconic(top) != FALSE, "the dialog is minimised (precondition)");
    // What makes the minimised case worth a check of its own: the system
    // still calls the pane visible.
    std::printf("      IsWindowVisible(pane) while minimised: %d\n", IsWindowVisible(pane) ? 1 : 0);
    // IsWindowVisible follows the visible flags of the window and its parents, which minimising
    // leaves set, so the backend has to look for a minimised ancestor as well.
    check(!HostWindow::isViewable(h(pane)), "the pane of a minimised dialog is not viewable");
    check(!HostWindow::isViewable(h(top)), "a minimised dialog is not viewable");
    state = HostWindow::hostState(h(pane));
    check(state.exists && !state.viewable,
          "hostState(pane) of a minimised dialog: exists, not viewable");
    ShowWindow(top, SW_RESTORE);
    pumpMessages();
    check(IsIconic(top) == FALSE, "the dialog is restored (precondition)");
    check(HostWindow::isViewable(h(pane)), "the pane of the restored dialog is viewable");

    ShowWindow(top, SW_HIDE);
    pumpMessages();
    check(!HostWindow::isViewable(h(pane)), "the pane of a hidden dialog is not viewable");
    state = HostWindow::hostState(h(pane));
    check(state.exists && !state.viewable, "hostState(pane) of a hidden dialog: exists, not viewable");

    DestroyWindow(top);
    pumpMessages();
    check(!HostWindow::isViewable(h(pane)) && !HostWindow::isViewable(h(top)),
          "a destroyed pane and dialog are not viewable");
    check(!HostWindow::isViewable(0), "isViewable(0) is false");
    state = HostWindow::hostState(h(pane));
    check(!state.exists && !state.viewable, "hostState(destroyed pane): does not exist");
    check(!HostWindow::hostState(0).exists, "hostState(0): does not exist");
}

// A POWERBROADCAST_SETTING as the system lays it out, holding exactly
// `length` bytes of data: nothing readable follows them but zeros, so a
// reader that ignores the length finds a state of 0 (display off).
std::vector<unsigned char> powerSetting(const GUID &guid, DWORD length, DWORD value)
{
    // Room for the header and four bytes of data whatever the length says: 16 for the GUID, 4 for
    // the length, 4 for the data, 24 in all. A read of a full DWORD thus stays within the buffer
    // even when length is 0 or 1.
    std::vector<unsigned char> bytes(offsetof(POWERBROADCAST_SETTING, Data) + sizeof(DWORD), 0);
    auto *setting = reinterpret_cast<POWERBROADCAST_SETTING *>(bytes.data());
    setting->PowerSetting = guid;
    setting->DataLength = length;
    std::memcpy(setting->Data, &value, std::min<std::size_t>(length, sizeof value));
    return bytes;
}

const char *kindName(HostWindow::SightChange::Kind kind)
{
    using Kind = HostWindow::SightChange::Kind;
    switch (kind) {
    case Kind::None: return "None";
    case Kind::Covered: return "Covered";
    case Kind::Uncovered: return "Uncovered";
    case Kind::DisplayOff: return "DisplayOff";
    case Kind::DisplayOn: return "DisplayOn";
    }
    return "?";
}

// Builds a MSG for each row of a table, has sightChange() read it and compares the kind. No row
// may give a window, since the display's state is not about one window.
void testSightChange()
{
    group("display-state messages read");
    using Kind = HostWindow::SightChange::Kind;

    // The same GUID but for its last byte: only the whole GUID names the
    // display's state.
    GUID otherGuid = GUID_CONSOLE_DISPLAY_STATE;
    // Flips one bit, so a comparison of only the leading fields would still take it for the
    // display's setting.
    otherGuid.Data4[7] ^= 0x01;

    struct Case
    {
        const char *what;
        const char *eventType;
        UINT message;
        WPARAM event;
        GUID guid;
        DWORD length;
        DWORD value;
        bool nullMessage;
        Kind expected;
    };
    // Data of 0 means off, 1 on and 2 dimmed. The rows that expect None carry 0, apart from the
    // one for an unknown state, so a reader that skipped the test in question would answer
    // DisplayOff and be caught.
    const Case cases[] = {
        { "display off", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 4, 0, false, Kind::DisplayOff },
        { "display on", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 4, 1, false, Kind::DisplayOn },
        { "display dimmed counts as on", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 4, 2, false, Kind::DisplayOn },
        { "an unknown display state", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 4, 3, false, Kind::None },
        { "off, from the message queue", "windows_dispatcher_MSG", WM_POWERBROADCAST,
          PBT_POWERSETTINGCHANGE, GUID_CONSOLE_DISPLAY_STATE, 4, 0, false, Kind::DisplayOff },
        { "another power setting", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          otherGuid, 4, 0, false, Kind::None },
        { "a setting of one byte", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 1, 0, false, Kind::None },
        { "a setting without data", kGenericMsg, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 0, 0, false, Kind::None },
        { "another power event", kGenericMsg, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC,
          GUID_CONSOLE_DISPLAY_STATE, 4, 0, false, Kind::None },
        { "another message", kGenericMsg, WM_SETTINGCHANGE, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 4, 0, false, Kind::None },
        { "a null message", kGenericMsg, 0, 0, GUID_CONSOLE_DISPLAY_STATE, 4, 0, true,
          Kind::None },
        { "another event type", "xcb_generic_event_t", WM_POWERBROADCAST,
          PBT_POWERSETTINGCHANGE, GUID_CONSOLE_DISPLAY_STATE, 4, 0, false, Kind::None },
        { "a null event type", nullptr, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
          GUID_CONSOLE_DISPLAY_STATE, 4, 0, false, Kind::None },
    };
    for (const Case &c : cases) {
        // The message only points to this buffer, so it has to live until sightChange() has
        // returned.
        std::vector<unsigned char> setting = powerSetting(c.guid, c.length, c.value);
        MSG msg{};
        msg.message = c.message;
        msg.wParam = c.event;
        msg.lParam = reinterpret_cast<LPARAM>(setting.data());
        const HostWindow::SightChange change =
                HostWindow::sightChange(c.eventType, c.nullMessage ? nullptr : &msg);
        const std::string label = std::string(c.what) + ": " + kindName(c.expected);
        check(change.kind == c.expected && change.window == 0, label.c_str(),
              std::string("got ") + kindName(change.kind) + ", window " + hex(change.window));
    }
    // A power broadcast whose lParam holds nothing.
    MSG bare{};
    // The lParam stays 0 here, and the pointer has to be tested before the setting is read through
    // it.
    bare.message = WM_POWERBROADCAST;
    bare.wParam = PBT_POWERSETTINGCHANGE;
    check(HostWindow::sightChange(kGenericMsg, &bare).kind == Kind::None,
          "a setting change without a setting: None");
}

// What the watched window's procedure read from the power broadcasts it got,
// as the toolkit's event filter would hand them over.
std::vector<HostWindow::SightChange::Kind> g_powerKinds;
// Rises by one with each entry in g_powerKinds, so a count above 0 means that front() is there to
// read. testWatchSight() waits on it.
int g_powerSettingMessages = 0;

// Runs on the thread that created the window, so the two globals need no lock. The setting behind
// lParam belongs to the system and lasts only for the call, which is why it is read here and only
// the kind kept.
LRESULT CALLBACK watchedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_POWERBROADCAST && wParam == PBT_POWERSETTINGCHANGE) {
        ++g_powerSettingMessages;
        MSG msg{};
        msg.hwnd = window;
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        g_powerKinds.push_back(HostWindow::sightChange(kGenericMsg, &msg).kind);
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Registers a real window and waits for the system to report the display's state to it. The
// invalid handles come first; then registration, waiting, unregistration and destruction, in that
// order.
void testWatchSight()
{
    group("watching the display's state");
    check(!HostWindow::displayPowerKnown() && !HostWindow::displayPoweredDown(),
          "the display's state comes as messages only: nothing to poll");
    check(HostWindow::watchSight(0) == 0, "watchSight(0) registers nothing");
    check(HostWindow::watchSight(h(staleHandle())) == 0,
          "watchSight(destroyed window) registers nothing");
    HostWindow::unwatchSight(0); // must be harmless

    // A class of its own, because the class of createWindow() uses DefWindowProcW and would record
    // nothing. If registering it fails, the window comes out null and the check below reports it.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = watchedProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"RivolineWatchedWindow";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, wc.lpszClassName, L"Rivoline watched window", WS_POPUP,
                                  0, 0, 64, 48, nullptr, nullptr, wc.hInstance, nullptr);
    check(window != nullptr, "window to watch created");
    if (!window)
        return;
    ShowWindow(window, SW_SHOWNOACTIVATE);

    const std::uintptr_t registration = HostWindow::watchSight(h(window));
    check(registration != 0, "watchSight(window) returns a registration", hex(registration));
    // The system sends the current state right after the registration.
    const ULONGLONG start = GetTickCount64();
    // Waits up to 2 seconds for the first message. MsgWaitForMultipleObjects with no handles
    // sleeps until input arrives or 50 ms pass, so the loop neither spins nor oversleeps the limit
    // by much.
    while (g_powerSettingMessages == 0 && GetTickCount64() - start < 2000) {
        pumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    // Silence is printed and not counted as a failure, so the tally of checks can differ by one
    // between systems.
    if (g_powerSettingMessages == 0) {
        std::printf("      no power-setting message reached the window within 2 s\n");
    } else {
        std::string kinds;
        for (HostWindow::SightChange::Kind kind : g_powerKinds)
            kinds += std::string(kinds.empty() ? "" : ", ") + kindName(kind);
        // The display this runs on is on.
        check(g_powerKinds.front() == HostWindow::SightChange::Kind::DisplayOn,
              "the state sent on registration reads as the display on", kinds);
    }
    HostWindow::unwatchSight(registration);
    DestroyWindow(window);
    pumpMessages();
}

void testSleep()
{
    group("sleepMs");
    const ULONGLONG before = GetTickCount64();
    HostWindow::sleepMs(200);
    const ULONGLONG elapsed = GetTickCount64() - before;
    // The lower limit is under 200 because the tick count moves in steps of about 10 to 16 ms; the
    // upper one leaves room for a busy machine.
    check(elapsed >= 150 && elapsed <= 1000, "sleepMs(200) takes 150-1000 ms",
          std::to_string(elapsed) + " ms");
}

// Reads one string of the "040904b0" table. Absent and empty are told apart.
bool versionString(const std::string &block, const wchar_t *key, std::wstring *value)
{
    // In the table's name 0409 is the language, U.S. English, and 04b0 the code page, 1200 in
    // hexadecimal, the same pair that testResources() checks under Translation.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + key;
    void *data = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &data, &length))
        return false;
    // From here on the entry is known to exist: one without text gives true and an empty value.
    // When it is missing, value is left as it was.
    value->clear();
    if (data && length > 0) {
        const wchar_t *text = static_cast<const wchar_t *>(data);
        // length counts characters including the terminator, when present.
        for (UINT i = 0; i < length && text[i] != L'\0'; ++i)
            value->push_back(text[i]);
    }
    return true;
}

void checkVersionString(const std::string &block, const wchar_t *key, const wchar_t *expected)
{
    std::wstring value;
    const bool found = versionString(block, key, &value);
    const std::string label = narrow(key) + " is \"" + narrow(expected) + "\"";
    check(found && value == expected, label.c_str(),
          found ? "got \"" + narrow(value) + "\"" : std::string("missing"));
}

// Reads the version block out of the executable's own file, then takes the fixed info, the
// translation and the strings from that one block. These parts are skipped when the block cannot
// be read; the icon checks use the loaded module and run either way.
void testResources()
{
    group("version resource");
    wchar_t path[MAX_PATH];
    const DWORD pathLength = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path that does not fit is cut and returns MAX_PATH, so a length equal to the limit counts
    // as failure.
    check(pathLength > 0 && pathLength < MAX_PATH, "own module path known");

    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::string block(size, '\0');
    const bool haveBlock = size > 0 && GetFileVersionInfoW(path, 0, size, &block[0]);
    check(haveBlock, "version resource present");
    if (haveBlock) {
        void *data = nullptr;
        UINT length = 0;
        const bool haveFixed = VerQueryValueW(block.data(), L"\\", &data, &length)
                               && length >= sizeof(VS_FIXEDFILEINFO);
        const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(data);
        check(haveFixed && fixed->dwSignature == 0xFEEF04BDu, "fixed file info present");
        if (haveFixed) {
            // The project's version, major.minor.build.0, in both.
            const DWORD high = MAKELONG(RIVOLINE_VERSION_MINOR, RIVOLINE_VERSION_MAJOR);
            // MAKELONG takes the low word first. A version 2.5.7 would give 0x00020005 for the
            // high half and 0x00070000 for the low one, the last of the four numbers being 0.
            const DWORD low = MAKELONG(0, RIVOLINE_VERSION_PATCH);
            check(fixed->dwFileVersionMS == high && fixed->dwFileVersionLS == low
                      && fixed->dwProductVersionMS == high && fixed->dwProductVersionLS == low,
                  "FILEVERSION and PRODUCTVERSION are the project's version",
                  hex(fixed->dwFileVersionMS) + " " + hex(fixed->dwFileVersionLS) + " "
                      + hex(fixed->dwProductVersionMS) + " " + hex(fixed->dwProductVersionLS));
            check(fixed->dwFileType == VFT_APP, "file type is an application");
        }

        data = nullptr;
        length = 0;
        const bool haveTranslation = VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation",
                                                    &data, &length)
                                     && length >= 2 * sizeof(WORD);
        const auto *translation = static_cast<const WORD *>(data);
        check(haveTranslation && translation[0] == 0x409 && translation[1] == 1200,
              "Translation is 0x409, 1200 (U.S. English, Unicode)");

        checkVersionString(block, L"ProductName", L"Rivoline");
        checkVersionString(block, L"InternalName", L"Rivoline");
        checkVersionString(block, L"OriginalFilename", L"Rivoline.scr");
        // The empty wide literal in front makes the narrow version text wide, as adjacent literals
        // join into one.
        checkVersionString(block, L"FileVersion", L"" RIVOLINE_VERSION_TEXT);
        checkVersionString(block, L"ProductVersion", L"" RIVOLINE_VERSION_TEXT);
        checkVersionString(block, L"CompanyName", L"");
        checkVersionString(block, L"FileDescription", L"");
        checkVersionString(block, L"LegalCopyright", L"");
        checkVersionString(block, L"LegalTrademarks", L"");
    }

    group("icon resource");
    const HMODULE self = GetModuleHandleW(nullptr);
    // The toolkit gives its windows the icon of this name, and the shell
    // shows a program's first icon group, which a named one is.
    check(FindResourceW(self, L"IDI_ICON1", MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */) != nullptr,
          "icon group IDI_ICON1 present");
    HICON icon = LoadIconW(self, L"IDI_ICON1");
    check(icon != nullptr, "LoadIcon loads IDI_ICON1");
    ICONINFO info{};
    const bool haveInfo = icon && GetIconInfo(icon, &info);
    BITMAP colour{};
    if (haveInfo && info.hbmColor)
        GetObjectW(info.hbmColor, sizeof colour, &colour);
    check(haveInfo && info.fIcon && colour.bmWidth > 0 && colour.bmHeight > 0,
          "IDI_ICON1 has a colour image", sizeText(colour.bmWidth, colour.bmHeight));
    if (haveInfo) {
        // GetIconInfo creates both bitmaps for the caller, who has to delete them.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
}

// The saver's priority class, as another program (Task Manager) reads it.
void testPriority()
{
    group("priority");
    const auto classOf = [] {
        // Opens a real handle with the query right alone instead of using the pseudo handle. If
        // that fails the result is 0, which is no priority class, so the checks fail as well.
        HANDLE self = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
        const DWORD priority = self ? GetPriorityClass(self) : 0;
        if (self)
            CloseHandle(self);
        return priority;
    };
    // The later checks mean something only from this start. A process started by one of a lower
    // class can inherit that class, and this check then fails.
    const DWORD before = classOf();
    check(before == NORMAL_PRIORITY_CLASS, "the test starts at the normal priority class",
          hex(before));
    ProcessPriority::lowerBelowUserWork();
    const DWORD after = classOf();
    check(after == BELOW_NORMAL_PRIORITY_CLASS,
          "lowerBelowUserWork leaves the process at the below-normal class", hex(after));
    // Must come after the lowering: on a process already at the normal class the check below would
    // pass without any effect.
    ProcessPriority::raiseForEnd();
    const DWORD ending = classOf();
    check(ending == NORMAL_PRIORITY_CLASS, "raiseForEnd gives it the normal class back",
          hex(ending));
}

} // namespace

int main()
{
    // The class has to exist before the first createWindow(), so a failed registration ends the
    // run here.
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    if (!RegisterClassExW(&wc)) {
        std::printf("FAIL  window class registration (error %lu)\n", GetLastError());
        return 1;
    }

    testInvalidHandles();
    testEmbedding();
    testViewable();
    testSightChange();
    testWatchSight();
    testSleep();
    testResources();
    testPriority();

    std::printf("\n%d checks, %d failed\n", g_checks, g_failures);
    return g_failures == 0 ? 0 : 1;
}
