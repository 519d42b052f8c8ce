#include "idle/IdleRunner.h"
#include "idle/IdleSource.h"
#include "idle/SessionLock.h"
#include "idle/TerminationSignals.h"

#include <QtTest>

#include <chrono>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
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

    // A look for the holder (a --stop) takes a shared lock for a moment:
    // an instance starting then is not "already running".
    void aLookIsNoInstance()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rivoline-idle-wayland-3.lock"));
        const int look = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT, 0600);
        QVERIFY(look >= 0);
        QCOMPARE(::flock(look, LOCK_SH | LOCK_NB), 0);
        std::thread done([look] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::close(look);
        });
        SessionLock lock(path);
        QString why;
        const bool acquired = lock.acquire(&why);
        done.join();
        QVERIFY2(acquired, qPrintable(why));
        QCOMPARE(lock.holder(), qint64(::getpid()));
    }

    // --stop: the holder, another process, is asked to end and gone; a
    // process the file names that does not run the program is never asked,
    // as the id may be a previous holder's, written over only after the
    // lock was taken.
    void stopTheHolder()
    {
        const QString flock = QStandardPaths::findExecutable(QStringLiteral("flock"));
        if (flock.isEmpty())
            QSKIP("no flock command");
        const QString flockProgram = QFileInfo(flock).canonicalFilePath();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rivoline-idle-wayland-2.lock"));
        QProcess holder;
        // The shell writes its id into the file, then becomes the locking
        // process; --close keeps the lock out of its child.
        holder.start(Shell, {QStringLiteral("-c"),
                             QStringLiteral("echo $$ >\"$0\"; exec \"$1\" --close \"$0\" sleep 20"),
                             path, flock});
        QVERIFY(holder.waitForStarted());
        const SessionLock lock(path, flockProgram);
        QTRY_COMPARE_WITH_TIMEOUT(lock.holder(), holder.processId(), 10000);

        // Held by a process of another program, as far as this one knows.
        const SessionLock ours(path);
        QCOMPARE(ours.holder(), qint64(-1));
        QCOMPARE(ours.stopHolder(300), qint64(-1));
        QCOMPARE(holder.state(), QProcess::Running);

        QProcess other;
        other.start(QStringLiteral("sleep"), {QStringLiteral("20")});
        QVERIFY(other.waitForStarted());
        const QByteArray previous = QByteArray::number(other.processId()) + '\n';
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(previous), qint64(previous.size()));
        }
        QCOMPARE(lock.holder(), qint64(-1));
        QCOMPARE(lock.stopHolder(300), qint64(-1));
        QVERIFY(!other.waitForFinished(200));
        other.kill();
        other.waitForFinished();
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::number(holder.processId()) + '\n');
        }

        QCOMPARE(lock.stopHolder(10000), holder.processId());
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
        QCOMPARE(lock.holder(), qint64(0));
        QCOMPARE(lock.stopHolder(1000), qint64(0));
    }

    // The command's SIGTERM, SIGINT and SIGHUP: an ignore it was started
    // with stays, and the handler leaves errno as it found it, also when
    // its write fails on a full pipe.
    void terminationSignals()
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        struct sigaction before = {};
        QCOMPARE(::sigaction(SIGHUP, &ignore, &before), 0);
        int received = 0;
        {
            TerminationSignals termination;
            connect(&termination, &TerminationSignals::received, this, [&received] { ++received; });
            struct sigaction now = {};
            QCOMPARE(::sigaction(SIGHUP, nullptr, &now), 0);
            const bool stillIgnored = now.sa_handler == SIG_IGN;
            ::sigaction(SIGHUP, &before, nullptr);
            QVERIFY(stillIgnored);
            QCOMPARE(::sigaction(SIGTERM, nullptr, &now), 0);
            QVERIFY(now.sa_handler != SIG_IGN && now.sa_handler != SIG_DFL);

            // More than a pipe holds (64 KiB), before the loop reads it.
            int changed = 0;
            for (int i = 0; i < 70000; ++i) {
                errno = EDOM;
                ::raise(SIGTERM);
                changed += errno != EDOM;
            }
            QCOMPARE(changed, 0);
            QTRY_VERIFY_WITH_TIMEOUT(received > 0, 10000);
        }
    }
};

QTEST_GUILESS_MAIN(TestIdleProcesses)
#include "tst_idleprocesses.moc"
