#include "app/ProcessPriority.h"

#include "app/SaverPriority.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>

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

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The autogroup texts of every process but this one that can be read.
QList<QByteArray> otherAutogroups()
{
    const QString self = QString::number(::getpid());
    QList<QByteArray> texts;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        entry.toLongLong(&number);
        if (number && entry != self)
            texts.append(readAll(QStringLiteral("/proc/%1/autogroup").arg(entry)));
    }
    return texts;
}

void lowerOwnAutogroup()
{
    const QString path = QStringLiteral("/proc/self/autogroup");
    const QByteArray own = SaverPriority::autogroupName(readAll(path));
    if (!SaverPriority::autogroupIsOwn(own, otherAutogroups()))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::number(LowestNice));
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
