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

PreviewHost::~PreviewHost()
{
    if (m_filtering)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

HostWindow::Handle PreviewHost::parseHandle(const QString &text)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok ? HostWindow::Handle(value) : 0;
}

bool PreviewHost::take(QWindow *window)
{
    window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    const HostWindow::HostState state = HostWindow::hostState(m_handle);
    if (!state.exists || !HostWindow::embed(HostWindow::Handle(window->winId()), m_handle))
        return false;
    m_window = window;
    fill(QSize(state.width, state.height));
    // What changes from here on comes as events, or is polled; what the
    // host was before the watch began is asked once more after it.
    watch();
    return poll();
}

void PreviewHost::watch()
{
    m_watched = HostWindow::watchHost(m_handle, m_watched);
    if (!m_watched.empty() && !m_filtering) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filtering = true;
    }
    if (m_watched.empty() && !m_pollTimer)
        m_pollTimer = startTimer(PollMs, Qt::CoarseTimer);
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

void PreviewHost::follow(const QSize &size)
{
    if (size.expandedTo(QSize(1, 1)) != m_size)
        fill(size);
}

bool PreviewHost::poll()
{
    if (m_gone)
        return false;
    const HostWindow::HostState state = HostWindow::hostState(m_handle);
    if (!m_window || !state.exists) {
        end();
        return false;
    }
    follow(QSize(state.width, state.height));
    setViewable(state.viewable);
    return true;
}

void PreviewHost::end()
{
    // Said once; nothing is drawn or asked from here on.
    if (!m_gone)
        QCoreApplication::quit();
    m_gone = true;
}

void PreviewHost::setViewable(bool viewable)
{
    if (viewable == m_viewable)
        return;
    m_viewable = viewable;
    emit viewableChanged(viewable);
}

bool PreviewHost::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    using Kind = HostWindow::HostChange::Kind;
    const HostWindow::HostChange change =
            HostWindow::hostChange(eventType.constData(), message, m_watched);
    if (change.kind == Kind::None || m_gone || !m_window)
        return false;
    switch (change.kind) {
    case Kind::Destroyed:
        end();
        break;
    case Kind::Resized:
        follow(QSize(change.width, change.height));
        break;
    case Kind::MapChanged:
        setViewable(HostWindow::isViewable(m_handle));
        break;
    case Kind::Reparented:
        // Other ancestors now, whose mapping counts; a host gone meanwhile
        // is found by the poll that follows.
        watch();
        poll();
        break;
    case Kind::None:
        break;
    }
    // The toolkit sees them too: some concern its own wrapper of the host.
    return false;
}

void PreviewHost::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_pollTimer)
        poll();
    else
        QObject::timerEvent(event);
}
