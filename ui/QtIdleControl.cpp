/*
 * Keeps a check box and a minutes field in step with an autostart entry, a stored delay and a
 * background command. The box acts at once through turn(), while a change of minutes is stored at
 * once but reaches the command through a single-shot timer, which each further change starts anew.
 * The command is started detached; calls with --check or --stop block the caller until they end or
 * the wait runs out.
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

namespace {

// How long the dialog waits for rivoline-idle to answer or to end.
constexpr int CommandWaitMs = 10000;
// Between the last change of the minutes and the restart that takes them.
constexpr int RestartAfterMs = 1000;

} // namespace

QtIdleControl::QtIdleControl(const QString &command, const IdleSettings &settings,
                             const AutostartEntry &entry, QWidget *parent)
    : QWidget(parent), m_command(command), m_settings(settings), m_entry(entry)
{
    m_box = new QCheckBox(tr("&Start Rivoline after"), this);
    m_box->setChecked(m_entry.enabled());
    m_minutes = new QSpinBox(this);
    m_minutes->setAlignment(Qt::AlignRight);
    m_minutes->setRange(1, IdleDelay::MaxSeconds / 60);
    QString problem;
    int seconds = m_settings.delaySeconds(&problem);
    if (!problem.isEmpty())
        Warnings::print(problem + QStringLiteral("; the default applies"));
    // With no positive stored delay, the field shows a default derived from the desktop's blanking
    // time; it is not written back here.
    if (seconds <= 0)
        seconds = IdleDelay::defaultFor(DesktopIdleDelay::blankSeconds());
    m_minutes->setValue(minutesFor(seconds));
    auto *rest = new QLabel(tr("minutes without input"), this);
    rest->setBuddy(m_minutes);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    layout->addWidget(m_minutes);
    layout->addWidget(rest);
    layout->addStretch();
    setToolTip(tr("Where no screen-saver daemon runs (a Wayland session), starts Rivoline on "
                  "every screen after this time without input. The desktop's own lock still "
                  "locks, over Rivoline."));

    m_restart.setSingleShot(true);
    m_restart.setInterval(RestartAfterMs);
    // Connected only after the box and the field hold their first values, as setting those would
    // otherwise write the entry, start the command or store a rounded delay.
    connect(&m_restart, &QTimer::timeout, this, &QtIdleControl::restart);
    connect(m_box, &QCheckBox::toggled, this, &QtIdleControl::turn);
    connect(m_minutes, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int minutes) {
        QString error;
        if (!m_settings.setDelaySeconds(minutes * 60, &error))
            Warnings::print(error);
        if (m_box->isChecked())
            m_restart.start();
    });
}

QtIdleControl::~QtIdleControl()
{
    // The timer dies with the widget, so a pending restart is done now; otherwise a running
    // instance would keep the old delay.
    if (m_restart.isActive())
        restart();
}

QString QtIdleControl::commandBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rivoline-idle");
}

bool QtIdleControl::offered(const QString &command)
{
    if (!QFileInfo(command).isExecutable())
        return false;
    QProcess check;
    check.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    check.start(command, {QStringLiteral("--check")}, QIODevice::ReadOnly);
    // Also false when the command could not be started, not just after a timeout.
    if (!check.waitForFinished(CommandWaitMs)) {
        check.kill();
        check.waitForFinished();
        return false;
    }
    return check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0;
}

int QtIdleControl::minutesFor(int seconds)
{
    // Adding 59 before the division rounds up: 60 seconds give 119 / 60 = 1 and 61 give 120 / 60 =
    // 2. Zero gives 0, which qMax lifts to the field's minimum.
    return qMax(1, (seconds + 59) / 60);
}

void QtIdleControl::turn(bool on)
{
    QString error;
    // A pending restart is dropped first: after switching off it would start the command again,
    // and switching on starts it below anyway.
    m_restart.stop();
    if (on) {
        if (!m_entry.write(m_command, &error)) {
            Warnings::print(error);
            // Without the blocker, unticking the box here would call turn(false), which removes
            // the entry and runs --stop.
            const QSignalBlocker blocker(m_box);
            m_box->setChecked(false);
            return;
        }
        // Detached: it outlives the dialog, for the rest of the session.
        if (!QProcess::startDetached(m_command, {}))
            Warnings::print(QStringLiteral("%1 could not be started").arg(m_command));
    } else {
        if (!m_entry.remove(&error))
            Warnings::print(error);
        runToEnd({QStringLiteral("--stop")});
    }
}

void QtIdleControl::restart()
{
    runToEnd({QStringLiteral("--stop")});
    if (!QProcess::startDetached(m_command, {}))
        Warnings::print(QStringLiteral("%1 could not be started").arg(m_command));
}

// Returns true only for a normal exit with code 0 within CommandWaitMs; the calling thread waits
// meanwhile.
bool QtIdleControl::runToEnd(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(m_command, arguments, QIODevice::NotOpen);
    if (!process.waitForFinished(CommandWaitMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
