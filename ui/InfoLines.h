#ifndef RIVOLINE_INFOLINES_H
#define RIVOLINE_INFOLINES_H

#include <QDate>
#include <QString>

// The two information lines at the top of the settings dialog, made from
// plain values so that any date can be tried.

// Reads the compiler's build-date text ("Jul 25 2021", or "Jul  5 2021" with
// a space-padded day). Returns an invalid date for text of another form.
QDate parseBuildDate(const QString &compilerDate);

// "Built today, ...", "Built yesterday, ..." or "Built on ..., N days ago",
// with the date's names in the system locale and its pattern the translation's.
// Empty for an invalid date.
QString buildLineText(const QDate &buildDate, const QDate &today);

// "Running on <product> using <threads> threads."
QString systemLineText(const QString &productName, int threads);

#endif
