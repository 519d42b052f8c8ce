#include "scene/QtRivo.h"

#include "scene/FramePasses.h"

#include <QSurfaceFormat>
#include <QTimerEvent>

QtRivo::QtRivo(const SceneSettings &settings, QWidget *parent)
    : QOpenGLWidget(parent), m_scene(new QtScene(settings))
{
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    setFormat(surface);

    // Asked at each use, so that a subclass's replacements are the ones seen.
    m_scene->setClockSource([this] { return clockTime(); });
    m_scene->setShaderSource([this](bool fragment) { return shaderPath(fragment); });

#ifdef RIVOLINE_FRAME_PASSES
    connect(this, &QOpenGLWidget::aboutToCompose, this,
            [] { RIVOLINE_PASS_NO_GL("toolkit: flush before composing"); });
    connect(this, &QOpenGLWidget::frameSwapped, this, [] {
        RIVOLINE_PASS_NO_GL("toolkit: composition and swap");
        FramePasses::frameDone();
    });
#endif
}

QtRivo::~QtRivo()
{
    // GL objects must be released in the context that made them.
    makeCurrent();
    m_scene.reset();
    doneCurrent();
}

QSize QtRivo::minimumSizeHint() const
{
    return QSize(logicalDpiX() * 3 / 2, logicalDpiY());
}

QSize QtRivo::sizeHint() const
{
    return minimumSizeHint() * 2.0;
}

void QtRivo::timerEvent(QTimerEvent *event)
{
    QOpenGLWidget::timerEvent(event);
    update();
}

double QtRivo::clockTime() const
{
    return m_scene->sceneClockTime();
}

QString QtRivo::shaderPath(bool fragment) const
{
    return QtScene::embeddedShaderPath(fragment);
}

void QtRivo::initializeGL()
{
    m_scene->initialize(width(), height());
    startTimer(TickMs, Qt::CoarseTimer);
}

void QtRivo::resizeGL(int w, int h)
{
    m_scene->resize(w, h);
}

void QtRivo::resizeEvent(QResizeEvent *event)
{
    // The toolkit renders a frame from inside every resize. The one that
    // comes while the widget is being shown, before it is visible, is never
    // displayed: the paint that follows the window's exposure renders again.
    // Leaving it cleared saves a whole frame at start-up, a fifth of a second
    // at full-HD size with the plasma on.
    m_unseenFrame = !isVisible();
    QOpenGLWidget::resizeEvent(event);
    m_unseenFrame = false;
}

#ifdef RIVOLINE_FRAME_PASSES
void QtRivo::paintEvent(QPaintEvent *event)
{
    RIVOLINE_PASS_NO_GL("between frames: event loop, backing store");
    QOpenGLWidget::paintEvent(event);
    RIVOLINE_PASS_NO_GL("toolkit: after paintGL, inside the paint event");
}
#endif

void QtRivo::paintGL()
{
    if (m_unseenFrame)
        m_scene->clear(); // see resizeEvent
    else
        m_scene->paint();
}
