#ifndef RIVOLINE_QVSIGHT_H
#define RIVOLINE_QVSIGHT_H

#include "app/HostWindow.h"

// Whether anybody can see one of the scene's windows, from everything that
// tells: the toolkit (the window mapped and, on Wayland, given frames by the
// compositor), the window system (covered whole by other windows), a
// preview's host (hidden, or minimised), and the display (off, by the
// system's message or its power management's state). Unseen, the window
// draws nothing and stops its frame timer; seen again, it draws at once.
//
// Every setter returns whether seen() changed, so the owner acts only on a
// change.
class QvSight
{
public:
    bool setExposed(bool exposed);
    bool setCovered(bool covered);
    bool setHostViewable(bool viewable);
    // The system's message that the display is off (or on again).
    bool setDisplayOff(bool off);
    // The display's power management, as last asked.
    bool setPoweredDown(bool poweredDown);
    // One sight change read from a native event (HostWindow::sightChange):
    // covering tells only about the window it names, here `window`; the
    // display's state tells about every window.
    bool apply(const HostWindow::SightChange &change, HostWindow::Handle window);

    bool seen() const
    {
        return m_exposed && !m_covered && m_hostViewable && !m_displayOff && !m_poweredDown;
    }

private:
    bool set(bool &state, bool value);

    bool m_exposed = false; // until the toolkit says otherwise
    bool m_covered = false;
    bool m_hostViewable = true; // the saver's window has no host
    bool m_displayOff = false;
    bool m_poweredDown = false;
};

#endif
