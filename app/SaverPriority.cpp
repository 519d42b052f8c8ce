/*
 * Decides whether a run gives way and keeps that decision until it quits. yieldForRun() works the
 * mode out from argv and stores the answer in a flag that raiseWhenQuitting() reads, so it must
 * run first. The other functions depend only on their arguments.
 */
#include "app/SaverPriority.h"

#include "app/ProcessPriority.h"

#include <QCoreApplication>
#include <QStringList>

namespace SaverPriority {

namespace {
bool yielded = false;
}

bool yieldsToUserWork(RunMode mode)
{
    switch (mode) {
    case RunMode::Saver:
    case RunMode::Preview:
        return true;
    case RunMode::Settings:
        break;
    }
    return false;
}

bool startsOwnSession(const ProcessPlace &place)
{
    return !place.sessionLeader && !place.groupLeader && !place.controllingTerminal;
}

QByteArray autogroupName(const QByteArray &text)
{
    const QList<QByteArray> words = text.simplified().split(' ');
    if (words.size() != 3 || !words.at(0).startsWith("/autogroup-") || words.at(1) != "nice")
        return QByteArray();
    bool id = false;
    bool nice = false;
    // sizeof counts the terminating null, so one less skips the prefix's 11 characters:
    // "/autogroup-37" leaves "37".
    words.at(0).mid(int(sizeof "/autogroup-") - 1).toULongLong(&id);
    words.at(2).toInt(&nice);
    return id && nice ? words.at(0) : QByteArray();
}

int autogroupNice(const QByteArray &text, int fallback)
{
    if (autogroupName(text).isEmpty())
        return fallback;
    // Index 2 exists and is a number, because autogroupName() has checked both.
    return text.simplified().split(' ').at(2).toInt();
}

bool autogroupIsOwn(const QByteArray &own, const QList<QByteArray> &otherTexts)
{
    // Without a name nothing shows the group is ours alone, and an empty list would otherwise give
    // true.
    if (own.isEmpty())
        return false;
    for (const QByteArray &text : otherTexts) {
        if (autogroupName(text) == own)
            return false;
    }
    return true;
}

void yieldForRun(int argc, char *argv[])
{
    // Latin-1, not the locale's encoding: the application object, which
    // sets the locale, does not exist yet, and the mode is one ASCII letter.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLatin1(argv[i]));
    yielded = yieldsToUserWork(runRequest(arguments).mode);
    if (yielded)
        ProcessPriority::lowerBelowUserWork();
}

void raiseWhenQuitting()
{
    if (yielded && QCoreApplication::instance())
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         &ProcessPriority::raiseForEnd);
}

} // namespace SaverPriority
