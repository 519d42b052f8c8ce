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

namespace {

// A --stop that looks for the holder takes a shared lock for a moment: only
// a lock held longer than this is another instance's.
constexpr int ProbeWaitMs = 500;
// How long a holder may take to write its id after it took the lock.
constexpr int IdWaitMs = 500;

} // namespace

SessionLock::SessionLock(const QString &path, const QString &program)
    : m_path(path), m_program(program)
{
}

SessionLock::~SessionLock()
{
    release();
}

void SessionLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString SessionLock::ownExecutable()
{
    return executableOf(qint64(::getpid()));
}

QString SessionLock::executableOf(qint64 pid)
{
    if (pid <= 0)
        return QString();
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    char target[4096];
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target)
        return QString();
    QByteArray path(target, int(length));
    // What the kernel shows for a file removed or replaced (a package
    // upgrade) since the process started.
    const QByteArray deleted = " (deleted)";
    if (path.endsWith(deleted))
        path.chop(deleted.size());
    return QFile::decodeName(path);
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
    release();
    const QByteArray path = QFile::encodeName(m_path);
    m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0) {
        *why = QStringLiteral("%1 cannot be opened: %2")
                       .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    int error = 0;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno;
        if ((error != EWOULDBLOCK && error != EINTR) || waited.elapsed() >= ProbeWaitMs)
            break;
        QThread::msleep(5);
        error = 0;
    }
    if (error != 0) {
        release();
        if (error == EWOULDBLOCK) {
            const qint64 pid = holder();
            *why = pid > 0 ? QStringLiteral("already running in this session (process %1)").arg(pid)
                           : QStringLiteral("already running in this session");
        } else {
            *why = QStringLiteral("%1 cannot be locked: %2")
                           .arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
        }
        return false;
    }
    const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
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
    qint64 pid = -1;
    QElapsedTimer waited;
    waited.start();
    do {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
            pid = 0;
            break;
        }
        char text[32] = {};
        const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
        const qint64 named = read > 0 ? QByteArray(text, int(read)).trimmed().toLongLong() : 0;
        // The id may still be a previous holder's, by now any other process.
        if (named > 0 && !m_program.isEmpty() && executableOf(named) == m_program) {
            pid = named;
            break;
        }
        QThread::msleep(10);
    } while (waited.elapsed() < IdWaitMs);
    ::close(fd);
    return pid;
}

qint64 SessionLock::stopHolder(int waitMs) const
{
    QElapsedTimer waited;
    waited.start();
    qint64 pid = holder();
    while (pid < 0 && waited.elapsed() < waitMs) {
        QThread::msleep(20);
        pid = holder();
    }
    if (pid <= 0)
        return pid;
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return -1;
    while (waited.elapsed() < waitMs) {
        if (holder() != pid)
            return pid;
        QThread::msleep(20);
    }
    return -1;
}
