#include "app/QtPreview.h"

#include <QShowEvent>
#include <QTimerEvent>

QtPreview::QtPreview(const QString &hostHandle, const SceneSettings &settings,
                     QWidget *parent)
    : QtRivo(settings, parent), m_host(this, hostHandle)
{
}

QtPreview::~QtPreview() = default;

void QtPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_host.shown())
        startTimer(HostPollMs, Qt::CoarseTimer);
}

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtRivo::timerEvent(event);
    m_host.quitIfGone();
}
