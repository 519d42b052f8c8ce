#ifndef RIVOLINE_NODISPLAY_H
#define RIVOLINE_NODISPLAY_H

// Where the toolkit finds no display to connect to (no X server, no Wayland
// compositor: a program run from a text console or over ssh without a
// display), it ends the program in the application object's constructor
// with a fatal error that blames the installation, and an abort (status
// 134, and a core dump where those are kept). Between watch() and unwatch(),
// the span of that constructor, such an error is one line on standard error
// instead, and the program ends with status 1. The toolkit's warnings before
// it, which name the display it could not open, still go out as they were.
namespace NoDisplay {

void watch();
void unwatch();

} // namespace NoDisplay

#endif
