#ifndef RIVOLINE_IDLEDELAY_H
#define RIVOLINE_IDLEDELAY_H

#include <QString>

// How long a Wayland session must be without input before rivoline-idle
// starts the saver, in seconds.
class IdleDelay
{
public:
    static constexpr int MinSeconds = 1;
    static constexpr int MaxSeconds = 24 * 60 * 60;
    // Where the desktop's own delay cannot be read: the delay GNOME ships.
    static constexpr int FallbackSeconds = 5 * 60;

    // Seconds from `text`, a whole number from MinSeconds to MaxSeconds;
    // -1 otherwise, with `problem` (when given) saying why in a few words.
    static int parse(const QString &text, QString *problem = nullptr);

    // The delay used when the user chose none: a minute before the desktop
    // blanks the screen (`desktopBlankSeconds`; 0 means it never does, and a
    // negative value that it could not be read), so that the saver is seen
    // at all; never below a minute.
    static int defaultFor(int desktopBlankSeconds);
};

#endif
