#ifndef RIVOLINE_HOSTWINDOW_H
#define RIVOLINE_HOSTWINDOW_H

#include <cstdint>
#include <vector>

// What the preview asks of the system that owns its host window.
//
// A screen-saver host names, on the command line, a window of its own in which
// the preview draws. On Windows that is an HWND, on X11 a window id; both are
// carried here as an unsigned integer of pointer width. Two backends implement
// these functions: HostWindowX11.cpp (through the toolkit's xcb connection)
// and HostWindowWin32.cpp (user32/kernel32, free of toolkit types so that it
// builds on its own). Exactly one of them is linked.
namespace HostWindow {

using Handle = std::uintptr_t;

// Whether windows of other programs can take ours at all: not where the
// toolkit draws through a display server that lets no client embed another's
// window (Wayland).
bool canEmbed();

// True while the handle names an existing window. 0 never names one.
bool exists(Handle window);

// The window's client area size in pixels. Returns false, leaving the
// outputs untouched, when the window does not exist.
bool clientSize(Handle window, int *width, int *height);

// Makes the native window `child` a child of `host`. Returns false when
// either window does not exist or the system refuses.
bool embed(Handle child, Handle host);

// Gives the native window a client area of width x height pixels, leaving
// its position. False when it does not exist.
bool resize(Handle window, int width, int height);

// The parent of a native window, 0 when it has none or does not exist.
Handle parent(Handle window);

// Whether the window is shown as far as its own state and its ancestors'
// tell: on X11 it and every ancestor are mapped (map state Viewable); on
// Windows it is visible (IsWindowVisible) and its top-level window is not
// minimised. False when it does not exist. Whether other windows cover it,
// or the display is off, comes as sight changes (below).
bool isViewable(Handle window);

// What a preview's host is, asked of the system at once: whether it exists,
// its client area in pixels and whether it is shown (as isViewable()).
struct HostState
{
    bool exists = false;
    int width = 0;
    int height = 0;
    bool viewable = false;
};
// One ask, however many things it answers (on X11 two requests that share
// one round trip): what a host that must be polled is asked at each tick.
HostState hostState(Handle host);

// The windows whose changes tell about a host: the host and, on X11, its
// ancestors below the root.
using Chain = std::vector<Handle>;

// Has the system send, as native events, the host's and its ancestors'
// destruction, mapping, unmapping, size changes and moves to another parent
// (on X11, StructureNotify on each), and stops that for the windows of
// `before` that are no longer among them. Returns the windows now watched:
// empty where the system tells nothing of the kind about another program's
// window (Windows), which must then be polled (hostState()), or when the
// host is gone.
Chain watchHost(Handle host, const Chain &before = Chain());

// What one native event says about a host watched as `watched` (the
// host first). Events that another client sent (X11's XSendEvent) are not
// the server's word and tell nothing.
struct HostChange
{
    enum class Kind {
        None,       // nothing about the host
        Destroyed,  // the host, or an ancestor with it, is gone
        Resized,    // the host's new size: width x height
        MapChanged, // the host or an ancestor was mapped or unmapped: ask isViewable()
        Reparented  // the host or an ancestor has another parent: watch again
    };
    Kind kind = Kind::None;
    int width = 0;
    int height = 0;
};
HostChange hostChange(const char *eventType, const void *message, const Chain &watched);

// What one native event says about whether our windows can be seen.
struct SightChange
{
    enum class Kind {
        None,       // nothing of the kind
        Covered,    // `window` is covered whole by other windows
        Uncovered,  // `window` can be seen again, in part at least
        DisplayOff, // the display is off: nothing of ours can be seen
        DisplayOn   // the display is on again (dimmed counts as on)
    };
    Kind kind = Kind::None;
    Handle window = 0; // for Covered and Uncovered; 0 for the display's state
};

// Asks the system to send `window` the events that sightChange() reads: on
// X11 its visibility changes, on Windows the console display's power state.
// Returns a registration for unwatchSight(), 0 when none was needed or it
// failed (the window then stays drawn as if seen).
std::uintptr_t watchSight(Handle window);
void unwatchSight(std::uintptr_t registration);

// Reads one native event as the toolkit's native event filter hands it over
// (its event type's name and message): what it says, Kind::None for any
// other event and for one that another client sent (X11's XSendEvent: any
// client could otherwise stop our drawing).
SightChange sightChange(const char *eventType, const void *message);

// Whether displayPoweredDown() can tell anything, and so is worth asking on
// a timer: on X11 where the server has the DPMS extension and the display is
// DPMS capable (Xvfb, Xephyr and Xorg's dummy driver have no DPMS). Never on
// Windows, which tells the display's state as sight changes.
bool displayPowerKnown();

// Whether the display's power management has the monitor in standby,
// suspend or off, asked of the system (X11: the DPMS extension, one request;
// false where the server has none). Windows: false.
bool displayPoweredDown();

// Blocks the calling thread for the given time.
void sleepMs(unsigned milliseconds);

} // namespace HostWindow

#endif
