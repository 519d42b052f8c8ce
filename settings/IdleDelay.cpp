#include "settings/IdleDelay.h"

#include <QtGlobal>

int IdleDelay::parse(const QString &text, QString *problem)
{
    bool number = false;
    // Through qlonglong so that a value beyond int's range is refused as too
    // large rather than read as garbage.
    const qlonglong seconds = text.trimmed().toLongLong(&number);
    QString why;
    if (!number)
        why = QStringLiteral("not a whole number of seconds");
    else if (seconds < MinSeconds || seconds > MaxSeconds)
        why = QStringLiteral("not from %1 to %2 seconds").arg(MinSeconds).arg(MaxSeconds);
    if (why.isEmpty())
        return int(seconds);
    if (problem)
        *problem = why;
    return -1;
}

int IdleDelay::defaultFor(int desktopBlankSeconds)
{
    const int minute = 60;
    if (desktopBlankSeconds <= 0)
        return FallbackSeconds;
    return qBound(minute, desktopBlankSeconds - minute, MaxSeconds);
}
