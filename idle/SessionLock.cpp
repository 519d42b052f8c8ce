/*
 * Keeps one instance per session with an flock on a file that also holds the owner's process id.
 * acquire() takes the lock and writes the id; the open descriptor m_fd is the lock, so it stays
 * open until the destructor. holder() probes the same file through a descriptor of its own, and
 * stopHolder() polls holder() after sending SIGTERM.
 */
#include "idle/SessionLock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

SessionLock::SessionLock(const QString &path) : m_path(path) {}

SessionLock::~SessionLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// A socket path ending in "wayland-0" gives "rivoline-idle-wayland-0.lock" in `folder`; an empty
// one falls back to "wayland".
QString SessionLock::pathFor(const QString &folder, const QString &socketPath)
{
    QString name = QFileInfo(socketPath).fileName();
    // Only characters that are safe in a file name; what the path held
    // otherwise (an abstract socket's bytes) still tells sessions apart.
    for (QChar &c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.')
            && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        name = QStringLiteral("wayland");
    return folder + QStringLiteral("/rivoline-idle-") + name + QStringLiteral(".lock");
}

bool SessionLock::acquire(QString *why)
{
    const QByteArray path = QFile::encodeName(m_path);
    // There is no O_TRUNC here: the file is opened before the lock is won, and truncating it would
    // erase the current holder's id. O_CLOEXEC keeps programs started later from inheriting the
    // descriptor, which would hold the lock after this process ends.
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        *why = QStringLiteral("%1 cannot be opened: %2")
                       .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since close() may overwrite errno.
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        if (error == EWOULDBLOCK)
            *why = QStringLiteral("already running in this session (process %1)").arg(holder());
        else
            *why = QStringLiteral("%1 cannot be locked: %2")
                           .arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
    // Emptied first, so that no digits of a longer old id remain: "678" written over "12345" would
    // leave a stray 5 on a second line.
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, pid.constData(), size_t(pid.size()), 0) < 0) {
        *why = QStringLiteral("%1 cannot be written: %2")
                       .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

qint64 SessionLock::holder() const
{
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    qint64 pid = 0;
    // A shared lock is refused only while someone holds the exclusive one. If it is granted,
    // nobody owns the file, whatever id is still in it, and closing the descriptor gives the lock
    // back.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        // The holder writes its id just after it takes the lock.
        for (int attempt = 0; attempt < 50 && pid <= 0; ++attempt) {
            char text[32] = {};
            // Reading at offset 0 lets each retry see the file from its start. The 50 tries, 10 ms
            // apart, allow about half a second.
            const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
            pid = read > 0 ? QByteArray(text, int(read)).trimmed().toLongLong() : 0;
            if (pid <= 0)
                QThread::msleep(10);
        }
    }
    ::close(fd);
    return pid > 0 ? pid : 0;
}

qint64 SessionLock::stopHolder(int waitMs) const
{
    const qint64 pid = holder();
    if (pid <= 0)
        return 0;
    // A signal that cannot be sent also gives -1, without any wait.
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return -1;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < waitMs) {
        // Another id counts as success too: the process that was asked has let go and a new one
        // has taken the lock.
        if (holder() != pid)
            return pid;
        QThread::msleep(20);
    }
    return -1;
}
