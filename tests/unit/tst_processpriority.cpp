#include "app/ProcessPriority.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>

// The Linux backend in this very process, as the saver runs it before its
// toolkit starts: the threads made afterwards inherit the lowered nice
// value, and the autogroup, where the process may have one of its own, is
// lowered and given back at the end without touching the group it left.
class ProcessPriorityTest : public QObject
{
    Q_OBJECT

private slots:
    void lowersAndGivesBack();
};

namespace {

QByteArray autogroup(const QString &pid)
{
    QFile file(QStringLiteral("/proc/%1/autogroup").arg(pid));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

} // namespace

void ProcessPriorityTest::lowersAndGivesBack()
{
    const QString parent = QString::number(::getppid());
    const QByteArray parentBefore = autogroup(parent);
    const QByteArray ownBefore = autogroup("self");
    const int expectedNice = std::max(::getpriority(PRIO_PROCESS, 0), 10);

    ProcessPriority::lowerBelowUserWork();

    QCOMPARE(::getpriority(PRIO_PROCESS, 0), expectedNice);
    int threadNice = -100;
    QThread *thread = QThread::create([&threadNice] { threadNice = ::getpriority(PRIO_PROCESS, 0); });
    thread->start();
    QVERIFY(thread->wait(10000));
    delete thread;
    QCOMPARE(threadNice, expectedNice);

    // Whatever happened to ours, the group of the process that started the
    // test keeps its nice value.
    QCOMPARE(autogroup(parent), parentBefore);

    const QByteArray ownLowered = autogroup("self");
    if (ownBefore.isEmpty())
        QSKIP("no autogroups here");
    // Started from a terminal, or sharing the group, it stays as it was; a
    // changed group must be one of its own.
    if (ownLowered == ownBefore)
        QSKIP("this process has no autogroup of its own to lower");
    QVERIFY2(ownLowered.endsWith(" nice 10"), ownLowered);
    QCOMPARE(::getsid(0), ::getpid());
    QVERIFY(ownLowered.split(' ').value(0) != parentBefore.split(' ').value(0));

    ProcessPriority::raiseForEnd();
    QVERIFY2(autogroup("self").endsWith(" nice 0"), autogroup("self"));
}

QTEST_GUILESS_MAIN(ProcessPriorityTest)
#include "tst_processpriority.moc"
