#include "idle/IdleCommand.h"
#include "idle/IdleCommandLine.h"
#include "settings/IdleDelay.h"

#include <QtTest>

Q_DECLARE_METATYPE(IdleCommandLine::Action)

class TestIdleCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<IdleCommandLine::Action>("action");
        QTest::addColumn<int>("delay");
        QTest::addColumn<QString>("problems");

        using A = IdleCommandLine::Action;
        QTest::newRow("nothing") << QStringList() << A::Run << 0 << "";
        QTest::newRow("--delay 3") << QStringList{"--delay", "3"} << A::Run << 3 << "";
        QTest::newRow("-delay 90") << QStringList{"-delay", "90"} << A::Run << 90 << "";
        QTest::newRow("--delay=600") << QStringList{"--delay=600"} << A::Run << 600 << "";
        QTest::newRow("a day") << QStringList{"--delay", "86400"} << A::Run << 86400 << "";
        QTest::newRow("later wins") << QStringList{"--delay", "5", "--delay", "7"} << A::Run << 7
                                    << "";
        QTest::newRow("zero") << QStringList{"--delay", "0"} << A::Run << 0
                              << "--delay 0: not from 1 to 86400 seconds; ignored";
        QTest::newRow("negative") << QStringList{"--delay=-5"} << A::Run << 0
                                  << "--delay -5: not from 1 to 86400 seconds; ignored";
        QTest::newRow("beyond a day") << QStringList{"--delay", "86401"} << A::Run << 0
                                      << "--delay 86401: not from 1 to 86400 seconds; ignored";
        QTest::newRow("beyond int") << QStringList{"--delay", "99999999999"} << A::Run << 0
                                    << "--delay 99999999999: not from 1 to 86400 seconds; ignored";
        QTest::newRow("not a number") << QStringList{"--delay", "abc"} << A::Run << 0
                                      << "--delay abc: not a whole number of seconds; ignored";
        QTest::newRow("a fraction") << QStringList{"--delay", "2.5"} << A::Run << 0
                                    << "--delay 2.5: not a whole number of seconds; ignored";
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
        QTest::newRow("unknown") << QStringList{"--fps", "/s"} << A::Run << 0
                                 << "--fps: unknown option; ignored|/s: unknown option; ignored";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(IdleCommandLine::Action, action);
        QFETCH(int, delay);
        QFETCH(QString, problems);

        const IdleCommandLine line =
                IdleCommandLine::parse(QStringList{"/usr/bin/rivoline-idle"} + arguments);
        QCOMPARE(line.action, action);
        QCOMPARE(line.delaySeconds, delay);
        QCOMPARE(line.problems.join(QLatin1Char('|')), problems);
    }

    void delay_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<int>("expected");

        QTest::newRow("command line wins") << 3 << 600 << 300 << 3;
        QTest::newRow("then the user's setting") << 0 << 600 << 300 << 600;
        QTest::newRow("GNOME's 5 minutes: 4") << 0 << 0 << 300 << 240;
        QTest::newRow("GNOME's 15 minutes: 14") << 0 << 0 << 900 << 840;
        QTest::newRow("GNOME's 1 minute: still a minute") << 0 << 0 << 60 << 60;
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

QTEST_APPLESS_MAIN(TestIdleCommandLine)
#include "tst_idlecommandline.moc"
