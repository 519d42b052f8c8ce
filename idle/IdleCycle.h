#ifndef RIVOLINE_IDLECYCLE_H
#define RIVOLINE_IDLECYCLE_H

#include <QtGlobal>

// When to start and end the saver, from what the session reports, decided
// without a compositor or a process: the caller feeds in what happened with
// the time (milliseconds of a monotonic clock) and carries out the command
// it gets back.
//
// There is never more than one saver: while one runs, idleness starts none,
// also when it hangs or was not yet seen to end. A saver that ends by itself
// while the session is still idle (it crashed, or could not draw) is not
// started again until the user was back and the session is idle anew, so a
// broken saver cannot be restarted in a loop. A saver still running
// ActiveGraceMs after the user came back is ended, and killed if it is still
// there KillGraceMs later.
class IdleCycle
{
public:
    enum class Command { None, StartSaver, TerminateSaver, KillSaver };

    static constexpr qint64 ActiveGraceMs = 5000;
    static constexpr qint64 KillGraceMs = 2000;

    Command idled(qint64 now);
    Command resumed(qint64 now);
    // The saver process is gone (or never started).
    void saverEnded();
    // What is due at `now`, the time nextDeadline() named or later.
    Command tick(qint64 now);

    // When tick() has something to do; -1 when nothing is pending.
    qint64 nextDeadline() const;

    bool idle() const { return m_idle; }
    bool saverRunning() const { return m_saverRunning; }

private:
    bool m_idle = false;
    bool m_saverRunning = false;
    // The saver ended while the session was idle: none starts again until
    // the user was back.
    bool m_awaitingReturn = false;
    qint64 m_terminateAt = -1;
    qint64 m_killAt = -1;
};

#endif
