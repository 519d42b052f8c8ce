#ifndef RIVOLINE_SAVERSCREENS_H
#define RIVOLINE_SAVERSCREENS_H

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QScreen;
class QWindow;

// The saver's windows, one on every screen for as long as the saver runs.
// Screens come and go while it runs (a monitor plugged in, a DisplayPort
// monitor that disconnects when it sleeps, a Wayland output added), and they
// change size and place (a new resolution): a screen that comes gets a
// window, a screen that goes takes its window with it (the toolkit would
// otherwise move the orphan onto another screen, which then shows two
// scenes), and a window follows its screen's geometry.
//
// When the last screen goes the saver keeps running without windows and
// covers the next screen that comes. The toolkit stands a placeholder screen
// without an area in for the missing ones; it gets no window.
class SaverScreens : public QObject
{
    Q_OBJECT

public:
    // Makes one screen's window, not yet shown. SaverScreens owns it from
    // then on.
    using WindowMaker = std::function<QWindow *()>;

    explicit SaverScreens(WindowMaker makeWindow, QObject *parent = nullptr);
    ~SaverScreens() override;

private:
    void cover(QScreen *screen);
    void uncover(QScreen *screen);
    // Gives `screen` its window, or moves and resizes the one it has.
    void fit(QScreen *screen);
    static void place(QWindow *window, QScreen *screen);

    WindowMaker m_makeWindow;
    std::map<QScreen *, std::unique_ptr<QWindow>> m_windows;
};

#endif
