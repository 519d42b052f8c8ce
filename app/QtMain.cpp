#include "app/QtMain.h"

#include "app/SaverInput.h"
#include "scene/FramePasses.h"
#include "scene/QtScene.h"

#include <QEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>

QtMain::QtMain() : m_scene(new QtScene), m_input(new SaverInput(this))
{
    setSurfaceType(QSurface::OpenGLSurface);
    // The scene's 4x multisampling, here in the window's own buffers, with
    // the depth buffer the scene draws with.
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    surface.setDepthBufferSize(24);
    surface.setStencilBufferSize(8);
    setFormat(surface);
#ifdef RIVOLINE_FRAME_PASSES
    connect(this, &QtMain::frameSwapped, this, [] {
        RIVOLINE_PASS_NO_GL("window: resolve and swap");
        FramePasses::frameDone();
    });
#endif
}

QtMain::~QtMain()
{
    // The scene's GL objects were made in this window's context, which goes
    // before the window does.
    if (m_context && m_context->makeCurrent(this)) {
        m_scene.reset();
        m_context->doneCurrent();
    }
}

int QtMain::moves() const
{
    return m_input->moves();
}

bool QtMain::event(QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest) {
        render();
        return true;
    }
    return QWindow::event(event);
}

void QtMain::exposeEvent(QExposeEvent *)
{
    render();
}

void QtMain::timerEvent(QTimerEvent *event)
{
    QWindow::timerEvent(event);
    requestUpdate();
}

void QtMain::render()
{
    if (!isExposed())
        return;
    const bool first = !m_context;
    if (first) {
        m_context.reset(new QOpenGLContext);
        m_context->setFormat(requestedFormat());
        m_context->setScreen(screen());
        if (!m_context->create())
            return; // the start-up check found OpenGL 2; nothing else to try
    }
    if (!m_context->makeCurrent(this))
        return;
    const QSize size = this->size() * devicePixelRatio();
    if (first) {
        m_scene->initialize(size.width(), size.height());
        startTimer(QtScene::TickMs, Qt::CoarseTimer);
    }
    if (first || size != m_sceneSize) {
        m_scene->resize(size.width(), size.height());
        m_sceneSize = size;
    }
    RIVOLINE_PASS_NO_GL("between frames: event loop");
    m_scene->paint();
    m_context->swapBuffers(this);
    emit frameSwapped();
}
