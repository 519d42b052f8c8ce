#include "app/QtPreview.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QShowEvent>
#include <QTimerEvent>

QtPreview::QtPreview(const QString &hostHandle, QWidget *parent)
    : QtRivo(parent), m_host(parseHandle(hostHandle))
{
    setWindowFlags(Qt::FramelessWindowHint);

    // Wait a little for a host that is still being created, but never
    // forever: a handle that names no window would otherwise hang the
    // process in the host's preview pane.
    if (m_host != 0) {
        for (int waited = 0; !HostWindow::exists(m_host) && waited < HostWaitLimitMs;
             waited += HostWaitStepMs)
            HostWindow::sleepMs(HostWaitStepMs);
    }

    int width = 0;
    int height = 0;
    if (m_host != 0 && HostWindow::clientSize(m_host, &width, &height)
        && HostWindow::embed(HostWindow::Handle(winId()), m_host)) {
        m_embedded = true;
        move(0, 0);
        resize(width, height);
    } else {
        setAttribute(Qt::WA_DontShowOnScreen);
    }
}

QtPreview::~QtPreview() = default;

HostWindow::Handle QtPreview::parseHandle(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? HostWindow::Handle(value) : 0;
}

void QtPreview::showEvent(QShowEvent *event)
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

void QtPreview::timerEvent(QTimerEvent *event)
{
    QtRivo::timerEvent(event);
    if (!HostWindow::exists(m_host))
        QCoreApplication::quit();
}
