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

    if (letter == QLatin1Char('s')) {
        request.mode = RunMode::Saver;
    } else if (letter == QLatin1Char('p')) {
        request.mode = RunMode::Preview;
        // Hosts normally pass the handle as the next argument; some write it
        // into the mode argument after a colon, as in "/p:1234".
        if (arguments.size() > 2) {
            request.hostHandle = arguments.at(2);
        } else {
            const int colon = first.indexOf(QLatin1Char(':'));
            if (colon >= 0)
                request.hostHandle = first.mid(colon + 1);
        }
    }
    return request;
}
