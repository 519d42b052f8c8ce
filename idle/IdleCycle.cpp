#include "idle/IdleCycle.h"

IdleCycle::Command IdleCycle::idled(qint64)
{
    m_idle = true;
    if (m_awaitingReturn)
        return Command::None;
    if (m_saverRunning) {
        // The saver that still runs is wanted again; once a terminate went
        // out, though, it is on its way and is seen to its end.
        if (m_killAt < 0)
            m_terminateAt = -1;
        return Command::None;
    }
    m_saverRunning = true;
    return Command::StartSaver;
}

IdleCycle::Command IdleCycle::resumed(qint64 now)
{
    m_idle = false;
    m_awaitingReturn = false;
    if (m_saverRunning && m_terminateAt < 0 && m_killAt < 0)
        m_terminateAt = now + ActiveGraceMs;
    return Command::None;
}

void IdleCycle::saverEnded()
{
    m_awaitingReturn = m_idle;
    m_saverRunning = false;
    m_terminateAt = -1;
    m_killAt = -1;
}

IdleCycle::Command IdleCycle::tick(qint64 now)
{
    if (m_killAt >= 0 && now >= m_killAt) {
        m_killAt = -1;
        return Command::KillSaver;
    }
    if (m_terminateAt >= 0 && now >= m_terminateAt) {
        m_terminateAt = -1;
        m_killAt = now + KillGraceMs;
        return Command::TerminateSaver;
    }
    return Command::None;
}

qint64 IdleCycle::nextDeadline() const
{
    return m_killAt >= 0 ? m_killAt : m_terminateAt;
}
