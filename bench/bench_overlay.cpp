// What the --fps box costs: the scene in a widget as the preview draws it,
// frames with the box and frames without it by turns, each frame finished
// (glFinish) inside its paint so that its GL work is counted; and the box's
// own drawing, timed alone.
//
//   bench_overlay [WIDTHxHEIGHT] [ROUNDS] [FRAMES]   e.g. bench_overlay 1920x1080 8 20
//
// Needs a display (run it under xvfb-run). Prints the medians of the whole
// frame with and without the box, their ratio, and the box's own time
// (median and largest: once a second its text is painted anew).

#include "app/QtFrameRateOverlay.h"
#include "scene/QtRivo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

class OverlaidRivo : public QtRivo
{
public:
    explicit OverlaidRivo(const SceneSettings &settings) : QtRivo(settings) { }
    ~OverlaidRivo() override
    {
        makeCurrent();
        overlay.reset();
        doneCurrent();
    }

    QScopedPointer<QtFrameRateOverlay> overlay;
    bool overlaid = false;
    qint64 frameNs = 0; // the last frame, box included when drawn
    qint64 boxNs = 0;   // the box alone

protected:
    void paintGL() override
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        QElapsedTimer timer;
        timer.start();
        QtRivo::paintGL();
        gl->glFinish();
        boxNs = 0;
        if (overlaid) {
            if (!overlay)
                overlay.reset(new QtFrameRateOverlay(scene()));
            QElapsedTimer box;
            box.start();
            const qreal ratio = devicePixelRatioF();
            overlay->draw(QSize(qRound(width() * ratio), qRound(height() * ratio)), ratio);
            gl->glFinish();
            boxNs = box.nsecsElapsed();
        }
        frameNs = timer.nsecsElapsed();
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QStringList size = args.value(1, QStringLiteral("1920x1080")).split(QLatin1Char('x'));
    const int rounds = args.value(2, QStringLiteral("8")).toInt();
    const int frames = args.value(3, QStringLiteral("20")).toInt();
    QTextStream out(stdout);

    for (const bool plasma : { true, false }) {
        SceneSettings settings;
        settings.count = 100;
        settings.plasma = plasma;
        OverlaidRivo widget(settings);
        widget.resize(size.value(0).toInt(), size.value(1).toInt());
        widget.show();
        for (int i = 0; i < 10; ++i) // settle: caches, first text
            widget.repaint();

        std::vector<double> with, without, box, ratios;
        double largestBox = 0;
        for (int round = 0; round < rounds; ++round) {
            std::vector<double> roundWith, roundWithout;
            for (const bool overlaid : { round % 2 == 0, round % 2 != 0 }) {
                widget.overlaid = overlaid;
                for (int i = 0; i < frames; ++i) {
                    widget.repaint();
                    QCoreApplication::processEvents();
                    const double ms = widget.frameNs / 1e6;
                    (overlaid ? roundWith : roundWithout).push_back(ms);
                    if (overlaid) {
                        box.push_back(widget.boxNs / 1e6);
                        largestBox = std::max(largestBox, widget.boxNs / 1e6);
                    }
                }
            }
            with.insert(with.end(), roundWith.begin(), roundWith.end());
            without.insert(without.end(), roundWithout.begin(), roundWithout.end());
            ratios.push_back(median(roundWith) / median(roundWithout));
        }
        out << size.join(QLatin1Char('x')) << " plasma " << (plasma ? "on " : "off")
            << ": frame " << median(without) << " ms without the box, " << median(with)
            << " ms with it; ratio of the rounds' medians " << median(ratios)
            << "; the box alone " << median(box) * 1000 << " us median, " << largestBox
            << " ms at most (" << rounds << " rounds of " << frames << " frames each way)\n";
        out.flush();
    }
    return 0;
}
