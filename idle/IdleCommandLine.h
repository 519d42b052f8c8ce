#ifndef RIVOLINE_IDLECOMMANDLINE_H
#define RIVOLINE_IDLECOMMANDLINE_H

#include <QString>
#include <QStringList>

// What rivoline-idle was asked to do. Decided from the argument list alone:
// a delay that cannot be used is said in one line and left out, as the
// autostart entry's command must still run; an option it does not know is a
// mistake in the command itself, which then does nothing.
struct IdleCommandLine
{
    enum class Action {
        Run,   // wait for idleness and start the saver, over and over
        Stop,  // ask this session's running instance to end
        Restart, // the same, then run in its place
        Check, // say which source of idleness the session offers
        Help,
        Version,
        Misused, // an unknown option: `problems` says which
    };

    Action action = Action::Run;
    // From --delay, in seconds; 0 where none was given or it was unusable:
    // then the user's setting applies, and without one the default.
    int delaySeconds = 0;
    // --background: Run and Restart go on in a process of their own, and
    // the command ends once that one runs as the session's instance.
    bool background = false;
    // One line each, for standard error.
    QStringList problems;

    // `arguments` with the program path first, as
    // QCoreApplication::arguments() gives them.
    static IdleCommandLine parse(const QStringList &arguments);
    // Whether the command goes on in the background (Run and Restart only:
    // the others end by themselves).
    bool detaches() const;
    // The two lines of how it is run, for a mistake in it.
    static QString synopsis();
    // The synopsis and what each option does, for --help.
    static QString usage();
    // The name and the project's version, for --version.
    static QString version();
};

#endif
