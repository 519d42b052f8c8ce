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
    explicit SessionLock(const QString &path);
    ~SessionLock();
    SessionLock(const SessionLock &) = delete;
    SessionLock &operator=(const SessionLock &) = delete;

    // The lock's file for the compositor socket `socketPath`, in `folder`.
    static QString pathFor(const QString &folder, const QString &socketPath);

    // Takes the lock for this process; false where another holds it, or
    // the file cannot be made (`why` says which).
    bool acquire(QString *why);

    // The process that holds the lock, 0 where none does.
    qint64 holder() const;

    // Asks the holder to end (SIGTERM) and waits up to `waitMs` for the lock
    // to come free. The process that was asked, 0 where none held it; -1
    // when it still held the lock after the wait.
    qint64 stopHolder(int waitMs) const;

private:
    QString m_path;
    int m_fd = -1;
};

#endif
