#include "app/ProcessPriority.h"

#include "app/SaverPriority.h"

#include <QByteArray>
#include <QList>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The weakest a thread can be made without privileges: the nice value for
// the autogroup, where the class below does not exist, and for the threads
// beside the idle class, as what `ps` and `top` show.
constexpr int LowestNice = 19;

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

void lowerOwnAutogroup()
{
    const QByteArray own = SaverPriority::autogroupName(readSmallFile("/proc/self/autogroup"));
    if (!SaverPriority::autogroupIsOwn(own, otherAutogroups()))
        return;
    const int fd = ::open("/proc/self/autogroup", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    const QByteArray nice = QByteArray::number(LowestNice);
    const ssize_t written = ::write(fd, nice.constData(), size_t(nice.size()));
    (void)written;
    ::close(fd);
}

} // namespace

namespace ProcessPriority {

void lowerBelowUserWork()
{
    if (SaverPriority::startsOwnSession(processPlace()))
        ::setsid();

    // Both apply to the calling thread alone, and to the threads it makes.
    ::setpriority(PRIO_PROCESS, 0, LowestNice);
    sched_param parameters = {};
    ::sched_setscheduler(0, SCHED_IDLE, &parameters);

    lowerOwnAutogroup();
}

} // namespace ProcessPriority
