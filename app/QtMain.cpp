#include "app/QtMain.h"

#include "app/SaverInput.h"
#include "scene/FramePasses.h"
#include "scene/QtRivo.h"

#include <QSurfaceFormat>

QtMain::QtMain() : m_scene(new QtRivo), m_input(new SaverInput(this))
{
    // The scene's 4x multisampling, here in the window's own buffers, with
    // the depth buffer the scene draws with.
    QSurfaceFormat surface = format();
    surface.setSamples(4);
    surface.setDepthBufferSize(24);
    surface.setStencilBufferSize(8);
    setFormat(surface);
#ifdef RIVOLINE_FRAME_PASSES
    connect(this, &QOpenGLWindow::frameSwapped, this, [] {
        RIVOLINE_PASS_NO_GL("window: resolve and swap");
        FramePasses::frameDone();
    });
#endif
}

QtMain::~QtMain()
{
    // The scene's GL objects were made in this window's context.
    makeCurrent();
    m_scene.reset();
    doneCurrent();
}

int QtMain::moves() const
{
    return m_input->moves();
}

void QtMain::initializeGL()
{
    m_scene->initializeScene();
    startTimer(QtRivo::TickMs, Qt::CoarseTimer);
}

void QtMain::resizeGL(int w, int h)
{
    m_scene->resizeScene(qRound(w * devicePixelRatio()), qRound(h * devicePixelRatio()));
}

void QtMain::paintGL()
{
    RIVOLINE_PASS_NO_GL("between frames: event loop");
    m_scene->paintScene();
}

void QtMain::timerEvent(QTimerEvent *event)
{
    QOpenGLWindow::timerEvent(event);
    update();
}
