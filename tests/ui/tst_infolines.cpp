/*
 * Checks the text lines that report when the program was built and what system it runs on, using
 * tables of inputs and expected results. Each _data slot fills a table, and Qt Test runs the slot
 * of the same name once per row. The date parser, the build line and the system line are called
 * directly in this process. The locale check instead starts this same executable as a child with a
 * prepared environment, and main() answers that call by printing one build line, which the parent
 * compares. The child's argument list and the condition at the top of main() must therefore stay
 * in step.
 */
#include "ui/InfoLines.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

#include <cstdio>
#include <cstring>

namespace {
// The locale test runs this same binary again with this argument, so that the
// child starts with nothing but the environment it is given.
const char *const PrintBuildLine = "--print-build-line";

// The pattern the dialog writes dates with; the expectations are built with it
// so that they hold in whatever locale the suite runs.
QString dateText(const QDate &date)
{
    // For 25 July 2021 this gives "Sunday, 25 July 2021" in the C locale; the day has no leading
    // zero.
    return date.toString(QStringLiteral("dddd, d MMMM yyyy"));
}
} // namespace

class TestInfoLines : public QObject
{
    Q_OBJECT

private slots:
    void parseBuildDate_data();
    void parseBuildDate();
    void buildLineText_data();
    void buildLineText();
    void systemLineText_data();
    void systemLineText();
    void dateNamesFollowSystemLocale_data();
    void dateNamesFollowSystemLocale();
};

// The accepted form is that of the standard __DATE__ macro: a three-letter English month, the day
// padded with a space to two characters, then the year.
void TestInfoLines::parseBuildDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("two-digit day") << "Jul 25 2021" << QDate(2021, 7, 25);
    QTest::newRow("space-padded day") << "Jul  5 2021" << QDate(2021, 7, 5);
    QTest::newRow("first of month") << "Mar  1 2000" << QDate(2000, 3, 1);
    QTest::newRow("leap day") << "Feb 29 2024" << QDate(2024, 2, 29);

    const char *const months[] = { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    // m counts from 1 as QDate does, while the array counts from 0: m = 7 takes months[6] and
    // gives "Jul 14 2019" for QDate(2019, 7, 14).
    for (int m = 1; m <= 12; ++m) {
        const QString text = QStringLiteral("%1 14 2019").arg(QLatin1String(months[m - 1]));
        QTest::newRow(qPrintable(text)) << text << QDate(2019, m, 14);
    }

    // From here on a default QDate, which is invalid, stands for text that must be refused.
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("words") << "not a date" << QDate();
    QTest::newRow("unknown month") << "Foo 12 2021" << QDate();
    QTest::newRow("lower-case month") << "jul 25 2021" << QDate();
    QTest::newRow("full month name") << "July 25 2021" << QDate();
    QTest::newRow("day first") << "25 Jul 2021" << QDate();
    QTest::newRow("missing year") << "Jul 25" << QDate();
    QTest::newRow("day not a number") << "Jul xx 2021" << QDate();
    // Well formed, but not in the calendar: February 2021 has 28 days.
    QTest::newRow("day past month end") << "Feb 30 2021" << QDate();
    QTest::newRow("ISO date") << "2021-07-25" << QDate();
}

void TestInfoLines::parseBuildDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);

    // The leading :: is needed, since inside the class the plain name finds the test slot rather
    // than the function under test.
    const QDate date = ::parseBuildDate(text);
    // Validity is compared first, so a refused text only has to give some invalid date, whatever
    // that date holds.
    QCOMPARE(date.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(date, expected);
}

void TestInfoLines::buildLineText_data()
{
    QTest::addColumn<QDate>("build");
    QTest::addColumn<QDate>("today");
    // %1 stands for the build date in the dialog's pattern.
    QTest::addColumn<QString>("expected");

    QTest::newRow("today") << QDate(2021, 7, 25) << QDate(2021, 7, 25) << "Built today, %1";
    QTest::newRow("yesterday") << QDate(2021, 7, 24) << QDate(2021, 7, 25)
                               << "Built yesterday, %1";
    QTest::newRow("yesterday across a month end")
            << QDate(2021, 6, 30) << QDate(2021, 7, 1) << "Built yesterday, %1";
    QTest::newRow("yesterday across February's end in a leap year")
            << QDate(2024, 2, 29) << QDate(2024, 3, 1) << "Built yesterday, %1";
    QTest::newRow("yesterday across a year end")
            << QDate(2021, 12, 31) << QDate(2022, 1, 1) << "Built yesterday, %1";
    QTest::newRow("two days") << QDate(2021, 7, 25) << QDate(2021, 7, 27)
                              << "Built on %1, 2 days ago";
    QTest::newRow("two days across a year end")
            << QDate(2021, 12, 31) << QDate(2022, 1, 2) << "Built on %1, 2 days ago";
    // 25 July 2021 to 25 July 2022 is 365 days, and one more makes 366; the count stays in days
    // however long it gets.
    QTest::newRow("a year and more") << QDate(2021, 7, 25) << QDate(2022, 7, 26)
                                     << "Built on %1, 366 days ago";
    // A build date after today keeps its negative count: -1 must not be taken for yesterday.
    QTest::newRow("clock one day behind") << QDate(2021, 7, 25) << QDate(2021, 7, 24)
                                          << "Built on %1, -1 days ago";
    QTest::newRow("clock three days behind") << QDate(2021, 7, 25) << QDate(2021, 7, 22)
                                             << "Built on %1, -3 days ago";
    QTest::newRow("invalid build date") << QDate() << QDate(2021, 7, 25) << "";
}

void TestInfoLines::buildLineText()
{
    QFETCH(QDate, build);
    QFETCH(QDate, today);
    QFETCH(QString, expected);

    const QString text = ::buildLineText(build, today);
    // An invalid build date has no text to put in for %1, so the row ends here once the line is
    // known to be empty.
    if (expected.isEmpty()) {
        QVERIFY2(text.isEmpty(), qPrintable(text));
        return;
    }
    // Replaced by hand rather than with arg(), so a fault in the program's own
    // placeholder handling cannot cancel out here.
    expected.replace(QStringLiteral("%1"), dateText(build));
    QCOMPARE(text, expected);
}

void TestInfoLines::systemLineText_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("threads");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one thread, no singular")
            << "X" << 1 << "Running on X using 1 threads.";
    QTest::newRow("eight threads")
            << "Debian GNU/Linux 12 (bookworm)" << 8
            << "Running on Debian GNU/Linux 12 (bookworm) using 8 threads.";
    QTest::newRow("many threads") << "Windows 10 Version 2009" << 128
                                  << "Running on Windows 10 Version 2009 using 128 threads.";
    // Both spaces around the missing name stay, hence the double space.
    QTest::newRow("empty product name") << "" << 2 << "Running on  using 2 threads.";
    // The name is appended after the thread count is put in, so a marker in it
    // is not replaced.
    QTest::newRow("product name with a marker")
            << "Odd %1 OS" << 4 << "Running on Odd %1 OS using 4 threads.";
}

void TestInfoLines::systemLineText()
{
    QFETCH(QString, product);
    QFETCH(int, threads);
    QFETCH(QString, expected);

    QCOMPARE(::systemLineText(product, threads), expected);
}

// The expected lines are spelled out instead of built with dateText(), which would use the locale
// of the parent and not that of the child.
void TestInfoLines::dateNamesFollowSystemLocale_data()
{
    // A TODAY entry is no variable for the child: the test takes it out and passes it as an
    // argument.
    QTest::addColumn<QStringList>("environment"); // NAME=value entries
    QTest::addColumn<QString>("expected");

    QTest::newRow("C") << QStringList{ "LC_ALL=C" }
                       << QStringLiteral("Built on Sunday, 25 July 2021, 3 days ago");
    QTest::newRow("German by LC_ALL")
            << QStringList{ "LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8" }
            << QStringLiteral("Built on Sonntag, 25 Juli 2021, 3 days ago");
    QTest::newRow("German by LANG alone")
            << QStringList{ "LANG=de_DE.UTF-8" }
            << QStringLiteral("Built on Sonntag, 25 Juli 2021, 3 days ago");
    QTest::newRow("LC_ALL wins over LANG")
            << QStringList{ "LC_ALL=fr_FR.UTF-8", "LANG=de_DE.UTF-8" }
            << QStringLiteral("Built on dimanche, 25 juillet 2021, 3 days ago");
    // Only the date names change: the templates are not translated.
    QTest::newRow("German, today")
            << QStringList{ "LC_ALL=de_DE.UTF-8", "TODAY=2021-07-25" }
            << QStringLiteral("Built today, Sonntag, 25 Juli 2021");
}

void TestInfoLines::dateNamesFollowSystemLocale()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, expected);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const char *const localeVariables[] = { "LANGUAGE", "LANG",        "LC_ALL",
                                            "LC_TIME",  "LC_MESSAGES", "LC_NUMERIC",
                                            "LC_CTYPE", "LC_COLLATE",  "LC_MONETARY" };
    // Inherited settings have to go first; an LC_ALL left over from the session would override the
    // row that sets LANG alone.
    for (const char *name : localeVariables)
        env.remove(QLatin1String(name));
    // Three days after the build date passed below, which gives the "3 days ago" in the rows
    // without TODAY.
    QString today = QStringLiteral("2021-07-28");
    for (const QString &entry : qAsConst(environment)) {
        // Splits at the first equals sign: "LC_ALL=C" has it at index 6, giving the name "LC_ALL"
        // and the value "C".
        const int eq = entry.indexOf(QLatin1Char('='));
        if (entry.startsWith(QLatin1String("TODAY=")))
            today = entry.mid(eq + 1);
        else
            env.insert(entry.left(eq), entry.mid(eq + 1));
    }

    QProcess child;
    child.setProcessEnvironment(env);
    // With the program name these three arguments make the argc of 4 that main() tests for.
    child.start(QCoreApplication::applicationFilePath(),
                { QLatin1String(PrintBuildLine), QStringLiteral("2021-07-25"), today });
    // Also false when the child could not be started, so the checks below see only a child that
    // has ended.
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(child.readAllStandardOutput()), expected);
}

int main(int argc, char *argv[])
{
    if (argc == 4 && std::strcmp(argv[1], PrintBuildLine) == 0) {
        // No application object, so nothing but the environment decides the
        // system locale.
        const QDate build = QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate);
        const QDate today = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
        // UTF-8 whatever the child's locale is, because the parent decodes the output as UTF-8.
        const QByteArray line = ::buildLineText(build, today).toUtf8();
        // No newline is added; the parent compares the whole output without trimming it.
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        return 0;
    }

    // Must exist before the tests run: applicationFilePath(), used to start the child, needs an
    // application object.
    QCoreApplication app(argc, argv);
    TestInfoLines test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_infolines.moc"
