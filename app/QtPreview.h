#ifndef RIVOLINE_QTPREVIEW_H
#define RIVOLINE_QTPREVIEW_H

#include "app/HostWindow.h"
#include "scene/QtRivo.h"

// The live preview that a screen-saver host shows in a small window of its
// own. The preview embeds itself in that window, covers its client area and
// ends the program once the host window is gone. It ignores all input.
class QtPreview : public QtRivo
{
    Q_OBJECT

public:
    static constexpr int HostPollMs = 1000;     // host test when no frame is drawn
    static constexpr int HostWaitStepMs = 100;  // a host may appear a little late
    static constexpr int HostWaitLimitMs = 3000;

    // hostHandle: the host window's handle in decimal, as on the command
    // line. One that does not parse, or needs more than 32 bits, is 0.
    explicit QtPreview(const QString &hostHandle, QWidget *parent = nullptr);
    ~QtPreview() override;

    static HostWindow::Handle parseHandle(const QString &text);
    // Makes `window` (a top-level widget) a child of the host window and
    // gives it the host's client area, waiting a little for a host that is
    // still being created. False when no host appeared in time or it could
    // not be embedded; the window is then left as it was.
    static bool embedInHost(QWidget *window, HostWindow::Handle host);

    HostWindow::Handle host() const { return m_host; }
    // False when no host window appeared in time: the preview then quits as
    // soon as the event loop runs, without showing anything.
    bool isEmbedded() const { return m_embedded; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    HostWindow::Handle m_host = 0;
    bool m_embedded = false;
};

#endif
