#include "scene/QvFloorSchedule.h"

#include <QtTest>

#include <functional>

namespace {

// A machine on which a frame costs a base C plus the share of one whole
// shading R that it does, plus whatever else the machine is busy with.
struct Machine
{
    double base;                         // C, ms
    double shading;                      // R, ms
    std::function<double(int)> busy;     // extra ms for frame n
};

struct Run
{
    int frames = 0;
    int fullFrames = 0;   // frames that shaded a whole cache at once
    int bandFrames = 0;   // frames that shaded one band
    double worstAge = 0;
    QString fault;        // the first broken promise
    QVector<int> bands;   // band count of each frame's plan
};

Run simulate(const Machine &machine, int frames, double start = 1000)
{
    QvFloorSchedule schedule;
    Run run;
    double clock = start;
    for (int n = 0; n < frames; ++n) {
        const QvFloorSchedule::Plan plan = schedule.plan(clock);
        const int shaded = plan.endBand - plan.firstBand;
        if (shaded > 1 || (shaded == 1 && plan.bands == 1))
            ++run.fullFrames;
        else if (shaded == 1)
            ++run.bandFrames;
        run.bands << plan.bands;
        const double age = clock - schedule.shownTime();
        run.worstAge = qMax(run.worstAge, age);
        if (run.fault.isEmpty() && (!schedule.hasPicture() || age < 0 || age > 300))
            run.fault = QString("frame %1 at %2 ms shows %3 ms").arg(n).arg(clock).arg(schedule.shownTime());
        clock += machine.base + machine.shading * shaded / qMax(1, plan.bands) + machine.busy(n);
        ++run.frames;
    }
    return run;
}

double none(int) { return 0; }

} // namespace

class FloorScheduleTest : public QObject
{
    Q_OBJECT

private slots:
    void ageStaysWithinLimit_data();
    void ageStaysWithinLimit();
    void bandsSettleWithinTheBudget_data();
    void bandsSettleWithinTheBudget();
    void clockJumpsAndInvalidation();
};

void FloorScheduleTest::ageStaysWithinLimit_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("shading");
    QTest::addColumn<int>("pattern");
    // 0 steady, 1 jitter, 2 stalls, 3 bursts of quick frames then slow ones
    const QList<QPair<double, double>> machines = { { 17, 160 }, { 25, 30 }, { 5, 600 },
                                                    { 120, 200 }, { 350, 100 } };
    for (const auto &m : machines)
        for (int pattern = 0; pattern < 4; ++pattern)
            QTest::addRow("C %g R %g pattern %d", m.first, m.second, pattern)
                    << m.first << m.second << pattern;
}

void FloorScheduleTest::ageStaysWithinLimit()
{
    QFETCH(double, base);
    QFETCH(double, shading);
    QFETCH(int, pattern);
    const std::function<double(int)> patterns[] = {
        none,
        [](int n) { return double((n * 37) % 90); },
        [](int n) { return n % 23 == 11 ? 450.0 : 0.0; },
        [](int n) { return (n / 10) % 2 ? 140.0 : -4.0; },
    };
    const Run run = simulate({ base, shading, patterns[pattern] }, 300);
    QVERIFY2(run.fault.isEmpty(), qPrintable(run.fault));
}

void FloorScheduleTest::bandsSettleWithinTheBudget_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("shading");
    QTest::addColumn<int>("minBands");
    QTest::addColumn<int>("maxBands");
    // A full-HD frame here: the cached floor, ribbons and grid about 17 ms,
    // a whole shading through the lattice about 160 ms.
    QTest::newRow("full HD") << 17.0 << 160.0 << 4 << 8;
    // The same on a slower machine: the first frame shades a whole cache,
    // and the picture it gives is already old when the first cycle starts;
    // a schedule that then takes only as many bands as that picture lasts
    // for shades a whole cache in every frame from there on.
    QTest::newRow("full HD, slower") << 25.0 << 160.0 << 3 << 5;
    QTest::newRow("full HD, slower still") << 39.0 << 190.0 << 2 << 3;
    // A small window drawn at the timer's pace: about as many bands as
    // frames of 25 ms fit in the age limit, less a margin.
    QTest::newRow("small window") << 25.0 << 20.0 << 8 << 11;
    // Quick frames: the most bands there are.
    QTest::newRow("quick") << 8.0 << 30.0 << QvFloorSchedule::MaxBands
                           << QvFloorSchedule::MaxBands;
    // Too slow to shade a whole cache within the age limit: every frame
    // shades the floor for its own time (0 bands: no cycles at all).
    QTest::newRow("too slow") << 10.0 << 400.0 << 0 << 0;
}

void FloorScheduleTest::bandsSettleWithinTheBudget()
{
    QFETCH(double, base);
    QFETCH(double, shading);
    QFETCH(int, minBands);
    QFETCH(int, maxBands);
    const Run run = simulate({ base, shading, none }, 400);
    QVERIFY2(run.fault.isEmpty(), qPrintable(run.fault));
    if (maxBands == 0) {
        QCOMPARE(run.fullFrames, run.frames);
        return;
    }
    for (int n = 200; n < run.frames; ++n)
        QVERIFY2(run.bands[n] >= minBands && run.bands[n] <= maxBands,
                 qPrintable(QString("frame %1: %2 bands").arg(n).arg(run.bands[n])));
    if (minBands > 1) {
        // Settled, a frame shades one band at most; only the start shades
        // a whole cache.
        QVERIFY2(run.fullFrames <= 3, qPrintable(QString::number(run.fullFrames)));
        QVERIFY(run.bandFrames > run.frames / 2);
    }
}

void FloorScheduleTest::clockJumpsAndInvalidation()
{
    QvFloorSchedule schedule;
    for (double t = 0; t < 2000; t += 40)
        schedule.plan(t);
    QVERIFY(schedule.hasPicture());
    QVERIFY(schedule.shownTime() < 2000);

    // Backwards (a clock restarted) and far forwards: either way the frame
    // shades everything for its own time.
    for (double t : { 500.0, 90000.0 }) {
        const QvFloorSchedule::Plan plan = schedule.plan(t);
        QCOMPARE(plan.time, t);
        QCOMPARE(plan.firstBand, 0);
        QCOMPARE(plan.endBand, plan.bands);
        QVERIFY(plan.swapAfter);
        QCOMPARE(schedule.shownTime(), t);
    }

    // Forgotten caches: nothing to show until a whole one is shaded.
    schedule.invalidate();
    QVERIFY(!schedule.hasPicture());
    const QvFloorSchedule::Plan plan = schedule.plan(90040);
    QCOMPARE(plan.firstBand, 0);
    QCOMPARE(plan.endBand, plan.bands);
    QCOMPARE(schedule.shownTime(), 90040.0);
}

QTEST_APPLESS_MAIN(FloorScheduleTest)
#include "tst_floorschedule.moc"
