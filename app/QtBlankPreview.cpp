#include "app/QtBlankPreview.h"

#include "app/QtPreview.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPainter>
#include <QShowEvent>
#include <QTimerEvent>

QtBlankPreview::QtBlankPreview(const QString &hostHandle, QWidget *parent)
    : QWidget(parent), m_host(QtPreview::parseHandle(hostHandle))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowFlags(Qt::FramelessWindowHint);
    m_embedded = QtPreview::embedInHost(this, m_host);
    if (!m_embedded)
        setAttribute(Qt::WA_DontShowOnScreen);
}

QtBlankPreview::~QtBlankPreview() = default;

void QtBlankPreview::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void QtBlankPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_embedded) {
        // quit() does nothing before the event loop runs; queue it.
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        return;
    }
    startTimer(HostPollMs, Qt::CoarseTimer);
}

void QtBlankPreview::timerEvent(QTimerEvent *event)
{
    QWidget::timerEvent(event);
    if (!HostWindow::exists(m_host))
        QCoreApplication::quit();
}
