/*
 * Paints the scene, then the frame-rate box over it. Once shown, a coarse timer joins the scene's
 * ticks, and every timer event also tests the host.
 */
#include "app/QtPreview.h"

#include "app/QtFrameRateOverlay.h"

#include <QShowEvent>
#include <QTimerEvent>

QtPreview::QtPreview(const QString &hostHandle, const SceneSettings &settings,
                     QWidget *parent)
    : QtRivo(settings, parent), m_host(this, hostHandle)
{
}

QtPreview::~QtPreview()
{
    // The box's texture belongs to the widget's context.
    makeCurrent();
    m_overlay.reset();
    doneCurrent();
}

void QtPreview::setFrameRateShown(bool shown)
{
    m_overlay.reset(shown ? new QtFrameRateOverlay(scene()) : nullptr);
}

void QtPreview::paintGL()
{
    QtRivo::paintGL();
    if (m_overlay) {
        // The box is sized in device pixels: a width of 300 at ratio 1.5 gives 450.
        const qreal ratio = devicePixelRatioF();
        m_overlay->draw(QSize(qRound(width() * ratio), qRound(height() * ratio)), ratio);
    }
}

void QtPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Polling begins only when the host object answers true.
    if (m_host.shown())
        startTimer(HostPollMs, Qt::CoarseTimer);
}

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtRivo::timerEvent(event);
    m_host.quitIfGone();
}
