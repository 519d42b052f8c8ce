#ifndef RIVOLINE_DESKTOPIDLEDELAY_H
#define RIVOLINE_DESKTOPIDLEDELAY_H

// The desktop's own delay before it blanks the screen: GNOME's idle-delay
// (org.gnome.desktop.session), read through GSettings where that schema is
// installed, so from the user's dconf database where the desktop keeps it.
class DesktopIdleDelay
{
public:
    // Seconds; 0 when the desktop never blanks, -1 where the schema or its
    // key is missing.
    static int blankSeconds();
};

#endif
