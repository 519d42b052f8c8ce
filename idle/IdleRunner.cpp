/*
 * Ties an idle source, the IdleCycle state machine and the saver process together. An event from
 * the source or the timer is fed to the cycle with the current time, the command that comes back
 * is carried out, and rearm() sets the one timer to the cycle's next deadline. The end of the
 * process is fed back too, so that the cycle knows when a saver may start again.
 */
#include "idle/IdleRunner.h"

#include "idle/IdleSource.h"

IdleRunner::IdleRunner(IdleSource *source, const QString &saver, const QStringList &arguments,
                       QObject *parent)
    : QObject(parent), m_source(source), m_saver(saver), m_arguments(arguments)
{
    m_clock.start();
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        // Rearming has to follow tick(), which can set a new deadline: a terminate at 5000 ms
        // makes the kill due at 7000.
        carryOut(m_cycle.tick(now()));
        rearm();
    });
    connect(source, &IdleSource::idled, this, [this] {
        carryOut(m_cycle.idled(now()));
        rearm();
    });
    connect(source, &IdleSource::resumed, this, [this] {
        carryOut(m_cycle.resumed(now()));
        rearm();
    });
    connect(&m_process, &SaverProcess::ended, this, [this](bool cleanly, const QString &how) {
        // Clears both deadlines, so the rearm that follows stops the timer and no late terminate
        // or kill is issued for a saver that has gone.
        m_cycle.saverEnded();
        rearm();
        if (!cleanly)
            emit said(QStringLiteral("the saver %1").arg(how));
    });
}

IdleRunner::~IdleRunner()
{
    // What the saver's end would say or do has no one to hear it now.
    m_process.disconnect(this);
    stopSaver();
}

void IdleRunner::stopSaver()
{
    // Goes to the process directly, past the cycle and its timer, but with the same grace before
    // the kill.
    m_process.stop(int(IdleCycle::KillGraceMs));
}

void IdleRunner::carryOut(IdleCycle::Command command)
{
    switch (command) {
    case IdleCycle::Command::None:
        break;
    case IdleCycle::Command::StartSaver:
        ++m_started;
        // A failed start reports itself through ended(), which tells the
        // cycle that no saver runs.
        m_process.start(m_saver, m_arguments);
        break;
    case IdleCycle::Command::TerminateSaver:
        emit said(QStringLiteral("the saver still runs %1 s after the user came back; ending it")
                          .arg(IdleCycle::ActiveGraceMs / 1000));
        m_process.terminate();
        break;
    case IdleCycle::Command::KillSaver:
        emit said(QStringLiteral("the saver did not end when asked; killing it"));
        m_process.kill();
        break;
    }
}

void IdleRunner::rearm()
{
    // Starting a running timer replaces its old deadline. An overdue one is clamped to 0, as at
    // 12300 for a deadline of 12000, and fires on the next pass of the event loop. Should the
    // timer fire slightly early, tick() returns None and the remainder is armed here.
    const qint64 deadline = m_cycle.nextDeadline();
    if (deadline < 0)
        m_deadline.stop();
    else
        m_deadline.start(int(qMax<qint64>(0, deadline - now())));
}
