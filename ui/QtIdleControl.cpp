/*
 * Ties a switch and a number of minutes to an autostart entry and to the command that serves the
 * current session. Toggling changes the entry first and, if that works, queues a --restart or
 * --stop; a change of minutes is stored at once and queues a --restart after a pause. One child
 * process runs at a time, and its end starts whatever option waits in m_next. The destructor
 * settles what is still pending. The --check query is separate: it needs no control, and
 * QtSettings uses it to decide whether to make one.
 */
#include "ui/QtIdleControl.h"

#include "settings/DesktopIdleDelay.h"
#include "settings/IdleDelay.h"
#include "settings/Warnings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// How long --check may take to answer before the switch is given up.
constexpr int CheckWaitMs = 10000;
// Between the last change of the minutes and the restart that takes them.
constexpr int RestartAfterMs = 1000;
// How long a closing dialog waits for the command it ran to end: longer than
// the command waits for an instance to end.
constexpr int CloseWaitMs = 12000;

const QString RestartOption = QStringLiteral("--restart");
const QString StopOption = QStringLiteral("--stop");

// The signal's parameters are spelled out so that the pointer is clear where finished is
// overloaded.
const auto Finished = QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished);

} // namespace

QtIdleControl::QtIdleControl(const QString &command, const IdleSettings &settings,
                             const AutostartEntry &entry, QWidget *parent)
    : QWidget(parent), m_command(command), m_settings(settings), m_entry(entry)
{
    m_box = new QCheckBox(tr("&Start Rivoline after"), this);
    // Set before toggled is connected, so opening the dialog neither writes the entry nor runs a
    // command.
    m_box->setChecked(m_entry.enabled());
    m_minutes = new QSpinBox(this);
    m_minutes->setAlignment(Qt::AlignRight);
    // The division rounds down, so the highest minutes times 60 stay within MaxSeconds.
    m_minutes->setRange(1, IdleDelay::MaxSeconds / 60);
    QString problem;
    int seconds = m_settings.delaySeconds(&problem);
    if (!problem.isEmpty())
        Warnings::print(problem + QStringLiteral("; the default applies"));
    if (seconds <= 0)
        seconds = IdleDelay::defaultFor(DesktopIdleDelay::blankSeconds());
    // Also before its connection: the value is shown, not stored. A stored 90 seconds appears as 2
    // minutes and stays 90 until the user changes the box.
    m_minutes->setValue(minutesFor(seconds));
    auto *rest = new QLabel(tr("minutes without input"), this);
    rest->setBuddy(m_minutes);
    m_problem = new QLabel(this);
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_problem->hide();

    auto *row = new QHBoxLayout;
    row->addWidget(m_box);
    row->addWidget(m_minutes);
    row->addWidget(rest);
    row->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_problem);
    setToolTip(tr("Where no screen-saver daemon runs (a Wayland session), starts Rivoline on "
                  "every screen after this time without input. The desktop's own lock still "
                  "locks, over Rivoline."));

    // Each start begins the second anew, so stepping quickly from 5 to 9 minutes causes one
    // restart, not four.
    m_restart.setSingleShot(true);
    m_restart.setInterval(RestartAfterMs);
    connect(&m_restart, &QTimer::timeout, this, &QtIdleControl::restart);
    connect(m_box, &QCheckBox::toggled, this, &QtIdleControl::turn);
    connect(m_minutes, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int minutes) {
        QString error;
        if (!m_settings.setDelaySeconds(minutes * 60, &error))
            say(tr("The new time was not kept: %1.").arg(error), error);
        // With the switch off the time is only stored; a restart would start an instance nobody
        // asked for.
        if (m_box->isChecked())
            m_restart.start();
    });

}

void QtIdleControl::whenOffered(const QString &command, QObject *context,
                                const std::function<void(bool)> &answered)
{
    if (!QFileInfo(command).isExecutable()) {
        // Goes through the event loop so that the caller is never answered before this call
        // returns; the context cancels it if destroyed first.
        QTimer::singleShot(0, context, [answered] { answered(false); });
        return;
    }
    // Not the context's child: a widget deletes its children before its
    // connections go, and the answer would reach it half destroyed.
    auto *check = new QProcess;
    auto *limit = new QTimer(check);
    limit->setSingleShot(true);
    // A killed process still emits finished, with a crash status, so running out of time arrives
    // below as false.
    connect(limit, &QTimer::timeout, check, &QProcess::kill);
    // Disconnecting first keeps a second signal from answering again. The deletion is deferred
    // because this runs inside a signal of the process itself.
    const auto done = [check, answered](bool offered) {
        check->disconnect();
        check->deleteLater();
        answered(offered);
    };
    connect(check, Finished, context, [done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0);
    });
    connect(check, &QProcess::errorOccurred, context, [done](QProcess::ProcessError error) {
        // A process that never started emits no finished, so this is its only answer; after a
        // crash, finished follows and answers.
        if (error == QProcess::FailedToStart)
            done(false);
    });
    // Deleting a running QProcess kills it and waits for it, which could emit finished; the
    // disconnect keeps that from calling back for a context that is gone.
    connect(context, &QObject::destroyed, check, [check] {
        check->disconnect();
        delete check;
    });
    check->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    check->start(command, {QStringLiteral("--check")}, QIODevice::ReadOnly);
    limit->start(CheckWaitMs);
}

QtIdleControl::~QtIdleControl()
{
    // The minutes changed less than a second ago. Since turn stops this timer, an active one means
    // the switch is on, and a restart may replace whatever was waiting.
    if (m_restart.isActive())
        m_next = RestartOption;
    // The command under way is waited for rather than killed halfway, and
    // the one after it is left running on its own: both outlive the dialog.
    if (m_running) {
        // Otherwise the end of the wait would call the handler from runNext, which would start the
        // waiting command as a child of this dying widget.
        m_running->disconnect(this);
        m_running->waitForFinished(CloseWaitMs);
    }
    if (!m_next.isEmpty())
        QProcess::startDetached(m_command, argumentsFor(m_next));
}

QString QtIdleControl::commandBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rivoline-idle");
}

int QtIdleControl::minutesFor(int seconds)
{
    // For example, 60 gives 119 / 60 = 1, 61 gives 120 / 60 = 2, and 0 gives 0, raised to 1.
    return qMax(1, (seconds + 59) / 60);
}

QString QtIdleControl::problem() const
{
    // isHidden tells only whether the label itself was hidden, so the text is also reported while
    // the dialog is not on screen.
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void QtIdleControl::say(const QString &problem, const QString &detail)
{
    Warnings::print(detail);
    m_problem->setText(problem);
    m_problem->show();
}

void QtIdleControl::turn(bool on)
{
    QString error;
    // A restart still pending from the minutes would bring the instance back after a --stop; when
    // turning on, the direct restart below covers it.
    m_restart.stop();
    m_problem->hide();
    if (on) {
        if (!m_entry.write(m_command, &error)) {
            //: %1 why, as the system says it
            say(tr("Not turned on: Rivoline cannot be set to start at login, as %1.").arg(error),
                error);
            // Unblocked, setting the box back would call turn again, which would hide the message
            // just shown and try to remove the entry.
            const QSignalBlocker blocker(m_box);
            m_box->setChecked(false);
            return;
        }
        restart();
    } else {
        if (!m_entry.remove(&error)) {
            //: %1 why, as the system says it
            say(tr("Still on: Rivoline would start again at the next login, as %1.").arg(error),
                error);
            const QSignalBlocker blocker(m_box);
            m_box->setChecked(true);
            return;
        }
        stop();
    }
}

void QtIdleControl::restart()
{
    queue(RestartOption);
}

void QtIdleControl::stop()
{
    queue(StopOption);
}

void QtIdleControl::queue(const QString &option)
{
    // Overwrites an option still waiting. If the user switches off and on again while a --restart
    // runs, the --stop is dropped and only the second --restart follows.
    m_next = option;
    runNext();
}

QStringList QtIdleControl::argumentsFor(const QString &option) const
{
    if (option == RestartOption)
        return {RestartOption, QStringLiteral("--background")};
    return {option};
}

void QtIdleControl::runNext()
{
    // Nothing is lost by returning while a command runs, as its end calls this again.
    if (m_running || m_next.isEmpty())
        return;
    // Kept apart because m_next may be replaced during the run, while the failure message must
    // match the command that ran.
    m_runningOption = m_next;
    m_next.clear();
    m_running = new QProcess(this);
    m_running->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcess *process = m_running;
    // `failure` is empty where the command did what it was asked.
    const auto ended = [this, process](const QString &failure) {
        // Ignores a signal from a process that was already dealt with.
        if (m_running != process)
            return;
        process->disconnect(this);
        process->deleteLater();
        // Must be cleared before the runNext call at the end, which would otherwise return at
        // once.
        m_running = nullptr;
        // One that failed while the next one already waits is not said below
        // the switch: the next leaves the session as it alone would.
        if (!failure.isEmpty() && !m_next.isEmpty()) {
            Warnings::print(failure);
        } else if (!failure.isEmpty()) {
            if (m_runningOption == StopOption)
                say(tr("Turned off for the next logins, but Rivoline still starts in this "
                       "session until you log out: %1.")
                            .arg(failure),
                    failure);
            else
                say(tr("Turned on for the next logins, but Rivoline cannot be started now: %1.")
                            .arg(failure),
                    failure);
        }
        runNext();
    };
    const bool stopping = m_runningOption == StopOption;
    const QString notDone = stopping ? tr("%1 --stop did not end it").arg(m_command)
                                     : tr("%1 --restart did not start it").arg(m_command);
    connect(m_running, Finished, this,
            [ended, notDone](int code, QProcess::ExitStatus status) {
                ended(status == QProcess::NormalExit && code == 0 ? QString() : notDone);
            });
    // For --stop, not running the command and running it in vain come to the same for the user, so
    // they share a text.
    const QString notRun = stopping ? notDone : tr("%1 could not be run").arg(m_command);
    connect(m_running, &QProcess::errorOccurred, this,
            [ended, notRun](QProcess::ProcessError error) {
                if (error == QProcess::FailedToStart)
                    ended(notRun);
            });
    // Started only after both signals are connected, so that even an immediate failure to start is
    // noticed.
    m_running->start(m_command, argumentsFor(m_runningOption), QIODevice::NotOpen);
}
