/*
 * Drives the idle state machine with invented times, so that no timer, process or session is
 * needed. script() replays each row on a fresh IdleCycle, notes one command name per event and
 * compares the joined names, then the final saverRunning(). deadlines() checks the other half of
 * the contract, the time at which the cycle next wants a tick.
 */
#include "idle/IdleCycle.h"

#include <QtTest>

// The cycle is fed a script of what happened and when; each step's command
// is compared with the expected one.
//   I@t  the session became idle at t ms     R@t  the user came back at t
//   T@t  a deadline's tick at t               E    the saver process ended
// Commands: start, terminate, kill, and - for none.
class TestIdleCycle : public QObject
{
    Q_OBJECT

private:
    static QString commandName(IdleCycle::Command command)
    {
        // Without a default label, a compiler that warns about unhandled enumerators points here
        // when a command is added.
        switch (command) {
        case IdleCycle::Command::StartSaver:
            return QStringLiteral("start");
        case IdleCycle::Command::TerminateSaver:
            return QStringLiteral("terminate");
        case IdleCycle::Command::KillSaver:
            return QStringLiteral("kill");
        case IdleCycle::Command::None:
            break;
        }
        return QStringLiteral("-");
    }

private slots:
    void script_data()
    {
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<bool>("running");

        QTest::newRow("idle starts the saver, which ends on input")
                << "I@0 R@1000 E" << "start - -" << false;
        QTest::newRow("it comes back at the next idleness")
                << "I@0 R@1000 E I@4000 R@5000 E" << "start - - start - -" << false;
        // With the saver already gone, the return at 1000 only makes the next idleness count
        // again.
        QTest::newRow("the saver ends first, the user's return follows")
                << "I@0 E R@1000 I@4000" << "start - - start" << true;
        // The return at 1000 plus 5000 ms gives terminate at 6000, and 2000 ms more gives kill at
        // 8000. The ticks at 5999 and 7999 show that neither comes a millisecond early.
        QTest::newRow("a saver still running 5 s after the return is ended, then killed")
                << "I@0 R@1000 T@5999 T@6000 T@7999 T@8000 E"
                << "start - - terminate - kill -" << false;
        QTest::newRow("ended by terminate: no kill")
                << "I@0 R@1000 T@6000 E T@8000" << "start - terminate - -" << false;
        // Idleness at 6500 finds the old process still running, so nothing starts; nor do it and
        // the return at 6600 move the kill due at 8000.
        QTest::newRow("a hung saver is never started twice")
                << "I@0 R@1000 T@6000 I@6500 R@6600 T@8000 E"
                << "start - terminate - - kill -" << false;
        // Idleness at 3000 calls off the terminate due at 6000, so both later ticks do nothing.
        QTest::newRow("idle again within the grace: the running saver stays")
                << "I@0 R@1000 I@3000 T@6000 T@9000" << "start - - - -" << true;
        // The second idle event has no return before it and starts nothing; the return at 3000
        // makes the one at 6000 count.
        QTest::newRow("a saver that crashes while idle is not restarted until the user was back")
                << "I@0 E I@2000 R@3000 I@6000" << "start - - - start" << true;
        // A start that failed is reported in the same way as a saver that ended.
        QTest::newRow("a failed start leaves no saver running")
                << "I@0 E" << "start -" << false;
    }

    void script()
    {
        QFETCH(QString, events);
        QFETCH(QString, commands);
        QFETCH(bool, running);

        IdleCycle cycle;
        QStringList seen;
        for (const QString &event : events.split(QLatin1Char(' '))) {
            // E has no '@', so its time comes out as 0 and is not used.
            const qint64 at = event.section(QLatin1Char('@'), 1).toLongLong();
            IdleCycle::Command command = IdleCycle::Command::None;
            switch (event.at(0).toLatin1()) {
            case 'I':
                command = cycle.idled(at);
                break;
            case 'R':
                command = cycle.resumed(at);
                break;
            case 'T':
                command = cycle.tick(at);
                break;
            case 'E':
                // Gives back no command, so an E always shows as "-".
                cycle.saverEnded();
                break;
            default:
                QFAIL(qPrintable(event));
            }
            seen << commandName(command);
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), commands);
        QCOMPARE(cycle.saverRunning(), running);
    }

    void deadlines()
    {
        IdleCycle cycle;
        // -1 stands for no deadline. Idleness alone sets none; the user's return does while a
        // saver runs.
        QCOMPARE(cycle.nextDeadline(), qint64(-1));
        cycle.idled(100);
        QCOMPARE(cycle.nextDeadline(), qint64(-1));
        cycle.resumed(1000);
        QCOMPARE(cycle.nextDeadline(), 1000 + IdleCycle::ActiveGraceMs);
        // A tick before the deadline (a timer that fired early) does nothing.
        QCOMPARE(cycle.tick(2000), IdleCycle::Command::None);
        QCOMPARE(cycle.tick(6000), IdleCycle::Command::TerminateSaver);
        QCOMPARE(cycle.nextDeadline(), 6000 + IdleCycle::KillGraceMs);
        cycle.saverEnded();
        // The end of the saver also cancels the pending kill.
        QCOMPARE(cycle.nextDeadline(), qint64(-1));
    }
};

QTEST_APPLESS_MAIN(TestIdleCycle)
#include "tst_idlecycle.moc"
