// Frame cost of the scene widget on this machine's GL: the whole frame (100
// walkers, turning, the floor drawn from its caches) against a widget that
// draws only the floor, with its shader program every frame; and the CPU
// work of a frame outside GL (ribbon building and upload, the advance).
//
//   bench_frame [WIDTHxHEIGHT] [frames]      e.g. bench_frame 1920x1080 10
//   bench_frame WIDTHxHEIGHT SECONDS live [still]   the scene as a saver
//       shows it, on its own clock and timer, with the plasma, turning (or
//       not), 100 walkers:
//       frames a second, the walkers' steps a second and how far the floor's
//       picture trailed the clock, with caching on and off.
//
// Needs a display (run it under xvfb-run). Prints one line per measurement.
// It times only the scene's own drawing in a widget, not what the toolkit
// adds to put a frame on screen: bench/bench_screen.sh measures that.

#include "geometry/QvGeometryRivo.h"
#include "model/QvLattice.h"
#include "scene/floor/QtFloor.h"
#include "scene/QtRivo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

// Runs on the real clock and timer; notes each frame's clock reading, the
// floor's time and whether the walkers advanced.
class LiveRivo : public QtRivo
{
public:
    QVector<double> times;
    QVector<double> floorAge;
    int steps = 0;

protected:
    void paintGL() override
    {
        const double before = scene()->time();
        QtRivo::paintGL();
        if (scene()->time() == before)
            return; // a frame that was never shown
        // The same rule the scene advances by.
        if (scene()->time() - lastStep > QtScene::StepMs) {
            ++steps;
            lastStep = scene()->time();
        }
        times << scene()->time();
        floorAge << scene()->time() - scene()->floor()->shownTime();
    }

private:
    double lastStep = 0;
};

void runLive(const QSize &size, int seconds, bool caching, bool rotate, QTextStream &out)
{
    LiveRivo rivo;
    rivo.setPlasma(true);
    rivo.setRotate(rotate);
    rivo.setCount(100);
    rivo.setGeometry(0, 0, size.width(), size.height());
    rivo.show();
    rivo.scene()->floor()->setCaching(caching);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // Judged from the second second on, after start-up.
    int first = 0;
    while (first < rivo.times.size() && rivo.times.at(first) < 1000)
        ++first;
    const int frames = rivo.times.size() - first;
    const double span = frames > 1 ? (rivo.times.last() - rivo.times.at(first)) / 1000 : 0;
    double worstAge = 0;
    for (int i = first; i < rivo.floorAge.size(); ++i)
        worstAge = qMax(worstAge, rivo.floorAge.at(i));
    out << "live " << size.width() << "x" << size.height() << (rotate ? ", turning" : ", still") << (caching ? ", cached" : ", direct")
        << ": " << (span > 0 ? (frames - 1) / span : 0) << " frames/s, "
        << (rivo.times.isEmpty() ? 0 : rivo.steps / (rivo.times.last() / 1000))
        << " walker steps/s, floor at most " << worstAge << " ms behind the clock ("
        << rivo.scene()->floor()->schedule().bands() << " bands)\n";
    out.flush();
}

class TimedRivo : public QtRivo
{
public:
    TimedRivo()
    {
        scene()->setClockSource([this] { return time; });
    }

    double time = 0;
    QVector<double> frameMs;
    QVector<int> bands;

    void makeContextCurrent() { makeCurrent(); }

protected:
    void paintGL() override
    {
        QElapsedTimer timer;
        timer.start();
        QtRivo::paintGL();
        context()->functions()->glFinish(); // llvmpipe renders on flush
        frameMs << timer.nsecsElapsed() / 1e6;
        bands << scene()->floor()->schedule().bands();
    }
};

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double mean(const QVector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.isEmpty() ? 0 : sum / values.size();
}

int routeCells(const QtRivo &rivo)
{
    int cells = 0;
    for (const auto &path : rivo.scene()->paths())
        cells += int(path->route().size());
    return cells;
}

// Paints one frame. The clock moves on by the time the widget's last frame
// took, at least the 25 ms timer's interval, as in a saver drawing flat out;
// at 50 ms or more every frame also advances the walkers.
void paintOne(TimedRivo &rivo)
{
    const int painted = rivo.frameMs.size();
    rivo.time += qMax(25.0, rivo.frameMs.isEmpty() ? 60.0 : rivo.frameMs.last());
    rivo.update();
    while (rivo.frameMs.size() == painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool showAndWait(TimedRivo &rivo, const QSize &size, int x)
{
    rivo.setColor(QColor(0, 255, 0, 50));
    rivo.setGeometry(x, 0, size.width(), size.height());
    rivo.show();
    QElapsedTimer wait;
    wait.start();
    while (rivo.frameMs.isEmpty()) {
        QCoreApplication::processEvents();
        if (wait.elapsed() > 20000)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QSize size(800, 600);
    if (args.size() > 1) {
        const QStringList wh = args.at(1).split('x');
        if (wh.size() == 2)
            size = QSize(wh.at(0).toInt(), wh.at(1).toInt());
    }
    const int frames = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 10;
    if (args.size() > 3 && args.at(3) == QLatin1String("live")) {
        QTextStream out(stdout);
        const bool rotate = !(args.size() > 4 && args.at(4) == QLatin1String("still"));
        for (bool caching : { true, false })
            runLive(size, frames, caching, rotate, out);
        return 0;
    }

    // Two widgets of the same size, painted in turn, so that a machine whose
    // speed drifts affects both alike: the floor alone (no walkers), and the
    // whole scene with 100 walkers that have grown for a while.
    TimedRivo floorOnly;
    TimedRivo rivo;
    if (!showAndWait(floorOnly, size, 0) || !showAndWait(rivo, size, 0))
        return 1;
    floorOnly.setCount(0);
    floorOnly.scene()->floor()->setCaching(false);
    rivo.setRotate(true);

    QTextStream out(stdout);
    out << "size " << size.width() << "x" << size.height() << ", " << frames << " frames\n";
    out << "(each frame is paintGL and a glFinish in the widget's own framebuffer: the toolkit's\n"
           " clear before it, the multisampled resolve, the composition into the window and the\n"
           " swap are left out, and so is a saver window's way of drawing straight into its\n"
           " window; bench/bench_screen.sh counts what the real saver puts on screen)\n";
    for (bool plasma : { true, false }) {
        floorOnly.setPlasma(plasma);
        rivo.setPlasma(plasma);
        rivo.setCount(100);
        for (int i = 0; i < 3000; ++i)
            advancePaths(rivo.scene()->paths());
        const int cells = routeCells(rivo);
        // Settle: the caches are made and the bands adapt to the frame time.
        for (int i = 0; i < 6; ++i)
            paintOne(rivo);
        floorOnly.frameMs.clear();
        rivo.frameMs.clear();
        rivo.bands.clear();
        for (int i = 0; i < frames; ++i) {
            paintOne(floorOnly);
            paintOne(rivo);
        }
        // Means: the caches' work comes in some frames and not in others.
        const double floor = mean(floorOnly.frameMs);
        const double whole = mean(rivo.frameMs);
        out << "plasma " << (plasma ? "on " : "off") << ": frame " << whole << " ms (median "
            << median(rivo.frameMs) << "), floor alone " << floor << " ms (median "
            << median(floorOnly.frameMs) << "), ratio " << whole / floor << " (100 walkers, " << cells
            << " cells, turning; " << (rivo.scene()->floor()->latticeVerified() ? "lattice" : "no lattice")
            << ", median " << median(QVector<double>(rivo.bands.begin(), rivo.bands.end()))
            << " bands)\n";
    }

    // CPU side of a frame: rebuild and upload every ribbon, then advance.
    rivo.makeContextCurrent();
    QvGeometryRivo ribbon;
    ribbon.initialize();
    QVector<double> cpuMs;
    int cells = 0;
    for (int i = 0; i < 200; ++i) {
        QElapsedTimer timer;
        timer.start();
        ribbon.build(rivo.scene()->paths());
        advancePaths(rivo.scene()->paths());
        cpuMs << timer.nsecsElapsed() / 1e6;
        cells = qMax(cells, routeCells(rivo));
    }
    out << "cpu per frame: " << median(cpuMs) << " ms (ribbons and advance, up to " << cells
        << " route cells)\n";
    return 0;
}
