// Frame cost of the scene widget on this machine's GL: the whole frame, the
// floor alone (the shader's cost, which nothing else can lower), and the CPU
// work of a frame outside GL (ribbon building and upload, the advance).
//
//   bench_frame [WIDTHxHEIGHT] [frames]      e.g. bench_frame 1920x1080 10
//
// Needs a display (run it under xvfb-run). Prints one line per measurement.

#include "geometry/QvGeometryRivo.h"
#include "model/QvLattice.h"
#include "scene/QtRivo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTextStream>
#include <QThread>

#include <algorithm>

namespace {

class TimedRivo : public QtRivo
{
public:
    double time = 0;
    QVector<double> frameMs;

    void makeContextCurrent() { makeCurrent(); }

protected:
    double clockTime() const override { return time; }
    void paintGL() override
    {
        QElapsedTimer timer;
        timer.start();
        QtRivo::paintGL();
        context()->functions()->glFinish(); // llvmpipe renders on flush
        frameMs << timer.nsecsElapsed() / 1e6;
    }
};

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

int routeCells(const QtRivo &rivo)
{
    int cells = 0;
    for (const auto &path : rivo.paths())
        cells += int(path->route().size());
    return cells;
}

// Paints one frame, 60 ms of animation after the last, so every frame also
// advances the walkers.
void paintOne(TimedRivo &rivo)
{
    const int painted = rivo.frameMs.size();
    rivo.time += 60;
    rivo.update();
    while (rivo.frameMs.size() == painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool showAndWait(TimedRivo &rivo, const QSize &size, int x)
{
    rivo.setFilePaths(QString(), QString()); // never read a settings file here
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

    // Two widgets of the same size, painted in turn, so that a machine whose
    // speed drifts affects both alike: the floor alone (no walkers), and the
    // whole scene with 100 walkers that have grown for a while.
    TimedRivo floorOnly;
    TimedRivo rivo;
    if (!showAndWait(floorOnly, size, 0) || !showAndWait(rivo, size, 0))
        return 1;
    floorOnly.setCount(0);

    QTextStream out(stdout);
    out << "size " << size.width() << "x" << size.height() << ", " << frames << " frames\n";
    for (bool plasma : { true, false }) {
        floorOnly.setPlasma(plasma);
        rivo.setPlasma(plasma);
        rivo.setCount(100);
        for (int i = 0; i < 3000; ++i)
            advancePaths(rivo.paths());
        const int cells = routeCells(rivo);
        floorOnly.frameMs.clear();
        rivo.frameMs.clear();
        for (int i = 0; i < frames; ++i) {
            paintOne(floorOnly);
            paintOne(rivo);
        }
        const double floor = median(floorOnly.frameMs);
        const double whole = median(rivo.frameMs);
        out << "plasma " << (plasma ? "on " : "off") << ": frame " << whole << " ms, floor alone "
            << floor << " ms, ratio " << whole / floor << " (100 walkers, " << cells
            << " cells)\n";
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
        ribbon.build(rivo.paths());
        advancePaths(rivo.paths());
        cpuMs << timer.nsecsElapsed() / 1e6;
        cells = qMax(cells, routeCells(rivo));
    }
    out << "cpu per frame: " << median(cpuMs) << " ms (ribbons and advance, up to " << cells
        << " route cells)\n";
    return 0;
}
