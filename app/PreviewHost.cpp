#include "app/PreviewHost.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

PreviewHost::PreviewHost(QWidget *window, const QString &hostHandle)
    : m_handle(parseHandle(hostHandle))
{
    window->setWindowFlags(Qt::FramelessWindowHint);
    m_embedded = embed(window, m_handle);
    if (!m_embedded)
        window->setAttribute(Qt::WA_DontShowOnScreen);
}

HostWindow::Handle PreviewHost::parseHandle(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? HostWindow::Handle(value) : 0;
}

bool PreviewHost::embed(QWidget *window, HostWindow::Handle host)
{
    if (host == 0)
        return false;
    // Wait a little for a host that is still being created, but never
    // forever: a handle that names no window would otherwise hang the
    // process in the host's preview pane.
    for (int waited = 0; !HostWindow::exists(host) && waited < WaitLimitMs; waited += WaitStepMs)
        HostWindow::sleepMs(WaitStepMs);

    int width = 0;
    int height = 0;
    if (!HostWindow::clientSize(host, &width, &height)
        || !HostWindow::embed(HostWindow::Handle(window->winId()), host))
        return false;
    window->move(0, 0);
    window->resize(width, height);
    return true;
}

bool PreviewHost::shown() const
{
    if (m_embedded)
        return true;
    // quit() does nothing before the event loop runs; queue it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                              Qt::QueuedConnection);
    return false;
}

void PreviewHost::quitIfGone() const
{
    if (!HostWindow::exists(m_handle))
        QCoreApplication::quit();
}
