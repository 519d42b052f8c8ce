#ifndef RIVOLINE_PREVIEWHOST_H
#define RIVOLINE_PREVIEWHOST_H

#include "app/HostWindow.h"

#include <QString>

class QWidget;

// The window a screen-saver host lends the preview, named by its handle on
// the command line. Shared by the scene's preview and the black one shown
// where the scene cannot be drawn: both live in the host's window the same
// way and end when it goes.
class PreviewHost
{
public:
    static constexpr int WaitStepMs = 100; // a host may appear a little late
    static constexpr int WaitLimitMs = 3000;

    // Makes `window` (a top-level widget, frameless from now on) a child of
    // the host window, covering its client area. When no host window
    // appears in time, the window is kept off the screen instead.
    PreviewHost(QWidget *window, const QString &hostHandle);

    // hostHandle in decimal; one that does not parse, or needs more than
    // 32 bits, is 0.
    static HostWindow::Handle parseHandle(const QString &text);
    // False when no host appeared in time or it could not be embedded; the
    // window is then left as it was.
    static bool embed(QWidget *window, HostWindow::Handle host);

    HostWindow::Handle handle() const { return m_handle; }
    // False when no host window appeared in time: the preview then quits as
    // soon as the event loop runs, without showing anything.
    bool isEmbedded() const { return m_embedded; }

    // For the window's show event. Without a host, asks the event loop to
    // end as soon as it runs and returns false; otherwise returns true: the
    // host is there and must be watched from then on.
    bool shown() const;
    // Ends the program once the host window is gone.
    void quitIfGone() const;

private:
    HostWindow::Handle m_handle = 0;
    bool m_embedded = false;
};

#endif
