#ifndef RIVOLINE_QTBLANKPREVIEW_H
#define RIVOLINE_QTBLANKPREVIEW_H

#include "app/PreviewHost.h"

#include <QWidget>

// The host's preview on a machine that cannot draw the scene: embedded and
// ended like QtPreview, but painted black. It ignores all input.
class QtBlankPreview : public QWidget
{
    Q_OBJECT

public:
    // Nothing animates, so the host is tested on a timer of its own, often
    // enough that the program ends about as soon as with the scene.
    static constexpr int HostPollMs = 100;

    // hostHandle: the host window's handle in decimal, as on the command line.
    explicit QtBlankPreview(const QString &hostHandle, QWidget *parent = nullptr);
    ~QtBlankPreview() override;

    const PreviewHost &host() const { return m_host; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    PreviewHost m_host;
};

#endif
