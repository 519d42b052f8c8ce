#include "app/PreviewHost.h"

#include <QCoreApplication>
#include <QRect>
#include <QTimerEvent>
#include <QWindow>
#include <QtMath>

PreviewHost::PreviewHost(const QString &hostHandle) : m_handle(parseHandle(hostHandle))
{
    // Wait a little for a host that is still being created, but never
    // forever: a handle that names no window would otherwise hang the
    // process in the host's preview pane.
    if (m_handle == 0)
        return;
    for (int waited = 0; !HostWindow::exists(m_handle) && waited < WaitLimitMs;
         waited += WaitStepMs)
        HostWindow::sleepMs(WaitStepMs);
}

PreviewHost::~PreviewHost() = default;

HostWindow::Handle PreviewHost::parseHandle(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? HostWindow::Handle(value) : 0;
}

bool PreviewHost::take(QWindow *window)
{
    int width = 0;
    int height = 0;
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    if (!HostWindow::clientSize(m_handle, &width, &height)
        || !HostWindow::embed(HostWindow::Handle(window->winId()), m_handle))
        return false;
    m_window = window;
    fill(QSize(width, height));
    followViewable();
    m_pollTimer = startTimer(PollMs, Qt::CoarseTimer);
    return true;
}

void PreviewHost::fill(const QSize &size)
{
    // A minimised host on Windows has no client area; a window needs at
    // least a pixel.
    m_size = size.expandedTo(QSize(1, 1));
    // The toolkit places windows in logical pixels, which it turns into
    // device pixels by its ratio, rounded; not every device size has a
    // logical one (a ratio of 2 and an odd width). Its window is given the
    // logical size that covers the host at least, and the native window the
    // host's exact size after it, which the toolkit then takes as it is.
    const qreal ratio = m_window->devicePixelRatio();
    // Less a trifle, so that a quotient like 330 / 1.1 = 300.00000000000006
    // is not rounded up to a pixel more.
    const auto logical = [ratio](int device) { return qCeil(device / ratio - 1e-6); };
    m_window->setGeometry(QRect(0, 0, logical(m_size.width()), logical(m_size.height())));
    HostWindow::resize(HostWindow::Handle(m_window->winId()), m_size.width(), m_size.height());
}

bool PreviewHost::poll()
{
    int width = 0;
    int height = 0;
    if (!m_window || !HostWindow::clientSize(m_handle, &width, &height)) {
        QCoreApplication::quit();
        return false;
    }
    if (QSize(width, height).expandedTo(QSize(1, 1)) != m_size)
        fill(QSize(width, height));
    return true;
}

void PreviewHost::followViewable()
{
    const bool viewable = HostWindow::isViewable(m_handle);
    if (viewable == m_viewable)
        return;
    m_viewable = viewable;
    emit viewableChanged(viewable);
}

void PreviewHost::timerEvent(QTimerEvent *event)
{
    // Whether the host is shown is asked here only, not before every frame:
    // a window that rests draws no frames, and this timer finds the host
    // shown again as soon.
    if (event->timerId() == m_pollTimer) {
        if (poll())
            followViewable();
    }
    else
        QObject::timerEvent(event);
}
