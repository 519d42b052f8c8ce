#include "settings/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

AtomicFile::FaultHook &faultHook()
{
    static AtomicFile::FaultHook hook;
    return hook;
}

// The error a test's hook injects into this step, or 0.
int injected(AtomicFile::Step step)
{
    const AtomicFile::FaultHook &hook = faultHook();
    return hook ? hook(step) : 0;
}

QString stepName(AtomicFile::Step step)
{
    switch (step) {
    case AtomicFile::Step::Create:
        return QStringLiteral("creating a temporary file");
    case AtomicFile::Step::Write:
        return QStringLiteral("writing");
    case AtomicFile::Step::Sync:
        return QStringLiteral("flushing to disk");
    case AtomicFile::Step::Close:
        return QStringLiteral("closing");
    case AtomicFile::Step::Rename:
        return QStringLiteral("replacing the file");
    }
    return QString();
}

// The file that gets the bytes: the target of a symbolic link (followed to
// its end), else the path itself.
QString finalTarget(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    // A loop of links is cut off; the rename then fails on it.
    for (int hops = 0; hops < 40 && QFileInfo(current).isSymLink(); ++hops)
        current = QFileInfo(current).symLinkTarget();
    return current;
}

#ifdef Q_OS_WIN
const wchar_t *native(const QString &path)
{
    return reinterpret_cast<const wchar_t *>(path.utf16());
}
#endif

// One save, closing and removing the temporary file whatever step fails.
class Save
{
public:
    explicit Save(const QString &target) : m_target(target) {}
    ~Save()
    {
        if (m_fd >= 0)
            closeFd();
        if (!m_temporary.isEmpty())
            removeTemporary();
    }

    bool run(const QByteArray &bytes)
    {
        return create() && writeAll(bytes) && sync() && close() && rename();
    }
    QString error() const { return m_error; }

private:
    bool fail(AtomicFile::Step step, int error)
    {
        m_error = QStringLiteral("%1 failed: %2")
                          .arg(stepName(step), QString::fromLocal8Bit(std::strerror(error)));
        return false;
    }

    bool create()
    {
        if (int error = injected(AtomicFile::Step::Create))
            return fail(AtomicFile::Step::Create, error);
        const QFileInfo info(m_target);
        // A name of its own, so that two saves never share a temporary file,
        // hidden and marked as Rivoline's.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = info.absolutePath() + QStringLiteral("/.")
                    + info.fileName()
                    + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                   QLatin1Char('0'));
#ifdef Q_OS_WIN
            const QString nativeName = QDir::toNativeSeparators(name);
            m_fd = ::_wopen(native(nativeName), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                            _S_IREAD | _S_IWRITE);
#else
            m_fd = ::open(QFile::encodeName(name).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
            if (m_fd >= 0) {
                m_temporary = name;
                keepPermissions();
                return true;
            }
            if (errno != EEXIST)
                break;
        }
        return fail(AtomicFile::Step::Create, errno);
    }

    // The saved file keeps the mode of the one it replaces, as an editor
    // would; a failure here costs nothing but the mode.
    void keepPermissions()
    {
#ifndef Q_OS_WIN
        struct stat info = {};
        if (::stat(QFile::encodeName(m_target).constData(), &info) == 0 && S_ISREG(info.st_mode))
            (void)::fchmod(m_fd, info.st_mode & 07777);
#endif
    }

    bool writeAll(const QByteArray &bytes)
    {
        const char *data = bytes.constData();
        qint64 left = bytes.size();
        while (left > 0) {
            if (int error = injected(AtomicFile::Step::Write))
                return fail(AtomicFile::Step::Write, error);
            const unsigned chunk = unsigned(qMin<qint64>(left, 1 << 20));
#ifdef Q_OS_WIN
            const int written = ::_write(m_fd, data, chunk);
#else
            const ssize_t written = ::write(m_fd, data, chunk);
#endif
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return fail(AtomicFile::Step::Write, errno);
            // No progress and no error: nothing more will go in.
            if (written == 0)
                return fail(AtomicFile::Step::Write, ENOSPC);
            data += written;
            left -= written;
        }
        return true;
    }

    bool sync()
    {
        if (int error = injected(AtomicFile::Step::Sync))
            return fail(AtomicFile::Step::Sync, error);
#ifdef Q_OS_WIN
        if (::_commit(m_fd) != 0)
#else
        if (::fsync(m_fd) != 0)
#endif
            return fail(AtomicFile::Step::Sync, errno);
        return true;
    }

    bool close()
    {
        if (int error = injected(AtomicFile::Step::Close))
            return fail(AtomicFile::Step::Close, error);
        // A network file system may report a failed write only here.
        if (closeFd() != 0)
            return fail(AtomicFile::Step::Close, errno);
        return true;
    }

    int closeFd()
    {
        const int fd = m_fd;
        m_fd = -1;
#ifdef Q_OS_WIN
        return ::_close(fd);
#else
        return ::close(fd);
#endif
    }

    bool rename()
    {
        if (int error = injected(AtomicFile::Step::Rename))
            return fail(AtomicFile::Step::Rename, error);
#ifdef Q_OS_WIN
        if (!::MoveFileExW(native(QDir::toNativeSeparators(m_temporary)),
                           native(QDir::toNativeSeparators(m_target)),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD code = ::GetLastError();
            const int error = code == ERROR_ACCESS_DENIED ? EACCES
                    : code == ERROR_DISK_FULL                ? ENOSPC
                                                             : EIO;
            return fail(AtomicFile::Step::Rename, error);
        }
#else
        if (::rename(QFile::encodeName(m_temporary).constData(),
                     QFile::encodeName(m_target).constData())
            != 0)
            return fail(AtomicFile::Step::Rename, errno);
        // The new name on disk too; the content is safe either way, so a
        // folder that cannot be synced is no failure.
        const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                                  O_RDONLY | O_CLOEXEC);
        if (folder >= 0) {
            (void)::fsync(folder);
            ::close(folder);
        }
#endif
        m_temporary.clear();
        return true;
    }

    void removeTemporary()
    {
#ifdef Q_OS_WIN
        ::_wunlink(native(QDir::toNativeSeparators(m_temporary)));
#else
        ::unlink(QFile::encodeName(m_temporary).constData());
#endif
    }

    QString m_target;
    QString m_temporary;
    QString m_error;
    int m_fd = -1;
};

} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *error)
{
    Save save(finalTarget(path));
    const bool saved = save.run(bytes);
    if (!saved && error)
        *error = save.error();
    return saved;
}

void AtomicFile::setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}
