#include "ui/InfoLines.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>

QDate parseBuildDate(const QString &compilerDate)
{
    const QMap<QString, int> months = {
        { QStringLiteral("Jan"), 1 }, { QStringLiteral("Feb"), 2 },  { QStringLiteral("Mar"), 3 },
        { QStringLiteral("Apr"), 4 }, { QStringLiteral("May"), 5 },  { QStringLiteral("Jun"), 6 },
        { QStringLiteral("Jul"), 7 }, { QStringLiteral("Aug"), 8 },  { QStringLiteral("Sep"), 9 },
        { QStringLiteral("Oct"), 10 }, { QStringLiteral("Nov"), 11 }, { QStringLiteral("Dec"), 12 },
    };

    // A day below ten is padded with a space, which leaves an empty part.
    QStringList parts = compilerDate.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    parts.removeAll(QString());
    if (parts.size() != 3)
        return QDate();

    const int day = parts.at(1).toInt();
    const int month = months.value(parts.at(0), 0);
    const int year = parts.at(2).toInt();
    return QDate(year, month, day);
}

QString buildLineText(const QDate &buildDate, const QDate &today)
{
    if (!buildDate.isValid() || !today.isValid())
        return QString();

    // Julian day numbers make "yesterday" right across month and year ends.
    const qint64 days = today.toJulianDay() - buildDate.toJulianDay();
    // The names in it follow the system locale, the order the translation.
    //: The build date's pattern (QDate::toString): dddd the weekday's name, d the day,
    //: MMMM the month's name, yyyy the year; text in single quotes stays as it is.
    const QString date = buildDate.toString(
            QCoreApplication::translate("QtSettings", "dddd, d MMMM yyyy"));
    if (days == 0)
        return QCoreApplication::translate("QtSettings", "Built today, %1").arg(date);
    if (days == 1)
        return QCoreApplication::translate("QtSettings", "Built yesterday, %1").arg(date);
    // A clock set before the build: the lookup's plural forms are for
    // counts, which are never negative.
    if (days < 0)
        //: %1 the date, %2 a negative number of days: the computer's clock is set before the build
        return QCoreApplication::translate("QtSettings", "Built on %1, %2 days ago")
                .arg(date, QString::number(days));
    // %n is put in by the lookup, before the date, so nothing in the date
    // text is taken for a marker. The English text has no singular form.
    //: %1 the date, %n the days since the build, 2 or more
    return QCoreApplication::translate("QtSettings", "Built on %1, %n days ago", nullptr,
                                       int(days))
            .arg(date);
}

QString systemLineText(const QString &productName, int threads)
{
    // The English text has no singular form, not even for one thread.
    //: %1 the operating system's name and version, %n how many threads the machine runs at once
    return QCoreApplication::translate("QtSettings", "Running on %1 using %n threads.", nullptr,
                                       threads)
            .arg(productName);
}
