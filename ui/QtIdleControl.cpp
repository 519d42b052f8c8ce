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

const auto Finished = QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished);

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
    if (seconds <= 0)
        seconds = IdleDelay::defaultFor(DesktopIdleDelay::blankSeconds());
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

    m_restart.setSingleShot(true);
    m_restart.setInterval(RestartAfterMs);
    connect(&m_restart, &QTimer::timeout, this, &QtIdleControl::restart);
    connect(m_box, &QCheckBox::toggled, this, &QtIdleControl::turn);
    connect(m_minutes, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int minutes) {
        QString error;
        if (!m_settings.setDelaySeconds(minutes * 60, &error))
            say(tr("The new time was not kept: %1.").arg(error), error);
        if (m_box->isChecked())
            m_restart.start();
    });

}

void QtIdleControl::whenOffered(const QString &command, QObject *context,
                                const std::function<void(bool)> &answered)
{
    if (!QFileInfo(command).isExecutable()) {
        QTimer::singleShot(0, context, [answered] { answered(false); });
        return;
    }
    // Not the context's child: a widget deletes its children before its
    // connections go, and the answer would reach it half destroyed.
    auto *check = new QProcess;
    auto *limit = new QTimer(check);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, check, &QProcess::kill);
    const auto done = [check, answered](bool offered) {
        check->disconnect();
        check->deleteLater();
        answered(offered);
    };
    connect(check, Finished, context, [done](int code, QProcess::ExitStatus status) {
        done(status == QProcess::NormalExit && code == 0);
    });
    connect(check, &QProcess::errorOccurred, context, [done](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            done(false);
    });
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
    // Neither waits for the command: both outlive the dialog.
    if (m_stop) {
        cancelStop();
        QProcess::startDetached(m_command, {QStringLiteral("--stop")});
    }
    if (m_restart.isActive())
        restart();
}

QString QtIdleControl::commandBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rivoline-idle");
}

int QtIdleControl::minutesFor(int seconds)
{
    return qMax(1, (seconds + 59) / 60);
}

QString QtIdleControl::problem() const
{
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
    m_restart.stop();
    m_problem->hide();
    if (on) {
        if (!m_entry.write(m_command, &error)) {
            //: %1 why, as the system says it
            say(tr("Not turned on: Rivoline cannot be set to start at login, as %1.").arg(error),
                error);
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
    // --restart ends an instance still there (one a --stop just asked to
    // end among them) before it runs; detached, it outlives the dialog.
    cancelStop();
    if (!QProcess::startDetached(m_command, {QStringLiteral("--restart")})) {
        const QString why = tr("%1 could not be run").arg(m_command);
        say(tr("Turned on for the next logins, but Rivoline cannot be started now: %1.").arg(why),
            why);
    }
}

void QtIdleControl::stop()
{
    cancelStop();
    m_stop = new QProcess(this);
    m_stop->setProcessChannelMode(QProcess::ForwardedChannels);
    QProcess *process = m_stop;
    const auto failed = [this, process] {
        if (m_stop != process)
            return;
        m_stop->deleteLater();
        m_stop = nullptr;
        const QString why = tr("%1 --stop did not end it").arg(m_command);
        say(tr("Turned off for the next logins, but Rivoline still starts in this session "
               "until you log out: %1.")
                    .arg(why),
            why);
    };
    connect(m_stop, Finished, this, [this, process, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            failed();
        } else if (m_stop == process) {
            m_stop->deleteLater();
            m_stop = nullptr;
        }
    });
    connect(m_stop, &QProcess::errorOccurred, this, [failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            failed();
    });
    m_stop->start(m_command, {QStringLiteral("--stop")}, QIODevice::NotOpen);
}

void QtIdleControl::cancelStop()
{
    if (!m_stop)
        return;
    QProcess *process = m_stop;
    m_stop = nullptr;
    process->disconnect(this);
    process->kill();
    process->waitForFinished(1000);
    delete process;
}
