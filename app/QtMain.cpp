#include "app/QtMain.h"

#include "app/PreviewHost.h"
#include "app/QtFrameRateOverlay.h"
#include "app/SaverInput.h"
#include "scene/FramePasses.h"
#include "scene/QtScene.h"

#include <QCoreApplication>
#include <QEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOffscreenSurface>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QTimerEvent>

QtMain::QtMain(const SceneSettings &settings) : QtMain(settings, nullptr) {}

QtMain::QtMain(const SceneSettings &settings, PreviewHost &host) : QtMain(settings, &host) {}

QtMain::QtMain(const SceneSettings &settings, PreviewHost *host)
    : m_scene(new QtScene(settings)), m_host(host)
{
    if (!m_host)
        new SaverInput(this);
    setSurfaceType(QSurface::OpenGLSurface);
    // The window itself is multisampled only where framebuffer objects are
    // missing (setWindowMultisampled; see render() for why not otherwise);
    // its depth buffer serves only where the scene draws straight into it.
    QSurfaceFormat surface = format();
    surface.setDepthBufferSize(24);
    surface.setStencilBufferSize(8);
    setFormat(surface);
    if (m_host) {
        connect(m_host, &PreviewHost::viewableChanged, this,
                [this](bool viewable) { followSight(m_sight.setHostViewable(viewable)); });
    }
    // Covering and the display's state come as native events to whichever
    // window they concern.
    QCoreApplication::instance()->installNativeEventFilter(this);
    // Only where the display's power management can be asked at all: the
    // timer would otherwise wake the program for nothing.
    if (HostWindow::displayPowerKnown())
        m_powerTimer = startTimer(PowerPollMs, Qt::CoarseTimer);
#ifdef RIVOLINE_FRAME_PASSES
    connect(this, &QtMain::frameSwapped, this, [] {
        RIVOLINE_PASS_NO_GL("window: swap");
        FramePasses::frameDone();
    });
#endif
}

void QtMain::setLogSink(std::function<void(const QString &text)> sink)
{
    m_scene->setLogSink(std::move(sink));
}

QtMain::~QtMain()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    HostWindow::unwatchSight(m_sightWatch);
    // The scene's GL objects were made in this window's context, which goes
    // before the window does. A preview's window may have gone with its host
    // already; the context is then made current on a surface of its own.
    if (!m_context)
        return;
    // Nor is a window that may be gone ever made current: the software
    // driver then reads a size the window system no longer has.
    QOffscreenSurface spare;
    bool current = !m_host && m_context->makeCurrent(this);
    if (!current) {
        spare.setFormat(m_context->format());
        spare.create();
        current = m_context->makeCurrent(&spare);
    }
    if (current) {
        m_frame.reset();
        m_overlay.reset();
        m_scene.reset();
        m_context->doneCurrent();
    }
}

void QtMain::makeFrame(const QRect &reach)
{
    m_frame.reset();
    m_frameReach = reach;
    // From the window's lower left corner, so that every pixel and sample
    // lies where it would in the window and the scene's viewport stays as
    // it is: the picture comes out exactly as drawn in the window itself.
    const QSize size(reach.x() + reach.width(), reach.y() + reach.height());
    if (reach.isEmpty() || !QOpenGLFramebufferObject::hasOpenGLFramebufferObjects()
        || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit())
        return;
    QOpenGLFramebufferObjectFormat format;
    format.setSamples(4);
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    m_frame.reset(new QOpenGLFramebufferObject(size, format));
    // Without multisampled framebuffers (the toolkit then quietly makes a
    // plain one) the window is drawn into directly, as it is without
    // framebuffer objects at all, but not multisampled itself: it is made
    // so only where framebuffer objects are missing altogether.
    if (!m_frame->isValid() || m_frame->format().samples() < 1)
        m_frame.reset();
}

void QtMain::setWindowMultisampled(bool multisampled)
{
    QSurfaceFormat surface = format();
    surface.setSamples(multisampled ? 4 : -1);
    setFormat(surface);
}

void QtMain::setFrameRateShown(bool shown)
{
    m_overlay.reset(shown ? new QtFrameRateOverlay(m_scene.data()) : nullptr);
}

QSize QtMain::deviceSize() const
{
    return m_host ? m_host->size() : size() * devicePixelRatio();
}

bool QtMain::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::UpdateRequest:
        render();
        return true;
    case QEvent::PlatformSurface:
        // Asked of every native window the toolkit makes for this one.
        if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType()
            == QPlatformSurfaceEvent::SurfaceCreated) {
            HostWindow::unwatchSight(m_sightWatch);
            m_sightWatch = HostWindow::watchSight(HostWindow::Handle(winId()));
        }
        break;
    default:
        break;
    }
    return QWindow::event(event);
}

bool QtMain::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    const HostWindow::SightChange change = HostWindow::sightChange(eventType.constData(), message);
    // handle(): winId() would make a native window that does not exist yet.
    if (change.kind != HostWindow::SightChange::Kind::None && handle())
        followSight(m_sight.apply(change, HostWindow::Handle(winId())));
    return false;
}

void QtMain::exposeEvent(QExposeEvent *)
{
    // Drawn right here, once.
    followSight(m_sight.setExposed(isExposed()), false);
    render();
}

void QtMain::timerEvent(QTimerEvent *event)
{
    // The frame is drawn right here: asking for an update would have the
    // toolkit wait another 5 ms on a timer of its own before drawing.
    if (event->timerId() == m_frameTimer)
        render();
    else if (event->timerId() == m_powerTimer)
        followSight(m_sight.setPoweredDown(HostWindow::displayPoweredDown()));
    else
        QWindow::timerEvent(event);
}

void QtMain::followSight(bool changed, bool draw)
{
    // The timer runs from the first frame on, once there is a context to
    // draw with.
    const bool seen = m_sight.seen();
    const bool run = seen && m_context && m_context->isValid();
    if (run && !m_frameTimer)
        m_frameTimer = startTimer(QtScene::TickMs, Qt::CoarseTimer);
    else if (!run && m_frameTimer) {
        killTimer(m_frameTimer);
        m_frameTimer = 0;
    }
    // Not from inside the native event that told: the toolkit is still
    // reading its events there. A window unseen from its start (a hidden
    // host, a display off) has no context yet: that first frame makes it,
    // and the timer with it.
    if (changed && draw && (run || (seen && !m_context)))
        requestUpdate();
}

void QtMain::render()
{
    if (!isExposed() || !m_sight.seen())
        return;
    if (!m_context) {
        m_context.reset(new QOpenGLContext);
        m_context->setFormat(requestedFormat());
        m_context->setScreen(screen());
        if (!m_context->create())
            return; // the start-up check found OpenGL 2; nothing else to try
        followSight(false);
    }
    // A preview's window goes with its host, and making a window that is gone
    // current has the software driver read a size that no longer exists (and
    // clear a buffer of it, for seconds): the host is asked before every
    // frame, whether the timer, an expose or an update asks for it, right
    // before the window is made current (making the context takes long).
    // Word of its end may be an event not yet read when the frame is due.
    // The same answer may tell that the host is hidden now.
    if (m_host && (!m_host->poll() || !m_sight.seen()))
        return;
    // Tried again at the next tick. Until a frame has made the scene, it has
    // no GL functions to size or draw with.
    if (!m_context->makeCurrent(this))
        return;
    const QSize size = deviceSize();
    const bool first = !m_initialized;
    if (first) {
        m_scene->initialize(size.width(), size.height());
        m_initialized = true;
    }
    if (first || size != m_sceneSize) {
        m_scene->resize(size.width(), size.height());
        m_sceneSize = size;
    }
    // Only as much of the window as the scene can ever draw in, a floor seen
    // from above that turns or not, is multisampled, cleared and resolved:
    // a software renderer pays for those by the pixel.
    const QRect reach = m_scene->reachableArea();
    if (first || reach != m_frameReach)
        makeFrame(reach);
    RIVOLINE_PASS_NO_GL("between frames: event loop");
    if (m_frame)
        m_frame->bind();
    m_scene->paint();
    if (m_frame) {
        QOpenGLFunctions *gl = m_context->functions();
        gl->glBindFramebuffer(GL_FRAMEBUFFER, m_context->defaultFramebufferObject());
        gl->glClear(GL_COLOR_BUFFER_BIT);
        const QRect area = m_scene->drawnArea().intersected(reach);
        if (!area.isEmpty())
            QOpenGLFramebufferObject::blitFramebuffer(nullptr, area, m_frame.data(), area,
                                                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
        RIVOLINE_PASS("window: cleared, the drawn part resolved into it");
    }
    if (m_overlay) {
        // Into the window itself: the resolve may have left the scene's
        // framebuffer bound again. (Without framebuffer objects there is
        // none, nor perhaps the function.)
        if (m_frame)
            m_context->functions()->glBindFramebuffer(GL_FRAMEBUFFER,
                                                      m_context->defaultFramebufferObject());
        m_overlay->draw(size, devicePixelRatio());
    }
    m_context->swapBuffers(this);
    emit frameSwapped();
}
