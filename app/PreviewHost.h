#ifndef RIVOLINE_PREVIEWHOST_H
#define RIVOLINE_PREVIEWHOST_H

#include "app/HostWindow.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class QTimerEvent;
class QWindow;

// The window a screen-saver host lends the preview, named by its handle on
// the command line, and the rules of living in it, the same for the scene's
// window and the black one shown where the scene cannot be drawn: the
// preview's window becomes a child of the host's, fills its client area and
// follows its size, and the program ends once the host window is gone.
//
// Where the system tells of the host's changes (X11: the host and its
// ancestors destroyed, mapped, unmapped, resized or moved) they are
// followed as they come, and a preview at rest asks nothing; elsewhere
// (Windows) the host is asked on a timer.
class PreviewHost : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    static constexpr int WaitStepMs = 100; // a host may appear a little late
    static constexpr int WaitLimitMs = 3000;
    // Where the host must be polled, how often it is asked whether it still
    // exists, how large it is and whether it is shown: a size change is
    // followed well within half a second, and a host shown again is drawn
    // in within a tenth of one.
    static constexpr int PollMs = 100;

    // hostHandle in decimal, as on the command line. Waits up to WaitLimitMs
    // for a host window that does not exist yet.
    explicit PreviewHost(const QString &hostHandle);
    ~PreviewHost() override;

    // hostHandle in decimal; one that does not parse, or needs more than
    // 32 bits, is 0.
    static HostWindow::Handle parseHandle(const QString &text);

    // Makes `window`, frameless and not yet shown, a child of the host
    // window that covers its client area, and from then on follows the
    // host's size and ends the program when the host goes. False when there
    // is no host window or it did not take the window, which must then not
    // be shown: it would show as a window of its own.
    bool take(QWindow *window);

    // Asks the host, once, whether it still exists, how large it is and
    // whether it is shown, and has the window follow; when it is gone, ends
    // the program and returns false. A window that draws into itself asks
    // before every frame: drawing into a window gone with its host can crash
    // the GL driver, and word of the host's end may still be on its way, an
    // event not yet read.
    bool poll();

    HostWindow::Handle handle() const { return m_handle; }
    // The host's client area in device pixels, which the window fills. Not
    // always a whole number of the toolkit's logical pixels (a device pixel
    // ratio of 2 and an odd width): draw at this size, not at the window's
    // logical size times its ratio.
    QSize size() const { return m_size; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override;

signals:
    // Whether the host, with its ancestors, is shown (HostWindow::isViewable):
    // a window inside a hidden or minimised one cannot be seen.
    void viewableChanged(bool viewable);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void fill(const QSize &size);
    void follow(const QSize &size);
    void setViewable(bool viewable);
    void end();
    // Watches the host's changes where the system tells them, polls it
    // where not.
    void watch();

    HostWindow::Handle m_handle = 0;
    QPointer<QWindow> m_window;
    QSize m_size;
    bool m_viewable = true;
    bool m_gone = false;
    HostWindow::Chain m_watched; // empty: the host is polled
    bool m_filtering = false;    // installed as a native event filter
    int m_pollTimer = 0;
};

#endif
