#ifndef RIVOLINE_QTMAIN_H
#define RIVOLINE_QTMAIN_H

#include "app/HostWindow.h"
#include "app/QvSight.h"
#include "settings/SceneSettings.h"

#include <QAbstractNativeEventFilter>

#include <QRect>
#include <QScopedPointer>
#include <QSize>
#include <QWindow>

#include <functional>

class PreviewHost;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QtFrameRateOverlay;
class QtScene;

// The scene's window wherever it is shown: the saver's, full screen, one per
// screen, ending the program on input as SaverInput tells; or the preview in
// a screen-saver host's window (PreviewHost), which ignores input and takes
// its size from the host.
//
// It is a GL window, not a widget: a widget draws into a framebuffer of its
// own that the toolkit then resolves and composes into the window every
// frame, which at full-HD size costs llvmpipe about as much as the scene.
// The scene draws into a 4x multisampled framebuffer of the window's that
// holds only as much of the window as the floor and what stands on it can
// reach (from the lower left corner: about three quarters of a full screen
// when it turns, since the floor lies low), and of that only the part the
// frame covers (about half) is resolved into the window, which is then not
// multisampled itself: in a software renderer clearing and resolving
// multisampled pixels costs by the pixel, and a multisampled window would
// have all of them cleared and resolved every frame. Where framebuffer
// objects are missing, the scene draws straight into the window, which is
// multisampled (4x) itself instead (setWindowMultisampled).
// The window owns its scene (QtScene) and keeps its own context (rather than
// being a QOpenGLWindow, whose destruction makes its context current on a
// window already gone, which crashes Mesa's software driver on a second X
// screen).
//
// It draws only while somebody can see it (QvSight): covered whole, hidden
// with its host, on a display that is off or unexposed by the toolkit, it
// stops its frame timer and costs nothing; seen again, it draws at once. The
// scene's clock stands still meanwhile (QvSceneClock counts the gap as one
// ordinary frame), so the picture goes on where it was left.
class QtMain : public QWindow, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The saver's: whoever shows it gives it its screen and geometry.
    explicit QtMain(const SceneSettings &settings = SceneSettings());
    // The preview: `host` sizes it once it takes it, and outlives it.
    QtMain(const SceneSettings &settings, PreviewHost &host);
    ~QtMain() override;

    // The scene, with the settings it was made with.
    QtScene *scene() const { return m_scene.data(); }
    // The --fps box (QtFrameRateOverlay) in the window's lower left corner;
    // set before the window is shown.
    void setFrameRateShown(bool shown);
    // Where framebuffer objects are missing the scene draws straight into
    // the window, which is then multisampled itself (4x, as the scene's
    // framebuffer is); set before the window is shown.
    void setWindowMultisampled(bool multisampled);
    // Where the scene's shader log goes (QtScene::setLogSink); set before
    // the window is shown.
    void setLogSink(std::function<void(const QString &text)> sink);
    // How often the display's power management is asked whether the monitor
    // is off, where it must be asked (X11 DPMS).
    static constexpr int PowerPollMs = 1000;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    void frameSwapped();

protected:
    bool event(QEvent *event) override;
    void exposeEvent(QExposeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    QtMain(const SceneSettings &settings, PreviewHost *host);
    QSize deviceSize() const;
    void render();
    void makeFrame(const QRect &reach);
    // Has the frame timer run while the window is seen, and not otherwise;
    // `draw`: a frame is drawn at once when the window has just been seen.
    void followSight(bool changed, bool draw = true);

    // The scene goes before the context it draws with (see the destructor).
    QScopedPointer<QOpenGLContext> m_context;
    QScopedPointer<QtScene> m_scene;
    QScopedPointer<QOpenGLFramebufferObject> m_frame; // null: drawn into the window
    QScopedPointer<QtFrameRateOverlay> m_overlay;     // null: not shown
    QRect m_frameReach; // the part of the window m_frame holds
    QSize m_sceneSize; // device pixels the scene was last sized to
    PreviewHost *m_host; // null: the saver's window
    QvSight m_sight;
    std::uintptr_t m_sightWatch = 0; // HostWindow::watchSight's registration
    bool m_initialized = false; // the scene's GL objects made, in m_context
    int m_frameTimer = 0;
    int m_powerTimer = 0;
};

#endif
