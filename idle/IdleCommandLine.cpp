#include "idle/IdleCommandLine.h"

#include "settings/IdleDelay.h"

IdleCommandLine IdleCommandLine::parse(const QStringList &arguments)
{
    IdleCommandLine line;
    const auto takeDelay = [&line](const QString &given, const QString &text) {
        QString why;
        const int seconds = IdleDelay::parse(text, &why);
        if (seconds > 0)
            line.delaySeconds = seconds;
        else
            line.problems << QStringLiteral("%1 %2: %3; ignored").arg(given, text, why);
    };
    for (int i = 1; i < arguments.size(); ++i) {
        QString argument = arguments.at(i);
        // One dash or two, as the saver's own options.
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == QLatin1String("-delay")) {
            if (i + 1 < arguments.size()) {
                takeDelay(arguments.at(i), arguments.at(i + 1));
                ++i;
            } else {
                line.problems << QStringLiteral("%1 needs a number of seconds; ignored")
                                         .arg(arguments.at(i));
            }
        } else if (argument.startsWith(QLatin1String("-delay="))) {
            takeDelay(QStringLiteral("--delay"), argument.mid(7));
        } else if (argument == QLatin1String("-stop")) {
            line.action = Action::Stop;
        } else if (argument == QLatin1String("-restart")) {
            line.action = Action::Restart;
        } else if (argument == QLatin1String("-check")) {
            line.action = Action::Check;
        } else if (argument == QLatin1String("-help") || argument == QLatin1String("-h")) {
            line.action = Action::Help;
        } else {
            line.problems << QStringLiteral("%1: unknown option; ignored").arg(arguments.at(i));
        }
    }
    return line;
}

QString IdleCommandLine::usage()
{
    return QStringLiteral(
            "Usage: rivoline-idle [--restart] [--delay SECONDS] | --stop | --check\n"
            "Starts the Rivoline screen saver on every output whenever this Wayland session\n"
            "has been without input for the delay (without --delay: the one chosen in\n"
            "Rivoline Settings, else a minute before the desktop blanks the screen).\n"
            "  --delay SECONDS  the delay for this run, 1 to 86400\n"
            "  --restart        end the rivoline-idle of this session, then run in its place\n"
            "  --stop           end the rivoline-idle of this session\n"
            "  --check          say how this session reports idleness (exit 1: it does not)\n");
}
