#include "support/TimeLimits.h"
#include "support/XServer.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

// The real executable as daemons, shells and terminals start it: the runs
// that draw while the user is away give way to the user's work in every
// thread (nice 10), and in an autogroup of their own (nice 10) where they
// can have one without lowering anybody else; the settings dialog keeps its
// priority.
class PriorityTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void priority_data();
    void priority();

private:
    QScopedPointer<XServer> m_x;
    QTemporaryDir m_dir;
    QString m_executable;
};

namespace {

struct ThreadState
{
    qint64 tid = 0;
    QString name;
    int nice = 0;
    int policy = 0;
};

// Every thread's name, nice value and scheduling policy, from
// /proc/PID/task/*/stat (fields 19 and 41; the name, in parentheses, may
// hold spaces).
QList<ThreadState> threads(qint64 pid)
{
    QList<ThreadState> result;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + "/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        // fields[0] is field 3 (the state).
        if (open < 0 || close < open || fields.size() < 39)
            continue;
        ThreadState thread;
        thread.tid = tid.toLongLong();
        thread.name = QString::fromUtf8(text.mid(open + 1, close - open - 1));
        thread.nice = fields.at(16).toInt();
        thread.policy = fields.at(38).toInt();
        result.append(thread);
    }
    return result;
}

QByteArray autogroup(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/autogroup").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

QByteArray autogroupName(const QByteArray &text)
{
    return text.split(' ').value(0);
}

bool autogroupsEnabled()
{
    QFile file(QStringLiteral("/proc/sys/kernel/sched_autogroup_enabled"));
    return file.open(QIODevice::ReadOnly) && file.readAll().trimmed() == "1";
}

bool hasDriverThreads(qint64 pid)
{
    const QList<ThreadState> list = threads(pid);
    return std::any_of(list.cbegin(), list.cend(),
                       [](const ThreadState &t) { return t.name.startsWith("llvmpipe"); });
}

// The two pids the launch line wrote: its shell's and the saver's.
QList<qint64> launched(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.readAll().endsWith('\n'))
        return {};
    file.seek(0);
    const QList<QByteArray> words = file.readAll().simplified().split(' ');
    if (words.size() != 2)
        return {};
    return { words.at(0).toLongLong(), words.at(1).toLongLong() };
}

QString describe(const QList<ThreadState> &list)
{
    QStringList lines;
    for (const ThreadState &t : list)
        lines << QStringLiteral("%1 %2 nice %3 policy %4").arg(t.tid).arg(t.name).arg(t.nice).arg(t.policy);
    return lines.join(QStringLiteral("; "));
}

} // namespace

void PriorityTest::initTestCase()
{
    m_x.reset(new XServer({ "640x480x24" }));
    QVERIFY(m_x->isRunning());
    QVERIFY(m_dir.isValid());
    m_executable = m_dir.filePath("Rivoline.scr");
    QVERIFY(QFile::copy(RIVOLINE_EXECUTABLE, m_executable));
    QFile ini(m_dir.filePath("Rivoline.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[General]\nCount=5\nPlasma=false\nRotate=false\n");
}

void PriorityTest::priority_data()
{
    QTest::addColumn<QString>("launch");
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<bool>("lowered");
    QTest::addColumn<bool>("ownAutogroup");

    // Each launch is a shell line run in a new session (setsid) with no
    // terminal, or in a terminal of its own (script). "$@" is the saver's
    // command; PIDFILE receives the shell's pid and the saver's. The shell
    // stays in the session beside the saver, as a daemon or the user's work
    // would.
    const QString shared = QStringLiteral("\"$@\" & echo $$ $! >\"$PIDFILE\"; wait");
    // A shell with job control makes each job lead a process group of its
    // own, which cannot start a session.
    const QString leader = QStringLiteral(
            "perl -e 'setpgrp(0, 0); exec @ARGV' \"$@\" & echo $$ $! >\"$PIDFILE\"; wait");
    const QStringList saver{ "/s" };

    QTest::newRow("saver, session shared with its starter") << shared << saver << true << true;
    QTest::newRow("saver leading a process group") << leader << saver << true << false;
    QTest::newRow("saver from a terminal") << QStringLiteral("terminal") << saver << true << false;
    QTest::newRow("preview in a daemon's window")
            << shared << QStringList{ "/p", "HOST" } << true << true;
    QTest::newRow("settings dialog") << shared << QStringList() << false << false;
}

void PriorityTest::priority()
{
    QFETCH(QString, launch);
    QFETCH(QStringList, mode);
    QFETCH(bool, lowered);
    QFETCH(bool, ownAutogroup);

    // A window of the test's own stands in for the daemon's.
    xcb_connection_t *connection = nullptr;
    const auto disconnect = qScopeGuard([&] {
        if (connection)
            xcb_disconnect(connection);
    });
    if (mode.value(1) == "HOST") {
        connection = xcb_connect(qPrintable(m_x->display()), nullptr);
        QVERIFY(!xcb_connection_has_error(connection));
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_window_t host = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, host, screen->root, 0, 0, 320, 240, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        xcb_map_window(connection, host);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        mode[1] = QString::number(host);
    }

    const QString pidFile = m_dir.filePath("pid");
    QFile::remove(pidFile);
    QProcessEnvironment env = m_x->environment();
    env.insert("PIDFILE", pidFile);
    env.insert("SHELL", "/bin/sh");
    QProcess starter;
    starter.setProcessEnvironment(env);
    starter.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (launch == "terminal") {
        // script gives the shell a terminal of its own; the saver is its
        // child, not a group leader, and could start a session, but then
        // Ctrl-C in the terminal would no longer reach it.
        const QString line = QStringLiteral("'%1' %2 & echo $$ $! >\"$PIDFILE\"; wait")
                                     .arg(m_executable, mode.join(' '));
        starter.start("script", { "-q", "-e", "-c", line, "/dev/null" });
    } else {
        starter.start("setsid", QStringList{ "sh", "-c", launch, "sh", m_executable } + mode);
    }
    QVERIFY(starter.waitForStarted(limitMs(5000)));

    QTRY_VERIFY_WITH_TIMEOUT(launched(pidFile).size() == 2, limitMs(5000));
    const qint64 shell = launched(pidFile).at(0);
    const qint64 pid = launched(pidFile).at(1);
    const auto stop = qScopeGuard([&] {
        ::kill(pid_t(pid), SIGTERM);
        if (!starter.waitForFinished(limitMs(15000))) {
            ::kill(pid_t(pid), SIGKILL);
            starter.kill();
            starter.waitForFinished(limitMs(5000));
        }
    });

    // Wait for the OpenGL driver's threads, the ones that draw: they must
    // have come with the priority of the thread that made them.
    QTRY_VERIFY_WITH_TIMEOUT(hasDriverThreads(pid), limitMs(20000));
    const QList<ThreadState> list = threads(pid);
    QVERIFY(list.size() > 1);

    const int ownNice = ::getpriority(PRIO_PROCESS, 0);
    const int ownPolicy = ::sched_getscheduler(0);
    for (const ThreadState &t : list) {
        if (lowered) {
            // Mesa moves its shader-cache thread to the batch class at nice
            // 19 itself.
            const bool driverCache = t.policy == SCHED_BATCH && t.nice == 19
                    && !t.name.startsWith("llvmpipe") && t.tid != pid;
            // Lowered to 10, never raised.
            QVERIFY2((t.nice == std::max(ownNice, 10) && t.policy == SCHED_OTHER) || driverCache,
                     qPrintable(describe(list)));
        } else if (t.name.startsWith("llvmpipe") || t.tid == pid) {
            // The main thread and the driver's drawing threads.
            QVERIFY2(t.nice == ownNice && t.policy == ownPolicy, qPrintable(describe({ t })));
        }
    }

    if (!autogroupsEnabled())
        return;
    const QByteArray saverGroup = autogroup(pid);
    const QByteArray shellGroup = autogroup(shell);
    QVERIFY2(!saverGroup.isEmpty() && !shellGroup.isEmpty(), saverGroup + " / " + shellGroup);
    const QByteArray detail = "saver " + saverGroup + ", its starter " + shellGroup;
    // Whatever the saver does, the group of the process that started it
    // keeps its nice value.
    QVERIFY2(shellGroup.endsWith(" nice 0"), detail);
    if (ownAutogroup) {
        QCOMPARE(::getsid(pid_t(pid)), pid_t(pid));
        QVERIFY2(autogroupName(saverGroup) != autogroupName(shellGroup), detail);
        QVERIFY2(saverGroup.endsWith(" nice 10"), detail);
    } else {
        QVERIFY2(autogroupName(saverGroup) == autogroupName(shellGroup), detail);
    }
}

QTEST_GUILESS_MAIN(PriorityTest)
#include "tst_priority_e2e.moc"
