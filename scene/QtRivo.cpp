#include "scene/QtRivo.h"

#include "scene/FramePasses.h"

#include <QEvent>
#include <QSurfaceFormat>
#include <QTimerEvent>
#include <QWindow>

QtRivo::QtRivo(const SceneSettings &settings, QWidget *parent)
    : QOpenGLWidget(parent), m_scene(new QtScene(settings))
{
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    setFormat(surface);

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
    QWindow *shown = window()->windowHandle();
    if (event->timerId() == m_frameTimer && shown && !shown->isExposed()) {
        killTimer(m_frameTimer);
        m_frameTimer = 0;
        if (m_watched != shown) {
            if (m_watched)
                m_watched->removeEventFilter(this);
            shown->installEventFilter(this);
            m_watched = shown;
        }
        return;
    }
    update();
}

bool QtRivo::eventFilter(QObject *watched, QEvent *event)
{
    // The toolkit counts the window exposed before it hands the event on.
    if (event->type() == QEvent::Expose && watched == m_watched && !m_frameTimer
        && m_watched->isExposed()) {
        m_frameTimer = startTimer(QtScene::TickMs, Qt::CoarseTimer);
        update();
    }
    return QOpenGLWidget::eventFilter(watched, event);
}

QSize QtRivo::deviceSize() const
{
    const qreal ratio = devicePixelRatioF();
    return QSize(int(width() * ratio), int(height() * ratio));
}

void QtRivo::initializeGL()
{
    m_sceneSize = deviceSize();
    m_scene->initialize(m_sceneSize.width(), m_sceneSize.height());
    if (m_frameTimer)
        killTimer(m_frameTimer);
    m_frameTimer = startTimer(QtScene::TickMs, Qt::CoarseTimer);
}

void QtRivo::resizeGL(int, int)
{
    // In device pixels, which the floor's caches are measured in.
    m_sceneSize = deviceSize();
    m_scene->resize(m_sceneSize.width(), m_sceneSize.height());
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
    // A move to a screen of another pixel ratio gives the widget a new
    // framebuffer without a resize.
    if (deviceSize() != m_sceneSize)
        resizeGL(width(), height());
    if (m_unseenFrame)
        m_scene->clear(); // see resizeEvent
    else
        m_scene->paint();
}
