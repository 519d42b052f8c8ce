// The two yardsticks the real saver's frames are measured against, each a
// full-screen window on the first screen that draws as fast as it can:
//
//   bench_widget floor [plasma|noplasma]   the scene widget with no walkers
//       and the floor's program every frame (no caches), not turning: the
//       floor as specified, drawn directly
//   bench_widget clear                     a bare GL widget with the saver's
//       4x multisampling that only clears: what the toolkit's own resolve,
//       composition and swap cost
//   bench_widget clear-plain               the same without multisampling
//   bench_widget clear-window              a GL window (no widget, so no
//       composition) with 4x multisampling that only clears
//   bench_widget host                      not a yardstick: a full-screen
//       window that is never drawn into, as a daemon's, for Rivoline.scr /p;
//       prints its window id on standard output
//
// It runs until SIGTERM (or SIGINT). The frames are counted from outside, by
// the GL probe preloaded into it (bench/bench_screen.sh).

#include "app/TermSignal.h"
#include "scene/floor/QtFloor.h"
#include "scene/QtRivo.h"

#include <QApplication>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QOpenGLWindow>
#include <QScreen>
#include <QScopedPointer>
#include <QSurfaceFormat>
#include <QTextStream>

namespace {

class FloorWidget : public QtRivo
{
protected:
    void paintGL() override
    {
        QtRivo::paintGL();
        update(); // flat out, not on the scene's timer
    }
};

class ClearWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
public:
    explicit ClearWidget(int samples)
    {
        QSurfaceFormat surface = format();
        surface.setSamples(samples);
        setFormat(surface);
    }

protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        update();
    }
};

class ClearWindow : public QOpenGLWindow, protected QOpenGLFunctions
{
public:
    ClearWindow()
    {
        QSurfaceFormat surface = format();
        surface.setSamples(4);
        surface.setDepthBufferSize(24);
        surface.setStencilBufferSize(8);
        setFormat(surface);
    }

protected:
    void initializeGL() override { initializeOpenGLFunctions(); }
    void paintGL() override
    {
        if (!m_told) { // that the window's own buffers are multisampled
            GLint samples = 0;
            glGetIntegerv(GL_SAMPLES, &samples);
            QTextStream(stderr) << "clear-window: " << samples << " samples\n";
            m_told = true;
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        update();
    }

private:
    bool m_told = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    quitOnTerminationSignals();
    const QStringList args = app.arguments();
    const QString mode = args.size() > 1 ? args.at(1) : QString();
    QScopedPointer<QWidget> widget;
    if (mode == QLatin1String("floor")) {
        auto *floor = new FloorWidget;
        floor->setPlasma(!(args.size() > 2 && args.at(2) == QLatin1String("noplasma")));
        floor->setRotate(false);
        floor->setCount(0);
        floor->scene()->floor()->setCaching(false);
        widget.reset(floor);
    } else if (mode == QLatin1String("clear")) {
        widget.reset(new ClearWidget(4));
    } else if (mode == QLatin1String("clear-plain")) {
        widget.reset(new ClearWidget(0));
    } else if (mode == QLatin1String("host")) {
        QWindow host;
        host.setGeometry(QGuiApplication::primaryScreen()->geometry());
        host.showFullScreen();
        QTextStream(stdout) << host.winId() << Qt::endl;
        return app.exec();
    } else if (mode == QLatin1String("clear-window")) {
        ClearWindow window;
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.showFullScreen();
        return app.exec();
    } else {
        QTextStream(stderr) << "usage: bench_widget floor [plasma|noplasma] | clear | clear-plain | clear-window | host\n";
        return 2;
    }
    widget->setCursor(Qt::BlankCursor);
    // As the saver does: without a window manager only the geometry makes
    // the window cover the screen.
    widget->setGeometry(QGuiApplication::primaryScreen()->geometry());
    widget->showFullScreen();
    return app.exec();
}
