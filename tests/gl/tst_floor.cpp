#include "GlSupport.h"

#include "scene/floor/QtFloor.h"
#include "scene/floor/QtFloorLattice.h"
#include "settings/LogFile.h"
#include "support/TimeLimits.h"

#include <QFile>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QTemporaryDir>

namespace {

// A scene of the floor alone: no walkers and an invisible grid; optionally
// with a fragment program of the test's own.
class FloorRivo : public TestRivo
{
public:
    FloorRivo(const QString &dir, const QSize &size, bool caching,
              const QString &fragment = QString())
    {
        fragmentOverride = fragment;
        // Its log, should the shader fail, goes beside its settings here.
        setLogSink([logFile = LogFile(SettingsPlaces(dir + "/Rivoline.ini", QString()))](const QString &text) {
            logFile.write(text);
        });
        setCount(0);
        setColor(QColor(0, 0, 0, 0));
        resize(size);
        show();
        exposed = QTest::qWaitForWindowExposed(this);
        scene()->floor()->setCaching(caching);
    }
    bool exposed = false;
};

// The same scene with no depth test at all: the grid simply painted over
// the floor, which is how lines lying on it must look. (Without walkers
// nothing else in the frame depends on depth.)
class UndepthRivo : public FloorRivo
{
public:
    using FloorRivo::FloorRivo;

protected:
    void paintGL() override
    {
        glDisable(GL_DEPTH_TEST);
        FloorRivo::paintGL();
        glEnable(GL_DEPTH_TEST);
    }
};

bool isGridRed(QRgb p)
{
    return qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
}

// Runs of grid-red pixels along a row (dx = 1) or a column (dy = 1).
int redRuns(const QImage &image, int x, int y, int dx, int dy)
{
    int runs = 0;
    bool inside = false;
    for (; x < image.width() && y < image.height(); x += dx, y += dy) {
        const bool red = isGridRed(image.pixel(x, y));
        runs += red && !inside;
        inside = red;
    }
    return runs;
}

struct Difference
{
    int floorPixels = 0; // pixels that are not background in the reference
    int off = 0;         // of those, pixels more than 2/255 away
    int worst = 0;
};

Difference compare(const QImage &reference, const QImage &image)
{
    Difference d;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb want = reference.pixel(x, y);
            if ((want & RGB_MASK) == 0)
                continue;
            ++d.floorPixels;
            const int distance = channelDistance(want, image.pixel(x, y));
            d.off += distance > 2;
            d.worst = qMax(d.worst, distance);
        }
    return d;
}

QString describe(const Difference &d)
{
    return QString("%1 of %2 floor pixels off by more than 2/255, worst %3")
            .arg(d.off)
            .arg(d.floorPixels)
            .arg(d.worst);
}

} // namespace

class FloorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cachedFloorIsTheSpecifiedFloor_data();
    void cachedFloorIsTheSpecifiedFloor();
    void shownFloorKeepsUpWithTheClock();
    void turningFloorIsWholeWhileShown();
    void blendIsTheMixOfTwoFloors();
    void firstShadingCostsWhatTheNextOnesDo();
    void gridLiesWholeOnTheFloor_data();
    void gridLiesWholeOnTheFloor();
    void latticeUsedWhereItMatches();
    void latticeRefusedWhereItDiffers();
    void latticeSourceReplacesOnlyTheNoise();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void FloorTest::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void FloorTest::cachedFloorIsTheSpecifiedFloor_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");
    QTest::addColumn<double>("time");
    for (const QSize &size : { QSize(560, 420), QSize(480, 560) })
        for (bool plasma : { true, false })
            for (bool rotate : { false, true }) {
                const QString name = QString("%1x%2 plasma %3, %4")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(plasma ? "on" : "off")
                                             .arg(rotate ? "turned" : "still");
                // Turned by 0.005 degrees a millisecond: 37 and 21 degrees.
                QTest::newRow(qPrintable(name)) << size << plasma << rotate
                                                << (rotate ? 7400.0 : 2.9e6) + size.width();
            }
}

void FloorTest::cachedFloorIsTheSpecifiedFloor()
{
    QFETCH(QSize, size);
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);
    QFETCH(double, time);

    FloorRivo cached(m_dir->path(), size, true);
    FloorRivo direct(m_dir->path(), size, false);
    QVERIFY(cached.exposed && direct.exposed);
    for (FloorRivo *rivo : { &cached, &direct }) {
        rivo->setPlasma(plasma);
        rivo->setRotate(rotate);
    }
    // The first frame after a change is drawn the plain way; the caches are
    // shaded from the next one on. The clock stands still.
    QImage shown;
    for (int frame = 0; frame < 3; ++frame)
        shown = cached.frameAt(time);
    QVERIFY(cached.scene()->floor()->path() != QtFloor::Path::Direct);
    QCOMPARE(cached.scene()->floor()->shownTime(), time);
    const QImage reference = direct.frameAt(time);
    QCOMPARE(direct.scene()->floor()->path(), QtFloor::Path::Direct);

    const Difference d = compare(reference, shown);
    QVERIFY2(d.floorPixels > size.width() * size.height() / 16, qPrintable(describe(d)));
    qDebug("%s", qPrintable(describe(d)));
    QVERIFY2(d.off * 10000 <= d.floorPixels, qPrintable(describe(d)));
}

void FloorTest::shownFloorKeepsUpWithTheClock()
{
    FloorRivo rivo(m_dir->path(), QSize(160, 120), true);
    QVERIFY(rivo.exposed);
    // Frame intervals as a loaded machine might give them: steady, jittery,
    // a stall, a burst of quick frames, slow frames.
    QVector<double> steps;
    for (int i = 0; i < 20; ++i)
        steps << 40;
    for (int i = 0; i < 20; ++i)
        steps << 20 + (i * 37) % 110;
    steps << 450 << 25 << 25 << 25;
    for (int i = 0; i < 15; ++i)
        steps << 5;
    for (int i = 0; i < 10; ++i)
        steps << 160 + 15 * (i % 3);
    for (int i = 0; i < 10; ++i)
        steps << 60;

    double clock = 1000;
    int fromCache = 0;
    for (double step : steps) {
        clock += step;
        rivo.frameAt(clock);
        const double age = clock - rivo.scene()->floor()->shownTime();
        QVERIFY2(age >= 0 && age <= QvFloorSchedule::MaxAgeMs,
                 qPrintable(QString("at %1 ms the floor shows %2 ms")
                                    .arg(clock)
                                    .arg(rivo.scene()->floor()->shownTime())));
        fromCache += rivo.scene()->floor()->shownTime() != clock;
    }
    // Most frames showed a cache shaded for an earlier time.
    QVERIFY2(fromCache > steps.size() / 2, qPrintable(QString::number(fromCache)));
}

void FloorTest::turningFloorIsWholeWhileShown()
{
    // While the floor turns, each cache is shaded only where the square
    // can be while that cache is on show. With a shading that does not
    // change with time, every frame drawn from the caches must then be the
    // frame drawn directly: a corner outside what was shaded would show
    // what the cache held before (nothing, at first).
    const QString path = m_dir->filePath("smooth.glsl");
    QFile shader(path);
    QVERIFY(shader.open(QIODevice::WriteOnly));
    shader.write("varying vec3 v;\nvarying vec3 N;\nuniform float uTime;\n"
                 "void main() { gl_FragColor = vec4(0.5 + 0.4 * sin(v.x), 0.5 + 0.4 * cos(v.z),"
                 " 0.5 + 0.4 * sin(v.y + v.z), 1.0) + 0.0 * uTime; }\n");
    shader.close();
    FloorRivo cached(m_dir->path(), QSize(240, 180), true, path);
    FloorRivo direct(m_dir->path(), QSize(240, 180), false, path);
    QVERIFY(cached.exposed && direct.exposed);
    cached.setRotate(true);
    direct.setRotate(true);

    int fromOlderCaches = 0;
    // 100 ms a frame for 8 s: a turn of 40 degrees.
    for (double clock = 0; clock <= 8000; clock += 100) {
        const QImage shown = cached.frameAt(clock);
        const Difference d = compare(direct.frameAt(clock), shown);
        QVERIFY2(d.off * 10000 <= d.floorPixels,
                 qPrintable(QString("at %1 ms: %2").arg(clock).arg(describe(d))));
        fromOlderCaches += cached.scene()->floor()->shownTime() < clock;
    }
    QCOMPARE(cached.scene()->floor()->path(), QtFloor::Path::Cached);
    QVERIFY(fromOlderCaches > 40);
}

void FloorTest::blendIsTheMixOfTwoFloors()
{
    // Between two pictures the frame shows their mix: each the floor at one
    // time, weighed as the schedule says.
    const QSize size(200, 150);
    FloorRivo cached(m_dir->path(), size, true);
    FloorRivo direct(m_dir->path(), size, false);
    QVERIFY(cached.exposed && direct.exposed);
    cached.setPlasma(true);
    direct.setPlasma(true);
    const QvFloorSchedule &schedule = cached.scene()->floor()->schedule();
    QImage shown;
    double clock = 2.9e6;
    for (int frame = 0; frame < 200; ++frame) {
        clock += 100;
        shown = cached.frameAt(clock);
        if (schedule.weight() > 0.2 && schedule.weight() < 0.8)
            break;
    }
    const double weight = schedule.weight();
    QVERIFY2(weight > 0.2 && weight < 0.8, qPrintable(QString::number(weight)));
    QVERIFY2(schedule.toTime() - schedule.fromTime() >= 300,
             qPrintable(QString("%1 to %2").arg(schedule.fromTime()).arg(schedule.toTime())));
    const QImage from = direct.frameAt(schedule.fromTime());
    const QImage to = direct.frameAt(schedule.toTime());
    QImage mixed(from.size(), QImage::Format_RGB32);
    for (int y = 0; y < from.height(); ++y)
        for (int x = 0; x < from.width(); ++x) {
            const QRgb a = from.pixel(x, y), b = to.pixel(x, y);
            auto mix = [weight](int p, int q) { return qRound(p + weight * (q - p)); };
            mixed.setPixel(x, y, qRgb(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)),
                                      mix(qBlue(a), qBlue(b))));
        }
    const Difference d = compare(mixed, shown);
    QVERIFY2(d.floorPixels > size.width() * size.height() / 16, qPrintable(describe(d)));
    qDebug("weight %.3f: %s", weight, qPrintable(describe(d)));
    QVERIFY2(d.off * 10000 <= d.floorPixels, qPrintable(describe(d)));
    // And it is neither picture alone: each lies much further from it than
    // the mix does.
    auto distanceTo = [&](const QImage &image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += channelDistance(image.pixel(x, y), shown.pixel(x, y));
        return sum;
    };
    const qint64 fromMix = distanceTo(mixed);
    QVERIFY2(distanceTo(from) > 3 * fromMix && distanceTo(to) > 3 * fromMix,
             qPrintable(QString("%1 %2 %3").arg(distanceTo(from)).arg(distanceTo(to)).arg(fromMix)));
}

void FloorTest::firstShadingCostsWhatTheNextOnesDo()
{
    // The whole shading the schedule is given at the start is what every
    // shading will cost, not what GL does once on the caches' first use (a
    // driver builds the program for the caches' state then): kept, that
    // would cut every cycle into too many bands and hold each picture too
    // long. Small, so that building the program dwarfs shading it; a new
    // setting makes the schedule time a whole shading again, with nothing
    // left to build. The least of a few, each in a new context, so that a
    // busy machine's hiccup in one does not count.
    double first = 1e9, again = 1e9;
    for (int widget = 0; widget < 2; ++widget) {
        FloorRivo rivo(m_dir->path(), QSize(96, 72), true);
        QVERIFY(rivo.exposed);
        rivo.setPlasma(true);
        const QvFloorSchedule &schedule = rivo.scene()->floor()->schedule();
        double clock = 1000;
        auto shadeFromScratch = [&] {
            rivo.frameAt(clock += 25); // drawn the plain way
            rivo.frameAt(clock += 25); // a whole cache, timed
            return schedule.shadingMs();
        };
        first = qMin(first, shadeFromScratch());
        QVERIFY(rivo.scene()->floor()->path() != QtFloor::Path::Direct);
        for (int i = 0; i < 2; ++i) {
            rivo.setPlasma(false);
            rivo.frameAt(clock += 25);
            rivo.setPlasma(true);
            again = qMin(again, shadeFromScratch());
        }
    }
    const QString figures = QString("the first whole shading %1 ms, the later ones %2 ms")
                                    .arg(first)
                                    .arg(again);
    qDebug("%s", qPrintable(figures));
    QVERIFY2(first > 0 && again > 0, qPrintable(figures));
    // Building the floor's program takes several milliseconds here (under
    // OpenGL 2.1, where no check at start-up has built it before), shading
    // this little about one.
    QVERIFY2(first <= 1.5 * again + limitMs(1), qPrintable(figures));
}

void FloorTest::gridLiesWholeOnTheFloor_data()
{
    QTest::addColumn<bool>("caching");
    QTest::addColumn<bool>("plasma");
    QTest::addColumn<bool>("rotate");
    QTest::newRow("direct, still") << false << false << false;
    QTest::newRow("cached, still") << true << false << false;
    QTest::newRow("direct, plasma, turned") << false << true << true;
    QTest::newRow("cached, plasma, turned") << true << true << true;
}

void FloorTest::gridLiesWholeOnTheFloor()
{
    // An opaque grid must show every one of its lines at full width, as if
    // painted over the floor: the lines lie just above it.
    QFETCH(bool, caching);
    QFETCH(bool, plasma);
    QFETCH(bool, rotate);
    const QSize size(560, 420);
    const double time = rotate ? 7400.0 : 2.9e6;
    const QColor red(255, 0, 0);

    FloorRivo scene(m_dir->path(), size, caching);
    UndepthRivo reference(m_dir->path(), size, false);
    QVERIFY(scene.exposed && reference.exposed);
    for (FloorRivo *rivo : { static_cast<FloorRivo *>(&scene), static_cast<FloorRivo *>(&reference) }) {
        rivo->setPlasma(plasma);
        rivo->setRotate(rotate);
    }
    const QImage floorOnly = reference.frameAt(time);
    scene.setColor(red);
    reference.setColor(red);
    QImage shown;
    for (int frame = 0; frame < 3; ++frame) // the caches are in use from the second
        shown = scene.frameAt(time);
    const QImage painted = reference.frameAt(time);
    const int width = painted.width(), height = painted.height(); // device pixels

    // Every pixel the grid changes when painted over the floor must look
    // the same in the scene.
    int gridPixels = 0, missing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (channelDistance(painted.pixel(x, y), floorOnly.pixel(x, y)) <= 8)
                continue;
            ++gridPixels;
            missing += channelDistance(painted.pixel(x, y), shown.pixel(x, y)) > 8;
        }
    const QString summary = QString("%1 of %2 grid pixels missing, %3")
                                    .arg(missing)
                                    .arg(gridPixels)
                                    .arg(scene.scene()->program()->isLinked() ? "shaded floor"
                                                                     : "fixed-function floor");
    qDebug("%s", qPrintable(summary));
    QVERIFY2(gridPixels > width * height / 50, qPrintable(summary));
    QVERIFY2(missing * 1000 <= gridPixels, qPrintable(summary));

    if (rotate)
        return;
    // Not turned, the lines into the depth are near-vertical: every row of
    // the near half of the floor is crossed by as many lines as painted, all
    // 40 of them where no line across passes. The column beside the middle
    // crosses as many lines across as painted, each as tall as painted.
    int top = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        if ((floorOnly.pixel(width / 2, y) & RGB_MASK) != 0) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    QVERIFY(top >= 0 && bottom - top > height / 4);
    int clearRows = 0;
    for (int y = (top + bottom) / 2; y < bottom - 2; ++y) {
        const int want = redRuns(painted, 0, y, 1, 0);
        clearRows += want == 40;
        QVERIFY2(redRuns(shown, 0, y, 1, 0) == want,
                 qPrintable(QString("row %1 is crossed by %2 lines of %3")
                                    .arg(y)
                                    .arg(redRuns(shown, 0, y, 1, 0))
                                    .arg(want)));
    }
    QVERIFY2(clearRows >= 5, qPrintable(QString::number(clearRows)));
    const int x = width / 2 + 3; // beside the middle line into the depth
    const int acrossNear = redRuns(painted, x, (top + bottom) / 2, 0, 1);
    QVERIFY2(acrossNear >= 8, qPrintable(QString::number(acrossNear)));
    QCOMPARE(redRuns(shown, x, (top + bottom) / 2, 0, 1), acrossNear);
    int paintedHeight = 0, shownHeight = 0;
    for (int y = 0; y < height; ++y) {
        paintedHeight += isGridRed(painted.pixel(x, y));
        shownHeight += isGridRed(shown.pixel(x, y));
    }
    QCOMPARE(shownHeight, paintedHeight);
}

void FloorTest::latticeUsedWhereItMatches()
{
    FloorRivo rivo(m_dir->path(), QSize(160, 120), true);
    QVERIFY(rivo.exposed);
    rivo.frameAt(10);
    rivo.frameAt(20);
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (context->format().version() < qMakePair(3, 0)) {
        // No float targets to fill a lattice: the caches are shaded by the
        // floor's own program.
        QVERIFY(!rivo.scene()->floor()->latticeVerified());
        QCOMPARE(rivo.scene()->floor()->path(), QtFloor::Path::Cached);
        return;
    }
    const QByteArray renderer
            = reinterpret_cast<const char *>(context->functions()->glGetString(GL_RENDERER));
    if (!renderer.contains("llvmpipe"))
        QSKIP("the lattice is known to match only on Mesa's llvmpipe");
    QVERIFY(rivo.scene()->floor()->latticeVerified());
    QCOMPARE(rivo.scene()->floor()->path(), QtFloor::Path::CachedLattice);
}

void FloorTest::latticeRefusedWhereItDiffers()
{
    // A floor whose noise hashes its corners differently from what the
    // lattice holds: the start-up check must catch it, and the caches are
    // then shaded by the floor's own program, still showing the same floor.
    QFile original(":/shader/fragment.glsl");
    QVERIFY(original.open(QIODevice::ReadOnly));
    QString source = QString::fromLatin1(original.readAll());
    const int count = source.count("Hash3d(i + vec3(1.0, 1.0, 1.0))");
    QCOMPARE(count, 1);
    source.replace("Hash3d(i + vec3(1.0, 1.0, 1.0))", "Hash3d(i + vec3(1.0, 1.0, 2.0))");
    const QString path = m_dir->filePath("fragment.glsl");
    QFile changed(path);
    QVERIFY(changed.open(QIODevice::WriteOnly));
    changed.write(source.toLatin1());
    changed.close();

    FloorRivo cached(m_dir->path(), QSize(160, 120), true, path);
    FloorRivo direct(m_dir->path(), QSize(160, 120), false, path);
    QVERIFY(cached.exposed && direct.exposed);
    QImage shown;
    for (int frame = 0; frame < 3; ++frame)
        shown = cached.frameAt(2.9e6);
    QVERIFY(!cached.scene()->floor()->latticeVerified());
    QCOMPARE(cached.scene()->floor()->path(), QtFloor::Path::Cached);
    const Difference d = compare(direct.frameAt(2.9e6), shown);
    QVERIFY2(d.off * 10000 <= d.floorPixels, qPrintable(describe(d)));
}

void FloorTest::latticeSourceReplacesOnlyTheNoise()
{
    QFile file(":/shader/fragment.glsl");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromLatin1(file.readAll());
    const QString lattice = QtFloorLattice::latticeSource(source);

    QVERIFY(lattice.contains("texture2D(uLattice"));
    QVERIFY(!lattice.contains("Hash3d(i + vec3(1.0, 1.0, 1.0))"));
    // Everything around the noise stays word for word.
    const int start = source.indexOf("float noise(");
    const int end = source.indexOf("// Large where");
    QVERIFY(start > 0 && end > start);
    QVERIFY(lattice.startsWith(source.left(start)));
    QVERIFY(lattice.endsWith(source.mid(source.lastIndexOf('}', end) + 1)));

    QVERIFY(QtFloorLattice::latticeSource("void main() { gl_FragColor = vec4(1.0); }").isEmpty());
}

QTEST_MAIN(FloorTest)
#include "tst_floor.moc"
