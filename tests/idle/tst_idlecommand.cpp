#include "idle/SessionLock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QSocketNotifier>
#include <QtTest>

#include <wayland-server.h>

#include <signal.h>

namespace {

const QString MutterService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString MutterPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const char *const SocketName = "wayland-stand-in";

// A Wayland compositor that offers no idle protocol (as GNOME's Mutter),
// dispatched from the test's event loop; ending it closes every client's
// connection, as a compositor that exits does.
class StandInCompositor
{
public:
    // In XDG_RUNTIME_DIR, as libwayland places sockets.
    StandInCompositor()
    {
        m_display = wl_display_create();
        if (wl_display_add_socket(m_display, SocketName) != 0) {
            wl_display_destroy(m_display);
            m_display = nullptr;
            return;
        }
        wl_event_loop *loop = wl_display_get_event_loop(m_display);
        m_notifier.reset(new QSocketNotifier(wl_event_loop_get_fd(loop), QSocketNotifier::Read));
        QObject::connect(m_notifier.data(), &QSocketNotifier::activated, [this, loop] {
            wl_event_loop_dispatch(loop, 0);
            wl_display_flush_clients(m_display);
        });
    }
    ~StandInCompositor() { end(); }

    bool running() const { return m_display; }
    void end()
    {
        m_notifier.reset();
        if (m_display) {
            wl_display_destroy_clients(m_display);
            wl_display_destroy(m_display);
        }
        m_display = nullptr;
    }

private:
    wl_display *m_display = nullptr;
    QScopedPointer<QSocketNotifier> m_notifier;
};

} // namespace

// Mutter's idle monitor on the session bus, as far as rivoline-idle uses it.
class StandInMutter : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    // Watches set and not removed: the id and whether it is an idle one.
    QMap<uint, bool> watches;
    int activeAsked = 0;
    // How many AddUserActiveWatch calls are refused before one is set.
    int refuseActive = 0;
    // AddIdleWatch is never answered, as by a gnome-shell that hangs.
    bool hang = false;

    uint idleWatch() const { return watches.key(true, 0); }
    uint activeWatch() const { return watches.key(false, 0); }
    void fire(uint id) { emit WatchFired(id); }

public slots:
    uint AddIdleWatch(qulonglong interval)
    {
        if (hang) {
            setDelayedReply(true);
            m_unanswered << message();
            return 0;
        }
        m_interval = interval;
        watches.insert(++m_next, true);
        return m_next;
    }
    uint AddUserActiveWatch()
    {
        ++activeAsked;
        if (refuseActive > 0) {
            --refuseActive;
            sendErrorReply(QDBusError::Failed, QStringLiteral("no more watches today"));
            return 0;
        }
        watches.insert(++m_next, false);
        return m_next;
    }
    void RemoveWatch(uint id) { watches.remove(id); }

signals:
    void WatchFired(uint id);

private:
    qulonglong m_interval = 0;
    uint m_next = 0;
    QList<QDBusMessage> m_unanswered;
};

// The command itself (a copy, with a stand-in saver beside it) in a session
// whose compositor is the stand-in above and whose idleness comes from the
// stand-in Mutter: how it ends, and what it does with Mutter's watches.
class TestIdleCommand : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_runtime;
    QString m_command;
    StandInMutter *m_mutter = nullptr;
    QScopedPointer<StandInCompositor> m_compositor;
    QScopedPointer<QProcess> m_process;

    QString lockPath() const
    {
        return SessionLock::pathFor(m_runtime, m_runtime + QLatin1Char('/') + SocketName);
    }
    QList<qint64> savers() const
    {
        QFile file(m_dir.filePath(QStringLiteral("bin/savers")));
        QList<qint64> pids;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : file.readAll().split('\n'))
                if (line.toLongLong() > 0)
                    pids << line.toLongLong();
        }
        return pids;
    }
    // Waited for with the event loop running: the stand-in Mutter answers
    // from it.
    bool ended() const { return m_process->state() == QProcess::NotRunning; }
    QString said() const { return QString::fromLocal8Bit(m_process->readAllStandardError()); }

    QProcessEnvironment session() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromLatin1(SocketName));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        return environment;
    }
    // The program a holder of the session's lock runs.
    QString program() const { return QFileInfo(m_command).canonicalFilePath(); }

    void start(const QStringList &arguments = {QStringLiteral("--delay"), QStringLiteral("1")})
    {
        m_process.reset(new QProcess);
        m_process->setProcessEnvironment(session());
        m_process->start(m_command, arguments);
        QVERIFY(m_process->waitForStarted());
    }

private slots:
    void initTestCase()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            QSKIP("no session bus");
        if (!bus.registerService(MutterService))
            QSKIP("Mutter's idle monitor is taken on this session bus");
        m_mutter = new StandInMutter;
        QVERIFY(bus.registerObject(MutterPath, m_mutter,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));

        m_runtime = m_dir.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(m_runtime));
        QVERIFY(QFile::setPermissions(m_runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                         | QFileDevice::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));

        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("bin"))));
        m_command = m_dir.filePath(QStringLiteral("bin/rivoline-idle"));
        QVERIFY(QFile::copy(QStringLiteral(RIVOLINE_IDLE_COMMAND), m_command));
        QFile saver(m_dir.filePath(QStringLiteral("bin/Rivoline.scr")));
        QVERIFY(saver.open(QIODevice::WriteOnly));
        saver.write("#!/bin/sh\necho $$ >>\"$(dirname \"$0\")/savers\"\nexec sleep 60\n");
        saver.close();
        for (const QString &path : {m_command, saver.fileName()})
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner));
    }

    void init()
    {
        m_compositor.reset(new StandInCompositor);
        QVERIFY(m_compositor->running());
    }

    void cleanup()
    {
        if (m_process && m_process->state() != QProcess::NotRunning) {
            m_process->kill();
            m_process->waitForFinished();
        }
        m_process.reset();
        // An instance left in the background by a test that failed.
        if (const qint64 pid = SessionLock(lockPath(), program()).holder(); pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        m_compositor.reset();
        for (qint64 pid : savers())
            ::kill(pid_t(pid), SIGKILL);
        QFile::remove(m_dir.filePath(QStringLiteral("bin/savers")));
        m_mutter->watches.clear();
        m_mutter->activeAsked = 0;
        m_mutter->refuseActive = 0;
        m_mutter->hang = false;
    }

    // With GNOME's session bus still there, the compositor's end is the
    // session's: the command ends with 0, its saver and its watches with it,
    // and the next login's instance finds the lock free.
    void endsWithTheCompositor()
    {
        start();
        QTRY_VERIFY_WITH_TIMEOUT(m_mutter->idleWatch() != 0, 20000);
        m_mutter->fire(m_mutter->idleWatch());
        QTRY_COMPARE_WITH_TIMEOUT(savers().size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_mutter->activeWatch() != 0, 20000);

        m_compositor->end();
        QTRY_VERIFY2_WITH_TIMEOUT(ended(), "still runs after the compositor ended", 20000);
        const QString lines = said();
        QCOMPARE(m_process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_process->exitCode() == 0, qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("the Wayland compositor has gone; ending")),
                 qPrintable(lines));
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(savers().value(0)), 0) != 0, 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(m_mutter->watches.isEmpty(), "a watch was left set", 10000);
        SessionLock next(lockPath());
        QString why;
        QVERIFY2(next.acquire(&why), qPrintable(why));
    }

    // A refused active watch is said and asked for again; a signal's end
    // takes the watches away too.
    void activeWatchRefused()
    {
        m_mutter->refuseActive = 1;
        start();
        QTRY_VERIFY_WITH_TIMEOUT(m_mutter->idleWatch() != 0, 20000);
        m_mutter->fire(m_mutter->idleWatch());
        QTRY_VERIFY_WITH_TIMEOUT(m_mutter->activeWatch() != 0, 20000);
        QCOMPARE(m_mutter->activeAsked, 2);

        m_process->terminate();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 20000);
        const QString lines = said();
        QVERIFY2(m_process->exitCode() == 0, qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("set no watch for the user's return")),
                 qPrintable(lines));
        QTRY_VERIFY2_WITH_TIMEOUT(m_mutter->watches.isEmpty(), "a watch was left set", 10000);
    }

    // --background ends once the instance runs in a process of its own,
    // where a --stop finds it; where that instance cannot run, with its
    // status.
    void background_data()
    {
        QTest::addColumn<bool>("hang");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        QTest::newRow("runs") << false << 0 << "starting Rivoline after 1 s without input";
        QTest::newRow("refused") << true << 1 << "refused to watch for idleness";
    }

    void background()
    {
        QFETCH(bool, hang);
        QFETCH(int, status);
        QFETCH(QString, line);
        m_mutter->hang = hang;
        start({QStringLiteral("--restart"), QStringLiteral("--background"), QStringLiteral("--delay"),
               QStringLiteral("1")});
        const qint64 started = m_process->processId();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 60000);
        const QString lines = said();
        QCOMPARE(m_process->exitStatus(), QProcess::NormalExit);
        QVERIFY2(m_process->exitCode() == status, qPrintable(lines));
        QVERIFY2(lines.contains(line), qPrintable(lines));

        const SessionLock lock(lockPath(), program());
        const qint64 instance = lock.holder();
        if (status != 0) {
            QCOMPARE(instance, 0);
            return;
        }
        QVERIFY2(instance > 0 && instance != started, qPrintable(QString::number(instance)));
        QCOMPARE(m_mutter->watches.size(), 1);

        QProcess stop;
        stop.setProcessChannelMode(QProcess::ForwardedChannels);
        stop.setProcessEnvironment(session());
        stop.start(m_command, {QStringLiteral("--stop")});
        QTRY_VERIFY_WITH_TIMEOUT(stop.state() == QProcess::NotRunning, 20000);
        QCOMPARE(stop.exitCode(), 0);
        QCOMPARE(lock.holder(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(instance), 0) != 0, 10000);
    }

    // A monitor that never answers (the bus's own timeout is 25 s) holds the
    // command up for a short while only.
    void hungMonitor()
    {
        m_mutter->hang = true;
        QElapsedTimer took;
        took.start();
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 60000);
        const QString lines = said();
        QVERIFY2(took.elapsed() < 15000, qPrintable(QString::number(took.elapsed())));
        QVERIFY2(m_process->exitCode() == 1, qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("refused to watch for idleness")), qPrintable(lines));
    }
};

QTEST_GUILESS_MAIN(TestIdleCommand)
#include "tst_idlecommand.moc"
