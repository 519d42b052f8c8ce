#ifndef RIVOLINE_QTPREVIEW_H
#define RIVOLINE_QTPREVIEW_H

#include "app/PreviewHost.h"
#include "scene/QtRivo.h"

#include <QScopedPointer>

class QtFrameRateOverlay;

// The live preview that a screen-saver host shows in a small window of its
// own. The preview embeds itself in that window, covers its client area and
// ends the program once the host window is gone, which it tests on every
// animation tick. It ignores all input.
class QtPreview : public QtRivo
{
    Q_OBJECT

public:
    static constexpr int HostPollMs = 1000; // host test when no frame is drawn

    // hostHandle: the host window's handle in decimal, as on the command line.
    QtPreview(const QString &hostHandle, const SceneSettings &settings,
              QWidget *parent = nullptr);
    ~QtPreview() override;

    const PreviewHost &host() const { return m_host; }
    // The --fps box (QtFrameRateOverlay) in the lower left corner; set
    // before the preview is shown.
    void setFrameRateShown(bool shown);

protected:
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintGL() override;

private:
    PreviewHost m_host;
    QScopedPointer<QtFrameRateOverlay> m_overlay; // null: not shown
};

#endif
