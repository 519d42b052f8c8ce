#include "scene/floor/QvFloorSchedule.h"

#include <QtTest>

#include <functional>

namespace {

using Schedule = QvFloorSchedule;

// A machine on which a frame costs a base C plus the share of one whole
// shading R that it does, plus whatever else the machine is busy with.
struct Machine
{
    double base;                     // C, ms
    double shading;                  // R, ms
    std::function<double(int)> busy; // extra ms for frame n
};

struct Run
{
    int frames = 0;
    QVector<bool> whole;      // the frame shaded a whole cache
    QVector<double> interval; // ms from this frame to the next
    QVector<int> bands;       // of each frame's plan
    double worstAge = 0;      // of the older picture on show
    double worstStep = 0;     // ms of animation time between the pictures blended
    QString fault;            // the first broken promise
    QVector<QString> steps;   // per frame: a blend that moved too far, or empty
};

// The shown picture, as one time: the blend's weight applied to the two
// pictures' times. Between consecutive frames it moves by the weight's step
// times the step between the pictures, and not at all where the pictures
// move on (the weight then goes from 1 on one pair to 0 on the next, which
// shows the same picture).
double shownTime(const Schedule::Plan &plan, double from, double to)
{
    return from + plan.weight * (to - from);
}

// With `measured`, the whole shadings of restarts are timed, as the floor
// does it, and told to the schedule.
Run simulate(const Machine &machine, int frames, bool measured = false, double start = 1000)
{
    Schedule schedule;
    Run run;
    double clock = start;
    double lastShown = 0;
    bool lastRestart = true;
    for (int n = 0; n < frames; ++n) {
        const Schedule::Plan plan = schedule.plan(clock);
        if (measured && plan.restart)
            schedule.setShadingMs(machine.shading);
        const int shaded = plan.endBand - plan.firstBand;
        run.whole << (shaded > 0 && shaded == plan.bands);
        run.bands << plan.bands;
        const double from = schedule.fromTime();
        const double to = schedule.toTime();
        const double shown = shownTime(plan, from, to);
        const double age = clock - from;
        run.worstAge = qMax(run.worstAge, age);
        if (plan.weight > 0 && plan.weight < 1)
            run.worstStep = qMax(run.worstStep, to - from);
        auto fail = [&](const QString &what) {
            if (run.fault.isEmpty())
                run.fault = QString("frame %1 at %2 ms (pictures %3 and %4, weight %5): %6")
                                    .arg(n).arg(clock).arg(from).arg(to).arg(plan.weight).arg(what);
        };
        if (!schedule.hasPicture())
            fail("no picture");
        if (to > clock || from > to)
            fail("a picture from the future");
        if (age > Schedule::MaxAgeMs)
            fail("too old");
        if (plan.weight > 0 && plan.weight < 1 && to - from > Schedule::MaxStepMs + 1e-6)
            fail("pictures too far apart");
        if (shaded > 0 && !plan.restart && (plan.target == plan.from || plan.target == plan.to))
            fail("shades a cache on show");
        // How far the picture moved since the last frame, in ms of
        // animation time: at most the weight's step across the widest step.
        const double moved = qAbs(shown - lastShown);
        run.steps << (!lastRestart && !plan.restart
                                      && moved > Schedule::MaxWeightStep * Schedule::MaxStepMs + 1e-6
                              ? QString("frame %1 moved %2 ms").arg(n).arg(moved)
                              : QString());
        lastShown = shown;
        lastRestart = plan.restart;
        const double interval = machine.base + machine.shading * shaded / plan.bands + machine.busy(n);
        run.interval << interval;
        clock += interval;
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
    void promisesHold_data();
    void promisesHold();
    void slowMachineShowsPicturesLonger_data();
    void slowMachineShowsPicturesLonger();
    void firstCyclesLikeTheLaterOnes_data();
    void firstCyclesLikeTheLaterOnes();
    void clockJumpsAndInvalidation();
};

void FloorScheduleTest::promisesHold_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("shading");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("measured");
    // 0 steady, 1 jitter, 2 stalls, 3 bursts of quick frames then slow ones
    const QList<QPair<double, double>> machines = { { 17, 160 }, { 25, 30 }, { 5, 600 },
                                                    { 75, 900 }, { 120, 2000 }, { 300, 100 } };
    for (const auto &m : machines)
        for (int pattern = 0; pattern < 4; ++pattern)
            for (bool measured : { false, true })
                QTest::addRow("C %g R %g pattern %d%s", m.first, m.second, pattern,
                              measured ? ", R measured" : "")
                        << m.first << m.second << pattern << measured;
}

void FloorScheduleTest::promisesHold()
{
    // Whatever the machine does: two pictures the clock has reached, the
    // older within the age limit, at most the step apart, blended by a
    // weight that moves by at most its step a frame, never shading a cache
    // on show.
    QFETCH(double, base);
    QFETCH(double, shading);
    QFETCH(int, pattern);
    QFETCH(bool, measured);
    const std::function<double(int)> patterns[] = {
        none,
        [](int n) { return double((n * 37) % 90); },
        [](int n) { return n % 23 == 11 ? 450.0 : 0.0; },
        [](int n) { return (n / 10) % 2 ? 140.0 : -4.0; },
    };
    const Run run = simulate({ base, shading, patterns[pattern] }, 600, measured);
    QVERIFY2(run.fault.isEmpty(), qPrintable(run.fault));
    for (const QString &step : run.steps)
        QVERIFY2(step.isEmpty(), qPrintable(step));
    // Once the costs are known, only a frame that comes far too late for
    // the age limit may restart with a whole cache; none of these does.
    int whole = 0;
    for (int n = 100; n < run.frames; ++n)
        whole += run.whole[n];
    QCOMPARE(whole, 0);
}

void FloorScheduleTest::slowMachineShowsPicturesLonger_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("shading");
    QTest::addColumn<int>("minBands");
    QTest::addColumn<int>("maxBands");
    QTest::addColumn<bool>("measured");
    // The saver's timer pace with a small window: the fewest bands.
    struct Case
    {
        const char *name;
        double base, shading;
        int minBands, maxBands;
    };
    const Case cases[] = {
        { "small window", 25, 20, Schedule::MinBands, Schedule::MinBands },
        // Full HD: a whole shading about five times a frame's own cost.
        { "full HD", 30, 160, 26, 28 },
        // A 4K screen without a GPU: a whole shading takes most of a second.
        { "4K", 75, 900, 58, 62 },
        // Slower still: the cycle is cut to keep up with the step's limit.
        { "4K, slower", 100, 1500, 60, 75 },
    };
    for (const Case &c : cases)
        for (bool measured : { false, true })
            QTest::addRow("%s%s", c.name, measured ? ", R measured" : "")
                    << c.base << c.shading << c.minBands << c.maxBands << measured;
}

void FloorScheduleTest::slowMachineShowsPicturesLonger()
{
    // Each cycle has as many bands as keep a band's share of a frame
    // within ShadeShare of the frame's own cost: the frames settle at
    // about (1 + ShadeShare) times C, and the pictures, further apart on a
    // slower machine, stay within the step and the age limits.
    QFETCH(double, base);
    QFETCH(double, shading);
    QFETCH(int, minBands);
    QFETCH(int, maxBands);
    QFETCH(bool, measured);
    const Run run = simulate({ base, shading, none }, 1500, measured);
    QVERIFY2(run.fault.isEmpty(), qPrintable(run.fault));
    double sum = 0;
    int counted = 0;
    for (int n = 500; n < run.frames; ++n) {
        QVERIFY2(run.bands[n] >= minBands && run.bands[n] <= maxBands,
                 qPrintable(QString("frame %1: %2 bands").arg(n).arg(run.bands[n])));
        QVERIFY(!run.whole[n]);
        sum += run.interval[n];
        ++counted;
    }
    const double mean = sum / counted;
    QVERIFY2(mean <= base * (1 + Schedule::ShadeShare) + 1,
             qPrintable(QString("%1 ms a frame for C %2").arg(mean).arg(base)));
    QVERIFY2(run.worstStep <= Schedule::MaxStepMs + 1e-6, qPrintable(QString::number(run.worstStep)));
    QVERIFY2(run.worstAge <= Schedule::MaxAgeMs, qPrintable(QString::number(run.worstAge)));
}

void FloorScheduleTest::firstCyclesLikeTheLaterOnes_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<double>("shading");
    QTest::addColumn<double>("oneOff");
    QTest::addColumn<bool>("resized");
    // The frame that shades the first whole cache also carries what GL
    // does only once: building the caches' programs on their first use,
    // more so on a busy machine. After a new size the frame before it is
    // one drawn the plain way, which takes as long again.
    for (bool resized : { false, true })
        for (double oneOff : { 0.0, 60.0, 400.0 }) {
            const char *when = resized ? ", resized" : "";
            QTest::addRow("small window, %g ms once%s", oneOff, when)
                    << 25.0 << 3.0 << oneOff << resized;
            QTest::addRow("full HD, %g ms once%s", oneOff, when)
                    << 30.0 << 160.0 << oneOff << resized;
        }
}

void FloorScheduleTest::firstCyclesLikeTheLaterOnes()
{
    // The pictures on show from the start are as close to the clock, and
    // to each other, as they are once the schedule has settled: a frame's
    // one-off cost must not push the first picture ahead and hold the
    // floor on the first one meanwhile.
    QFETCH(double, base);
    QFETCH(double, shading);
    QFETCH(double, oneOff);
    QFETCH(bool, resized);
    Schedule schedule;
    double clock = 1000;
    if (resized) {
        for (int n = 0; n < 100; ++n) {
            if (schedule.plan(clock).restart)
                schedule.setShadingMs(shading);
            clock += base + shading / Schedule::MinBands;
        }
        schedule.invalidate();
        clock += oneOff;
    }
    // Over the first 200 frames, and over the last 200 of 600.
    double worstLag[2] = {}, widest[2] = {};
    for (int n = 0; n < 600; ++n) {
        const Schedule::Plan plan = schedule.plan(clock);
        if (plan.restart)
            schedule.setShadingMs(shading);
        if (n < 200 || n >= 400) {
            const int part = n < 200 ? 0 : 1;
            worstLag[part] = qMax(worstLag[part], clock - schedule.shownTime());
            if (plan.weight > 0 && plan.weight < 1)
                widest[part] = qMax(widest[part], schedule.toTime() - schedule.fromTime());
        }
        const int shaded = plan.endBand - plan.firstBand;
        clock += base + shading * shaded / plan.bands + (n == 0 ? oneOff : 0.0);
    }
    const QString figures = QString("first frames: lag %1 ms, pictures %2 ms apart; last: %3 and %4")
                                    .arg(worstLag[0]).arg(widest[0]).arg(worstLag[1]).arg(widest[1]);
    QVERIFY2(worstLag[1] > 0 && widest[1] > 0, qPrintable(figures));
    // Room for the first whole shading's own frame, which the first
    // picture is shown across, and one frame more.
    const double slack = oneOff + shading + 2 * base;
    QVERIFY2(worstLag[0] <= worstLag[1] + slack, qPrintable(figures));
    QVERIFY2(widest[0] <= widest[1] + slack, qPrintable(figures));
}

void FloorScheduleTest::clockJumpsAndInvalidation()
{
    Schedule schedule;
    for (double t = 0; t < 5000; t += 40)
        schedule.plan(t);
    QVERIFY(schedule.hasPicture());
    QVERIFY(schedule.toTime() < 5000);

    // Backwards (a clock restarted) and far forwards: either way the frame
    // shades a whole cache for its own time and shows it alone.
    for (double t : { 500.0, 90000.0 }) {
        const Schedule::Plan plan = schedule.plan(t);
        QVERIFY(plan.restart);
        QCOMPARE(plan.time, t);
        QCOMPARE(plan.firstBand, 0);
        QCOMPARE(plan.endBand, plan.bands);
        QCOMPARE(plan.from, plan.target);
        QCOMPARE(plan.to, plan.target);
        QCOMPARE(schedule.shownTime(), t);
    }

    // Forgotten caches: nothing to show until a whole one is shaded.
    schedule.invalidate();
    QVERIFY(!schedule.hasPicture());
    const Schedule::Plan plan = schedule.plan(90040);
    QVERIFY(plan.restart);
    QCOMPARE(plan.endBand - plan.firstBand, plan.bands);
    QCOMPARE(schedule.shownTime(), 90040.0);
}

QTEST_APPLESS_MAIN(FloorScheduleTest)
#include "tst_floorschedule.moc"
