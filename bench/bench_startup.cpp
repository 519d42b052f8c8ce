// Start-up and memory of one saver window, against a bare toolkit GL window of
// the same size that only clears.
//
//   bench_startup [saver|bare|bare-msaa] [WIDTHxHEIGHT]
//
// Prints the time from entering main to the first frame on screen, and the
// resident memory after two seconds of animation. Needs a display.

#include "app/QtMain.h"
#include "scene/QtRivo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QTextStream>
#include <QTimer>

namespace {

class BareWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
protected:
    void initializeGL() override
    {
        initializeOpenGLFunctions();
        startTimer(25, Qt::CoarseTimer);
    }
    void timerEvent(QTimerEvent *) override { update(); }
    void paintGL() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

long residentKiB()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString mode = args.size() > 1 ? args.at(1) : QString("saver");
    const bool bare = mode.startsWith("bare");
    QSize size(800, 600);
    if (args.size() > 2) {
        const QStringList wh = args.at(2).split('x');
        if (wh.size() == 2)
            size = QSize(wh.at(0).toInt(), wh.at(1).toInt());
    }

    QScopedPointer<QOpenGLWidget> widget;
    QScopedPointer<QtMain> saver;
    if (bare) {
        widget.reset(new BareWidget);
        if (mode == "bare-msaa") { // the saver's 4x multisampling, for comparison
            QSurfaceFormat format = widget->format();
            format.setSamples(4);
            widget->setFormat(format);
        }
    } else {
        saver.reset(new QtMain);
        saver->scene()->setCount(5);
    }
    qint64 firstFrameMs = -1;
    const auto firstFrame = [&] {
        if (firstFrameMs < 0)
            firstFrameMs = sinceStart.elapsed();
    };
    if (saver) {
        QObject::connect(saver.data(), &QtMain::frameSwapped, firstFrame);
        saver->setGeometry(0, 0, size.width(), size.height());
        saver->show();
    } else {
        QObject::connect(widget.data(), &QOpenGLWidget::frameSwapped, firstFrame);
        widget->setGeometry(0, 0, size.width(), size.height());
        widget->show();
    }

    QTimer::singleShot(2500, &app, &QCoreApplication::quit);
    app.exec();
    QTextStream(stdout) << (bare ? mode + " GL window" : QString("saver window")) << " " << size.width() << "x"
                        << size.height() << ": first frame " << firstFrameMs << " ms, resident "
                        << residentKiB() << " KiB\n";
    return firstFrameMs < 0 ? 1 : 0;
}
