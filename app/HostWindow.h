#ifndef RIVOLINE_HOSTWINDOW_H
#define RIVOLINE_HOSTWINDOW_H

#include <cstdint>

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

// Blocks the calling thread for the given time.
void sleepMs(unsigned milliseconds);

} // namespace HostWindow

#endif
