#ifndef RIVOLINE_SESSIONLOCK_H
#define RIVOLINE_SESSIONLOCK_H

#include <QString>

// One rivoline-idle per session: a file in the user's runtime folder, named
// after the session's Wayland socket, locked for as long as the instance
// runs and holding its process id. The kernel drops the lock with the
// process, however it ends, so a stale file never stops a new instance.
class SessionLock
{
public:
    // Only a process of `program` (an executable's path; by default this
    // process's own) counts as the lock's holder.
    explicit SessionLock(const QString &path, const QString &program = ownExecutable());
    ~SessionLock();
    SessionLock(const SessionLock &) = delete;
    SessionLock &operator=(const SessionLock &) = delete;

    // The lock's file for the compositor socket `socketPath`, in `folder`.
    static QString pathFor(const QString &folder, const QString &socketPath);

    // The path of this process's executable.
    static QString ownExecutable();
    // The executable process `pid` runs, empty where it cannot be told (no
    // such process, or another user's). One replaced on disk since it
    // started still counts as that path.
    static QString executableOf(qint64 pid);

    // Takes the lock for this process; false where another holds it, or
    // the file cannot be made (`why` says which).
    bool acquire(QString *why);
    // Lets the lock go before the object does, for a new instance of the
    // session to take it at once.
    void release();

    // The process that holds the lock, 0 where none does; -1 where the lock
    // is held but the file names no process of the program (yet: a holder
    // writes its id just after it takes the lock, so the file may still hold
    // the id of a previous one, which may now be any other process).
    qint64 holder() const;

    // Asks the holder to end (SIGTERM) and waits up to `waitMs` for the lock
    // to come free. The process that was asked, 0 where none held it; -1
    // when the lock was still held after the wait (also by a process never
    // known, which is never signalled).
    qint64 stopHolder(int waitMs) const;

private:
    QString m_path;
    QString m_program;
    int m_fd = -1;
};

#endif
