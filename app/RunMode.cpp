#include "app/RunMode.h"

RunRequest runRequest(const QStringList &arguments)
{
    RunRequest request;
    if (arguments.size() < 2)
        return request;

    const QString &first = arguments.at(1);
    if (first.size() < 2)
        return request;

    const QChar letter = first.at(1).toLower();
    if (letter.unicode() > 0xff)
        return request;

    int optionsFrom = 2;
    if (letter == QLatin1Char('s')) {
        request.mode = RunMode::Saver;
    } else if (letter == QLatin1Char('p')) {
        request.mode = RunMode::Preview;
        // Hosts normally pass the handle as the next argument; some write it
        // into the mode argument after a colon, as in "/p:1234". Options
        // come after either.
        if (arguments.size() > 2 && !arguments.at(2).startsWith(QLatin1Char('-'))) {
            request.hostHandle = arguments.at(2);
            optionsFrom = 3;
        } else {
            const int colon = first.indexOf(QLatin1Char(':'));
            if (colon >= 0)
                request.hostHandle = first.mid(colon + 1);
        }
    } else {
        return request;
    }
    request.options = arguments.mid(optionsFrom);
    return request;
}
