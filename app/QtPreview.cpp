#include "app/QtPreview.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QShowEvent>
#include <QTimerEvent>

QtPreview::QtPreview(const QString &hostHandle, QWidget *parent)
    : QtRivo(parent), m_host(parseHandle(hostHandle))
{
    setWindowFlags(Qt::FramelessWindowHint);
    m_embedded = embedInHost(this, m_host);
    if (!m_embedded)
        setAttribute(Qt::WA_DontShowOnScreen);
}

bool QtPreview::embedInHost(QWidget *window, HostWindow::Handle host)
{
    if (host == 0)
        return false;
    // Wait a little for a host that is still being created, but never
    // forever: a handle that names no window would otherwise hang the
    // process in the host's preview pane.
    for (int waited = 0; !HostWindow::exists(host) && waited < HostWaitLimitMs;
         waited += HostWaitStepMs)
        HostWindow::sleepMs(HostWaitStepMs);

    int width = 0;
    int height = 0;
    if (!HostWindow::clientSize(host, &width, &height)
        || !HostWindow::embed(HostWindow::Handle(window->winId()), host))
        return false;
    window->move(0, 0);
    window->resize(width, height);
    return true;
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
