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
    const QString date = buildDate.toString(QStringLiteral("dddd, d MMMM yyyy"));
    if (days == 0)
        return QCoreApplication::translate("QtSettings", "Built today, %1").arg(date);
    if (days == 1)
        return QCoreApplication::translate("QtSettings", "Built yesterday, %1").arg(date);
    // Both markers in one call, so nothing in the date text is taken for one.
    return QCoreApplication::translate("QtSettings", "Built on %1, %2 days ago")
            .arg(date, QString::number(days));
}

QString systemLineText(const QString &productName, int threads)
{
    const QString threadText =
            QCoreApplication::translate("QtSettings", " using %1 threads.").arg(threads);
    return QCoreApplication::translate("QtSettings", "Running on ") + productName + threadText;
}
