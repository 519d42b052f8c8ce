/*
 * Checks the saver's priority decisions as plain functions of their arguments: the run mode, the
 * process's place in its session, and autogroup text of the kind found in /proc. Each test slot is
 * paired with a _data slot of the same name, which Qt Test runs first to fill a table; the test
 * then runs once for each row and fetches the columns by name. The rows share no state, so a case
 * can be added or removed without touching the others.
 */
#include "app/SaverPriority.h"

#include <QtTest>

// The table in modes_data() stores RunMode values, and Qt Test columns take only types known to
// Qt's meta-type system.
Q_DECLARE_METATYPE(RunMode)

// What the saver decides about its priority without asking the system.
class SaverPriorityTest : public QObject
{
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void ownSession_data();
    void ownSession();
    void autogroupName_data();
    void autogroupName();
    void autogroupIsOwn_data();
    void autogroupIsOwn();
};

void SaverPriorityTest::modes_data()
{
    QTest::addColumn<RunMode>("mode");
    QTest::addColumn<bool>("yields");
    QTest::newRow("saver") << RunMode::Saver << true;
    QTest::newRow("preview in a daemon's window") << RunMode::Preview << true;
    QTest::newRow("settings dialog") << RunMode::Settings << false;
}

void SaverPriorityTest::modes()
{
    QFETCH(RunMode, mode);
    QFETCH(bool, yields);
    QCOMPARE(SaverPriority::yieldsToUserWork(mode), yields);
}

void SaverPriorityTest::ownSession_data()
{
    // Values are streamed into a row in the order of these columns. All four are bool, so two
    // swapped values would still compile and run, and only change what the row tests.
    QTest::addColumn<bool>("sessionLeader");
    QTest::addColumn<bool>("groupLeader");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("starts");
    // A daemon's child, and a script's without a terminal.
    QTest::newRow("in its starter's session and group") << false << false << false << true;
    // Differs from the row above only in the terminal, which alone turns the answer to false.
    QTest::newRow("started from a terminal by a script") << false << false << true << false;
    QTest::newRow("a job of a shell with job control") << false << true << true << false;
    // POSIX refuses setsid() to a process that leads its group, so the answer is false even
    // without a terminal.
    QTest::newRow("leading a group, no terminal") << false << true << false << false;
    QTest::newRow("leading its session already") << true << true << false << false;
    QTest::newRow("leading a session with a terminal") << true << true << true << false;
}

void SaverPriorityTest::ownSession()
{
    QFETCH(bool, sessionLeader);
    QFETCH(bool, groupLeader);
    QFETCH(bool, terminal);
    QFETCH(bool, starts);
    SaverPriority::ProcessPlace place;
    place.sessionLeader = sessionLeader;
    place.groupLeader = groupLeader;
    place.controllingTerminal = terminal;
    QCOMPARE(SaverPriority::startsOwnSession(place), starts);
}

void SaverPriorityTest::autogroupName_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("nice");
    QTest::newRow("as the kernel writes it") << QByteArray("/autogroup-37 nice 0\n")
                                             << QByteArray("/autogroup-37") << 0;
    QTest::newRow("lowered") << QByteArray("/autogroup-12345 nice 19\n")
                             << QByteArray("/autogroup-12345") << 19;
    // No line feed at the end here, unlike the rows above: the text must parse with or without
    // one.
    QTest::newRow("raised") << QByteArray("/autogroup-8 nice -5") << QByteArray("/autogroup-8")
                            << -5;
    // 99 is the fallback that autogroupName() passes in. It lies outside the nice range of -20 to
    // 19, so it cannot be mistaken for a parsed value.
    QTest::newRow("unreadable") << QByteArray() << QByteArray() << 99;
    // The nice value 0 is well formed, yet 99 is expected: a text without a usable name gives no
    // nice value either.
    QTest::newRow("no number") << QByteArray("/autogroup- nice 0") << QByteArray() << 99;
    QTest::newRow("no nice value") << QByteArray("/autogroup-37 nice") << QByteArray() << 99;
    QTest::newRow("nice not a number") << QByteArray("/autogroup-37 nice x") << QByteArray()
                                       << 99;
    QTest::newRow("other form") << QByteArray("/sys/fs/cgroup nice 0") << QByteArray() << 99;
}

void SaverPriorityTest::autogroupName()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, name);
    QCOMPARE(SaverPriority::autogroupName(text), name);
    // The nice value comes from the same text, or the fallback with the name.
    QFETCH(int, nice);
    QCOMPARE(SaverPriority::autogroupNice(text, 99), nice);
}

void SaverPriorityTest::autogroupIsOwn_data()
{
    QTest::addColumn<QByteArray>("own");
    QTest::addColumn<QList<QByteArray>>("others");
    QTest::addColumn<bool>("isOwn");
    const QByteArray own("/autogroup-40");
    // The own group is a bare name, while the others are whole texts with nice value and line
    // feed, so the name has to be taken out of each before comparing.
    QTest::newRow("alone") << own
                           << QList<QByteArray>{ "/autogroup-37 nice 0\n", "/autogroup-1 nice 0\n" }
                           << true;
    QTest::newRow("no other process readable") << own << QList<QByteArray>{ "", "" } << true;
    QTest::newRow("shared with the daemon")
            << own << QList<QByteArray>{ "/autogroup-37 nice 0\n", "/autogroup-40 nice 0\n" }
            << false;
    // Sharing is judged by the name alone; a nice value of 19 makes no difference.
    QTest::newRow("shared, already lowered") << own << QList<QByteArray>{ "/autogroup-40 nice 19" }
                                             << false;
    // A longer name that begins with ours is another group.
    QTest::newRow("a group whose name begins with ours")
            << own << QList<QByteArray>{ "/autogroup-401 nice 0\n" } << true;
    // With no name of its own the answer is false, although empty texts among the others do not
    // count as sharing two rows up.
    QTest::newRow("own group unknown") << QByteArray() << QList<QByteArray>{ "" } << false;
}

void SaverPriorityTest::autogroupIsOwn()
{
    QFETCH(QByteArray, own);
    QFETCH(QList<QByteArray>, others);
    QFETCH(bool, isOwn);
    QCOMPARE(SaverPriority::autogroupIsOwn(own, others), isOwn);
}

QTEST_GUILESS_MAIN(SaverPriorityTest)
#include "tst_saverpriority.moc"
