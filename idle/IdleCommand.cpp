/*
 * Carries one run from the command line to the exit status. Questions that need no compositor are
 * answered first; then the connection, the session's lock and an idleness source follow in that
 * order, because the lock's path is made from the connection's socket path. Each refusal returns
 * before the event loop starts. Once the source watches, a lost source, a lost compositor or a
 * termination signal quits the loop, and the saver is stopped after it. For --background, the
 * arguments are parsed once more beforehand to decide on the fork.
 */
#include "idle/IdleCommand.h"

#include "idle/BackgroundStart.h"
#include "idle/IdleCommandLine.h"
#include "idle/IdleRunner.h"
#include "idle/MutterIdleSource.h"
#include "idle/SessionLock.h"
#include "idle/TerminationSignals.h"
#include "idle/WaylandIdleSource.h"
#include "idle/WaylandSession.h"
#include "settings/DesktopIdleDelay.h"
#include "settings/IdleDelay.h"
#include "settings/IdleSettings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopedPointer>
#include <QStandardPaths>

#include <cstdio>

namespace {

// How long --stop waits for the instance to end its saver and go.
constexpr int StopWaitMs = 8000;

} // namespace

void IdleCommand::say(const QString &line)
{
    const QByteArray bytes = (QStringLiteral("rivoline-idle: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

QStringList IdleCommand::saverArguments()
{
    return {QStringLiteral("-platform"), QStringLiteral("wayland"), QStringLiteral("/s")};
}

// Zero and negative values both count as absent: 0, 300 and 600 give 300, and the desktop's 600 is
// not looked at.
int IdleCommand::delayFor(int given, int stored, int desktopBlankSeconds)
{
    if (given > 0)
        return given;
    if (stored > 0)
        return stored;
    return IdleDelay::defaultFor(desktopBlankSeconds);
}

// Problems found by this parse are dropped, since run() parses again and says them.
int IdleCommand::startInBackground(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return IdleCommandLine::parse(arguments).detaches() ? BackgroundStart::fork() : -1;
}

int IdleCommand::run(const QStringList &arguments)
{
    const IdleCommandLine line = IdleCommandLine::parse(arguments);
    for (const QString &problem : line.problems)
        say(problem);
    switch (line.action) {
    case IdleCommandLine::Action::Misused:
        std::fputs(IdleCommandLine::synopsis().toLocal8Bit().constData(), stderr);
        return 2;
    case IdleCommandLine::Action::Help:
        std::fputs(IdleCommandLine::usage().toLocal8Bit().constData(), stdout);
        return 0;
    case IdleCommandLine::Action::Version:
        std::fputs(IdleCommandLine::version().toLocal8Bit().constData(), stdout);
        return 0;
    default:
        break;
    }

    WaylandSession wayland;
    QString why;
    // Without a connection there is no socket path to find a lock by, so --stop ends quietly with
    // 0. For --check the exit status is the answer, hence its 1.
    if (!wayland.connectToCompositor(&why)) {
        if (line.action == IdleCommandLine::Action::Stop)
            return 0;
        say(why + QStringLiteral(" (in an X11 session, its screen-saver daemon runs Rivoline); "
                                 "nothing to do"));
        return line.action == IdleCommandLine::Action::Check ? 1 : 0;
    }
    SessionLock lock(SessionLock::pathFor(
            QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
            wayland.socketPath()));

    if (line.action == IdleCommandLine::Action::Stop
        || line.action == IdleCommandLine::Action::Restart) {
        // Negative means the holder outlasted the wait, zero that there was none, and a positive
        // value is the ended process. A restart that finds none goes on without a word.
        const qint64 stopped = lock.stopHolder(StopWaitMs);
        if (stopped < 0) {
            say(QStringLiteral("the instance of this session did not end"));
            return 1;
        }
        if (stopped > 0)
            say(QStringLiteral("ended process %1").arg(stopped));
        else if (line.action == IdleCommandLine::Action::Stop)
            say(QStringLiteral("none runs in this session"));
        if (line.action == IdleCommandLine::Action::Stop)
            return 0;
    }

    // Declared after the connection, so it is destroyed before the object whose address the
    // Wayland source is given.
    QScopedPointer<IdleSource> source;
    const WaylandIdleSource::Protocol protocol = WaylandIdleSource::offeredBy(wayland);
    if (protocol != WaylandIdleSource::Protocol::None)
        source.reset(new WaylandIdleSource(&wayland, protocol));
    else if (MutterIdleSource::offered())
        source.reset(new MutterIdleSource);
    if (!source) {
        say(QStringLiteral("this compositor reports no idleness (no ext-idle-notify-v1, no "
                           "org_kde_kwin_idle, no GNOME idle monitor); nothing to do"));
        return line.action == IdleCommandLine::Action::Check ? 1 : 0;
    }
    // Answered before the lock is taken, so --check also works beside a running instance.
    if (line.action == IdleCommandLine::Action::Check) {
        say(QStringLiteral("idleness comes from %1").arg(source->name()));
        return 0;
    }

    if (!lock.acquire(&why)) {
        say(why + QStringLiteral("; nothing to do"));
        return 0;
    }

    const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/Rivoline.scr");
    if (!QFileInfo(saver).isExecutable()) {
        say(QStringLiteral("the saver %1 is missing").arg(saver));
        return 1;
    }

    QString problem;
    const int stored = IdleSettings().delaySeconds(&problem);
    if (!problem.isEmpty())
        say(problem + QStringLiteral("; the default applies"));
    // The desktop is asked only when neither the command line nor the setting decides; the -1
    // passed otherwise is never used, as delayFor() returns earlier.
    const int delay = delayFor(line.delaySeconds, stored,
                               line.delaySeconds > 0 || stored > 0
                                       ? -1
                                       : DesktopIdleDelay::blankSeconds());

    // Seconds become milliseconds in an int: the longest delay the help names, 86400 s, gives
    // 86400000, which fits in 32 bits.
    if (!source->start(delay * 1000)) {
        say(QStringLiteral("%1 refused to watch for idleness; ending").arg(source->name()));
        return 1;
    }
    say(QStringLiteral("starting Rivoline after %1 s without input (from %2)")
                .arg(delay)
                .arg(source->name()));
    // Must come after the lock is held and the source has started: from here the starter ends with
    // 0, while a return above leaves it the child's own status.
    BackgroundStart::running();

    IdleRunner runner(source.data(), saver, saverArguments());
    QObject::connect(&runner, &IdleRunner::said, &IdleCommand::say);
    QObject::connect(source.data(), &IdleSource::said, &IdleCommand::say);
    int status = 0;
    bool ended = false;
    // The first ending wins: if the source and the compositor are both reported lost, the second
    // call changes neither the status nor the text. The captured locals outlive the loop that
    // calls this.
    const auto end = [&](int code, const QString &text) {
        if (ended)
            return;
        ended = true;
        say(text);
        status = code;
        QCoreApplication::quit();
    };
    QObject::connect(source.data(), &IdleSource::lost, end);
    // The session is over with its compositor, whatever reports idleness
    // (Mutter's watches on a session bus that outlives it among them). Its
    // lock goes at once, for the next login's instance, before the saver is
    // ended.
    QObject::connect(&wayland, &WaylandSession::lost, [&] {
        lock.release();
        end(0, QStringLiteral("the Wayland compositor has gone; ending"));
    });
    TerminationSignals termination;
    // This quits without passing through end(), so the status stays 0 unless a loss was recorded
    // first.
    QObject::connect(&termination, &TerminationSignals::received, &QCoreApplication::quit);
    QCoreApplication::exec();
    runner.stopSaver();
    return status;
}
