/*
 * Paints a widget black and checks its host on a timer started when it is shown.
 */
#include "app/QtBlankPreview.h"

#include <QPainter>
#include <QShowEvent>
#include <QTimerEvent>

QtBlankPreview::QtBlankPreview(const QString &hostHandle, QWidget *parent)
    : QWidget(parent), m_host(this, hostHandle)
{
    // paintEvent() fills the whole rect with an opaque colour, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QtBlankPreview::~QtBlankPreview() = default;

void QtBlankPreview::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void QtBlankPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_host.shown())
        startTimer(HostPollMs, Qt::CoarseTimer);
}

void QtBlankPreview::timerEvent(QTimerEvent *event)
{
    QWidget::timerEvent(event);
    m_host.quitIfGone();
}
