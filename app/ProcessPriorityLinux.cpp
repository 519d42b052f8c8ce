#include "app/ProcessPriority.h"

#include "app/SaverPriority.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The threads' nice value, what counts where the saver shares its autogroup
// with the user's work (a terminal's session). Lower was tried: at nice 15
// or 19, or in the idle class, the saver beside a job of its own session
// drew a frame every few seconds, or none, and a key took until the job
// ended to close it; at 10 the job kept 0.92 of its speed and a key closed
// the saver within half a second.
constexpr int ThreadNice = 10;

// The autogroup's nice value, when the saver has one of its own, which is
// then what decides its share beside other sessions: its weight of 110
// against the 1024 of each other session's group left a two-core job 0.90
// to 0.95 of its speed, and a key closed the saver within a second even
// while it was starting. Lower was tried: at 12 (weight 70) the job kept
// 0.91 to 0.97, but a key in the saver's first seconds beside the job took
// four to five seconds to close it; at 19 a key waited for the job's end.
constexpr int AutogroupNice = 10;

// Whether this process lowered its own autogroup, and from which value,
// to which it may then raise it again (a value of 0 or more needs no
// privilege) when it ends.
bool autogroupLowered = false;
int autogroupNiceBefore = 0;

SaverPriority::ProcessPlace processPlace()
{
    SaverPriority::ProcessPlace place;
    const pid_t self = ::getpid();
    place.sessionLeader = ::getsid(0) == self;
    place.groupLeader = ::getpgrp() == self;
    const int terminal = ::open("/dev/tty", O_RDONLY | O_NOCTTY | O_CLOEXEC);
    place.controllingTerminal = terminal >= 0;
    if (terminal >= 0)
        ::close(terminal);
    return place;
}

// Plain system calls rather than the toolkit's files: this runs before the
// application object has set the locale, and the toolkit keeps the text
// codec of the first file name it encodes.
QByteArray readSmallFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return got > 0 ? QByteArray(buffer, int(got)) : QByteArray();
}

// The autogroup texts of every process but this one that can be read.
QList<QByteArray> otherAutogroups()
{
    QList<QByteArray> texts;
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return texts;
    const long self = long(::getpid());
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || pid == self)
            continue;
        texts.append(readSmallFile(QByteArray("/proc/") + entry->d_name + "/autogroup"));
    }
    ::closedir(proc);
    return texts;
}

bool setOwnAutogroupNice(int value)
{
    const int fd = ::open("/proc/self/autogroup", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const QByteArray nice = QByteArray::number(value);
    const bool written = ::write(fd, nice.constData(), size_t(nice.size())) == nice.size();
    ::close(fd);
    return written;
}

void lowerOwnAutogroup()
{
    const QByteArray text = readSmallFile("/proc/self/autogroup");
    const int before = SaverPriority::autogroupNice(text, AutogroupNice);
    // Only ever lower: a group made weaker by whoever started us stays so.
    if (before >= AutogroupNice
        || !SaverPriority::autogroupIsOwn(SaverPriority::autogroupName(text), otherAutogroups()))
        return;
    autogroupLowered = setOwnAutogroupNice(AutogroupNice);
    autogroupNiceBefore = before;
}

} // namespace

namespace ProcessPriority {

void lowerBelowUserWork()
{
    if (SaverPriority::startsOwnSession(processPlace()))
        ::setsid();

    // This applies to the calling thread alone, and to the threads it makes.
    // Only ever lower: a daemon may have started us weaker already.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && nice < ThreadNice)
        ::setpriority(PRIO_PROCESS, 0, ThreadNice);

    lowerOwnAutogroup();
}

void raiseForEnd()
{
    // The threads' nice value cannot be lowered again without privileges;
    // the autogroup's can, and it alone decides the share beside other
    // sessions.
    if (autogroupLowered && setOwnAutogroupNice(std::max(autogroupNiceBefore, 0)))
        autogroupLowered = false;
}

} // namespace ProcessPriority
