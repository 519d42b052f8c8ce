#ifndef RIVOLINE_IDLECOMMANDLINE_H
#define RIVOLINE_IDLECOMMANDLINE_H

#include <QString>
#include <QStringList>

// What rivoline-idle was asked to do. Decided from the argument list alone:
// a mistake in it never stops the command, it is said in one line each and
// left out.
struct IdleCommandLine
{
    enum class Action {
        Run,   // wait for idleness and start the saver, over and over
        Stop,  // ask this session's running instance to end
        Restart, // the same, then run in its place
        Check, // say which source of idleness the session offers
        Help,
    };

    Action action = Action::Run;
    // From --delay, in seconds; 0 where none was given or it was unusable:
    // then the user's setting applies, and without one the default.
    int delaySeconds = 0;
    // One line each, for standard error.
    QStringList problems;

    // `arguments` with the program path first, as
    // QCoreApplication::arguments() gives them.
    static IdleCommandLine parse(const QStringList &arguments);
    static QString usage();
};

#endif
