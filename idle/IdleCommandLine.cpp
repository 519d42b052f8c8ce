/*
 * Turns the arguments into an action, a delay, a background flag and a list of problems, and holds
 * the texts for help, version and misuse. Parsing prints nothing and ends nothing, so it can run
 * before the toolkit starts, for detaches(), and again in the command itself, which says the
 * problems. A refused delay is only noted, while an unknown option replaces whatever action was
 * asked for.
 */
#include "idle/IdleCommandLine.h"

#include "settings/IdleDelay.h"

// Starts at 1 to pass over the program's name. The last action given wins: --stop --check only
// checks.
IdleCommandLine IdleCommandLine::parse(const QStringList &arguments)
{
    IdleCommandLine line;
    bool misused = false;
    const auto takeDelay = [&line](const QString &given, const QString &text) {
        QString why;
        const int seconds = IdleDelay::parse(text, &why);
        // A refused value leaves an earlier accepted one in place.
        if (seconds > 0)
            line.delaySeconds = seconds;
        else
            line.problems << QStringLiteral("%1 %2: %3; ignored").arg(given, text, why);
    };
    for (int i = 1; i < arguments.size(); ++i) {
        // A copy is shortened, so that messages can still quote the argument as it was typed.
        QString argument = arguments.at(i);
        // One dash or two, as the saver's own options.
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == QLatin1String("-delay")) {
            if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like: in --delay --stop, the second
                // word is the delay's text and not an action.
                takeDelay(arguments.at(i), arguments.at(i + 1));
                ++i;
            } else {
                line.problems << QStringLiteral("%1 needs a number of seconds; ignored")
                                         .arg(arguments.at(i));
            }
        } else if (argument.startsWith(QLatin1String("-delay="))) {
            // The prefix is seven characters long once a dash is dropped: --delay=90 becomes
            // -delay=90, and mid(7) leaves 90.
            takeDelay(QStringLiteral("--delay"), argument.mid(7));
        } else if (argument == QLatin1String("-stop")) {
            line.action = Action::Stop;
        } else if (argument == QLatin1String("-restart")) {
            line.action = Action::Restart;
        } else if (argument == QLatin1String("-check")) {
            line.action = Action::Check;
        } else if (argument == QLatin1String("-background")) {
            line.background = true;
        } else if (argument == QLatin1String("-help") || argument == QLatin1String("-h")) {
            line.action = Action::Help;
        } else if (argument == QLatin1String("-version")) {
            line.action = Action::Version;
        } else {
            line.problems << QStringLiteral("%1: unknown option").arg(arguments.at(i));
            misused = true;
        }
    }
    // Applied after the loop, so that no later option can undo it: an unknown option followed by
    // --help still counts as misuse.
    if (misused)
        line.action = Action::Misused;
    return line;
}

bool IdleCommandLine::detaches() const
{
    // With any other action --background has no effect, and the answer comes from the process that
    // was started.
    return background && (action == Action::Run || action == Action::Restart);
}

QString IdleCommandLine::synopsis()
{
    return QStringLiteral("Usage: rivoline-idle [--restart] [--background] [--delay SECONDS]\n"
                          "       rivoline-idle --stop | --check | --help | --version\n");
}

QString IdleCommandLine::version()
{
    return QStringLiteral("rivoline-idle (Rivoline) " RIVOLINE_VERSION "\n");
}

QString IdleCommandLine::usage()
{
    // The range here is only text; IdleDelay::parse() decides what is accepted, so the two must be
    // changed together.
    return synopsis()
            + QStringLiteral(
                    "Starts the Rivoline screen saver on every output whenever this Wayland session\n"
                    "has been without input for the delay (without --delay: the one chosen in\n"
                    "Rivoline Settings, else a minute before the desktop blanks the screen).\n"
                    "  --delay SECONDS  the delay for this run, 1 to 86400\n"
                    "  --restart        end the rivoline-idle of this session, then run in its place\n"
                    "  --background     run in the background, and end once it runs there\n"
                    "  --stop           end the rivoline-idle of this session\n"
                    "  --check          say how this session reports idleness (exit 1: it does not)\n"
                    "  --help           show this help\n"
                    "  --version        show the version\n");
}
