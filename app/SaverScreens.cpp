#include "app/SaverScreens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

SaverScreens::SaverScreens(WindowMaker makeWindow, QObject *parent)
    : QObject(parent), m_makeWindow(std::move(makeWindow))
{
    // The toolkit emits screenRemoved before it moves the screen's windows
    // elsewhere: the window is gone by then and never shows on another screen.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &SaverScreens::cover);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &SaverScreens::uncover);
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens)
        cover(screen);
}

SaverScreens::~SaverScreens() = default;

void SaverScreens::cover(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this, screen] { fit(screen); });
    fit(screen);
}

void SaverScreens::fit(QScreen *screen)
{
    // A placeholder for screens that are missing has no area to cover.
    if (screen->geometry().isEmpty())
        return;
    const auto found = m_windows.find(screen);
    if (found != m_windows.end()) {
        place(found->second.get(), screen);
        return;
    }
    std::unique_ptr<QWindow> window(m_makeWindow());
    place(window.get(), screen);
    m_windows.emplace(screen, std::move(window));
}

void SaverScreens::uncover(QScreen *screen)
{
    disconnect(screen, nullptr, this, nullptr);
    m_windows.erase(screen);
}

void SaverScreens::place(QWindow *window, QScreen *screen)
{
    // Separate X screens all start at (0, 0): the geometry alone cannot tell
    // them apart, so the window is given its screen as well.
    window->setScreen(screen);
    window->setGeometry(screen->geometry());
    window->showFullScreen();
}
