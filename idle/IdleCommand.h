#ifndef RIVOLINE_IDLECOMMAND_H
#define RIVOLINE_IDLECOMMAND_H

#include <QString>
#include <QStringList>

// rivoline-idle: finds the session's compositor and how it reports
// idleness, makes sure it is the only instance of the session, and runs the
// saver (Rivoline.scr beside it) on every output whenever the session has
// been idle for the delay, until the compositor goes or it is asked to end.
class IdleCommand
{
public:
    // The exit status. Lines for the user go to standard error.
    static int run(const QStringList &arguments);
    // For --background, before the toolkit starts: forks, and returns the
    // exit status for the process that was started once the other runs as
    // the instance (or ended); -1 where the command goes on in this process.
    static int startInBackground(int argc, char *argv[]);

    // The saver's arguments: the saver mode on Wayland. The toolkit takes
    // its platform from its own command-line option and leaves it out of the
    // arguments the program sees.
    static QStringList saverArguments();

    // The delay to use: `given` on the command line, else `stored`, the
    // user's setting, else the default for the desktop's blanking delay
    // (seconds; each 0 where there is none).
    static int delayFor(int given, int stored, int desktopBlankSeconds);

    static void say(const QString &line);
};

#endif
