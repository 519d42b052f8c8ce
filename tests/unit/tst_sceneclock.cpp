/*
 * Feeds invented millisecond readings to the scene clock and checks that slow frames count in full
 * while a long stop counts as one ordinary frame. The second test passes the clock's time on to
 * the floor schedule and checks that its bands keep the same range after a stop as before. No real
 * time passes, so results do not depend on the machine's speed.
 */
#include "scene/floor/QvFloorSchedule.h"
#include "scene/QvSceneClock.h"

#include <QtTest>

class SceneClockTest : public QObject
{
    Q_OBJECT

private slots:
    void sceneTime_data();
    void sceneTime();
    void floorKeepsItsPaceAfterAStop_data();
    void floorKeepsItsPaceAfterAStop();
};

void SceneClockTest::sceneTime_data()
{
    QTest::addColumn<QVector<double>>("readings");
    QTest::addColumn<QVector<double>>("expected");
    QTest::addColumn<int>("looksPerFrame"); // time() asked after each advance

    // The first reading is taken as it is: the scene starts at 7, not at 0.
    QTest::newRow("steady frames") << QVector<double>{ 7, 32, 57, 82, 107 }
                                   << QVector<double>{ 7, 32, 57, 82, 107 } << 1;
    // The longest step here is 1000 ms and still passes unchanged.
    QTest::newRow("slow frames count in full")
            << QVector<double>{ 0, 400, 1000, 1990, 2990 }
            << QVector<double>{ 0, 400, 1000, 1990, 2990 } << 1;
    // The step from 80 to 2120 is replaced by the one before it, 40 ms, giving 120. Later steps
    // count normally, so the scene stays 2000 ms behind the readings.
    QTest::newRow("stopped for two seconds")
            << QVector<double>{ 0, 40, 80, 2120, 2160, 2200 }
            << QVector<double>{ 0, 40, 80, 120, 160, 200 } << 1;
    // Whoever asks the time in a frame, however often, asks it of the
    // frame: the stop still counts as one ordinary frame.
    QTest::newRow("stopped, the time asked three times a frame")
            << QVector<double>{ 0, 40, 80, 2120, 2160, 2200 }
            << QVector<double>{ 0, 40, 80, 120, 160, 200 } << 3;
    QTest::newRow("stopped twice, frames of another length between")
            << QVector<double>{ 0, 30, 5030, 5090, 5150, 65150, 65160 }
            << QVector<double>{ 0, 30, 60, 120, 180, 240, 250 } << 1;
    // With no earlier step to repeat, the clock falls back on FirstIntervalMs.
    QTest::newRow("stopped before the second frame")
            << QVector<double>{ 100, 3100, 3130 }
            << QVector<double>{ 100, 100 + QvSceneClock::FirstIntervalMs,
                                130 + QvSceneClock::FirstIntervalMs } << 1;
    // When the reading drops from 500 to 3 the scene holds at 500, then goes on from the new
    // reading: 53 - 3 adds 50.
    QTest::newRow("a clock started again never turns the scene back")
            << QVector<double>{ 0, 50, 500, 3, 53 }
            << QVector<double>{ 0, 50, 500, 500, 550 } << 1;
}

void SceneClockTest::sceneTime()
{
    QFETCH(QVector<double>, readings);
    QFETCH(QVector<double>, expected);
    QFETCH(int, looksPerFrame);
    QvSceneClock clock;
    QCOMPARE(clock.time(), 0.0);
    QVector<double> got;
    for (double reading : readings) {
        const double advanced = clock.advance(reading);
        // Asking for the time must not move it, however often it is done between two advances.
        for (int i = 0; i < looksPerFrame; ++i)
            QCOMPARE(clock.time(), advanced);
        got << advanced;
    }
    QCOMPARE(got, expected);
}

void SceneClockTest::floorKeepsItsPaceAfterAStop_data()
{
    QTest::addColumn<double>("frameMs");
    QTest::addColumn<double>("stopMs");

    QTest::newRow("fast frames, stopped 2 s") << 25.0 << 2000.0;
    QTest::newRow("slow frames, stopped 2 s") << 70.0 << 2000.0;
    QTest::newRow("slow frames, stopped a minute") << 70.0 << 60000.0;
}

// What a stop does to everything that follows the scene's clock, shown on the
// floor's schedule: without the scene clock the first frame after a stop
// shades the whole floor at once and the schedule starts again from one band.
void SceneClockTest::floorKeepsItsPaceAfterAStop()
{
    QFETCH(double, frameMs);
    QFETCH(double, stopMs);
    QvSceneClock clock;
    QvFloorSchedule schedule;
    // The stop comes halfway through the run, leaving 200 frames on either side.
    const int stopAt = 200;
    double real = 1000;
    double last = 0;
    QVector<int> bandsBefore;
    QVector<int> bandsAfter;
    for (int n = 0; n < 2 * stopAt; ++n) {
        if (n == stopAt)
            real += stopMs;
        const double time = clock.advance(real);
        // This includes the frame after the stop, where the reading jumps by stopMs + frameMs,
        // 2025 ms in the first row. The first frame is left out because it has no predecessor.
        if (n > 0)
            QCOMPARE(time, last + frameMs);
        last = time;
        const QvFloorSchedule::Plan plan = schedule.plan(time);
        // endBand is one past the last band shaded, so equal values mean a frame that shades
        // nothing.
        const int shaded = plan.endBand - plan.firstBand;
        // The first 101 frames are left out while the schedule settles from its start.
        if (n > stopAt / 2) {
            // The bands in the steady state, and never more than one a frame.
            QVERIFY2(shaded <= 1 && plan.bands > 1,
                     qPrintable(QString("frame %1 shades %2 of %3 bands")
                                        .arg(n).arg(shaded).arg(plan.bands)));
            (n < stopAt ? bandsBefore : bandsAfter) << plan.bands;
        }
        // Asked after plan(), so the age is that of the picture this frame shows. It is checked
        // from the first frame on, settling included.
        const double age = time - schedule.shownTime();
        QVERIFY2(age >= 0 && age <= QvFloorSchedule::MaxAgeMs,
                 qPrintable(QString("frame %1 shows a picture %2 ms old").arg(n).arg(age)));
        real += frameMs;
    }
    // Sorting puts the smallest and largest band counts at the ends. The ranges are compared
    // because the lists differ in length: 99 frames before the stop, 200 from it on.
    std::sort(bandsBefore.begin(), bandsBefore.end());
    std::sort(bandsAfter.begin(), bandsAfter.end());
    QCOMPARE(bandsAfter.first(), bandsBefore.first());
    QCOMPARE(bandsAfter.last(), bandsBefore.last());
}

QTEST_APPLESS_MAIN(SceneClockTest)
#include "tst_sceneclock.moc"
