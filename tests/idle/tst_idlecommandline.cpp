/*
 * Checks how the idle command reads its arguments, what it prints and returns, and which delay it
 * settles on. The parsing tests call IdleCommandLine::parse() directly and compare fields of its
 * result, the command test starts the built program and compares both output streams and the exit
 * status, and the delay test passes plain numbers to IdleCommand::delayFor(). Each _data slot
 * fills the rows that QtTest feeds to the slot of the same name without the suffix, so the column
 * names and types must match the QFETCH lines there.
 */
#include "idle/IdleCommand.h"
#include "idle/IdleCommandLine.h"
#include "settings/IdleDelay.h"

#include <QtTest>

// Lets QtTest store the enum in a table column and fetch it again; it has to stand at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(IdleCommandLine::Action)

class TestIdleCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        // A delay of 0 stands for none given or none usable. It cannot be mistaken for a real one,
        // as the accepted range starts at 1.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<IdleCommandLine::Action>("action");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("problems");

        using A = IdleCommandLine::Action;
        QTest::newRow("nothing") << QStringList() << A::Run << 0 << "";
        QTest::newRow("--delay 3") << QStringList{"--delay", "3"} << A::Run << 3 << "";
        // One dash is taken as well as two, and the value may follow as the next argument or after
        // an equals sign.
        QTest::newRow("-delay 90") << QStringList{"-delay", "90"} << A::Run << 90 << "";
        QTest::newRow("--delay=600") << QStringList{"--delay=600"} << A::Run << 600 << "";
        // 86400 is 24 x 60 x 60, the largest delay accepted; the row with 86401 checks the first
        // value beyond it.
        QTest::newRow("a day") << QStringList{"--delay", "86400"} << A::Run << 86400 << "";
        QTest::newRow("later wins") << QStringList{"--delay", "5", "--delay", "7"} << A::Run << 7
                                    << "";
        QTest::newRow("zero") << QStringList{"--delay", "0"} << A::Run << 0
                              << "--delay 0: not from 1 to 86400 seconds; ignored";
        // The message puts a space where the argument had an equals sign, so both spellings are
        // reported alike.
        QTest::newRow("negative") << QStringList{"--delay=-5"} << A::Run << 0
                                  << "--delay -5: not from 1 to 86400 seconds; ignored";
        QTest::newRow("beyond a day") << QStringList{"--delay", "86401"} << A::Run << 0
                                      << "--delay 86401: not from 1 to 86400 seconds; ignored";
        // Too large for a 32-bit int, whose maximum is 2147483647, yet still a whole number: it
        // must be reported as out of range, not as no number.
        QTest::newRow("beyond int") << QStringList{"--delay", "99999999999"} << A::Run << 0
                                    << "--delay 99999999999: not from 1 to 86400 seconds; ignored";
        QTest::newRow("not a number") << QStringList{"--delay", "abc"} << A::Run << 0
                                      << "--delay abc: not a whole number of seconds; ignored";
        QTest::newRow("a fraction") << QStringList{"--delay", "2.5"} << A::Run << 0
                                    << "--delay 2.5: not a whole number of seconds; ignored";
        // A bad value is dropped without resetting the delay, so the earlier 30 stays.
        QTest::newRow("a bad one keeps a good one")
                << QStringList{"--delay", "30", "--delay", "x"} << A::Run << 30
                << "--delay x: not a whole number of seconds; ignored";
        QTest::newRow("missing value") << QStringList{"--delay"} << A::Run << 0
                                       << "--delay needs a number of seconds; ignored";
        QTest::newRow("stop") << QStringList{"--stop"} << A::Stop << 0 << "";
        QTest::newRow("restart") << QStringList{"--restart", "--delay", "4"} << A::Restart << 4
                                 << "";
        QTest::newRow("check") << QStringList{"-check"} << A::Check << 0 << "";
        QTest::newRow("help") << QStringList{"--help"} << A::Help << 0 << "";
        QTest::newRow("version") << QStringList{"-version"} << A::Version << 0 << "";
        // Also where the rest would have made sense: what was meant is unclear.
        QTest::newRow("unknown") << QStringList{"--fps", "/s"} << A::Misused << 0
                                 << "--fps: unknown option|/s: unknown option";
        // An unknown option overrides the action whether it comes after a known one, as here, or
        // before it, as in the next row.
        QTest::newRow("unknown after a stop") << QStringList{"--stop", "--bogus"} << A::Misused
                                              << 0 << "--bogus: unknown option";
        QTest::newRow("unknown before help") << QStringList{"-x", "--help"} << A::Misused << 0
                                             << "-x: unknown option";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(IdleCommandLine::Action, action);
        QFETCH(int, delay);
        QFETCH(QString, problems);

        // The list begins with the program's own path, as argv does, and parse() must not report
        // that as an unknown option.
        const IdleCommandLine line =
                IdleCommandLine::parse(QStringList{"/usr/bin/rivoline-idle"} + arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.delaySeconds, delay);
        // Joining the messages lets one string check their number, wording and order.
        QCOMPARE(line.problems.join(QLatin1Char('|')), problems);
    }

    // Only a command that would run on goes into the background.
    void background_data()
    {
        // The background column is whether the option was given, and detaches is whether it takes
        // effect. With --stop the first is true and the second false, since a stop has to finish
        // in the foreground.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("background");
        QTest::addColumn<bool>("detaches");

        QTest::newRow("run") << QStringList{"--background"} << true << true;
        QTest::newRow("restart") << QStringList{"--restart", "-background", "--delay", "3"} << true
                                 << true;
        QTest::newRow("not asked") << QStringList{"--restart"} << false << false;
        QTest::newRow("stop") << QStringList{"--background", "--stop"} << true << false;
        QTest::newRow("check") << QStringList{"--check", "--background"} << true << false;
        QTest::newRow("help") << QStringList{"--background", "--help"} << true << false;
        QTest::newRow("misused") << QStringList{"--background", "--bogus"} << true << false;
    }

    void background()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, background);
        QFETCH(bool, detaches);
        const IdleCommandLine line =
                IdleCommandLine::parse(QStringList{"/usr/bin/rivoline-idle"} + arguments);
        QCOMPARE(line.background, background);
        QCOMPARE(line.detaches(), detaches);
    }

    // The command as people run it: what it prints where, and its status.
    // None of these cases looks for a compositor.
    void command_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QString synopsis = IdleCommandLine::synopsis();
        // The rows below build their expected text from synopsis() itself, so its beginning is
        // compared with a literal here; an empty synopsis would otherwise go unnoticed.
        QVERIFY(synopsis.startsWith(QLatin1String("Usage: rivoline-idle ")));
        // The version macro must be a string literal, as it is joined to its neighbours at compile
        // time.
        const QString version = QStringLiteral("rivoline-idle (Rivoline) " RIVOLINE_VERSION "\n");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << IdleCommandLine::usage() << "";
        QTest::newRow("-h") << QStringList{"-h"} << 0 << IdleCommandLine::usage() << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << "";
        QTest::newRow("-version") << QStringList{"-version"} << 0 << version << "";
        // Misuse gives status 2, leaves standard output empty and puts the complaint and the
        // synopsis on standard error, whereas requested help goes to standard output with status
        // 0.
        QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << ""
                                 << "rivoline-idle: --bogus: unknown option\n" + synopsis;
        QTest::newRow("a stop misspelt") << QStringList{"--stop", "--fast"} << 2 << ""
                                         << "rivoline-idle: --fast: unknown option\n" + synopsis;
        QTest::newRow("in the background") << QStringList{"--background", "-v"} << 2 << ""
                                           << "rivoline-idle: -v: unknown option\n" + synopsis;
        // A delay that cannot be used is still left out, and help given.
        QTest::newRow("bad delay and help")
                << QStringList{"--delay", "0", "--help"} << 0 << IdleCommandLine::usage()
                << "rivoline-idle: --delay 0: not from 1 to 86400 seconds; ignored\n";
    }

    void command()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcess process;
        process.start(QStringLiteral(RIVOLINE_IDLE_COMMAND), arguments);
        // Also false when the program could not be started. After a timeout the test returns, and
        // the QProcess destructor kills what still runs.
        QVERIFY(process.waitForFinished(20000));
        // An exit code means something only after a normal exit, so this comes before the status
        // is compared.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // The error text is compared ahead of the status, so a failing run shows what the command
        // said.
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), err);
        QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), out);
        QCOMPARE(process.exitCode(), status);
    }

    void usage()
    {
        const QString usage = IdleCommandLine::usage();
        // An option must begin a line of its own, after two spaces and with a space behind it; a
        // mention inside another option's text does not count.
        for (const char *option : {"--delay", "--restart", "--background", "--stop", "--check",
                                   "--help", "--version"})
            QVERIFY2(usage.contains(QStringLiteral("\n  %1 ").arg(QLatin1String(option))), option);
    }

    void delay_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<int>("expected");

        // The columns are in order of precedence, and 0 in either of the first two passes the
        // choice on to the next.
        QTest::newRow("command line wins") << 3 << 600 << 300 << 3;
        QTest::newRow("then the user's setting") << 0 << 600 << 300 << 600;
        // A desktop delay is shortened by 60 seconds, so 300 gives 240 and the saver starts before
        // the screen is blanked.
        QTest::newRow("GNOME's 5 minutes: 4") << 0 << 0 << 300 << 240;
        QTest::newRow("GNOME's 15 minutes: 14") << 0 << 0 << 900 << 840;
        // 60 less 60 would leave 0, so the result is held at one minute.
        QTest::newRow("GNOME's 1 minute: still a minute") << 0 << 0 << 60 << 60;
        // Both 0, for a desktop that never blanks, and -1, for no desktop setting, lead to the
        // default of 300; neither may go through the subtraction.
        QTest::newRow("GNOME never blanks: 5 minutes") << 0 << 0 << 0 << 300;
        QTest::newRow("no GNOME: 5 minutes") << 0 << 0 << -1 << 300;
    }

    void delay()
    {
        QFETCH(int, given);
        QFETCH(int, stored);
        QFETCH(int, desktop);
        QFETCH(int, expected);
        QCOMPARE(IdleCommand::delayFor(given, stored, desktop), expected);
    }
};

// No window is opened here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestIdleCommandLine)
#include "tst_idlecommandline.moc"
