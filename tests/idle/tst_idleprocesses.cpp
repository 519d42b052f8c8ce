#include "idle/IdleRunner.h"
#include "idle/IdleSource.h"
#include "idle/SessionLock.h"

#include <QtTest>

#include <signal.h>
#include <unistd.h>

namespace {

// Stands in for the compositor: the test says when the session is idle.
class ScriptedSource : public IdleSource
{
public:
    QString name() const override { return QStringLiteral("a script"); }
    bool start(int) override { return true; }
    void becomeIdle() { emit idled(); }
    void comeBack() { emit resumed(); }
};

const QString Shell = QStringLiteral("/bin/sh");

// A saver that ignores SIGTERM and input: only SIGKILL ends it.
const QStringList Hung = {QStringLiteral("-c"),
                          QStringLiteral("trap '' TERM; while :; do sleep 0.1; done")};
// A saver that runs until it is asked to end.
const QStringList Obedient = {QStringLiteral("-c"), QStringLiteral("exec sleep 60")};
// A saver that crashes at once.
const QStringList Crashing = {QStringLiteral("-c"), QStringLiteral("kill -SEGV $$")};

} // namespace

class TestIdleProcesses : public QObject
{
    Q_OBJECT

private slots:
    void aSaverPerIdleness()
    {
        ScriptedSource source;
        IdleRunner runner(&source, Shell, Obedient);
        source.becomeIdle();
        QVERIFY(runner.saverRunning());
        // A second report while it runs starts no second saver.
        source.becomeIdle();
        QCOMPARE(runner.saversStarted(), 1);
        // Back within the grace: the obedient saver is asked to end then.
        source.comeBack();
        QTRY_VERIFY_WITH_TIMEOUT(!runner.saverRunning(), 30000);
        source.becomeIdle();
        QCOMPARE(runner.saversStarted(), 2);
        QVERIFY(runner.saverRunning());
    }

    void aHungSaverIsKilled()
    {
        ScriptedSource source;
        QStringList said;
        IdleRunner runner(&source, Shell, Hung);
        connect(&runner, &IdleRunner::said, this, [&said](const QString &line) { said << line; });
        source.becomeIdle();
        QVERIFY(runner.saverRunning());
        QElapsedTimer sinceReturn;
        sinceReturn.start();
        source.comeBack();
        // Not before the grace is over.
        QTest::qWait(int(IdleCycle::ActiveGraceMs) / 2);
        QVERIFY(runner.saverRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!runner.saverRunning(), 60000);
        QVERIFY(sinceReturn.elapsed() >= IdleCycle::ActiveGraceMs + IdleCycle::KillGraceMs);
        QCOMPARE(said.size(), 3);
        QVERIFY2(said.at(0).contains(QStringLiteral("after the user came back")), qPrintable(said.at(0)));
        QVERIFY2(said.at(1).contains(QStringLiteral("killing")), qPrintable(said.at(1)));
        QVERIFY2(said.at(2).contains(QStringLiteral("signal")), qPrintable(said.at(2)));
        QCOMPARE(runner.saversStarted(), 1);
    }

    void aCrashingSaverIsNotRestartedInALoop()
    {
        ScriptedSource source;
        QStringList said;
        IdleRunner runner(&source, Shell, Crashing);
        connect(&runner, &IdleRunner::said, this, [&said](const QString &line) { said << line; });
        source.becomeIdle();
        QTRY_VERIFY_WITH_TIMEOUT(!runner.saverRunning(), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(said, QStringList{"the saver ended by a signal"}, 30000);
        source.becomeIdle();
        QCOMPARE(runner.saversStarted(), 1);
        source.comeBack();
        source.becomeIdle();
        QCOMPARE(runner.saversStarted(), 2);
    }

    void aMissingSaverIsSaid()
    {
        ScriptedSource source;
        QStringList said;
        IdleRunner runner(&source, QStringLiteral("/nonexistent/Rivoline.scr"), {});
        connect(&runner, &IdleRunner::said, this, [&said](const QString &line) { said << line; });
        source.becomeIdle();
        QTRY_COMPARE_WITH_TIMEOUT(said.size(), 1, 30000);
        QVERIFY2(said.at(0).startsWith(QStringLiteral("the saver could not be started")),
                 qPrintable(said.at(0)));
        QVERIFY(!runner.saverRunning());
    }

    // Destroying the runner (the command ending) takes a running saver,
    // even a hung one, with it.
    void endingTakesTheSaver()
    {
        ScriptedSource source;
        qint64 pid = 0;
        {
            IdleRunner runner(&source, Shell, Hung);
            source.becomeIdle();
            QVERIFY(runner.saverRunning());
            pid = runner.saverProcessId();
        }
        QVERIFY(pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pid), 0) != 0, 10000);
    }

    void lockPaths_data()
    {
        QTest::addColumn<QString>("socket");
        QTest::addColumn<QString>("lock");

        QTest::newRow("wayland-0") << "/run/user/1000/wayland-0"
                                   << "/run/user/1000/rivoline-idle-wayland-0.lock";
        QTest::newRow("odd name") << "/tmp/x/my session$1" << "/run/user/1000/rivoline-idle-my_session_1.lock";
        QTest::newRow("unknown") << "" << "/run/user/1000/rivoline-idle-wayland.lock";
    }

    void lockPaths()
    {
        QFETCH(QString, socket);
        QFETCH(QString, lock);
        QCOMPARE(SessionLock::pathFor(QStringLiteral("/run/user/1000"), socket), lock);
    }

    void oneInstance()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rivoline-idle-wayland-1.lock"));
        QString why;
        {
            SessionLock first(path);
            QCOMPARE(first.holder(), qint64(0));
            QVERIFY2(first.acquire(&why), qPrintable(why));
            QCOMPARE(first.holder(), qint64(::getpid()));
            SessionLock second(path);
            QVERIFY(!second.acquire(&why));
            QCOMPARE(why, QStringLiteral("already running in this session (process %1)")
                                  .arg(::getpid()));
        }
        // Gone with its holder; the file left behind stops no one.
        QVERIFY(QFileInfo::exists(path));
        SessionLock again(path);
        QCOMPARE(again.holder(), qint64(0));
        QVERIFY2(again.acquire(&why), qPrintable(why));
    }

    // --stop: the holder, another process, is asked to end and gone.
    void stopTheHolder()
    {
        const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        if (flock.isEmpty())
            QSKIP("no flock command");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rivoline-idle-wayland-2.lock"));
        QProcess holder;
        // The shell writes its id into the file, then becomes the locking
        // process; --close keeps the lock out of its child.
        holder.start(Shell, {QStringLiteral("-c"),
                             QStringLiteral("echo $$ >\"$0\"; exec \"$1\" --close \"$0\" sleep 20"),
                             path, flock});
        QVERIFY(holder.waitForStarted());
        const SessionLock lock(path);
        QTRY_COMPARE_WITH_TIMEOUT(lock.holder(), holder.processId(), 10000);
        QCOMPARE(lock.stopHolder(10000), holder.processId());
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
        QCOMPARE(lock.holder(), qint64(0));
        QCOMPARE(lock.stopHolder(1000), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestIdleProcesses)
#include "tst_idleprocesses.moc"
